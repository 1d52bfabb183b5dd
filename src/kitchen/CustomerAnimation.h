#pragma once
// A sprite loop of thirteen frames (smiling, neutral, angry) on the sprite renderer of its own object,
// running for as long as the object lives. It does not follow a customer's patience.
#include <array>
#include <string>

#include "platform/Object.h"

class CustomerAnimation : public engine::Behaviour<CustomerAnimation> {
public:
    // Frames 0 to 12 (sprite resource paths).
    std::array<std::string, 13> Character;

    static void Bind(engine::Methods<CustomerAnimation>& m) {
        VELMORRA_BIND(m, CustomerAnimation, Smile);
        VELMORRA_BIND(m, CustomerAnimation, Normal);
        VELMORRA_BIND(m, CustomerAnimation, Angry);
    }

    // Creation step: starts the loop with its smiling phase.
    void Awake() override;

    engine::Routine Smile();
    engine::Routine Normal();
    engine::Routine Angry();

private:
    // One phase: a wait, its frames, a last frame that stays through the next phase's wait, and the
    // phase that follows.
    struct Phase;
    engine::Routine Play(Phase phase);
    void Show(int frame);
};
