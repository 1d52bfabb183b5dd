/*
 * Loops a sprite through the phases Smile, Normal and Angry, set going in Awake. Each phase method
 * describes its timing in a Phase and passes it to Play, which ends by starting the next phase as
 * a new coroutine. The cycle closes because Angry leads back to Smile.
 */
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

// The frames of each phase.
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

struct CustomerAnimation::Phase {
    float wait;
    std::span<const Shown> frames;
    int last;
    engine::MethodName next;
};

// The phase is taken by value so that it lives in the coroutine across the waits. Normal, for
// example, waits 3 seconds on frame 2, shows 5, 6 and 7 for a second each, and leaves 8 up.
engine::Routine CustomerAnimation::Play(Phase phase) {
    co_await engine::Seconds(phase.wait);
    for (const Shown& s : phase.frames) {
        Show(s.frame);
        co_await engine::Seconds(s.seconds);
    }
    Show(phase.last);
    StartCoroutine(phase.next);
}

engine::Routine CustomerAnimation::Smile() { return Play({2, kSmile, 2, VELMORRA_OWN(Normal)}); }
engine::Routine CustomerAnimation::Normal() { return Play({3, kNormal, 8, VELMORRA_OWN(Angry)}); }
engine::Routine CustomerAnimation::Angry() { return Play({2, kAngry, 12, VELMORRA_OWN(Smile)}); }
