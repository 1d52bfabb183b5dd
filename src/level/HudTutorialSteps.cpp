#include "level/HudTutorialSteps.h"

#include <array>

namespace hud_tutorial {
namespace {

constexpr Switch On = Switch::On;
constexpr Switch Off = Switch::Off;
constexpr Switch Keep = Switch::Keep;
constexpr Clip None = Clip::None;
constexpr Clip LTR = Clip::LeftToRight;
constexpr Clip RTL = Clip::RightToLeft;

constexpr Mark Left{};
constexpr Mark Hidden{Mark::Show::Hidden};

constexpr Mark Arrow(float x, float y, float angle, Mark::Show show = Mark::Show::Shown) {
    return {show, {x, y, 0}, angle, {1, 1, 1}};
}
constexpr Mark Light(float x, float y, float sx, float sy, float sz, Mark::Show show = Mark::Show::Shown) {
    return {show, {x, y, 0}, 0, {sx, sy, sz}};
}
constexpr Mark Light(float x, float y, float s) { return Light(x, y, s, s, s); }
constexpr Mark::Show Parked = Mark::Show::HiddenAt;

// A row that only shows a line of text over the dimmed kitchen, the next tap going on to `next`.
constexpr Step Say(int key, int step, const char* text, int next, Clip clip = LTR) {
    return {key, step, On, On, On, On, On, clip, text, Hidden, Hidden, kNone, next};
}
// A row that hides the overlay and leaves everything else.
constexpr Step Away(int key, int step, std::uint32_t effects, int next = -1) {
    return {key, step, Off, Keep, Keep, Keep, Keep, None, nullptr, Left, Left, effects, next};
}

constexpr auto kSteps = std::to_array<Step>({
    // Level 1: cook and serve the first dish.
    Say(1, 0, "Welcome to the Food van.", 1),
    Say(1, 1, "Let's make some new recipes.", 2),
    {1, 2, Off, Keep, Off, On, Keep, None, nullptr, Hidden, Hidden, kSeatCustomer, -1},
    Say(1, 3, "Here comes a customer who wants a fried Egg.", 4),
    Say(1, 4, "Now, follow the instructions to make it.", 5),
    {1, 5, On, On, Off, On, Off, None, nullptr, Arrow(28, 116, 270), Light(25, 42, 1.2f), kNone, -1},
    {1, 6, On, On, Off, On, Off, None, nullptr, Arrow(157, -132, 270), Light(157, -205, 2), kNone, -1},
    {1, 7, Off, Keep, Keep, On, Keep, None, nullptr, Left, Left, kNone, -1},
    {1, 8, On, On, Off, Off, On, LTR, "Please wait till it get ready to serve.",
     Arrow(127, -132, 270, Parked), Light(130, -190, 1, 1, 1, Parked), kNone, -1},
    {1, 9, On, On, Off, On, Off, None, nullptr, Arrow(157, -132, 270), Light(174, -192, 1.6f), kNone, -1},
    {1, 10, On, On, Off, Off, On, LTR, "Now Serve it to the customer.", Arrow(-172, 14, 205),
     Light(-289, -20, 2.5f), kNone, -1},
    Say(1, 11, "Well done..!! you did a great job.", 121),
    Say(1, 121, "Tap to continue", 12),
    Away(1, 12, kFreeSeats | kEndLesson | kStoryFinish),
    {1, 13, On, Off, Off, On, Off, None, nullptr, Arrow(117, -58, 228), Light(61, -110, 1.5f, 1, 1), kNone,
     -1},

    // Level 2: the recipe board, both hands, a burnt dish.
    {2, 17, Keep, Keep, Keep, Keep, Keep, None, nullptr, Left, Left, kGoOn, 18},
    {2, 18, On, On, Off, On, On, LTR, "New item added to your kitchen.", Arrow(196, 139, 0),
     Light(285, 135, 1.5f), kNone, 19},
    Away(2, 19, kSeatCustomer),
    {2, 20, On, On, Off, Off, On, LTR, "Tap on customer to view recipe board. ", Arrow(-203, 31, 225),
     Light(-290, -20, 2), kNone, -1},
    {2, 21, On, On, Off, On, Off, None, nullptr, Arrow(-96, 145, 36), Light(134, 215, 11, 1.8f, 1), kNone,
     111},
    {2, 111, On, On, Off, On, Off, None, nullptr, Arrow(-96, 145, 36), Light(134, 215, 11, 1.8f, 1), kNone,
     22},
    Say(2, 22, "You can use both hands to grab food items.", 51),
    Away(2, 23, kEndLesson),
    {2, 24, Keep, Keep, Keep, Keep, Keep, None, nullptr, Left, Left, kWaitThenShow, -1},
    {2, 25, On, Off, Off, On, Off, None, "Click on the next button ", Arrow(117, -58, 228),
     Light(61, -110, 1.5f, 1, 1), kMoveBox, -1},
    Say(2, 51, "Let's follow me", 52),
    {2, 52, On, On, Off, On, On, LTR, "Now Tap on an Egg.", Arrow(29, 103, 270), Light(29, 35, 1), kNone, -1},
    {2, 53, On, On, Off, On, Off, None, nullptr, Arrow(196, 139, 0), Light(285, 135, 1.5f), kNone, 54},
    Say(2, 55, "Thats great !!!", 56),
    {2, 56, On, On, Off, On, Off, None, nullptr, Arrow(166, -124, 270), Light(160, -196, 1.5f), kNone, -1},
    {2, 57, On, On, Off, On, Off, None, nullptr, Arrow(166, 135, 270), Light(165, 14, 2, 2.6f, 2), kNone, -1},
    {2, 58, On, On, Off, Off, On, LTR, "wait till it's preparing.", Arrow(166, 91, 270, Parked),
     Light(165, 14, 2, 1.5f, 2, Parked), kNone, -1},
    {2, 59, On, On, Off, On, On, LTR, "Now your dish is ready", Arrow(157, 164, 270),
     Light(165, 35, 2, 2.6f, 2), kNone, -1},
    {2, 60, On, On, Off, On, On, LTR, "Your dish is burnt", Arrow(157, -115, 270), Light(165, -190, 1.6f),
     kNone, -1},
    {2, 61, On, On, Off, On, On, LTR, "Now pick it up & put it into trash.", Arrow(230, -45, 270),
     Light(229, -105, 1, 1.5f, 1), kNone, -1},
    {2, 62, On, On, Off, On, Off, None, nullptr, Arrow(-173, -19, 180), Light(-275, -16, 2, 2.5f, 2), kNone,
     -1},
    {2, 63, On, On, On, On, On, LTR, "Congrats !\nNow you can start your journey.",
     Arrow(-173, -19, 180, Parked), Light(-275, -16, 2, 2.5f, 2, Parked), kNone, -1},

    // Level 3: the premium ingredient and the combo bar.
    {3, 32, On, On, Off, On, On, LTR, "Shining item indicates that you have a active premium ingredient.",
     Arrow(196, 132, 0), Light(285, 133, 1.4f), kNone, 33},
    Away(3, 33, kSeatCustomer),
    Away(3, 34, kRestartCombo | kEndLesson),
    Away(3, 70, kNone, 71),
    {3, 72, On, On, Off, On, On, RTL, "Combo bar makes you earn more profit", Arrow(-336, -145, 270),
     Light(-330, -226, 2, 1.5f, 2), kStopCombo, 73},
    {3, 73, On, On, Off, On, On, RTL, "Earn more coins by serving continously before combo bar runs out",
     Arrow(-336, -145, 270), Light(-330, -226, 2, 1.5f, 2), kMirrorBox, 34},

    // Level 4: taking an item back from a machine.
    Say(4, 81, "Hi !!\nWelcome again !", 82),
    Say(4, 82, "Let'me show you some tips.\nFollow Me.", 83),
    {4, 83, On, On, Off, Off, On, LTR, "Pick a tomato.", Arrow(-21, 105, 270), Light(-21, 32, 1), kNone, -1},
    {4, 84, On, On, Off, Off, On, LTR, "Put it on Chopping board.", Arrow(357, -90, 270),
     Light(363, -170, 1.5f, 1, 1), kNone, -1},
    {4, 85, On, On, Off, Off, On, LTR, "Pick an egg.", Arrow(29, 95, 270), Light(26, 37, 1), kNone, -1},
    {4, 86, On, On, Off, Off, On, LTR, "Tap on the chopping board to pick the item back.",
     Arrow(357, -90, 270), Light(363, -170, 1.5f, 1, 1), kNone, -1},
    {4, 87, On, On, Off, On, Keep, None, nullptr, Left, Left, kNone, 88},
    {4, 88, On, On, Off, On, On, LTR, "Now Continue..", Hidden, Hidden, kNone, 89},
    Away(4, 89, kSeatCustomer | kEndLesson, 0),

    // Level 8: the Instant Serve cards awarded.
    {8, 35, On, On, Off, On, On, LTR, "Now you have sufficient Instant Serve Booster cards ",
     Arrow(86, -43, 180), Light(9, -43, 1.4f), kNone, 36},
    {8, 36, On, Off, Off, On, Off, LTR, "Click on the Next button ", Arrow(117, -58, 228),
     Light(61, -110, 1.5f, 1, 1), kNone, -1},

    // Level 9: a booster used.
    {9, 41, On, Off, Off, On, On, RTL, "Tap on the Booster Button.", Arrow(-150, -130, 270),
     Light(-150, -209, 1), kNone, -1},
    {9, 42, On, Off, Off, Off, Off, None, nullptr, Arrow(167, -9, 240), Light(109, -102, 2),
     kGrantInstantServe, -1},
    {9, 43, On, Off, Off, Off, Off, None, nullptr, Arrow(167, -94, 230), Light(113, -146, 1.5f), kNone, -1},
    {9, 44, On, On, Off, On, On, LTR, "Now Instant Serve Booster is Activate.", Arrow(-320, 85, 180),
     Light(-387, 98, 1.5f, 1.8f, 1), kCloseBoosterPrompt, 45},
    Away(9, 45, kSeatCustomer),
    {9, 46, Keep, Keep, Keep, Keep, Keep, None, nullptr, Left, Left, kEndLesson | kAchievement, -1},
});

// The delayed call: the awarded potato cards three seconds after the level-complete panel of level 2,
// and the box put away while the first dish cooks.
constexpr auto kDelayed = std::to_array<Step>({
    {0, 24, On, On, Off, On, On, LTR, "Now you have sufficient potato premium cards ", Arrow(-60, 3, 321),
     Light(9, -43, 1.4f), kNone, 25},
    {0, 8, Keep, Keep, Keep, Keep, Off, None, nullptr, Left, Left, kNone, -1},
});

}  // namespace

void SlideBoxIn(engine::Animation& box, Clip clip, engine::Vec3 rest) {
    if (clip == Clip::None) return;
    const float from = clip == Clip::LeftToRight ? -kBoxSlide : kBoxSlide;
    box.object().SetLocalPosition({rest.x + from, rest.y, rest.z});
    box.Play(clip == Clip::LeftToRight ? "Box_left_to_right" : "Box_right_to_left");
}

std::span<const Step> Steps() { return kSteps; }
std::span<const Step> DelayedSteps() { return kDelayed; }

const Step* Find(std::span<const Step> rows, int key, int step) {
    for (const Step& row : rows)
        if (row.key == key && row.step == step) return &row;
    return nullptr;
}

}  // namespace hud_tutorial
