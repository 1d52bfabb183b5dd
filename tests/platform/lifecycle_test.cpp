// Objects, components and their life-cycle steps.
#include <gtest/gtest.h>

#include "platform/World.h"
#include "support/HeadlessGame.h"

using engine::Object;
using testing_support::HeadlessGame;

namespace {

// One list shared by the recorders and the tests, built on the first call and living until the
// program ends. It is handed out by reference, so a step can append to it and a test can read or
// clear it in place.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes "tag.Step" to the journal as each life-cycle step runs, so a test can compare the order
// of steps across several components with one list of strings. The tag is an ordinary member and
// travels with a copied component: a copy of "body" journals as "body" too.
class Recorder : public engine::Behaviour<Recorder> {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { Journal().push_back(tag_ + ".Awake"); }
    void OnEnable() override { Journal().push_back(tag_ + ".OnEnable"); }
    void Start() override { Journal().push_back(tag_ + ".Start"); }
    void Update() override {
        // The count rises on every update, but the journal gets a line only when it was still 0.
        // Expected lists therefore keep the same length however many frames a test runs.
        if (updates++ == 0) Journal().push_back(tag_ + ".Update");
    }
    void OnDisable() override { Journal().push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(tag_ + ".OnDestroy"); }
    int updates = 0;

private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives the fixture, so without this a test would find the lines of the one
    // before it ahead of its own.
    void SetUp() override { Journal().clear(); }
    HeadlessGame game;
};

TEST_F(LifecycleTest, ScreenBuilderFixesCreationAndStartOrder) {
    engine::World::RegisterScreen("Order", [](engine::World& w) {
        auto& hud = w.Create("Canvas").Add<Recorder>("hud");
        auto& setup = w.Create("PositionController").Add<Recorder>("setup");
        auto& machine = w.Create("Machine").Add<Recorder>("machine");
        // Creation: hud, setup, machine. Start: machine, then setup, then the hud last.
        hud.SetExecutionOrder(0, 10);
        // The first number ranks the creation steps and the second the start step, lower first.
        // The two run in opposite directions here, 0, 1, 2 against 10, 5, 0, so a mix-up of the
        // two cannot pass.
        setup.SetExecutionOrder(1, 5);
        machine.SetExecutionOrder(2, 0);
        // Every object of the screen exists when the first creation step runs.
        EXPECT_TRUE(Journal().empty());
    });
    // The load alone takes the components through creation and start; the updates wait for the
    // first frame.
    game.Load("Order");
    // Awake and OnEnable run as a pair for one component before the next component begins. An
    // OnEnable therefore cannot count on the Awake of a component ranked after its own.
    std::vector<std::string> want = {"hud.Awake",      "hud.OnEnable",  "setup.Awake",
                                     "setup.OnEnable", "machine.Awake", "machine.OnEnable",
                                     "machine.Start",  "setup.Start",   "hud.Start"};
    EXPECT_EQ(Journal(), want);
    game.Frame();
    EXPECT_EQ(Journal().size(), want.size() + 3);  // then one update each, in creation order
    EXPECT_EQ(Journal()[want.size()], "hud.Update");
}

TEST_F(LifecycleTest, RanksBelowAndAboveTheCommonOneGoFirstAndLastAndEqualRanksKeepTheirTurn) {
    struct Ranked {
        const char* tag;
        int awake, start;
    };
    // Static, so that the builder below can read the table without capturing it. Ranks repeat on
    // purpose in both columns, to show how ties are settled.
    static constexpr Ranked kRanked[] = {{"a", 0, 2}, {"b", -1, 0}, {"c", 2, -3}, {"d", -1, 2},
                                         {"e", 0, 0}, {"f", -3, 1}, {"g", 2, 2},  {"h", 0, -3}};
    engine::World::RegisterScreen("Ranks", [](engine::World& w) {
        for (const Ranked& r : kRanked)
            w.Create(r.tag).Add<Recorder>(r.tag).SetExecutionOrder(r.awake, r.start);
    });
    game.Load("Ranks");
    std::vector<std::string> awake, start;
    // Tags are one letter long, so the first character of a line is the whole tag. The OnEnable
    // lines match neither test and drop out.
    for (const std::string& step : Journal()) {
        if (step.ends_with(".Awake")) awake.push_back(step.substr(0, 1));
        if (step.ends_with(".Start")) start.push_back(step.substr(0, 1));
    }
    // Creation steps: equal ranks in creation order; start steps: equal ranks in the order of their
    // creation steps.
    EXPECT_EQ(awake, (std::vector<std::string>{"f", "b", "d", "a", "e", "h", "c", "g"}));
    // h and c share start rank -3. c was created first, but h woke first (creation rank 0 against
    // 2), so h starts first. In the same way d, a and g at rank 2 follow their waking order, not
    // the order a, d, g of the table.
    EXPECT_EQ(start, (std::vector<std::string>{"h", "c", "b", "e", "f", "d", "a", "g"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationWithEnableInsideTheCall) {
    auto& w = game.world();
    // The last argument creates the object inactive, which holds back the steps that Add would run
    // at once on an active object.
    auto& o = w.Create("Prompt", nullptr, false);
    auto& r = o.Add<Recorder>("p");
    EXPECT_TRUE(Journal().empty());
    o.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    game.Frame();
    EXPECT_EQ(Journal().back(), "p.Update");
    // Start is not part of the activation call: it comes in the next frame, ahead of the first
    // update.
    EXPECT_EQ(Journal()[2], "p.Start");
    o.SetActive(false);
    EXPECT_EQ(Journal().back(), "p.OnDisable");
    int updates = r.updates;
    game.Frames(3);
    EXPECT_EQ(r.updates, updates);
    o.SetActive(true);
    EXPECT_EQ(Journal().back(), "p.OnEnable");  // enable runs on every activation, Awake and Start once
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "p.Awake"), 1);
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameStartsAfterTheCreatingCallReturns) {
    struct Maker : engine::Behaviour<Maker> {
        void Update() override {
            // Update runs again in the second frame; without this guard another object would be
            // made and add its lines to the journal.
            if (done) return;
            done = true;
            world().Create("Made").Add<Recorder>("made");
            Journal().push_back("made returned");
        }
        bool done = false;
    };
    game.world().Create("Maker").Add<Maker>();
    game.Frames(2);
    // Awake and OnEnable run inside Add, so they come before the maker's own line, while Start
    // waits until the maker's Update is over.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"made.Awake", "made.OnEnable", "made returned",
                                                   "made.Start", "made.Update"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadEmpty) {
    auto& w = game.world();
    auto& parent = w.Create("Customer_1");
    auto& child = w.Create("Bubble", &parent);
    child.Add<Recorder>("bubble");
    // The child is never destroyed by name; its handle shows that it goes with its parent.
    engine::Ref<Object> ref(parent), childRef(child);
    struct Killer : engine::Behaviour<Killer> {
        engine::Ref<Object> target;
        bool sawAfterDestroy = false;
        void Update() override {
            if (!target) return;
            world().Destroy(*target);
            // Read in the same Update, right after the call: both the handle and a search by name
            // must still reach the object.
            sawAfterDestroy = static_cast<bool>(target) && world().Find("Customer_1") != nullptr;
        }
    };
    auto& k = w.Create("Killer").Add<Killer>();
    k.target = ref;
    game.Frame();
    EXPECT_TRUE(k.sawAfterDestroy);  // still there for the rest of the frame
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(w.Find("Customer_1"), nullptr);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "bubble.OnDestroy"), Journal().end());
    // Following an empty handle throws; it does not return a stale object.
    EXPECT_THROW(ref->name(), engine::ProgrammingError);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    auto& o = game.world().Create("Coin");
    engine::Ref<Object> ref(o);
    game.world().Destroy(o, 0.8f);
    game.Advance(0.75);
    EXPECT_TRUE(ref);
    game.world().SetTimeScale(0);
    game.Advance(5);
    EXPECT_TRUE(ref);
    game.world().SetTimeScale(1);
    // The wait is 0.8. The first 0.75 falls short, the 5 at time scale 0 add nothing, and this 0.1
    // brings the total to 0.85.
    game.Advance(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindByNameAndPathTagsChildrenAndComponents) {
    auto& w = game.world();
    auto& canvas = w.Create("Canvas");
    auto& timers = w.Create("ItemsTimer", &canvas);
    auto& t101 = w.Create("101", &timers);
    w.Create("102", &timers, false);
    auto& items = w.Create("Items");
    auto& egg = w.Create("3", &items);
    egg.SetTag("omelette");
    auto& r = canvas.Add<Recorder>("c");

    EXPECT_EQ(w.Find("Canvas/ItemsTimer/101"), &t101);
    EXPECT_EQ(w.Find("ItemsTimer/101"), &t101);  // a path may start below the top
    EXPECT_EQ(w.Find("Items/3"), &egg);
    EXPECT_EQ(w.Find("Canvas/ItemsTimer/102"), nullptr);  // inactive objects are not found scene-wide
    EXPECT_NE(timers.Find("102"), nullptr);               // but are as children
    EXPECT_EQ(w.Find("Items/4"), nullptr);
    // The inactive 102 counts as a child as well.
    EXPECT_EQ(timers.childCount(), 2);
    EXPECT_EQ(timers.GetChild(0), &t101);
    EXPECT_EQ(t101.parent(), &timers);
    EXPECT_EQ(w.FindWithTag("omelette"), &egg);
    // The search climbs past ItemsTimer, which has no recorder, to the canvas two levels up.
    EXPECT_EQ(t101.GetInParent<Recorder>(), &r);
    // The search below an object begins with the object itself: the recorder sits on the canvas,
    // not on a child.
    EXPECT_EQ(canvas.GetInChildren<Recorder>(), &r);
    EXPECT_THROW(timers.GetChild(5), engine::ProgrammingError);
}

TEST_F(LifecycleTest, TransformsComposeAndReparentingKeepsTheWorldPlace) {
    auto& w = game.world();
    auto& hand = w.Create("Hand");
    hand.SetLocalPosition({2, 1, 0});
    hand.SetLocalScale({-1, 2, 1});
    auto& item = w.Create("Item", &hand);
    item.SetLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: x is 2 + (-1 * 1) = 1 and y is 1 + (2 * 1) =
    // 3.
    EXPECT_EQ(item.position(), (engine::Vec3{1, 3, 0}));
    EXPECT_EQ(item.lossyScale(), (engine::Vec3{-1, 2, 1}));
    item.SetParent(nullptr);
    EXPECT_EQ(item.position(), (engine::Vec3{1, 3, 0}));
    // With false the local numbers stay as they are and the world place may move. The item had
    // local 1, 3 as a root and keeps them under the hand.
    item.SetParent(&hand, false);
    EXPECT_EQ(item.localPosition(), (engine::Vec3{1, 3, 0}));
    hand.SetLocalRotation(-90);
    // The angle reads back as a positive turn: -90 becomes 270.
    EXPECT_FLOAT_EQ(hand.localRotation(), 270);
}

TEST_F(LifecycleTest, InstantiateCopiesATreeAndRunsCreationAfterItIsWhole) {
    auto& w = game.world();
    auto& tpl = w.Create("Customer_3", nullptr, false);
    tpl.SetTag("customer");
    w.Create("Face", &tpl).Add<Recorder>("face");
    tpl.Add<Recorder>("body");
    EXPECT_TRUE(Journal().empty());
    auto& copy = w.Instantiate(tpl);
    EXPECT_EQ(copy.name(), "Customer_3(Clone)");
    copy.SetName("Customer_3");
    copy.SetActive(true);
    EXPECT_EQ(copy.tag(), "customer");
    ASSERT_NE(copy.Child("Face"), nullptr);
    EXPECT_EQ(copy.Child("Face")->Get<Recorder>()->updates, 0);
    // The parent's component goes before the child's, although the one on Face was added first.
    // The template itself adds no lines.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"body.Awake", "body.OnEnable", "face.Awake", "face.OnEnable"}));
    EXPECT_EQ(w.FindAllWithTag("customer").size(), 1u);  // the template stays inactive

    engine::Prefab prefab = [](engine::World& world, Object* parent) -> Object& {
        auto& o = world.Create("Coin", parent);
        world.Create("Shine", &o);
        o.Add<Recorder>("coin");
        // The object is active, yet Awake has not run: Instantiate holds the creation steps back
        // until the prefab function returns, so they find the finished tree, Shine included.
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "coin.Awake"), 0);
        return o;
    };
    auto& coin = w.Instantiate(prefab);
    EXPECT_EQ(coin.childCount(), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "coin.Awake"), 1);
}

TEST_F(LifecycleTest, InstantiateCopiesReferencesAsTheyStandWithoutRemappingThemIntoTheCopy) {
    struct Holder : engine::Behaviour<Holder> {
        engine::Ref<Object> face;
    };
    auto& w = game.world();
    auto& tpl = w.Create("Customer_1", nullptr, false);
    Object& face = w.Create("Face", &tpl);
    tpl.Add<Holder>().face = &face;
    auto& copy = w.Instantiate(tpl);
    ASSERT_NE(copy.Child("Face"), nullptr);
    EXPECT_EQ(copy.Require<Holder>().face.get(), &face);  // the template's face, not the copy's
    w.Destroy(tpl);
    // Destroy takes effect at the end of a frame, so the handle empties only after this.
    game.Frame();
    EXPECT_FALSE(copy.Require<Holder>().face);  // and it empties with the template
}

TEST_F(LifecycleTest, ScreenLoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    struct Notified : engine::Behaviour<Notified> {
        std::vector<std::string> screens;
        void OnScreenLoaded(const std::string& s) override { screens.push_back(s); }
    };
    struct Loader : engine::Behaviour<Loader> {
        bool asked = false;
        void Update() override {
            if (asked) return;
            asked = true;
            world().LoadScreen("Second");
            seenAfterAsk = world().Find("FirstOnly") != nullptr;
        }
        bool seenAfterAsk = false;
    };
    engine::World::RegisterScreen("First", [](engine::World& w) {
        auto& keep = w.Create("GameData");
        keep.Add<Notified>();
        // GameData stays through the change of screen, and its component hears of both loads;
        // FirstOnly is not marked and goes.
        w.DontDestroyOnLoad(keep);
        w.Create("FirstOnly").Add<Loader>();
    });
    engine::World::RegisterScreen("Second", [](engine::World& w) { w.Create("SecondOnly"); });
    game.Load("First");
    engine::Ref<Object> firstOnly(game.Get("FirstOnly"));
    game.Frame();
    EXPECT_FALSE(firstOnly);
    EXPECT_NE(game.Find("GameData"), nullptr);
    EXPECT_NE(game.Find("SecondOnly"), nullptr);
    EXPECT_EQ(game.world().screenName(), "Second");
    EXPECT_EQ(game.Comp<Notified>("GameData").screens, (std::vector<std::string>{"First", "Second"}));
    // An unregistered name throws in the call itself, not at the end of the frame.
    EXPECT_THROW(game.world().LoadScreen("Nowhere"), engine::ProgrammingError);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
    struct P : engine::Behaviour<P> {
        std::vector<bool> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto& p = game.world().Create("HUD").Add<P>();
    game.SetPaused(true);
    game.SetPaused(false);
    EXPECT_EQ(p.seen, (std::vector<bool>{true, false}));
    // After trees and single components come and go, in numbers that close up the world's lists, the
    // pause reaches each component still there, once.
    std::vector<P*> kept{&p};
    for (int round = 0; round < 3; ++round) {
        std::vector<engine::Object*> made;
        for (int i = 0; i < 10; ++i) {
            auto& o = game.world().Create("Made");
            auto& first = o.Add<P>();
            auto& second = o.Add<P>();
            made.push_back(&o);
            // Per round, objects 0, 4 and 8 keep their second component, 1, 5 and 9 keep both, and
            // 2, 3, 6 and 7 go whole. Of 20 components 9 stay, so three rounds leave 27 besides p.
            if (i % 4 == 0) kept.push_back(&second);
            if (i % 4 == 0) game.world().Destroy(first);
            if (i % 4 == 1) kept.push_back(&first), kept.push_back(&second);
        }
        for (int i = 0; i < 10; ++i)
            if (i % 4 > 1) game.world().Destroy(*made[static_cast<size_t>(i)]);
        // Carries out the round's destroys, so the next round adds to lists that have already
        // closed up.
        game.Frame();
    }
    game.SetPaused(true);
    for (P* k : kept) EXPECT_EQ(k->seen.back(), true);
    EXPECT_EQ(p.seen.size(), 3u);
    // Starts at 1 because p, at 0, also saw the first pause and resume. The others were made later
    // and must have heard one call; a second delivery would make the size 2.
    for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i]->seen.size(), 1u);
}

}  // namespace
