#include "data/Wallet.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace wallet {

int Sum(int balance, int amount) {
    const std::int64_t sum = std::int64_t{std::max(balance, 0)} + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}

int Whole(float counted) {
    if (!(counted > 0)) return 0;  // NaN too
    if (counted >= 2147483648.0f) return INT_MAX;
    return static_cast<int>(counted);
}

std::optional<Counter> CounterOf(std::string_view key) {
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

int Wallet::Add(Counter counter, int amount) {
    const int value = wallet::Sum(Get(counter), amount);
    Set(counter, value);
    return value;
}

bool Wallet::Spend(Counter counter, int amount) {
    if (counter == Counter::TotalCoin) return SpendCoins(amount);
    if (counter == Counter::TotalGems) return SpendGems(amount);
    const int balance = Get(counter);
    if (!Covers(balance, amount)) return false;
    Set(counter, balance - amount);
    return true;
}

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

int Wallet::AddCards(std::string_view id, int amount) {
    if (!IsIngredient(id)) {
        data_.SaveCards(id, 0);  // refused with its log line; nothing is stored
        return 0;
    }
    const int value = wallet::Sum(data_.LoadCards(id), amount);
    data_.SaveCards(id, value);
    return value;
}

bool Wallet::SpendCards(std::string_view id, int amount) {
    if (!IsIngredient(id)) {
        data_.SaveCards(id, 0);  // refused with its log line; nothing is stored
        return false;
    }
    const int cards = std::max(data_.LoadCards(id), 0);
    if (!Covers(cards, amount)) return false;
    data_.SaveCards(id, cards - amount);
    return true;
}

int Wallet::AddPrimium(std::string_view id, int amount) {
    if (!IsIngredient(id)) {
        data_.SavePrimium(id, 0);  // refused with its log line; nothing is stored
        return 0;
    }
    const int value = wallet::Sum(data_.LoadPrimium(id), amount);
    data_.SavePrimium(id, value);
    return value;
}

bool Wallet::SpendPrimium(std::string_view id, int amount) {
    if (!IsIngredient(id)) {
        data_.SavePrimium(id, 0);  // refused with its log line; nothing is stored
        return false;
    }
    const int stock = std::max(data_.LoadPrimium(id), 0);
    if (!Covers(stock, amount)) return false;
    data_.SavePrimium(id, stock - amount);
    return true;
}
