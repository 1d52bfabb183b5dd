#pragma once
// The level table: one row for each level number from kFirstLevel to kLastLevel, written into the program. A
// row says which recipe strings each machine accepts, which dishes the customers order, how many customers
// come, the coin goal, how the level ends and how long it lasts. The level set-up applies the row of the
// level being played; this file only holds the rows and the small pure steps of applying them.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace level_table {

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 120;

// How a level ends; the level state's finish mode takes these values.
enum class LevelFinish { Null = 0, Time_Based = 1, Customer_Lost_Based = 2, Total_Customer_Based = 3 };

// The ten machines that take recipe strings: Pan, Water Boiler, Chopping Board, Oven, Mixing Machine,
// Mixing Bowl, Mixing Board, Waffle Machine, Toaster, Sauce Pan. The storage shelf (108) takes none.
inline constexpr std::array<int, 10> kMachines = {101, 102, 103, 104, 105, 106, 107, 109, 110, 111};

// Level 1 while the tutorial runs: fewer customers and a smaller goal than its row.
inline constexpr int kTutorialCustomers = 2;
inline constexpr int kTutorialGoal = 15;

// Machine ID -> the recipe strings it accepts, in the order they are appended. A recipe string is the
// input IDs of one product in ascending numeric order joined by "_" ("3", "1_2", "3_9_13", "2142_2442");
// a string can stand twice in one list.
using MachineRecipes = std::map<int, std::vector<std::string>>;

}  // namespace level_table

// One row of the level table.
struct LevelSetup {
    int level = 0;
    level_table::LevelFinish Level_Finish = level_table::LevelFinish::Null;
    // Customers to serve in a counted level, the starting pool in a time-based one. Unset where the row
    // leaves the level's count as it is (levels 116 to 120).
    std::optional<int> Total_Customer;
    // Seconds of a time-based level; unset in every other row, which leaves the level time as it is.
    std::optional<float> LevelTime;
    int Goal = 0;  // coins to earn
    // Dish IDs the customers order, in the order appended; never the same dish twice.
    std::vector<int> No_Of_Orders;
    // The accepted recipe strings of each machine that takes any in this level.
    level_table::MachineRecipes ItemIsThisForNot;
    std::optional<int> Lost_Customer;  // set by level 120 only
    // Played once each time the row is applied: the first level of the second, third and fourth map
    // chapter. Empty for every other level.
    std::string_view chapterSound;

    // The accepted recipe strings of one machine in this row; empty for a machine that takes none.
    const std::vector<std::string>& RecipesOf(int machineId) const;

    // The row as the table holds it; nullptr for a level number outside kFirstLevel to kLastLevel.
    static const LevelSetup* Row(int level);

    // The row as it applies to a level set-up: level 1 while the tutorial runs has kTutorialCustomers
    // customers and the goal kTutorialGoal. Nothing for a level number outside kFirstLevel to kLastLevel.
    static std::optional<LevelSetup> Fetch(int level, bool isTutorial);

    // All 120 rows, in level order.
    static const std::vector<LevelSetup>& Table();
};

namespace level_table {

// The HUD's level figure written at set-up: the customer count of a counted level, the seconds of a
// time-based level (whole seconds show without a decimal part, "180"), the lost-customer count of a
// customer-lost level. Nothing for a level without a row: the figure keeps its text.
std::optional<std::string> CustomerFigure(LevelFinish finish, int totalCustomer, float levelTime,
                                          int lostCustomer);

}  // namespace level_table
