/*
 * Holds the lesson steps as constant tables and looks up a row by its key and step. The small
 * builders Row, Say and Away fill in the rows, so that each table line shows only what differs. A
 * row's `next` links it to the following step, and -1 means that the row itself writes no step.
 * Steps and DelayedSteps expose the two tables as read-only spans, and Find searches whichever
 * span it is given. SlideBoxIn stands apart from the tables: it places the text box and starts its
 * clip.
 */
#include "level/HudTutorialSteps.h"

#include <array>

namespace hud_tutorial {
namespace {

constexpr Switch On = Switch::On;
constexpr Switch Off = Switch::Off;
constexpr Switch Keep = Switch::Keep;
// `None` is the clip that plays nothing; `kNone`, in the effects column, is the empty effect mask.
// The two differ in type, so they can't stand in for each other.
constexpr Clip None = Clip::None;
constexpr Clip LTR = Clip::LeftToRight;
constexpr Clip RTL = Clip::RightToLeft;

// What the steps point at, by their names in the kitchen and on the HUD (lesson::FindTarget).
constexpr const char* kTomatoStand = "Items/2";
constexpr const char* kEggStand = "Items/3";
constexpr const char* kPotatoStand = "Items/5";
constexpr const char* kPan = "Utensils/101";
constexpr const char* kChoppingBoard = "Utensils/103";
constexpr const char* kOven = "Utensils/104";
constexpr const char* kDustbin = "Dustbin/1000";
// Not a path: FindTarget takes this word to mean the shown, not yet departed customer with the
// lowest seat index.
constexpr const char* kCustomer = "customer";
constexpr const char* kRecipeBoard = "Canvas/Recipe_Prompt";
constexpr const char* kComboBar = "Canvas/ComboPrompt";
// This and the card below are found only while the level-complete panel is active. Until then the
// pointer draws no arrow or ring, and it follows the target once it shows.
constexpr const char* kNext = "Canvas/LevelComplete/Panel/LevelComplete_Next_Btn";
constexpr const char* kAwardedCard = "Canvas/LevelComplete/Panel/Cards/Card_1";
constexpr const char* kBoosterButton = "Canvas/Booster_Btn_Image";
constexpr const char* kInstantServeRow = "Canvas/Booster_Prompt/Panel/InstantServe";
constexpr const char* kUseButton = "Canvas/Booster_Prompt/Panel/InstantServe/SubPrompt/Use_btn";
constexpr const char* kActiveBooster = "Canvas/BoosterActive_Prompt/InstaneServe_Active";

// A row's arrow and ring: left, hidden, shown on a target, or placed on it and hidden.
struct Marks {
    Aim aim;
    // Null for Left and Hidden, which need no target.
    const char* target;
};
constexpr Marks Left{Aim::Keep, nullptr};
constexpr Marks Hidden{Aim::Hidden, nullptr};
// Keeps the pointer and not a copy of the text, so pass a string that lives as long as the tables,
// such as the constants above.
constexpr Marks At(const char* target) { return {Aim::Shown, target}; }
// Used where a later step shows the same target: (1, 8) parks the marks on the pan during the
// wait, and (1, 9) shows them there.
constexpr Marks Parked(const char* target) { return {Aim::Parked, target}; }

// The five switches share one type, so two arguments in the wrong order still compile. Their order
// is overlay, block, dim, tap, box.
constexpr Step Row(int key, int step, Switch overlay, Switch block, Switch dim, Switch tap, Switch box,
                   Clip clip, const char* text, Marks marks, std::uint32_t effects, int next) {
    // Filled by position: this list must follow the field order of Step, with `marks` split into
    // its aim and target.
    return {key, step, overlay, block, dim, tap, box, clip, text, marks.aim, marks.target, effects, next};
}

// A row that only shows a line of text over the dimmed kitchen, the next tap going on to `next`.
constexpr Step Say(int key, int step, const char* text, int next, Clip clip = LTR) {
    // Carries no effect and no target. A text step that needs either is written with Row, as (2,
    // 22) is for closing the recipe board.
    return Row(key, step, On, On, On, On, On, clip, text, Hidden, kNone, next);
}
// A row that hides the overlay and leaves everything else.
constexpr Step Away(int key, int step, std::uint32_t effects, int next = -1) {
    // The null text leaves the label as it was. With the default `next` no step is written, while
    // (4, 89) passes 0 and so writes step 0.
    return Row(key, step, Off, Keep, Keep, Keep, Keep, None, nullptr, Left, effects, next);
}

// Rows are matched by key and step, so their place in the table doesn't set the order of play;
// `next` does. In level 1, step 11 goes to 121 and then to 12; in level 2, 21 goes to 111, 22, 51
// and 52. Keep each pair unique, since Find returns the first match. Effects are bits joined with
// |, and the order they are written in has no bearing on the order they are carried out.
constexpr auto kSteps = std::to_array<Step>({
    // Level 1: cook and serve the first dish.
    Say(1, 0, "Welcome to the Food van.", 1),
    Say(1, 1, "Let's make some new recipes.", 2),
    Row(1, 2, Off, Keep, Off, On, Keep, None, nullptr, Hidden, kSeatCustomer, -1),
    Say(1, 3, "Here comes a customer who wants a fried Egg.", 4),
    Say(1, 4, "Now, follow the instructions to make it.", 5),
    Row(1, 5, On, On, Off, On, Off, None, nullptr, At(kEggStand), kNone, -1),
    Row(1, 6, On, On, Off, On, Off, None, nullptr, At(kPan), kNone, -1),
    Row(1, 7, Off, Keep, Keep, On, Keep, None, nullptr, Left, kNone, -1),
    Row(1, 8, On, On, Off, Off, On, LTR, "Please wait till it get ready to serve.", Parked(kPan), kNone, -1),
    Row(1, 9, On, On, Off, On, Off, None, nullptr, At(kPan), kNone, -1),
    Row(1, 10, On, On, Off, Off, On, LTR, "Now Serve it to the customer.", At(kCustomer), kNone, -1),
    Say(1, 11, "Well done..!! you did a great job.", 121),
    Say(1, 121, "Tap to continue", 12),
    Away(1, 12, kFreeSeats | kEndLesson | kStoryFinish),
    Row(1, 13, On, Off, Off, On, Off, None, nullptr, At(kNext), kNone, -1),

    // Level 2: the recipe board, both hands, a burnt dish.
    Row(2, 17, Keep, Keep, Keep, Keep, Keep, None, nullptr, Left, kGoOn, 18),
    Row(2, 18, On, On, Off, On, On, LTR, "New item added to your kitchen.", At(kPotatoStand), kNone, 19),
    Away(2, 19, kSeatCustomer),
    Row(2, 20, On, On, Off, Off, On, LTR, "Tap on customer to view recipe board. ", At(kCustomer), kNone, -1),
    Row(2, 21, On, On, Off, On, Off, None, nullptr, At(kRecipeBoard), kNone, 111),
    Row(2, 111, On, On, Off, On, Off, None, nullptr, At(kRecipeBoard), kNone, 22),
    // Done with the recipe board once the lesson goes on to the cooking: the board goes, so that the
    // stands and the chef it covers show for the steps that point at them.
    Row(2, 22, On, On, On, On, On, LTR, "You can use both hands to grab food items.", Hidden,
        kCloseRecipeBoard, 51),
    Away(2, 23, kEndLesson),
    Row(2, 24, Keep, Keep, Keep, Keep, Keep, None, nullptr, Left, kWaitThenShow, -1),
    Row(2, 25, On, Off, Off, On, Off, None, "Click on the next button ", At(kNext), kMoveBox, -1),
    Say(2, 51, "Let's follow me", 52),
    Row(2, 52, On, On, Off, On, On, LTR, "Now Tap on an Egg.", At(kEggStand), kNone, -1),
    Row(2, 53, On, On, Off, On, Off, None, nullptr, At(kPotatoStand), kNone, 54),
    Say(2, 55, "Thats great !!!", 56),
    Row(2, 56, On, On, Off, On, Off, None, nullptr, At(kPan), kNone, -1),
    Row(2, 57, On, On, Off, On, Off, None, nullptr, At(kOven), kNone, -1),
    Row(2, 58, On, On, Off, Off, On, LTR, "wait till it's preparing.", Parked(kOven), kNone, -1),
    Row(2, 59, On, On, Off, On, On, LTR, "Now your dish is ready", At(kOven), kNone, -1),
    Row(2, 60, On, On, Off, On, On, LTR, "Your dish is burnt", At(kPan), kNone, -1),
    Row(2, 61, On, On, Off, On, On, LTR, "Now pick it up & put it into trash.", At(kDustbin), kNone, -1),
    Row(2, 62, On, On, Off, On, Off, None, nullptr, At(kCustomer), kNone, -1),
    Row(2, 63, On, On, On, On, On, LTR, "Congrats !\nNow you can start your journey.", Parked(kCustomer),
        kNone, -1),

    // Level 3: the premium ingredient and the combo bar.
    Row(3, 32, On, On, Off, On, On, LTR, "Shining item indicates that you have a active premium ingredient.",
        At(kPotatoStand), kNone, 33),
    Away(3, 33, kSeatCustomer),
    Away(3, 34, kRestartCombo | kEndLesson),
    Away(3, 70, kNone, 71),
    Row(3, 72, On, On, Off, On, On, RTL, "Combo bar makes you earn more profit", At(kComboBar), kStopCombo,
        73),
    Row(3, 73, On, On, Off, On, On, RTL, "Earn more coins by serving continously before combo bar runs out",
        At(kComboBar), kMirrorBox, 34),

    // Level 4: taking an item back from a machine.
    Say(4, 81, "Hi !!\nWelcome again !", 82),
    Say(4, 82, "Let'me show you some tips.\nFollow Me.", 83),
    Row(4, 83, On, On, Off, Off, On, LTR, "Pick a tomato.", At(kTomatoStand), kNone, -1),
    Row(4, 84, On, On, Off, Off, On, LTR, "Put it on Chopping board.", At(kChoppingBoard), kNone, -1),
    Row(4, 85, On, On, Off, Off, On, LTR, "Pick an egg.", At(kEggStand), kNone, -1),
    Row(4, 86, On, On, Off, Off, On, LTR, "Tap on the chopping board to pick the item back.",
        At(kChoppingBoard), kNone, -1),
    Row(4, 87, On, On, Off, On, Keep, None, nullptr, Left, kNone, 88),
    Row(4, 88, On, On, Off, On, On, LTR, "Now Continue..", Hidden, kNone, 89),
    Away(4, 89, kSeatCustomer | kEndLesson, 0),

    // Level 8: the Instant Serve cards awarded.
    Row(8, 35, On, On, Off, On, On, LTR, "Now you have sufficient Instant Serve Booster cards ",
        At(kAwardedCard), kNone, 36),
    Row(8, 36, On, Off, Off, On, Off, LTR, "Click on the Next button ", At(kNext), kNone, -1),

    // Level 9: a booster used.
    Row(9, 41, On, Off, Off, On, On, RTL, "Tap on the Booster Button.", At(kBoosterButton), kNone, -1),
    Row(9, 42, On, Off, Off, Off, Off, None, nullptr, At(kInstantServeRow), kGrantInstantServe, -1),
    Row(9, 43, On, Off, Off, Off, Off, None, nullptr, At(kUseButton), kNone, -1),
    Row(9, 44, On, On, Off, On, On, LTR, "Now Instant Serve Booster is Activate.", At(kActiveBooster),
        kCloseBoosterPrompt, 45),
    Away(9, 45, kSeatCustomer),
    Row(9, 46, Keep, Keep, Keep, Keep, Keep, None, nullptr, Left, kEndLesson | kAchievement, -1),
});

// The delayed call: the awarded potato cards three seconds after the level-complete panel of level 2.
constexpr auto kDelayed = std::to_array<Step>({
    Row(0, 24, On, On, Off, On, On, LTR, "Now you have sufficient potato premium cards ", At(kAwardedCard),
        kNone, 25),
});

}  // namespace

void SlideBoxIn(engine::Animation& box, Clip clip, engine::Vec3 rest) {
    // Without a clip the box isn't moved to `rest` either; placing it is then up to the caller.
    if (clip == Clip::None) return;
    // The start lies on the side the clip comes from: for a rest at x = 100, left to right starts
    // at -300 and right to left at 500.
    const float from = clip == Clip::LeftToRight ? -kBoxSlide : kBoxSlide;
    box.object().SetLocalPosition({rest.x + from, rest.y, rest.z});
    // The clip must match the sign of `from`. With the other clip the box would slide away from
    // `rest` and stop 800 units off.
    box.Play(clip == Clip::LeftToRight ? "Box_left_to_right" : "Box_right_to_left");
}

std::span<const Step> Steps() { return kSteps; }
// The row here has key 0, so look it up with key 0 and not the level: (0, 24) is the delayed card
// hint, while (2, 24) in the main table starts the wait.
std::span<const Step> DelayedSteps() { return kDelayed; }

// A linear scan that returns a pointer into the caller's span. For the two tables here it stays
// valid for the whole run, and the caller doesn't own it.
const Step* Find(std::span<const Step> rows, int key, int step) {
    // Taken by reference because its address is returned; a copy would be gone after the loop.
    for (const Step& row : rows)
        if (row.key == key && row.step == step) return &row;
    return nullptr;
}

}  // namespace hud_tutorial
