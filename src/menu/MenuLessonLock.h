#pragma once
// The menu's side of the lesson lock (level/LessonLock.h): what each menu step lets act while it waits
// for one control.
#include <optional>

#include "level/LessonLock.h"

class MainMenu;

namespace menu_lesson {

// What the step now current lets act: the control it points at, the prompts that control opens and the
// ways back the lessons give (the store's close at 16, 27 and 38). Nothing when no step waits for one
// control (no lesson, or step 81, which lets the level prompt, the machine-buy prompt and the map act).
std::optional<lesson_lock::Allowed> Allowed(const MainMenu& hub);

// Installs the lock for the hub's screen (again on every step: the last one installed holds).
void LockTaps(MainMenu& hub);

}  // namespace menu_lesson
