// What a machine does with the inputs the chef brings: narrowing its recipe strings by the hand values,
// deposits in hand order, the completion into a product with its item cost, refused inputs and the
// wrong-move feedback; and, over the whole level table, that every recipe string completes in every
// order and grouping of its inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "data/LevelSetup.h"
#include "kitchen/MachineFixture.h"

namespace kitchen_test {
namespace {

using Strings = std::vector<std::string>;

constexpr int kPan = 101, kOven = 104, kMixingMachine = 105, kSaucePan = 111;
constexpr int kEgg = 3, kFlour = 9, kMilk = 13, kCheese = 18;

TEST_F(MachineTest, BothHandsDepositInOneArrivalInRightHandFirstOrder) {
    Play(28);  // the mixing machine takes "3_9_13"
    UtensilHandler& m = Machine(kMixingMachine);
    Hold(kEgg, kFlour, 5, 3);
    Arrive(kMixingMachine);

    EXPECT_EQ(Hands(), std::make_pair(0, 0));
    EXPECT_EQ(m.BackupTempStringNoSorting, (Strings{"3", "9"}));
    EXPECT_EQ(m.tempString, (Strings{"13"}));
    EXPECT_EQ(m.ForVibrate, 4);
    EXPECT_TRUE(BubbleShown(kMixingMachine));
    EXPECT_EQ(Icon(kMixingMachine, 0), FoodPicture(kEgg));
    EXPECT_EQ(Icon(kMixingMachine, 1), FoodPicture(kFlour));
    EXPECT_EQ(Icon(kMixingMachine, 2), "");
    EXPECT_FALSE(m.isPrepare);
    EXPECT_EQ(Vibrations(), 0);

    Hold(kMilk, 0, 5);
    Arrive(kMixingMachine);
    EXPECT_TRUE(m.isPrepare);
    EXPECT_EQ(m.UtensilContainList, std::vector<int>{2730});  // 105 x (1 + 3 + 9 + 13)
    EXPECT_EQ(Level().dict_Cost.at("2730"), "28");            // 5 + 3 + 5 + the charge 15
    EXPECT_FALSE(BubbleShown(kMixingMachine));
    EXPECT_TRUE(m.BackupTempString.empty());
    EXPECT_TRUE(m.Filter.empty());
}

TEST_F(MachineTest, LeftHandFirstOrderDepositsOnlyTheLeftHand) {
    Play(28);
    UtensilHandler& m = Machine(kMixingMachine);
    m.ToggleSwitch = false;
    Hold(kEgg, kFlour, 5, 3);
    Arrive(kMixingMachine);
    // The left hand is deposited; the repeated step runs only after a right-hand deposit.
    EXPECT_EQ(Hands(), std::make_pair(kEgg, 0));
    EXPECT_EQ(m.BackupTempStringNoSorting, (Strings{"9"}));
    EXPECT_EQ(m.ForVibrate, 4);
    EXPECT_EQ(Icon(kMixingMachine, 0), FoodPicture(kFlour));
}

TEST_F(MachineTest, NarrowingKeepsTheCandidatesThatHoldEachInput) {
    Play(38);  // the mixing machine takes "3_18" and "3_9_13"
    UtensilHandler& m = Machine(kMixingMachine);
    Hold(kEgg, 0, 5);
    Arrive(kMixingMachine);
    EXPECT_EQ(m.Filter, (Strings{"3_18", "3_9_13"}));
    EXPECT_EQ(m.tempString, (Strings{"18", "9", "13"}));

    Hold(kCheese, 0, 6);
    Arrive(kMixingMachine);
    EXPECT_EQ(m.UtensilContainList, std::vector<int>{2310});
    EXPECT_EQ(Level().dict_Cost.at("2310"), "26");  // 5 + 6 + 15
}

TEST_F(MachineTest, AValueNoCandidateHoldsChangesNothing) {
    Play(38);
    UtensilHandler& m = Machine(kMixingMachine);
    m.TempStringValue_Assign("3");
    m.TempStringValue_Assign("9");
    const Strings filter = m.Filter, needed = m.tempString;
    m.TempStringValue_Assign("2");
    EXPECT_EQ(m.Filter, filter);
    EXPECT_EQ(m.tempString, needed);
    EXPECT_EQ(filter, Strings{"3_9_13"});
}

TEST_F(MachineTest, AStringThatStandsTwiceIsOneCandidate) {
    Play(58);  // the mixing bowl takes "13_19", "15_2730", "15_2730"
    UtensilHandler& m = Machine(106);
    m.TempStringValue_Assign("15");
    EXPECT_EQ(m.Filter, Strings{"15_2730"});
    EXPECT_EQ(m.tempString, (Strings{"15", "2730"}));
}

// The item cost of one cook: raw ingredients at their price, grilled bread at its price, an
// intermediate input at its own recorded cost, and the machine's charge.
struct CostCase {
    const char* what;
    int level, machine;
    std::vector<int> inputs;
    std::vector<std::pair<const char*, const char*>> recorded;  // item costs already in the level
    int product;
    const char* cost;
    friend void PrintTo(const CostCase& c, std::ostream* os) { *os << c.what; }
};

class MachineCostTest : public MachineTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(MachineCostTest, CompletionRecordsTheProductAndItsCost) {
    const CostCase& c = GetParam();
    Play(c.level);
    for (const auto& [id, cost] : c.recorded) Level().dict_Cost[id] = cost;
    for (int input : c.inputs) {
        Hold(input, 0, 1);
        Arrive(c.machine);
    }
    UtensilHandler& m = Machine(c.machine);
    ASSERT_TRUE(m.isPrepare);
    EXPECT_EQ(m.UtensilContainList, std::vector<int>{c.product});
    EXPECT_EQ(Level().dict_Cost.at(std::to_string(c.product)), c.cost);
    EXPECT_EQ(Hands(), std::make_pair(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cooks, MachineCostTest,
    ::testing::Values(
        CostCase{"egg on the pan", 1, kPan, {3}, {}, 404, "15"},
        CostCase{"tomato sauce on the sauce pan", 82, kSaucePan, {21}, {}, 2442, "22"},
        CostCase{"grilled bread and chopped tomato in the oven",
                 86,
                 kOven,
                 {24, 309},
                 {{"309", "27"}},
                 34736,
                 "47"},
        CostCase{
            "an intermediate without a recorded cost adds nothing", 86, kOven, {309, 24}, {}, 34736, "20"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(MachineTest, ASecondCookKeepsTheFirstItemCost) {
    Play(1);
    Hold(kEgg, 0, 5);
    Arrive(kPan);
    Level().dict_Cost["404"] = "99";
    CookUntilReady(kPan);
    Hold(0, 0);
    Arrive(kPan);  // collect
    Hold(kEgg, 0, 5);
    Arrive(kPan);
    EXPECT_TRUE(Machine(kPan).isPrepare);
    EXPECT_EQ(Level().dict_Cost.at("404"), "99");
}

TEST_F(MachineTest, TheMachinesIngredientsEnterTheCardPoolOnce) {
    AccessVariables& level = Play(38);
    // Every ingredient ID below 100 of the shown machines' strings, each once; products stay out.
    for (const char* id : {"17", "3", "18", "9", "13", "15"})
        EXPECT_EQ(std::count(level.Card_List.begin(), level.Card_List.end(), id), 1) << id;
    for (const std::string& id : level.Card_List) EXPECT_LT(std::stoi(id), 100) << id;
}

// Wrong moves: nothing deposited, collected or taken back; and the arrival while cooking.
TEST_F(MachineTest, AnEmptyHandedArrivalIsAWrongMove) {
    Play(1);
    Hold(0, 0);
    Arrive(kPan);
    EXPECT_EQ(Machine(kPan).ForVibrate, 0);
    EXPECT_EQ(Sounds("WrongMove"), 1);
    EXPECT_EQ(Vibrations(), 1);

    // An item no recipe string holds: narrowed on, never deposited.
    Hold(2, 0, 3);
    Arrive(kPan);
    EXPECT_EQ(Machine(kPan).ForVibrate, 1);
    EXPECT_EQ(Hands(), std::make_pair(2, 0));
    EXPECT_EQ(Sounds("WrongMove"), 2);
    EXPECT_EQ(Vibrations(), 2);
}

TEST_F(MachineTest, WithTheVibrationSettingOffAWrongMoveIsSilent) {
    Play(1);
    SoundManager::Vibration = 0;
    Hold(0, 0);
    Arrive(kPan);
    EXPECT_EQ(Sounds("WrongMove"), 0);
    EXPECT_EQ(Vibrations(), 0);
}

TEST_F(MachineTest, AnArrivalWhileCookingChangesNothing) {
    Play(1);
    Hold(kEgg, 0, 5);
    Arrive(kPan);
    Hold(kEgg, kEgg, 5, 5);
    Arrive(kPan);
    EXPECT_EQ(Hands(), std::make_pair(kEgg, kEgg));
    EXPECT_EQ(Machine(kPan).UtensilContainList, std::vector<int>{404});
    EXPECT_EQ(Sounds("WrongMove"), 0);
    EXPECT_EQ(Vibrations(), 0);
}

TEST_F(MachineTest, AnInputTheMachineAlreadyHoldsIsNeverTaken) {
    Play(28);
    UtensilHandler& m = Machine(kMixingMachine);
    // Two eggs for "3_9_13": one goes in, the other stays in the hand.
    Hold(kEgg, kEgg, 5, 5);
    Arrive(kMixingMachine);
    EXPECT_EQ(Hands(), std::make_pair(0, kEgg));
    EXPECT_EQ(m.BackupTempStringNoSorting, Strings{"3"});

    // After a take-back has given back the first of two deposits, the one still held is not needed
    // again: a second flour is not swallowed.
    Hold(kFlour, 0, 3);
    Arrive(kMixingMachine);
    Hold(0, 7, 0, 15);  // a beef in the left hand: the egg comes back into the right hand
    Arrive(kMixingMachine);
    ASSERT_EQ(m.BackupTempStringNoSorting, Strings{"9"});
    EXPECT_EQ(Hands(), std::make_pair(kEgg, 7));
    EXPECT_EQ(m.tempString, (Strings{"3", "13"}));
    Hold(kFlour, 0, 3);
    Arrive(kMixingMachine);
    EXPECT_EQ(Hands(), std::make_pair(kFlour, kFlour)) << "the held flour came back beside the second one";
    EXPECT_TRUE(m.BackupTempStringNoSorting.empty());
}

TEST_F(MachineTest, AHeldInputListedAsNeededIsRefusedWithTheWrongMoveFeedback) {
    Play(28);
    UtensilHandler& m = Machine(kMixingMachine);
    Hold(kEgg, kFlour, 5, 3);
    Arrive(kMixingMachine);
    m.tempString.push_back("9");  // a list that names a deposited input as still needed
    Hold(kFlour, 0, 3);
    Arrive(kMixingMachine);
    EXPECT_EQ(Chef().RightHandValue == kFlour || Chef().LeftHandValue == kFlour, true);
    EXPECT_EQ(Vibrations(), 1);
    EXPECT_EQ(Sounds("WrongMove"), 1);
}

// Every order dish of every level, cooked step by step through the level's machines, costs what its
// list price says: the item costs written at each completion add up to the catalogue's price.
TEST_F(MachineTest, EveryDishCookedThroughTheMachinesCostsItsListPrice) {
    int dishes = 0;
    for (const LevelSetup& row : LevelSetup::Table()) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        AccessVariables& level = Play(row.level);
        engine::Object& utensils = *game.world().Find("Utensils");
        for (int dish : row.No_Of_Orders) {
            const std::string path = level.dict.at(std::to_string(dish));
            if (path.find(",M,") == std::string::npos) continue;  // served as picked from its stand
            SCOPED_TRACE("dish " + std::to_string(dish) + " " + path);
            // Steps "a,_,b,M,machine,=,product" joined by ",|,".
            std::size_t from = 0;
            while (from < path.size()) {
                std::size_t end = path.find(",|,", from);
                if (end == std::string::npos) end = path.size();
                const std::string step = path.substr(from, end - from);
                from = end + 3;
                const std::size_t m = step.find(",M,"), eq = step.find(",=,");
                const int machineId = std::stoi(step.substr(m + 3, eq - m - 3));
                engine::Object& machineObject = *utensils.Child(std::to_string(machineId));
                machineObject.SetActive(true);
                UtensilHandler& machine = machineObject.Require<UtensilHandler>();
                Empty(machine);
                std::string inputs = step.substr(0, m);
                for (std::size_t cut; !inputs.empty();
                     inputs = cut == std::string::npos ? "" : inputs.substr(cut + 3)) {
                    cut = inputs.find(",_,");
                    const int input = std::stoi(inputs.substr(0, cut));
                    Hold(input, 0, 1);
                    machineObject.SendMessage(VELMORRA_METHOD(UtensilHandler, UtensilStateStart), 0);
                    ASSERT_EQ(chef_->RightHandValue, 0) << "input " << input << " not taken by " << machineId;
                }
                ASSERT_TRUE(machine.isPrepare);
                ASSERT_EQ(std::to_string(machine.UtensilContainList.back()), step.substr(eq + 3));
                Empty(machine);
            }
            EXPECT_EQ(level.dict_Cost.at(std::to_string(dish)),
                      level.dict_cost_temp.at(std::to_string(dish)));
            ++dishes;
        }
        game.Frame();
    }
    EXPECT_GT(dishes, 300);
}

// ---- Every recipe string of the level table, in every order and grouping of its inputs ----

// How the inputs of one string come to the machine: one arrival per entry, with the right hand, the
// left hand, or both (right hand the first of the pair).
enum class Carry { Right, Left, Both };
struct Visit {
    Carry carry;
    std::string first, second;
};

void Groupings(const std::vector<std::string>& inputs, std::size_t from, std::vector<Visit>& now,
               std::vector<std::vector<Visit>>& out) {
    if (from == inputs.size()) {
        out.push_back(now);
        return;
    }
    for (Carry c : {Carry::Right, Carry::Left}) {
        now.push_back({c, inputs[from], ""});
        Groupings(inputs, from + 1, now, out);
        now.pop_back();
    }
    if (from + 1 < inputs.size()) {
        now.push_back({Carry::Both, inputs[from], inputs[from + 1]});
        Groupings(inputs, from + 2, now, out);
        now.pop_back();
    }
}

TEST_F(MachineTest, EveryRecipeStringOfTheLevelTableCompletesInEveryOrder) {
    constexpr int kWaiting = 999;  // a product left on the machine from an earlier cook
    int cases = 0;
    // What a machine does with its inputs depends only on its machine ID and its list of strings: a list
    // that an earlier row has given the same machine is played through once.
    std::set<std::pair<int, std::vector<std::string>>> played;
    for (const LevelSetup& row : LevelSetup::Table()) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        Play(row.level);
        for (const auto& [machineId, recipes] : row.ItemIsThisForNot) {
            engine::Object* object = game.world().Find("Utensils");
            ASSERT_NE(object, nullptr);
            engine::Object& machineObject = *object->Child(std::to_string(machineId));
            machineObject.SetActive(true);
            UtensilHandler& m = machineObject.Require<UtensilHandler>();
            ASSERT_EQ(m.ItemIsThisForNot, recipes);
            if (!played.emplace(machineId, recipes).second) continue;
            for (const std::string& recipe : recipes) {
                std::vector<std::string> inputs;
                int sum = 0;
                for (std::string_view id : machine::RecipeIds(recipe)) {
                    inputs.emplace_back(id);
                    sum += std::stoi(std::string(id));
                }
                const int product = machineId * (1 + sum);
                std::sort(inputs.begin(), inputs.end());
                do {
                    std::vector<std::vector<Visit>> groupings;
                    std::vector<Visit> now;
                    Groupings(inputs, 0, now, groupings);
                    for (const std::vector<Visit>& visits : groupings) {
                        for (bool productWaiting : {false, true}) {
                            SCOPED_TRACE(
                                "machine " + std::to_string(machineId) + " \"" + recipe + "\" order " +
                                std::accumulate(
                                    inputs.begin(), inputs.end(), std::string(),
                                    [](std::string a, const std::string& b) { return a + b + " "; }) +
                                (productWaiting ? "after a waiting product" : "on an empty machine"));
                            Empty(m);
                            if (productWaiting) m.UtensilContainList = {kWaiting};
                            for (std::size_t i = 0; i < visits.size(); ++i) {
                                const Visit& v = visits[i];
                                ASSERT_FALSE(m.isPrepare) << "cooking before the last input";
                                const int a = std::stoi(v.first);
                                const int b = v.second.empty() ? 0 : std::stoi(v.second);
                                if (v.carry == Carry::Right) Hold(a, 0, 1);
                                if (v.carry == Carry::Left) Hold(0, a, 0, 1);
                                if (v.carry == Carry::Both) Hold(a, b, 1, 1);
                                machineObject.SendMessage(VELMORRA_METHOD(UtensilHandler, UtensilStateStart),
                                                          0);
                                // Every input brought is taken; only a collected product stays in a hand.
                                for (int held : {chef_->RightHandValue, chef_->LeftHandValue})
                                    ASSERT_TRUE(held == 0 || held == kWaiting || held == product)
                                        << "left in a hand: " << held;
                            }
                            ASSERT_TRUE(m.isPrepare);
                            ASSERT_EQ(m.UtensilContainList, std::vector<int>{product});
                            ++cases;
                        }
                    }
                } while (std::next_permutation(inputs.begin(), inputs.end()));
                // A frame lets the engine drop the routines of the cooks stopped above.
                Empty(m);
                game.Frame();
            }
        }
    }
    EXPECT_GT(cases, 8000);
}

}  // namespace
}  // namespace kitchen_test
