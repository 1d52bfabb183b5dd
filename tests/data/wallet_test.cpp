// The owner of the balances and counters at its edges: adds stop at the largest int, a spend takes
// exactly the balance and no more, a refused spend changes nothing, and the spend statistics follow.
#include "data/Wallet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string>

#include "data/GameData.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int kMax = 2147483647;  // the largest int, written out

// Gives each test its own headless game, data and wallet. Members are constructed in the order
// they are declared, so data_ has to stay above wallet_, which is built from it. The helpers go to
// the preferences directly, so a test can set up and check stored values without relying on the
// wallet.
class WalletTest : public ::testing::Test {
protected:
    // The fallback is a number no test expects, so a missing key fails the comparison and cannot
    // pass as a stored 0.
    static int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, -12345); }
    static bool Has(const char* key) { return engine::PlayerPrefs::HasKey(key); }
    static void Store(const char* key, int value) { engine::PlayerPrefs::SetInt(key, value); }

    testing_support::HeadlessGame game;
    GameData data_;
    Wallet wallet_{data_};
};

// ---------------------------------------------------------------- adds

struct AddCase {
    // Passed to SCOPED_TRACE, so a failure inside the loop tells which row it came from.
    const char* name;
    std::optional<int> stored;  // nothing: the key is absent
    int amount;
    int expected;
};

// Covers both ends of the range: a sum above the largest int stops there, and a negative balance
// or result is lifted to 0. The top is reached from kMax - 1 both exactly (plus one) and with one
// to spare (plus two).
TEST_F(WalletTest, CoinAddsSaturateAtTheLargestInt) {
    // Ties the written-out constant to the platform's int, so the edge cases really sit on the
    // edge.
    static_assert(kMax == INT_MAX);
    const AddCase cases[] = {
        {"absent key starts from 500", std::nullopt, 25, 525},
        {"plain add", 1000, 234, 1234},
        {"one below the top, plus one", kMax - 1, 1, kMax},
        {"one below the top, plus two", kMax - 1, 2, kMax},
        {"at the top, plus one", kMax, 1, kMax},
        {"at the top, plus the largest int", kMax, kMax, kMax},
        {"at the top, plus nothing", kMax, 0, kMax},
        {"a level's earnings on a full purse", kMax - 100, 350, kMax},
        {"a negative stored balance counts as 0", -40, 10, 10},
        {"the lowest int counts as 0", INT_MIN, 7, 7},
        {"a negative amount never goes below 0", 5, -9, 0},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous row stored. Without this the absent-key case, which expects
        // 500 + 25 = 525, would depend on its place in the table.
        engine::PlayerPrefs::DeleteKey("TotalCoin");
        if (c.stored) Store("TotalCoin", *c.stored);
        EXPECT_EQ(wallet_.AddCoins(c.amount), c.expected);
        EXPECT_EQ(Stored("TotalCoin"), c.expected);
        // Reads the balance back through GameData as well, so the wallet's result, the raw store
        // and the loader must all agree.
        EXPECT_EQ(data_.LoadTotalCoin(), c.expected);
        EXPECT_FALSE(Has("TotalSpendCoins")) << "an add is not a spend";
    }
}

// Runs one saturation check over gems, cards, premium stock and a range of counters, each through
// its own add call.
TEST_F(WalletTest, EveryKindOfTotalSaturates) {
    // Each owner on a value one below the top: the first add reaches the top and the next stays there.
    struct Row {
        const char* key;
        // A common signature for adds that differ: cards and premium stock take an ingredient id,
        // the counters take an enum value. Each lambda fixes that argument.
        std::function<int(Wallet&, int)> add;
    };
    const Row rows[] = {
        {"TotalGems", [](Wallet& w, int n) { return w.AddGems(n); }},
        {"5", [](Wallet& w, int n) { return w.AddCards("5", n); }},
        {"Primium_5", [](Wallet& w, int n) { return w.AddPrimium("5", n); }},
        {"Score", [](Wallet& w, int n) { return w.Add(wallet::Counter::Score, n); }},
        {"TotalServe_Customer",
         [](Wallet& w, int n) { return w.Add(wallet::Counter::TotalServe_Customer, n); }},
        {"TotalLose_Customer",
         [](Wallet& w, int n) { return w.Add(wallet::Counter::TotalLose_Customer, n); }},
        {"TotalBurn_Dishes", [](Wallet& w, int n) { return w.Add(wallet::Counter::TotalBurn_Dishes, n); }},
        {"Total_EarnCoins_Tips",
         [](Wallet& w, int n) { return w.Add(wallet::Counter::Total_EarnCoins_Tips, n); }},
        {"InstantServeCards", [](Wallet& w, int n) { return w.Add(wallet::Counter::InstantServeCards, n); }},
        {"NeverBurn", [](Wallet& w, int n) { return w.Add(wallet::Counter::NeverBurn, n); }},
        {"Card_WV_Counter", [](Wallet& w, int n) { return w.Add(wallet::Counter::Card_WV_Counter, n); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        Store(row.key, kMax - 1);
        EXPECT_EQ(row.add(wallet_, 1), kMax);
        // Already at the top, so the whole 45 is dropped; a wrapped sum would come out negative.
        EXPECT_EQ(row.add(wallet_, 45), kMax);
        EXPECT_EQ(Stored(row.key), kMax);
    }
    // An add of one counts by one from the stored value.
    Store("TotalFeed_Dishes", 41);
    // Leaves the amount out, which counts as one: 41 becomes 42.
    EXPECT_EQ(wallet_.Add(wallet::Counter::TotalFeed_Dishes), 42);
    EXPECT_EQ(Stored("TotalFeed_Dishes"), 42);
}

// ---------------------------------------------------------------- spends

struct SpendCase {
    // One attempt to spend. When `paid` is false, `left` equals `balance`, because a refused spend
    // must not touch the stored value, not even a negative one.
    const char* name;
    int balance;
    int price;
    bool paid;
    int left;
};

// A statistic of `before` after a spend of `price`: it stops at the largest int.
long long Counted(long long before, const SpendCase& c) {
    // The sum is done in long long because 1000 plus a price of kMax does not fit an int; it is
    // then cut to kMax. A refused spend returns `before` unchanged.
    return c.paid ? std::min(before + c.price, static_cast<long long>(kMax)) : before;
}

// Shared by the coin, gem and stock tests, so all of them follow one rule: a price is paid when it
// is at least 0 and no more than the balance. A price of 0 on an empty balance is therefore paid,
// while a negative price is refused and adds nothing.
const SpendCase kSpendCases[] = {
    {"less than the balance", 500, 120, true, 380},
    {"exactly the balance", 750, 750, true, 0},
    {"one more than the balance", 750, 751, false, 750},
    {"the whole of the largest int", kMax, kMax, true, 0},
    {"from the largest int", kMax, 1, true, kMax - 1},
    {"the largest int from one less", kMax - 1, kMax, false, kMax - 1},
    {"nothing from nothing", 0, 0, true, 0},
    {"one from nothing", 0, 1, false, 0},
    {"a negative price", 100, -50, false, 100},
    {"the lowest int as a price", 100, INT_MIN, false, 100},
    {"any price from a negative balance", -5, 1, false, -5},
};

// An upgrade purchase feeds two statistics at once. Paying 120 from 500 leaves 380 and moves them
// from 1000 to 1120 and from 300 to 420.
TEST_F(WalletTest, CoinSpendsTakeTheBalanceAndNoMore) {
    for (const SpendCase& c : kSpendCases) {
        SCOPED_TRACE(c.name);
        Store("TotalCoin", c.balance);
        // Both statistics are reset for each row, since a paid spend in an earlier row has changed
        // them.
        Store("TotalSpendCoins", 1000);
        Store("TotalSpendCoins_Upgrade", 300);
        EXPECT_EQ(wallet_.SpendCoins(c.price, /*upgrade=*/true), c.paid);
        EXPECT_EQ(Stored("TotalCoin"), c.left);
        EXPECT_EQ(Stored("TotalSpendCoins"), Counted(1000, c));
        EXPECT_EQ(Stored("TotalSpendCoins_Upgrade"), Counted(300, c));
    }
}

// The same cases for gems, which have a single statistic: a paid 120 takes it from 9 to 129.
TEST_F(WalletTest, GemSpendsTakeTheBalanceAndNoMore) {
    for (const SpendCase& c : kSpendCases) {
        SCOPED_TRACE(c.name);
        Store("TotalGems", c.balance);
        Store("TotalSpend_Gems", 9);
        EXPECT_EQ(wallet_.SpendGems(c.price), c.paid);
        EXPECT_EQ(Stored("TotalGems"), c.left);
        EXPECT_EQ(Stored("TotalSpend_Gems"), Counted(9, c));
    }
}

// Ingredient cards, premium stock and a plain counter share the rule but have separate keys, so
// each starts from the same balance and must end with the same remainder.
TEST_F(WalletTest, StockSpendsTakeTheStockAndNoMore) {
    for (const SpendCase& c : kSpendCases) {
        SCOPED_TRACE(c.name);
        Store("4", c.balance);
        Store("Primium_4", c.balance);
        Store("FastCooking", c.balance);
        EXPECT_EQ(wallet_.SpendCards("4", c.price), c.paid);
        EXPECT_EQ(wallet_.SpendPrimium("4", c.price), c.paid);
        EXPECT_EQ(wallet_.Spend(wallet::Counter::FastCooking, c.price), c.paid);
        EXPECT_EQ(Stored("4"), c.left);
        EXPECT_EQ(Stored("Primium_4"), c.left);
        EXPECT_EQ(Stored("FastCooking"), c.left);
    }
    // The keys were never written in this test, so their absence shows that spending stock does
    // not count as spending coins or gems.
    EXPECT_FALSE(Has("TotalSpendCoins"));
    EXPECT_FALSE(Has("TotalSpend_Gems"));
}

// The balance and its statistics are limited separately. The purchase goes through and takes the
// full 800 even though the total has room for only 10 more and the upgrade total for none.
TEST_F(WalletTest, SpendStatisticsStopAtTheLargestInt) {
    Store("TotalCoin", 800);
    Store("TotalSpendCoins", kMax - 10);
    Store("TotalSpendCoins_Upgrade", kMax);
    EXPECT_TRUE(wallet_.SpendCoins(800, /*upgrade=*/true));
    EXPECT_EQ(Stored("TotalCoin"), 0);
    EXPECT_EQ(Stored("TotalSpendCoins"), kMax);
    EXPECT_EQ(Stored("TotalSpendCoins_Upgrade"), kMax);

    // A purchase that is not an upgrade leaves the upgrade statistic alone.
    Store("TotalCoin", 90);
    Store("TotalSpendCoins", 10);
    Store("TotalSpendCoins_Upgrade", 4);
    // Without the second argument the spend is not an upgrade: the total goes from 10 to 70 and
    // the upgrade total stays at 4.
    EXPECT_TRUE(wallet_.SpendCoins(60));
    EXPECT_EQ(Stored("TotalCoin"), 30);
    EXPECT_EQ(Stored("TotalSpendCoins"), 70);
    EXPECT_EQ(Stored("TotalSpendCoins_Upgrade"), 4);

    // Coins and gems spent through the general spend count as theirs do.
    EXPECT_TRUE(wallet_.Spend(wallet::Counter::TotalCoin, 30));
    // The 30 coins left over from the purchase above bring the total from 70 to 100.
    EXPECT_EQ(Stored("TotalSpendCoins"), 100);
    Store("TotalGems", 3);
    Store("TotalSpend_Gems", kMax - 1);
    EXPECT_TRUE(wallet_.Spend(wallet::Counter::TotalGems, 3));
    EXPECT_EQ(Stored("TotalGems"), 0);
    // Only one more fits above kMax - 1, so the 3 gems spent bring the statistic to the top and no
    // further.
    EXPECT_EQ(Stored("TotalSpend_Gems"), kMax);
}

// ---------------------------------------------------------------- stored values it cannot use

TEST_F(WalletTest, AValueStoredAsTextReadsAsTheDefault) {
    engine::PlayerPrefs::SetString("TotalCoin", "lots");
    // The text is all digits, but it still reads as the default of 5 gems, which is why adding 2
    // gives 7 further down.
    engine::PlayerPrefs::SetString("TotalGems", "9999999999999");
    EXPECT_EQ(wallet_.Get(wallet::Counter::TotalCoin), 500);
    // The default counts as a real balance: all 500 can be spent, and the text is then replaced by
    // the number 0.
    EXPECT_TRUE(wallet_.SpendCoins(500));
    EXPECT_EQ(Stored("TotalCoin"), 0);
    EXPECT_EQ(wallet_.AddGems(2), 7);
    EXPECT_EQ(Stored("TotalGems"), 7);
}

// Cards and premium stock are keyed by ingredient id, so an unchecked id would create stray keys
// in the store. The list includes the gaps 12 and 28, the numbers 0 and 30 on either side of the
// range, and "05", which must not pass for 5.
TEST_F(WalletTest, AnIdThatIsNotAnIngredientStoresNothing) {
    for (const char* id : {"12", "28", "0", "30", "05", "-1", "101", "", "x"}) {
        SCOPED_TRACE(id);
        // The log is emptied for each id, so a refusal logged for an earlier one cannot satisfy
        // the check below.
        engine::Debug::Clear();
        EXPECT_EQ(wallet_.AddCards(id, 3), 0);
        EXPECT_EQ(wallet_.AddPrimium(id, 3), 0);
        // A price of 0 would be paid for a real ingredient, even with no stock, so a false result
        // here comes from the id and not from the balance.
        EXPECT_FALSE(wallet_.SpendCards(id, 0));
        EXPECT_FALSE(wallet_.SpendPrimium(id, 0));
        EXPECT_TRUE(engine::Debug::Contains("refused")) << "the refusal is logged";
    }
    EXPECT_FALSE(Has("12"));
    EXPECT_FALSE(Has("Primium_12"));
    EXPECT_FALSE(Has("Primium_"));
    EXPECT_FALSE(Has("x"));
}

// CounterOf goes from the stored key to the enum value, and the key can differ from the enum's
// name. A text that is no counter's key gives nullopt, and that includes the premium key of an
// ingredient, which is reached by id.
TEST(WalletKeys, AStoredKeyNamesItsCounter) {
    EXPECT_EQ(wallet::CounterOf("NeverBurnCards"), wallet::Counter::NeverBurnCards);
    EXPECT_EQ(wallet::CounterOf("InstantServe"), wallet::Counter::InstantServe);
    EXPECT_EQ(wallet::CounterOf("EarnValue"), wallet::Counter::Earn_Value);  // stored under another name
    EXPECT_EQ(wallet::CounterOf("Earn_Value"), std::nullopt);
    EXPECT_EQ(wallet::CounterOf("Primium_5"), std::nullopt);
    EXPECT_EQ(wallet::CounterOf(""), std::nullopt);
}

}  // namespace
