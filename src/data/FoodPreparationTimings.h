#pragma once
#include "platform/Object.h"
// The preparation seconds of one machine: for each input the machine can take, the seconds it adds to a
// cook. Filled once from the machine id before the machine's first frame.

// The component on each machine's object.
class FoodPreparationTimings : public engine::Behaviour<FoodPreparationTimings> {
public:
    // Raw ingredients.
    float Lettuce_time = 0;      // 1
    float Tomato_time = 0;       // 2
    float Egg_time = 0;          // 3
    float Bacon_time = 0;        // 4
    float Potato_time = 0;       // 5
    float Onion_time = 0;        // 6
    float Beef_time = 0;         // 7
    float Bun_time = 0;          // 8
    float Flour_time = 0;        // 9
    float Bread_time = 0;        // 10
    float Meat_time = 0;         // 11
    float Milk_time = 0;         // 13
    float Apple_time = 0;        // 14
    float Blueberry_time = 0;    // 15
    float Banana_time = 0;       // 16
    float Sausage_time = 0;      // 17
    float Cheese_time = 0;       // 18
    float Cereal_time = 0;       // 19
    float Spaghetti_time = 0;    // 20
    float TomatoSauce_time = 0;  // 21
    float Mozarella_time = 0;    // 22
    float Pasta_time = 0;        // 23
    float OliveOil_time = 0;     // 25
    float PestoSauce_time = 0;   // 26
    float PizzaCrust_time = 0;   // 27

    // Intermediate products.
    float Rw_ChoppedTomato_time = 0;     // 309
    float Rw_FriedEgg_time = 0;          // 404
    float Rw_BoiledEgg_time = 0;         // 408
    float Rw_FriedBacon_time = 0;        // 505
    float Rw_ChoppedPotato_time = 0;     // 618
    float Rw_MixedHashBowl_time = 0;     // 630
    float Rw_ChoppedOnion_time = 0;      // 721
    float Rw_FriedBeef_time = 0;         // 808
    float Rw_Toast_time = 0;             // 1210
    float Rw_EOTMixedSolution_time = 0;  // 1260 and 2730
    float Rw_BoiledSpaghetti_time = 0;   // 2142
    float Rw_mixedEggCheese_time = 0;    // 2310
    float Rw_MarinaraSauce_time = 0;     // 2442
    float Rw_Pasta_time = 0;             // 2448
    float Rw_FrenchToast_time = 0;       // 2862
    float Rw_CerealMilk_time = 0;        // 3498
    float Rw_BasePepperoni_time = 0;     // 7062
    float Calzone_time = 0;              // 7169
    float Rw_CheeseBase_time = 0;        // 7597
    float Rw_MargheritaBase_time = 0;    // 38841
    float Rw_MixedRecipe_time = 0;       // 77804
    float Rw_Loaf_time = 0;              // 78016
    float Rw_GenoveseBase_time = 0;      // 82925
    float Rw_MixedBerryBowl_time = 0;    // 291076
    float Rw_MixedBananaBowl_time = 0;   // 291182

    // Sets the seconds of machine item_id's inputs and leaves every other field as it is. The storage
    // shelf (108) and any id that is no machine set nothing.
    void Item_Timings(int item_id);

    // The field that times an input id, or null for an input without one (grilled bread 24, the donut 29
    // and every other id).
    static float FoodPreparationTimings::*FieldOf(int inputId);
    // The seconds an input adds on this machine; 0 for an input without a field.
    float SecondsOf(int inputId) const;
};
