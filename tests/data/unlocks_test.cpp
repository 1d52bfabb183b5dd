/*
 * Checks which ingredient ids are unlocked for a given count of completed levels. The expected
 * rows are built from a table of additions and compared with what UnlockItems puts in
 * Unlock_FoodID when Awake runs. Most tests replace the totalLevelComplete callback to supply the
 * count directly, while one lets it come from the preferences store. Rows are numbered from 1, so
 * a count of n selects row n + 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "data/UnlockItems.h"
#include "platform/Prefs.h"

namespace {

// The rows at which ingredients are added, with the number of ingredients the row then holds.
const struct {
    // Row r is reached with r - 1 completed levels, which is why the tests call Unlocked(row - 1).
    int row;
    std::vector<int> added;
    // A running total, not the size of `added`: row 4 adds two ids to the two already there and
    // holds 4.
    std::size_t count;
} kAdditions[] = {
    {1, {3}, 1},
    {2, {5}, 2},
    {4, {1, 2}, 4},
    {6, {4}, 5},
    {8, {6}, 6},
    {16, {7, 8}, 8},
    {18, {9}, 9},
    {20, {10}, 10},
    {22, {11}, 11},
    {28, {13}, 12},
    {30, {14, 15, 16}, 15},
    {32, {17}, 16},
    {36, {29}, 17},
    {38, {18}, 18},
    {40, {19}, 19},
    {82, {20, 21, 22}, 22},
    {84, {23, 24, 25}, 25},
    {86, {26}, 26},
    {92, {27}, 27},
};

// The full list has 27 ids and skips 12 and 28. It must stay ascending, because binary_search runs
// on it and whole lists are compared with it in order.
const std::vector<int> kAll = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15,
                               16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29};

// Each call uses a new UnlockItems, because filling the list appends to it and a reused object
// would gather rows from several calls.
std::vector<int> Unlocked(int totalLevelComplete) {
    UnlockItems u;
    u.totalLevelComplete = [totalLevelComplete] { return totalLevelComplete; };
    u.Awake();
    return u.Unlock_FoodID;
}

// Row r as the table builds it: every ingredient added at a row up to r, ascending.
std::vector<int> ExpectedRow(int row) {
    std::vector<int> ids;
    for (const auto& a : kAdditions) {
        if (a.row <= row) ids.insert(ids.end(), a.added.begin(), a.added.end());
    }
    // The additions do not come in id order: row 1 adds 3 before row 4 adds 1 and 2, and 29
    // arrives before 18.
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(UnlockedIngredients, EveryRowHoldsTheRowBeforeAndWhatItAdds) {
    std::vector<int> previous;
    for (int row = 1; row <= 120; ++row) {
        const std::vector<int> ids = Unlocked(row - 1);
        EXPECT_EQ(ids, ExpectedRow(row)) << "row " << row;
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "row " << row;
        // adjacent_find sees only neighbouring duplicates, which is enough because the list was
        // just checked to be sorted.
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "row " << row;
        EXPECT_TRUE(std::includes(ids.begin(), ids.end(), previous.begin(), previous.end())) << "row " << row;
        for (int id : ids) EXPECT_TRUE(std::binary_search(kAll.begin(), kAll.end(), id)) << "row " << row;
        previous = ids;
    }
    for (const auto& a : kAdditions) EXPECT_EQ(Unlocked(a.row - 1).size(), a.count) << "row " << a.row;
    // After the loop `previous` holds row 120, the last one, which must be the complete list.
    EXPECT_EQ(previous, kAll);
}

// Written-out lists that do not depend on kAdditions. A count of 91 selects row 92, where the last
// ingredient, 27, arrives.
TEST(UnlockedIngredients, ListsByHighestLevelWon) {
    const struct {
        int n;
        std::vector<int> ids;
    } cases[] = {
        {0, {3}},
        {1, {3, 5}},
        {2, {3, 5}},
        {3, {1, 2, 3, 5}},
        {17, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {27, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}},
        {91, kAll},
        {119, kAll},
        {120, kAll},
    };
    for (const auto& c : cases) EXPECT_EQ(Unlocked(c.n), c.ids) << "n " << c.n;
    for (int n = 91; n <= 120; ++n) EXPECT_EQ(Unlocked(n), kAll) << "n " << n;
}

// Counts past the end act like the last row and negative ones like row 1. INT_MAX matters because
// adding 1 to it to get a row would overflow an int.
TEST(UnlockedIngredients, AStoredValueOutsideTheLevelsStillUnlocksSomething) {
    for (int n : {121, 500, INT_MAX}) EXPECT_EQ(Unlocked(n), kAll) << n;
    for (int n : {-1, -50, INT_MIN}) EXPECT_EQ(Unlocked(n), std::vector<int>{3}) << n;
}

// Leaves the callback at its default, so the count comes from the preferences: an empty store
// gives row 1, and a stored 29 gives row 30 with 15 ids.
TEST(UnlockedIngredients, ReadsTheHighestLevelWonFromTheStore) {
    engine::MemoryPrefs prefs;
    engine::PlayerPrefs::Use(&prefs);
    {
        UnlockItems fresh;
        EXPECT_TRUE(fresh.Unlock_FoodID.empty());
        fresh.Awake();
        EXPECT_EQ(fresh.Unlock_FoodID, std::vector<int>{3});
    }
    prefs.SetInt("TotalLevel_Complete", 29);
    UnlockItems u;
    u.Awake();
    EXPECT_EQ(u.Unlock_FoodID, ExpectedRow(30));
    EXPECT_EQ(u.Unlock_FoodID.size(), 15u);
    // `prefs` is a local object, so it has to be detached before the test returns, or the global
    // pointer would outlive it.
    engine::PlayerPrefs::Use(nullptr);
}

// Items neither clears nor sorts the list: 99 stays in front and the ids of row 2 follow it.
// Calling it twice on one object would therefore repeat ids.
TEST(UnlockedIngredients, ItemsAppendsToWhatTheListHolds) {
    UnlockItems u;
    u.totalLevelComplete = [] { return 1; };
    u.Unlock_FoodID = {99};
    u.Items();
    EXPECT_EQ(u.Unlock_FoodID, (std::vector<int>{99, 3, 5}));
}

}  // namespace
