#pragma once
// The hand anchors of one chef pose: each time the pose is shown, the chef's held-item holders move into
// its two hands, so the held items follow the pose on show and are drawn over the hands.
#include "platform/Object.h"

class ChefHandler;

class HandPosition : public engine::Behaviour<HandPosition> {
public:
    static constexpr float kHeldScale = 1.5f;

    // The pose's two hands, each with a sprite renderer.
    engine::Ref<engine::Object> RightHand, LeftHand;
    engine::Ref<ChefHandler> chefhandler;  // the chef, found on "chef"

    static void Bind(engine::Methods<HandPosition>& m) { VELMORRA_BIND(m, HandPosition, AgainSet); }

    void OnEnable() override;
    // The same with the holders at their own size; a pose's animation event may call it.
    void AgainSet();

private:
    void Attach(float scale);
};
