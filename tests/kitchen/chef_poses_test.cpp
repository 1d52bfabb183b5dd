// The chef's poses: the walking pose by the direction of the walk (band edges included) with its
// animator's value by the hands, the front idle pose, the held items following the pose on show, and the
// win dance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kitchen/HandPosition.h"
#include "kitchen/KitchenFixture.h"

namespace kitchen_test {
namespace {

// Checks the chef's looks by asking the band lookup directly and then by running the kitchen. In
// the running tests a level is played first, a walk target or a tap goes into the queue, and
// stepping frames lets the chef choose a pose, move and arrive. Results are read from Current_pos,
// from the animator parameter named after the pose, and from the two hand holders, which move from
// pose to pose.
struct BandCase {
    float degrees;
    const char* pose;
    const char* parameter;
};

// A band holds its upper edge but not its lower one: 10 is still Left, and the next float above 10
// is Left Down. The first band also takes 0 itself.
TEST(ChefPoseBands, EveryEdgeBelongsToTheBandBelowIt) {
    const float above = std::numeric_limits<float>::infinity();
    // nextafter gives the neighbouring float, so an edge that is off by the smallest step shows
    // up; a fixed small offset could miss it.
    auto justAbove = [&](float d) { return std::nextafter(d, above); };
    auto justBelow = [&](float d) { return std::nextafter(d, -above); };
    const BandCase cases[] = {
        {0, "Char_Pos_Left", "Left"},
        {justBelow(10), "Char_Pos_Left", "Left"},
        {10, "Char_Pos_Left", "Left"},
        {justAbove(10), "Char_Pos_Left_Down", "Left Down"},
        {justBelow(30), "Char_Pos_Left_Down", "Left Down"},
        {30, "Char_Pos_Left_Down", "Left Down"},
        {justAbove(30), "Char_Pos_Front", "Front"},
        {justBelow(150), "Char_Pos_Front", "Front"},
        {150, "Char_Pos_Front", "Front"},
        {justAbove(150), "Char_Pos_Right_Down", "Right Down"},
        {justBelow(180), "Char_Pos_Right_Down", "Right Down"},
        {180, "Char_Pos_Right_Down", "Right Down"},
        {justAbove(180), "Char_Pos_Right", "Right"},
        {justBelow(190), "Char_Pos_Right", "Right"},
        {190, "Char_Pos_Right", "Right"},
        {justAbove(190), "Char_Pos_Right_Up", "Right Up"},
        {justBelow(220), "Char_Pos_Right_Up", "Right Up"},
        {220, "Char_Pos_Right_Up", "Right Up"},
        {justAbove(220), "Char_Pos_Back", "Back"},
        {justBelow(330), "Char_Pos_Back", "Back"},
        {330, "Char_Pos_Back", "Back"},
        {justAbove(330), "Char_Pos_Left_Up", "Left Up"},
        {359.99f, "Char_Pos_Left_Up", "Left Up"},
        {360, "Char_Pos_Left_Up", "Left Up"},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.degrees);
        const ChefHandler::PoseBand* band = ChefHandler::BandOf(c.degrees);
        ASSERT_NE(band, nullptr);
        EXPECT_STREQ(band->pose, c.pose);
        EXPECT_STREQ(band->parameter, c.parameter);
    }
    // An angle that is not a number, or lies outside 0 to 360, has no band, so code that calls the
    // lookup has to expect null.
    EXPECT_EQ(ChefHandler::BandOf(std::nanf("")), nullptr);
    EXPECT_EQ(ChefHandler::BandOf(justAbove(360)), nullptr);  // past the last band
    EXPECT_EQ(ChefHandler::BandOf(justBelow(0)), nullptr);
}

// The offsets lead to an angle that is 0 to the left and grows through 90 for down, 180 for right
// and 270 for up.
struct WalkCase {
    const char* what;
    float dx, dy;     // the walk target from the chef
    int right, left;  // hand values while walking
    const char* pose;
    const char* parameter;
    float value;
};

class ChefWalkPoseTest : public KitchenTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ChefWalkPoseTest, FirstStepShowsThePoseOfTheDirection) {
    const WalkCase& c = GetParam();
    Play(4);
    ChefHandler& chef = Chef();
    chef.RightHandValue = c.right;
    chef.LeftHandValue = c.left;
    engine::Object& target = game.world().Create("Target");
    // The target is placed relative to the chef, so dx and dy alone set the direction. It is at
    // least 3 units away and a frame's step is 9 / 60 = 0.15, so the chef is still walking when
    // the pose is read.
    target.SetPosition(chef.object().position() + engine::Vec3(c.dx, c.dy, 0));
    Queue().QueueTapTarget(target, 0);
    game.Frame();

    ASSERT_TRUE(chef.Current_pos);
    EXPECT_EQ(chef.Current_pos->name(), c.pose);
    EXPECT_TRUE(chef.Current_pos->activeSelf());
    EXPECT_EQ(chef.Current_pos->Require<engine::Animator>().GetFloat(c.parameter), c.value);
    // Counting the active poses catches an earlier pose left on, which the checks on Current_pos
    // would not notice.
    int shown = 0;
    for (const auto& child : chef.object().children())
        shown += child->name().starts_with("Char_Pos_") && child->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(Queue().isDirectionChange);
}

// Worked angles: (-3, -1) gives about 18.4, in Left Down; (3, 0) gives 180, which still belongs to
// Right Down; (3, 0.2) gives about 183.8, in Right; (3, 1.5) about 206.6, in Right Up; (-3, 1)
// about 341.6, in Left Up.
INSTANTIATE_TEST_SUITE_P(
    Directions, ChefWalkPoseTest,
    ::testing::Values(
        WalkCase{"LeftEmptyHanded", -3, 0, 0, 0, "Char_Pos_Left", "Left", ChefHandler::FreeWalk},
        WalkCase{"LeftDown", -3, -1, 0, 0, "Char_Pos_Left_Down", "Left Down", ChefHandler::FreeWalk},
        WalkCase{"DownIsFront", 0, -3, 3, 0, "Char_Pos_Front", "Front", ChefHandler::FillRightHand},
        WalkCase{"StraightRightIsRightDown", 3, 0, 0, 3, "Char_Pos_Right_Down", "Right Down",
                 ChefHandler::FillLeftHand},
        WalkCase{"RightAHairUp", 3, 0.2f, 3, 3, "Char_Pos_Right", "Right", ChefHandler::FillBothHand},
        WalkCase{"RightUp", 3, 1.5f, 0, 0, "Char_Pos_Right_Up", "Right Up", ChefHandler::FreeWalk},
        WalkCase{"UpIsBack", 0, 3, 404, 0, "Char_Pos_Back", "Back", ChefHandler::FillRightHand},
        WalkCase{"LeftUp", -3, 1, 0, 0, "Char_Pos_Left_Up", "Left Up", ChefHandler::FreeWalk}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.what); });

TEST_F(KitchenTest, ThePoseIsChosenOncePerWalkSegment) {
    Play(4);
    engine::Object& target = game.world().Create("Target");
    const engine::Vec3 start = Chef().object().position();
    target.SetPosition(start + engine::Vec3(-4, 0, 0));
    Queue().QueueTapTarget(target, 0);
    game.Frame();
    EXPECT_EQ(Chef().Current_pos->name(), "Char_Pos_Left");
    // The target moves above the chef: the direction follows, the pose does not.
    target.SetPosition(Chef().object().position() + engine::Vec3(0, 3, 0));
    game.Frames(3);
    EXPECT_EQ(Chef().Current_pos->name(), "Char_Pos_Left");
    EXPECT_NEAR(Chef().angle.degrees(), 270, 0.5);
    // The next segment starts with a new choice.
    engine::Object& next = game.world().Create("Next");
    // This lies 3 units below the first target, so after arriving there the chef walks straight
    // down, at 90 degrees.
    next.SetPosition(target.position() + engine::Vec3(0, -3, 0));
    Queue().QueueTapTarget(next, 0);
    WalkOne();
    game.Frame();
    EXPECT_EQ(Chef().Current_pos->name(), "Char_Pos_Front");
    // An arrival also shows the front pose, so its name alone would not prove a new choice; the
    // walking value does.
    EXPECT_EQ(Chef().Char_Pos_Front->Require<engine::Animator>().GetFloat("Front"), ChefHandler::FreeWalk);
}

TEST_F(KitchenTest, ArrivalShowsTheFrontIdleValueOfTheHands) {
    Play(4);
    auto& front = Chef().Char_Pos_Front->Require<engine::Animator>();
    EXPECT_EQ(front.GetFloat("Front"), ChefHandler::FrontIdle);
    game.Tap("Items/3");
    WalkAll();
    EXPECT_EQ(Chef().Current_pos.get(), Chef().Char_Pos_Front.get());
    EXPECT_EQ(front.GetFloat("Front"), ChefHandler::FrontIdleFillRightHand);
    EXPECT_TRUE(Chef().isIdle);
    game.Tap("Items/3");
    EXPECT_EQ(front.GetFloat("Front"), ChefHandler::FrontIdleFillBothHand);
    // Writing the hand value does not touch the animator. Queueing the place where the chef
    // already stands, with tap ID 0, gives an arrival that takes nothing and sets the idle value
    // again from the hands.
    Chef().RightHandValue = 0;  // as a machine takes the right hand's item
    Queue().QueueTapTarget(*Queue().ServePosition(1), 0);
    game.Frame();
    EXPECT_EQ(front.GetFloat("Front"), ChefHandler::FrontIdleFillLeftHand);
    // The animator's state follows the value.
    game.Frame();
    EXPECT_EQ(front.currentState(), "IdleFillLeftHand");
}

TEST_F(KitchenTest, HeldItemsSitInTheHandsOfThePoseOnShow) {
    Play(4);
    ChefHandler& chef = Chef();
    auto expectHeld = [&](const char* pose, float scale) {
        SCOPED_TRACE(pose);
        const auto& anchors = chef.Current_pos->Require<HandPosition>();
        EXPECT_EQ(chef.Current_pos->name(), pose);
        for (auto [holder, anchor] :
             {std::pair{chef.RightHand, anchors.RightHand}, std::pair{chef.LeftHand, anchors.LeftHand}}) {
            // The holder is a child of the pose's anchor at zero offset, so it moves with the
            // anchor; a sorting order one above the anchor's draws the item over it.
            EXPECT_EQ(holder->parent(), anchor.get());
            EXPECT_EQ(holder->localPosition(), engine::Vec3(0, 0, 0));
            EXPECT_EQ(holder->localScale(), engine::Vec3(scale, scale, scale));
            EXPECT_EQ(holder->localRotation(), 0);
            EXPECT_EQ(holder->Require<engine::SpriteRenderer>().sortingOrder,
                      anchor->Require<engine::SpriteRenderer>().sortingOrder + 1);
        }
    };
    expectHeld("Char_Pos_Front", HandPosition::kHeldScale);
    game.Tap("Items/3");  // up to the left: the back pose
    expectHeld("Char_Pos_Back", HandPosition::kHeldScale);
    // A holder left under the hidden front pose would be inactive in the hierarchy, and the item
    // would vanish during the walk.
    EXPECT_TRUE(chef.RightHand->activeInHierarchy());
    // AgainSet brings the holders to full scale without moving them to another pose; the next
    // change of pose puts the held scale back.
    chef.Current_pos->SendMessage(VELMORRA_METHOD(HandPosition, AgainSet));
    expectHeld("Char_Pos_Back", 1.0f);
    WalkAll();
    expectHeld("Char_Pos_Front", HandPosition::kHeldScale);
    EXPECT_EQ(Held(chef.RightHand), "Food Object Without Shadow/3");
}

TEST_F(KitchenTest, TheWinDanceEndsInTheLevelWinTwoAndAHalfSecondsLater) {
    Play(4);
    auto& hud = game.Get("Canvas").Add<CallProbe>();
    game.Tap("Items/3");
    WalkAll();
    ChefHandler& chef = Chef();
    AccessVariables::isGamePlay = false;  // the level end stops play before the win
    chef.ChefWin();
    EXPECT_EQ(game.audio().CountOf("ChefDance"), 1);
    EXPECT_EQ(chef.Current_pos.get(), chef.Char_Pos_Win.get());
    EXPECT_TRUE(chef.Char_Pos_Win->activeSelf());
    EXPECT_FALSE(chef.Char_Pos_Front->activeSelf());
    EXPECT_EQ(chef.Char_Pos_Win->Require<engine::Animator>().currentState(), "win_1");
    // The pictures go; what the hands hold stays.
    EXPECT_EQ(Held(chef.RightHand), "");
    EXPECT_EQ(Hands(), std::make_pair(3, 0));

    // The two advances bracket the 2.5 seconds: nothing by 2.4, the message by 2.6. The extra
    // second after that shows that it is sent once.
    game.Advance(2.4);
    EXPECT_EQ(hud.CountOf("LevelWin"), 0);
    // Going out of play puts a walking chef back into the front pose; the dance has to hold
    // although play is stopped.
    EXPECT_EQ(chef.Current_pos.get(), chef.Char_Pos_Win.get());
    game.Advance(0.2);
    EXPECT_EQ(hud.CountOf("LevelWin"), 1);
    game.Advance(1);
    EXPECT_EQ(hud.CountOf("LevelWin"), 1);
    EXPECT_EQ(chef.Current_pos.get(), chef.Char_Pos_Win.get());
}

}  // namespace
}  // namespace kitchen_test
