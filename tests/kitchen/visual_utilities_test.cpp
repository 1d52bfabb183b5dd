// The kitchen's visual helpers: a particle effect's layer and front or back order, a dial turned by
// dragging from a point on it, and a user-interface group that lets taps through while fully opaque.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kitchen/VisualUtilities.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

namespace visual_test {
namespace {

using engine::Object;
using engine::Vec2;

// ---------------------------------------------------------------- particle layer

constexpr char kParticleScreen[] = "ParticleLayerTest";

// Sparks carries the layer component; Glow and Smoke should follow it, while Ember, one level
// deeper, shows where the reach ends. Both children are created after the component is added, so
// their order can only be set later than that.
void BuildParticles(engine::World& w) {
    Object& effects = w.Create("Effects");
    Object& sparks = w.Create("Sparks", &effects);
    sparks.Add<engine::ParticleRenderer>();
    sparks.Add<PartcleLayer>();
    w.Create("Glow", &sparks).Add<engine::ParticleRenderer>();
    w.Create("Label", &sparks);  // no particle effect: left alone
    Object& smoke = w.Create("Smoke", &sparks);
    smoke.Add<engine::ParticleRenderer>();
    w.Create("Ember", &smoke).Add<engine::ParticleRenderer>();  // not a direct child
}

class ParticleLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::RegisterScreen(kParticleScreen, BuildParticles);
        game.Load(kParticleScreen);
    }
    engine::ParticleRenderer& Renderer(const char* path) { return game.Comp<engine::ParticleRenderer>(path); }
    // Ember is the control: it must keep order 0 and the "Default" layer whichever way its
    // ancestors move.
    void ExpectLayer(int order) {
        for (const char* path : {"Effects/Sparks", "Effects/Sparks/Glow", "Effects/Sparks/Smoke"}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(Renderer(path).sortingOrder, order);
            EXPECT_EQ(Renderer(path).sortingLayerName, "Particle");
        }
        EXPECT_EQ(Renderer("Effects/Sparks/Smoke/Ember").sortingOrder, 0);
        EXPECT_EQ(Renderer("Effects/Sparks/Smoke/Ember").sortingLayerName, "Default");
    }
    testing_support::HeadlessGame game;
};

TEST_F(ParticleLayerTest, TheEffectAndItsDirectChildrenMoveBetweenFrontAndBack) {
    EXPECT_EQ(PartcleLayer::instance.get(), &game.Comp<PartcleLayer>("Effects/Sparks"));
    ExpectLayer(PartcleLayer::kFrontOrder);

    game.Get("Effects/Sparks").SendMessage(VELMORRA_METHOD(PartcleLayer, ParticleLayerDown));
    // The logged name is that of the parent, Effects, and not of Sparks, which holds the
    // component.
    EXPECT_TRUE(engine::Debug::Contains("Particle Name Effects"));
    ExpectLayer(PartcleLayer::kBackOrder);
    game.Get("Effects/Sparks").SendMessage(VELMORRA_METHOD(PartcleLayer, ParticleLayerUp));
    ExpectLayer(PartcleLayer::kFrontOrder);
}

TEST_F(ParticleLayerTest, TheLastMadeIsTheInstanceAndAnEffectWithoutParentLogsNoName) {
    // Created without a parent, and after the screen's own component, so it should take over as
    // the instance.
    Object& flash = game.world().Create("Flash");
    flash.Add<engine::ParticleRenderer>();
    auto& layer = flash.Add<PartcleLayer>();
    EXPECT_EQ(PartcleLayer::instance.get(), &layer);
    // No frame has run since Add, so the instance and the front order are both set during Add
    // itself.
    EXPECT_EQ(flash.Require<engine::ParticleRenderer>().sortingOrder, PartcleLayer::kFrontOrder);
    // Emptied so that the last line read below can only come from the call that follows.
    engine::Debug::Clear();
    layer.ParticleLayerDown();
    ASSERT_FALSE(engine::Debug::Lines().empty());
    EXPECT_EQ(engine::Debug::Lines().back().text, "Particle Name ");
    EXPECT_EQ(flash.Require<engine::ParticleRenderer>().sortingOrder, PartcleLayer::kBackOrder);
}

// ---------------------------------------------------------------- dial

constexpr char kDialScreen[] = "CircleTouchTest";
constexpr Vec2 kCentre{640, 360};  // the dial's centre on the screen

void BuildDial(engine::World& w) {
    Object& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
    Object& dial = w.Create("Dial", &canvas);
    // Spans 540 to 740 across and 260 to 460 up, so most drags below leave the dial while still
    // turning it.
    dial.Add<engine::RectTransform>().size = {200, 200};
    dial.Add<engine::Image>();
    dial.Add<CircleTouch>();
}

class CircleTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::RegisterScreen(kDialScreen, BuildDial);
        game.Load(kDialScreen);
    }
    CircleTouch& Dial() { return game.Comp<CircleTouch>("Canvas/Dial"); }
    float Angle() { return game.Get("Canvas/Dial").localRotation(); }
    // A pointer event, then the frame that handles it.
    void Pointer(engine::PointerInput::Kind kind, Vec2 at) {
        game.world().input().QueuePointer(kind, at);
        game.Frame();
    }
    void Down(Vec2 at) { Pointer(engine::PointerInput::Kind::Down, at); }
    void MoveTo(Vec2 at) { Pointer(engine::PointerInput::Kind::Move, at); }
    void Up(Vec2 at) { Pointer(engine::PointerInput::Kind::Up, at); }
    testing_support::HeadlessGame game;
};

// The step is the distance from the start over 20, taken off the angle above the start and added
// below it, and applied only when it differs from the last step. Negative angles wrap: 0 - 10
// reads as 350.
TEST_F(CircleTouchTest, EachNewDistanceFromTheStartTurnsTheDialByItOverTwenty) {
    Down(kCentre);
    EXPECT_TRUE(Dial().istouch);
    EXPECT_EQ(Dial().Start_Pos, (engine::Vec3{640, 360, 0}));
    EXPECT_TRUE(engine::Debug::Contains("Start Pos (640.0, 360.0, 0.0)"));
    EXPECT_EQ(Angle(), 0);

    struct Move {
        Vec2 offset;  // from the start point
        // On top of the one frame MoveTo already runs, so 0 still means the move was handled once.
        int frames;   // frames held there after the move
        float angle;
    };
    // The angles add up from row to row, so the order matters: 335 - 12.5 = 322.5, then + 10 =
    // 332.5, and at last + 5 = 337.5.
    const Move moves[] = {
        {{0, 200}, 0, 350},      // 200 above: down by 10 in that frame
        {{0, 200}, 30, 350},     // resting turns nothing
        {{0, 300}, 0, 335},      // a new distance: down by the whole 15 again
        {{150, 200}, 0, 322.5},  // the distance, not the height: 250 over 20
        {{0, -200}, 0, 332.5},   // below the start the dial turns up
        {{200, 0}, 0, 332.5},    // level with the start: nothing
        {{0, -100}, 5, 337.5},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << m.offset.x << ", " << m.offset.y);
        MoveTo(kCentre + m.offset);
        game.Frames(m.frames);
        EXPECT_FLOAT_EQ(Angle(), m.angle);
    }
    // prev keeps the last step, 100 / 20, and is what a resting pointer is compared with.
    EXPECT_FLOAT_EQ(Dial().prev, 5);

    // The drag ends where the pointer is let go, even off the dial.
    Up({1000, 100});
    EXPECT_FALSE(Dial().istouch);
    // isStop lasts for one frame: set in the frame that handles the release, cleared by the next.
    EXPECT_TRUE(Dial().isStop);
    EXPECT_TRUE(engine::Debug::Contains("End Pos (1000.0, 100.0, 0.0)"));
    game.Frame();
    EXPECT_FALSE(Dial().isStop);
    // Were the drag still on, 400 above would take off 20 and give 317.5.
    MoveTo(kCentre + Vec2{0, 400});
    EXPECT_FLOAT_EQ(Angle(), 337.5);
}

// Ending a drag doesn't reset prev, so the step of 10 from the first drag still counts when the
// second begins.
TEST_F(CircleTouchTest, TheLastStepCarriesIntoTheNextDragStartedByName) {
    Down(kCentre);
    MoveTo(kCentre + Vec2{0, 200});
    Up(kCentre + Vec2{0, 200});
    ASSERT_FLOAT_EQ(Angle(), 350);

    // The next drag, its operations called by name, starts from where the pointer is.
    const Vec2 start{300, 300};
    // The message carries no position, so the pointer has to be in place before it is sent. This
    // point lies off the dial, where the drag is begun by name instead of by a press.
    MoveTo(start);
    game.Get("Canvas/Dial").SendMessage(VELMORRA_METHOD(CircleTouch, CircleTouchStart));
    EXPECT_EQ(Dial().Start_Pos, (engine::Vec3{300, 300, 0}));
    MoveTo(start + Vec2{0, 200});  // the same step as the last one: no turn
    EXPECT_FLOAT_EQ(Angle(), 350);
    // 220 / 20 = 11 differs from the kept 10, so the whole 11 comes off: 350 - 11 = 339.
    MoveTo(start + Vec2{0, 220});
    EXPECT_FLOAT_EQ(Angle(), 339);
    game.Get("Canvas/Dial").SendMessage(VELMORRA_METHOD(CircleTouch, CircleTouchEnd));
    EXPECT_FALSE(Dial().istouch);
    EXPECT_TRUE(engine::Debug::Contains("End Pos (300.0, 520.0, 0.0)"));
}

// ---------------------------------------------------------------- tap-through group

struct GroupCase {
    const char* what;
    float alpha;
    bool catches;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GroupCase; without it a case is printed as raw bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.what; }

class IgnoreTransparentAreaTest : public ::testing::TestWithParam<GroupCase> {
protected:
    static constexpr char kScreen[] = "IgnoreTransparentAreaTest";
    testing_support::HeadlessGame game;
};

TEST_P(IgnoreTransparentAreaTest, TheGroupCatchesTapsExactlyWhenNotFullyOpaque) {
    const GroupCase& c = GetParam();
    int pressed = 0;
    // Each case registers its own builder under the same name; alpha is copied in, while pressed
    // is shared with the listener so the test can read the count.
    engine::World::RegisterScreen(kScreen, [&pressed, alpha = c.alpha](engine::World& w) {
        Object& canvas = w.Create("Canvas");
        canvas.Add<engine::Canvas>();
        Object& behind = w.Create("Behind", &canvas);
        behind.Add<engine::RectTransform>().size = {400, 400};
        behind.Add<engine::Image>();
        behind.Add<engine::Button>().AddListener([&pressed] { ++pressed; });
        // The same size as Behind and created after it, so it lies on top and every tap on the
        // button has to pass it.
        Object& cover = w.Create("Cover", &canvas);
        cover.Add<engine::RectTransform>().size = {400, 400};
        cover.Add<engine::Image>();
        cover.Add<IgnoreTransparentArea>();
        // The group and its alpha come after the component that reads them, so the decision must
        // wait until the screen is built.
        cover.Add<engine::CanvasGroup>().alpha = alpha;
    });
    game.Load(kScreen);
    auto& group = game.Comp<engine::CanvasGroup>("Canvas/Cover");
    EXPECT_EQ(group.blocksRaycasts, c.catches);
    game.TapAt({640, 360});
    EXPECT_EQ(pressed, c.catches ? 0 : 1);

    // Decided once: a later alpha changes nothing.
    group.alpha = c.catches ? 1.0f : 0.5f;
    // Gives a component that checked every frame the chance to change its mind, which would fail
    // the next check.
    game.Frames(2);
    EXPECT_EQ(group.blocksRaycasts, c.catches);
    game.TapAt({640, 360});
    // The count runs on from the first tap: 2 means both went through, the second with alpha at
    // 0.5.
    EXPECT_EQ(pressed, c.catches ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Alpha, IgnoreTransparentAreaTest,
                         ::testing::Values(GroupCase{"Opaque", 1, false}, GroupCase{"Half", 0.5f, true},
                                           GroupCase{"Clear", 0, true}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                             return std::string(info.param.what);
                         });

// A missing group is reported by the object's name instead of failing, and already during Add, as
// no frame runs here.
TEST(IgnoreTransparentAreaAlone, AnObjectWithoutACanvasGroupIsLeftAsItIs) {
    testing_support::HeadlessGame game;
    game.world().Create("Panel").Add<IgnoreTransparentArea>();
    EXPECT_TRUE(engine::Debug::Contains("\"Panel\" has no canvas group to set"));
}

}  // namespace
}  // namespace visual_test
