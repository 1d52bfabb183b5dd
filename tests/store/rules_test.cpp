// The store's prices and conversions checked against their tables, ingredient by ingredient: a food
// upgrade's price at each stored level and through purchases in one visit, and the cards each premium
// ingredient takes.
#include <string>

#include "store/StoreFixture.h"

namespace store_test {
namespace {

using S = StoreHandler;

// The ingredients in the store's order, with their price at food level 0 (the base), 1 and 2, and the
// cards that one premium ingredient takes.
struct Ingredient {
    int id;
    int price[3];
    int cardsPerPremium;
};
constexpr Ingredient kIngredients[] = {
    {3, {5, 9, 9}, 40},     {5, {1, 2, 2}, 45},     {1, {4, 8, 7}, 35},     {2, {3, 6, 6}, 45},
    {4, {14, 26, 24}, 20},  {6, {2, 4, 4}, 45},     {7, {15, 27, 26}, 20},  {8, {5, 9, 9}, 40},
    {9, {3, 6, 6}, 45},     {10, {2, 4, 4}, 45},    {11, {21, 38, 36}, 20}, {13, {5, 9, 9}, 40},
    {14, {12, 22, 21}, 20}, {15, {4, 8, 7}, 45},    {16, {3, 6, 6}, 45},    {17, {13, 24, 23}, 20},
    {29, {6, 11, 11}, 40},  {18, {6, 11, 11}, 40},  {19, {8, 15, 14}, 35},  {20, {16, 29, 28}, 20},
    {21, {4, 8, 7}, 25},    {22, {10, 18, 17}, 25}, {23, {10, 18, 17}, 25}, {24, {10, 18, 17}, 25},
    {25, {12, 22, 21}, 20}, {26, {7, 13, 12}, 35},  {27, {7, 13, 12}, 35},
};
// An upgrade costs 300, 400 or 450 times the ingredient's present price at food level 0, 1 or 2.
constexpr int kUpgradeTimes[] = {300, 400, 450};

class StoreRulesTest : public StoreTest {
protected:
    std::string PriceShown(S::Store tab, int k) {
        const MachinePurchased& item = ItemOf(tab, k);
        return item.PriceText->object().activeSelf() ? item.PriceText->text : "<hidden>";
    }
    bool BuyButtonWorks(S::Store tab, int k) {
        return game().Get(Item(tab, k) + "/Buy_Btn").Require<engine::Button>().Pressable();
    }
    void Buy(S::Store tab, int k) {
        game().Click(Item(tab, k) + "/Buy_Btn");
        ASSERT_TRUE(Shown(Prompt("Confirmation_Prompt")));
        game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
        game().Advance(1.3);
    }
    void CloseStore() {
        game().Tap(std::string(kPanel) + "/Close_Btn");
        game().Advance(0.5);
        ASSERT_FALSE(Shown(kStore));
    }
};

// Each ingredient's food item shows its upgrade price at the stored level; at level 3 it is fully
// upgraded: no price and no buy.
TEST_F(StoreRulesTest, AFoodUpgradeIsPricedByTheStoredLevelForEveryIngredient) {
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE("food level " + std::to_string(level));
        NewRun();
        for (const Ingredient& i : kIngredients)
            game().prefs().SetInt("FoodUpgradeLevel_" + std::to_string(i.id), level);
        OnTheMap(115, 1000000);
        OpenStore();
        OpenTab("Food");
        for (int k = 1; k <= 27; ++k) {
            const Ingredient& i = kIngredients[k - 1];
            SCOPED_TRACE("ingredient " + std::to_string(i.id));
            ASSERT_EQ(ItemOf(S::Store_Food, k).Item_ID, i.id);
            if (level < 3) {
                EXPECT_EQ(PriceShown(S::Store_Food, k),
                          std::to_string(i.price[level] * kUpgradeTimes[level]));
                EXPECT_TRUE(BuyButtonWorks(S::Store_Food, k));
            } else {
                EXPECT_EQ(PriceShown(S::Store_Food, k), "<hidden>");
                EXPECT_FALSE(BuyButtonWorks(S::Store_Food, k));
            }
        }
    }
}

// Upgrades bought one after another in one visit raise the price as it stands (Egg 5, 9, 16; Bacon 14,
// 26, 45); leaving the store sets it back to one raise of the stored level.
TEST_F(StoreRulesTest, FoodUpgradesBoughtInOneVisitComeDearerUntilTheStoreCloses) {
    struct Case {
        int k;  // the item's place on the food strip
        int id;
        int prices[3];       // the price shown before each of two purchases and after them
        int afterReopening;  // at food level 2, from the base price
    };
    const Case cases[] = {
        {1, 3, {5 * 300, 9 * 400, 16 * 450}, 9 * 450},
        {5, 4, {14 * 300, 26 * 400, 45 * 450}, 24 * 450},
    };
    const int coins = 1000000;
    NewRun();
    OnTheMap(115, coins);
    OpenStore();
    OpenTab("Food");
    int spent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("ingredient " + std::to_string(c.id));
        for (int bought = 0; bought < 2; ++bought) {
            EXPECT_EQ(PriceShown(S::Store_Food, c.k), std::to_string(c.prices[bought]));
            Buy(S::Store_Food, c.k);
            spent += c.prices[bought];
            EXPECT_EQ(Stored("FoodUpgradeLevel_" + std::to_string(c.id)), bought + 1);
            EXPECT_EQ(Stored("TotalCoin"), coins - spent);
        }
        EXPECT_EQ(PriceShown(S::Store_Food, c.k), std::to_string(c.prices[2]));
    }
    CloseStore();
    OpenStore();
    OpenTab("Food");
    for (const Case& c : cases) {
        SCOPED_TRACE("ingredient " + std::to_string(c.id));
        EXPECT_EQ(PriceShown(S::Store_Food, c.k), std::to_string(c.afterReopening));
        Buy(S::Store_Food, c.k);
        spent += c.afterReopening;
        EXPECT_EQ(Stored("FoodUpgradeLevel_" + std::to_string(c.id)), 3);
        EXPECT_EQ(Stored("TotalCoin"), coins - spent);
        EXPECT_EQ(PriceShown(S::Store_Food, c.k), "<hidden>") << "fully upgraded";
        EXPECT_FALSE(BuyButtonWorks(S::Store_Food, c.k));
    }
}

// Every premium ingredient converts from exactly its number of cards, leaving none; with none left the
// convert button asks for more cards.
TEST_F(StoreRulesTest, EachPremiumIngredientTakesItsOwnNumberOfCards) {
    NewRun();
    for (const Ingredient& i : kIngredients) game().prefs().SetInt(std::to_string(i.id), i.cardsPerPremium);
    OnTheMap(115);
    OpenStore();
    OpenTab("Primimum");
    for (int k = 1; k <= 27; ++k) {
        const Ingredient& i = kIngredients[k - 1];
        SCOPED_TRACE("ingredient " + std::to_string(i.id));
        const std::string item = Item(S::Store_Primium, k);
        ASSERT_EQ(ItemOf(S::Store_Primium, k).Item_ID, i.id);
        EXPECT_EQ(ItemOf(S::Store_Primium, k).AddCards_Text->text, "x " + std::to_string(i.cardsPerPremium));
        game().Click(item + "/SubPrompt/Convert_Btn");
        ASSERT_TRUE(Shown(Prompt("CardConfirmation_Prompt")));
        game().Click(Prompt("CardConfirmation_Prompt/BG/Convert_Btn"));
        EXPECT_EQ(Stored(std::to_string(i.id)), 0);
        EXPECT_EQ(Stored("Primium_" + std::to_string(i.id)), 1);
        game().Advance(1.3);
        game().Click(item + "/SubPrompt/Convert_Btn");
        EXPECT_FALSE(Shown(Prompt("CardConfirmation_Prompt")));
        ASSERT_TRUE(Shown(Prompt("CardPurchase_Prompt")));
        game().Click(Prompt("CardPurchase_Prompt/BG/Close_Btn"));
        EXPECT_EQ(Stored("Primium_" + std::to_string(i.id)), 1);
    }
    EXPECT_EQ(Stored("TotalGems", 5), 5) << "a conversion costs no caps";
}

}  // namespace
}  // namespace store_test
