#pragma once
// The store's catalogue and its price tables: every machine with its unlock price and level and the prices
// of its two upgrades; every ingredient with its unlock level, its card pack's price and the caps and cards
// its premium form takes; every booster with its price and the cards it takes; and the price of a food
// upgrade. The price list of the ingredients themselves is Items_Price.
#include <cstddef>
#include <optional>
#include <string_view>

namespace store_catalogue {

struct MachineRow {
    int id;
    const char* name;
    int unlockPrice;  // 0: owned from the start
    int unlockLevel;
    int upgrade0, upgrade1;  // the prices of levels 1 and 2; 0: not upgradable
};
struct IngredientRow {
    int id;
    const char* foodName;
    int unlockLevel;
    const char* cardName;
    int cardPrice;
    const char* premiumName;
    int premiumPrice;  // caps
    int cardsPerPremium;
};
struct BoosterRow {
    int id;
    const char* name;
    int price;
    bool inCaps;
    int cardsPerBooster;
    const char* cardKey;
    const char* stockKey;
};

// The rows by id (or a booster by its name); nullptr for one the store does not offer.
const MachineRow* FindMachine(int id);
const IngredientRow* FindIngredient(int id);
const BoosterRow* FindBooster(int id);
const BoosterRow* FindBoosterByName(std::string_view name);

// The price of the next food upgrade of an ingredient whose list price is `listPrice`, at upgrade level
// 0, 1 or 2 (300, 400 and 450 times the list price); none past the last upgrade.
std::optional<int> FoodUpgradePrice(int listPrice, int upgradeLevel);

}  // namespace store_catalogue
