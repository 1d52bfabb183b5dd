#pragma once
// The coin fly, on the kitchen object "EarnCoinsPositions": when a customer pays, the coin of its seat
// flies from beside the seat to the HUD's coin icon and fades out on the way. It also frees the seats at
// the end of the level-1 tutorial.
#include <array>

#include "platform/Math.h"
#include "platform/Object.h"

class CustomerHandler;

class CoinAnimation : public engine::Behaviour<CoinAnimation> {
public:
    static constexpr float kFlySeconds = 1;
    // Coin k + 1 (of seat k): where it starts, in this object's space, and its uniform scale.
    static constexpr std::array<engine::Vec3, 4> kCoinStarts = {
        {{-4.15f, 0.32f, 0}, {-5.36f, -0.11f, 0}, {-6.66f, -0.73f, 0}, {-8.2f, -1.47f, 0}}};
    static constexpr std::array<float, 4> kCoinScales = {0.8f, 0.9f, 1, 1};

    // The coins, each with a sprite renderer; coin k belongs to seat k - 1.
    engine::Ref<engine::Object> Coin_1, Coin_2, Coin_3, Coin_4;
    engine::Ref<CustomerHandler> chandler;

    static void Bind(engine::Methods<CoinAnimation>& m) {
        VELMORRA_BIND(m, CoinAnimation, CoinAnimationHandler);
        VELMORRA_BIND(m, CoinAnimation, CoinParticleUpdate1);
        VELMORRA_BIND(m, CoinAnimation, CoinParticleUpdate2);
        VELMORRA_BIND(m, CoinAnimation, CoinParticleUpdate3);
        VELMORRA_BIND(m, CoinAnimation, CoinParticleUpdate4);
        VELMORRA_BIND(m, CoinAnimation, AnimationFinish1);
        VELMORRA_BIND(m, CoinAnimation, AnimationFinish2);
        VELMORRA_BIND(m, CoinAnimation, AnimationFinish3);
        VELMORRA_BIND(m, CoinAnimation, AnimationFinish4);
        VELMORRA_BIND(m, CoinAnimation, TutorialHandler);
        VELMORRA_BIND(m, CoinAnimation, Tutorial_Customer_Swan);
    }

    void Start() override;

    // Flies coin id (1 to 4); any other id does nothing.
    void CoinAnimationHandler(int id);
    void CoinParticleUpdate1(float value) { Fade(Coin_1, value); }
    void CoinParticleUpdate2(float value) { Fade(Coin_2, value); }
    void CoinParticleUpdate3(float value) { Fade(Coin_3, value); }
    void CoinParticleUpdate4(float value) { Fade(Coin_4, value); }
    void AnimationFinish1() { Hide(Coin_1); }
    void AnimationFinish2() { Hide(Coin_2); }
    void AnimationFinish3() { Hide(Coin_3); }
    void AnimationFinish4() { Hide(Coin_4); }
    // After every coin fly: at level 1 the tutorial moves to step 11.
    void TutorialHandler();
    // The level-1 tutorial release: once no customer is present, every seat is free again.
    void Tutorial_Customer_Swan();

    // Coin k (1 to 4); empty for any other number.
    engine::Ref<engine::Object> Coin(int k) const;

private:
    static void Fade(const engine::Ref<engine::Object>& coin, float alpha);
    static void Hide(const engine::Ref<engine::Object>& coin);
    // Where the HUD's coin icon is in the kitchen's world space.
    bool CoinIconPlace(engine::Vec3& place) const;
};
