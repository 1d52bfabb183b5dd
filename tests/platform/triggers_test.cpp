// Trigger areas: the enter and exit steps of a scene whose colliders move, switch on and off, change
// between trigger and solid, come and go, frame by frame, against every pair tested one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/UI.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

using engine::Collider2D;
using engine::Object;

namespace {

std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

struct Zone : engine::Behaviour<Zone> {
    void OnTriggerEnter(engine::Component& other) override {
        Events().push_back(object().name() + " enters " + other.object().name());
    }
    void OnTriggerExit(engine::Component& other) override {
        Events().push_back(object().name() + " leaves " + other.object().name());
    }
};

// The pairs and steps as the list of colliders gives them when every trigger is tried against every
// collider in the order they registered: the trigger first, of two triggers the one at the lower address.
class Reference {
public:
    void Add(Collider2D* c) { list_.push_back(c); }
    void Remove(Collider2D* c) {
        std::erase(list_, c);
        std::erase_if(touching_, [c](const Pair& p) { return p.first == c || p.second == c; });
    }
    std::vector<std::string> Frame() {
        std::vector<Pair> now;
        for (Collider2D* t : list_) {
            if (!t->isTrigger || !t->isActiveAndEnabled()) continue;
            for (Collider2D* o : list_) {
                if (o == t || !o->isActiveAndEnabled()) continue;
                if (o->isTrigger && o < t) continue;
                if (t->Overlaps(*o)) now.push_back({t, o});
            }
        }
        std::vector<std::string> out;
        // Each side hears of it unless it has been switched off meanwhile.
        auto note = [&](const Pair& p, const char* what) {
            for (auto [side, other] : {*&p, Pair{p.second, p.first}})
                if (side->object().Get<Zone>()->isActiveAndEnabled())
                    out.push_back(side->object().name() + what + other->object().name());
        };
        for (const Pair& p : touching_)
            if (std::find(now.begin(), now.end(), p) == now.end()) note(p, " leaves ");
        for (const Pair& p : now)
            if (std::find(touching_.begin(), touching_.end(), p) == touching_.end()) note(p, " enters ");
        touching_ = now;
        return out;
    }

private:
    using Pair = std::pair<Collider2D*, Collider2D*>;
    std::vector<Collider2D*> list_;
    std::vector<Pair> touching_;
};

TEST(Triggers, EveryFrameGivesTheStepsOfTriedPairsInTheirOrder) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    Events().clear();
    std::mt19937 rng(15);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Places on a half-unit grid and sizes of whole units, so that many bounds meet at an edge.
    auto place = [&](Object& o) { o.SetLocalPosition({pick(24) * 0.5f, pick(24) * 0.5f, 0}); };
    Reference ref;
    std::vector<Collider2D*> live;
    Object& scaled = w.Create("Scaled");
    scaled.SetLocalScale({2, 0.5f, 1});
    int made = 0;
    auto make = [&] {
        Object& o = w.Create("c" + std::to_string(made), made % 5 == 0 ? &scaled : nullptr);
        place(o);
        auto& c = o.Add<Collider2D>();
        c.shape = made % 4 == 0 ? Collider2D::Shape::Circle : Collider2D::Shape::Box;
        c.size = {static_cast<float>(1 + pick(3)), static_cast<float>(1 + pick(2))};
        c.radius = 0.5f * static_cast<float>(1 + pick(3));
        c.isTrigger = pick(3) == 0;
        o.Add<Zone>();
        ++made;
        live.push_back(&c);
        ref.Add(&c);
    };
    for (int i = 0; i < 60; ++i) make();

    int events = 0;
    for (int frame = 0; frame < 300; ++frame) {
        for (int k = 0; k < 8; ++k) place(live[pick(static_cast<int>(live.size()))]->object());
        Object& toggled = live[pick(static_cast<int>(live.size()))]->object();
        toggled.SetActive(!toggled.activeSelf());
        Collider2D& switched = *live[pick(static_cast<int>(live.size()))];
        switched.SetEnabled(!switched.enabled());
        if (frame % 3 == 0) {
            Collider2D& changed = *live[pick(static_cast<int>(live.size()))];
            changed.isTrigger = !changed.isTrigger;
        }
        Collider2D* gone = nullptr;
        if (frame % 10 == 5) {
            // One goes (at the end of the frame) and one comes.
            gone = live[pick(static_cast<int>(live.size()))];
            w.Destroy(gone->object());
            std::erase(live, gone);
            make();
        }
        // (Nothing in the frame moves them; a destroyed one is gone once it ends.)
        const std::vector<std::string> expected = ref.Frame();
        Events().clear();
        game.Frame();
        ASSERT_EQ(Events(), expected) << "frame " << frame;
        events += static_cast<int>(expected.size());
        if (gone) ref.Remove(gone);
    }
    EXPECT_GT(events, 300);  // the scene did touch and part
}

// Boxes that share where they start, one as wide as the world, one turned inside out by a negative
// size and one with no bounds at all, against a collider that walks across them.
TEST(Triggers, BoxesOfEveryShapeArePairedAsTheyOverlap) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    Events().clear();
    Reference ref;
    auto make = [&](const std::string& name, engine::Vec3 at, engine::Vec2 size, bool trigger) {
        Object& o = w.Create(name);
        o.SetLocalPosition(at);
        auto& c = o.Add<Collider2D>();
        c.size = size;
        c.isTrigger = trigger;
        o.Add<Zone>();
        ref.Add(&c);
        return &o;
    };
    // A column of triggers in one line along x, more than fit in a few blocks of four.
    for (int i = 0; i < 11; ++i)
        make("t" + std::to_string(i), {0, static_cast<float>(i) * 0.5f, 0}, {1, 0.6f}, true);
    const float inf = std::numeric_limits<float>::infinity();
    make("wide", {0, 20, 0}, {inf, 1}, true);
    make("inside-out", {3, 3, 0}, {-2, 2}, true);
    make("nan", {3, 1, 0}, {std::numeric_limits<float>::quiet_NaN(), 1}, true);
    Object* walker = make("walker", {-3, 0, 0}, {0.5f, 0.5f}, false);
    int events = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const float t = static_cast<float>(frame);
        walker->SetLocalPosition({-3 + 0.1f * t, frame < 50 ? 0.1f * t : 20, 0});
        const std::vector<std::string> expected = ref.Frame();
        Events().clear();
        game.Frame();
        ASSERT_EQ(Events(), expected) << "frame " << frame;
        events += static_cast<int>(expected.size());
    }
    EXPECT_GT(events, 40);
}

// A scene without triggers is passed over; a flag set on one later, or a trigger that comes as a copy,
// is heard of in the next frame.
TEST(Triggers, ASceneWithoutTriggersWakesWhenOneIsFlaggedOrCopiedIn) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    Events().clear();
    Object& a = w.Create("a");
    Object& b = w.Create("b");
    Collider2D& area = a.Add<Collider2D>();
    b.Add<Collider2D>();
    a.Add<Zone>();
    b.Add<Zone>();
    game.Frames(3);
    EXPECT_TRUE(Events().empty());
    area.isTrigger = true;
    game.Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"a enters b", "b enters a"}));
    Events().clear();
    area.isTrigger = false;
    game.Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"a leaves b", "b leaves a"}));
    Events().clear();
    game.Frames(2);
    area.isTrigger = true;
    Object& copy = w.Instantiate(a);
    area.isTrigger = false;  // the flag changes twice in the frame; the copy keeps it set
    game.Frames(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a(Clone) enters a", "a enters a(Clone)",
                                                  "a(Clone) enters b", "b enters a(Clone)"}));
    EXPECT_TRUE(copy.Get<Collider2D>()->isTrigger);
}

}  // namespace
