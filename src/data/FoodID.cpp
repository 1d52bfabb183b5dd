/*
 * Holds the recipe table and turns a dish ID into its preparation path, list price and step shape.
 * Prepare finds the dish's row and builds all three results from it, taking prices through a
 * PriceSource so that the arithmetic does not depend on where they are stored. FoodPreparation,
 * given an object, fetches the level state and the price list, wraps the list in such a source and
 * passes the level's dictionaries on. The tables do not change once built, whereas a FoodID object
 * keeps the path and cost of the dish it last prepared in its own fields.
 */
#include "data/FoodID.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/AccessVariablesInterface.h"
#include "data/Items_Price.h"
#include "platform/Log.h"

namespace recipes {

// In each step the product ID is the machine ID times one more than the sum of the inputs: for
// Bruschetta 103 * (2 + 1) = 309, then 104 * (24 + 309 + 1) = 34736. An input that is itself a
// product comes from an earlier step of the same dish, and the last product is the dish ID. A new
// row has to keep this order, or its path would use something not yet made.
const std::vector<FoodDish>& Dishes() {
    // dish ID, constant, board name, steps {machine, {inputs in path order}, product}
    static const std::vector<FoodDish> dishes = {
        // clang-format off
        {14, "Apple", "APPLE", {}},
        {16, "Banana", "BANANA", {}},
        {29, "Donut", "DONUT", {}},
        {404, "Fried_egg", "FRIED\nEGG", {{101, {3}, 404}}},
        {408, "Poached_egg", "POACHED\nEGG", {{102, {3}, 408}}},
        {412, "Garden_salad", "GARDEN SALAD", {{103, {2, 1}, 412}}},
        {505, "Bacon", "BACON", {{101, {4}, 505}}},
        {624, "Roast_potato", "ROAST\nPOTATO", {{104, {5}, 624}}},
        {918, "Tomato_soup", "TOMATO\nSOUP", {{102, {2, 6}, 918}}},
        {1210, "Toast", "TOAST", {{110, {10}, 1210}}},
        {1575, "Apple_sauce", "APPLE SAUCE", {{105, {14}, 1575}}},
        {1818, "Sausage", "SAUSAGE", {{101, {17}, 1818}}},
        {2675, "Caprese_Salad", "CAPRESE\nSALAD", {{107, {2, 22}, 2675}}},
        {3498, "Cereal_and_milk", "CEREAL\nMILK", {{106, {19, 13}, 3498}}},
        {4738, "Fruit_cup", "FRUIT CUT", {{103, {16, 14, 15}, 4738}}},
        {5406, "Caesar_Salad", "CAESAR\nSALAD", {{106, {1, 24, 25}, 5406}}},
        {34736, "Bruschetta", "BRUSCHETTA", {{103, {2}, 309}, {104, {24, 309}, 34736}}},
        {44512, "Fried_egg_sandwich", "FRIED EGG\nSANDWICH", {{101, {3}, 404}, {107, {404, 1, 10}, 44512}}},
        {62519, "American_fries", "AMERICAN\nFRIES", {{103, {5}, 618}, {101, {618}, 62519}}},
        {63731, "Hash_brown", "HASH BROWN", {{105, {5}, 630}, {101, {630}, 63731}}},
        {87526, "Hamburger", "HAMBURGER", {{101, {7}, 808}, {107, {808, 1, 8}, 87526}}},
        {127361, "Indiana_omelette", "INDIANA\nOMLETTE", {{105, {3, 6, 2}, 1260}, {101, {1260}, 127361}}},
        {141454, "Bacon_hamburger", "BACON\nHAMBURGER", {{101, {4}, 505}, {101, {7}, 808},
         {107, {505, 808, 8}, 141454}}},
        {173233, "Egg_benedict", "EGG\nBENEDICT", {{102, {3}, 408}, {110, {10}, 1210},
         {107, {408, 1210}, 173233}}},
        {232083, "Spaghetti_with_Pesto", "SPAGHETTI\nWITH PESTO", {{102, {20}, 2142},
         {107, {2142, 26}, 232083}}},
        {233411, "Cheese_Omelette", "CHEESE\nOMLETTE", {{105, {3, 18}, 2310}, {101, {2310}, 233411}}},
        {262350, "Penne_with_pesto", "PENNE WITH\nPESTO", {{102, {23}, 2448}, {106, {2448, 26}, 262350}}},
        {272727, "Minestrone_Soup", "MINESTRONE\nSOUP", {{102, {23}, 2448}, {111, {2, 6, 2448}, 272727}}},
        {275831, "Pan_cakes", "PAN\nCAKES", {{105, {13, 3, 9}, 2730}, {101, {2730}, 275831}}},
        {289163, "French_Toast", "FRENCH\nTOAST", {{106, {3, 13, 10}, 2862}, {101, {2862}, 289163}}},
        {297679, "Waffles", "WAFFLES", {{105, {13, 3, 9}, 2730}, {109, {2730}, 297679}}},
        {375998, "Cereal_and_Bluebaries", "CEREAL\nBLUEBERRY", {{106, {19, 13}, 3498},
         {107, {3498, 15}, 375998}}},
        {376105, "Cereal_and_banana", "CEREAL\nBANANA", {{106, {19, 13}, 3498}, {107, {3498, 16}, 376105}}},
        {490595, "Spaghetti_with_Marinara_Sauce", "SPAGHETTI WITH\nMARINARA SAUCE", {{102, {20}, 2142},
         {111, {21}, 2442}, {107, {2142, 2442}, 490595}}},
        {518446, "Penne_with_Marinara_Sauce", "PENNE WITH\nMARINARA SAUCE", {{102, {23}, 2448},
         {111, {21}, 2442}, {106, {2448, 2442}, 518446}}},
        {734552, "Pepperoni_Pizza", "PEPPERONI\nPIZZA", {{107, {27, 21, 17}, 7062}, {104, {7062}, 734552}}},
        {745680, "calzone", "CALZONE", {{107, {27, 17, 22}, 7169}, {104, {7169}, 745680}}},
        {790192, "Cheese_Pizza", "CHEESE\nPIZZA", {{107, {27, 21, 22}, 7597}, {104, {7597}, 790192}}},
        {4039568, "Pizza_Margherita", "PIZZA\nMARGHERITTA", {{103, {2}, 309}, {107, {309, 27, 26}, 38841},
         {104, {38841}, 4039568}}},
        {7858305, "Onion_rings", "ONION\nRINGS", {{103, {6}, 721}, {106, {721, 9, 3}, 77804},
         {101, {77804}, 7858305}}},
        {8113768, "Meat_loaf", "MEAT LOAF", {{103, {6}, 721}, {106, {721, 11, 3}, 78016},
         {104, {78016}, 8113768}}},
        {8624304, "Pizza_Genovese", "PIZZA\nGENOVESE", {{103, {6}, 721}, {107, {27, 721, 26}, 82925},
         {104, {82925}, 8624304}}},
        {29398777, "Blueberry_pancakes", "BLUEBERRY\nPANCAKES", {{105, {13, 3, 9}, 2730},
         {106, {2730, 15}, 291076}, {101, {291076}, 29398777}}},
        {29409483, "Banana_Pancakes", "BANANA\nPANCAKES", {{105, {13, 3, 9}, 2730}, {106, {16, 2730}, 291182},
         {101, {291182}, 29409483}}},
        {31727393, "Blueberry_waffels", "BLUEBERRY\nWAFFLES", {{105, {13, 3, 9}, 2730},
         {106, {2730, 15}, 291076}, {109, {291076}, 31727393}}},
        {31738947, "Banana_Waffles", "BANANA\nWAFFLES", {{105, {13, 3, 9}, 2730}, {106, {16, 2730}, 291182},
         {109, {291182}, 31738947}}},
        // clang-format on
    };
    return dishes;
}

// The scan is linear, so the lookup does not depend on the order of the rows. The pointer leads
// into the static table and stays valid until the program ends; null means that there is no such
// dish.
const FoodDish* FindDish(int id) {
    for (const FoodDish& dish : Dishes()) {
        if (dish.id == id) return &dish;
    }
    return nullptr;
}

// Each row repeats a step of Dishes() that is not a dish's last, and does so once however many
// dishes share it: 2730 serves both the pancakes and the waffles. A change to such a step must be
// made in both tables. A product that is also a dish of its own, such as 404, names that dish's
// constant in the last field.
const std::vector<IntermediateProduct>& IntermediateProducts() {
    // product ID, made from {machine, {inputs}, product}, its constant, the dish constant it also is
    static const std::vector<IntermediateProduct> products = {
        {309, {103, {2}, 309}, "Rw_Bruschetta", ""},
        {404, {101, {3}, 404}, "Rw_Fried_EggSandwich", "Fried_egg"},
        {408, {102, {3}, 408}, "Rw_Egg_Benedict1", "Poached_egg"},
        {505, {101, {4}, 505}, "", "Bacon"},
        {618, {103, {5}, 618}, "Rw_American_fries", ""},
        {630, {105, {5}, 630}, "Rw_HashBrown1", ""},
        {721, {103, {6}, 721}, "Rw_Onion_Ring1", ""},
        {808, {101, {7}, 808}, "Rw_Hamburger", ""},
        {1210, {110, {10}, 1210}, "Rw_Egg_Benedict2", "Toast"},
        {1260, {105, {3, 6, 2}, 1260}, "Rw_Indian_Omlette", ""},
        {2142, {102, {20}, 2142}, "Rw_Spaghati_Marinara1", ""},
        {2310, {105, {3, 18}, 2310}, "Rw_Cheese_Omlette", ""},
        {2442, {111, {21}, 2442}, "Rw_Spaghati_Marinara2", ""},
        {2448, {102, {23}, 2448}, "Rw_MineStoneSoup", ""},
        {2730, {105, {13, 3, 9}, 2730}, "Rw_Waffle", ""},
        {2862, {106, {3, 13, 10}, 2862}, "Rw_FrenchToast", ""},
        {3498, {106, {19, 13}, 3498}, "Rw_Cereal_Blueberry", "Cereal_and_milk"},
        {7062, {107, {27, 21, 17}, 7062}, "Rw_PepproniPizza", ""},
        {7169, {107, {27, 17, 22}, 7169}, "Rw_Calzone", ""},
        {7597, {107, {27, 21, 22}, 7597}, "Rw_CheesePizza", ""},
        {38841, {107, {309, 27, 26}, 38841}, "Rw_Pizza_Margherita2", ""},
        {77804, {106, {721, 9, 3}, 77804}, "Rw_Onion_Ring2", ""},
        {78016, {106, {721, 11, 3}, 78016}, "Rw_Meat_Loaf2", ""},
        {82925, {107, {27, 721, 26}, 82925}, "Rw_Pizza_Genovese2", ""},
        {291076, {106, {2730, 15}, 291076}, "Rw_Blueberry_Waffle2", ""},
        {291182, {106, {16, 2730}, 291182}, "Rw_Banana_Waffle2", ""},
    };
    return products;
}

// The first number is the count of steps less one, then comes the number of inputs of each step:
// Bruschetta gives 1_1_2 and the bacon hamburger 2_1_1_3. The fried egg, with one step of one
// input, gives the same 0_1 as a raw dish, so the shape alone does not tell them apart.
std::string StepShape(const FoodDish& dish) {
    if (dish.RawServed()) return "0_1";
    // size() is unsigned, so an empty step list would wrap to a huge number here; raw dishes have
    // to leave before this line.
    std::string shape = std::to_string(dish.steps.size() - 1);
    for (const FoodStep& step : dish.steps) shape += "_" + std::to_string(step.inputs.size());
    return shape;
}

// The charge is added per step, not per machine: the bacon hamburger pays for machine 101 twice
// and for 107 once, plus the ingredients 4, 7 and 8. A raw dish costs its ingredient price alone.
int ListPrice(const FoodDish& dish, const PriceSource& prices) {
    std::int64_t sum = 0;
    if (dish.RawServed()) {
        sum = prices.ingredientPrice(dish.id);
    } else {
        for (const FoodStep& step : dish.steps) {
            sum += prices.serviceCharge(step.machine);
            for (const int input : step.inputs) {
                // Inputs from 100 up are products of an earlier step, whose charge and ingredients
                // are already in the sum. In the fried egg sandwich 404 is skipped, while 1 and 10
                // are added.
                if (input < 100) sum += prices.ingredientPrice(input);
            }
        }
    }
    // The sum is kept in 64 bits, so that an extreme total stops at the limits of int instead of
    // being cut down to an unrelated number by the cast.
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace recipes

// Bruschetta becomes 2, Machine, 103, Ready, 309, Line_Separator, 24, Plus, 309, Machine, 104,
// Ready, 34736, joined without spaces. A raw dish stands on both sides of Ready, with no machine
// part.
std::string FoodID::PreparationPath(const recipes::FoodDish& dish) const {
    if (dish.RawServed()) return std::to_string(dish.id) + Ready + std::to_string(dish.id);
    std::string path;
    for (std::size_t s = 0; s < dish.steps.size(); ++s) {
        const recipes::FoodStep& step = dish.steps[s];
        if (s > 0) path += Line_Separator;
        for (std::size_t i = 0; i < step.inputs.size(); ++i) {
            if (i > 0) path += Plus;
            path += std::to_string(step.inputs[i]);
        }
        path += Machine + std::to_string(step.machine) + Ready + std::to_string(step.product);
    }
    return path;
}

// An unknown ID returns before Temp_Value and cost are touched, so these still hold the values of
// the dish before; only the empty result tells the caller.
std::optional<recipes::PreparedDish> FoodID::Prepare(int food_id, const recipes::PriceSource& prices) {
    const recipes::FoodDish* dish = recipes::FindDish(food_id);
    if (dish == nullptr) return std::nullopt;
    Temp_Value = PreparationPath(*dish);
    cost = recipes::ListPrice(*dish, prices);
    return recipes::PreparedDish{Temp_Value, cost, recipes::StepShape(*dish)};
}

// The result may be null here without harm, because FoodPreparation looks the list up again on
// each call.
void FoodID::Awake() { itemPrice = Items_Price::Find(); }

void FoodID::FoodPreparation(int food_id, engine::Object* g) {
    // Both pointers are replaced on each call, even for an unknown ID, so that neither is left
    // over from an earlier object.
    access_var = g ? g->Get<AccessVariablesInterface>() : nullptr;
    itemPrice = Items_Price::Find();
    // An unknown ID is ignored before the two checks below, so it does not fail even when the
    // level state or the price list is missing.
    if (recipes::FindDish(food_id) == nullptr) return;
    if (!access_var) engine::Fail("the recipe catalogue was given no level state");
    if (!itemPrice) engine::Fail("the recipe catalogue found no price list on \"GameData/ItemPrice\"");
    const Items_Price& list = *itemPrice;
    const recipes::PriceSource prices{
        [&list](int id) {
            const int* price = list.PriceOf(id);
            return price ? *price : 0;
        },
        [&list](int id) {
            const int* charge = list.ChargeOf(id);
            return charge ? *charge : 0;
        },
    };
    // dict_Cost is not handed over: a dish's results are its path, list price and shape, with one
    // dictionary for each.
    FoodPreparation(food_id, prices, access_var->dict, access_var->dict_cost_temp, access_var->dict_Recipe);
}
