// What runs first when several things fall due in the same frame: the frame's steps in their fixed
// order, and within each step a fixed order of its own.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Animation.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

using testing_support::HeadlessGame;

namespace {

// Everything that ran, with the frame it ran in.
using Entries = std::vector<std::pair<unsigned long long, std::string>>;
Entries& Journal() {
    static Entries journal;
    return journal;
}
void Note(std::string what) { Journal().emplace_back(engine::Time::frameCount(), std::move(what)); }
// The clip events of the journal ("event ..."), with their frames.
Entries JournalEvents() {
    Entries out;
    for (const auto& e : Journal())
        if (e.second.rfind("event", 0) == 0) out.push_back(e);
    return out;
}

class Clock : public engine::Behaviour<Clock> {
public:
    static void Bind(engine::Methods<Clock>& m) {
        VELMORRA_BIND(m, Clock, First);
        VELMORRA_BIND(m, Clock, Second);
        VELMORRA_BIND(m, Clock, Third);
        VELMORRA_BIND(m, Clock, AskedInTheFrame);
        VELMORRA_BIND(m, Clock, Log);
    }
    void Update() override { Note("update " + object().name()); }
    engine::Routine Wait(float seconds, bool askForACall) {
        co_await engine::Seconds(seconds);
        Note("routine " + object().name());
        // A delayed call asked for now, due at once, still runs in this frame.
        if (askForACall) Invoke(VELMORRA_METHOD(Clock, AskedInTheFrame), 0);
    }
    void First() { Note("call First"); }
    void Second() { Note("call Second"); }
    void Third() { Note("call Third"); }
    void AskedInTheFrame() { Note("call asked in the frame"); }
    void Log(std::string what) { Note(what); }
};

// A two-second clip whose one event, at `seconds`, calls the method (with the argument, if any).
engine::AnimClip ClipCallingAt(float seconds, std::string method, engine::Arg arg = {}) {
    engine::AnimClip clip;
    clip.name = "Clip";
    clip.length = 2;
    clip.events.push_back({seconds, std::move(method), std::move(arg)});
    return clip;
}
// The same, its event logging `what`.
engine::AnimClip ClipWithEventAt(float seconds, std::string what) {
    return ClipCallingAt(seconds, "Log", std::move(what));
}

TEST(FrameOrder, CallsDueInTheSameFrameRunStepByStepEachInItsOwnFixedOrder) {
    Journal().clear();
    HeadlessGame game;
    engine::World& w = game.world();
    // Everything falls due half a frame after 0.5 s: in the 31st frame.
    const float due = 0.5f + HeadlessGame::kFrame / 2;
    engine::Object& a = w.Create("A");
    engine::Object& b = w.Create("B");
    Clock& clockA = a.Add<Clock>();
    Clock& clockB = b.Add<Clock>();

    // Clip players in the order they woke: B's, then A's.
    auto& player = b.Add<engine::Animation>();
    player.AddClip(ClipWithEventAt(due, "event B"));
    player.Play();
    auto& animator = a.Add<engine::Animator>();
    animator.AddState(ClipWithEventAt(due, "event A"));
    animator.Play("Clip");
    // Routines in the order they were started: B's, then A's.
    clockB.StartCoroutine(clockB.Wait(due, true));
    clockA.StartCoroutine(clockA.Wait(due, false));
    // Delayed calls by the time they fall due, equal ones in the order they were asked for.
    clockA.Invoke(VELMORRA_METHOD(Clock, Second), due);
    clockB.Invoke(VELMORRA_METHOD(Clock, First), due - HeadlessGame::kFrame / 4);
    clockB.Invoke(VELMORRA_METHOD(Clock, Third), due);
    // Tweens in the order they were made.
    engine::Tween::Value(a, 0, 1, due).OnComplete(a, VELMORRA_METHOD(Clock, Log), std::string("tween A"));
    engine::Tween::Value(b, 0, 1, due).OnComplete(b, VELMORRA_METHOD(Clock, Log), std::string("tween B"));

    game.Frames(30);
    for (const auto& [frame, what] : Journal())
        EXPECT_EQ(what.rfind("update", 0), 0u) << what << " too early";
    Journal().clear();
    game.Frame();
    std::vector<std::string> ran;
    for (const auto& [frame, what] : Journal()) {
        EXPECT_EQ(frame, 31u) << what;
        ran.push_back(what);
    }
    const std::vector<std::string> want = {
        "update A",   "update B",    "routine B",  "routine A",
        "call First", "call Second", "call Third", "call asked in the frame",
        "tween A",    "tween B",     "event B",    "event A",
    };
    EXPECT_EQ(ran, want);
}

}  // namespace

namespace {

// Switches other players on and off from a clip event, and makes a new one.
class Switcher : public engine::Behaviour<Switcher> {
public:
    static void Bind(engine::Methods<Switcher>& m) { VELMORRA_BIND(m, Switcher, Switch); }
    void Switch() {
        Note("event A");
        for (engine::Object* o : off) o->SetActive(false);
        for (engine::Object* o : on) o->SetActive(true);
        world().Instantiate(
            [](engine::World& w, engine::Object*) -> engine::Object& { return MakePlayer(w, "D"); });
    }
    // A player whose clip notes its name as it starts.
    static engine::Object& MakePlayer(engine::World& w, const std::string& name) {
        engine::Object& o = w.Create(name);
        o.Add<Clock>();
        auto& p = o.Add<engine::Animation>();
        engine::AnimClip clip = ClipWithEventAt(0, "event " + name);
        clip.length = 100;
        p.AddClip(clip);
        p.playAutomatically = true;
        p.Play();
        return o;
    }
    std::vector<engine::Object*> off, on;
};

}  // namespace

// A player that another's event switches on is stepped in that frame when it woke later, in the next
// frame when it woke earlier; one switched off later in the order is not stepped; one made by the event
// is stepped at once.
TEST(FrameOrder, PlayersSwitchedByAnEventAreSteppedByTheirWakeOrder) {
    Journal().clear();
    HeadlessGame game;
    engine::World& w = game.world();
    engine::Object& z = Switcher::MakePlayer(w, "Z");
    engine::Object& a = w.Create("A");
    auto& switcher = a.Add<Switcher>();
    auto& player = a.Add<engine::Animation>();
    player.AddClip(ClipCallingAt(0.1f, "Switch"));
    player.Play();
    engine::Object& b = w.Create("B");
    b.Add<Clock>();
    auto& later = b.Add<engine::Animation>();
    later.AddClip(ClipWithEventAt(0.1f, "event B"));
    later.Play();
    engine::Object& c = Switcher::MakePlayer(w, "C");
    game.Frame();
    z.SetActive(false);
    c.SetActive(false);
    switcher.off = {&b};
    switcher.on = {&z, &c};
    Journal().clear();
    game.Frames(5);  // the event at 0.1 s falls in the sixth frame
    Entries want = {{6, "event A"}, {6, "event C"}, {6, "event D"}};
    EXPECT_EQ(JournalEvents(), want);
    game.Frame();
    want.push_back({7, "event Z"});
    EXPECT_EQ(JournalEvents(), want);
    EXPECT_EQ(w.animation().playingCount(), 4);  // A, C, D, Z: B is off
}

namespace {

// Plays and stops other players from a clip event.
class Cue : public engine::Behaviour<Cue> {
public:
    static void Bind(engine::Methods<Cue>& m) { VELMORRA_BIND(m, Cue, Go); }
    void Go() {
        Note("event A");
        for (engine::Animation* p : play) p->Play("Clip");
        for (engine::Animation* p : stop) p->Stop();
        if (state) state->Play("Clip");
    }
    std::vector<engine::Animation*> play, stop;
    engine::Animator* state = nullptr;
};

}  // namespace

// The players with nothing to play (a clip player done or never played, an animator that never played a
// state) are left out of the step; played by another's event, one that woke later is stepped in that
// frame, one that woke earlier in the next, and one stopped before its turn is not stepped.
TEST(FrameOrder, IdlePlayersPlayedByAnEventAreSteppedByTheirWakeOrder) {
    Journal().clear();
    HeadlessGame game;
    engine::World& w = game.world();
    auto player = [&](const std::string& name, float eventAt) -> engine::Animation& {
        engine::Object& o = w.Create(name);
        o.Add<Clock>();
        auto& p = o.Add<engine::Animation>();
        p.AddClip(ClipWithEventAt(eventAt, "event " + name));
        return p;
    };
    engine::Animation& z = player("Z", 0);
    engine::AnimClip brief = ClipWithEventAt(0, "event Z");
    brief.length = 0.05f;
    z.AddClip(brief);  // in place of the long one
    z.Play();
    engine::Object& a = w.Create("A");
    auto& cue = a.Add<Cue>();
    auto& cueing = a.Add<engine::Animation>();
    cueing.AddClip(ClipCallingAt(0.1f, "Go"));
    cueing.Play();
    engine::Animation& c = player("C", 0);
    engine::Object& m = w.Create("M");
    m.Add<Clock>();
    auto& animator = m.Add<engine::Animator>();
    animator.AddState(ClipWithEventAt(0, "event M"));
    animator.SetDefaultState("");
    engine::Animation& s = player("S", 0.1f);
    s.Play();
    cue.play = {&z, &c};
    cue.stop = {&s};
    cue.state = &animator;
    game.Frames(5);
    EXPECT_EQ(w.animation().playingCount(), 2);  // A and S: Z is done, C and M never played
    game.Frames(2);
    const Entries want = {{1, "event Z"}, {6, "event A"}, {6, "event C"}, {6, "event M"}, {7, "event Z"}};
    EXPECT_EQ(JournalEvents(), want);
    EXPECT_EQ(w.animation().playingCount(), 4);  // A, C, M, Z: S was stopped
}

// A routine that waits for no time, or for a time already past, goes on in the next frame, once a frame:
// never twice in the frame that resumed it, and the same when another routine started it in a frame.
class Ticker : public engine::Behaviour<Ticker> {
public:
    engine::Routine Tick(float seconds, bool startsAnother) {
        for (int& ticks = startsAnother ? first : second;;) {
            ++ticks;
            if (startsAnother && ticks == 2) StartCoroutine(Tick(seconds, false));
            co_await engine::Seconds(seconds);
        }
    }
    int first = 0, second = 0;
};

TEST(FrameOrder, ARoutineWaitingForNoTimeOrAPastTimeGoesOnOnceEachFrame) {
    for (float seconds : {0.0f, -1.0f}) {
        SCOPED_TRACE(seconds);
        HeadlessGame game;
        Ticker& ticker = game.world().Create("T").Add<Ticker>();
        ticker.StartCoroutine(ticker.Tick(seconds, true));  // its first step runs at once
        EXPECT_EQ(ticker.first, 1);
        game.Frame();  // the second step starts the other, whose first step runs at once
        EXPECT_EQ(ticker.first, 2);
        EXPECT_EQ(ticker.second, 1);
        game.Frames(4);
        EXPECT_EQ(ticker.first, 6);
        EXPECT_EQ(ticker.second, 5);
    }
}

namespace {
// Components that switch others on and off from their per-frame step, at random: each frame's steps
// must be those a walk over every component in creation order would run, looking at each when it
// reaches it (one switched on ahead of the walk runs in this frame, one behind it in the next).
struct SwitchModel {
    std::vector<bool> enabled, selfActive;
    std::vector<int> objectOf, parentOf;  // -1: a root
    bool active(int o) const {
        for (; o >= 0; o = parentOf[o])
            if (!selfActive[o]) return false;
        return true;
    }
};

struct Switching {
    // Called by the step of the class `by` (a step reached through another class's shows as -1).
    void Step(int by) {
        ran->push_back(by == kind ? index : -1);
        if (!act) return;
        const unsigned pick = (*rng)() % 4, which = (*rng)();
        // The first component and its object are never switched, so that the play goes on.
        if (pick == 0) {
            engine::Component& c = *(*all)[1 + which % (all->size() - 1)];
            c.SetEnabled(!c.enabled());
        } else if (pick == 1) {
            engine::Object& o = *(*objects)[1 + which % (objects->size() - 1)];
            o.SetActive(!o.activeSelf());
        }
    }
    int index = 0, kind = 0;
    bool act = false;
    std::vector<int>* ran = nullptr;
    std::mt19937* rng = nullptr;
    std::vector<engine::Component*>* all = nullptr;
    std::vector<engine::Object*>* objects = nullptr;
};

// Two classes, and a subclass of one of them that is no Behaviour of its own: each step must be its
// own class's.
template <int Kind>
class UpdateSwitcher : public engine::Behaviour<UpdateSwitcher<Kind>>, public Switching {
public:
    void Update() override { Step(Kind); }
};
class DerivedSwitcher : public UpdateSwitcher<0> {
public:
    void Update() override { Step(2); }
};

Switching& AddSwitcher(engine::Object& o, int kind) {
    if (kind == 0) return o.Add<UpdateSwitcher<0>>();
    if (kind == 1) return o.Add<UpdateSwitcher<1>>();
    return o.Add<DerivedSwitcher>();
}

}  // namespace

TEST(FrameOrder, ComponentsSwitchedDuringTheFrameStepAsAWalkInCreationOrderWouldFindThem) {
    HeadlessGame game;
    engine::World& w = game.world();
    SwitchModel model;
    model.parentOf = {-1, -1, 0, 2, -1, 1};  // objects 2 and 3 under 0, 5 under 1
    std::vector<engine::Object*> objects;
    for (size_t o = 0; o < model.parentOf.size(); ++o) {
        int p = model.parentOf[o];
        objects.push_back(&w.Create("O" + std::to_string(o), p < 0 ? nullptr : objects[p]));
        model.selfActive.push_back(true);
    }
    std::mt19937 rng(7), modelRng(7);
    std::vector<int> ran;
    std::vector<engine::Component*> all;
    std::vector<Switching*> switchers;
    // Three to an object, made in an order that is not the objects' order; of the three classes in
    // rows of two.
    for (int i = 0; i < 18; ++i) {
        const int o = (i * 5) % 6;
        Switching& s = AddSwitcher(*objects[o], (i / 2) % 3);
        s.index = i;
        s.kind = (i / 2) % 3;
        s.ran = &ran;
        s.rng = &rng;
        s.all = &all;
        s.objects = &objects;
        all.push_back(objects[o]->components().back().get());
        switchers.push_back(&s);
        model.objectOf.push_back(o);
        model.enabled.push_back(true);
    }
    game.Frame();  // start steps
    for (Switching* s : switchers) s->act = true;
    for (int frame = 0; frame < 300; ++frame) {
        SCOPED_TRACE(frame);
        ran.clear();
        game.Frame();
        std::vector<int> expected;
        for (int i = 0; i < 18; ++i) {
            if (!model.enabled[i] || !model.active(model.objectOf[i])) continue;
            expected.push_back(i);
            const unsigned pick = modelRng() % 4, which = modelRng();
            if (pick == 0) model.enabled[1 + which % 17] = !model.enabled[1 + which % 17];
            if (pick == 1) model.selfActive[1 + which % 5] = !model.selfActive[1 + which % 5];
        }
        ASSERT_EQ(ran, expected);
    }
}

// The newest component switching itself off and on in its own step takes back its place in the walk,
// which the walk has passed: it runs once a frame, not again at once (nor again and again).
namespace {
class Blinker : public engine::Behaviour<Blinker> {
public:
    void Update() override {
        ++steps;
        SetEnabled(false);
        SetEnabled(true);
    }
    int steps = 0;
};
}  // namespace

TEST(FrameOrder, TheNewestComponentSwitchedOffAndOnInItsStepRunsOnceAFrame) {
    HeadlessGame game;
    engine::Object& o = game.world().Create("Blinker");
    o.Add<Clock>();
    Blinker& b = o.Add<Blinker>();
    game.Frame();  // start steps
    b.steps = 0;
    game.Frames(3);
    EXPECT_EQ(b.steps, 3);
}

// A step that fails after switching on a component ahead of it in creation order leaves the walk as it
// was: the next frame runs every step once, in creation order.
namespace {
class Failing : public engine::Behaviour<Failing> {
public:
    void Update() override {
        Note("update " + object().name());
        if (!wake) return;
        wake->SetEnabled(true);
        wake = nullptr;
        throw std::runtime_error("a step failed");
    }
    engine::Component* wake = nullptr;
};
}  // namespace

TEST(FrameOrder, AStepThatFailsAfterSwitchingOnAnotherLeavesTheWalkAsItWas) {
    HeadlessGame game;
    engine::World& w = game.world();
    Clock& early = w.Create("Early").Add<Clock>();
    Failing& failing = w.Create("Failing").Add<Failing>();
    w.Create("Late").Add<Clock>();
    game.Frame();  // start steps
    early.SetEnabled(false);
    game.Frame();
    failing.wake = &early;
    EXPECT_THROW(game.Frame(), std::runtime_error);
    Journal().clear();
    game.Frame();
    const unsigned long long frame = w.frameCount();
    EXPECT_EQ(Journal(),
              (Entries{{frame, "update Early"}, {frame, "update Failing"}, {frame, "update Late"}}));
}

// Routines that wait at random, many enough to fill several blocks of the frame loop's lists: each goes
// on in the first frame whose time reaches the end of its wait (the next frame when it waits for no time
// or a past time), the routines due in a frame in the order they were started; one stopped or ended goes
// on no more; one started during the frame runs its first step at once. After a step fails, the routines
// the frame did not reach go on in the next.
namespace {
class Sleepers : public engine::Behaviour<Sleepers> {
public:
    struct Step {
        unsigned long long frame;
        int id;
        bool first;
    };
    struct Waited {
        unsigned long long frame;
        double until;  // minus infinity: the next frame
    };
    engine::Routine Sleep(int id) {
        for (bool first = true;; first = false) {
            steps.push_back({engine::Time::frameCount(), id, first});
            const unsigned roll = rng() % 20;
            if (roll == 0) {
                ended[id] = true;
                co_return;
            }
            if (roll == 1) {
                const int other = static_cast<int>(rng() % handles.size());
                if (other != id && handles[other].running()) {
                    StopCoroutine(handles[other]);
                    if (stoppedAt[other] == 0) stoppedAt[other] = steps.size();
                }
            }
            if (roll <= 3 && Live() < 40) Start();
            if (roll == 4 && !first && fails > 0 && failedIn.count(engine::Time::frameCount()) == 0) {
                --fails;
                ended[id] = true;
                failedIn[engine::Time::frameCount()] = id;
                throw std::runtime_error("a routine failed");
            }
            if (roll < 11) {
                waits[id].push_back({engine::Time::frameCount(), -std::numeric_limits<double>::infinity()});
                co_await engine::NextFrame();
            } else {
                static constexpr double kSeconds[] = {-0.5, 0, 1.0 / 120, 0.05, 0.2, 0.5, 1, 3, 0.02};
                const double s = kSeconds[roll - 11];
                waits[id].push_back({engine::Time::frameCount(), engine::Time::time() + s});
                co_await engine::Seconds(s);
            }
        }
    }
    void Start() {
        const int id = static_cast<int>(handles.size());
        handles.emplace_back();
        waits.emplace_back();
        ended.push_back(false);
        stoppedAt.push_back(0);
        handles[id] = StartCoroutine(Sleep(id));
    }
    int Live() const {
        int n = 0;
        for (const auto& h : handles) n += h.running();
        return n;
    }
    std::mt19937 rng;
    int fails = 4;
    std::vector<Step> steps;
    std::vector<engine::RoutineHandle> handles;
    std::vector<std::vector<Waited>> waits;
    std::vector<bool> ended;
    std::vector<size_t> stoppedAt;               // the number of steps noted when it was stopped (0: never)
    std::map<unsigned long long, int> failedIn;  // the frame a step failed in, and whose
};
}  // namespace

TEST(FrameOrder, ManyRoutinesGoOnInTheFrameTheirWaitEndsInTheOrderTheyStarted) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        HeadlessGame game;
        engine::World& w = game.world();
        Sleepers& sleepers = w.Create("Sleepers").Add<Sleepers>();
        sleepers.rng.seed(seed);
        std::map<unsigned long long, double> times = {{w.frameCount(), w.time()}};
        for (int i = 0; i < 20; ++i) sleepers.Start();
        const int frames = 600;
        for (int f = 0; f < frames; ++f) {
            try {
                game.Frame();
            } catch (const std::runtime_error&) {
                EXPECT_EQ(sleepers.failedIn.count(w.frameCount()), 1u);
            }
            times[w.frameCount()] = w.time();
            if (sleepers.Live() == 0) sleepers.Start();
        }
        const unsigned long long last = w.frameCount();
        // The frame a routine goes on in after the wait, and after any frame whose failing step came
        // before it.
        auto dueFrame = [&](const Sleepers::Waited& wait, int id) {
            unsigned long long f = wait.frame + 1;
            while (f <= last && times[f] < wait.until) ++f;
            for (auto it = sleepers.failedIn.find(f); it != sleepers.failedIn.end() && it->second < id;
                 it = sleepers.failedIn.find(++f)) {
            }
            return f;
        };
        std::vector<std::vector<size_t>> stepsOf(sleepers.handles.size());
        for (size_t k = 0; k < sleepers.steps.size(); ++k) stepsOf[sleepers.steps[k].id].push_back(k);
        for (size_t id = 0; id < stepsOf.size(); ++id) {
            SCOPED_TRACE(id);
            const auto& mine = stepsOf[id];
            const auto& waits = sleepers.waits[id];
            ASSERT_FALSE(mine.empty());
            EXPECT_TRUE(sleepers.steps[mine[0]].first);
            if (sleepers.stoppedAt[id] != 0) {
                EXPECT_LT(mine.back(), sleepers.stoppedAt[id]);
            }
            for (size_t n = 1; n < mine.size(); ++n) {
                ASSERT_LE(n, waits.size());
                EXPECT_EQ(sleepers.steps[mine[n]].frame, dueFrame(waits[n - 1], static_cast<int>(id)));
            }
            // One that went on no more ended, was stopped, or waits beyond the last frame.
            if (!sleepers.ended[id] && mine.size() == waits.size()) {
                const unsigned long long due = dueFrame(waits.back(), static_cast<int>(id));
                if (sleepers.stoppedAt[id] == 0) {
                    EXPECT_GT(due, last);
                } else {
                    EXPECT_GE(due, sleepers.steps[sleepers.stoppedAt[id] - 1].frame);
                }
            }
        }
        // Within a frame, the routines going on (not in their first step) come in the order they started.
        const Sleepers::Step* before = nullptr;
        for (const auto& step : sleepers.steps) {
            if (step.first) continue;
            if (before && before->frame == step.frame) {
                EXPECT_LT(before->id, step.id) << "frame " << step.frame;
            }
            before = &step;
        }
        EXPECT_GT(sleepers.handles.size(), 60u);  // routines came and went
        EXPECT_EQ(sleepers.fails, 0);
    }
}
