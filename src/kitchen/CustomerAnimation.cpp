#include "kitchen/CustomerAnimation.h"

#include <span>

#include "platform/UI.h"
#include "platform/World.h"

namespace {

// One frame of a phase and how long it shows.
struct Shown {
    int frame;
    float seconds;
};

// Each phase: a wait, its frames, then a last frame that stays through the next phase's wait.
constexpr Shown kSmile[] = {{0, 0.1f}, {1, 0.1f}, {2, 0.1f}, {3, 0.1f}, {4, 2},
                            {3, 1},    {4, 1},    {3, 2},    {0, 0.1f}, {1, 0.1f}};
constexpr Shown kNormal[] = {{5, 1}, {6, 1}, {7, 1}};
constexpr Shown kAngry[] = {{9, 1}, {10, 1}, {11, 1}};

}  // namespace

void CustomerAnimation::Awake() { StartCoroutine(VELMORRA_OWN(Smile)); }

void CustomerAnimation::Show(int frame) {
    if (auto* picture = object().Get<engine::SpriteRenderer>())
        picture->sprite = Character[static_cast<std::size_t>(frame)];
}

engine::Routine CustomerAnimation::Smile() {
    co_await engine::Seconds(2);
    for (const Shown& s : std::span(kSmile)) {
        Show(s.frame);
        co_await engine::Seconds(s.seconds);
    }
    Show(2);
    StartCoroutine(VELMORRA_OWN(Normal));
}

engine::Routine CustomerAnimation::Normal() {
    co_await engine::Seconds(3);
    for (const Shown& s : std::span(kNormal)) {
        Show(s.frame);
        co_await engine::Seconds(s.seconds);
    }
    Show(8);
    StartCoroutine(VELMORRA_OWN(Angry));
}

engine::Routine CustomerAnimation::Angry() {
    co_await engine::Seconds(2);
    for (const Shown& s : std::span(kAngry)) {
        Show(s.frame);
        co_await engine::Seconds(s.seconds);
    }
    Show(12);
    StartCoroutine(VELMORRA_OWN(Smile));
}
