#pragma once
// What the HUD's tutorial overlay shows at each step of the in-level lessons, as data: one row per
// (lesson key, step). UIManager.TutorailHandler finds the row and carries it out (UIManagerTutorial.cpp).
#include <cstdint>
#include <span>

#include "platform/Animation.h"
#include "platform/Math.h"

namespace hud_tutorial {

// What a row does to an on/off part of the overlay.
enum class Switch : std::uint8_t { Keep, On, Off };

// The slide-in clip a row plays on the text box.
enum class Clip : std::uint8_t { None, LeftToRight, RightToLeft };

// What a row does to the arrow and the highlight ring: leaves them as they are, hides them, shows them
// on the row's target, or places them on it while they stay hidden (ready for a later step).
enum class Aim : std::uint8_t { Keep, Hidden, Shown, Parked };

// What a row does besides drawing, in the order UIManager carries them out.
enum Effect : std::uint32_t {
    kNone = 0,
    kStopCombo = 1u << 0,            // a running combo timer stops before the row is shown
    kMirrorBox = 1u << 1,            // the box and its first child get the x scale -1 before the clip
    kMoveBox = 1u << 2,              // the box is put at once where the row lets it rest
    kCloseRecipeBoard = 1u << 3,     // the recipe board closes, uncovering the stands and the chef
    kSeatCustomer = 1u << 4,         // the spawner seats the lesson's scripted customer
    kFreeSeats = 1u << 5,            // the coin animation frees the seats after the first customer
    kRestartCombo = 1u << 6,         // a combo that runs gets its timer back
    kEndLesson = 1u << 7,            // no tutorial runs, the lesson's level flag is stored, pause shown
    kStoryFinish = 1u << 8,          // "StoryFinish" is stored
    kAchievement = 1u << 9,          // "Achivement_1" becomes 1
    kGrantInstantServe = 1u << 10,   // one Instant Serve booster for a player who owns none
    kCloseBoosterPrompt = 1u << 11,  // the booster prompt closes and the premium shine returns
    kWaitThenShow = 1u << 12,        // TutorialWait runs 3 seconds later
    kGoOn = 1u << 13,                // the next step is written and shown at once
};

// How far from its resting place the text box starts its slide in (the overlays' clips slide it this far).
inline constexpr float kBoxSlide = 400;

// Plays a slide-in clip on the text box so that it comes to rest at `rest`: the box is put at the clip's
// starting place first, as the clip moves it from where it stands when it starts.
void SlideBoxIn(engine::Animation& box, Clip clip, engine::Vec3 rest);
inline constexpr float kWaitSeconds = 3;

// One step. `overlay` On shows the overlay root, Off hides it, Keep leaves it; `block` is the overlay's
// tap blocking after the row; `box` shows or hides the text box, `clip` is played on it and `text`
// written to its label (nullptr: the label is left); `aim` is what the arrow and the ring do and `target`
// what they point at (lesson::FindTarget's names; the box rests clear of it); `next` is the step written
// (-1: none).
struct Step {
    int key;
    int step;
    Switch overlay;
    Switch block;
    Switch dim;
    Switch tap;
    Switch box;
    Clip clip;
    const char* text;
    Aim aim;
    const char* target;
    std::uint32_t effects;
    int next;
};

// The HUD's rows for the lessons of levels 1, 2, 3, 4, 8 and 9.
std::span<const Step> Steps();
// The rows of the delayed call, by step alone.
std::span<const Step> DelayedSteps();

// The row of a pair; nullptr for a pair without one.
const Step* Find(std::span<const Step> rows, int key, int step);

}  // namespace hud_tutorial
