// The headless game that every test plays starts from the shared statics as a fresh program has them,
// and leaves them so, however the game before it ended.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "screens/FirstScreen.h"
#include "screens/WorkStart.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::HeadlessGame;

// A few statics of each layer, at the values a fresh program has.
void ExpectStartValues() {
    EXPECT_EQ(AccessVariables::LevelValue, 0);
    EXPECT_FALSE(AccessVariables::isGamePlay);
    EXPECT_FALSE(UIManager::Instance);
    EXPECT_EQ(MainMenu::tuto_Count, 0);
    EXPECT_TRUE(MainMenu::MachineID.empty());
    EXPECT_FALSE(SoundManager::instance);
    EXPECT_EQ(GameData::LevelArray[0], 0);
}

TEST(HeadlessHarness, EveryGameStartsAndLeavesTheSharedStaticsAtTheirStartValues) {
    AccessVariables::SetLevel(40);
    MainMenu::tuto_Count = 7;
    MainMenu::MachineID = {-1, 101, -1};
    {
        HeadlessGame game;
        SCOPED_TRACE("a new game");
        ExpectStartValues();
        // A level in play sets statics of every layer.
        game.Load(screens::kFirstScreen);
        game.Frame();
        AccessVariables::SetLevel(3);
        game.Load(screens::kWorkStart);
        game.Frame();
        MainMenu::UpdateMachineList();  // as the menu's arrival does
        ASSERT_TRUE(UIManager::Instance);
        ASSERT_TRUE(SoundManager::instance);
        ASSERT_FALSE(MainMenu::MachineID.empty());
        ASSERT_EQ(GameData::LevelArray[0], 1);
    }
    SCOPED_TRACE("after the game");
    ExpectStartValues();
}

}  // namespace
