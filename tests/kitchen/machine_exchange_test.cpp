// A product waiting on a machine: which hand it goes into, and the exchange of the product for a
// fitting input, which starts the next cook or its first deposit in the same visit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kitchen/MachineFixture.h"

namespace kitchen_test {
namespace {

constexpr int kPan = 101, kMixingMachine = 105;
constexpr int kEgg = 3, kTomato = 2, kFriedEgg = 404;

class ExchangeTest : public MachineTest {
protected:
    // The pan ("3") with a fried egg ready on it.
    UtensilHandler& ReadyPan() {
        Play(1);
        Hold(kEgg, 0, 5);
        Arrive(kPan);
        CookUntilReady(kPan);
        Chef().itemcost = 1;
        return Machine(kPan);
    }
};

TEST_F(ExchangeTest, AnEggInTheRightHandIsExchangedForTheFriedEgg) {
    UtensilHandler& pan = ReadyPan();
    Hold(kEgg, 0, 5);
    Arrive(kPan);
    EXPECT_EQ(pan.ForVibrate, 5);
    EXPECT_EQ(Hands(), std::make_pair(kFriedEgg, 0));
    EXPECT_EQ(Costs().first, 15);
    EXPECT_EQ(Held(Chef().RightHand), FoodPicture(kFriedEgg));
    // The egg started the next cook at once.
    EXPECT_TRUE(pan.isPrepare);
    EXPECT_EQ(pan.UtensilContainList, std::vector<int>{kFriedEgg});
    EXPECT_TRUE(RingShown(kPan));
    EXPECT_EQ(RingPicture(kPan), pan.TimerGreen);
    EXPECT_FALSE(BubbleShown(kPan));
    EXPECT_EQ(Vibrations(), 0);
    CookUntilReady(kPan);
    EXPECT_EQ(Icon(kPan, 0), FoodPicture(kFriedEgg));
}

// Where the waiting fried egg goes, by what the hands hold.
struct CollectCase {
    const char* what;
    int right, left;
    int rightAfter, leftAfter;
    int outcome;
    bool cooking;  // a new cook started in the same visit
    bool wrongMove;
    friend void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.what; }
};

class CollectTest : public ExchangeTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectTest, TheProductGoesWhereTheRulesSay) {
    const CollectCase& c = GetParam();
    UtensilHandler& pan = ReadyPan();
    Hold(c.right, c.left, 7, 7);
    Arrive(kPan);
    EXPECT_EQ(Hands(), std::make_pair(c.rightAfter, c.leftAfter));
    EXPECT_EQ(pan.ForVibrate, c.outcome);
    EXPECT_EQ(pan.isPrepare, c.cooking);
    EXPECT_EQ(Vibrations(), c.wrongMove ? 1 : 0);
    EXPECT_EQ(Sounds("WrongMove"), c.wrongMove ? 1 : 0);
    EXPECT_TRUE(pan.ToggleSwitch);
    if (c.rightAfter == kFriedEgg) {
        EXPECT_EQ(Costs().first, 15);
    }
    if (c.leftAfter == kFriedEgg) {
        EXPECT_EQ(Costs().second, 15);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pan, CollectTest,
    ::testing::Values(
        CollectCase{"empty hands", 0, 0, kFriedEgg, 0, 5, false, false},
        CollectCase{"right busy with what fits nothing", kTomato, 0, kTomato, kFriedEgg, 6, false, false},
        CollectCase{"left brings an egg", 0, kEgg, kFriedEgg, 0, 4, true, false},
        CollectCase{"both busy with what fits nothing", kTomato, kTomato, kTomato, kTomato, 2, false, true},
        CollectCase{"two eggs", kEgg, kEgg, kFriedEgg, kEgg, 5, true, false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(ExchangeTest, AnExchangeCanBeTheFirstDepositOfTheNextCook) {
    Play(28);  // the mixing machine takes "3_9_13"
    UtensilHandler& mixer = Machine(kMixingMachine);
    Hold(kEgg, 9, 5, 3);
    Arrive(kMixingMachine);
    Hold(13, 0, 5);
    Arrive(kMixingMachine);
    CookUntilReady(kMixingMachine);
    ASSERT_EQ(mixer.UtensilContainList, std::vector<int>{2730});

    Hold(kEgg, 0, 5);
    Arrive(kMixingMachine);
    EXPECT_EQ(Hands(), std::make_pair(2730, 0));
    EXPECT_EQ(Costs().first, 28);
    EXPECT_FALSE(mixer.isPrepare);
    EXPECT_TRUE(mixer.UtensilContainList.empty());
    EXPECT_EQ(mixer.BackupTempStringNoSorting, std::vector<std::string>{"3"});
    EXPECT_EQ(mixer.tempString, (std::vector<std::string>{"9", "13"}));
    EXPECT_EQ(mixer.depositCosts(), std::vector<int>{5});
    EXPECT_TRUE(BubbleShown(kMixingMachine));
    EXPECT_EQ(Icon(kMixingMachine, 0), FoodPicture(kEgg));
}

}  // namespace
}  // namespace kitchen_test
