/*
 * Passes the menu's chosen level to the kitchen before the screen changes.
 */
#include "menu/LoadingScreen.h"

#include <string>

#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "level/LoadingScreenGamePlay.h"
#include "menu/MainMenu.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/World.h"

void LoadingScreen::Start() { StartLoading(); }

void LoadingScreen::LoadComplete() {
    GameData::SetBackFromLevel(false);
    // Without a menu, no level is passed on and the screen still changes.
    if (engine::Present(mainmenu, "LoadingScreen", "MainMenu"))
        AccessVariables::SetLevel(mainmenu->ChosenLevel);
    world().LoadScreen("Blank");
}
