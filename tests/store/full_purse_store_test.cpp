// The store on a player whose totals stand at the largest int: a purchase takes its price from the top,
// what it grants and the spend statistics stop at the largest int, and the store's and the menu bar's
// counters never show a negative number on the way down.
#include <string>
#include <vector>

#include "store/StoreFixture.h"

namespace store_test {
namespace {

using S = StoreHandler;
constexpr int kMax = 2147483647;  // the largest int, written out

class FullPurseStoreTest : public StoreTest {
protected:
    // Every counter text on its way for the next 1.5 s (the count takes 1 s).
    std::vector<std::string> CountedTexts(const std::vector<std::string>& labels) {
        std::vector<std::string> shown;
        for (int frame = 0; frame < 90; ++frame) {
            game().Frame();
            for (const std::string& label : labels) shown.push_back(Text(label));
        }
        return shown;
    }
};

TEST_F(FullPurseStoreTest, APurchaseFromTheLargestTotalsStopsEverythingAtTheTop) {
    struct Case {
        const char* what;
        const char* tab;
        S::Store store;
        int k;
        const char* key;  // what the purchase grants (10 cards or 1 premium egg)
        int had;          // of it before
        const char* balance;
        const char* spent;
        const char* shownBalance;  // the store's counter
        const char* barBalance;    // the menu bar's counter
        int price;
    };
    const Case cases[] = {
        {"egg cards", "Cards", S::Store_Cards, 1, "3", kMax - 4, "TotalCoin", "TotalSpendCoins", "TotalCoins",
         "Coin_Text", 130},
        {"premium egg", "Primimum", S::Store_Primium, 1, "Primium_3", kMax, "TotalGems", "TotalSpend_Gems",
         "TotalGems", "Gems_Text", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        OnTheMap(10, kMax, kMax);
        game().prefs().SetInt(c.key, c.had);
        game().prefs().SetInt(c.spent, kMax - 1);
        OpenStore();
        OpenTab(c.tab);
        ASSERT_EQ(Store().store, c.store);
        ASSERT_EQ(ItemOf(c.store, c.k).Price, c.price);
        game().Click(Item(c.store, c.k) + "/Buy_Btn");
        ASSERT_TRUE(Shown(Prompt("Confirmation_Prompt")));
        game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
        EXPECT_EQ(Stored(c.balance), kMax - c.price);
        EXPECT_EQ(Stored(c.key), kMax);
        EXPECT_EQ(Stored(c.spent), kMax);

        const std::string store = Prompt(c.shownBalance);
        const std::string bar = std::string("Canvas/Setting_Prompt/") + c.barBalance;
        for (const std::string& text : CountedTexts({store, bar})) {
            ASSERT_FALSE(text.empty());
            EXPECT_NE(text[0], '-') << "shown on the way: " << text;
        }
        EXPECT_EQ(Text(store), std::to_string(kMax - c.price));
        EXPECT_EQ(Text(bar), std::to_string(kMax - c.price));
    }
}

}  // namespace
}  // namespace store_test
