// Tweens, clips and animators, taps and the user interface.
#include <gtest/gtest.h>

#include "platform/Animation.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

using engine::Vec3;
using testing_support::HeadlessGame;

namespace {

// Records what tweens, clip events and taps call on it, so that the tests can compare counts,
// order, values and frames afterwards.
class Receiver : public engine::Behaviour<Receiver> {
public:
    // The three methods that are reached by method name are bound here; a clip gives "Event" as
    // plain text, so it depends on this entry. OnTap is a virtual override and needs none.
    static void Bind(engine::Methods<Receiver>& m) {
        VELMORRA_BIND(m, Receiver, OnValue);
        VELMORRA_BIND(m, Receiver, Done);
        VELMORRA_BIND(m, Receiver, Event);
    }
    std::vector<float> values;
    int done = 0;
    std::vector<std::pair<std::string, unsigned long long>> events;
    std::vector<std::string> taps;
    void OnValue(float v) { values.push_back(v); }
    void Done() { ++done; }
    // Keeps the frame number with the name, so a test can tell an event that came late from one
    // that came on time.
    void Event(std::string name) { events.push_back({name, engine::Time::frameCount()}); }
    void OnTap() override { taps.push_back(object().name()); }
};

TEST(Tweens, ReachTheirEndValuesWithDelayAndCallbacks) {
    HeadlessGame game;
    auto& coin = game.world().Create("Coin");
    auto& r = coin.Add<Receiver>();
    coin.SetPosition({0, 0, 0});
    // This tween has no delay and is over after 0.06 s, so it ends just as the two below leave
    // their delays.
    engine::Tween::ScaleTo(coin, {1.5f, 1.5f, 1.5f}, 0.06f);
    // Delay and duration add up: 0.06 + 0.54 = 0.6 s until the move completes.
    engine::Tween::MoveTo(coin, {4, 2, 0}, 0.54f)
        .Delay(0.06f)
        .OnComplete(coin, VELMORRA_METHOD(Receiver, Done));
    engine::Tween::Value(coin, 1.5f, 0.29f, 0.54f)
        .Delay(0.06f)
        .OnUpdate(coin, VELMORRA_METHOD(Receiver, OnValue));
    game.Advance(0.05);
    EXPECT_EQ(coin.position(), (Vec3{0, 0, 0}));  // still in its delay
    // Now 0.35 s in: the scale is done, while the move has used about 0.29 s of its 0.54 s and
    // must lie strictly between its ends.
    game.Advance(0.3);
    EXPECT_EQ(coin.localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_GT(coin.position().x, 0);
    EXPECT_LT(coin.position().x, 4);
    // With a time scale of 0 a whole second of frames must not move the coin, although that would
    // be more than enough to finish the move.
    game.world().SetTimeScale(0);
    Vec3 frozen = coin.position();
    game.Advance(1);
    EXPECT_EQ(coin.position(), frozen);
    game.world().SetTimeScale(1);
    // Scaled time reaches 0.05 + 0.3 + 0.4 = 0.75 s, past the 0.6 s the delayed tweens need; the
    // frozen second does not count.
    game.Advance(0.4);
    EXPECT_EQ(coin.position(), (Vec3{4, 2, 0}));
    EXPECT_EQ(r.done, 1);
    ASSERT_FALSE(r.values.empty());
    // The last update carries the exact end value, not the value of the last step before it.
    EXPECT_FLOAT_EQ(r.values.back(), 0.29f);
    EXPECT_EQ(game.world().tweens().count(), 0);
}

TEST(Tweens, EaseIsInOutCubicAndTweensEndWithTheirObject) {
    // The first half is 4t³, so 4 × 0.25³ = 0.0625; the second half mirrors it, so 0.75 gives 1 -
    // 0.0625 = 0.9375.
    EXPECT_FLOAT_EQ(engine::EaseInOutCubic(0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(engine::EaseInOutCubic(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(engine::EaseInOutCubic(0.75f), 0.9375f);
    HeadlessGame game;
    auto& o = game.world().Create("Label");
    bool completed = false;
    engine::Tween::Value(o, 0, 100, 1).OnComplete([&] { completed = true; });
    game.world().Destroy(o);
    // Twice the tween's length, so a tween that had outlived its object would have completed by
    // now.
    game.Advance(2);
    EXPECT_FALSE(completed);
    // An object gone at the end of a frame, after that frame's tweens ran, takes its tweens with it: the
    // next frame's tweens do not reach for it.
    auto& later = game.world().Create("Later");
    // The child is never destroyed by name: its tween has to go because its parent goes.
    auto& child = game.world().Create("Child", &later);
    engine::TweenHandle move = engine::Tween::MoveLocal(child, {5, 0, 0}, 2);
    engine::Tween::Value(later, 0, 1, 2).OnComplete([&] { completed = true; });
    // The delay ends within the 0.5 s advanced next, while both tweens would run for 2 s, so they
    // can leave the list only through the destruction.
    game.world().Destroy(later, 0.5f);
    game.Advance(0.5);
    EXPECT_EQ(game.world().Find("Later"), nullptr);
    EXPECT_EQ(game.world().tweens().count(), 0);
    // The handle outlives its tween and must still answer, with false.
    EXPECT_FALSE(move.running());
    game.Advance(2);
    EXPECT_FALSE(completed);
}

// A handle keeps to its own tween while tweens made by callbacks grow the list and finished ones leave
// it, and a tween delayed again after it started stands still for the delay, from where it was.
TEST(Tweens, AHandleKeepsToItsTweenWhileTheListGrowsAndShrinks) {
    HeadlessGame game;
    auto& o = game.world().Create("Mover");
    int chained = 0;
    engine::Tween::Value(o, 0, 1, 0.1f).OnComplete([&] {
        // 64 tweens are added from inside a callback, while the tweens are being stepped. A list
        // that moves its elements as it grows must not invalidate the step in progress or the
        // handles made below.
        for (int i = 0; i < 64; ++i) engine::Tween::Value(o, 0, 1, 0.1f).OnComplete([&] { ++chained; });
    });
    // Linear, so the place can be worked out from the time: 6 units in 1 s is 3 after half a
    // second, and 0.1 for a frame of 1/60 s.
    engine::TweenHandle move = engine::Tween::MoveLocal(o, {6, 0, 0}, 1).SetEase(engine::Ease::Linear);
    // Long enough, at 5 s, to be still running at the end, so its handle is tested after its
    // neighbours have left the list.
    engine::TweenHandle spare = engine::Tween::Value(o, 0, 1, 5);
    game.Advance(0.5);
    // The first tween ends at about 0.1 s and the 64 it makes at about 0.2 s, well within the 0.5
    // s.
    EXPECT_EQ(chained, 64);
    ASSERT_TRUE(move.running());
    const float halfway = o.localPosition().x;
    EXPECT_NEAR(halfway, 3, 0.2f);
    move.Delay(0.25f);
    // 0.2 s is less than the new delay of 0.25 s, so the position must be exactly the one saved,
    // with no tolerance.
    game.Advance(0.2);
    EXPECT_EQ(o.localPosition().x, halfway);
    // The remaining 0.05 s of delay leaves 0.55 s for moving, enough for the half second of the
    // tween that was left.
    game.Advance(0.6);
    EXPECT_FALSE(move.running());
    EXPECT_EQ(o.localPosition(), (Vec3{6, 0, 0}));
    EXPECT_TRUE(spare.running());
    spare.Cancel();
    EXPECT_FALSE(spare.running());
    // No frame has run since Cancel, so a cancelled tween stops counting at once, even if its
    // entry is cleared later.
    EXPECT_EQ(game.world().tweens().count(), 0);
}

// A tween that ends lets go of its callbacks, and what they hold, in the step it ends; one cancelled, in
// the next step, though few enough finished ones may stay listed; the tweens beside them keep their course.
TEST(Tweens, AFinishedOrCancelledTweenLetsGoOfItsCallbacksAtOnce) {
    HeadlessGame game;
    auto& o = game.world().Create("Mover");
    // Forty long tweens make the finished ones a small share of the list, the case in which
    // finished entries may stay listed for a while.
    for (int i = 0; i < 40; ++i) engine::Tween::Value(o, 0, 1, 5);
    // The use count shows who still holds a callback: each lambda that captures the pointer by
    // value adds one for as long as it lives.
    auto held = std::make_shared<int>(0);
    std::vector<engine::TweenHandle> finished;
    for (int i = 0; i < 3; ++i) finished.push_back(engine::Tween::Value(o, 0, 1, 0.1f).OnComplete([held] {}));
    engine::TweenHandle cancelled = engine::Tween::Value(o, 0, 1, 5).OnComplete([held] {});
    engine::TweenHandle move = engine::Tween::MoveLocal(o, {6, 0, 0}, 1).SetEase(engine::Ease::Linear);
    // One for the local pointer, three for the tweens about to finish and one for the tween to be
    // cancelled.
    EXPECT_EQ(held.use_count(), 5);
    while (finished[0].running()) game.Frame();
    // The three finished callbacks are released, which leaves the local pointer and the tween not
    // yet cancelled.
    EXPECT_EQ(held.use_count(), 2);
    for (const auto& t : finished) EXPECT_FALSE(t.running());
    cancelled.Cancel();
    // Cancel alone does not promise the release; the next step does, so a frame must run before
    // the count is read.
    game.Frame();
    EXPECT_EQ(held.use_count(), 1);
    // The 40 long tweens and the move; finished and cancelled entries are not counted, whether or
    // not they are still listed.
    EXPECT_EQ(game.world().tweens().count(), 41);
    game.Advance(0.5);
    EXPECT_TRUE(move.running());
    game.Advance(0.5);
    EXPECT_EQ(o.localPosition(), (Vec3{6, 0, 0}));
    EXPECT_FALSE(move.running());
    EXPECT_EQ(game.world().tweens().count(), 40);
}

// An update callback given to a running tween is called from its next step on, with the tween's value;
// one taken away (an empty one) is called no more, and the tween still ends.
TEST(Tweens, AnUpdateCallbackGivenOrTakenWhileItRuns) {
    HeadlessGame game;
    auto& o = game.world().Create("Meter");
    std::vector<float> seen;
    engine::TweenHandle t = engine::Tween::Value(o, 0, 10, 1).SetEase(engine::Ease::Linear);
    game.Advance(0.25);
    EXPECT_TRUE(seen.empty());
    // Given at a quarter of the way, so the values seen start after about 2.5 and reach about 5
    // after the next 0.25 s.
    t.OnUpdate([&](float v) { seen.push_back(v); });
    game.Advance(0.25);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 5, 0.2f);
    const size_t calls = seen.size();
    // Calling an empty std::function throws, so the tween has to take it as no callback at all.
    t.OnUpdate(std::function<void(float)>{});
    // Runs past the end at 1 s, so not even the end value may reach the callback taken away.
    game.Advance(1);
    EXPECT_EQ(seen.size(), calls);
    EXPECT_FALSE(t.running());
}

TEST(Clips, EventsFireOnceAtTheirTimes) {
    HeadlessGame game;
    auto& prompt = game.world().Create("LevelComplete_Prompt");
    auto& r = prompt.Add<Receiver>();
    auto& anim = prompt.Add<engine::Animation>();
    // The fields go by position: after the events come the scale from start to end, the fade, and
    // the slide of the position. An empty pair of braces leaves that part of the look alone.
    anim.AddClip({"LevelComplete_Prompt_In",
                  1.0f,
                  false,
                  {{0.0f, "Event", std::string("start")},
                   {0.5f, "Event", std::string("half")},
                   {1.0f, "Event", std::string("end")}},
                  std::pair{Vec3{0, 0, 0}, Vec3{1, 1, 1}},
                  {},
                  {}});
    anim.Play("LevelComplete_Prompt_In");
    // Play shows the first look itself, before a frame has run, so the prompt does not flash at
    // its full size.
    EXPECT_EQ(prompt.localScale(), (Vec3{0, 0, 0}));
    game.Advance(0.25);
    EXPECT_NEAR(anim.normalizedTime(), 0.25f, 0.02f);
    // Far past the clip's end, to show that no event is passed twice.
    game.Advance(2);
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[0].first, "start");
    // The event at time 0 comes with the first frame, not from within Play. At 60 frames a second,
    // the one at 0.5 s falls on frame 30 and the one at 1 s on frame 60.
    EXPECT_EQ(r.events[0].second, 1u);
    EXPECT_EQ(r.events[1].second, 30u);
    EXPECT_EQ(r.events[2].second, 60u);
    EXPECT_FALSE(anim.isPlaying());
    // A clip that has ended stays at 1 and does not fall back to 0.
    EXPECT_EQ(anim.normalizedTime(), 1.0f);
    EXPECT_EQ(prompt.localScale(), (Vec3{1, 1, 1}));
    EXPECT_THROW(anim.Play("Nope"), engine::ProgrammingError);
}

// A clip's fade goes to the object's canvas group, else its sprite, else its graphic, and to that one only.
// A clip replaced while it plays passes the events of the new one, even after the old one's last, and
// shows its look.
TEST(Clips, AClipReplacedWhileItPlaysPassesItsNewEvents) {
    HeadlessGame game;
    auto& prompt = game.world().Create("Prompt");
    auto& r = prompt.Add<Receiver>();
    auto& anim = prompt.Add<engine::Animation>();
    anim.AddClip({"Pop", 1.0f, false, {{0.2f, "Event", std::string("early")}}, {}, {}, {}});
    anim.Play("Pop");
    // At 0.5 s the clip has passed its one event, so anything remembered about having no events
    // left must be dropped when the clip is replaced.
    game.Advance(0.5);
    ASSERT_EQ(r.events.size(), 1u);
    anim.AddClip({"Pop", 1.0f, false, {{0.8f, "Event", std::string("late")}}, {}, {}, {}});
    // The replacement keeps the time already played: 0.5 + 0.5 reaches 1 s and passes the new
    // event at 0.8 s.
    game.Advance(0.5);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[1].first, "late");

    // A clip without events or look, replaced by one with both, passes the new events and shows the look.
    auto& plain = game.world().Create("Plain");
    auto& grown = plain.Add<Receiver>();
    auto& clips = plain.Add<engine::Animation>();
    // With neither events nor look there is nothing to do per frame, a state that the replacement
    // below has to end.
    clips.AddClip({"Grow", 1.0f, false, {}, {}, {}, {}});
    clips.Play("Grow");
    game.Advance(0.25);
    clips.AddClip({"Grow",
                   1.0f,
                   false,
                   {{0.5f, "Event", std::string("grown")}},
                   std::pair{Vec3{0, 0, 0}, Vec3{2, 2, 2}},
                   {},
                   {}});
    // Time is now 0.25 + 0.5 = 0.75 s: past the event at 0.5 s, and three quarters of the way from
    // 0 to 2 gives a scale of 1.5.
    game.Advance(0.5);
    ASSERT_EQ(grown.events.size(), 1u);
    EXPECT_NEAR(plain.localScale().x, 1.5f, 0.05f);
}

// A state played through shows its last look every frame, over any other setting, and a state replaced
// after its end shows the new one's last look, slid from where the state started.
TEST(Clips, AStatePlayedThroughKeepsShowingItsLastLook) {
    HeadlessGame game;
    auto& door = game.world().Create("Door");
    door.SetLocalPosition({1, 0, 0});
    auto& a = door.Add<engine::Animator>();
    // The slide is an offset from where the object stood when the state started: (1, 0, 0) plus
    // (0, 3, 0) ends at (1, 3, 0).
    a.AddState({"Open",
                0.5f,
                false,
                {},
                std::pair{Vec3{0, 0, 0}, Vec3{2, 2, 2}},
                {},
                std::pair{Vec3{0, 0, 0}, Vec3{0, 3, 0}}});
    a.Play("Open");
    game.Advance(1.0);
    EXPECT_EQ(door.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(door.localPosition(), (Vec3{1, 3, 0}));
    // The state ended half a second ago, yet both settings must be overwritten by the next frames.
    door.SetLocalScale({5, 5, 5});
    door.SetLocalPosition({0, 0, 0});
    game.Advance(0.1);
    EXPECT_EQ(door.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(door.localPosition(), (Vec3{1, 3, 0}));
    a.AddState({"Open",
                0.5f,
                false,
                {},
                std::pair{Vec3{0, 0, 0}, Vec3{4, 4, 4}},
                {},
                std::pair{Vec3{0, 0, 0}, Vec3{0, -1, 0}}});
    game.Advance(0.1);
    EXPECT_EQ(door.localScale(), (Vec3{4, 4, 4}));
    // Still measured from the first place, (1, 0, 0): neither the slide already shown nor the
    // position set by hand becomes the new start.
    EXPECT_EQ(door.localPosition(), (Vec3{1, -1, 0}));
}

TEST(Clips, AFadeSetsTheAlphaOfTheGroupElseTheSpriteElseTheGraphic) {
    enum Has { GroupAndImage, SpriteAndImage, ImageOnly };
    for (Has has : {GroupAndImage, SpriteAndImage, ImageOnly}) {
        SCOPED_TRACE(has);
        HeadlessGame game;
        auto& o = game.world().Create("Panel");
        // The components not wanted in this round stay null, and the choice of the faded one below
        // goes by that.
        auto* group = has == GroupAndImage ? &o.Add<engine::CanvasGroup>() : nullptr;
        auto* sprite = has == SpriteAndImage ? &o.Add<engine::SpriteRenderer>() : nullptr;
        // The image is there in every round, so it can show that a fade which found a better
        // target left it alone.
        auto& image = o.Add<engine::Image>();
        engine::AnimClip fade;
        fade.name = "Fade";
        fade.fade = std::pair{0.0f, 1.0f};
        auto& clips = o.Add<engine::Animation>();
        clips.AddClip(fade);
        // Without a name, Play takes the clip that was added.
        clips.Play();
        game.Advance(0.5);
        const float faded = group ? group->alpha : sprite ? sprite->color.a : image.color.a;
        EXPECT_NEAR(faded, 0.5f, 0.02f);
        // With an image alone, the image is the faded one, so its alpha is not expected to stay at
        // 1.
        if (has != ImageOnly) {
            EXPECT_EQ(image.color.a, 1.0f);
        }
    }
}

// A copy made while a clip plays goes on with its own clip, after the original is gone.
TEST(Clips, ACopyPlaysItsOwnClipOnceTheOriginalIsGone) {
    HeadlessGame game;
    engine::World& w = game.world();
    auto& star = w.Create("Star");
    engine::AnimClip grow;
    grow.name = "Grow";
    grow.scale = std::pair{Vec3{0, 0, 0}, Vec3{2, 2, 2}};
    auto& clips = star.Add<engine::Animation>();
    clips.AddClip(grow);
    clips.Play();
    // The animator drives the same scale as the animation, from the same clip and at the same
    // time, so the two agree on every frame.
    auto& looks = star.Add<engine::Animator>();
    looks.AddState(grow);
    looks.SetDefaultState("");  // played by hand: a copy does not start it again
    looks.Play("Grow");
    game.Advance(0.25);
    // Copied a quarter of the way in: the copy must carry on from there, since starting again
    // would give 0.25 and not 0.5 below.
    auto& copy = w.Instantiate(star);
    // Once the original is gone, a copy that still pointed at its clips would read freed memory.
    w.Destroy(star);
    game.Advance(0.25);
    EXPECT_TRUE(copy.Require<engine::Animation>().isPlaying());
    EXPECT_NEAR(copy.Require<engine::Animation>().normalizedTime(), 0.5f, 0.02f);
    EXPECT_NEAR(copy.Require<engine::Animator>().normalizedTime(), 0.5f, 0.02f);
    EXPECT_NEAR(copy.localScale().x, 1.0f, 0.05f);  // halfway to 2
}

TEST(Clips, AnimatorStatesParametersAndTransitions) {
    HeadlessGame game;
    auto& door = game.world().Create("Door");
    auto& r = door.Add<Receiver>();
    auto& a = door.Add<engine::Animator>();
    a.AddState({"Idle", 1, true, {}, {}, {}, {}});
    // The event lies exactly on the state's last moment, so it must be passed before the
    // transition leaves the state.
    a.AddState({"ShutterOpen 1", 0.5f, false, {{0.5f, "Event", std::string("opened")}}, {}, {}, {}});
    a.AddState({"Open", 1, true, {}, {}, {}, {}});
    // It has no condition; the last field makes it wait until the state has played through, here
    // 0.5 s.
    a.AddTransition({"ShutterOpen 1", "Open", nullptr, true});
    a.AddTransition(
        {"Idle", "ShutterOpen 1", [](engine::Animator& an) { return an.ConsumeTrigger("open"); }});
    a.Play("Idle");
    a.SetFloat("Front", 1);
    EXPECT_EQ(a.GetFloat("Front"), 1);
    // The condition is asked in each of these frames and must hold the animator in Idle until the
    // trigger is set.
    game.Frames(3);
    EXPECT_EQ(a.currentState(), "Idle");
    a.SetTrigger("open");
    game.Frame();
    EXPECT_EQ(a.currentState(), "ShutterOpen 1");
    game.Advance(0.6);
    EXPECT_EQ(a.currentState(), "Open");
    EXPECT_EQ(r.events.size(), 1u);
}

// A transition on a float parameter: taken from any state while the parameter equals its value, unless the
// state is already the target; a parameter set only after the first checks is found once it exists, and
// a copied animator reads its own; a state played or a parameter set after quiet frames is seen.
TEST(Clips, AnimatorTransitionsOnAFloatParameter) {
    HeadlessGame game;
    auto& chef = game.world().Create("Chef");
    auto& a = chef.Add<engine::Animator>();
    for (const char* state : {"Idle", "Walk", "Run"}) a.AddState({state, 1, true, {}, {}, {}, {}});
    for (auto [state, speed] : {std::pair{"Walk", 1.0f}, std::pair{"Run", 2.0f}}) {
        // No source state is given, which lets the transition start from any state.
        engine::Animator::Transition t;
        t.to = state;
        t.parameter = "Speed";
        t.equals = speed;
        a.AddTransition(std::move(t));
    }
    a.Play("Idle");
    game.Frames(2);
    EXPECT_EQ(a.currentState(), "Idle") << "no parameter yet reads as 0";
    // Another parameter is set first, so Speed does not get the first place and a lookup that
    // assumed it would fail.
    a.SetFloat("Other", 1);
    a.SetFloat("Speed", 1);
    game.Frame();
    EXPECT_EQ(a.currentState(), "Walk");
    // Speed still equals 1, so a transition taken again would set the time back; a growing time
    // shows that it is not.
    const float walked = a.normalizedTime();
    game.Frame();
    EXPECT_GT(a.normalizedTime(), walked) << "not started again while in the state";
    a.SetFloat("Speed", 2);
    game.Frame();
    EXPECT_EQ(a.currentState(), "Run");
    auto& copy = game.world().Instantiate(chef).Require<engine::Animator>();
    // The copy starts in Run with its own Speed of 2; changing that must move the copy alone.
    copy.SetFloat("Speed", 1);
    game.Frames(2);
    EXPECT_EQ(copy.currentState(), "Walk");
    EXPECT_EQ(a.currentState(), "Run");
    const float copyWalked = copy.normalizedTime();
    game.Frame();
    EXPECT_GT(copy.normalizedTime(), copyWalked) << "the copy knows it plays its own target";
    // Quiet frames do not hide what changes later: a state played by hand, a parameter set by its place.
    game.Frames(3);
    a.Play("Idle");
    game.Frame();
    EXPECT_EQ(a.currentState(), "Run") << "left again while the parameter holds";
    game.Frames(2);
    // Writes through the parameter's place instead of its name, and must wake the transition
    // checks just as SetFloat does.
    a.SetFloatAt(a.FloatSlot("Speed"), 1);
    game.Frame();
    EXPECT_EQ(a.currentState(), "Walk");
}

TEST(Taps, WorldColliderFirstThenTheButtonUnderTheSamePoint) {
    HeadlessGame game;
    auto& w = game.world();
    std::vector<std::string> order;
    struct Stand : engine::Behaviour<Stand> {
        // Has no initial value, so it must be set right after Add and before any tap.
        std::vector<std::string>* order;
        void OnTap() override { order->push_back("stand"); }
    };
    auto& stand = w.Create("3");
    stand.Add<engine::Collider2D>();
    stand.Add<Stand>().order = &order;
    stand.SetPosition({0, 0, 0});
    auto& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
    auto& overlay = w.Create("Tutorial_Tap_Btn", &canvas);
    // Covers the whole 1280 by 720 screen, so the button lies under whatever point is tapped.
    overlay.Add<engine::RectTransform>().size = {1280, 720};
    overlay.Add<engine::Image>();
    auto& btn = overlay.Add<engine::Button>();
    btn.AddListener([&] { order.push_back("overlay"); });
    // One tap reaches both: the world collider does not use it up, and the order of the entries
    // shows which came first.
    game.Tap("3");
    EXPECT_EQ(order, (std::vector<std::string>{"stand", "overlay"}));

    // A canvas group that does not block lets taps through; one that is not interactable locks buttons.
    auto& group = overlay.Add<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    order.clear();
    game.Tap("3");
    EXPECT_EQ(order, (std::vector<std::string>{"stand"}));
    group.blocksRaycasts = true;
    group.interactable = false;
    // TryClick reports a locked button by returning false, where Click throws.
    EXPECT_FALSE(game.TryClick("Tutorial_Tap_Btn"));
    group.interactable = true;
    game.Click("Tutorial_Tap_Btn");
    EXPECT_EQ(order.back(), "overlay");
    btn.interactable = false;
    EXPECT_THROW(game.Click("Tutorial_Tap_Btn"), engine::ProgrammingError);
}

TEST(Taps, TheTopmostColliderTakesTheTapAndCoveredTargetsFailLoudly) {
    HeadlessGame game;
    auto& w = game.world();
    auto& back = w.Create("Floor");
    // Both objects stand at the same place, so the floor's centre is also covered by the smaller
    // collider in front.
    back.Add<engine::Collider2D>().size = {20, 20};
    back.Add<engine::SpriteRenderer>().sortingOrder = 0;
    auto& r1 = back.Add<Receiver>();
    auto& front = w.Create("1001");
    front.Add<engine::Collider2D>();
    // The higher sorting order decides which of the two overlapping colliders is on top.
    front.Add<engine::SpriteRenderer>().sortingOrder = 5;
    auto& r2 = front.Add<Receiver>();
    game.Tap("1001");
    EXPECT_EQ(r2.taps.size(), 1u);
    EXPECT_TRUE(r1.taps.empty());
    EXPECT_THROW(game.Tap("Floor"), engine::ProgrammingError);  // the shelf covers the floor's centre
}

TEST(Taps, ScreenPointsMapToRectanglesAndTriggersReportOverlap) {
    HeadlessGame game;
    auto& w = game.world();
    auto& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>().scaleFactor = 2;
    auto& page = w.Create("Page", &canvas);
    page.SetLocalPosition({100, 0, 0});
    auto& rect = page.Add<engine::RectTransform>();
    engine::Vec2 local;
    // From the screen's centre (640, 360) the point is off by (300, 40); halved by the scale
    // factor that is (150, 20), and less the page's own 100 it is (50, 20).
    ASSERT_TRUE(w.ui().ScreenPointToLocalPointInRectangle(rect, {640 + 300, 360 + 40}, local));
    EXPECT_FLOAT_EQ(local.x, 50);
    EXPECT_FLOAT_EQ(local.y, 20);

    struct Zone : engine::Behaviour<Zone> {
        int enters = 0, exits = 0;
        void OnTriggerEnter(engine::Component&) override { ++enters; }
        void OnTriggerExit(engine::Component&) override { ++exits; }
    };
    auto& centre = w.Create("Centre", &canvas);
    // The zone is the trigger and gets the calls; the item is a plain collider that moves in and
    // out.
    centre.Add<engine::Collider2D>().isTrigger = true;
    auto& z = centre.Add<Zone>();
    auto& item = w.Create("Item", &canvas);
    item.Add<engine::Collider2D>();
    item.SetLocalPosition({0.5f, 0, 0});
    game.Frame();
    EXPECT_EQ(z.enters, 1);
    // Far outside the zone, so the next frame must report the exit.
    item.SetLocalPosition({50, 0, 0});
    game.Frame();
    EXPECT_EQ(z.exits, 1);
}

TEST(Widgets, ImageFillIsClampedAndCanvasGroupsMultiply) {
    HeadlessGame game;
    auto& w = game.world();
    auto& outer = w.Create("Prompt");
    outer.Add<engine::CanvasGroup>().alpha = 0.5f;
    auto& inner = w.Create("Ring", &outer);
    inner.Add<engine::CanvasGroup>().alpha = 0.5f;
    auto& img = inner.Add<engine::Image>();
    // Out of range on purpose: 1.7 is kept as 1, and -2 below as 0.
    img.SetFillAmount(1.7f);
    EXPECT_EQ(img.fillAmount(), 1.0f);
    img.SetFillAmount(-2);
    EXPECT_EQ(img.fillAmount(), 0.0f);
    // Alphas multiply up the tree: 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(w.ui().EffectiveAlpha(inner), 0.25f);
}

TEST(RandomDraws, IntRangesAreHalfOpenAndFloatRangesClosed) {
    engine::Random::Seed(7);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) {
        int v = engine::Random::Range(50, 55);
        ASSERT_GE(v, 50);
        ASSERT_LT(v, 55);
        ++seen[v - 50];
    }
    // An even spread gives about 1000 draws to each of the five values; 800 leaves room for
    // chance, and the fixed seed makes the counts repeat.
    for (int c : seen) EXPECT_GT(c, 800);
    // An empty range gives its lower bound, where a plain remainder by the width would divide by
    // zero.
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        float f = engine::Random::Range(0.5f, 1.0f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.0f);
        double d = engine::Random::NextDouble();
        ASSERT_LT(d, 1.0);
    }
    // The same seed must start the same sequence again, whatever was drawn before.
    engine::Random::Seed(7);
    int a = engine::Random::Range(0, 1000);
    engine::Random::Seed(7);
    EXPECT_EQ(engine::Random::Range(0, 1000), a);
}

TEST(Backends, HeadlessRecordsSoundsAndTheFakeDeviceIsSettable) {
    HeadlessGame game;
    engine::Audio::PlayClipAtPoint("ItemClick", {0, 0, 0});
    auto& src = game.world().Create("Music").Add<engine::AudioSource>();
    src.clip = "Menu";
    src.loop = true;
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    src.Stop();
    EXPECT_EQ(game.audio().CountOf("ItemClick"), 1);
    // The clip played at a point, the source's Play and its Stop each count as one event.
    EXPECT_EQ(game.audio().events().size(), 3u);
    game.device().splashFails = true;
    // The failure is handed back to the caller, and the attempt is still counted.
    EXPECT_FALSE(engine::Device::Get().HideSplashView());
    EXPECT_EQ(game.device().splashHides, 1);
}

}  // namespace

namespace {
TEST(Keys, BackKeyIsDownForOneFrameAndHeldUntilReleased) {
    HeadlessGame game;
    // Counts in its own Update, so it sees the keys as a component does, frame by frame.
    struct Watch : engine::Behaviour<Watch> {
        int downs = 0, heldFrames = 0;
        void Update() override {
            if (world().input().GetKeyDown(engine::Key::Back)) ++downs;
            if (world().input().GetKey(engine::Key::Back)) ++heldFrames;
        }
    };
    auto& w = game.world().Create("Canvas").Add<Watch>();
    // A frame with no key held, which must add to neither count.
    game.Frame();
    game.HoldBack(true);
    game.Frames(5);
    game.HoldBack(false);
    // The frames after the release must add nothing to the five held ones.
    game.Frames(2);
    EXPECT_EQ(w.downs, 1);
    EXPECT_EQ(w.heldFrames, 5);
    game.PressBack();
    // No frame is run here after PressBack, so it has to run the press through Update itself.
    EXPECT_EQ(w.downs, 2);
}
}  // namespace

namespace {
TEST(Taps, AnInstantiatedColliderTakesTapsToo) {
    HeadlessGame game;
    // Made inactive, so the template cannot be the one hit, and the copy has to be switched on
    // before it takes taps.
    auto& tpl = game.world().Create("Customer_1", nullptr, false);
    tpl.Add<engine::Collider2D>();
    auto& copy = game.world().Instantiate(tpl);
    copy.SetActive(true);
    copy.SetPosition({2, 1, 0});
    // WorldHit takes a screen point, so the copy's world position is converted first; the result
    // is compared by address to make sure it is the copy.
    EXPECT_EQ(game.world().ui().WorldHit(game.world().ui().WorldToScreen({2, 1, 0})), &copy);
}
}  // namespace
