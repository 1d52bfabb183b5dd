#pragma once
// The recipe catalogue: the game's 46 dishes, the chain of machine steps that makes each one from
// ingredients, the product of every step and the dish's list price. Content written into the program.
//
// A machine that combines the inputs i1 ... in makes the product numbered machine ID x (1 + i1 + ... + in);
// the product of a dish's last step is the dish ID. Apple (14), Banana (16) and Donut (29) are picked
// from their stands and served as they are. IDs below 100 are ingredients, larger ones products.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

class AccessVariablesInterface;
class Items_Price;

namespace recipes {

// One machine step: its inputs in the order the preparation path lists them (not sorted), the machine
// and the product.
struct FoodStep {
    int machine = 0;
    std::vector<int> inputs;
    int product = 0;
};

struct FoodDish {
    int id = 0;
    std::string_view constant;    // the FoodID constant that holds the ID
    std::string_view boardName;   // the recipe board's title; "\n" is a line break
    std::vector<FoodStep> steps;  // in path order; none for a dish served raw
    bool RawServed() const { return steps.empty(); }
};

// A product that is an input of a later step.
struct IntermediateProduct {
    int id = 0;
    FoodStep step;              // how it is made
    std::string_view constant;  // its Rw_ constant; empty for 505, which has only its dish constant
    std::string_view dish;      // the dish constant when the product is also a dish; else empty
};

// The 46 dishes, in ascending ID order.
const std::vector<FoodDish>& Dishes();
// The dish with this ID; nullptr for any other ID.
const FoodDish* FindDish(int id);
// The 26 intermediate products, in ascending ID order.
const std::vector<IntermediateProduct>& IntermediateProducts();

// The current price list as the catalogue reads it: an ingredient's price and a machine's service
// charge, in coins. Both must be set.
struct PriceSource {
    std::function<int(int ingredientId)> ingredientPrice;
    std::function<int(int machineId)> serviceCharge;
};

// The step shape of a dish: the number of steps minus one, then the input count of each step, joined by
// "_" ("2_1_1_3"); "0_1" for a dish served raw.
std::string StepShape(const FoodDish& dish);

// A dish's list price at the given prices: for each step the service charge of its machine plus the
// price of each input that is an ingredient (an intermediate input is paid through its own step; a
// machine used twice is charged twice). A dish served raw costs its ingredient's price. A sum past the
// int range stays at the int limit.
int ListPrice(const FoodDish& dish, const PriceSource& prices);

// What the catalogue writes for one dish.
struct PreparedDish {
    std::string path;  // the preparation path
    int listPrice = 0;
    std::string stepShape;
};

}  // namespace recipes

// The component on the level object "FoodID".
class FoodID : public engine::Behaviour<FoodID> {
public:
    // Dish IDs.
    static constexpr int Apple = 14;
    static constexpr int Banana = 16;
    static constexpr int Donut = 29;
    static constexpr int Fried_egg = 404;
    static constexpr int Poached_egg = 408;
    static constexpr int Garden_salad = 412;
    static constexpr int Bacon = 505;
    static constexpr int Roast_potato = 624;
    static constexpr int Tomato_soup = 918;
    static constexpr int Toast = 1210;
    static constexpr int Apple_sauce = 1575;
    static constexpr int Sausage = 1818;
    static constexpr int Caprese_Salad = 2675;
    static constexpr int Cereal_and_milk = 3498;
    static constexpr int Fruit_cup = 4738;
    static constexpr int Caesar_Salad = 5406;
    static constexpr int Bruschetta = 34736;
    static constexpr int Fried_egg_sandwich = 44512;
    static constexpr int American_fries = 62519;
    static constexpr int Hash_brown = 63731;
    static constexpr int Hamburger = 87526;
    static constexpr int Indiana_omelette = 127361;
    static constexpr int Bacon_hamburger = 141454;
    static constexpr int Egg_benedict = 173233;
    static constexpr int Spaghetti_with_Pesto = 232083;
    static constexpr int Cheese_Omelette = 233411;
    static constexpr int Penne_with_pesto = 262350;
    static constexpr int Minestrone_Soup = 272727;
    static constexpr int Pan_cakes = 275831;
    static constexpr int French_Toast = 289163;
    static constexpr int Waffles = 297679;
    static constexpr int Cereal_and_Bluebaries = 375998;
    static constexpr int Cereal_and_banana = 376105;
    static constexpr int Spaghetti_with_Marinara_Sauce = 490595;
    static constexpr int Penne_with_Marinara_Sauce = 518446;
    static constexpr int Pepperoni_Pizza = 734552;
    static constexpr int calzone = 745680;
    static constexpr int Cheese_Pizza = 790192;
    static constexpr int Pizza_Margherita = 4039568;
    static constexpr int Onion_rings = 7858305;
    static constexpr int Meat_loaf = 8113768;
    static constexpr int Pizza_Genovese = 8624304;
    static constexpr int Blueberry_pancakes = 29398777;
    static constexpr int Banana_Pancakes = 29409483;
    static constexpr int Blueberry_waffels = 31727393;
    static constexpr int Banana_Waffles = 31738947;

    // Intermediate products (the fried bacon, 505, goes by its dish constant only).
    static constexpr int Rw_Bruschetta = 309;
    static constexpr int Rw_Fried_EggSandwich = 404;
    static constexpr int Rw_Egg_Benedict1 = 408;
    static constexpr int Rw_American_fries = 618;
    static constexpr int Rw_HashBrown1 = 630;
    static constexpr int Rw_Onion_Ring1 = 721;
    static constexpr int Rw_Hamburger = 808;
    static constexpr int Rw_Egg_Benedict2 = 1210;
    static constexpr int Rw_Indian_Omlette = 1260;
    static constexpr int Rw_Spaghati_Marinara1 = 2142;
    static constexpr int Rw_Cheese_Omlette = 2310;
    static constexpr int Rw_Spaghati_Marinara2 = 2442;
    static constexpr int Rw_MineStoneSoup = 2448;
    static constexpr int Rw_Waffle = 2730;
    static constexpr int Rw_FrenchToast = 2862;
    static constexpr int Rw_Cereal_Blueberry = 3498;
    static constexpr int Rw_PepproniPizza = 7062;
    static constexpr int Rw_Calzone = 7169;
    static constexpr int Rw_CheesePizza = 7597;
    static constexpr int Rw_Pizza_Margherita2 = 38841;
    static constexpr int Rw_Onion_Ring2 = 77804;
    static constexpr int Rw_Meat_Loaf2 = 78016;
    static constexpr int Rw_Pizza_Genovese2 = 82925;
    static constexpr int Rw_Blueberry_Waffle2 = 291076;
    static constexpr int Rw_Banana_Waffle2 = 291182;

    engine::Ref<AccessVariablesInterface> access_var;  // the level state the last call wrote into
    engine::Ref<Items_Price> itemPrice;                // the shared price list

    std::string Temp_Value;  // the preparation path built last
    int cost = 0;            // the list price computed last

    // Separators of the preparation path: between two steps, between two inputs of a step, before a
    // step's machine ID and before its product ID. Each is one mark between two commas, so splitting a
    // path on "," gives the IDs and the marks in order.
    std::string Line_Separator = ",|,";
    std::string Plus = ",_,";
    std::string Machine = ",M,";
    std::string Ready = ",=,";

    // The preparation path of a dish: its steps joined by Line_Separator, a step being its inputs joined
    // by Plus, then Machine, the machine ID, Ready and the product ID ("3,M,101,=,404"); a dish served raw
    // is its ID, Ready and its ID again ("14,=,14").
    std::string PreparationPath(const recipes::FoodDish& dish) const;

    // Creation step: finds the price list, the child "ItemPrice" of the object "GameData".
    void Awake() override;

    // Writes dish food_id, at the current prices of the price list, into the dictionaries of the
    // AccessVariables of g (see below). The level set-up calls it before this object's creation step, so
    // each call finds the price list anew. An ID that is no dish writes nothing.
    void FoodPreparation(int food_id, engine::Object* g);

    // Builds the path, list price and step shape of dish food_id at the given prices, keeping the path in
    // Temp_Value and the price in cost. Nothing for an ID that is no dish.
    std::optional<recipes::PreparedDish> Prepare(int food_id, const recipes::PriceSource& prices);

    // Writes dish food_id into the level state's dictionaries, each keyed by the dish ID as decimal text:
    // the preparation path into dict, the list price into dict_cost_temp, the step shape into
    // dict_Recipe. An ID that is no dish writes nothing. A dish already written keeps its first entries.
    template <class TextMap>
    void FoodPreparation(int food_id, const recipes::PriceSource& prices, TextMap& dict,
                         TextMap& dict_cost_temp, TextMap& dict_Recipe) {
        const std::optional<recipes::PreparedDish> prepared = Prepare(food_id, prices);
        if (!prepared) return;
        const std::string key = std::to_string(food_id);
        dict.try_emplace(key, prepared->path);
        dict_cost_temp.try_emplace(key, std::to_string(prepared->listPrice));
        dict_Recipe.try_emplace(key, prepared->stepShape);
    }
};
