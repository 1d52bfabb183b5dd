#pragma once
// The drawn layout of one open panel (a prompt, a results panel, the HUD over the kitchen), as a player
// sees it in the window: the painter draws a frame and gives back the box of every text's letters and of
// every picture it drew, in drawing order, and the panel is tidy when
// - no text's letters overlap another text's letters;
// - no text overlaps an emoji picture of the panel (an icon, a star, a sparkle of a scatter), wherever
//   it lies, even under the text's own label;
// - a text lies on a shape drawn before it (a button's face, a card, the panel) wholly or not at all, and
//   no shape is drawn over it;
// - each text lies inside the view;
// - each of the given titles reads on one line: each of its labels is one line whose letters fit its own
//   rectangle, and a title of several labels has them side by side in reading order.
//
//     ExpectTidyPanel(*window, world, *world.Find("Canvas/Pause_Prompt"), {{"Panel/Title"}});
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/UI.h"
#include "platform/World.h"
#include "platform/sdl/Window.h"

namespace sdltest {

using Drawn = sdl::Painter::Drawn;
// Titles, each by the paths below the panel's root of its labels, in reading order.
using Titles = std::vector<std::vector<std::string>>;

inline bool IsWithin(const engine::Object& o, const engine::Object& root) {
    for (const engine::Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// The object's path below the root ("" for the root itself).
inline std::string PathBelow(const engine::Object& o, const engine::Object& root) {
    std::string path;
    for (const engine::Object* p = &o; p && p != &root; p = p->parent())
        path = path.empty() ? p->name() : p->name() + "/" + path;
    return path.empty() ? root.name() : path;
}

// Overlapping by more than a quarter of a pixel each way (boxes that only touch do not).
inline bool Overlapping(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 0.25f;
    return a.min.x + kSlack < b.max.x && b.min.x + kSlack < a.max.x && a.min.y + kSlack < b.max.y &&
           b.min.y + kSlack < a.max.y;
}

inline bool Holds(const engine::Rect& outer, const engine::Rect& inner) {
    constexpr float kSlack = 0.5f;
    return inner.min.x + kSlack >= outer.min.x && inner.min.y + kSlack >= outer.min.y &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

inline std::string Describe(const Drawn& d, const engine::Object& root) {
    std::string out = "\"" + PathBelow(*d.object, root) + "\"";
    if (d.kind == Drawn::Kind::Text) out += " (\"" + d.what + "\")";
    char box[96];
    std::snprintf(box, sizeof box, " at (%.0f, %.0f)-(%.0f, %.0f)", d.box.min.x, d.box.min.y, d.box.max.x,
                  d.box.max.y);
    return out + box;
}

// What the next frame draws of the panel under `root`.
inline std::vector<Drawn> DrawPanel(sdl::Window& window, engine::World& world, const engine::Object& root) {
    window.painter().KeepDrawn(true);
    window.Present(world);
    std::vector<Drawn> out;
    for (const Drawn& d : window.painter().drawn())
        if (d.object && d.alpha > 0 && IsWithin(*d.object, root)) out.push_back(d);
    window.painter().KeepDrawn(false);
    return out;
}

// Draws a frame and checks the open panel under `root`; `titles` are paths below the root. Returns the
// boxes drawn, for further checks.
inline std::vector<Drawn> ExpectTidyPanel(sdl::Window& window, engine::World& world,
                                          const engine::Object& root, const Titles& titles = {}) {
    const std::vector<Drawn> drawn = DrawPanel(window, world, root);
    std::vector<const Drawn*> texts, pictures;
    for (const Drawn& d : drawn) (d.kind == Drawn::Kind::Text ? texts : pictures).push_back(&d);
    EXPECT_FALSE(texts.empty()) << root.name() << " shows no text";
    const engine::Rect view{{0, 0}, world.ui().screenSize};

    for (const Drawn* t : texts) {
        EXPECT_TRUE(Holds(view, t->box)) << Describe(*t, root) << " reaches out of the view";
        for (const Drawn* u : texts)
            if (u < t && u->object != t->object && Overlapping(t->box, u->box))
                ADD_FAILURE() << Describe(*t, root) << " overlaps " << Describe(*u, root);
        for (const Drawn* p : pictures) {
            if (!Overlapping(t->box, p->box)) continue;
            const bool writtenOn = !p->glyph && p < t && Holds(p->box, t->box);
            if (!writtenOn)
                ADD_FAILURE() << Describe(*t, root)
                              << (p->glyph ? " overlaps the picture " : " lies across the shape ")
                              << Describe(*p, root) << (p->what.empty() ? "" : " of \"" + p->what + "\"");
        }
    }
    for (const std::vector<std::string>& title : titles) {
        const Drawn* before = nullptr;
        for (const std::string& path : title) {
            const engine::Object* label = root.Find(path);
            const Drawn* found = nullptr;
            for (const Drawn* t : texts)
                if (label && t->object == label) found = t;
            if (!found) {
                ADD_FAILURE() << "the title's label \"" << path << "\" of " << root.name() << " is not drawn";
                continue;
            }
            EXPECT_EQ(found->lines, 1) << Describe(*found, root) << " is a title";
            EXPECT_TRUE(found->box.min.x >= found->frame.min.x && found->box.max.x <= found->frame.max.x)
                << Describe(*found, root) << " is wider than its rectangle, "
                << found->frame.max.x - found->frame.min.x;
            if (before) {
                const float row = std::min(before->box.max.y, found->box.max.y) -
                                  std::max(before->box.min.y, found->box.min.y);
                const float shorter =
                    std::min(before->box.max.y - before->box.min.y, found->box.max.y - found->box.min.y);
                EXPECT_TRUE(row >= shorter / 2 && found->box.min.x >= before->box.max.x)
                    << Describe(*found, root) << " does not follow " << Describe(*before, root)
                    << " on its line";
            }
            before = found;
        }
    }
    return drawn;
}

}  // namespace sdltest
