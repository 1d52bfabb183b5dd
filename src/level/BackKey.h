#pragma once
// The one rule of the back key, shared by the kitchen's HUD, the menu and the store: of the prompts,
// panels and drop-downs that are open, the one the player sees on top is closed, the way its own close
// control closes it, and nothing behind it. "On top" is the order in which they are drawn: the canvases
// by sorting order, then the scene's tree, a later object over an earlier one and a child over its
// parent. An open thing without a close control (a result panel, a loading bar, a lesson's overlay)
// keeps the key: nothing under it closes.
#include <functional>
#include <optional>
#include <vector>

#include "level/LessonLock.h"
#include "platform/Object.h"

namespace backkey {

// One thing the back key can meet: what the player sees of it, and how its close control closes it
// (empty when it has none).
struct Closable {
    engine::Object* shown = nullptr;
    std::function<void()> close;
};

// Whether the player sees the object: active, not shrunk to nothing along its parents, not faded out by
// a canvas group.
bool Seen(const engine::Object* o);

// Whether a is drawn over b (neither null).
bool DrawnOver(const engine::Object& a, const engine::Object& b);

// A lesson's overlay while it holds the taps (for the list of what is open); else null.
engine::Object* LessonHoldsTaps(const engine::Ref<engine::Object>& overlay);

// Of the candidates that are seen, the one drawn on top; null when none is.
const Closable* Topmost(const std::vector<Closable>& open);

// Whether a lesson keeps the key from the owner (the HUD, the menu hub): while its overlay shows its
// box, arrow or ring, or while its step waits for one control (`allowed`, the step's lock, which holds
// also in the moment before the step shows). Otherwise the key acts as outside a lesson, whatever step
// the lesson has reached.
template <class Owner>
bool LessonKeepsKey(const Owner& owner, std::optional<lesson_lock::Allowed> (*allowed)(const Owner&)) {
    const engine::Object* box = owner.Tutorial_Box ? &owner.Tutorial_Box->object() : nullptr;
    return Seen(box) || Seen(owner.Tutorial_Arrow.get()) || Seen(owner.Tutorial_BlackImage.get()) ||
           allowed(owner).has_value();
}

}  // namespace backkey
