// The combo bar: from the first payment of a combo a 30-second bar runs; three or more customers paid
// before it runs out earn a bonus of 20 % to 50 % of what they paid.
#include <string>

#include "kitchen/AccessVariables.h"
#include "kitchen/TweenStep.h"
#include "level/HudParts.h"
#include "level/UIManager.h"
#include "platform/Tween.h"
#include "platform/World.h"

using hud::PlaySound;
using hud::SetActive;
using hud::SetText;

namespace {
constexpr float kComboSplashWait = 0.5f;
constexpr float kCoinCountSeconds = 0.5f;
constexpr float kCoinFlySeconds = 0.7f;
constexpr float kCoinFadeSeconds = 1;
constexpr engine::Vec3 kComboCoinStart{16, 34, 0};
}  // namespace

void UIManager::ComboStart() {
    PlaySound("ComboStart");
    // One bar at a time: a start while the bar runs only renews its time.
    if (iscombo) return;
    SetActive(ComboPrompt, true);
    SetActive(Combo_Customer_Text, true);
    if (Combo_Bar) Combo_Bar->SetFillAmount(0);
    iscombo = true;
    StartCoroutine(VELMORRA_OWN(ComboStart_Timer));
}

void UIManager::ComboStop() {
    StopCoroutine(VELMORRA_OWN(ComboStart_Timer));
    iscombo = false;
}

engine::Routine UIManager::ComboStart_Timer() {
    const float length = ComboTime;
    iscombo = true;
    while (ComboTime > 0) {
        if (!IsBooterPrompt) {
            if (ComboTime > length) ComboTime = length;
            ComboTime -= engine::Time::deltaTime();
            if (Combo_Bar) Combo_Bar->SetFillAmount(length > 0 ? ComboTime / length : 0);
            hud::SetNumber(Combo_Customer_Text, Combo_Customer);
        }
        if (ComboTime <= 0) break;
        co_await engine::NextFrame();
    }
    if (Combo_Bar) Combo_Bar->SetFillAmount(0);
    iscombo = false;
    if (Combo_Customer > 2) {
        PlaySound("ComboSplash");
        Combo_Percent();
        co_await engine::Seconds(kComboSplashWait);
        // A combo begun during the wait keeps its customers.
        if (iscombo) co_return;
        Combo_Customer = 0;
        SetText(Combo_Customer_Text, "0");
    } else {
        Combo_Customer = 0;
        SetText(Combo_Customer_Text, "0");
        SetActive(Combo_Customer_Text, false);
        SetActive(ComboPrompt, false);
    }
    // A combo that ends after play has stopped lets the level end go on.
    if (!AccessVariables::isGamePlay) GameOver();
}

int UIManager::ComboPercent(int customers) {
    if (customers > 8) return 50;
    if (customers >= 3) return 5 * customers + 5;
    return 0;
}

void UIManager::Combo_Percent() {
    const int bonus = ComboEarning * ComboPercent(Combo_Customer) / 100;
    ComboAmount += bonus;
    TotalMoney += bonus;

    if (Total_Coin_Text)
        engine::Tween::Value(object(), static_cast<float>(hud::Shown(*Total_Coin_Text)),
                             static_cast<float>(LevelEarnings()), kCoinCountSeconds)
            .SetEase(engine::Ease::InOutCubic)
            .OnUpdate(TweenStep(*this, &UIManager::ComboCoinUpdate))
            .OnComplete(object(), VELMORRA_OWN(TotalCoinUpdated));
    if (!combo_coin) return;
    engine::Object& coin = combo_coin->object();
    coin.SetActive(true);
    coin.SetLocalPosition(kComboCoinStart);
    combo_coin->color.a = 1;
    if (Coin_Image)
        engine::Tween::MoveTo(coin, Coin_Image->object().position(), kCoinFlySeconds)
            .SetEase(engine::Ease::InOutCubic);
    engine::Tween::Value(object(), 1, 0, kCoinFadeSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(TweenStep(*this, &UIManager::CoinParticleUpdate1))
        .OnComplete(object(), VELMORRA_OWN(AnimationFinish1));
}

void UIManager::ComboCoinUpdate(float value) {
    SetText(Total_Coin_Text, std::to_string(static_cast<int>(value)));
}

void UIManager::CoinParticleUpdate1(float alpha) {
    if (combo_coin) combo_coin->color.a = alpha;
}

void UIManager::AnimationFinish1() {
    SetActive(combo_coin, false);
    // A combo begun since the pay-out keeps its bar on screen.
    if (!iscombo) SetActive(ComboPrompt, false);
}
