#include "menu/LoadingScreen.h"

#include <string>

#include "data/GameData.h"
#include "level/LoadingScreenGamePlay.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/World.h"

void LoadingScreen::Start() {
    SetLoadingText();
    if (Bar) Bar->SetFillAmount(0);
    engine::Tween::Value(object(), 0, 1, kSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(object(), "LoadUpdate")
        .OnComplete(object(), "LoadComplete");
}

void LoadingScreen::SetLoadingText() {
    // The same nine tips as the level's loading screen, numbered 1 to 9.
    const auto& tips = LoadingScreenGamePlay::kTips;
    const int tip = engine::Random::Range(1, static_cast<int>(tips.size()) + 1);
    if (LoadingText) LoadingText->text = std::string(tips[static_cast<std::size_t>(tip - 1)]);
}

void LoadingScreen::LoadUpdate(float value) {
    if (Bar) Bar->SetFillAmount(value);
}

void LoadingScreen::LoadComplete() {
    GameData::isNextLevel = false;
    world().LoadScreen("Blank");
}
