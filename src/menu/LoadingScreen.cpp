#include "menu/LoadingScreen.h"

#include <string>

#include "data/GameData.h"
#include "level/LoadingScreenGamePlay.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/World.h"

void LoadingScreen::Start() { StartLoading(); }

void LoadingScreen::LoadComplete() {
    GameData::isNextLevel = false;
    world().LoadScreen("Blank");
}
