/*
 * BuildDemo fills the current world, which must exist first, with three independent groups of
 * objects under one root. Spinners work in every Update, while waiters and bouncers begin in Start
 * and then keep themselves going, so the load stays steady however many frames are stepped.
 */
#pragma once
// A scene that exercises the engine alone, for its benchmark: objects that turn every frame, routines that
// wait, tweens that run.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Tween.h"
#include "platform/World.h"

namespace bench {
namespace {

class Spinner : public engine::Behaviour<Spinner> {
public:
    void Update() override {
        angle_ += 90 * engine::Time::deltaTime();
        // One subtraction is enough while a frame lasts under 4 seconds; at 1/60 s the angle grows
        // by 1.5 degrees.
        if (angle_ >= 360) angle_ -= 360;
        object().SetLocalRotation(angle_);
    }

private:
    float angle_ = 0;
};

class Waiter : public engine::Behaviour<Waiter> {
public:
    static void Bind(engine::Methods<Waiter>& m) { VELMORRA_BIND(m, Waiter, Wait); }
    void Start() override { StartCoroutine(VELMORRA_OWN(Wait)); }
    int rounds = 0;

private:
    engine::Routine Wait() {
        for (;;) {
            // The address picks a wait from 0.5 to 1.1 seconds (remainder 3 gives 0.8), so the
            // routines don't all wake together.
            co_await engine::Seconds(0.5 + (reinterpret_cast<uintptr_t>(this) % 7) * 0.1);
            ++rounds;
        }
    }
};

class Bouncer : public engine::Behaviour<Bouncer> {
public:
    void Start() override { Go(); }

private:
    void Go() {
        // Flipped before use, so the first leg goes from y 0 to 2, and later ones swing between -2
        // and 2.
        up_ = !up_;
        engine::Tween::MoveLocal(object(), {object().localPosition().x, up_ ? 2.0f : -2.0f, 0}, 1.0f)
            .OnComplete([this] { Go(); });
    }
    bool up_ = false;
};

}  // namespace

// Objects, routines and tweens the scene keeps going.
struct DemoSize {
    int objects = 1000;
    int routines = 1000;
    int tweens = 200;
};

inline void BuildDemo(const DemoSize& size) {
    auto& world = engine::World::current();
    auto& root = world.Create("Demo");
    for (int i = 0; i < size.objects; ++i) {
        auto& o = world.Create("Spinner_" + std::to_string(i), &root);
        // Rows of 40, by integer division: object 85 is column 5, row 2, at (-6, -3.2).
        o.SetLocalPosition({static_cast<float>(i % 40) * 0.4f - 8, static_cast<float>(i / 40) * 0.4f - 4, 0});
        o.Add<Spinner>();
    }
    for (int i = 0; i < size.routines; ++i) world.Create("Waiter_" + std::to_string(i), &root).Add<Waiter>();
    for (int i = 0; i < size.tweens; ++i) {
        auto& o = world.Create("Bouncer_" + std::to_string(i), &root);
        o.SetLocalPosition({static_cast<float>(i) * 0.08f - 8, 0, 0});
        o.Add<Bouncer>();
    }
}

}  // namespace bench
