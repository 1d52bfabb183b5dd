#pragma once
// The price list: the current coin price of every ingredient and the current service charge of every
// machine, and the upgrade rules that raise them. One list serves the menu, the store and every level.
#include <functional>
#include <vector>

#include "data/GameData.h"
#include "platform/Object.h"

namespace price_list {

using gamedata::IsIngredientId;
using gamedata::IsMachineId;

// The raise of a stored upgrade level: 0.8, 0.7, 0.6 for food levels 1 to 3, 0.5 and 0.9 for machine
// levels 1 and 2, and 0 for every other level.
float FoodFactor(int level);
float MachineFactor(int level);

// Raises the value p by the factor f: the ceiling of f * p + p, each step rounded to single precision.
// A factor of 0 leaves p as it is; a result beyond the int range stays at the largest int.
int Reprice(int p, float f);

// Where the price list reads the stored upgrade levels (food level of an ingredient id, level of a
// machine id). By default straight from the preference store, 0 for an absent key.
struct UpgradeLevels {
    std::function<int(int id)> food;
    std::function<int(int id)> machine;
    static UpgradeLevels FromPlayerPrefs();
};

}  // namespace price_list

// The component on "GameData/ItemPrice".
class Items_Price : public engine::Behaviour<Items_Price> {
public:
    Items_Price();  // every value at its base

    // Creation step: every value at its base, and the upgrade levels read through the saved data of the
    // parent object "GameData".
    void Awake() override;

    // The price list on the child "ItemPrice" of the object "GameData", or null when there is none.
    static Items_Price* Find();

    // Ingredient prices in coins.
    int Lettuce_Price = 0;
    int Tomato_Price = 0;
    int Egg_Price = 0;
    int Bacon_Price = 0;
    int Potato_Price = 0;
    int Onion_Price = 0;
    int Beef_Price = 0;
    int Bun_Price = 0;
    int Flour_Price = 0;
    int Bread_Price = 0;
    int Meat_Price = 0;
    int Donut_Price = 0;
    int Milk_Price = 0;
    int Apple_Price = 0;
    int Blueberry_Price = 0;
    int Bnana_Price = 0;
    int Sausage_Price = 0;
    int Cheese_Price = 0;
    int Cereals_Price = 0;
    int Spaghetti_Price = 0;
    int TomatoSauce_Price = 0;
    int Mozzarella_Price = 0;
    int Pesto_Sauce_Price = 0;
    int Grilled_bread_Price = 0;
    int Olive_Oil_Price = 0;
    int Pasta_Price = 0;
    int Pizza_crust_Price = 0;

    // Machine service charges in coins.
    int Pan_SCharge = 0;
    int WaterBoiler_SCharge = 0;
    int ChoppingBoard_SCharge = 0;
    int Oven_SCharge = 0;
    int MixingMachine_SCharge = 0;
    int MixingBowl_SCharge = 0;
    int MixingBoard_SCharge = 0;
    int WaffleMachine_SCharge = 0;
    int Toaster_SCharge = 0;
    int Storage_SCharge = 0;
    int SaucePan_SCharge = 0;

    // The factor of the last store repricing.
    float Upgrade_Factor = 0.0f;

    // Where the stored upgrade levels come from: the saved data once the list is on its object.
    price_list::UpgradeLevels levels = price_list::UpgradeLevels::FromPlayerPrefs();

    // Every price and charge back to its base value.
    void Awake1();

    // Full repricing: every value back to its base, then raised once by the factor of its stored level.
    // Walks the store lists it is given (machine ids and ingredient ids, as MainMenu.MachineID and
    // MainMenu.FoodID_List hold them); entries that are no machine or no ingredient (the list ends) are
    // skipped.
    void ItemCostUpdate(const std::vector<int>& MachineID, const std::vector<int>& FoodID_List);

    // Store repricings after an upgrade was bought and its new level stored: raise the current value of
    // one ingredient or machine by the factor of that new level. Any other id changes nothing.
    void ItemCoatUpdate_by_Store(int i);
    void MachinePrice_Update_By_Store(int id);

    // The price field of an ingredient id and the charge field of a machine id; null for any other id.
    int* PriceOf(int ingredientId);
    const int* PriceOf(int ingredientId) const;
    int* ChargeOf(int machineId);
    const int* ChargeOf(int machineId) const;
};
