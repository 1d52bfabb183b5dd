// The ingredient stands: a tap queues the chef's walk to the stand with its ingredient ID, shows the tick
// mark and plays the tap clip; taps under an open prompt or locked input do nothing; during the tutorial
// only the stand the current step asks for gets through.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "kitchen/ItemHandler.h"
#include "kitchen/KitchenFixture.h"

namespace kitchen_test {
namespace {

// A tap only queues the walk: ServePos and ServeID each gain one entry, and the stand's PosID of 2
// is what leads to pos_2. The hand stays out of it until WalkAll carries the queue out.
TEST_F(KitchenTest, AStandTapQueuesItsServePositionAndItsIngredient) {
    Play(4);
    engine::Object& stand = game.Get("Items/5");
    const int posId = stand.Require<ItemHandler>().PosID;
    // The path of the serve position below is fixed, so a stand with another PosID has to stop the
    // test here.
    ASSERT_EQ(posId, 2);
    game.Tap("Items/5");
    EXPECT_EQ(game.audio().CountOf("ItemClick"), 1);
    ASSERT_EQ(Queue().ServePos.size(), 1u);
    // Compares addresses, so the queue must point at the scene's own object.
    EXPECT_EQ(Queue().ServePos.front().get(), &game.Get("ServePositions/pos_2"));
    EXPECT_EQ(Queue().ServeID, std::vector<int>{5});
    EXPECT_TRUE(stand.Child("Tick")->activeSelf());
    EXPECT_TRUE(stand.Require<engine::Animation>().IsPlaying(screens::kStandTapClip));
    // The arrival ends the mark and fills the right hand, the first of the pair, with ingredient
    // 5.
    WalkAll();
    EXPECT_FALSE(stand.Child("Tick")->activeSelf());
    EXPECT_EQ(Hands(), std::make_pair(5, 0));
}

// Each lock is tried alone: the prompt flag is cleared before DelayInput is set. The checks come
// after both taps, so one leak through either lock fails them. Unlike a tap the tutorial refuses,
// these make no click.
TEST_F(KitchenTest, StandTapsUnderAPromptOrLockedInputDoNothing) {
    Play(4);
    Hud().isPrompt = true;
    game.Tap("Items/3");
    Hud().isPrompt = false;
    Queue().DelayInput = true;
    game.Tap("Items/3");
    EXPECT_EQ(game.audio().CountOf("ItemClick"), 0);
    EXPECT_TRUE(Queue().ServePos.empty());
    EXPECT_TRUE(Queue().ServeID.empty());
    EXPECT_FALSE(game.Get("Items/3").Child("Tick")->activeSelf());
    EXPECT_FALSE(game.Get("Items/3").Require<engine::Animation>().isPlaying());
}

TEST_F(KitchenTest, AStandStartsWithItsMarkersHidden) {
    Play(4);
    // The HUD shows the markers later; a stand that starts hides whatever its scene showed.
    engine::Object& stand = *game.world().Find("Items");
    // The stands of the level have already started, so a copy is made to watch a start from its
    // beginning.
    engine::Object& fresh = game.world().Instantiate(*stand.Child("3"), &stand);
    // Turned on before the frame runs; otherwise markers that were hidden in the source stand
    // would pass without the start doing anything.
    for (const char* marker : {"Tick", "Shine", "ItemUnlock"}) fresh.Child(marker)->SetActive(true);
    game.Frame();
    for (const char* marker : {"Tick", "Shine", "ItemUnlock"})
        EXPECT_FALSE(fresh.Child(marker)->activeSelf()) << marker;
}

// The optional keeps ID 0 apart from "no ID", which {} stands for. Signs, spaces, leading zeros
// and trailing text are refused rather than skipped, and 99999999999 is refused because it doesn't
// fit a 32-bit int.
TEST(TapIds, OnlyAWholeDecimalNameIsATapId) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"3", 3},   {"29", 29},   {"101", 101},     {"1000", 1000},      {"1001", 1001}, {"0", 0},
        {"03", {}}, {"3a", {}},   {" 3", {}},       {"3 ", {}},          {"-3", {}},     {"+3", {}},
        {"", {}},   {"Tick", {}}, {"3(Clone)", {}}, {"99999999999", {}},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(kitchen::ParseTapId(name), id) << '"' << name << '"';
}

// One tap in one tutorial step. A refused tap leaves stepAfter equal to step, but the reverse
// doesn't hold: level 3 queues the tap and stays at 17.
struct TutorialCase {
    const char* what;
    int level;
    int step;
    // Serves both as the child's name under "Items" and as the ID expected in ServeID.
    int stand;
    bool queued;
    int stepAfter;
    int hudCalls;
};

// KitchenTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StandTutorialTest : public KitchenTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(StandTutorialTest, OnlyTheAskedForStandGetsThrough) {
    const TutorialCase& c = GetParam();
    MainMenu::isTutorial = true;
    Play(c.level);
    // Added after Play, so calls made while the level starts aren't counted.
    auto& hud = game.Get("Canvas").Add<CallProbe>();
    MainMenu::tuto_Count = c.step;
    const std::string stand = "Items/" + std::to_string(c.stand);
    game.Tap(stand);

    // The click sounds for refused taps too.
    EXPECT_EQ(game.audio().CountOf("ItemClick"), 1);
    EXPECT_EQ(MainMenu::tuto_Count, c.stepAfter);
    if (c.queued) {
        EXPECT_EQ(Queue().ServeID, std::vector<int>{c.stand});
        EXPECT_EQ(Queue().ServePos.size(), 1u);
    } else {
        EXPECT_TRUE(Queue().ServePos.empty());
        EXPECT_TRUE(Queue().ServeID.empty());
    }
    // The tutorial's taps show no tick mark and play no clip.
    EXPECT_FALSE(game.Get(stand).Child("Tick")->activeSelf());
    EXPECT_FALSE(game.Get(stand).Require<engine::Animation>().isPlaying());
    // Fatal on a mismatch, because steps.front() below needs at least one recorded call.
    ASSERT_EQ(hud.CountOf("TutorailHandler"), c.hudCalls);
    // The HUD's step runs after the step has moved on.
    if (c.hudCalls > 0) {
        // For level 4, step 83, the probe must have seen 84.
        EXPECT_EQ(hud.steps.front(), c.stepAfter);
    }
}

// Steps 52 and 54 are each tried with both stands, so a filter that ignores the stand or the step
// fails one of the pair.
INSTANTIATE_TEST_SUITE_P(Steps, StandTutorialTest,
                         ::testing::Values(TutorialCase{"Level1Step5AnyStand", 1, 5, 3, true, 6, 0},
                                           TutorialCase{"Level1OtherStep", 1, 4, 3, false, 4, 0},
                                           TutorialCase{"Level2Step52Egg", 2, 52, 3, true, 53, 0},
                                           TutorialCase{"Level2Step52Potato", 2, 52, 5, false, 52, 0},
                                           TutorialCase{"Level2Step54Potato", 2, 54, 5, true, 55, 0},
                                           TutorialCase{"Level2Step54Egg", 2, 54, 3, false, 54, 0},
                                           TutorialCase{"Level3AnyStepAnyStand", 3, 17, 5, true, 17, 0},
                                           TutorialCase{"Level4Step83Tomato", 4, 83, 2, true, 84, 1},
                                           TutorialCase{"Level4Step83Egg", 4, 83, 3, false, 83, 0},
                                           TutorialCase{"Level4Step85Egg", 4, 85, 3, true, 86, 1},
                                           TutorialCase{"Level4Step84", 4, 84, 2, false, 84, 0},
                                           TutorialCase{"Level8", 8, 5, 3, false, 5, 0}),
                         [](const ::testing::TestParamInfo<TutorialCase>& info) {
                             return std::string(info.param.what);
                         });

// Uses the accepted pair from level 2, step 52, and follows it past the queue to the pick-up.
TEST_F(KitchenTest, ATutorialPickUpIsWalkedToAndPickedLikeAnyOther) {
    MainMenu::isTutorial = true;
    Play(2);
    MainMenu::tuto_Count = 52;
    game.Tap("Items/3");
    WalkAll();
    EXPECT_EQ(Hands(), std::make_pair(3, 0));
}

}  // namespace
}  // namespace kitchen_test
