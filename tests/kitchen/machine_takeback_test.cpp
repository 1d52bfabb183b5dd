// The take-back: deposited inputs given back to free hands when the chef brings nothing that fits, the
// label it leaves and the hand order it sets; and the machine's tutorial filter.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kitchen/MachineFixture.h"

namespace kitchen_test {
namespace {

using Strings = std::vector<std::string>;

constexpr int kChoppingBoard = 103, kMixingMachine = 105;
// The same numbers appear as text in recipes and deposit lists: the egg is 3 in a hand and "3" in
// "3_9_13", which therefore reads as egg, flour and milk.
constexpr int kTomato = 2, kEgg = 3, kBeef = 7, kFlour = 9, kMilk = 13;

// One take-back on the mixing machine ("3_9_13", level 28): the deposits made first (in deposit order,
// each from the right hand with its own cost), then the hands the chef arrives with.
struct TakeBackCase {
    const char* what;
    std::vector<int> deposits;
    // A hand value of 0 means empty. An empty hand also ends with cost 0: the first case expects
    // {13, 0} although 60 is passed for the left hand.
    int right, left;
    bool rightFirst;  // the hand order at the arrival
    int rightAfter, leftAfter;
    std::pair<int, int> costsAfter;
    // In these cases the label names the receiving hand when the other one was busy. It is "Null"
    // both when the two hands were empty and when both were full, so it does not tell whether
    // anything was given back.
    const char* label;
    Strings depositsAfter;  // deposit order
    // Together with the remaining deposits this makes up the recipe: with "3" deposited, "9" and
    // "13" are needed. Once no deposit is left it is empty, not the whole recipe.
    Strings needed;         // tempString after
    bool rightFirstAfter;
    bool wrongMove;
    friend void PrintTo(const TakeBackCase& c, std::ostream* os) { *os << c.what; }
};

class TakeBackTest : public MachineTest, public ::testing::WithParamInterface<TakeBackCase> {};

TEST_P(TakeBackTest, GivesBackTheFirstDeposit) {
    const TakeBackCase& c = GetParam();
    Play(28);
    UtensilHandler& m = Machine(kMixingMachine);
    for (int input : c.deposits) {
        // The cost is derived from the input, so it identifies what came back: an egg costs 10 + 3
        // = 13 and a flour 10 + 9 = 19. Neither equals the 50 and 60 of the items brought later,
        // nor the 99 set as the last picked cost.
        Hold(input, 0, 10 + input);
        Arrive(kMixingMachine);
    }
    // Stops here if the deposits did not all go in, since the expectations below would then
    // describe a different starting state.
    ASSERT_EQ(m.BackupTempStringNoSorting.size(), c.deposits.size());
    // Set only after the deposits, because arrivals change the hand order themselves and would
    // overwrite an earlier value.
    m.ToggleSwitch = c.rightFirst;
    Chef().itemcost = 99;  // what the chef last picked: a returned input does not take it
    Hold(c.right, c.left, 50, 60);
    // A baseline taken just before the tested arrival, so that vibrations from the deposits are
    // not counted as a wrong move.
    const int vibrations = Vibrations();
    Arrive(kMixingMachine);

    EXPECT_EQ(Hands(), std::make_pair(c.rightAfter, c.leftAfter));
    EXPECT_EQ(Costs(), c.costsAfter);
    EXPECT_EQ(m.LastSwitching, c.label);
    EXPECT_EQ(m.BackupTempStringNoSorting, c.depositsAfter);
    EXPECT_EQ(m.tempString, c.needed);
    EXPECT_EQ(m.ToggleSwitch, c.rightFirstAfter);
    EXPECT_EQ(Vibrations() - vibrations, c.wrongMove ? 1 : 0);
    // The picture is compared only for a hand whose item changed, which in these cases is a hand
    // that received an input: right 0 becoming 3 expects the egg's picture.
    if (c.rightAfter != c.right) {
        EXPECT_EQ(Held(Chef().RightHand), FoodPicture(c.rightAfter));
    }
    if (c.leftAfter != c.left) {
        EXPECT_EQ(Held(Chef().LeftHand), FoodPicture(c.leftAfter));
    }
    // Giving back the last deposit must also clear the candidate recipes and hide the bubble.
    // While a deposit remains, the candidates stay, as the next test checks.
    if (c.depositsAfter.empty()) {
        EXPECT_FALSE(BubbleShown(kMixingMachine));
        EXPECT_TRUE(m.Filter.empty());
    }
}

// Returns go by deposit order. In "two deposits, left busy" the egg went in before the flour, so
// the free right hand gets the egg at cost 13, "9" stays deposited, and "3" and "13" are needed
// again. With both hands empty, both inputs return, the first to the right hand.
INSTANTIATE_TEST_SUITE_P(
    MixingMachine, TakeBackTest,
    ::testing::Values(
        // One deposit.
        TakeBackCase{
            "one deposit, hands empty", {kEgg}, 0, 0, true, kEgg, 0, {13, 0}, "Null", {}, {}, true, false},
        TakeBackCase{"one deposit, left busy",
                     {kEgg},
                     0,
                     kBeef,
                     true,
                     kEgg,
                     kBeef,
                     {13, 60},
                     "Right",
                     {},
                     {},
                     true,
                     false},
        TakeBackCase{"one deposit, right busy",
                     {kEgg},
                     kBeef,
                     0,
                     true,
                     kBeef,
                     kEgg,
                     {50, 13},
                     "Left",
                     {},
                     {},
                     true,
                     false},
        TakeBackCase{"one deposit, both busy",
                     {kEgg},
                     kBeef,
                     kTomato,
                     true,
                     kBeef,
                     kTomato,
                     {50, 60},
                     "Null",
                     {"3"},
                     {"9", "13"},
                     true,
                     false},
        TakeBackCase{"one deposit, both busy, left hand first",
                     {kEgg},
                     kBeef,
                     kTomato,
                     false,
                     kBeef,
                     kTomato,
                     {50, 60},
                     "Null",
                     {"3"},
                     {"9", "13"},
                     true,
                     true},
        // Two deposits, neither of them in a hand.
        TakeBackCase{"two deposits, hands empty",
                     {kEgg, kFlour},
                     0,
                     0,
                     true,
                     kEgg,
                     kFlour,
                     {13, 19},
                     "Null",
                     {},
                     {},
                     true,
                     false},
        TakeBackCase{"two deposits, left busy",
                     {kEgg, kFlour},
                     0,
                     kBeef,
                     true,
                     kEgg,
                     kBeef,
                     {13, 60},
                     "Right",
                     {"9"},
                     {"3", "13"},
                     true,
                     false},
        TakeBackCase{"two deposits, right busy",
                     {kEgg, kFlour},
                     kBeef,
                     0,
                     true,
                     kBeef,
                     kEgg,
                     {50, 13},
                     "Left",
                     {"9"},
                     {"3", "13"},
                     false,
                     false},
        TakeBackCase{"two deposits, both busy",
                     {kFlour, kEgg},
                     kBeef,
                     kTomato,
                     true,
                     kBeef,
                     kTomato,
                     {50, 60},
                     "Null",
                     {"9", "3"},
                     {"13"},
                     true,
                     false},
        // Two deposits of which one is in a hand.
        TakeBackCase{"two deposits, an egg in the left hand",
                     {kEgg, kFlour},
                     0,
                     kEgg,
                     true,
                     kEgg,
                     kEgg,
                     {13, 60},
                     "Right",
                     {"9"},
                     {"3", "13"},
                     false,
                     false},
        TakeBackCase{"two deposits, a flour in the right hand",
                     {kEgg, kFlour},
                     kFlour,
                     0,
                     true,
                     kFlour,
                     kEgg,
                     {50, 13},
                     "Left",
                     {"9"},
                     {"3", "13"},
                     false,
                     false}),
    [](const auto& info) { return std::to_string(info.index); });

// Carries the case of an egg in the left hand further, through to the finished recipe, to show
// that the machine is still usable after a partial take-back.
TEST_F(MachineTest, TwoDepositsWithOneInAHandKeepTheCandidatesAndShowTheRest) {
    Play(28);
    UtensilHandler& m = Machine(kMixingMachine);
    Hold(kEgg, kFlour, 5, 3);
    Arrive(kMixingMachine);
    // An egg is already deposited, so the one in the left hand does not fit. The first deposit,
    // also an egg, returns to the free right hand: the chef now holds two eggs and only the flour
    // stays in the machine.
    Hold(0, kEgg, 0, 5);
    Arrive(kMixingMachine);
    EXPECT_EQ(m.Filter, Strings{"3_9_13"});
    EXPECT_TRUE(BubbleShown(kMixingMachine));
    EXPECT_EQ(Icon(kMixingMachine, 0), "");
    // The bubble shows what is still deposited, not what is needed, and the single picture sits on
    // icon 1 while icon 0 stays empty.
    EXPECT_EQ(Icon(kMixingMachine, 1), FoodPicture(kFlour));
    // Laid out for one icon: only icon 0 moves.
    EXPECT_EQ(m.Rect->GetChild(0)->localPosition(), (engine::Vec3{0.01f, 0, 0}));
    EXPECT_EQ(m.Rect->GetChild(1)->localPosition(), (engine::Vec3{-0.1312f, -0.11f, 0}));
    // An ASSERT, because the next arrival relies on the left hand going first; with the right hand
    // first, the hands checked below would come out the other way round.
    ASSERT_FALSE(m.ToggleSwitch);

    // The next arrival deposits the left hand's egg first; the egg in the right hand is not needed again.
    Arrive(kMixingMachine);
    EXPECT_EQ(Hands(), std::make_pair(kEgg, 0));
    EXPECT_EQ(m.BackupTempStringNoSorting, (Strings{"9", "3"}));
    // Milk is the last input of "3_9_13". The deposits now stand as "9" then "3", so the recipe
    // completes although its inputs went in out of recipe order.
    Hold(kMilk, 0, 5);
    Arrive(kMixingMachine);
    EXPECT_EQ(m.UtensilContainList, std::vector<int>{2730});
}

TEST_F(MachineTest, ATomatoComesBackToTheChoppingBoardsFreeHand) {
    Play(4);  // the chopping board takes "1_2"
    UtensilHandler& board = Machine(kChoppingBoard);
    Hold(kTomato, 0, 3);
    Arrive(kChoppingBoard);
    // The egg is not part of "1_2", so the board returns the tomato instead. The right hand is
    // busy, so the tomato goes to the left with the cost of 3 it was deposited with, and the egg
    // keeps its 5.
    Hold(kEgg, 0, 5);
    Arrive(kChoppingBoard);
    EXPECT_EQ(Hands(), std::make_pair(kEgg, kTomato));
    EXPECT_EQ(Costs(), std::make_pair(5, 3));
    EXPECT_EQ(board.LastSwitching, "Left");
    EXPECT_TRUE(board.BackupTempString.empty());
    EXPECT_TRUE(board.tempString.empty());
    EXPECT_TRUE(board.ToggleSwitch);
}

TEST_F(MachineTest, AnIntermediateComesBackWithItsOwnCost) {
    Play(20);  // the mixing board takes "1_10_404" and "8_505_808"
    UtensilHandler& board = Machine(107);
    Hold(404, 0, 15);
    Arrive(107);
    // A number of several digits is one input: 404 is held as the single entry "404", matching the
    // last part of "1_10_404".
    ASSERT_EQ(board.BackupTempStringNoSorting, Strings{"404"});
    // Differs from the deposit's 15, so a returned input that took the chef's last picked cost
    // would show up as 2 below.
    Chef().itemcost = 2;
    // With both hands empty there is nothing to deposit, so the arrival can only give back.
    Hold(0, 0);
    Arrive(107);
    EXPECT_EQ(Hands(), std::make_pair(404, 0));
    EXPECT_EQ(Costs().first, 15);
}

// ---- The tutorial filter of a tap on a machine ----

struct FilterCase {
    int level, step, machine;
    bool queued;
    // Queuing and moving the step on are separate outcomes. In level 1, step 6 queues machine 101
    // and becomes 7, while step 7 queues it and stays 7. In the cases where the tap is refused,
    // the step stays as it was.
    int stepAfter;
    int hudCalls;
    friend void PrintTo(const FilterCase& c, std::ostream* os) {
        *os << "level " << c.level << " step " << c.step << " machine " << c.machine;
    }
};

class TutorialFilterTest : public MachineTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TutorialFilterTest, QueuesOnlyAtItsSteps) {
    const FilterCase& c = GetParam();
    Play(c.level);
    // Added after Play, because the Canvas belongs to the screen that Play brings up, and before
    // the tap, so that it sees the calls the tap causes.
    auto& probe = game.Get("Canvas").Add<CallProbe>();
    MainMenu::BeginTutorial(c.step);
    const std::string path = "Utensils/" + std::to_string(c.machine);
    game.Tap(path);
    EXPECT_EQ(Queue().ServeID, c.queued ? std::vector<int>{c.machine} : std::vector<int>{});
    // The walk target and the machine ID are queued together, so a refused tap must leave both
    // lists empty.
    EXPECT_EQ(Queue().ServePos.size(), c.queued ? 1u : 0u);
    EXPECT_EQ(MainMenu::tuto_Count, c.stepAfter);
    // The probe counts calls by name, so this spelling has to match the name the call is made
    // with; changing it here alone would make the count 0.
    EXPECT_EQ(probe.CountOf("TutorailHandler"), c.hudCalls);
    EXPECT_FALSE(game.Get(path).Child("Tick")->activeSelf()) << "no tick mark in the tutorial";
}

// The step after the whole tap. Where the machine calls the HUD, the HUD shows the step it wrote, and a
// tap control that step shows takes the same tap on: 86 writes 87, which shows the control and leaves 88,
// and the control shows 88, which leaves 89.
INSTANTIATE_TEST_SUITE_P(
    Levels, TutorialFilterTest,
    ::testing::Values(FilterCase{1, 5, 101, false, 5, 0}, FilterCase{1, 6, 101, true, 7, 0},
                      FilterCase{1, 7, 101, true, 7, 0}, FilterCase{1, 9, 101, true, 10, 0},
                      FilterCase{2, 56, 101, true, 57, 0}, FilterCase{2, 56, 104, false, 56, 0},
                      FilterCase{2, 57, 104, true, 58, 0}, FilterCase{2, 58, 104, false, 58, 0},
                      FilterCase{2, 59, 104, true, 60, 0}, FilterCase{2, 60, 101, true, 61, 0},
                      FilterCase{3, 12, 104, true, 12, 0}, FilterCase{4, 84, 103, true, 85, 1},
                      FilterCase{4, 84, 101, false, 84, 0}, FilterCase{4, 85, 103, false, 85, 0},
                      FilterCase{4, 86, 103, true, 89, 1}, FilterCase{9, 46, 101, false, 46, 0}),
    [](const auto& info) {
        // The test name is built from level, step and machine only, and names must be unique
        // within the suite, so two cases may not share all three. The first one is
        // "level1_step5_101".
        return "level" + std::to_string(info.param.level) + "_step" + std::to_string(info.param.step) + "_" +
               std::to_string(info.param.machine);
    });

TEST_F(MachineTest, AnOpenPromptIgnoresTheTapBeforeTheTutorial) {
    Play(1);
    // At step 6 a tap on machine 101 would normally queue it and move to step 7, as the cases
    // above show. The step staying at 6 therefore means the prompt stopped the tap before the
    // tutorial saw it.
    MainMenu::BeginTutorial(6);
    Hud().isPrompt = true;
    game.Tap("Utensils/101");
    EXPECT_TRUE(Queue().ServeID.empty());
    EXPECT_EQ(MainMenu::tuto_Count, 6);

    // The same tap is repeated with the prompt closed and the tutorial off. Exactly one 101 in the
    // queue shows that the ignored tap was not kept for later, and outside the tutorial the tick
    // mark does appear.
    Hud().isPrompt = false;
    MainMenu::isTutorial = false;
    game.Tap("Utensils/101");
    EXPECT_EQ(Queue().ServeID, std::vector<int>{101});
    EXPECT_TRUE(game.Get("Utensils/101").Child("Tick")->activeSelf());
}

}  // namespace
}  // namespace kitchen_test
