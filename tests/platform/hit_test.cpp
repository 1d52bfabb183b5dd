// Taps on the user interface: the element a tap reaches on screens of stacked canvases, nested canvases,
// masks, canvas groups and inactive branches, against a walk over every element of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/RectMask.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

using engine::Object;
using engine::Vec2;

namespace {

// Every canvas of the scene with no canvas above it, by sorting order and then the tree's order; in each,
// every element in the tree's order; the last that takes the point wins.
Object* EveryElement(engine::World& w, Vec2 screen) {
    std::vector<engine::Canvas*> canvases;
    for (auto& r : w.roots())
        if (r->activeInHierarchy()) {
            std::vector<engine::Canvas*> found;
            r->GetAllInChildren(found);
            for (engine::Canvas* c : found)
                if (!c->object().parent() || !c->object().parent()->GetInParent<engine::Canvas>())
                    canvases.push_back(c);
        }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    auto& ui = w.ui();
    Object* hit = nullptr;
    for (engine::Canvas* c : canvases) {
        Vec2 p = ui.ScreenToCanvas(*c, screen);
        std::function<void(Object&)> visit = [&](Object& o) {
            if (!o.activeInHierarchy() || o.destroying()) return;
            if (auto* g = o.Get<engine::Graphic>())
                if (g->enabled() && g->raycastTarget && ui.BlocksRaycasts(o) && ui.RectOf(o).Contains(p))
                    hit = &o;
            if (engine::RectMask::ClipsOut(o, p)) return;
            for (auto& ch : o.children()) visit(*ch);
        };
        visit(c->object());
    }
    return hit;
}

TEST(UIHits, EveryTapReachesTheElementAWalkOverTheWholeSceneFinds) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    std::mt19937 rng(40);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int made = 0;
    std::vector<Object*> all;
    // A tree of elements under a parent: images and texts of many sizes, some masks, groups and canvases.
    std::function<void(Object*, int)> grow = [&](Object* parent, int depth) {
        int n = depth == 0 ? 3 : pick(4);
        for (int i = 0; i < n; ++i) {
            Object& o = w.Create("e" + std::to_string(made++), parent);
            all.push_back(&o);
            o.SetLocalPosition({static_cast<float>(pick(800) - 400), static_cast<float>(pick(500) - 250), 0});
            if (pick(6) == 0) o.SetLocalScale({0.5f + pick(3) * 0.5f, 0.5f + pick(3) * 0.5f, 1});
            auto& r = o.Add<engine::RectTransform>();
            r.size = {static_cast<float>(20 + pick(400)), static_cast<float>(20 + pick(300))};
            if (pick(3) == 0) r.pivot = {0, 1};
            switch (pick(6)) {
                case 0:
                case 1:
                case 2:
                    o.Add<engine::Image>().raycastTarget = pick(5) != 0;
                    break;
                case 3:
                    o.Add<engine::Text>();
                    break;
                case 4:
                    o.Add<engine::RectMask>();
                    break;
                default:
                    break;
            }
            if (pick(8) == 0) o.Add<engine::CanvasGroup>().blocksRaycasts = pick(2) == 0;
            if (depth > 0 && pick(12) == 0) o.Add<engine::Canvas>().sortingOrder = pick(3);
            if (depth < 4) grow(&o, depth + 1);
        }
    };
    for (int c = 0; c < 4; ++c) {
        w.Create("world" + std::to_string(c));  // roots without a canvas between them
        Object& root = w.Create("Canvas" + std::to_string(c));
        auto& canvas = root.Add<engine::Canvas>();
        canvas.sortingOrder = pick(3);
        canvas.scaleFactor = c == 2 ? 0.5f : 1;
        grow(&root, 0);
    }
    int hits = 0;
    for (int round = 0; round < 40; ++round) {
        // Some change: an element off or on, a graphic off, a group letting taps through, a reorder.
        Object* o = all[pick(static_cast<int>(all.size()))];
        o->SetActive(!o->activeSelf());
        if (auto* g = all[pick(static_cast<int>(all.size()))]->Get<engine::Graphic>())
            g->SetEnabled(!g->enabled());
        all[pick(static_cast<int>(all.size()))]->SetAsFirstSibling();
        Object* gone = round % 10 == 9 ? all[pick(static_cast<int>(all.size()))] : nullptr;
        if (gone) w.Destroy(*gone);  // gone at the frame's end, passed over until then
        for (int k = 0; k < 50; ++k) {
            Vec2 at{static_cast<float>(pick(1280)), static_cast<float>(pick(720))};
            Object* want = EveryElement(w, at);
            ASSERT_EQ(w.ui().UIHit(at), want) << "round " << round << " at " << at.x << ", " << at.y;
            hits += want ? 1 : 0;
        }
        if (gone) std::erase_if(all, [&](Object* x) { return x->IsChildOf(*gone); });
        game.Frame();
    }
    EXPECT_GT(hits, 500);
}

// A graphic or a mask put on an element after it was built, or taken off, changes what a tap reaches at
// once: a button at the back, a panel in front of it without a picture, and an image half out of the panel.
TEST(UIHits, AGraphicOrAMaskAddedOrRemovedOrATapFlagChangedLaterChangesWhatATapReaches) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    Object& root = w.Create("Canvas");
    root.Add<engine::Canvas>().sortingOrder = 100;
    auto element = [&](const char* name, Object& parent, Vec2 at, Vec2 size) -> Object& {
        Object& o = w.Create(name, &parent);
        o.SetLocalPosition({at.x, at.y, 0});
        o.Add<engine::RectTransform>().size = size;
        return o;
    };
    Object& back = element("Back", root, {0, 0}, {400, 400});
    back.Add<engine::Image>();
    int presses = 0;
    back.Add<engine::Button>().AddListener([&] { ++presses; });
    Object& panel = element("Panel", root, {0, 0}, {200, 200});
    Object& front = element("Front", panel, {150, 0}, {100, 100});
    front.Add<engine::Image>();
    Object& label = element("Label", panel, {0, 0}, {50, 50});  // no graphic yet
    game.Frame();
    const Vec2 middle{640, 360}, outside{640 + 180, 360};  // the panel's middle; the image past its edge

    engine::Component* mask = nullptr;
    engine::Component* picture = nullptr;
    struct Step {
        const char* change;
        std::function<void()> make;
        Object* atMiddle;
        Object* atOutside;
    };
    const Step steps[] = {
        {"as built", [] {}, &back, &front},
        {"a mask on the panel", [&] { mask = &panel.Add<engine::RectMask>(); }, &back, &back},
        {"an image on the panel", [&] { picture = &panel.Add<engine::Image>(); }, &panel, &back},
        {"the mask taken off", [&] { w.Destroy(*mask); }, &panel, &front},
        {"the image taken off", [&] { w.Destroy(*picture); }, &back, &front},
        {"the front image lets taps through", [&] { front.Get<engine::Image>()->raycastTarget = false; },
         &back, &back},
        {"and catches them again", [&] { front.Get<engine::Image>()->raycastTarget = true; }, &back, &front},
        {"a text that catches taps", [&] { label.Add<engine::Text>().raycastTarget = true; }, &label, &front},
        {"and lets them through again", [&] { label.Get<engine::Text>()->raycastTarget = false; }, &back,
         &front},
    };
    for (const Step& step : steps) {
        step.make();
        game.Frame();
        EXPECT_EQ(w.ui().UIHit(middle), step.atMiddle) << step.change;
        EXPECT_EQ(w.ui().UIHit(outside), step.atOutside) << step.change;
    }
    game.TapAt(middle);
    EXPECT_EQ(presses, 1);
}

// A button is pressed by a press and a lift both on it: a press that reached no element, or another
// button, presses nothing where it is lifted.
TEST(UIHits, AButtonIsPressedOnlyByAPressAndALiftBothOnIt) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    Object& root = w.Create("Canvas");
    root.Add<engine::Canvas>();
    std::string pressed;
    auto button = [&](const char* name, float x) {
        Object& o = w.Create(name, &root);
        o.SetLocalPosition({x, 0, 0});
        o.Add<engine::RectTransform>().size = {100, 100};
        o.Add<engine::Image>();
        o.Add<engine::Button>().AddListener([&pressed, name] { pressed += name; });
    };
    button("A", -200);
    button("B", 200);
    game.Frame();
    const Vec2 a{440, 360}, b{840, 360}, none{640, 360};
    struct Case {
        Vec2 down, up;
        const char* pressed;
    };
    const Case cases[] = {{a, a, "A"},      {b, b, "B"}, {none, a, ""},
                          {none, none, ""}, {a, b, ""},  {a, none, ""}};
    for (const Case& c : cases) {
        pressed.clear();
        game.PointerDown(c.down);
        game.PointerUp(c.up);
        EXPECT_EQ(pressed, c.pressed) << "down at " << c.down.x << ", up at " << c.up.x;
    }
}

}  // namespace
