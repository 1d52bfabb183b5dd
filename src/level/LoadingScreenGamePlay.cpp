#include "level/LoadingScreenGamePlay.h"

#include <string>

#include "level/AdEngineInterface.h"
#include "level/UIManager.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/World.h"

void LoadingScreenGamePlay::Start() {
    if (UIManager::Instance) {
        UIManager& hud = *UIManager::Instance;
        if (hud.ComboPrompt) hud.ComboPrompt->SetActive(false);
        if (hud.Tutorial_Prompt) hud.Tutorial_Prompt->SetActive(false);
    }
    if (Bar) Bar->SetFillAmount(0);
    SetLoadingText();
    engine::Tween::Value(object(), 0, 1, kSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(object(), "LoadUpdate")
        .OnComplete(object(), "LoadComplete");
}

void LoadingScreenGamePlay::SetLoadingText() {
    const int tip = engine::Random::Range(0, static_cast<int>(kTips.size()));
    if (LoadingText) LoadingText->text = std::string(kTips[static_cast<std::size_t>(tip)]);
}

void LoadingScreenGamePlay::LoadUpdate(float value) {
    if (Bar) Bar->SetFillAmount(value);
}

void LoadingScreenGamePlay::LoadComplete() {
    if (UIManager::Instance)
        UIManager::Instance->HideAds();
    else if (AdEngineInterface::_instance)
        AdEngineInterface::_instance->HideAds();
    world().LoadScreen("MainMenu");
}
