// The machine gate in front of a chosen level, the level detail and machine-buy prompts, the store's
// entries and close, the way into a level through the loading screen, and the back key.
#include <algorithm>
#include <set>
#include <string>

#include "data/Items_Price.h"
#include "level/LoadingScreenGamePlay.h"
#include "menu/LevelDetailPrompt.h"
#include "menu/LevelDetailPromptTable.h"
#include "menu/MenuFixture.h"
#include "platform/Random.h"
#include "store/MachinePurchased.h"
#include "store/StoreHandler.h"

namespace menu_test {
namespace {

constexpr char kLevels[] = "Canvas/LevelScreen/Panel/Screen/Levels/Level_";
constexpr char kLevelPrompt[] = "Canvas/LevelPlay_Prompt";
constexpr char kBuyPrompt[] = "Canvas/MachineBuy_Prompt";
constexpr char kStore[] = "Canvas/MachineStore_Prompt";

class GateTest : public MenuTest {
protected:
    void Choose(int level) { ChooseOnMap(level); }
    void Own(int machine) { game().prefs().SetInt("LevelUtensil_" + std::to_string(machine), machine); }
    StoreHandler& Store() { return game().Comp<StoreHandler>(kStore); }
    Items_Price& Prices() { return game().Comp<Items_Price>("GameData/ItemPrice"); }
};

TEST_F(GateTest, ALevelThatBringsANewMachineAsksForItUnlessItIsOwned) {
    struct Case {
        int level;
        int machine;  // 0: ungated
        const char* name;
    };
    const Case cases[] = {{2, 104, "OVEN"},
                          {4, 103, "CHOPPING BOARD"},
                          {8, 102, "WATER BOILER"},
                          {12, 105, "MIXING MACHINE"},
                          {16, 107, "MIXING BOARD"},
                          {18, 106, "MIXING BOWL"},
                          {26, 108, "STORAGE"},
                          {28, 109, "WAFFLE MACHINE"},
                          {32, 110, "TOASTER"},
                          {82, 111, "SAUCE PAN"},
                          {3, 0, ""},
                          {115, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        for (const bool owned : {false, true}) {
            NewRun();
            OnTheMapWithEveryLevel();
            if (owned && c.machine) Own(c.machine);
            Choose(c.level);
            const bool gated = c.machine != 0 && !owned;
            EXPECT_EQ(Shown(kBuyPrompt), gated) << "owned " << owned;
            EXPECT_EQ(Shown(kLevelPrompt), !gated) << "owned " << owned;
            EXPECT_EQ(Hub().ChosenLevel, c.level);
            EXPECT_EQ(Hub().NewUtensil_Add, c.machine);
            EXPECT_EQ(Sounds("PromptIncoming"), 1);
            // The level prompt is filled for the level also while the machine-buy prompt shows.
            EXPECT_EQ(Hub().LevelPlay_Prompt->Require<LevelDetailPrompt>().Goal->text,
                      std::to_string(level_prompt::RowOf(c.level)->goal));
            if (gated) {
                EXPECT_EQ(Text(std::string(kBuyPrompt) + "/Panel/Machine_Name"), c.name);
                EXPECT_EQ(game().Comp<engine::Image>(std::string(kBuyPrompt) + "/Panel/Machine_Image").sprite,
                          "MachineBuy/" + std::to_string(c.machine));
            }
        }
    }
}

// The machine-buy prompt's button buys the machine at its fixed price when the coins allow; the level is
// then chosen again and opens its prompt.
TEST_F(GateTest, TheBuyButtonPaysTheMachinesPriceWhenTheCoinsAllow) {
    OnTheMapWithEveryLevel();
    game().prefs().SetInt("TotalCoin", 249);
    Choose(2);
    ASSERT_TRUE(Shown(kBuyPrompt));
    EXPECT_EQ(game().Comp<MachinePurchased>(kBuyPrompt).Price, AccessVariables::Oven_Cost);
    EXPECT_EQ(Text(std::string(kBuyPrompt) + "/Panel/Price_Text"), "250");
    game().Tap(std::string(kBuyPrompt) + "/Panel/Buy_Btn");
    EXPECT_TRUE(Shown(kBuyPrompt)) << "one coin short: nothing happens";
    EXPECT_EQ(Stored("TotalCoin"), 249);
    EXPECT_FALSE(Owned(104));

    game().prefs().SetInt("TotalCoin", 1000);
    game().prefs().SetInt("TotalSpendCoins", 5);
    game().Tap(std::string(kBuyPrompt) + "/Panel/Buy_Btn");
    EXPECT_FALSE(Shown(kBuyPrompt));
    EXPECT_TRUE(Owned(104));
    EXPECT_EQ(Stored("TotalCoin"), 750);
    EXPECT_EQ(Stored("TotalSpendCoins"), 255);
    EXPECT_EQ(Sounds("PromptOutgoing"), 1);
    game().Advance(1.1);
    EXPECT_EQ(Text("Canvas/Setting_Prompt/Coin_Text"), "750") << "the counter follows the payment";

    Choose(2);
    EXPECT_TRUE(Shown(kLevelPrompt));
}

TEST_F(GateTest, TheStoreButtonOfTheMachineBuyPromptOpensTheStoreInNewMachineMode) {
    OnTheMapWithEveryLevel();
    Choose(4);
    game().Tap(std::string(kBuyPrompt) + "/Panel/GetIt_Btn");
    EXPECT_TRUE(Shown(kStore));
    EXPECT_TRUE(Hub().isUtensilPurchased);
    EXPECT_EQ(Store().store, StoreHandler::Store_Utensil);
    game().Advance(0.45);
    EXPECT_FALSE(Shown(kBuyPrompt)) << "closed by its clip and the 0.4 s close";
    // Closing the store leaves new-machine mode.
    game().Tap(std::string(kStore) + "/Panel/Close_Btn");
    EXPECT_FALSE(Hub().isUtensilPurchased);
    game().Advance(0.45);
    EXPECT_FALSE(Shown(kStore));
    EXPECT_TRUE(Shown("Canvas/LevelScreen"));
}

// Store upgrades compound until the full repricing; every way out of the store reprices.
TEST_F(GateTest, EveryWayOutOfTheStoreSetsThePricesBackToTheStoredUpgrades) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        NewRun();
        OnTheMapWithEveryLevel();
        const int egg = Prices().Egg_Price;
        game().Tap("Canvas/Setting_Prompt/Store_Btn");
        ASSERT_TRUE(Shown(kStore));
        EXPECT_FALSE(Shown("Canvas/LevelScreen"));
        Prices().Egg_Price = egg * 3;  // as repeated upgrades in one visit leave it
        if (byBackKey) {
            game().HoldBack(true);
            game().Frame();
            game().HoldBack(false);
            EXPECT_FALSE(Shown(kStore)) << "closed at once";
        } else {
            game().Tap(std::string(kStore) + "/Panel/Close_Btn");
        }
        EXPECT_EQ(Prices().Egg_Price, egg);
        EXPECT_TRUE(Shown("Canvas/LevelScreen"));
    }
}

// Every way the level detail prompt closes drops the premium ticks.
TEST_F(GateTest, ClosingTheLevelPromptDropsThePremiumIngredientsChosen) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        NewRun();
        OnTheMapWithEveryLevel();
        Choose(5);
        Data().No_Of_Ingredients = {3, 5};
        Data().No_Of_Premium_Ingredients_added = {3};
        if (byBackKey) {
            game().PressBack();
            EXPECT_FALSE(Shown(kLevelPrompt));
        } else {
            game().Tap(std::string(kLevelPrompt) + "/Panel/Close_Btn");
            game().Advance(0.45);
            EXPECT_FALSE(Shown(kLevelPrompt));
        }
        EXPECT_TRUE(Data().No_Of_Premium_Ingredients_added.empty());
        EXPECT_TRUE(Data().No_Of_Ingredients.empty());
        EXPECT_EQ(Sounds("CloseButton"), 1);
    }
}

// The play button shows the loading screen: a tip, a bar that fills in 3 seconds with an ease, then
// "Blank" and the kitchen of the chosen level; the next arrival in the menu is a fresh one.
TEST_F(GateTest, PlayLeadsThroughTheLoadingScreenAndBlankIntoTheLevel) {
    OnTheMapWithEveryLevel();
    Choose(7);
    game().Tap(std::string(kLevelPrompt) + "/Panel/Play_Btn");
    EXPECT_FALSE(Shown("Canvas/LevelScreen"));
    ASSERT_TRUE(Shown("Canvas/LoadingScreen"));
    game().Frame();
    auto& bar = game().Comp<engine::Image>("Canvas/LoadingScreen/Bar");
    const std::string tip = Text("Canvas/LoadingScreen/LoadingText");
    EXPECT_NE(std::find(LoadingScreenGamePlay::kTips.begin(), LoadingScreenGamePlay::kTips.end(), tip),
              LoadingScreenGamePlay::kTips.end())
        << tip;
    EXPECT_LT(bar.fillAmount(), 0.01f);
    game().Advance(0.5);
    EXPECT_LT(bar.fillAmount(), 0.5f / 3) << "slow at the start";
    game().Advance(1.0);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(GameData::isNextLevel);
    game().Advance(1.45);
    EXPECT_EQ(Screen(), screens::kMainMenu);
    game().Advance(0.1);
    EXPECT_EQ(Screen(), screens::kWorkStart);
    EXPECT_FALSE(GameData::isNextLevel);
    EXPECT_EQ(AccessVariables::LevelValue, 7);
}

TEST_F(GateTest, EachOfTheNineTipsCanShow) {
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 60 && seen.size() < 9; ++seed) {
        NewRun();
        engine::Random::Seed(seed);
        OnTheMapWithEveryLevel();
        Choose(3);
        game().Tap(std::string(kLevelPrompt) + "/Panel/Play_Btn");
        game().Frame();
        seen.insert(Text("Canvas/LoadingScreen/LoadingText"));
    }
    EXPECT_EQ(seen.size(), 9u);
}

// The back key, pressed (the frame it goes down) and held (every frame it is down).
TEST_F(GateTest, TheBackKeyOpensTheExitPromptOrClosesOneOpenItemPerFrame) {
    struct Case {
        const char* what;
        const char* open[2];  // opened in this order, by their buttons
        bool hold;
        const char* shownAfter;  // after one frame of the key
        const char* hiddenAfter;
    };
    const Case cases[] = {
        {"a press on the level screen: the exit prompt",
         {nullptr, nullptr},
         false,
         "Canvas/Exit_Prompt",
         nullptr},
        {"a press with the exit prompt open closes it",
         {"exit", nullptr},
         false,
         "Canvas/LevelScreen",
         "Canvas/Exit_Prompt"},
        {"held, the store closes first", {"level", "store"}, true, kLevelPrompt, kStore},
        {"held, the achievements",
         {"achievements", nullptr},
         true,
         "Canvas/LevelScreen",
         "Canvas/Achivement_Prompt"},
        {"held, the privacy view",
         {"privacy", nullptr},
         true,
         "Canvas/LevelScreen",
         "Canvas/PrivacyPolicy_Prompt"},
        {"held, the recipe book", {"book", nullptr}, true, "Canvas/LevelScreen", "Canvas/RecipeBook"},
        {"a press on the recipe book's first opening: its lesson keeps it open",
         {"first book", nullptr},
         false,
         "Canvas/RecipeBook",
         "Canvas/Exit_Prompt"},
        {"held, the level prompt", {"level", nullptr}, true, "Canvas/LevelScreen", kLevelPrompt},
        {"held, the machine-buy prompt", {"buy", nullptr}, true, "Canvas/LevelScreen", kBuyPrompt},
        {"a press with a prompt open opens no exit prompt",
         {"level", nullptr},
         false,
         "Canvas/LevelScreen",
         "Canvas/Exit_Prompt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        OnTheMapWithEveryLevel();
        for (const char* open : c.open) {
            if (open == nullptr) continue;
            const std::string what = open;
            if (what == "exit") game().PressBack();
            if (what == "level") Choose(3);
            if (what == "buy") Choose(2);
            if (what == "store") game().Click("Canvas/Setting_Prompt/Store_Btn");
            if (what == "achievements") game().Tap("Canvas/Setting_Prompt/Achivement_Btn");
            if (what == "book") {
                game().prefs().SetInt("isBookTutorial", 0);  // its lesson seen before
                game().Tap("Canvas/Setting_Prompt/Book_Btn");
            }
            if (what == "first book") game().Tap("Canvas/Setting_Prompt/Book_Btn");
            if (what == "privacy") {
                game().Tap("Canvas/Setting_Prompt/Setting_Btn");
                game().Tap("Canvas/Setting_Prompt/BG/Privacy_Btn");
            }
            game().Advance(0.5);
        }
        if (c.hold) {
            game().HoldBack(true);
            game().Frame();
        } else {
            game().PressBack();
        }
        EXPECT_TRUE(Shown(c.shownAfter));
        if (c.hiddenAfter) {
            EXPECT_FALSE(Shown(c.hiddenAfter));
        }
        if (c.hold) {
            // Held on: the next open item closes in the next frame, and the exit prompt never opens.
            game().Frames(3);
            game().HoldBack(false);
            game().Frame();
            EXPECT_FALSE(Shown(kLevelPrompt));
            EXPECT_FALSE(Shown("Canvas/Exit_Prompt"));
            EXPECT_TRUE(Shown("Canvas/LevelScreen"));
        }
    }
}

// A lesson keeps the key while its hint shows and while its step waits for one control, also in the half
// second before the hint shows; once neither holds, the key acts as outside a lesson.
TEST_F(GateTest, ALessonKeepsTheBackKeyWhileItShowsOrWaitsForOneControl) {
    OnTheMapWithEveryLevel();
    // The map's lesson on level 2, as the arrival after level 1's lesson starts it.
    MainMenu::BeginTutorial(14);
    Hub().ChosenLevel = 1;
    Hub().TutorailHandler();
    game().PressBack();
    EXPECT_FALSE(Shown("Canvas/Exit_Prompt")) << "before the hint shows";
    game().Advance(0.6);
    ASSERT_TRUE(Shown("Canvas/Tutorial_Prompt/Tutorial_Arrow"));
    game().PressBack();
    EXPECT_FALSE(Shown("Canvas/Exit_Prompt")) << "with the hint on the screen";
    Hub().Tutorial_Prompt->SetActive(false);
    game().PressBack();
    EXPECT_FALSE(Shown("Canvas/Exit_Prompt")) << "while the step waits for level 2's button";
    MainMenu::isTutorial = false;
    game().PressBack();
    EXPECT_TRUE(Shown("Canvas/Exit_Prompt"));
    EXPECT_TRUE(Shown("Canvas/Exit_Prompt/BG/reward_Btn")) << "a video can be offered";
    game().Tap("Canvas/Exit_Prompt/BG/Yes_Btn");
    EXPECT_TRUE(game().world().quitRequested());
}

}  // namespace
}  // namespace menu_test
