#pragma once
// What the menu's tutorial overlay shows at each menu step of the lessons, as data: one row per (lesson
// key, step). MainMenu.TutorialWait finds the row and carries it out (MainMenuTutorial.cpp).
#include <span>

namespace menu_tutorial {

struct Step {
    // Show: the overlay with its arrow and highlight; End: the lesson ends, storing its card stage and
    // the map button the map drives to by itself.
    enum class Kind { Show, End };

    int key;
    int step;
    Kind kind;
    bool tap;          // the tap-to-continue control
    const char* text;  // the box's text, slid in from the left; nullptr: the box is hidden
    // What the arrow points at (lesson::FindTarget's names); the highlight ring goes around it too, or
    // is placed there hidden when `ring` is false.
    const char* target;
    bool ring;
    int card;       // End: the stored "Tutorial_Card"
    int moveLevel;  // End: MainMenu.Move_Lev3
};

std::span<const Step> Steps();
// The row of a pair; nullptr for a pair without one.
const Step* Find(int key, int step);

}  // namespace menu_tutorial
