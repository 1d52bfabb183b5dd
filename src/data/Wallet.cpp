/*
 * Changes stored balances by reading the value, working out the new one within range and writing
 * it back through GameData; no balance is cached here. Plain counters pass through Get and Set,
 * whose cases are generated from GameData's key list, while ingredient stocks share two helpers
 * that are told which stock to use. A spend checks cover before its first write, so a refusal
 * leaves the balance and the statistics as they were.
 */
#include "data/Wallet.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace wallet {

// Adds in 64 bits so that the sum cannot overflow before it is clamped: 2147483000 + 1000 gives
// 2147483647, 3 - 10 gives 0, and -5 + 10 gives 10.
int Sum(int balance, int amount) {
    const std::int64_t sum = std::int64_t{std::max(balance, 0)} + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}

int Whole(float counted) {
    if (!(counted > 0)) return 0;  // NaN too
    // This bound is 2 to the 31st, one above the largest int. It must be tested before the cast,
    // since converting a float outside the int range is undefined.
    if (counted >= 2147483648.0f) return INT_MAX;
    // The cast drops the fraction, so 12.9 shows as 12.
    return static_cast<int>(counted);
}

std::optional<Counter> CounterOf(std::string_view key) {
// Expands to one comparison per key in the list, so a key added there is recognised here without
// further change.
#define WALLET_KEY(name, stored, absent) \
    if (key == stored) return Counter::name;
    GAMEDATA_INT_KEYS(WALLET_KEY)
#undef WALLET_KEY
    return std::nullopt;
}

}  // namespace wallet

namespace {

// Whether `balance` covers a spend of `amount`.
bool Covers(int balance, int amount) { return amount >= 0 && std::max(balance, 0) >= amount; }

bool IsIngredient(std::string_view id) {
    return gamedata::ParseId(id, gamedata::IdKind::Ingredient).has_value();
}

// One kind of an ingredient's stock in the saved game: its cards, or its premium stock.
struct IngredientStock {
    // Pointers to GameData's member functions, so that one add and one spend routine serve both
    // kinds of stock.
    void (GameData::*save)(std::string_view id, int value);
    int (GameData::*load)(std::string_view id) const;
};
constexpr IngredientStock kCards{&GameData::SaveCards, &GameData::LoadCards};
constexpr IngredientStock kPrimium{&GameData::SavePrimium, &GameData::LoadPrimium};

int AddStock(GameData& data, IngredientStock stock, std::string_view id, int amount) {
    if (!IsIngredient(id)) {
        (data.*stock.save)(id, 0);  // refused with its log line; nothing is stored
        return 0;
    }
    const int value = wallet::Sum((data.*stock.load)(id), amount);
    (data.*stock.save)(id, value);
    return value;
}

bool SpendStock(GameData& data, IngredientStock stock, std::string_view id, int amount) {
    if (!IsIngredient(id)) {
        (data.*stock.save)(id, 0);  // refused with its log line; nothing is stored
        return false;
    }
    // A stored -3 counts as 0 here, so a spend of 0 succeeds and writes 0 back.
    const int held = std::max((data.*stock.load)(id), 0);
    if (!Covers(held, amount)) return false;
    (data.*stock.save)(id, held - amount);
    return true;
}

}  // namespace

int Wallet::Get(Counter counter) const {
    switch (counter) {
#define WALLET_GET(name, key, absent) \
    case wallet::Counter::name:       \
        return std::max(data_.Load##name(), 0);
        GAMEDATA_INT_KEYS(WALLET_GET)
#undef WALLET_GET
    }
    return 0;
}

// Stores the value as given, without clamping; Add and Spend pass in results that are already 0 or
// more.
void Wallet::Set(Counter counter, int value) {
    switch (counter) {
#define WALLET_SET(name, key, absent) \
    case wallet::Counter::name:       \
        data_.Save##name(value);      \
        return;
        GAMEDATA_INT_KEYS(WALLET_SET)
#undef WALLET_SET
    }
}

// A negative amount lowers the balance, stopping at 0, but does not count as a spend in the
// statistics.
int Wallet::Add(Counter counter, int amount) {
    const int value = wallet::Sum(Get(counter), amount);
    Set(counter, value);
    return value;
}

bool Wallet::Spend(Counter counter, int amount) {
    // Coins and gems branch off before the general path, which would leave out their statistics.
    // Coins spent through here do not count as an upgrade.
    if (counter == Counter::TotalCoin) return SpendCoins(amount);
    if (counter == Counter::TotalGems) return SpendGems(amount);
    const int balance = Get(counter);
    if (!Covers(balance, amount)) return false;
    Set(counter, balance - amount);
    return true;
}

// With 500 coins, an upgrade at 120 leaves 380 and raises both coin statistics by 120. The balance
// is read once at the start; the statistics have keys of their own, so adding to them leaves that
// figure valid.
bool Wallet::SpendCoins(int price, bool upgrade) {
    const int coins = Get(Counter::TotalCoin);
    if (!Covers(coins, price)) return false;
    Add(Counter::TotalSpendCoins, price);
    data_.SaveTotalCoin(coins - price);
    if (upgrade) Add(Counter::TotalSpendCoins_Upgrade, price);
    return true;
}

bool Wallet::SpendGems(int price) {
    const int gems = Get(Counter::TotalGems);
    if (!Covers(gems, price)) return false;
    Add(Counter::TotalSpend_Gems, price);
    data_.SaveTotalGems(gems - price);
    return true;
}

int Wallet::AddCards(std::string_view id, int amount) { return AddStock(data_, kCards, id, amount); }
bool Wallet::SpendCards(std::string_view id, int amount) { return SpendStock(data_, kCards, id, amount); }
int Wallet::AddPrimium(std::string_view id, int amount) { return AddStock(data_, kPrimium, id, amount); }
bool Wallet::SpendPrimium(std::string_view id, int amount) { return SpendStock(data_, kPrimium, id, amount); }
