#pragma once
// What the menu's tutorial overlay shows at each menu step of the lessons, as data: one row per (lesson
// key, step). MainMenu.TutorialWait finds the row and carries it out (MainMenuTutorial.cpp).
#include <span>

#include "platform/Math.h"

namespace menu_tutorial {

struct Step {
    // Show: the overlay with its arrow and highlight; Hide: the overlay goes (a confirmation is open);
    // End: the lesson ends, storing its card stage and the map button the map drives to by itself.
    enum class Kind { Show, Hide, End };
    // Where the highlight goes: a place; the place of a screen object (`object`); or a place while it
    // stays hidden.
    enum class Light { At, AtObject, HiddenAt };

    int key;
    int step;
    Kind kind;
    bool tap;          // the tap-to-continue control
    const char* text;  // the box's text, slid in from the left; nullptr: the box is hidden
    engine::Vec3 arrow;
    float angle;
    Light light;
    engine::Vec3 place;
    const char* object;  // "Level_2", or "Store_Btn_Image" for the hub's store button picture
    engine::Vec3 scale;
    int card;       // End: the stored "Tutorial_Card"
    int moveLevel;  // End: MainMenu.Move_Lev3
};

std::span<const Step> Steps();
// The row of a pair; nullptr for a pair without one.
const Step* Find(int key, int step);

}  // namespace menu_tutorial
