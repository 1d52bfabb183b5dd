/*
 * Checks how ingredient prices and machine charges follow from a base value and a stored upgrade
 * level. The rule raises a value by a factor chosen by level and rounds up. A full repricing
 * applies it to the base values, so repeating it changes nothing, while a store repricing applies
 * it to the current value and compounds until the next full repricing. Two tables hold the
 * expected figures, and the fixture supplies in-memory prefs from which the price list reads its
 * levels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/Items_Price.h"
#include "platform/Prefs.h"

namespace {

// Ties an id to its price through a member pointer, so one loop can check all the ingredients.
// Column level - 1 holds the price at that level; level 0 has no column and means the base.
struct IngredientCase {
    int id;
    int Items_Price::*field;
    int base;
    int level[3];  // after a full repricing at food level 1, 2, 3
};

const IngredientCase kIngredients[] = {
    {1, &Items_Price::Lettuce_Price, 4, {8, 7, 7}},
    {2, &Items_Price::Tomato_Price, 3, {6, 6, 5}},
    {3, &Items_Price::Egg_Price, 5, {9, 9, 8}},
    {4, &Items_Price::Bacon_Price, 14, {26, 24, 23}},
    {5, &Items_Price::Potato_Price, 1, {2, 2, 2}},
    {6, &Items_Price::Onion_Price, 2, {4, 4, 4}},
    {7, &Items_Price::Beef_Price, 15, {27, 26, 24}},
    {8, &Items_Price::Bun_Price, 5, {9, 9, 8}},
    {9, &Items_Price::Flour_Price, 3, {6, 6, 5}},
    {10, &Items_Price::Bread_Price, 2, {4, 4, 4}},
    {11, &Items_Price::Meat_Price, 21, {38, 36, 34}},
    {29, &Items_Price::Donut_Price, 6, {11, 11, 10}},
    {13, &Items_Price::Milk_Price, 5, {9, 9, 8}},
    {14, &Items_Price::Apple_Price, 12, {22, 21, 20}},
    {15, &Items_Price::Blueberry_Price, 4, {8, 7, 7}},
    {16, &Items_Price::Bnana_Price, 3, {6, 6, 5}},
    {17, &Items_Price::Sausage_Price, 13, {24, 23, 21}},
    {18, &Items_Price::Cheese_Price, 6, {11, 11, 10}},
    {19, &Items_Price::Cereals_Price, 8, {15, 14, 13}},
    {20, &Items_Price::Spaghetti_Price, 16, {29, 28, 26}},
    {21, &Items_Price::TomatoSauce_Price, 4, {8, 7, 7}},
    {22, &Items_Price::Mozzarella_Price, 10, {18, 17, 16}},
    {26, &Items_Price::Pesto_Sauce_Price, 7, {13, 12, 12}},
    {24, &Items_Price::Grilled_bread_Price, 10, {18, 17, 16}},
    {25, &Items_Price::Olive_Oil_Price, 12, {22, 21, 20}},
    {23, &Items_Price::Pasta_Price, 10, {18, 17, 16}},
    {27, &Items_Price::Pizza_crust_Price, 7, {13, 12, 12}},
};

// Same layout as the ingredient cases but with two columns, as machines have a factor for levels 1
// and 2 only.
struct MachineCase {
    int id;
    int Items_Price::*field;
    int base;
    int level[2];  // after a full repricing at machine level 1, 2
};

// Pan has to stay the first row, since a test finds its charge right behind the ingredients in
// Values(). The sauce pan shows the rounding: 18 x 1.9 = 34.2 becomes 35.
const MachineCase kMachines[] = {
    {101, &Items_Price::Pan_SCharge, 10, {15, 19}},
    {102, &Items_Price::WaterBoiler_SCharge, 12, {18, 23}},
    {103, &Items_Price::ChoppingBoard_SCharge, 12, {18, 23}},
    {104, &Items_Price::Oven_SCharge, 10, {15, 19}},
    {105, &Items_Price::MixingMachine_SCharge, 15, {23, 29}},
    {106, &Items_Price::MixingBowl_SCharge, 14, {21, 27}},
    {107, &Items_Price::MixingBoard_SCharge, 14, {21, 27}},
    {109, &Items_Price::WaffleMachine_SCharge, 16, {24, 31}},
    {110, &Items_Price::Toaster_SCharge, 16, {24, 31}},
    {108, &Items_Price::Storage_SCharge, 0, {0, 0}},
    {111, &Items_Price::SaucePan_SCharge, 18, {27, 35}},
};

// The menu's store lists, with their end entries.
const std::vector<int> kMachineStoreOrder = {-1, 101, 104, 103, 102, 105, 107, 106, 108, 109, 110, 111, -1};
// Holds each ingredient id once between the two 0 entries. The order is not ascending (29 stands
// between 17 and 18), and a test compares the sequence of level reads with it.
const std::vector<int> kFoodStoreOrder = {0,  3,  5,  1,  2,  4,  6,  7,  8,  9,  10, 11, 13, 14, 15,
                                          16, 17, 29, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0};

// These must spell the keys exactly as the price list reads them. With another spelling the stored
// levels would not be found and the values would stay at their base.
std::string FoodKey(int id) { return "FoodUpgradeLevel_" + std::to_string(id); }
std::string MachineKey(int id) { return "UtensilUpgrade_" + std::to_string(id); }

// Gives each test a fresh price list and empty prefs. The price list is a member, so it is
// constructed before SetUp installs the prefs; levels therefore have to be read when repricing,
// not at construction.
class PriceListTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::Use(&prefs); }
    // The prefs die with the fixture, so the global pointer to them must be dropped first.
    void TearDown() override { engine::PlayerPrefs::Use(nullptr); }

    void FullRepricing() { price.ItemCostUpdate(kMachineStoreOrder, kFoodStoreOrder); }

    // Every price and charge, in table order.
    std::vector<int> Values() const {
        // Ingredients take the first 27 places and machines follow. Comparing two such snapshots
        // shows that nothing besides the expected entries moved.
        std::vector<int> values;
        for (const auto& c : kIngredients) values.push_back(price.*c.field);
        for (const auto& c : kMachines) values.push_back(price.*c.field);
        return values;
    }

    // Records every id whose level the price list reads, answering with the stored levels.
    void RecordReads() {
        // Replaces the reader but still answers from the same keys, so prices come out as before.
        // Call it after any repricing whose reads should not be counted.
        price.levels.food = [this](int id) {
            foodReads.push_back(id);
            return prefs.GetInt(FoodKey(id));
        };
        price.levels.machine = [this](int id) {
            machineReads.push_back(id);
            return prefs.GetInt(MachineKey(id));
        };
    }

    engine::MemoryPrefs prefs;
    Items_Price price;
    std::vector<int> foodReads, machineReads;
};

// The expected value is an integer ceiling: for 14 at 0.7, (14 x 17 + 9) / 10 = 24. Integers avoid
// the float's error: 0.8f lies slightly above 0.8, so a plain ceiling of 5 x 1.8 in double
// precision would give 10 instead of 9.
TEST(RepriceRule, EqualsTheExactCeilingForEveryValueUpTo5000) {
    // factor, and the exact (10 + k) / 10 it stands for
    const struct {
        float factor;
        int tenths;
    } factors[] = {{0.8f, 18}, {0.7f, 17}, {0.6f, 16}, {0.5f, 15}, {0.9f, 19}};
    for (const auto& f : factors) {
        for (int p = 0; p <= 5000; ++p) {
            // Stops at the first mismatch, which keeps a broken rule from printing thousands of
            // failures.
            ASSERT_EQ(price_list::Reprice(p, f.factor), (p * f.tenths + 9) / 10)
                << "p " << p << " f " << f.factor;
        }
    }
}

TEST(RepriceRule, FactorZeroKeepsTheValueAndHugeValuesDoNotOverflow) {
    // 16777217 is the first whole number a float cannot hold, so passing the value through float
    // would change it even at factor 0.
    for (int p : {0, 1, 14, 16777217, INT_MAX}) EXPECT_EQ(price_list::Reprice(p, 0.0f), p);
    EXPECT_EQ(price_list::Reprice(14, 0.7f), 24);  // 14 x 1.7 = 23.8
    EXPECT_EQ(price_list::Reprice(INT_MAX, 0.9f), INT_MAX);
    // The exact result, 3000000000, does not fit an int, so the rule stops at INT_MAX instead of
    // wrapping to a negative price.
    EXPECT_EQ(price_list::Reprice(2000000000, 0.5f), INT_MAX);
}

// Levels outside a scale give factor 0, which leaves a value as it is. The scales run in opposite
// directions: the food factor falls with the level, the machine factor rises.
TEST(RepriceRule, FactorsByLevel) {
    const struct {
        int level;
        float food, machine;
    } cases[] = {{-1, 0, 0},   {0, 0, 0}, {1, 0.8f, 0.5f}, {2, 0.7f, 0.9f},
                 {3, 0.6f, 0}, {4, 0, 0}, {100, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(price_list::FoodFactor(c.level), c.food) << c.level;
        EXPECT_EQ(price_list::MachineFactor(c.level), c.machine) << c.level;
    }
}

// Compares addresses as well as values: PriceOf and ChargeOf must point at the live field, not at
// a copy, and return null for an id of the other kind.
TEST_F(PriceListTest, StartsAtBaseAndMapsEveryIdToItsField) {
    int ingredientIds = 0;
    // Adds up bools over -1 to 30. The 27 hits leave out 12 and 28, and matching the table size
    // means no ingredient can be missing from the table unnoticed.
    for (int id = -1; id <= 30; ++id) ingredientIds += price_list::IsIngredientId(id);
    ASSERT_EQ(ingredientIds, 27);
    ASSERT_EQ(std::size(kIngredients), 27u);
    for (const auto& c : kIngredients) {
        EXPECT_EQ(price.*c.field, c.base) << c.id;
        EXPECT_EQ(price.PriceOf(c.id), &(price.*c.field)) << c.id;
    }
    ASSERT_EQ(std::size(kMachines), 11u);
    for (const auto& c : kMachines) {
        EXPECT_EQ(price.*c.field, c.base) << c.id;
        EXPECT_EQ(price.ChargeOf(c.id), &(price.*c.field)) << c.id;
    }
    for (int id : {-1, 0, 12, 28, 30, 101}) EXPECT_EQ(price.PriceOf(id), nullptr) << id;
    for (int id : {-1, 0, 3, 100, 112}) EXPECT_EQ(price.ChargeOf(id), nullptr) << id;
    EXPECT_EQ(price.Upgrade_Factor, 0.0f);
}

// Tests the tables against the bare rule, without prefs or price list. If this passes and a full
// repricing fails, the fault lies in the level lookup or in the value it starts from.
TEST_F(PriceListTest, EveryRepricedColumnIsTheRuleAppliedToTheBase) {
    for (const auto& c : kIngredients) {
        for (int level = 1; level <= 3; ++level) {
            EXPECT_EQ(price_list::Reprice(c.base, price_list::FoodFactor(level)), c.level[level - 1])
                << "ingredient " << c.id << " level " << level;
        }
    }
    for (const auto& c : kMachines) {
        for (int level = 1; level <= 2; ++level) {
            EXPECT_EQ(price_list::Reprice(c.base, price_list::MachineFactor(level)), c.level[level - 1])
                << "machine " << c.id << " level " << level;
        }
    }
}

TEST_F(PriceListTest, FullRepricingGivesTheColumnOfTheStoredLevelWithoutCompounding) {
    for (int level = 0; level <= 3; ++level) {
        for (const auto& c : kIngredients) prefs.SetInt(FoodKey(c.id), level);
        for (const auto& c : kMachines) prefs.SetInt(MachineKey(c.id), level);
        // Repeats to expose compounding: bacon at level 1 must stay 26, whereas starting from the
        // current price would give 47 on the second run.
        for (int run = 0; run < 3; ++run) {
            FullRepricing();
            for (const auto& c : kIngredients) {
                EXPECT_EQ(price.*c.field, level == 0 ? c.base : c.level[level - 1])
                    << "ingredient " << c.id << " level " << level;
            }
            for (const auto& c : kMachines) {
                // A machine has no level 3: its factor is 0 there.
                const int expected = level == 1 || level == 2 ? c.level[level - 1] : c.base;
                EXPECT_EQ(price.*c.field, expected) << "machine " << c.id << " level " << level;
            }
        }
    }
}

// Mixes levels so that one id's level cannot leak into another. The first repricing runs with no
// stored levels and so yields the base snapshot, which is then edited in two places and compared
// whole.
TEST_F(PriceListTest, FullRepricingReadsEachStoredLevelOnItsOwn) {
    FullRepricing();
    std::vector<int> base = Values();

    prefs.SetInt(FoodKey(3), 1);       // Egg
    prefs.SetInt(MachineKey(101), 2);  // Pan, not owned: ownership plays no part
    prefs.SetInt(MachineKey(108), 3);  // the storage shelf as the store keeps it
    FullRepricing();
    EXPECT_EQ(price.Egg_Price, 9);
    EXPECT_EQ(price.Pan_SCharge, 19);
    EXPECT_EQ(price.Storage_SCharge, 0);
    base[2] = 9;                         // Egg
    // The ingredient count is the index of the first machine, which is the pan.
    base[std::size(kIngredients)] = 19;  // Pan
    EXPECT_EQ(Values(), base);
}

// Values changed by hand are overwritten, whether or not the id has an upgrade: bacon returns to
// its level 1 price, egg and oven to their bases.
TEST_F(PriceListTest, FullRepricingUndoesEveryRaise) {
    prefs.SetInt(FoodKey(4), 1);
    FullRepricing();
    price.Bacon_Price = 41;  // a level's premium rise
    price.Oven_SCharge = 99;
    price.Egg_Price = 1000;
    FullRepricing();
    EXPECT_EQ(price.Bacon_Price, 26);
    EXPECT_EQ(price.Oven_SCharge, 10);
    EXPECT_EQ(price.Egg_Price, 5);
}

TEST_F(PriceListTest, FullRepricingWalksTheListsInOrderAndSkipsTheirEnds) {
    RecordReads();
    FullRepricing();
    // The vectors must match entry for entry, so an id read twice, skipped or read out of order
    // fails. The end entries are cut off because they must cause no read at all.
    EXPECT_EQ(machineReads, std::vector<int>(kMachineStoreOrder.begin() + 1, kMachineStoreOrder.end() - 1));
    EXPECT_EQ(foodReads, std::vector<int>(kFoodStoreOrder.begin() + 1, kFoodStoreOrder.end() - 1));
}

TEST_F(PriceListTest, FullRepricingRaisesAValueOnceEvenIfAListNamesItTwice) {
    prefs.SetInt(FoodKey(4), 2);
    prefs.SetInt(MachineKey(105), 1);
    // Naming an id twice must not raise it twice: a second raise would take bacon from 24 to 41
    // and the mixing machine from 23 to 35. The entries 12, 28 and 99 match no value and are
    // passed over.
    price.ItemCostUpdate({-1, 105, 105, 12, -1}, {0, 4, 4, 28, 99, 0});
    EXPECT_EQ(price.Bacon_Price, 24);
    EXPECT_EQ(price.MixingMachine_SCharge, 23);
}

// The expected price is computed from the price just before the call, not from the table. Only at
// level 1 do both agree, because the price then still is the base.
TEST_F(PriceListTest, StoreRepricingOfEveryIngredientWorksOnTheCurrentPrice) {
    for (const auto& c : kIngredients) {
        for (int level = 1; level <= 3; ++level) {
            // from the price of the level below as a full repricing leaves it, to the new level
            prefs.SetInt(FoodKey(c.id), level - 1);
            FullRepricing();
            const int before = price.*c.field;
            prefs.SetInt(FoodKey(c.id), level);
            price.ItemCoatUpdate_by_Store(c.id);
            EXPECT_EQ(price.*c.field, price_list::Reprice(before, price_list::FoodFactor(level)))
                << "ingredient " << c.id << " level " << level;
            EXPECT_EQ(price.Upgrade_Factor, price_list::FoodFactor(level));
            if (level == 1) {
                EXPECT_EQ(price.*c.field, c.level[0]) << c.id;
            }
        }
        // Puts this ingredient back to level 0 for the following rounds, whose full repricings
        // read it again.
        prefs.DeleteKey(FoodKey(c.id));
    }
}

// Stops at level 2, the last with a factor. There the result parts from the table: the water
// boiler goes 12, 18, then 18 x 1.9 = 34.2, so 35, where a full repricing gives 23.
TEST_F(PriceListTest, StoreRepricingOfEveryMachineWorksOnTheCurrentCharge) {
    for (const auto& c : kMachines) {
        for (int level = 1; level <= 2; ++level) {
            prefs.SetInt(MachineKey(c.id), level - 1);
            FullRepricing();
            const int before = price.*c.field;
            prefs.SetInt(MachineKey(c.id), level);
            price.MachinePrice_Update_By_Store(c.id);
            EXPECT_EQ(price.*c.field, price_list::Reprice(before, price_list::MachineFactor(level)))
                << "machine " << c.id << " level " << level;
            EXPECT_EQ(price.Upgrade_Factor, price_list::MachineFactor(level));
            if (level == 1) {
                EXPECT_EQ(price.*c.field, c.level[0]) << c.id;
            }
        }
        prefs.DeleteKey(MachineKey(c.id));
    }
}

// Bacon goes 26, then 26 x 1.7 = 44.2 to 45, then 45 x 1.6 = 72. The pan goes 10, 15, then 28.5 to
// 29. The closing repricing starts over from the bases 14 and 10 and lands on 23 and 19.
TEST_F(PriceListTest, StoreRepricingsCompoundUntilTheStoreCloses) {
    prefs.SetInt(FoodKey(4), 1);
    FullRepricing();
    ASSERT_EQ(price.Bacon_Price, 26);
    prefs.SetInt(FoodKey(4), 2);
    price.ItemCoatUpdate_by_Store(4);
    EXPECT_EQ(price.Bacon_Price, 45);
    EXPECT_EQ(price.Upgrade_Factor, 0.7f);
    prefs.SetInt(FoodKey(4), 3);
    price.ItemCoatUpdate_by_Store(4);
    EXPECT_EQ(price.Bacon_Price, 72);

    prefs.SetInt(MachineKey(101), 1);
    price.MachinePrice_Update_By_Store(101);
    EXPECT_EQ(price.Pan_SCharge, 15);
    prefs.SetInt(MachineKey(101), 2);
    price.MachinePrice_Update_By_Store(101);
    EXPECT_EQ(price.Pan_SCharge, 29);
    EXPECT_EQ(price.Upgrade_Factor, 0.9f);

    FullRepricing();  // the store closes
    EXPECT_EQ(price.Bacon_Price, 23);
    EXPECT_EQ(price.Pan_SCharge, 19);
}

// An id of the other kind counts as unknown too: 101 is no ingredient and 3 is no machine. The
// call must return before it looks up a level.
TEST_F(PriceListTest, StoreRepricingOfAnyOtherIdChangesAndReadsNothing) {
    for (const auto& c : kIngredients) prefs.SetInt(FoodKey(c.id), 1);
    FullRepricing();
    // A value that no level produces, so even writing a factor of 0 would show up.
    price.Upgrade_Factor = 0.25f;
    const std::vector<int> before = Values();
    RecordReads();
    for (int id : {12, 28, 0, -1, 30, 101}) price.ItemCoatUpdate_by_Store(id);
    for (int id : {100, 112, -1, 0, 3}) price.MachinePrice_Update_By_Store(id);
    EXPECT_EQ(Values(), before);
    EXPECT_EQ(price.Upgrade_Factor, 0.25f);
    EXPECT_TRUE(foodReads.empty());
    EXPECT_TRUE(machineReads.empty());
}

// The base is 0 and the rule only multiplies, so no factor can lift it.
TEST_F(PriceListTest, StorageKeepsACharge0AtAnyLevel) {
    for (int level = 0; level <= 3; ++level) {
        prefs.SetInt(MachineKey(108), level);
        FullRepricing();
        price.MachinePrice_Update_By_Store(108);
        EXPECT_EQ(price.Storage_SCharge, 0) << level;
    }
}

// Here the ids are known but their levels, 5 and -2, have no factor. The rule then runs with 0 and
// returns the value it was given.
TEST_F(PriceListTest, AStoreRepricingAtAnUnknownLevelKeepsTheValue) {
    prefs.SetInt(FoodKey(7), 5);
    prefs.SetInt(MachineKey(110), -2);
    price.ItemCoatUpdate_by_Store(7);
    price.MachinePrice_Update_By_Store(110);
    EXPECT_EQ(price.Beef_Price, 15);
    EXPECT_EQ(price.Toaster_SCharge, 16);
    EXPECT_EQ(price.Upgrade_Factor, 0.0f);
}

}  // namespace
