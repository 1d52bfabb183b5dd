/*
 * Keeps the store's machines, ingredients and boosters in constant tables and answers lookups over
 * them. A lookup scans one table and hands out a pointer into it, so the row stays valid for the
 * whole run and the caller frees nothing. Food upgrades have no table: their price is worked out
 * from the list price the caller passes in.
 */
#include "data/StoreCatalogue.h"

namespace store_catalogue {
namespace {

// Machines in store order. Except for the Pan, the first upgrade costs 5.4 times the unlock price and the
// second 4.2 times the first.
constexpr MachineRow kMachines[] = {
    {101, "Pan", 0, 0, 800, 3360},
    {104, "Oven", 250, 2, 1350, 5670},
    {103, "Chopping Board", 300, 4, 1620, 6804},
    {102, "Boiler", 400, 8, 2160, 9072},
    {105, "Grinder", 600, 12, 3240, 13608},
    {107, "Board", 900, 16, 4860, 20412},
    {106, "Bowl", 750, 18, 4050, 17010},
    {108, "Storage", 1000, 26, 0, 0},
    {109, "Waffle", 1200, 28, 6480, 27216},
    {110, "Toaster", 1500, 32, 8100, 34020},
    {111, "Sauce Pan", 2000, 82, 10800, 45360},
};

// Ingredients in store order: food upgrades, cards (coins) and premium ingredients (caps).
constexpr IngredientRow kIngredients[] = {
    {3, "Egg", 1, "Egg Card", 130, "Egg", 3, 40},
    {5, "Potato", 2, "Potato Card", 30, "Potato", 1, 45},
    {1, "Lettuce", 4, "Lettuce Card", 100, "Lettuce", 2, 35},
    {2, "Tomato", 4, "Tomato Card", 80, "Tomato", 2, 45},
    {4, "Bacon", 6, "Bacon Card", 350, "Bacon", 3, 20},
    {6, "Onion", 8, "Onion Card", 50, "Onion", 1, 45},
    {7, "Beef", 16, "Beef Card", 380, "Beef", 3, 20},
    {8, "Bun", 16, "Bun Card", 130, "Bun", 3, 40},
    {9, "Flour", 18, "Flour Card", 80, "Flour", 2, 45},
    {10, "Bread", 20, "Bread Card", 50, "Bread", 1, 45},
    {11, "Meat", 22, "Meat Card", 530, "Meat", 3, 20},
    {13, "Milk", 28, "Milk Card", 130, "Milk", 3, 40},
    {14, "Apple", 30, "Apple Card", 300, "Apple", 3, 20},
    {15, "Blueberry", 30, "Blueberry", 100, "Blueberry", 2, 45},
    {16, "Banana", 30, "Banana Card", 80, "Banana", 2, 45},
    {17, "Sausage", 32, "Sausage Card", 330, "Sausage", 3, 20},
    {29, "Donut", 36, "Donut Card", 150, "Donut", 3, 40},
    {18, "Cheese", 38, "Cheese Card", 150, "Cheese", 3, 40},
    {19, "Cereals", 40, "Cereals Card", 200, "Cereals", 3, 35},
    {20, "Spaghetti", 82, "Spaghetti Card", 400, "Spaghetti", 3, 20},
    {21, "Tomato Sauce", 82, "Tomato Sauce", 100, "Tomato Sauce", 2, 25},
    {22, "Mozzarella", 82, "Mozzarella", 250, "Mozzarella", 3, 25},
    {23, "Pasta", 84, "Pasta Card", 250, "Pasta", 3, 25},
    {24, "Grilled bread", 84, "Grilled bread", 250, "Grilled bread", 3, 25},
    {25, "Olive Oil", 84, "Olive Oil", 300, "Olive Oil", 3, 20},
    {26, "Pesto Sauce", 86, "Pesto Sauce", 180, "Pesto Sauce", 3, 35},
    {27, "Pizza crust", 92, "Pizza crust", 180, "Pizza crust", 3, 35},
};

// Rows stand in store order, not by id. A price is in caps where the flag is true and in coins
// elsewhere: Instant Serve costs 1 cap, Never Burn 1800 coins.
constexpr BoosterRow kBoosters[] = {
    {1002, "Never Burn", 1800, false, 40, "NeverBurnCards", "NeverBurn"},
    {1001, "Instant Serve", 1, true, 50, "InstantServeCards", "InstantServe"},
    {1004, "Double Profit", 2100, false, 45, "DoubleProfitCards", "DoubleProfit"},
    {1003, "Fast Cooking", 1500, false, 35, "FastCookingCards", "FastCooking"},
};

// The row count N is deduced from the array, so a new row needs no change here. The scan is linear
// because the tables are not sorted by id (machine 104 stands before 103), and the first match
// wins, so ids must stay unique within a table.
template <class Row, size_t N>
const Row* ById(const Row (&rows)[N], int id) {
    for (const Row& r : rows)
        if (r.id == id) return &r;
    // Gaps in the numbering, such as ingredients 12 and 28, end here, so a caller must test the
    // result before using it.
    return nullptr;
}

}  // namespace

const MachineRow* FindMachine(int id) { return ById(kMachines, id); }
const IngredientRow* FindIngredient(int id) { return ById(kIngredients, id); }
const BoosterRow* FindBooster(int id) { return ById(kBoosters, id); }

// Compares the whole text, case and spaces included: "Never Burn" finds its row, while the stock
// key "NeverBurn" gives nullptr.
const BoosterRow* FindBoosterByName(std::string_view name) {
    for (const BoosterRow& r : kBoosters)
        if (name == r.name) return &r;
    return nullptr;
}

// The level is the one already reached, so 0 prices the first upgrade. A list price of 5 gives
// 1500, 2000 and 2250. The product is a plain int, so the list price must not exceed 4772185 for
// the last step to fit.
std::optional<int> FoodUpgradePrice(int listPrice, int upgradeLevel) {
    switch (upgradeLevel) {
        case 0:
            return listPrice * 300;
        case 1:
            return listPrice * 400;
        case 2:
            return listPrice * 450;
        default:
            // Negative levels land here too; the empty result keeps "no upgrade" apart from a
            // price of 0.
            return std::nullopt;
    }
}

}  // namespace store_catalogue
