/*
 * Checks the cooking-time table: which field of FoodPreparationTimings an input id leads to, and
 * how many seconds each machine gives it. Two hand-written tables carry the expectations. kFields
 * pairs input ids with member pointers, and kMachines lists seconds per machine and input. The
 * tests fill a fresh object through Item_Timings and compare it with both tables, field by field,
 * so a time set on the wrong machine shows up as well as a missing one. A change to a machine's
 * times has to be made in kMachines too.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/FoodPreparationTimings.h"

namespace {

using Field = float FoodPreparationTimings::*;

// Pairs an input id with a member pointer, so a loop can read or write that field on whichever
// object it holds, as in t.*c.field.
struct FieldCase {
    int input;
    Field field;
};

// Ids 1260 and 2730 both point at Rw_EOTMixedSolution_time, so two rows of this table cover one
// field. The ids have gaps: 12 and 24 have no row, and the first test expects no field for them.
const FieldCase kFields[] = {
    {1, &FoodPreparationTimings::Lettuce_time},
    {2, &FoodPreparationTimings::Tomato_time},
    {3, &FoodPreparationTimings::Egg_time},
    {4, &FoodPreparationTimings::Bacon_time},
    {5, &FoodPreparationTimings::Potato_time},
    {6, &FoodPreparationTimings::Onion_time},
    {7, &FoodPreparationTimings::Beef_time},
    {8, &FoodPreparationTimings::Bun_time},
    {9, &FoodPreparationTimings::Flour_time},
    {10, &FoodPreparationTimings::Bread_time},
    {11, &FoodPreparationTimings::Meat_time},
    {13, &FoodPreparationTimings::Milk_time},
    {14, &FoodPreparationTimings::Apple_time},
    {15, &FoodPreparationTimings::Blueberry_time},
    {16, &FoodPreparationTimings::Banana_time},
    {17, &FoodPreparationTimings::Sausage_time},
    {18, &FoodPreparationTimings::Cheese_time},
    {19, &FoodPreparationTimings::Cereal_time},
    {20, &FoodPreparationTimings::Spaghetti_time},
    {21, &FoodPreparationTimings::TomatoSauce_time},
    {22, &FoodPreparationTimings::Mozarella_time},
    {23, &FoodPreparationTimings::Pasta_time},
    {25, &FoodPreparationTimings::OliveOil_time},
    {26, &FoodPreparationTimings::PestoSauce_time},
    {27, &FoodPreparationTimings::PizzaCrust_time},
    {309, &FoodPreparationTimings::Rw_ChoppedTomato_time},
    {404, &FoodPreparationTimings::Rw_FriedEgg_time},
    {408, &FoodPreparationTimings::Rw_BoiledEgg_time},
    {505, &FoodPreparationTimings::Rw_FriedBacon_time},
    {618, &FoodPreparationTimings::Rw_ChoppedPotato_time},
    {630, &FoodPreparationTimings::Rw_MixedHashBowl_time},
    {721, &FoodPreparationTimings::Rw_ChoppedOnion_time},
    {808, &FoodPreparationTimings::Rw_FriedBeef_time},
    {1210, &FoodPreparationTimings::Rw_Toast_time},
    {1260, &FoodPreparationTimings::Rw_EOTMixedSolution_time},
    {2730, &FoodPreparationTimings::Rw_EOTMixedSolution_time},
    {2142, &FoodPreparationTimings::Rw_BoiledSpaghetti_time},
    {2310, &FoodPreparationTimings::Rw_mixedEggCheese_time},
    {2442, &FoodPreparationTimings::Rw_MarinaraSauce_time},
    {2448, &FoodPreparationTimings::Rw_Pasta_time},
    {2862, &FoodPreparationTimings::Rw_FrenchToast_time},
    {3498, &FoodPreparationTimings::Rw_CerealMilk_time},
    {7062, &FoodPreparationTimings::Rw_BasePepperoni_time},
    {7169, &FoodPreparationTimings::Calzone_time},
    {7597, &FoodPreparationTimings::Rw_CheeseBase_time},
    {38841, &FoodPreparationTimings::Rw_MargheritaBase_time},
    {77804, &FoodPreparationTimings::Rw_MixedRecipe_time},
    {78016, &FoodPreparationTimings::Rw_Loaf_time},
    {82925, &FoodPreparationTimings::Rw_GenoveseBase_time},
    {291076, &FoodPreparationTimings::Rw_MixedBerryBowl_time},
    {291182, &FoodPreparationTimings::Rw_MixedBananaBowl_time},
};

// Each machine's seconds per input, in ascending input id; unlisted pairs give 0.
const std::map<int, std::map<int, float>> kMachines = {
    {101,
     {{3, 8},
      {4, 9},
      {7, 13},
      {17, 12},
      {618, 9},
      {630, 10},
      {721, 9},
      {1260, 9},
      {2310, 8},
      {2730, 9},
      {2862, 7},
      {77804, 18},
      {291076, 6},
      {291182, 5}}},
    {102, {{2, 4}, {3, 11}, {6, 6}, {20, 8}, {23, 5}}},
    {103, {{1, 4}, {2, 4}, {5, 7}, {6, 9}, {14, 6}, {15, 2}, {16, 2}}},
    {104,
     {{2, 12},
      {5, 8},
      {10, 7},
      {309, 5},
      {7062, 14},
      {7169, 10},
      {7597, 8},
      {38841, 8},
      {78016, 10},
      {82925, 10}}},
    {105, {{2, 3}, {3, 3}, {5, 12}, {6, 5}, {9, 3}, {13, 2}, {14, 14}, {7597, 5}, {78016, 13}, {82925, 12}}},
    {106,
     {{1, 5},
      {3, 3},
      {9, 7},
      {10, 2},
      {11, 4},
      {13, 4},
      {15, 5},
      {16, 5},
      {19, 5},
      {22, 2},
      {25, 4},
      {26, 3},
      {721, 2},
      {2442, 5},
      {2448, 3}}},
    {107, {{1, 3},   {2, 6},   {8, 4},   {10, 1},   {13, 2},   {15, 3},  {16, 4},  {17, 5},
           {19, 4},  {21, 3},  {22, 3},  {26, 2},   {27, 5},   {309, 3}, {404, 2}, {408, 6},
           {505, 3}, {721, 4}, {808, 2}, {1210, 6}, {2142, 6}, {2442, 4}}},
    {108, {}},
    {109, {{1260, 5}, {2730, 5}, {291076, 5}, {291182, 5}}},
    {110, {{10, 10}}},
    {111, {{2, 3}, {6, 4}, {21, 10}, {2448, 3}}},
};

// Starts from a default-constructed object, so a field that Item_Timings leaves alone shows its
// initial value. The tests that use this helper expect that value to be 0.
FoodPreparationTimings Timings(int machine) {
    FoodPreparationTimings t;
    t.Item_Timings(machine);
    return t;
}

// Adds up SecondsOf over the inputs. An id without a field adds 0: on machine 104 the inputs 24
// and 309 give 0 + 5 = 5.
float Sum(const FoodPreparationTimings& t, const std::vector<int>& inputs) {
    float sum = 0;
    for (int input : inputs) sum += t.SecondsOf(input);
    return sum;
}

// Runs the lookup both ways: the listed ids must give exactly their own member pointer, and ids
// outside the table must give null.
TEST(PreparationTimes, EveryInputFindsItsOwnField) {
    for (const auto& c : kFields) EXPECT_EQ(FoodPreparationTimings::FieldOf(c.input), c.field) << c.input;
    // The ids probe the edges: zero and a negative, the gaps at 12 and 24, the first ids past 27,
    // a machine number (110), and 2731, one above a valid id.
    for (int input : {0, -1, 12, 24, 28, 29, 110, 1000, 1001, 2731, 999999}) {
        EXPECT_EQ(FoodPreparationTimings::FieldOf(input), nullptr) << input;
    }
}

// Compares every row of kFields on every machine, not just the listed inputs, so a time that a
// machine should not have fails as well.
TEST(PreparationTimes, EveryMachineTimesExactlyItsListedInputs) {
    for (const auto& [machine, seconds] : kMachines) {
        const FoodPreparationTimings t = Timings(machine);
        for (const auto& [input, s] : seconds) {
            // The loop below walks kFields, so a kMachines entry whose id has no field would never
            // be compared. Stopping here keeps such an entry from passing unnoticed.
            ASSERT_NE(FoodPreparationTimings::FieldOf(input), nullptr) << machine << " " << input;
        }
        for (const auto& c : kFields) {
            const auto listed = seconds.find(c.input);
            // The two rows that share a field read the same number, so a machine must list 1260
            // and 2730 with equal seconds or one of the comparisons fails. Machine 101 has 9 for
            // both, machine 109 has 5 for both.
            EXPECT_EQ(t.*c.field, listed == seconds.end() ? 0.0f : listed->second)
                << "machine " << machine << " input " << c.input;
            // The lookup by id must agree with direct access to the field, including where the
            // time is 0.
            EXPECT_EQ(t.SecondsOf(c.input), t.*c.field);
        }
    }
}

// Item_Timings writes only the fields its machine times and does not reset the others. An object
// reused for a second machine would therefore keep times from the first.
TEST(PreparationTimes, FieldsAMachineDoesNotSetKeepTheirValue) {
    // The numbers 0, 100, 112 and -1 have no row in kMachines, and 108 has an empty one. For all
    // five, every field must stay as it was.
    for (int machine : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 0, 100, 112, -1}) {
        FoodPreparationTimings t;
        // 77 is no time in kMachines, where the largest is 18, so an untouched field cannot be
        // mistaken for one that was set.
        for (const auto& c : kFields) t.*c.field = 77;
        t.Item_Timings(machine);
        const auto row = kMachines.find(machine);
        for (const auto& c : kFields) {
            float expected = 77;
            if (row != kMachines.end()) {
                // 1260 and 2730 share a field: either one listed sets it
                for (const auto& [input, s] : row->second) {
                    // Matches by field and not by id, so the row for 1260 also finds a time listed
                    // under 2730.
                    if (FoodPreparationTimings::FieldOf(input) == c.field) expected = s;
                }
            }
            EXPECT_EQ(t.*c.field, expected) << "machine " << machine << " input " << c.input;
        }
    }
}

// Totals for several inputs in one machine. Machine 101 with 4, 7 and 29 gives 9 + 13 + 0 = 22,
// since 29 has no field; machine 106 with 15 and 2730 gives 5 + 0 = 5, since it does not time
// 2730.
TEST(PreparationTimes, RecipeSums) {
    const struct {
        int machine;
        std::vector<int> inputs;
        float seconds;
    } cases[] = {
        {102, {2, 6}, 10},      {107, {1, 8, 808}, 9}, {105, {3, 18}, 3},     {106, {15, 2730}, 5},
        {101, {2730}, 9},       {109, {2730}, 5},      {107, {15, 3498}, 3},  {104, {24, 309}, 5},
        {101, {3}, 8},          {102, {3}, 11},        {105, {3, 9, 13}, 8},  {110, {10}, 10},
        {104, {24}, 0},         {106, {24}, 0},        {101, {4, 7, 29}, 22}, {111, {2, 6, 21}, 17},
        {108, {3, 4, 2730}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sum(Timings(c.machine), c.inputs), c.seconds) << "machine " << c.machine;
    }
}

// Both fields exist and can be looked up, yet no machine sets them. kMachines serves here only as
// the list of machine numbers.
TEST(PreparationTimes, CheeseAndCerealMilkAreTimedNowhere) {
    for (const auto& [machine, seconds] : kMachines) {
        const FoodPreparationTimings t = Timings(machine);
        EXPECT_EQ(t.Cheese_time, 0.0f) << machine;
        EXPECT_EQ(t.Rw_CerealMilk_time, 0.0f) << machine;
    }
}

// States the 110 row without using kMachines, so an edit to that table alone cannot hide a change
// in this machine.
TEST(PreparationTimes, TheToasterTimesBreadAlone) {
    const FoodPreparationTimings t = Timings(110);
    for (const auto& c : kFields) EXPECT_EQ(t.*c.field, c.input == 10 ? 10.0f : 0.0f) << c.input;
}

}  // namespace
