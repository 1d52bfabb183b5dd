// The level table: the 120 rows and what applying one of them writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <compare>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/FoodID.h"
#include "data/LevelSetup.h"

namespace {

using level_table::LevelFinish;
using level_table::MachineRecipes;
using Strings = std::vector<std::string>;

const std::set<int> kIngredients = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15,
                                    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29};

// The recipe string a machine accepts for one step: the inputs in ascending order joined by "_".
std::string RecipeString(std::vector<int> inputs) {
    std::sort(inputs.begin(), inputs.end());
    std::string text;
    for (const int input : inputs) text += (text.empty() ? "" : "_") + std::to_string(input);
    return text;
}

// Machine ID -> the recipe strings the level's dishes need, each once.
std::map<int, std::set<std::string>> NeededBy(const LevelSetup& row) {
    std::map<int, std::set<std::string>> needed;
    for (const int dishId : row.No_Of_Orders) {
        const recipes::FoodDish* dish = recipes::FindDish(dishId);
        if (dish == nullptr) continue;  // reported by OrdersAreDishesWithoutRepeats
        for (const recipes::FoodStep& step : dish->steps)
            needed[step.machine].insert(RecipeString(step.inputs));
    }
    return needed;
}

struct StringAt {
    int level;
    int machine;
    std::string recipe;
    auto operator<=>(const StringAt&) const = default;
};

// Strings a level accepts although none of the dishes it orders needs them: the kitchen keeps a step of
// the level before it.
const std::set<StringAt> kUnneeded = {
    // The chopping board still makes salad leaves at 8 and 9, where no garden salad is ordered.
    {8, 103, "1_2"},
    {9, 103, "1_2"},
    // The mixing board still takes a fried-egg sandwich at 24 and 25, where nobody orders one.
    {24, 107, "1_10_404"},
    {25, 107, "1_10_404"},
    // Level 51 keeps level 50's kitchen: the pan still fries sausages, though they left the menu.
    {51, 101, "17"},
    // The mixing board still dresses spaghetti with pesto, which these levels do not order.
    {86, 107, "26_2142"},
    {87, 107, "26_2142"},
    {92, 107, "26_2142"},
    {93, 107, "26_2142"},
};

// Strings that stand twice in one machine's list (the machine matches either one alike).
const std::set<StringAt> kTwice = {
    {58, 106, "15_2730"}, {59, 105, "3_9_13"}, {59, 106, "15_2730"}, {62, 106, "15_2730"},
    {63, 106, "15_2730"}, {64, 102, "3"},      {65, 102, "3"},       {74, 105, "3_9_13"},
    {74, 106, "15_2730"}, {75, 105, "3_9_13"}, {75, 106, "15_2730"}, {78, 105, "3_9_13"},
    {79, 105, "3_9_13"},  {80, 105, "3_9_13"}, {81, 105, "3_9_13"},
};

TEST(LevelTable, HoldsOneRowPerLevelFrom1To120) {
    const auto& table = LevelSetup::Table();
    ASSERT_EQ(table.size(), 120u);
    for (int level = 1; level <= 120; ++level) {
        const LevelSetup* row = LevelSetup::Row(level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_EQ(row->level, level);
        EXPECT_EQ(row, &table[static_cast<std::size_t>(level - 1)]);
        EXPECT_TRUE(LevelSetup::Fetch(level, false).has_value());
    }
    for (const int level : {0, -1, 121, 1000, INT_MIN, INT_MAX}) {
        EXPECT_EQ(LevelSetup::Row(level), nullptr) << level;
        EXPECT_FALSE(LevelSetup::Fetch(level, false).has_value()) << level;
        EXPECT_FALSE(LevelSetup::Fetch(level, true).has_value()) << level;
    }
}

TEST(LevelTable, FinishModesFollowTheLevelBands) {
    using Band = std::tuple<int, int, LevelFinish>;
    constexpr LevelFinish C = LevelFinish::Total_Customer_Based;
    constexpr LevelFinish T = LevelFinish::Time_Based;
    const std::vector<Band> bands = {
        {1, 40, C},    {41, 73, T},   {74, 77, C},
        {78, 79, T},   {80, 82, C},   {83, 86, T},
        {87, 90, C},   {91, 91, T},   {92, 94, C},
        {95, 98, T},   {99, 100, C},  {101, 103, T},
        {104, 107, C}, {108, 108, T}, {109, 109, C},
        {110, 112, T}, {113, 113, C}, {114, 114, T},
        {115, 115, C}, {116, 119, T}, {120, 120, LevelFinish::Customer_Lost_Based},
    };
    int covered = 0;
    for (const auto& [first, last, finish] : bands) {
        for (int level = first; level <= last; ++level, ++covered) {
            EXPECT_EQ(LevelSetup::Row(level)->Level_Finish, finish) << level;
        }
    }
    EXPECT_EQ(covered, 120);
}

TEST(LevelTable, CountsAndTimesAreSetWhereTheRowSetsThem) {
    for (const LevelSetup& row : LevelSetup::Table()) {
        SCOPED_TRACE(row.level);
        const bool timed = row.Level_Finish == LevelFinish::Time_Based;
        // Only a time-based row sets the level time, in whole seconds.
        ASSERT_EQ(row.LevelTime.has_value(), timed);
        if (timed) {
            EXPECT_GT(*row.LevelTime, 0.0f);
            EXPECT_EQ(*row.LevelTime, static_cast<float>(static_cast<int>(*row.LevelTime)));
        }
        // Levels 1 to 115 set their customers (a time-based level starts with a pool of 20); the rows
        // above leave the count alone.
        ASSERT_EQ(row.Total_Customer.has_value(), row.level <= 115);
        if (row.Total_Customer) {
            EXPECT_GT(*row.Total_Customer, 0);
            if (timed) {
                EXPECT_EQ(*row.Total_Customer, 20);
            }
        }
        EXPECT_GT(row.Goal, 0);
        EXPECT_EQ(row.Lost_Customer.has_value(), row.level == 120);
    }
}

TEST(LevelTable, OrdersAreDishesWithoutRepeats) {
    for (const LevelSetup& row : LevelSetup::Table()) {
        SCOPED_TRACE(row.level);
        EXPECT_FALSE(row.No_Of_Orders.empty());
        const std::set<int> distinct(row.No_Of_Orders.begin(), row.No_Of_Orders.end());
        EXPECT_EQ(distinct.size(), row.No_Of_Orders.size());
        for (const int dish : row.No_Of_Orders) EXPECT_NE(recipes::FindDish(dish), nullptr) << dish;
    }
}

TEST(LevelTable, RecipeStringsAreAscendingIdsJoinedByUnderscores) {
    std::set<int> products;
    for (const recipes::IntermediateProduct& product : recipes::IntermediateProducts())
        products.insert(product.id);
    for (const LevelSetup& row : LevelSetup::Table()) {
        for (const auto& [machine, list] : row.ItemIsThisForNot) {
            SCOPED_TRACE(testing::Message() << "level " << row.level << " machine " << machine);
            EXPECT_TRUE(std::count(level_table::kMachines.begin(), level_table::kMachines.end(), machine) !=
                        0);
            EXPECT_FALSE(list.empty());
            for (const std::string& recipe : list) {
                std::vector<int> ids;
                std::string::size_type from = 0;
                for (;;) {
                    const auto cut = recipe.find('_', from);
                    const std::string part = recipe.substr(from, cut == std::string::npos ? cut : cut - from);
                    ASSERT_FALSE(part.empty()) << recipe;
                    ASSERT_TRUE(part.find_first_not_of("0123456789") == std::string::npos) << recipe;
                    ids.push_back(std::stoi(part));
                    if (cut == std::string::npos) break;
                    from = cut + 1;
                }
                EXPECT_LE(ids.size(), 3u) << recipe;
                EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << recipe;
                EXPECT_EQ(RecipeString(ids), recipe);  // no leading zeros, nothing else in it
                for (const int id : ids) {
                    EXPECT_TRUE(kIngredients.count(id) != 0 || products.count(id) != 0) << recipe;
                }
            }
        }
    }
}

TEST(LevelTable, EveryLevelCanMakeEveryDishItOrders) {
    for (const LevelSetup& row : LevelSetup::Table()) {
        for (const auto& [machine, recipes] : NeededBy(row)) {
            const Strings& accepted = row.RecipesOf(machine);
            for (const std::string& recipe : recipes) {
                EXPECT_TRUE(std::count(accepted.begin(), accepted.end(), recipe) != 0)
                    << "level " << row.level << ": machine " << machine << " does not take " << recipe;
            }
        }
    }
}

TEST(LevelTable, AcceptedStringsAreTheStepsOfTheOrderedDishes) {
    std::set<StringAt> unneeded;
    std::set<StringAt> twice;
    for (const LevelSetup& row : LevelSetup::Table()) {
        const auto needed = NeededBy(row);
        for (const auto& [machine, list] : row.ItemIsThisForNot) {
            std::map<std::string, int> counts;
            for (const std::string& recipe : list) ++counts[recipe];
            for (const auto& [recipe, count] : counts) {
                const auto it = needed.find(machine);
                if (it == needed.end() || it->second.count(recipe) == 0) {
                    unneeded.insert({row.level, machine, recipe});
                }
                EXPECT_LE(count, 2) << row.level << " " << machine << " " << recipe;
                if (count > 1) twice.insert({row.level, machine, recipe});
            }
        }
    }
    for (const StringAt& s : unneeded) {
        EXPECT_TRUE(kUnneeded.count(s) != 0) << "level " << s.level << " " << s.machine << " " << s.recipe;
    }
    for (const StringAt& s : kUnneeded) {
        EXPECT_TRUE(unneeded.count(s) != 0) << "level " << s.level << " " << s.machine << " " << s.recipe;
    }
    for (const StringAt& s : twice) {
        EXPECT_TRUE(kTwice.count(s) != 0) << "level " << s.level << " " << s.machine << " " << s.recipe;
    }
    for (const StringAt& s : kTwice) {
        EXPECT_TRUE(twice.count(s) != 0) << "level " << s.level << " " << s.machine << " " << s.recipe;
    }
}

TEST(LevelTable, FirstLevelWithAndWithoutTheTutorial) {
    const std::optional<LevelSetup> plain = LevelSetup::Fetch(1, false);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->Level_Finish, LevelFinish::Total_Customer_Based);
    EXPECT_EQ(plain->Total_Customer, 3);
    EXPECT_EQ(plain->Goal, 30);
    EXPECT_FALSE(plain->LevelTime.has_value());
    EXPECT_FALSE(plain->Lost_Customer.has_value());
    EXPECT_EQ(plain->No_Of_Orders, std::vector<int>{404});
    EXPECT_EQ(plain->ItemIsThisForNot, (MachineRecipes{{101, {"3"}}}));
    EXPECT_TRUE(plain->chapterSound.empty());

    const std::optional<LevelSetup> tutorial = LevelSetup::Fetch(1, true);
    ASSERT_TRUE(tutorial.has_value());
    EXPECT_EQ(tutorial->Total_Customer, 2);
    EXPECT_EQ(tutorial->Goal, 15);
    EXPECT_EQ(tutorial->ItemIsThisForNot, plain->ItemIsThisForNot);
    EXPECT_EQ(tutorial->No_Of_Orders, plain->No_Of_Orders);
    EXPECT_EQ(LevelSetup::Row(1)->Total_Customer, 3);  // the table itself keeps its row

    // Only level 1 changes with the tutorial.
    EXPECT_EQ(LevelSetup::Fetch(2, true)->Total_Customer, 6);
    EXPECT_EQ(LevelSetup::Fetch(8, true)->Goal, 80);
}

TEST(LevelTable, PinnedRows) {
    const MachineRecipes level40 = {{101, {"2730", "2310"}},   {103, {"14_15_16"}},
                                    {105, {"3_18", "3_9_13"}}, {106, {"13_19", "15_2730"}},
                                    {109, {"2730", "291076"}}, {110, {"10"}}};
    const MachineRecipes level118 = {{103, {"6", "2"}},
                                     {104, {"7597", "82925", "7062", "7169", "38841", "24_309"}},
                                     {107, {"17_22_27", "21_22_27", "17_21_27", "26_27_309", "26_27_721"}}};
    const std::vector<int> pizzas = {8624304, 790192, 745680, 4039568, 34736, 734552};

    // A time-based level: 180 seconds, a pool of 20 customers, level 40's kitchen.
    const LevelSetup& timed = *LevelSetup::Row(41);
    EXPECT_EQ(timed.Level_Finish, LevelFinish::Time_Based);
    EXPECT_EQ(timed.LevelTime, 180.0f);
    EXPECT_EQ(timed.Total_Customer, 20);
    EXPECT_EQ(timed.Goal, 770);
    EXPECT_EQ(timed.No_Of_Orders, (std::vector<int>{31727393, 4738, 275831, 1210, 3498, 297679, 233411}));
    EXPECT_EQ(timed.ItemIsThisForNot, level40);
    EXPECT_EQ(LevelSetup::Row(40)->ItemIsThisForNot, level40);

    // The customer-lost level: 4 customers may be lost; no customer count, no time.
    const LevelSetup& lost = *LevelSetup::Row(120);
    EXPECT_EQ(lost.Level_Finish, LevelFinish::Customer_Lost_Based);
    EXPECT_EQ(lost.Lost_Customer, 4);
    EXPECT_FALSE(lost.Total_Customer.has_value());
    EXPECT_FALSE(lost.LevelTime.has_value());
    EXPECT_EQ(lost.Goal, 1020);
    EXPECT_EQ(lost.No_Of_Orders, pizzas);
    EXPECT_EQ(lost.ItemIsThisForNot, level118);

    // The last map level has the most customers of all.
    const LevelSetup& busiest = *LevelSetup::Row(115);
    EXPECT_EQ(busiest.Level_Finish, LevelFinish::Total_Customer_Based);
    EXPECT_EQ(busiest.Total_Customer, 51);
    EXPECT_EQ(busiest.Goal, 5786);
    EXPECT_EQ(busiest.No_Of_Orders, (std::vector<int>{518446, 490595, 232083, 4039568, 262350}));
    EXPECT_EQ(busiest.ItemIsThisForNot, LevelSetup::Row(114)->ItemIsThisForNot);
    EXPECT_EQ(busiest.RecipesOf(107), (Strings{"26_2142", "26_27_309", "2142_2442"}));
    for (const LevelSetup& row : LevelSetup::Table()) EXPECT_LE(row.Total_Customer.value_or(0), 51);

    // Rows above the map: 118 and 119 last 20 seconds and leave the customer count alone.
    for (const int level : {118, 119}) {
        EXPECT_EQ(LevelSetup::Row(level)->LevelTime, 20.0f);
        EXPECT_EQ(LevelSetup::Row(level)->No_Of_Orders, pizzas);
        EXPECT_EQ(LevelSetup::Row(level)->ItemIsThisForNot, level118);
    }
}

TEST(LevelTable, MachineListsKeepTheirOwnOrderAndRepeats) {
    // Levels 26 and 27 differ only in the order of the pan's list.
    EXPECT_EQ(LevelSetup::Row(26)->RecipesOf(101), (Strings{"3", "618", "4", "7", "77804"}));
    EXPECT_EQ(LevelSetup::Row(27)->RecipesOf(101), (Strings{"3", "4", "618", "7", "77804"}));
    // Level 59 takes its batter and its blueberry batter twice.
    EXPECT_EQ(LevelSetup::Row(59)->RecipesOf(105), (Strings{"14", "3_18", "3_9_13", "3_9_13"}));
    EXPECT_EQ(LevelSetup::Row(59)->RecipesOf(106), (Strings{"13_19", "15_2730", "15_2730"}));
    // Level 8's chopping board takes salad leaves that no dish of the level needs.
    EXPECT_EQ(LevelSetup::Row(8)->RecipesOf(103), Strings{"1_2"});
    // A machine the level does not use takes nothing.
    EXPECT_TRUE(LevelSetup::Row(1)->RecipesOf(104).empty());
    EXPECT_TRUE(LevelSetup::Row(1)->RecipesOf(108).empty());
}

TEST(LevelTable, ChapterSoundsPlayAtTheFirstLevelOfEachNewChapter) {
    const std::map<int, std::string> sounds = {{28, "Mode1Unlock"}, {51, "Mode2Unlock"}, {78, "Mode3Unlock"}};
    for (const LevelSetup& row : LevelSetup::Table()) {
        const auto it = sounds.find(row.level);
        EXPECT_EQ(std::string(row.chapterSound), it == sounds.end() ? "" : it->second) << row.level;
    }
    EXPECT_EQ(LevelSetup::Fetch(28, true)->chapterSound, "Mode1Unlock");
}

TEST(LevelTable, HudFigureByFinishMode) {
    struct Case {
        LevelFinish finish;
        int customers;
        float seconds;
        int lost;
        std::optional<std::string> figure;
    };
    const Case cases[] = {
        {LevelFinish::Total_Customer_Based, 12, 33.0f, 2, "12"},
        {LevelFinish::Time_Based, 20, 180.0f, 0, "180"},
        {LevelFinish::Time_Based, 20, 20.0f, 0, "20"},
        {LevelFinish::Time_Based, 20, 119.5f, 0, "119.5"},
        {LevelFinish::Customer_Lost_Based, 0, 0.0f, 4, "4"},
        {LevelFinish::Null, 5, 180.0f, 4, std::nullopt},  // no row applied: the figure keeps its text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(level_table::CustomerFigure(c.finish, c.customers, c.seconds, c.lost), c.figure)
            << static_cast<int>(c.finish) << " " << c.seconds;
    }
    // The figures of the pinned rows as the set-up writes them.
    const LevelSetup& timed = *LevelSetup::Row(41);
    EXPECT_EQ(level_table::CustomerFigure(timed.Level_Finish, *timed.Total_Customer, *timed.LevelTime, 0),
              "180");
    const LevelSetup& lost = *LevelSetup::Row(120);
    EXPECT_EQ(level_table::CustomerFigure(lost.Level_Finish, 0, 180.0f, *lost.Lost_Customer), "4");
}

}  // namespace
