#pragma once
// The lesson overlay's "Tap to continue" line: a label centred at the text box's foot, under its text,
// that the HUD shows while the step shown goes on with a tap anywhere, so that a player knows the tap is
// wanted (the overlay's lesson::Pointer makes room for it in the box).
#include "platform/Object.h"

namespace lesson_hint {

// The label's name, as a child of the overlay's text box.
inline constexpr char kName[] = "Tutorial_Hint";

// Shows or hides the line in the box; a mirrored box mirrors it back, so that it reads.
inline void Show(engine::Object& box, bool on) {
    engine::Object* hint = box.Child(kName);
    if (hint == nullptr) return;
    hint->SetActive(on);
    const float x = box.localScale().x < 0 ? -1.0f : 1.0f;
    hint->SetLocalScale({x, 1, 1});
}

}  // namespace lesson_hint
