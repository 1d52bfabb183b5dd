#pragma once
// How an open prompt stands over its screen, as a player sees it in the window:
// - a shade over the whole view (or over the panel it is a prompt of) is the first thing the prompt
//   draws, and it dims what lies behind without hiding it;
// - the prompt's panel is solid: nothing behind it shows through;
// - nothing outside the prompt is drawn over its shade afterwards (no title, bar or button of the screen
//   behind, no other prompt built later): whatever the shade dims stays under it.
//
//     ExpectSolidPromptOverDimmedScreen(*window, world, *world.Find("Canvas/Pause_Prompt"), "Panel");
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/sdl/Window.h"
#include "sdl/PanelLayout.h"

namespace sdltest {

// The shade's strength: enough that the prompt stands out, little enough that the screen stays seen.
inline constexpr float kLeastDim = 0.35f;
inline constexpr float kMostDim = 0.85f;

// Draws a frame and checks the prompt under `root` with its panel at the path below it; its shade covers
// the whole view, or the drawn box of `covered` when one is given (a prompt of a panel).
inline void ExpectSolidPromptOverDimmedScreen(sdl::Window& window, engine::World& world,
                                              const engine::Object& root, const std::string& panelPath,
                                              const engine::Object* covered = nullptr) {
    const engine::Object* panel = root.Find(panelPath);
    ASSERT_NE(panel, nullptr) << root.name() << " has no panel " << panelPath;
    window.painter().KeepDrawn(true);
    window.Present(world);
    const std::vector<Drawn> drawn = window.painter().drawn();
    window.painter().KeepDrawn(false);

    const Drawn* shade = nullptr;
    const Drawn* face = nullptr;
    const Drawn* under = nullptr;
    for (const Drawn& d : drawn) {
        if (d.object == &root && !shade) shade = &d;
        if (d.object == panel && !face) face = &d;
        if (covered && d.object == covered && !under) under = &d;
    }
    ASSERT_NE(shade, nullptr) << root.name() << " draws no shade over the screen";
    ASSERT_NE(face, nullptr) << root.name() << " draws no panel";
    if (covered) {
        ASSERT_NE(under, nullptr) << covered->name() << " is not drawn";
        EXPECT_TRUE(Holds(shade->box, under->box))
            << Describe(*shade, root) << " leaves part of " << covered->name() << " undimmed";
    } else {
        const engine::Rect view{{0, 0}, world.ui().screenSize};
        EXPECT_TRUE(Holds(shade->box, view)) << Describe(*shade, root) << " leaves part of the view undimmed";
    }
    EXPECT_TRUE(shade->alpha >= kLeastDim && shade->alpha <= kMostDim)
        << Describe(*shade, root) << " dims by " << shade->alpha;
    for (const Drawn& d : drawn) {
        if (&d == shade) break;
        if (d.object && IsWithin(*d.object, root))
            ADD_FAILURE() << Describe(d, root) << " is drawn before the prompt's shade";
    }
    EXPECT_FALSE(face->glyph) << Describe(*face, root) << " is a picture, not a panel";
    EXPECT_GE(face->alpha, 0.999f) << Describe(*face, root) << " lets what lies behind show through";
    for (const Drawn* d = shade + 1; d != drawn.data() + drawn.size(); ++d)
        if (!(d->object && IsWithin(*d->object, root)) && Overlapping(d->box, shade->box))
            ADD_FAILURE() << (d->object ? "\"" + d->object->name() + "\"" : std::string("something"))
                          << (d->kind == Drawn::Kind::Text ? " (\"" + d->what + "\")" : std::string())
                          << " outside " << root.name() << " is drawn over its shade";
}

}  // namespace sdltest
