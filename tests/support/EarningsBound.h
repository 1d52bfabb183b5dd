#pragma once
// The most a customer-count level can pay at the prices of a new game (no food or machine upgrades, no
// premium ingredients, no boosters), or at the dearest prices the store's upgrades can give
// (UpgradedPrices), whatever the player does. Each customer pays the item cost of the
// dish (at those prices the dish's list price) and a tip of at most 20 % of it, when served with 90 % or
// more of the patience left; a combo of the customers served in one run pays at most 50 % of their dish
// costs, so every customer in one combo is the best case. The spawner gives every order dish at least
// customers / dishes customers and the remainder to any of them; the best case puts the remainder on the
// dearest dish. The continue-by-video reward brings 4 more customers from the whole distribution again,
// at best its 4 dearest. (A looser bound lets every customer order the dearest dish.) A time-based level
// has no such bound: its customers keep coming until the time is up.
#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "data/FoodID.h"
#include "data/Items_Price.h"
#include "data/LevelSetup.h"

namespace testing_support {

struct EarningsBound {
    int goal = 0;
    int customers = 0;                 // of the level's row
    bool counted = false;              // a customer-count level; the other fields are 0 for a time-based one
    int dearest = 0;                   // the dearest dish's list price
    int everyDearest = 0;              // every customer orders the dearest dish
    int best = 0;                      // the dearest distribution the spawner can make
    int everyDearestWithContinue = 0;  // the same with the 4 customers of the continue reward
    int bestWithContinue = 0;
};

namespace bound_detail {

inline const Items_Price& NewGamePrices() {
    static const Items_Price prices;  // every value at its base
    return prices;
}

// The dearest prices a player can have bought in the store: each ingredient and machine repriced by the
// highest factor a full repricing gives for any of its levels (a level starts with a full repricing, one
// factor of the present level). The food factors fall after the first level, so that is the best food
// level; the machines' best is their second.
inline const Items_Price& UpgradedPrices() {
    static const Items_Price prices = [] {
        Items_Price p;
        float food = 0, machine = 0;
        for (int level = 1; level <= 3; ++level) food = std::max(food, price_list::FoodFactor(level));
        for (int level = 1; level <= 2; ++level)
            machine = std::max(machine, price_list::MachineFactor(level));
        for (int id = 1; id <= 29; ++id)
            if (int* v = p.PriceOf(id)) *v = price_list::Reprice(*v, food);
        for (int id = 101; id <= 111; ++id)
            if (int* v = p.ChargeOf(id)) *v = price_list::Reprice(*v, machine);
        return p;
    }();
    return prices;
}

inline int ListPriceAt(int dish, const Items_Price& p) {
    const recipes::FoodDish* d = recipes::FindDish(dish);
    if (d == nullptr) return 0;
    const recipes::PriceSource source{[&p](int id) { return p.PriceOf(id) ? *p.PriceOf(id) : 0; },
                                      [&p](int id) { return p.ChargeOf(id) ? *p.ChargeOf(id) : 0; }};
    return recipes::ListPrice(*d, source);
}

// The combo bonus in per cent for the customers of one combo.
inline int ComboPercent(int customers) {
    if (customers > 8) return 50;
    if (customers >= 3) return 5 * customers + 5;
    return 0;
}

// All of these dish costs paid with the highest tip, in one combo (from level 3).
inline int MostPaid(std::vector<int> costs, int level) {
    int paid = 0;
    for (int c : costs) paid += c + static_cast<int>(static_cast<float>(c) * 20.0f / 100.0f);
    if (level >= 3) {
        const int sum = std::accumulate(costs.begin(), costs.end(), 0);
        paid += sum * ComboPercent(static_cast<int>(costs.size())) / 100;
    }
    return paid;
}

}  // namespace bound_detail

inline constexpr int kContinueCustomers = 4;

inline EarningsBound BoundOf(int level, const Items_Price& at = bound_detail::NewGamePrices()) {
    using namespace bound_detail;
    const LevelSetup& row = *LevelSetup::Row(level);
    EarningsBound b;
    b.goal = row.Goal;
    b.customers = row.Total_Customer.value_or(0);
    b.counted = row.Level_Finish == level_table::LevelFinish::Total_Customer_Based;
    if (!b.counted) return b;

    std::vector<int> prices;
    for (int dish : row.No_Of_Orders) prices.push_back(ListPriceAt(dish, at));
    std::sort(prices.rbegin(), prices.rend());
    b.dearest = prices.front();
    const int n = static_cast<int>(prices.size());
    const int each = b.customers / n;

    // The spawner's distribution, dearest first: every dish `each` times, the remainder on the dearest.
    std::vector<int> distribution;
    for (int k = 0; k < n; ++k)
        distribution.insert(distribution.end(),
                            static_cast<std::size_t>(each + (k == 0 ? b.customers - n * each : 0)),
                            prices[static_cast<std::size_t>(k)]);
    std::vector<int> extra(
        distribution.begin(),
        distribution.begin() +
            std::min<std::ptrdiff_t>(kContinueCustomers, static_cast<std::ptrdiff_t>(distribution.size())));

    b.everyDearest = MostPaid(std::vector<int>(static_cast<std::size_t>(b.customers), b.dearest), level);
    b.everyDearestWithContinue = MostPaid(
        std::vector<int>(static_cast<std::size_t>(b.customers + kContinueCustomers), b.dearest), level);
    b.best = MostPaid(distribution, level);
    std::vector<int> more = distribution;
    more.insert(more.end(), extra.begin(), extra.end());
    b.bestWithContinue = MostPaid(more, level);
    return b;
}

}  // namespace testing_support
