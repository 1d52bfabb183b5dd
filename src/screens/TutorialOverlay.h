#pragma once
// The tutorial overlay, the same on the menu and on the kitchen's HUD: a root over the whole screen whose
// canvas group the steps switch between stopping taps and letting them through, the dimmed background,
// the text box that slides in from either side with its label, the arrow (pointing right when unturned),
// the highlight and, over all of it, the tap-to-continue control bound to the owner's Tuto_Continue.
#include <utility>

#include "level/HudTutorialSteps.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/UiParts.h"

namespace screens {

inline constexpr float kTutorialBoxClipSeconds = 0.4f;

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
        ui::Picture(w, overlay, "Tutorial_Box", "HUD/Panel", {0, -230, 0}, {760, 150}).object();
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
    owner.Tutorial_Text = &ui::Label(w, box, "Tutorial_Text", {0, 0, 0}, {700, 130}, "", 28);
    owner.Tutorial_Arrow = &ui::Icon(w, overlay, "Tutorial_Arrow", "HUD/Arrow", {0, 0, 0}, {80, 80}).object();
    owner.Tutorial_BlackImage =
        &ui::Icon(w, overlay, "Tutorial_BlackImage", "Menu/Highlight", {0, 0, 0}, {160, 160}).object();
    auto& tap = ui::Picture(w, overlay, "Tutorial_Tap_Btn", "", {0, 0, 0}, screen);
    tap.color = {0, 0, 0, 0};
    tap.object().Add<engine::Button>().AddListener(canvas, "Tuto_Continue");
    owner.Tutorial_Tap_Btn = &tap.object();
}

}  // namespace screens
