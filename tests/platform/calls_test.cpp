// Calls by name, delayed calls and routines.
#include <gtest/gtest.h>

#include "platform/World.h"
#include "support/HeadlessGame.h"

using testing_support::HeadlessGame;

namespace {

// Runs a headless game by hand and reads what calls and routines leave behind in counters and a
// log. The methods are registered by name in Bind, then reached at once with SendMessage, later
// with Invoke, or as routines with StartCoroutine. A routine runs to its first wait when it is
// started and goes on only as frames pass, so the tests check the state, move the clock and check
// again. Time scale 0 separates game time from real time, and deactivating or destroying an object
// shows when its routines end.
class Timers : public engine::Behaviour<Timers> {
public:
    // Step is left out because Chain awaits it directly; a name that is not bound makes a call by
    // name throw.
    static void Bind(engine::Methods<Timers>& m) {
        VELMORRA_BIND(m, Timers, Tick);
        VELMORRA_BIND(m, Timers, AddCoins);
        VELMORRA_BIND(m, Timers, SetLabel);
        VELMORRA_BIND(m, Timers, Countdown);
        VELMORRA_BIND(m, Timers, RealWait);
        VELMORRA_BIND(m, Timers, Forever);
        VELMORRA_BIND(m, Timers, Chain);
        VELMORRA_BIND(m, Timers, WaitFor);
    }
    int ticks = 0, coins = 0;
    std::string label;
    std::vector<std::string> log;
    bool flag = false;

    void Tick() { ++ticks; }
    void AddCoins(int n) { coins += n; }
    void SetLabel(std::string s) { label = std::move(s); }

    engine::Routine Countdown(float seconds) {
        log.push_back("begin");
        co_await engine::Seconds(seconds);
        // The frame number depends on when the wait ends, so the test that runs this checks the
        // number of entries, not their text.
        log.push_back("end@" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine RealWait() {
        co_await engine::RealSeconds(1);
        log.push_back("real");
    }
    // The wait comes before the count, so starting this adds nothing and each later frame adds
    // one.
    engine::Routine Forever() {
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
    // The name is taken by value, so the routine holds its own copy and can still use it after the
    // wait.
    engine::Routine Step(std::string name) {
        log.push_back(name);
        co_await engine::NextFrame();
        log.push_back(name + " done");
    }
    // Awaiting a routine holds this one until the inner one has ended, which keeps the log entries
    // in sequence.
    engine::Routine Chain() {
        co_await Step("StarWait");
        co_await Step("TextAnimation");
        log.push_back("Star");
    }
    engine::Routine WaitFor() {
        co_await engine::Until([this] { return flag; });
        log.push_back("flag");
    }
};

class CallsTest : public ::testing::Test {
protected:
    CallsTest() : t(game.world().Create("HUD").Add<Timers>()) {}
    // Must be declared before t: members are initialised in declaration order, and t refers to a
    // component in this game's world.
    HeadlessGame game;
    Timers& t;
};

TEST_F(CallsTest, MessagesReachEveryReceiverWithTheirArgument) {
    auto& o = t.object();
    o.SendMessage(VELMORRA_METHOD(Timers, AddCoins), 15);
    o.SendMessage(VELMORRA_METHOD(Timers, SetLabel), std::string("Level 3"));
    o.SendMessage(VELMORRA_METHOD(Timers, Tick));
    EXPECT_EQ(t.coins, 15);
    EXPECT_EQ(t.label, "Level 3");
    EXPECT_EQ(t.ticks, 1);
    engine::SendMessage(game.Find("Missing"), VELMORRA_METHOD(Timers, Tick));  // a missing object is skipped
    EXPECT_THROW(o.SendMessage(engine::MethodName::FromData("NoSuchMethod")), engine::ProgrammingError);
    // The method exists but takes an int, so the argument's type is checked as well as the name.
    EXPECT_THROW(o.SendMessage(VELMORRA_METHOD(Timers, AddCoins), std::string("x")),
                 engine::ProgrammingError);
    o.SetActive(false);
    o.SendMessage(VELMORRA_METHOD(Timers, Tick));  // not sent to an inactive object
    EXPECT_EQ(t.ticks, 1);
}

TEST_F(CallsTest, DelayedCallsFollowGameTimeAndCanBeCancelled) {
    t.Invoke(VELMORRA_METHOD(Timers, Tick), 0.5f);
    EXPECT_TRUE(t.IsInvoking(VELMORRA_METHOD(Timers, Tick)));
    game.Advance(0.49);
    EXPECT_EQ(t.ticks, 0);
    // 0.49 + 0.02 = 0.51 s, just past the 0.5 s delay.
    game.Advance(0.02);
    EXPECT_EQ(t.ticks, 1);
    EXPECT_FALSE(t.IsInvoking());

    t.InvokeRepeating(VELMORRA_METHOD(Timers, Tick), 1, 1);
    game.world().SetTimeScale(0);
    game.Advance(10);
    EXPECT_EQ(t.ticks, 1);  // time scale 0 freezes delayed calls
    game.world().SetTimeScale(1);
    // Calls fall due 1, 2 and 3 s after the freeze, so 3.01 s brings three more: 1 + 3 = 4.
    game.Advance(3.01);
    EXPECT_EQ(t.ticks, 4);
    t.CancelInvoke(VELMORRA_METHOD(Timers, Tick));
    game.Advance(3);
    EXPECT_EQ(t.ticks, 4);
    // An unknown name throws when the call is asked for, not when it would fall due.
    EXPECT_THROW(t.Invoke(engine::MethodName::FromData("Nope"), 1), engine::ProgrammingError);
}

TEST_F(CallsTest, RoutineRunsItsFirstStepAtOnceAndWaitsScaledTime) {
    t.StartCoroutine(VELMORRA_METHOD(Timers, Countdown), 2.0f);
    EXPECT_EQ(t.log, (std::vector<std::string>{"begin"}));
    game.Advance(1);
    game.world().SetTimeScale(0);
    game.Advance(5);
    EXPECT_EQ(t.log.size(), 1u);  // stands still while paused
    game.world().SetTimeScale(1);
    // Game time waited so far is 1 + 0 + 0.99 = 1.99 s of 2; the next 0.02 s completes it.
    game.Advance(0.99);
    EXPECT_EQ(t.log.size(), 1u);
    game.Advance(0.02);
    ASSERT_EQ(t.log.size(), 2u);
}

TEST_F(CallsTest, RealSecondsRunWhilePaused) {
    game.world().SetTimeScale(0);
    t.StartCoroutine(VELMORRA_METHOD(Timers, RealWait));
    game.Advance(1.02);
    EXPECT_EQ(t.log, (std::vector<std::string>{"real"}));
}

TEST_F(CallsTest, StopByNameStopsEveryRoutineOfThatName) {
    t.StartCoroutine(VELMORRA_METHOD(Timers, Forever));
    t.StartCoroutine(VELMORRA_METHOD(Timers, Forever));
    auto other = t.StartCoroutine(VELMORRA_METHOD(Timers, Countdown), 1.0f);
    game.Frames(3);
    // Two routines over three frames make six ticks.
    EXPECT_EQ(t.ticks, 6);
    t.StopCoroutine(VELMORRA_METHOD(Timers, Forever));
    game.Frames(3);
    EXPECT_EQ(t.ticks, 6);
    // Six frames are about 0.1 s, so the one-second Countdown is still waiting and only a stop by
    // name could have ended it.
    EXPECT_TRUE(other.running());
    t.StopCoroutine(other);
    EXPECT_FALSE(other.running());
}

TEST_F(CallsTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    auto h = t.StartCoroutine(VELMORRA_METHOD(Timers, Forever));
    t.object().SetActive(false);
    EXPECT_FALSE(h.running());
    // Switching the object back on does not revive the routine: it has to be started again, as h2
    // is below.
    t.object().SetActive(true);
    game.Frames(2);
    EXPECT_EQ(t.ticks, 0);
    auto h2 = t.StartCoroutine(VELMORRA_METHOD(Timers, Forever));
    game.world().Destroy(t.object());
    game.Frame();
    EXPECT_FALSE(h2.running());
}

// A routine goes on no more once its object (or an ancestor) is to be destroyed, from the step of the same
// frame; the other routines go on, then and once it is gone.
namespace {
class Counter : public engine::Behaviour<Counter> {
public:
    static void Bind(engine::Methods<Counter>& m) { VELMORRA_BIND(m, Counter, Count); }
    void Start() override { StartCoroutine(VELMORRA_METHOD(Counter, Count)); }
    // Points at an int owned by the test, so the count can still be read after the component is
    // destroyed. It must be set before the first frame.
    int* ticks = nullptr;

private:
    engine::Routine Count() {
        for (;;) {
            co_await engine::NextFrame();
            ++*ticks;
        }
    }
};
class Doom : public engine::Behaviour<Doom> {
public:
    void Update() override {
        if (!victim) return;
        world().Destroy(*victim);
        // Cleared so that the victim is destroyed only once and no pointer to a destroyed object
        // is used in the next frame.
        victim = nullptr;
    }
    engine::Object* victim = nullptr;
};
}  // namespace

TEST(Routines, ARoutineStopsInTheFrameItsObjectIsToBeDestroyed) {
    HeadlessGame game;
    engine::World& w = game.world();
    Doom& doom = w.Create("Doom").Add<Doom>();
    int kept = 0, doomed = 0;
    w.Create("Keeper").Add<Counter>().ticks = &kept;
    engine::Object& parent = w.Create("Parent");
    w.Create("Child", &parent).Add<Counter>().ticks = &doomed;
    game.Frames(3);
    // Start runs in the first frame and its routine only begins to wait there, so the counts come
    // in frames two and three.
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(doomed, 2);
    // Updates run before routines go on, so the parent is already marked when the child's routine
    // would have its turn: kept rises to 3 while doomed stays at 2.
    doom.victim = &parent;
    game.Frame();
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(doomed, 2);
    EXPECT_EQ(w.Find("Child"), nullptr);
    game.Frames(2);
    EXPECT_EQ(kept, 5);
}

TEST_F(CallsTest, RoutinesChainAndWaitForConditions) {
    t.StartCoroutine(VELMORRA_METHOD(Timers, Chain));
    game.Frames(3);
    EXPECT_EQ(t.log, (std::vector<std::string>{"StarWait", "StarWait done", "TextAnimation",
                                               "TextAnimation done", "Star"}));
    t.log.clear();
    t.StartCoroutine(VELMORRA_METHOD(Timers, WaitFor));
    game.Frames(5);
    EXPECT_TRUE(t.log.empty());
    t.flag = true;
    // The condition is looked at again in the next frame, so one frame is enough once the flag is
    // set.
    game.Frame();
    EXPECT_EQ(t.log, (std::vector<std::string>{"flag"}));
}

TEST_F(CallsTest, RoutineStartedOnAnotherComponentBelongsToIt) {
    auto& other = game.world().Create("Booster").Add<Timers>();
    struct Starter : engine::Behaviour<Starter> {};
    auto& s = game.world().Create("Panel").Add<Starter>();
    (void)s;
    auto h = other.StartCoroutine(VELMORRA_METHOD(Timers, Forever));
    game.Frames(2);
    EXPECT_EQ(other.ticks, 2);
    other.object().SetActive(false);
    EXPECT_FALSE(h.running());
}

TEST_F(CallsTest, ARoutineMayStopItself) {
    struct SelfStop : engine::Behaviour<SelfStop> {
        static void Bind(engine::Methods<SelfStop>& m) { VELMORRA_BIND(m, SelfStop, Run); }
        int steps = 0;
        engine::Routine Run() {
            for (;;) {
                ++steps;
                // The stop comes from inside the running routine: this step still reaches the
                // co_await below, but is not resumed from it.
                if (steps == 2) StopCoroutine(VELMORRA_METHOD(SelfStop, Run));
                co_await engine::NextFrame();
            }
        }
    };
    auto& s = game.world().Create("S").Add<SelfStop>();
    s.StartCoroutine(VELMORRA_METHOD(SelfStop, Run));
    game.Frames(5);
    // Step one runs at the start and step two in the first frame; the other four frames add
    // nothing.
    EXPECT_EQ(s.steps, 2);
}

}  // namespace
