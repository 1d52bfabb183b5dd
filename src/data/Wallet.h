#pragma once
// The one place where the stored balances, stocks and counters change. It works on GameData's own keys
// and values (nothing new is stored), so a save written before it reads the same:
// - an add never goes past the largest int: a balance at the top stays there;
// - nothing goes below 0, and a stored value below 0 (which no play makes) counts as 0;
// - a spend that the balance does not cover is refused and changes nothing, so callers show their
//   "not enough" path from the answer;
// - a coin or gem spend is counted in the spend statistics, which saturate as well.
#include <optional>
#include <string_view>

#include "data/GameData.h"

namespace wallet {

// balance + amount, held to 0 .. the largest int; a balance below 0 counts as 0.
int Sum(int balance, int amount);

// A balance counted up on screen through a float, as the whole number to show: held to 0 .. the largest
// int, which a float rounds to a value above it.
int Whole(float counted);

// A plain int key of GameData, named after its pair of operations.
enum class Counter {
#define WALLET_COUNTER(name, key, absent) name,
    GAMEDATA_INT_KEYS(WALLET_COUNTER)
#undef WALLET_COUNTER
};

// The counter stored under `key` ("NeverBurnCards", say), if GameData has a plain int key of that name.
std::optional<Counter> CounterOf(std::string_view key);

}  // namespace wallet

class Wallet {
public:
    using Counter = wallet::Counter;

    explicit Wallet(GameData& data) : data_(data) {}

    // The stored value as the wallet counts it (below 0 reads as 0).
    int Get(Counter counter) const;
    // Adds and stores; gives the stored value after.
    int Add(Counter counter, int amount = 1);
    // Takes `amount` when the stored value covers it and gives true; else changes nothing and gives false.
    // A negative amount is refused. Coins and gems spent this way count in the spend statistics as
    // SpendCoins and SpendGems do.
    bool Spend(Counter counter, int amount);

    // Coins ("TotalCoin"): a spend counts in "TotalSpendCoins", and an upgrade's also in
    // "TotalSpendCoins_Upgrade".
    int AddCoins(int amount) { return Add(Counter::TotalCoin, amount); }
    bool SpendCoins(int price, bool upgrade = false);
    // Gems, shown as caps ("TotalGems"): a spend counts in "TotalSpend_Gems".
    int AddGems(int amount) { return Add(Counter::TotalGems, amount); }
    bool SpendGems(int price);

    // Ingredient cards and premium stock of an ingredient id in decimal text; an id that GameData does
    // not take stores nothing.
    int AddCards(std::string_view id, int amount);
    bool SpendCards(std::string_view id, int amount);
    int AddPrimium(std::string_view id, int amount);
    bool SpendPrimium(std::string_view id, int amount);

private:
    void Set(Counter counter, int value);

    GameData& data_;
};
