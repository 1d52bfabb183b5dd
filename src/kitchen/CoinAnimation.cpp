/*
 * Shows a payment as a coin flying from its seat to the HUD's coin icon. CoinAnimationHandler
 * resets the seat's coin, then starts two tweens over the same second, one moving it and one
 * fading it, and a finish method hides it until its next use. It also moves the level-1 tutorial
 * on, without waiting for the flight to end. The spawner found in Start is used by
 * Tutorial_Customer_Swan alone.
 */
#include "kitchen/CoinAnimation.h"

#include <string>

#include "kitchen/AccessVariables.h"
#include "kitchen/CustomerHandler.h"
#include "kitchen/TweenStep.h"
#include "kitchen/UIManagerInterface.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/TutorialSteps.h"

void CoinAnimation::Start() {
    if (engine::Object* spawner = engine::Find("CustomerController"))
        chandler = spawner->Get<CustomerHandler>();
}

engine::Ref<engine::Object> CoinAnimation::Coin(int k) const {
    switch (k) {
        case 1:
            return Coin_1;
        case 2:
            return Coin_2;
        case 3:
            return Coin_3;
        case 4:
            return Coin_4;
        default:
            return nullptr;
    }
}

// The coin is a world object while the icon belongs to the HUD, so the icon's screen point is
// converted to world space. On false, place is left untouched and the coin fades where it starts.
bool CoinAnimation::CoinIconPlace(engine::Vec3& place) const {
    if (!engine::Present(UIManagerInterface::Instance, "CoinAnimation", "UIManager") ||
        !UIManagerInterface::Instance->Coin_Image)
        return false;
    const engine::UISystem& ui = world().ui();
    place = ui.ScreenToWorld(ui.ScreenPointOf(UIManagerInterface::Instance->Coin_Image->object()));
    return true;
}

void CoinAnimation::CoinAnimationHandler(int id) {
    const engine::Ref<engine::Object> coin = Coin(id);
    if (!coin) return;
    // Coin has already refused ids outside 1 to 4, so k indexes the four-entry tables from 0 to 3;
    // id 3 uses scale 1 and the start (-6.66, -0.73, 0).
    const auto k = static_cast<std::size_t>(id - 1);
    // An earlier flight leaves the coin hidden, away from its start and with alpha 0, so all of
    // this is set anew.
    coin->SetActive(true);
    const float scale = kCoinScales[k];
    coin->SetLocalScale({scale, scale, scale});
    coin->SetLocalPosition(kCoinStarts[k]);
    if (auto* picture = coin->Get<engine::SpriteRenderer>()) picture->color.a = 1;

    engine::Vec3 target;
    if (CoinIconPlace(target))
        engine::Tween::MoveTo(*coin, target, kFlySeconds).SetEase(engine::Ease::InOutCubic);
    static constexpr void (CoinAnimation::*kFades[])(float) = {
        &CoinAnimation::CoinParticleUpdate1, &CoinAnimation::CoinParticleUpdate2,
        &CoinAnimation::CoinParticleUpdate3, &CoinAnimation::CoinParticleUpdate4};
    const engine::MethodName kFinishes[] = {VELMORRA_OWN(AnimationFinish1), VELMORRA_OWN(AnimationFinish2),
                                            VELMORRA_OWN(AnimationFinish3), VELMORRA_OWN(AnimationFinish4)};
    engine::Tween::Value(object(), 1, 0, kFlySeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(TweenStep(*this, kFades[k]))
        .OnComplete(object(), kFinishes[k]);
    TutorialHandler();
}

void CoinAnimation::Fade(const engine::Ref<engine::Object>& coin, float alpha) {
    if (!coin) return;
    if (auto* picture = coin->Get<engine::SpriteRenderer>()) picture->color.a = alpha;
}

void CoinAnimation::Hide(const engine::Ref<engine::Object>& coin) {
    if (coin) coin->SetActive(false);
}

void CoinAnimation::TutorialHandler() {
    if (AccessVariables::LevelValue != 1) return;
    MainMenuInterface::SetTutorialStep(tutorial::kFirstServedStep);
    if (engine::Present(UIManagerInterface::Instance, "CoinAnimation", "UIManager"))
        UIManagerInterface::Instance->object().SendMessage(
            VELMORRA_METHOD(UIManagerInterface, TutorailHandler));
}

void CoinAnimation::Tutorial_Customer_Swan() {
    if (!engine::Present(chandler, "CoinAnimation", "CustomerHandler")) return;
    CustomerHandler& spawner = *chandler;
    // With two customers counted, the first call brings the count to 1 and returns; the second
    // reaches 0 and frees the seats.
    if (spawner.temp_CustomerShownOnScreen > 0) --spawner.temp_CustomerShownOnScreen;
    if (spawner.temp_CustomerShownOnScreen != 0) return;
    spawner.FreeAllSeats();
    spawner.canCreateNewCustomer = true;
}
