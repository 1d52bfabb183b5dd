#pragma once
// The HUD's side of the lesson lock (level/LessonLock.h): what each in-level step that lets taps through
// its overlay lets act. Steps whose overlay stops taps need no more: only the overlay's own tap control
// and the kitchen's tutorial hooks take taps then.
#include <optional>

#include "level/LessonLock.h"

class UIManager;

namespace hud_lesson {

// What the step now current lets act; nothing when no step waits for one control.
std::optional<lesson_lock::Allowed> Allowed(const UIManager& hud);

// Installs the lock for the HUD's screen (again on every step: the last one installed holds).
void LockTaps(UIManager& hud);

}  // namespace hud_lesson
