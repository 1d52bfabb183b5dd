/*
 * Hides two of the HUD's prompts and starts the shared bar; once it is full, turns the ads off and
 * loads the menu.
 */
#include "level/LoadingScreenGamePlay.h"

#include <string>

#include "level/AdEngineInterface.h"
#include "level/UIManager.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/World.h"

void LoadingScreenGamePlay::Start() {
    if (engine::Present(UIManager::Instance, "LoadingScreenGamePlay", "UIManager")) {
        UIManager& hud = *UIManager::Instance;
        if (hud.ComboPrompt) hud.ComboPrompt->SetActive(false);
        if (hud.Tutorial_Prompt) hud.Tutorial_Prompt->SetActive(false);
    }
    StartLoading();
}

void LoadingScreenGamePlay::LoadComplete() {
    // The ad engine is asked directly only when there is no HUD to pass the request on.
    if (UIManager::Instance)
        UIManager::Instance->HideAds();
    else if (AdEngineInterface::_instance)
        AdEngineInterface::_instance->HideAds();
    world().LoadScreen("MainMenu");
}
