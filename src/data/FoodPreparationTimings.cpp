/*
 * Gives one machine's component the seconds that each input adds to a cook and reads them back by
 * input id. Item_Timings picks the machine's constant table and writes each row into the member
 * that FieldOf names for that input. SecondsOf goes through the same lookup, so writing and
 * reading agree on where an input's value lives. The tables are shared by all components while the
 * seconds belong to the instance, which is why SecondsOf gives 0 on a fresh component until
 * Item_Timings has run.
 */
#include "data/FoodPreparationTimings.h"

#include <span>

namespace {

using Field = float FoodPreparationTimings::*;

// Ties an input id to the member holding its seconds. A member pointer is bound to no object, so
// one constant table serves each component and is combined with `this` only at the access.
struct Timed {
    int input;
    Field field;
};

// Inputs 1260 and 2730 share one field, so a machine table that lists both must give them equal
// seconds, or the later row would overwrite the earlier. The pan has 9 for both and the waffle
// machine 5 for both.
constexpr Timed kFields[] = {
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

// One row of a machine's table. Its input also needs an entry in kFields, since Item_Timings skips
// a row without one and logs nothing.
struct Seconds {
    int input;
    float seconds;
};

// Each machine's seconds per input, in ascending input id.
constexpr Seconds kPan[] = {{3, 8},    {4, 9},      {7, 13},     {17, 12},   {618, 9},
                            {630, 10}, {721, 9},    {1260, 9},   {2310, 8},  {2730, 9},
                            {2862, 7}, {77804, 18}, {291076, 6}, {291182, 5}};
constexpr Seconds kWaterBoiler[] = {{2, 4}, {3, 11}, {6, 6}, {20, 8}, {23, 5}};
constexpr Seconds kChoppingBoard[] = {{1, 4}, {2, 4}, {5, 7}, {6, 9}, {14, 6}, {15, 2}, {16, 2}};
constexpr Seconds kOven[] = {{2, 12},    {5, 8},    {10, 7},    {309, 5},    {7062, 14},
                             {7169, 10}, {7597, 8}, {38841, 8}, {78016, 10}, {82925, 10}};
// The same input can cost different seconds on different machines: the tomato (2) takes 3 here, 4
// in the water boiler and 12 in the oven. A value is therefore only meaningful together with the
// machine it was loaded for.
constexpr Seconds kMixingMachine[] = {{2, 3},  {3, 3},   {5, 12},   {6, 5},      {9, 3},
                                      {13, 2}, {14, 14}, {7597, 5}, {78016, 13}, {82925, 12}};
constexpr Seconds kMixingBowl[] = {{1, 5},  {3, 3},  {9, 7},  {10, 2}, {11, 4},  {13, 4},   {15, 5},  {16, 5},
                                   {19, 5}, {22, 2}, {25, 4}, {26, 3}, {721, 2}, {2442, 5}, {2448, 3}};
constexpr Seconds kMixingBoard[] = {{1, 3},   {2, 6},    {8, 4},    {10, 1},  {13, 2},  {15, 3},
                                    {16, 4},  {17, 5},   {19, 4},   {21, 3},  {22, 3},  {26, 2},
                                    {27, 5},  {309, 3},  {404, 2},  {408, 6}, {505, 3}, {721, 4},
                                    {808, 2}, {1210, 6}, {2142, 6}, {2442, 4}};
constexpr Seconds kWaffleMachine[] = {{1260, 5}, {2730, 5}, {291076, 5}, {291182, 5}};
constexpr Seconds kToaster[] = {{10, 10}};
constexpr Seconds kSaucePan[] = {{2, 3}, {6, 4}, {21, 10}, {2448, 3}};

// The tables have static storage, so the returned span stays valid after the call.
std::span<const Seconds> SecondsOfMachine(int machine) {
    switch (machine) {
        case 101:
            return kPan;
        case 102:
            return kWaterBoiler;
        case 103:
            return kChoppingBoard;
        case 104:
            return kOven;
        case 105:
            return kMixingMachine;
        case 106:
            return kMixingBowl;
        case 107:
            return kMixingBoard;
        case 109:
            return kWaffleMachine;
        case 110:
            return kToaster;
        case 111:
            return kSaucePan;
        default:
            return {};  // the storage shelf (108) and anything that is no machine
    }
}

}  // namespace

// Item_Timings(110) writes 10 into Bread_time and nothing else. A second call with another machine
// id adds to the first: after 110 and then 111, Bread_time still holds 10. An empty table makes
// the loop run zero times.
void FoodPreparationTimings::Item_Timings(int item_id) {
    for (const Seconds& s : SecondsOfMachine(item_id)) {
        // Writing through a null member pointer is undefined behaviour, so the field is tested
        // first.
        if (Field field = FieldOf(s.input)) this->*field = s.seconds;
    }
}

// Scans from the top and returns the first match, so an id listed twice would always use its
// earlier row.
float FoodPreparationTimings::*FoodPreparationTimings::FieldOf(int inputId) {
    for (const Timed& t : kFields) {
        if (t.input == inputId) return t.field;
    }
    return nullptr;
}

// A result of 0 has two possible causes: the input has no field, or it has one that this machine's
// table did not fill.
float FoodPreparationTimings::SecondsOf(int inputId) const {
    Field field = FieldOf(inputId);
    return field ? this->*field : 0.0f;
}
