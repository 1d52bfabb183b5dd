#pragma once
// The tutorial overlay, the same on the menu and on the kitchen's HUD: a root over the whole screen whose
// canvas group the steps switch between stopping taps and letting them through, the dimmed background,
// the text box that slides in from either side with its label, the arrow (pointing right when unturned),
// the highlight (a ring drawn as an outline, so that what it rings stays readable) and, over all of it,
// the tap-to-continue control bound to the owner's Tuto_Continue. The root's lesson::Pointer puts the
// arrow, the ring and the box where each step's target lies on the screen.
#include <utility>

#include "level/HudTutorialSteps.h"
#include "level/LessonHint.h"
#include "level/LessonPointer.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/UiParts.h"

namespace screens {

inline constexpr float kTutorialBoxClipSeconds = 0.4f;
// The ring's outline colour: a warm yellow that reads on the kitchen's floor and on the dark panels.
inline constexpr engine::Color kTutorialRingColour{1.0f, 0.86f, 0.2f, 1.0f};

// The highlight ring: an outline of four edges, which the overlay's pointer sizes to the target.
inline engine::Object& BuildTutorialRing(engine::World& w, engine::Object& parent) {
    engine::Object& ring = ui::Element(w, parent, "Tutorial_BlackImage", {0, 0, 0}, {160, 160});
    for (const char* edge : {"Top", "Bottom", "Left", "Right"}) {
        engine::Image& part = ui::Icon(w, ring, edge, "", {0, 0, 0}, {160, 5});
        part.color = kTutorialRingColour;
    }
    return ring;
}

// Builds the overlay, hidden, as the last child of the canvas (so it lies over everything the canvas
// holds) and sets the owner's overlay fields. An owner that has its overlay keeps it.
template <class Owner>
void BuildTutorialOverlay(engine::World& w, engine::Object& canvas, Owner& owner) {
    using engine::Vec3;
    if (owner.Tutorial_Prompt) return;
    const engine::Vec2 screen{1280, 720};
    // A clear picture over the whole screen: with tap blocking on, taps stop here.
    auto& root = ui::Picture(w, canvas, "Tutorial_Prompt", "", {0, 0, 0}, screen, false);
    root.color = {0, 0, 0, 0};
    engine::Object& overlay = root.object();
    overlay.Add<engine::CanvasGroup>();
    owner.Tutorial_Prompt = &overlay;
    owner.Tutorail_Bg = &ui::Picture(w, overlay, "Tutorail_Bg", "HUD/Dim", {0, 0, 0}, screen).object();
    engine::Object& box =
        ui::Picture(w, overlay, "Tutorial_Box", "HUD/Panel", {0, -250, 0}, {600, 112}).object();
    auto& clips = box.Add<engine::Animation>();
    engine::AnimClip fromLeft;
    fromLeft.name = "Box_left_to_right";
    fromLeft.length = kTutorialBoxClipSeconds;
    fromLeft.slide = std::make_pair(Vec3{-hud_tutorial::kBoxSlide, 0, 0}, Vec3{0, 0, 0});
    engine::AnimClip fromRight = fromLeft;
    fromRight.name = "Box_right_to_left";
    fromRight.slide = std::make_pair(Vec3{hud_tutorial::kBoxSlide, 0, 0}, Vec3{0, 0, 0});
    clips.AddClip(fromLeft);
    clips.AddClip(fromRight);
    owner.Tutorial_Box = &clips;
    // The label is the box's first child: a mirrored box mirrors it back.
    owner.Tutorial_Text = &ui::Label(w, box, "Tutorial_Text", {0, 0, 0}, {560, 96}, "", 26);
    // The line at the box's foot that says a tap goes on, shown by the steps that go on with any tap (the
    // overlay's pointer makes room for it under the label).
    ui::Label(w, box, lesson_hint::kName, {0, -37, 0}, {170, 22}, "Tap to continue", 16)
        .object()
        .SetActive(false);
    owner.Tutorial_Arrow = &ui::Icon(w, overlay, "Tutorial_Arrow", "HUD/Arrow", {0, 0, 0}, {72, 72}).object();
    owner.Tutorial_BlackImage = &BuildTutorialRing(w, overlay);
    auto& pointer = overlay.Add<lesson::Pointer>();
    pointer.arrow = owner.Tutorial_Arrow;
    pointer.ring = owner.Tutorial_BlackImage;
    pointer.box = &box;
    auto& tap = ui::Picture(w, overlay, "Tutorial_Tap_Btn", "", {0, 0, 0}, screen);
    tap.color = {0, 0, 0, 0};
    tap.object().Add<engine::Button>().AddListener(canvas, VELMORRA_METHOD(Owner, Tuto_Continue));
    owner.Tutorial_Tap_Btn = &tap.object();
}

}  // namespace screens
