// A saved game written in one run of the program is read back in the next.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/GameData.h"
#include "data/Items_Price.h"
#include "data/UnlockItems.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "screens/FirstScreen.h"
#include "support/HeadlessGame.h"

namespace {

// Gives a test a private folder for its prefs file. Nothing creates the folder here; the fixture
// only picks the path and clears it before and after the test.
class Restart : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. Clearing first matters
        // because the first-run check of 500 coins needs a path without an earlier save;
        // remove_all accepts a path that does not exist.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("velmorra-restart-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path file() const { return dir_ / "prefs.txt"; }
    std::filesystem::path dir_;
};

// Plays two runs inside one process: the first writes through the game's own save calls, the
// second builds a new store and game on the same path and reads back.
TEST_F(Restart, CoinsLevelsUpgradesAndSettingsSurvive) {
    {
        engine::FilePrefs store(file());
        testing_support::HeadlessGame game(1, store);
        game.Load(screens::kRunStart);
        auto& gd = game.Comp<GameData>("GameData");
        EXPECT_EQ(gd.LoadTotalCoin(), 500);  // first run
        gd.SaveTotalCoin(1234);
        GameData::LevelArray[1] = 1;
        gd.SaveLevelArray(GameData::LevelArray);
        gd.SaveFoodUpgrade_Level("3", 2);
        gd.SaveUtensil_Upgrade("101", 1);
        engine::PlayerPrefs::SetInt("music", 0);
        game.Frame();  // changed keys are written at the end of the frame
    }
    // The scope above has to end before this line. Leaving it destroys the game first and then the
    // store it was given, in reverse order of declaration, so the second store opens the file with
    // the first one gone.
    engine::FilePrefs store(file());
    testing_support::HeadlessGame game(1, store);
    game.Load(screens::kRunStart);
    auto& gd = game.Comp<GameData>("GameData");
    EXPECT_EQ(gd.LoadTotalCoin(), 1234);
    EXPECT_EQ(GameData::LevelArray[0], 1);
    EXPECT_EQ(GameData::LevelArray[1], 1);
    EXPECT_EQ(GameData::LevelArray[2], 0);
    EXPECT_EQ(gd.LoadFoodUpgrade_Level("3"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("music", 1), 0);
    // The price list on "GameData/ItemPrice" reads the upgrade levels through the saved data.
    auto& prices = game.Comp<Items_Price>("GameData/ItemPrice");
    // The first and last entries are list ends, so just the pan and the egg are repriced. With the
    // restored levels the egg goes from 5 x 1.7 = 8.5 up to 9, and the pan from 10 x 1.5 to 15.
    prices.ItemCostUpdate({-1, 101, -1}, {0, 3, 0});
    EXPECT_EQ(prices.Egg_Price, price_list::Reprice(5, price_list::FoodFactor(2)));
    EXPECT_EQ(prices.Pan_SCharge, price_list::Reprice(10, price_list::MachineFactor(1)));
}

TEST_F(Restart, PersistentObjectsOutliveScreenLoads) {
    testing_support::HeadlessGame game;
    engine::World::RegisterScreen("Elsewhere", [](engine::World& w) { w.Create("Nothing"); });
    game.Load(screens::kRunStart);
    // Taken before the switch and tested after it, so the check concerns this very object and not
    // a new one created under the same name.
    engine::Ref<engine::Object> gd(game.Get("GameData"));
    game.world().LoadScreen("Elsewhere");
    game.Frame();
    EXPECT_TRUE(gd);
    EXPECT_NE(game.Find("GameData/ItemPrice"), nullptr);
    EXPECT_NE(game.Find("Engine"), nullptr);
    EXPECT_TRUE(SoundManager::instance);
    EXPECT_NE(game.Find("Engine/IngameSound"), nullptr);
}

}  // namespace

namespace {
// Follows saved progress into the unlock list, and a saved food level through the menu's static
// lists into a price. The saves come first because the components read them afterwards.
TEST(MenuData, UnlockedIngredientsAndFullRepricingReadTheSavedData) {
    testing_support::HeadlessGame game;
    game.Load(screens::kRunStart);
    auto& gd = game.Comp<GameData>("GameData");
    gd.SaveTotalLevel_Complete(29);  // level 30 reached: apple, blueberry and banana join
    gd.SaveFoodUpgrade_Level("14", 1);
    MainMenu::UpdateMachineList();
    auto& canvas = game.world().Create("Canvas");
    auto& unlocks = canvas.Add<UnlockItems>();
    // Read straight after Add, with no frame in between, so the list has to be filled by then.
    // Finding 16 but not 17 pins the boundary at this progress.
    EXPECT_NE(std::find(unlocks.Unlock_FoodID.begin(), unlocks.Unlock_FoodID.end(), 16),
              unlocks.Unlock_FoodID.end());
    EXPECT_EQ(std::find(unlocks.Unlock_FoodID.begin(), unlocks.Unlock_FoodID.end(), 17),
              unlocks.Unlock_FoodID.end());
    auto& prices = game.Comp<Items_Price>("GameData/ItemPrice");
    // Apple is at level 1, so 12 x 1.8 = 21.6 becomes 22. This needs 14 to be in the menu's food
    // list, since an id the list leaves out is not repriced.
    prices.ItemCostUpdate(MainMenu::MachineID, MainMenu::FoodID_List);
    EXPECT_EQ(prices.Apple_Price, price_list::Reprice(12, price_list::FoodFactor(1)));
}
}  // namespace
