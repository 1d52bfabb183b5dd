/*
 * Each price and charge starts from a table that ties an id to a field and a base value, and rises
 * by a factor picked from the stored upgrade level. ItemCostUpdate resets everything before
 * raising it, so repeating it with the same lists and levels gives the same values, while the two
 * store methods raise whatever the field holds now. Levels arrive through two replaceable
 * callbacks: the preference store at construction, the parent's GameData once Awake finds it. Both
 * ways of raising end in Reprice, which does the rounding.
 */
#include "data/Items_Price.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/Prefs.h"
#include "platform/World.h"

namespace {

// The pointer to member names a field without naming an object, so one constant table serves reset
// and lookup alike through this->*row.field.
struct Row {
    int id;
    int Items_Price::*field;
    int base;
};

// The rows may stand in any order, since FindRow matches on the id. They must cover every id that
// IsIngredientId accepts, because callers dereference PriceOf after that check alone; the same
// holds for kMachines and IsMachineId.
constexpr Row kIngredients[] = {
    {1, &Items_Price::Lettuce_Price, 4},      {2, &Items_Price::Tomato_Price, 3},
    {3, &Items_Price::Egg_Price, 5},          {4, &Items_Price::Bacon_Price, 14},
    {5, &Items_Price::Potato_Price, 1},       {6, &Items_Price::Onion_Price, 2},
    {7, &Items_Price::Beef_Price, 15},        {8, &Items_Price::Bun_Price, 5},
    {9, &Items_Price::Flour_Price, 3},        {10, &Items_Price::Bread_Price, 2},
    {11, &Items_Price::Meat_Price, 21},       {29, &Items_Price::Donut_Price, 6},
    {13, &Items_Price::Milk_Price, 5},        {14, &Items_Price::Apple_Price, 12},
    {15, &Items_Price::Blueberry_Price, 4},   {16, &Items_Price::Bnana_Price, 3},
    {17, &Items_Price::Sausage_Price, 13},    {18, &Items_Price::Cheese_Price, 6},
    {19, &Items_Price::Cereals_Price, 8},     {20, &Items_Price::Spaghetti_Price, 16},
    {21, &Items_Price::TomatoSauce_Price, 4}, {22, &Items_Price::Mozzarella_Price, 10},
    {26, &Items_Price::Pesto_Sauce_Price, 7}, {24, &Items_Price::Grilled_bread_Price, 10},
    {25, &Items_Price::Olive_Oil_Price, 12},  {23, &Items_Price::Pasta_Price, 10},
    {27, &Items_Price::Pizza_crust_Price, 7},
};

constexpr Row kMachines[] = {
    {101, &Items_Price::Pan_SCharge, 10},           {102, &Items_Price::WaterBoiler_SCharge, 12},
    {103, &Items_Price::ChoppingBoard_SCharge, 12}, {104, &Items_Price::Oven_SCharge, 10},
    {105, &Items_Price::MixingMachine_SCharge, 15}, {106, &Items_Price::MixingBowl_SCharge, 14},
    {107, &Items_Price::MixingBoard_SCharge, 14},   {109, &Items_Price::WaffleMachine_SCharge, 16},
    {110, &Items_Price::Toaster_SCharge, 16},       {108, &Items_Price::Storage_SCharge, 0},
    {111, &Items_Price::SaucePan_SCharge, 18},
};

template <std::size_t N>
const Row* FindRow(const Row (&rows)[N], int id) {
    for (const Row& row : rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// Calling an empty std::function throws, so a source that was not set counts as level 0, whose
// factor leaves the value unchanged.
int ReadLevel(const std::function<int(int)>& source, int id) { return source ? source(id) : 0; }

}  // namespace

namespace price_list {

float FoodFactor(int level) {
    switch (level) {
        case 1:
            return 0.8f;
        case 2:
            return 0.7f;
        case 3:
            return 0.6f;
        default:
            return 0.0f;
    }
}

float MachineFactor(int level) {
    switch (level) {
        case 1:
            return 0.5f;
        case 2:
            return 0.9f;
        default:
            return 0.0f;
    }
}

int Reprice(int p, float f) {
    // The exact comparison works because the factor functions return literally 0.0f. Leaving early
    // also spares a large p the trip through float, which cannot hold every int above 16777216.
    if (f == 0.0f) return p;
    const float value = static_cast<float>(p);
    // The product is rounded to single precision by itself before the add, never fused with it.
    volatile float product = f * value;
    // For p = 5 and f = 0.8f the exact product lies a hair above 4, but single precision makes it
    // 4, so the sum is 9 and the ceiling 9. Carried on in higher precision, the excess would push
    // the ceiling to 10.
    const float sum = product + value;
    const float up = std::ceil(sum);
    // The bound is 2 to the 31st, as float has no exact largest int. Converting a float outside
    // the int range is undefined, so both ends are cut off before the cast.
    if (up >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (up < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(up);
}

UpgradeLevels UpgradeLevels::FromPlayerPrefs() {
    return {
        [](int id) { return engine::PlayerPrefs::GetInt("FoodUpgradeLevel_" + std::to_string(id), 0); },
        [](int id) { return engine::PlayerPrefs::GetInt("UtensilUpgrade_" + std::to_string(id), 0); },
    };
}

}  // namespace price_list

Items_Price::Items_Price() { Awake1(); }

Items_Price* Items_Price::Find() {
    engine::Object* gameData = engine::Find("GameData");
    engine::Object* prices = gameData ? gameData->Child("ItemPrice") : nullptr;
    return prices ? prices->Get<Items_Price>() : nullptr;
}

void Items_Price::Awake1() {
    for (const Row& row : kIngredients) this->*row.field = row.base;
    for (const Row& row : kMachines) this->*row.field = row.base;
}

void Items_Price::ItemCostUpdate(const std::vector<int>& MachineID, const std::vector<int>& FoodID_List) {
    Awake1();
    // Each value is raised once from its base, even if a list named its id twice.
    std::set<int> done;
    // One set serves both lists because machine and ingredient ids do not overlap.
    for (int id : MachineID) {
        if (!price_list::IsMachineId(id) || !done.insert(id).second) continue;
        int& charge = *ChargeOf(id);
        charge = price_list::Reprice(charge, price_list::MachineFactor(ReadLevel(levels.machine, id)));
    }
    for (int id : FoodID_List) {
        if (!price_list::IsIngredientId(id) || !done.insert(id).second) continue;
        int& price = *PriceOf(id);
        price = price_list::Reprice(price, price_list::FoodFactor(ReadLevel(levels.food, id)));
    }
}

void Items_Price::ItemCoatUpdate_by_Store(int i) {
    if (!price_list::IsIngredientId(i)) return;
    Upgrade_Factor = price_list::FoodFactor(ReadLevel(levels.food, i));
    int& price = *PriceOf(i);
    // Raises the current price, so calls build on each other: lettuce goes from 4 to 8 at level 1,
    // then from 8 to 14 at level 2, until Awake1 or ItemCostUpdate starts again from the base.
    price = price_list::Reprice(price, Upgrade_Factor);
}

void Items_Price::MachinePrice_Update_By_Store(int id) {
    if (!price_list::IsMachineId(id)) return;
    Upgrade_Factor = price_list::MachineFactor(ReadLevel(levels.machine, id));
    int& charge = *ChargeOf(id);
    charge = price_list::Reprice(charge, Upgrade_Factor);
}

int* Items_Price::PriceOf(int ingredientId) {
    const Row* row = FindRow(kIngredients, ingredientId);
    return row ? &(this->*row->field) : nullptr;
}
const int* Items_Price::PriceOf(int ingredientId) const {
    return const_cast<Items_Price*>(this)->PriceOf(ingredientId);
}

int* Items_Price::ChargeOf(int machineId) {
    const Row* row = FindRow(kMachines, machineId);
    return row ? &(this->*row->field) : nullptr;
}
const int* Items_Price::ChargeOf(int machineId) const {
    return const_cast<Items_Price*>(this)->ChargeOf(machineId);
}

void Items_Price::Awake() {
    Awake1();
    engine::Object* parent = object().parent();
    // Without a parent or its GameData the callbacks set at construction stay. The lambdas hold a
    // Ref and test it on each call, giving level 0 when it is empty.
    if (GameData* gamedata = parent ? parent->Get<GameData>() : nullptr) {
        engine::Ref<GameData> gd(gamedata);
        levels.food = [gd](int id) { return gd ? gd->LoadFoodUpgrade_Level(std::to_string(id)) : 0; };
        levels.machine = [gd](int id) { return gd ? gd->LoadUtensil_Upgrade(std::to_string(id)) : 0; };
    }
}
