// Cooking and burning: the cooking countdown with its reductions, the timer ring, the ready product in
// the bubble, the burn after the grace and burn delay, and what stops each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "data/GameData.h"
#include "kitchen/MachineFixture.h"
#include "kitchen/RectRecipeHandler.h"
#include "platform/Animation.h"
#include "platform/Audio.h"

namespace kitchen_test {
namespace {

// Runs machines through a cook and the burn that can follow, and times the stages in game seconds.
// Most tests play a level, put ingredients in the chef's hands and send the arrival straight to
// the machine; the handler then counts down, shows the product and may start the burn, while the
// ring, the bubble, the animator and the sound are checked alongside. Play has to come before Hold
// and Arrive, because Hold works on the chef that Play looks up. Saved upgrades are written before
// Play as well.
constexpr int kPan = 101, kChoppingBoard = 103, kOven = 104;
// Once the cook starts, the pan's list holds the product 404, not the egg's 3, and a burn replaces
// that with 110.
constexpr int kEgg = 3, kFriedEgg = 404, kBurnt = 110;
constexpr double kFrame = testing_support::HeadlessGame::kFrame;

class CookingTest : public MachineTest {
protected:
    double Now() { return game.world().time(); }
    // Runs frames until the condition holds and gives the seconds it took.
    double SecondsUntil(const std::function<bool()>& condition, double limit = 60) {
        const double start = Now();
        game.AdvanceUntil(condition, limit);
        return Now() - start;
    }
    // Skips the tap and the walk, so the cook starts within this call and a following SecondsUntil
    // measures the cook alone. The 5 is the cost the egg carries.
    void StartEggOnThePan() {
        Hold(kEgg, 0, 5);
        Arrive(kPan);
    }
};

TEST_F(CookingTest, PanCycleFromTapsToTheBurntItem) {
    Play(1);
    UtensilHandler& pan = Machine(kPan);
    game.Tap("Items/3");
    game.Tap("Utensils/101");
    EXPECT_TRUE(game.Get("Utensils/101").Child("Tick")->activeSelf());
    WalkAll();

    // The egg went in and the cook started at the arrival.
    EXPECT_EQ(Hands(), std::make_pair(0, 0));
    ASSERT_TRUE(pan.isPrepare);
    EXPECT_EQ(pan.UtensilContainList, std::vector<int>{kFriedEgg});
    EXPECT_EQ(Level().dict_Cost.at("404"), "15");
    EXPECT_TRUE(RingShown(kPan));
    EXPECT_EQ(RingPicture(kPan), pan.TimerGreen);
    EXPECT_FALSE(BubbleShown(kPan));
    // While cooking, the still picture gives way to the CookingMachine child; the ready checks
    // below expect the swap undone.
    EXPECT_FALSE(pan.object().Require<engine::SpriteRenderer>().enabled());
    EXPECT_TRUE(pan.object().Child("CookingMachine")->activeSelf());
    EXPECT_TRUE(pan.object().Require<engine::Animator>().enabled());
    EXPECT_EQ(pan.object().Require<engine::Animator>().currentState(), "Level_1");
    EXPECT_TRUE(pan.object().Require<engine::AudioSource>().isPlaying());

    // Ready after 8 seconds: the product in the bubble, "ItemReady" and "Burn" in the same frame.
    const double cook = SecondsUntil([&] { return !pan.isPrepare; });
    EXPECT_NEAR(cook, 8.0, 2 * kFrame);
    EXPECT_EQ(Sounds("ItemReady"), 1);
    // The sound comes when the burn wait begins, not when the dish is burnt, so later tests read a
    // count of zero as no burn started.
    EXPECT_EQ(Sounds("Burn"), 1);
    EXPECT_TRUE(BubbleShown(kPan));
    EXPECT_EQ(Icon(kPan, 0), FoodPicture(kFriedEgg));
    EXPECT_EQ(Icon(kPan, 1), "");
    EXPECT_FALSE(RingShown(kPan));
    EXPECT_TRUE(pan.object().Require<engine::SpriteRenderer>().enabled());
    EXPECT_FALSE(pan.object().Child("CookingMachine")->activeSelf());
    EXPECT_FALSE(pan.object().Require<engine::AudioSource>().isPlaying());

    // The ring turns red after the 2-second grace, for the 8-second burn delay.
    const double grace = SecondsUntil([&] { return RingShown(kPan); });
    EXPECT_NEAR(grace, 2.0, 2 * kFrame);
    EXPECT_EQ(RingPicture(kPan), pan.TimeRed);
    const double delay = SecondsUntil([&] { return pan.isBurn; });
    EXPECT_NEAR(delay, 8.0, 2 * kFrame);
    EXPECT_EQ(pan.UtensilContainList, std::vector<int>{kBurnt});
    EXPECT_EQ(Icon(kPan, 0), "Burn Items/110");
    EXPECT_TRUE(Level().isDishBurn);
    EXPECT_EQ(game.prefs().GetInt("TotalBurn_Dishes"), 1);

    // A tap on the bubble collects the burnt item, which carries the cost of the dish it was.
    Chef().itemcost = 3;
    game.Tap("Utensils/101/Rect");
    WalkAll();
    EXPECT_EQ(Hands(), std::make_pair(kBurnt, 0));
    EXPECT_EQ(Costs().first, 15);
    EXPECT_EQ(Held(Chef().RightHand), "Burn Items/110");
    EXPECT_FALSE(pan.isBurn);
    EXPECT_TRUE(pan.UtensilContainList.empty());
    EXPECT_FALSE(BubbleShown(kPan));
}

// Cooking time and burn delay by machine level, premium egg and Fast Cooking.
struct TimeCase {
    const char* what;
    int machineLevel;
    bool premium, fastCooking;
    float seconds, burnDelay;
    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.what; }
};

class CookingTimeTest : public CookingTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(CookingTimeTest, CountdownAndBurnDelay) {
    const TimeCase& c = GetParam();
    game.prefs().SetInt("UtensilUpgrade_101", c.machineLevel);
    if (c.premium) {
        GameData& data = game.Comp<GameData>("GameData");
        data.SavePrimium("3", 1);
        data.No_Of_Premium_Ingredients_added = {kEgg};
    }
    Play(1);
    UtensilHandler& pan = Machine(kPan);
    // This has to be set before the egg goes in, because the cooking time is fixed at the start.
    Level().isFastCooking = c.fastCooking;
    StartEggOnThePan();
    // The first step has counted the frame it ran in.
    EXPECT_NEAR(pan.ProcessingTime_temp + game.world().deltaTime(), c.seconds, 1e-4);
    EXPECT_NEAR(Ring(kPan).Timer + game.world().deltaTime(), c.seconds, 1e-4);
    // The running count is in ProcessingTime_temp; ProcessingTime itself is at 0 once the cook
    // runs.
    EXPECT_EQ(pan.ProcessingTime, 0);
    EXPECT_EQ(pan.object().Require<engine::Animator>().currentState(),
              std::string("Level_") + std::to_string(c.machineLevel + 1));
    const double cook = SecondsUntil([&] { return !pan.isPrepare; });
    // The cook's first frame was counted before the clock was read, so the measured time can fall
    // one frame short.
    EXPECT_GE(cook, c.seconds - kFrame);
    EXPECT_LE(cook, c.seconds + 2 * kFrame);
    EXPECT_EQ(pan.burntime, c.burnDelay);
    const double burn = SecondsUntil([&] { return pan.isBurn; });
    EXPECT_NEAR(burn, 2 + c.burnDelay, 2 * kFrame);
}

// The times work out as factors on 8 seconds: 0.8 at level 1 gives 6.4, 0.4 at level 2 gives 3.2,
// premium takes off a tenth (6.4 to 5.76) and fast cooking leaves a tenth (3.2 to 0.32). The burn
// delay is 8 plus 2 per machine level and does not change with premium or fast cooking.
INSTANTIATE_TEST_SUITE_P(Pan, CookingTimeTest,
                         ::testing::Values(TimeCase{"level 0", 0, false, false, 8.0f, 8},
                                           TimeCase{"level 1", 1, false, false, 6.4f, 10},
                                           TimeCase{"level 2", 2, false, false, 3.2f, 12},
                                           TimeCase{"level 2 fast", 2, false, true, 0.32f, 12},
                                           TimeCase{"level 0 fast", 0, false, true, 0.8f, 8},
                                           TimeCase{"premium", 0, true, false, 7.2f, 8},
                                           TimeCase{"premium level 1", 1, true, false, 5.76f, 10}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(CookingTest, FastCookingCountsOnlyAtTheStartOfACook) {
    Play(1);
    UtensilHandler& pan = Machine(kPan);
    StartEggOnThePan();
    Level().isFastCooking = true;
    EXPECT_NEAR(SecondsUntil([&] { return !pan.isPrepare; }), 8.0, 2 * kFrame);
}

TEST_F(CookingTest, NeverBurnKeepsTheProduct) {
    Play(1);
    UtensilHandler& pan = Machine(kPan);
    Level().isNeverBurn = true;
    StartEggOnThePan();
    CookUntilReady(kPan);
    game.Advance(30);
    EXPECT_EQ(pan.UtensilContainList, std::vector<int>{kFriedEgg});
    EXPECT_EQ(Sounds("Burn"), 0);
    EXPECT_FALSE(RingShown(kPan));
}

TEST_F(CookingTest, AMachineThatDoesNotBurnKeepsItsProductForEver) {
    Play(4);  // the chopping board takes "1_2"
    Hold(1, 2, 4, 3);
    Arrive(kChoppingBoard);
    CookUntilReady(kChoppingBoard);
    game.Advance(30);
    EXPECT_EQ(Machine(kChoppingBoard).UtensilContainList, std::vector<int>{412});
    EXPECT_EQ(Sounds("Burn"), 0);
}

TEST_F(CookingTest, CollectingDuringTheGraceStopsTheBurn) {
    Play(1);
    UtensilHandler& pan = Machine(kPan);
    StartEggOnThePan();
    CookUntilReady(kPan);
    game.Advance(1);
    Hold(0, 0);
    Arrive(kPan);
    EXPECT_EQ(Hands(), std::make_pair(kFriedEgg, 0));
    EXPECT_EQ(Costs().first, 15);
    // The burn would have come 9 seconds from here; waiting 20 shows that collecting cancelled it
    // and that neither the dish in the hand nor the saved count changes later.
    game.Advance(20);
    EXPECT_EQ(Hands(), std::make_pair(kFriedEgg, 0));
    EXPECT_FALSE(pan.isBurn);
    EXPECT_EQ(game.prefs().GetInt("TotalBurn_Dishes"), 0);
    EXPECT_FALSE(RingShown(kPan));
}

TEST_F(CookingTest, TheBoosterPanelStopsTheCookButNotTheBurn) {
    Play(1);
    UtensilHandler& pan = Machine(kPan);
    auto& animator = pan.object().Require<engine::Animator>();
    auto& sound = pan.object().Require<engine::AudioSource>();
    StartEggOnThePan();
    game.Advance(2);
    Hud().IsBooterPrompt = true;
    game.Frame();
    const float countdown = pan.ProcessingTime_temp, ring = Ring(kPan).Timer;
    game.Advance(5);
    EXPECT_EQ(pan.ProcessingTime_temp, countdown);
    EXPECT_EQ(Ring(kPan).Timer, ring);
    EXPECT_EQ(animator.speed, 0);
    EXPECT_EQ(sound.volume(), 0);
    Hud().IsBooterPrompt = false;
    game.Frame();
    EXPECT_EQ(animator.speed, 1);
    EXPECT_FLOAT_EQ(sound.volume(), 0.6f);
    CookUntilReady(kPan);

    // Open during the burn delay: the ring stands, the product burns on time.
    game.Advance(3);
    Hud().IsBooterPrompt = true;
    const float redRing = Ring(kPan).Timer;
    // Three seconds have passed since ready, 2 of grace and 1 of delay, so 10 - 3 = 7 remain. The
    // ring and the burn count separately: the panel halts the first and not the second.
    EXPECT_NEAR(SecondsUntil([&] { return pan.isBurn; }), 7.0, 2 * kFrame);
    EXPECT_EQ(Ring(kPan).Timer, redRing);
}

TEST_F(CookingTest, PauseStopsTheCookAndTheBurnWaits) {
    Play(1);
    UtensilHandler& pan = Machine(kPan);
    StartEggOnThePan();
    game.Advance(3);
    AccessVariables::isGamePause = true;
    game.world().SetTimeScale(0);
    const float countdown = pan.ProcessingTime_temp;
    game.Advance(10);
    EXPECT_EQ(pan.ProcessingTime_temp, countdown);
    EXPECT_EQ(pan.object().Require<engine::AudioSource>().volume(), 0);
    AccessVariables::isGamePause = false;
    game.world().SetTimeScale(1);
    CookUntilReady(kPan);
    game.Advance(1);
    // Here the time scale alone is 0, without the pause flag. The burn waits on scaled time, so 30
    // seconds of frames use up none of it and 10 - 1 = 9 remain.
    game.world().SetTimeScale(0);
    game.Advance(30);
    EXPECT_FALSE(pan.isBurn);
    game.world().SetTimeScale(1);
    EXPECT_NEAR(SecondsUntil([&] { return pan.isBurn; }), 9.0, 2 * kFrame);
}

TEST_F(CookingTest, OutOfPlayTheCookStandsAndItsRingGoes) {
    Play(1);
    UtensilHandler& pan = Machine(kPan);
    StartEggOnThePan();
    game.Advance(3);
    AccessVariables::isGamePlay = false;
    game.Frame();
    const float countdown = pan.ProcessingTime_temp;
    game.Advance(5);
    EXPECT_FALSE(RingShown(kPan));
    EXPECT_EQ(pan.ProcessingTime_temp, countdown);
    EXPECT_EQ(pan.object().Require<engine::AudioSource>().volume(), 0);
    AccessVariables::isGamePlay = true;
    // The cook picks up its old countdown when play returns, but the ring does not come back, so a
    // hidden ring does not mean that nothing is cooking.
    EXPECT_NEAR(SecondsUntil([&] { return !pan.isPrepare; }), countdown, 2 * kFrame);
    EXPECT_FALSE(RingShown(kPan)) << "a ring that left play stays hidden for the rest of the cook";
}

TEST_F(CookingTest, TheRingFillsDownWithTheCook) {
    Play(1);
    StartEggOnThePan();
    game.Advance(4);
    engine::Object& ring = Ring(kPan).object();
    // The timer is read instead of assuming 4, since whole frames may leave it slightly off. At
    // exactly 4 the fill is 4 / 8 = 0.5 and the third child stands at 180 degrees.
    const float left = Ring(kPan).Timer;
    EXPECT_NEAR(left, 4.0f, 2 * kFrame);
    EXPECT_NEAR(ring.GetChild(0)->Require<engine::Image>().fillAmount(), left / 8.0f, 1e-3);
    EXPECT_NEAR(ring.GetChild(2)->localRotation(), left / 8.0f * 360, 0.1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ring.GetChild(i)->Require<engine::Image>().color.a, 1);
    // This makes 8.1 seconds in all: the cook is over and the red ring is still about 1.9 seconds
    // away.
    game.Advance(4.1);
    EXPECT_FALSE(RingShown(kPan));
    // RingShown looks at the ring's own image, so the three child images need a check of their
    // own; they are hidden by their alpha.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ring.GetChild(i)->Require<engine::Image>().color.a, 0);
}

// The tutorial's burn: only the pan at steps 51 to 59 (at once), any machine from step 71 (as in play).
struct TutorialBurnCase {
    int step;
    bool burns;
    double after;  // seconds from ready to burnt
    friend void PrintTo(const TutorialBurnCase& c, std::ostream* os) { *os << "step " << c.step; }
};

class TutorialBurnTest : public CookingTest, public ::testing::WithParamInterface<TutorialBurnCase> {};

TEST_P(TutorialBurnTest, BurnsOnlyAtItsSteps) {
    const TutorialBurnCase& c = GetParam();
    Play(2);
    MainMenu::BeginTutorial(c.step);
    UtensilHandler& pan = Machine(kPan);
    StartEggOnThePan();
    CookUntilReady(kPan);
    if (c.burns) {
        // Steps 51 to 59 cut the wait from 10 seconds to 0.3; step 71 has the ordinary 2 + 8.
        EXPECT_NEAR(SecondsUntil([&] { return pan.isBurn; }), c.after, 2 * kFrame);
    } else {
        game.Advance(20);
        EXPECT_FALSE(pan.isBurn);
        EXPECT_EQ(Sounds("Burn"), 0);
    }
}

// The cases sit on both sides of the limits: 50 and 51, 59 and 60, 70 and 71.
INSTANTIATE_TEST_SUITE_P(Steps, TutorialBurnTest,
                         ::testing::Values(TutorialBurnCase{50, false, 0}, TutorialBurnCase{51, true, 0.3},
                                           TutorialBurnCase{55, true, 0.3}, TutorialBurnCase{59, true, 0.3},
                                           TutorialBurnCase{60, false, 0}, TutorialBurnCase{70, false, 0},
                                           TutorialBurnCase{71, true, 10}),
                         [](const auto& info) { return std::to_string(info.param.step); });

TEST_F(CookingTest, CookHooksMoveTheTutorialOn) {
    Play(1);
    game.Get("CustomerController").SetActive(false);  // only the machine's own calls count here
    auto& probe = game.Get("Canvas").Add<CallProbe>();
    // The cook's start moves step 7 to 8 and its end moves 8 to 9, with one message to the canvas
    // for each move.
    MainMenu::BeginTutorial(7);
    StartEggOnThePan();
    EXPECT_EQ(MainMenu::tuto_Count, 8);
    EXPECT_EQ(probe.CountOf("TutorailHandler"), 1);
    CookUntilReady(kPan);
    EXPECT_EQ(MainMenu::tuto_Count, 9);
    EXPECT_EQ(probe.CountOf("TutorailHandler"), 2);
    EXPECT_EQ(Sounds("Burn"), 0) << "no burn at the early steps";
}

TEST_F(CookingTest, TheOvensCookEndMovesLevelTwosTutorial) {
    Play(2);                                          // the oven takes "5"
    game.Get("CustomerController").SetActive(false);  // only the machine's own calls count here
    auto& probe = game.Get("Canvas").Add<CallProbe>();
    MainMenu::BeginTutorial(58);
    Hold(5, 0, 1);
    Arrive(kOven);
    // At this step the start of a cook changes nothing; its end moves the tutorial to 59.
    EXPECT_EQ(MainMenu::tuto_Count, 58);
    CookUntilReady(kOven);
    EXPECT_EQ(MainMenu::tuto_Count, 59);
    EXPECT_EQ(probe.CountOf("TutorailHandler"), 1);
}

TEST_F(CookingTest, TheBubbleActsAsTheMachineOnlyWhileItShowsTheProduct) {
    Play(4);
    const int board = kChoppingBoard;
    Hold(1, 0, 4);
    Arrive(board);  // a lettuce deposited: the bubble shows it
    ASSERT_TRUE(BubbleShown(board));
    // A visible bubble is not enough: with an ingredient still waiting for its partner, a tap on
    // it must queue nothing.
    game.Tap("Utensils/103/Rect");
    EXPECT_TRUE(Queue().ServeID.empty());

    Hold(2, 0, 3);
    Arrive(board);
    CookUntilReady(board);
    game.Tap("Utensils/103/Rect");
    // Arrive sends the message without moving the chef, so he is still away from the board and the
    // queued ID can be read before he gets there.
    EXPECT_EQ(Queue().ServeID, std::vector<int>{board});
    EXPECT_TRUE(game.Get("Utensils/103").Child("Tick")->activeSelf());
}

// No cook is started here, so the volume follows the flags even while the machine is empty.
TEST_F(CookingTest, TheCookingSoundFollowsPauseAndPlay) {
    Play(1);
    auto& sound = Machine(kPan).object().Require<engine::AudioSource>();
    game.Frame();
    EXPECT_FLOAT_EQ(sound.volume(), 0.6f);
    AccessVariables::isGamePause = true;
    game.Frame();
    EXPECT_EQ(sound.volume(), 0);
}

}  // namespace
}  // namespace kitchen_test
