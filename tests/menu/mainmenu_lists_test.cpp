// The menu's shared statics and the store lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "menu/MainMenu.h"
#include "support/HeadlessGame.h"

namespace {

// The lists and flags under test are statics of MainMenu, shared by every test in the process, so
// each test gets its own HeadlessGame and can count on empty lists until it calls
// UpdateMachineList.
class MainMenuListsTest : public ::testing::Test {
protected:
    testing_support::HeadlessGame game;  // the statics at their start values
};

// The order is compared element by element, so moving one entry fails here even when the set of
// ids stays the same.
TEST_F(MainMenuListsTest, StoreListsHoldTheStoreOrderBetweenSentinels) {
    EXPECT_TRUE(MainMenu::MachineID.empty());
    EXPECT_TRUE(MainMenu::FoodID_List.empty());
    EXPECT_TRUE(MainMenu::Boosters_List.empty());
    MainMenu::UpdateMachineList();
    EXPECT_EQ(MainMenu::MachineID,
              (std::vector<int>{-1, 101, 104, 103, 102, 105, 107, 106, 108, 109, 110, 111, -1}));
    EXPECT_EQ(MainMenu::FoodID_List,
              (std::vector<int>{0,  3,  5,  1,  2,  4,  6,  7,  8,  9,  10, 11, 13, 14, 15,
                                16, 17, 29, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0}));
    EXPECT_EQ(MainMenu::Boosters_List, (std::vector<std::string>{"0", "1002", "1001", "1004", "1003", "0"}));
}

TEST_F(MainMenuListsTest, EveryMachineIngredientAndBoosterAppearsExactlyOnce) {
    MainMenu::UpdateMachineList();
    // Drops the sentinel at each end. The list must already be filled, since stepping past begin()
    // of an empty one is undefined. The parentheses matter: braces would build a vector holding
    // the two iterators.
    auto inner = [](const auto& list) { return std::vector(list.begin() + 1, list.end() - 1); };

    std::set<int> machines;
    for (int id = 101; id <= 111; ++id) machines.insert(id);
    auto m = inner(MainMenu::MachineID);
    EXPECT_EQ(std::set<int>(m.begin(), m.end()), machines);
    // A set swallows repeats, so only the size check catches an id listed twice.
    EXPECT_EQ(m.size(), machines.size());

    std::set<int> ingredients;
    // Ids 12 and 28 are not in the store list, which leaves 27 of the 29.
    for (int id = 1; id <= 29; ++id)
        if (id != 12 && id != 28) ingredients.insert(id);
    auto f = inner(MainMenu::FoodID_List);
    EXPECT_EQ(std::set<int>(f.begin(), f.end()), ingredients);
    EXPECT_EQ(f.size(), ingredients.size());

    auto b = inner(MainMenu::Boosters_List);
    EXPECT_EQ(std::set<std::string>(b.begin(), b.end()),
              (std::set<std::string>{"1001", "1002", "1003", "1004"}));
    EXPECT_EQ(b.size(), 4u);

    // The tutorial's store tabs centre index 2: Potato (5) and Instant Serve ("1001").
    EXPECT_EQ(std::ranges::find(MainMenu::FoodID_List, 5) - MainMenu::FoodID_List.begin(), 2);
    // The leading sentinel counts as index 0, so "1002" is at 1 and "1001" at 2.
    EXPECT_EQ(std::ranges::find(MainMenu::Boosters_List, "1001") - MainMenu::Boosters_List.begin(), 2);
}

TEST_F(MainMenuListsTest, EveryArrivalLeavesTheListsWithoutDuplicates) {
    MainMenu::UpdateMachineList();
    MainMenu::UpdateMachineList();
    MainMenu::UpdateMachineList();
    // 11 machines plus two sentinels; three calls that only appended would give 39.
    EXPECT_EQ(MainMenu::MachineID.size(), 13u);
    EXPECT_EQ(MainMenu::FoodID_List.size(), 29u);
    EXPECT_EQ(MainMenu::Boosters_List.size(), 6u);
}

TEST_F(MainMenuListsTest, ResetBringsEveryStaticBackToTheStartOfARun) {
    // The statics are moved off their start values first, or a reset that did nothing would pass.
    MainMenu::isStoryFinish = true;
    MainMenu::BeginTutorial(26);
    MainMenu::Pending_achiv = 3;
    MainMenu::UpdateMachineList();
    MainMenu::ResetStatics();
    EXPECT_FALSE(MainMenu::isStoryFinish);
    EXPECT_FALSE(MainMenu::isTutorial);
    EXPECT_EQ(MainMenu::tuto_Count, 0);
    EXPECT_EQ(MainMenu::Pending_achiv, 0);
    EXPECT_TRUE(MainMenu::MachineID.empty());
    EXPECT_TRUE(MainMenu::FoodID_List.empty());
    EXPECT_TRUE(MainMenu::Boosters_List.empty());
}

}  // namespace
