#pragma once
// What the menu's tutorial overlay shows at each menu step of the lessons, as data: one row per (lesson
// key, step). MainMenu.TutorialWait finds the row and carries it out (MainMenuTutorial.cpp).
#include <span>

namespace menu_tutorial {

// The steps of the menu's lessons that the map, the prompts and the store test, by what each shows.
// The first new machine, before level 2:
inline constexpr int kMapLevel2Step = 14;   // the map's level 2
inline constexpr int kGetItStep = 15;       // the machine-buy prompt's store button
inline constexpr int kBuyMachineStep = 16;  // the new machine's buy button in the store
inline constexpr int kPlayLevel2Step = 17;  // the level prompt's play button
// The potato cards turned into a premium potato, after level 2:
inline constexpr int kPotatoStoreStep = 26;    // the menu bar's store button
inline constexpr int kPotatoConvertStep = 27;  // the potato's convert button
inline constexpr int kPotatoConfirmStep = 28;  // the conversion's confirmation
inline constexpr int kPotatoEndStep = 29;
// Level 3's prompt, and the first step of level 3's lesson in the kitchen:
inline constexpr int kPremiumSlotStep = 30;  // the premium slot
inline constexpr int kPlayLevel3Step = 31;   // the play button
inline constexpr int kLevel3KitchenStep = 32;
// The Instant Serve cards turned into a booster, after level 8:
inline constexpr int kBoosterStoreStep = 37;
inline constexpr int kBoosterConvertStep = 38;
inline constexpr int kBoosterConfirmStep = 39;
inline constexpr int kBoosterEndStep = 40;
// The first step of level 4's lesson, which a tap on level 4 in the map starts.
inline constexpr int kLevel4LessonStep = 81;

struct Step {
    // Show: the overlay with its arrow and highlight; Hide: the overlay goes (a confirmation is open);
    // End: the lesson ends, storing its card stage and the map button the map drives to by itself.
    enum class Kind { Show, Hide, End };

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
