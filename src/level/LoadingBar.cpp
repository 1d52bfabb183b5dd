/*
 * Shows a random hint, then lets one tween from 0 to 1 drive the bar and end in the derived
 * screen's LoadComplete.
 */
#include "level/LoadingBar.h"

#include <string>

#include "platform/Random.h"
#include "platform/Tween.h"

void LoadingBar::SetLoadingText() {
    // The index must stay below kTips.size(), so this relies on Range excluding its upper bound.
    const int tip = engine::Random::Range(0, static_cast<int>(kTips.size()));
    if (LoadingText) LoadingText->text = std::string(kTips[static_cast<std::size_t>(tip)]);
}

void LoadingBar::LoadUpdate(float value) {
    if (Bar) Bar->SetFillAmount(value);
}

void LoadingBar::StartLoading() {
    if (Bar) Bar->SetFillAmount(0);
    SetLoadingText();
    engine::Tween::Value(object(), 0, 1, kSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(object(), VELMORRA_OWN(LoadUpdate))
        .OnComplete(object(), VELMORRA_OWN(LoadComplete));
}
