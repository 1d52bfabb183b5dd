// The level set-up on the kitchen screen: the level's row applied to the machines, the orders, the
// level figures and the HUD, the recipe processing, the premium price rise and the kitchen door.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/FoodID.h"
#include "data/GameData.h"
#include "data/Items_Price.h"
#include "data/LevelSetup.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/UtensilHandler.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/Animation.h"
#include "screens/FirstScreen.h"
#include "screens/WorkStart.h"
#include "support/HeadlessGame.h"

namespace {

using level_table::LevelFinish;
using testing_support::HeadlessGame;
using Strings = std::vector<std::string>;

// The recipe string of one step: its inputs in ascending order joined by "_".
std::string RecipeString(std::vector<int> inputs) {
    std::sort(inputs.begin(), inputs.end());
    std::string text;
    for (int input : inputs) text += (text.empty() ? "" : "_") + std::to_string(input);
    return text;
}

class LevelSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Load(screens::kRunStart);
        game.Frame();
    }

    // Puts the sound manager on "Engine", as the game's first screen has it, so sounds are heard.
    void WithSound() {
        engine::Object& engineObject = game.Get("Engine");
        if (engineObject.Get<SoundManager>() == nullptr) engineObject.Add<SoundManager>();
        game.Frame();
        game.audio().Clear();
    }

    // Enters the kitchen of a level the way the menu does: the level number first, then the screen.
    AccessVariables& Play(int level) {
        AccessVariables::SetLevel(level);
        game.Load(screens::kWorkStart);
        return game.Comp<AccessVariables>("PositionController");
    }

    GameData& Data() { return game.Comp<GameData>("GameData"); }
    Items_Price& Prices() { return game.Comp<Items_Price>("GameData/ItemPrice"); }
    int PriceOf(int ingredient) { return *Prices().PriceOf(ingredient); }
    recipes::PriceSource CurrentPrices() {
        return {[this](int id) { return *Prices().PriceOf(id); },
                [this](int id) { return *Prices().ChargeOf(id); }};
    }
    const Strings& Accepted(const AccessVariables& level, int machine) {
        return level.MachineObject(machine)->Require<UtensilHandler>().ItemIsThisForNot;
    }
    std::string Figure() { return UIManager::Instance->TotalCust_Text->text; }
    std::string GoalText() { return UIManager::Instance->Gaol_Text->text; }

    HeadlessGame game;
};

TEST_F(LevelSetupTest, EveryLevelNumberAppliesItsRowOrNothing) {
    FoodID paths;  // for the expected preparation paths
    for (int levelNumber = -1; levelNumber <= 122; ++levelNumber) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        // What a row leaves unset keeps the earlier value: tell it apart from anything a row writes.
        AccessVariables::LevelTime = 7777;
        AccessVariables::Goal = 5555;
        AccessVariables::isGamePlay = false;
        const LevelSetup* row = LevelSetup::Row(levelNumber);
        AccessVariables& level = Play(levelNumber);

        for (int machine : level_table::kMachines)
            EXPECT_EQ(Accepted(level, machine), row ? row->RecipesOf(machine) : Strings{}) << machine;
        EXPECT_EQ(level.No_Of_Orders, row ? row->No_Of_Orders : std::vector<int>{});
        EXPECT_EQ(level.Level_Finish, row ? row->Level_Finish : LevelFinish::Null);
        EXPECT_EQ(level.Total_Customer, row ? row->Total_Customer.value_or(0) : 0);
        EXPECT_EQ(level.Lost_Customer, row ? row->Lost_Customer.value_or(0) : 0);
        EXPECT_EQ(AccessVariables::Goal, row ? row->Goal : 5555);
        EXPECT_EQ(AccessVariables::LevelTime, row && row->LevelTime ? *row->LevelTime : 7777.0f);
        EXPECT_FALSE(AccessVariables::isGamePlay);  // the task prompt holds play

        // The HUD: the figure by finish mode (left as the screen has it without a row), always the goal.
        const std::optional<std::string> figure = level_table::CustomerFigure(
            level.Level_Finish, level.Total_Customer, AccessVariables::LevelTime, level.Lost_Customer);
        EXPECT_EQ(Figure(), figure.value_or(""));
        EXPECT_EQ(GoalText(), std::to_string(AccessVariables::Goal));

        // Every ordered dish has its path, list price at the prices of this set-up and step shape, and
        // every step of it is accepted by its machine.
        EXPECT_EQ(level.dict.size(), level.No_Of_Orders.size());
        EXPECT_EQ(level.dict_cost_temp.size(), level.No_Of_Orders.size());
        EXPECT_EQ(level.dict_Recipe.size(), level.No_Of_Orders.size());
        for (int id : level.No_Of_Orders) {
            SCOPED_TRACE("dish " + std::to_string(id));
            const recipes::FoodDish& dish = *recipes::FindDish(id);
            const std::string key = std::to_string(id);
            EXPECT_EQ(level.dict.at(key), paths.PreparationPath(dish));
            EXPECT_EQ(level.dict_cost_temp.at(key),
                      std::to_string(recipes::ListPrice(dish, CurrentPrices())));
            EXPECT_EQ(level.dict_Recipe.at(key), recipes::StepShape(dish));
            for (const recipes::FoodStep& step : dish.steps) {
                const Strings& accepted = Accepted(level, step.machine);
                EXPECT_NE(std::find(accepted.begin(), accepted.end(), RecipeString(step.inputs)),
                          accepted.end())
                    << "machine " << step.machine << " cannot make " << step.product;
            }
        }
        // Item costs at the start are only those the apple, banana and donut stands give themselves,
        // and the card pool holds ingredient ids only.
        for (const auto& [key, cost] : level.dict_Cost)
            EXPECT_TRUE(key == "14" || key == "16" || key == "29") << "item cost " << key;
        for (const std::string& id : level.Card_List)
            EXPECT_TRUE(gamedata::IsIngredientId(std::stoi(id))) << "card " << id;
    }
}

TEST_F(LevelSetupTest, FirstLevelWithAndWithoutTheTutorial) {
    struct Case {
        bool tutorial;
        int customers;
        int goal;
    };
    for (const Case c : {Case{true, 2, 15}, Case{false, 3, 30}}) {
        SCOPED_TRACE(c.tutorial ? "tutorial" : "no tutorial");
        MainMenu::isTutorial = c.tutorial;
        AccessVariables& level = Play(1);
        EXPECT_EQ(level.No_Of_Orders, std::vector<int>{404});
        EXPECT_EQ(Accepted(level, AccessVariables::Pan), Strings{"3"});
        for (int machine : level_table::kMachines) {
            if (machine != AccessVariables::Pan) {
                EXPECT_TRUE(Accepted(level, machine).empty()) << machine;
            }
        }
        EXPECT_EQ(level.Total_Customer, c.customers);
        EXPECT_EQ(AccessVariables::Goal, c.goal);
        EXPECT_EQ(level.Level_Finish, LevelFinish::Total_Customer_Based);
        EXPECT_EQ(Figure(), std::to_string(c.customers));
        EXPECT_EQ(GoalText(), std::to_string(c.goal));
        // A fried egg: the egg's price and the pan's charge.
        EXPECT_EQ(level.dict.at("404"), "3,M,101,=,404");
        EXPECT_EQ(level.dict_cost_temp.at("404"), "15");
        EXPECT_EQ(level.dict_Recipe.at("404"), "0_1");
    }
    // The tutorial's smaller level applies to level 1 only.
    MainMenu::isTutorial = true;
    EXPECT_EQ(Play(2).Total_Customer, 6);
    EXPECT_EQ(AccessVariables::Goal, 35);
}

TEST_F(LevelSetupTest, TimedLevelShowsItsSecondsAndKeepsThemInTheStatic) {
    AccessVariables& level = Play(41);
    EXPECT_EQ(level.Level_Finish, LevelFinish::Time_Based);
    EXPECT_EQ(level.Total_Customer, 20);
    EXPECT_EQ(AccessVariables::LevelTime, 180.0f);
    EXPECT_EQ(Figure(), "180");
    EXPECT_EQ(GoalText(), "770");
    // A counted level after it leaves the time as it was; its HUD shows its customers.
    AccessVariables& next = Play(40);
    EXPECT_EQ(AccessVariables::LevelTime, 180.0f);
    EXPECT_EQ(next.Level_Finish, LevelFinish::Total_Customer_Based);
    EXPECT_EQ(Figure(), "21");
    EXPECT_EQ(GoalText(), "1050");
}

TEST_F(LevelSetupTest, CustomerLostLevelShowsItsLossCount) {
    Play(118);  // 20 seconds
    AccessVariables& level = Play(120);
    EXPECT_EQ(level.Level_Finish, LevelFinish::Customer_Lost_Based);
    EXPECT_EQ(level.Lost_Customer, 4);
    EXPECT_EQ(level.Total_Customer, 0);
    EXPECT_EQ(AccessVariables::LevelTime, 20.0f);
    EXPECT_EQ(Figure(), "4");
    EXPECT_EQ(GoalText(), "1020");
    EXPECT_EQ(Accepted(level, AccessVariables::Oven),
              (Strings{"7597", "82925", "7062", "7169", "38841", "24_309"}));
}

TEST_F(LevelSetupTest, LevelWithoutARowAppliesNothingAndKeepsTheLastGoal) {
    Play(41);
    for (int levelNumber : {0, 121, -3, 100000}) {
        SCOPED_TRACE(levelNumber);
        AccessVariables& level = Play(levelNumber);
        EXPECT_EQ(level.Level_Finish, LevelFinish::Null);
        EXPECT_TRUE(level.No_Of_Orders.empty());
        EXPECT_TRUE(level.dict.empty());
        for (int machine : level_table::kMachines) EXPECT_TRUE(Accepted(level, machine).empty());
        EXPECT_EQ(Figure(), "");  // not written
        EXPECT_EQ(GoalText(), "770");
        EXPECT_FALSE(AccessVariables::isGamePlay);  // the task prompt holds play
    }
}

TEST_F(LevelSetupTest, DuplicatedAndUnneededStringsReachTheMachines) {
    AccessVariables& level59 = Play(59);
    EXPECT_EQ(Accepted(level59, AccessVariables::MixingMachine), (Strings{"14", "3_18", "3_9_13", "3_9_13"}));
    EXPECT_EQ(Accepted(level59, AccessVariables::MixingBowl), (Strings{"13_19", "15_2730", "15_2730"}));
    AccessVariables& level8 = Play(8);
    EXPECT_EQ(Accepted(level8, AccessVariables::ChoppingBoard), Strings{"1_2"});
}

TEST_F(LevelSetupTest, BackgroundOfTheLevelsBand) {
    const std::vector<std::string> names = {"Level_1_13",  "Level_14_27", "Level_28_40", "Level_41_59",
                                            "Level_60_79", "Level_80_96", "Level_97_115"};
    struct Case {
        int level;
        std::string shown;
    };
    // Each band's last level, with the one before it and the first of the next band.
    const std::vector<Case> cases = {
        {-2, "Level_1_13"},
        {0, "Level_1_13"},
        {1, "Level_1_13"},
        {12, "Level_1_13"},
        {13, "Level_1_13"},
        {14, "Level_14_27"},
        {26, "Level_14_27"},
        {27, "Level_14_27"},
        {28, "Level_28_40"},
        {39, "Level_28_40"},
        {40, "Level_28_40"},
        {41, "Level_41_59"},
        {58, "Level_41_59"},
        {59, "Level_41_59"},
        {60, "Level_60_79"},
        {78, "Level_60_79"},
        {79, "Level_60_79"},
        {80, "Level_80_96"},
        {95, "Level_80_96"},
        {96, "Level_80_96"},
        {97, "Level_97_115"},
        {114, "Level_97_115"},
        {115, "Level_97_115"},
        {116, ""},
        {120, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        engine::Object& backgrounds = *game.Find("Backgrounds");
        for (const std::string& name : names) {
            // Above 115 no band applies: the screen's own state stands (its first kitchen shown).
            const bool expected = c.shown.empty() ? name == "Level_1_13" : name == c.shown;
            EXPECT_EQ(backgrounds.Child(name)->activeSelf(), expected) << name;
        }
    }
}

// The premium rise, in the list order of the premium ingredients chosen for the level.
class PremiumTest : public LevelSetupTest {
protected:
    void Choose(std::vector<int> ids, int stock) {
        for (int id : ids)
            if (gamedata::IsIngredientId(id)) Data().SavePrimium(std::to_string(id), stock);
        Data().No_Of_Premium_Ingredients_added = std::move(ids);
    }
};

TEST_F(PremiumTest, RaisesEachChosenPriceBySixtyPercentTruncated) {
    struct Case {
        int id;
        int base;
        int raised;
    };
    // Potato 1 stays 1, Onion 2 becomes 3, Egg 5 becomes 8, Beef 15 becomes 24, Meat 21 becomes 33.
    const std::vector<Case> cases = {{5, 1, 1}, {6, 2, 3}, {3, 5, 8}, {7, 15, 24}, {11, 21, 33}, {16, 3, 4}};
    std::vector<int> ids;
    for (const Case& c : cases) ids.push_back(c.id);
    Choose(ids, 1);
    Play(26);
    for (const Case& c : cases) EXPECT_EQ(PriceOf(c.id), c.raised) << c.id;
    EXPECT_EQ(PriceOf(AccessVariables::Bacon), 14);  // not chosen
    // The stock is the HUD's to take when the task prompt opens; the set-up keeps the list.
    EXPECT_EQ(Data().No_Of_Premium_Ingredients_added, ids);
    EXPECT_EQ(Data().LoadPrimium("3"), 1);
}

TEST_F(PremiumTest, ListPricesContainTheRaisedPrices) {
    Choose({AccessVariables::Egg}, 2);
    AccessVariables& level = Play(30);
    // Poached egg: the boiler's 12 and the raised egg 8; waffles: mixing machine 15 + milk 5 + egg 8 + flour
    // 3, then the waffle machine's 16.
    EXPECT_EQ(level.dict_cost_temp.at("408"), "20");
    EXPECT_EQ(level.dict_cost_temp.at("297679"), "47");
    EXPECT_EQ(level.dict_cost_temp.at("14"), "12");
    EXPECT_EQ(level.dict_Cost.count("3"), 0u);  // the egg is no dish served as it is
}

TEST_F(PremiumTest, RawServedDishesGetTheirRaisedItemCost) {
    Choose({AccessVariables::Apple, AccessVariables::Bnana, AccessVariables::Donut}, 1);
    AccessVariables& level = Play(36);
    EXPECT_EQ(level.dict_Cost, (std::map<std::string, std::string>{{"14", "19"}, {"16", "4"}, {"29", "9"}}));
    EXPECT_EQ(level.dict_cost_temp.at("14"), "19");
    EXPECT_EQ(level.dict_cost_temp.at("29"), "9");
}

TEST_F(PremiumTest, StartsFromThePricesOfTheStoredUpgrades) {
    Data().SaveFoodUpgrade_Level("3", 1);   // egg 9
    Data().SaveFoodUpgrade_Level("14", 2);  // apple 21
    Data().SaveUtensil_Upgrade("102", 2);   // boiler 23
    // After a visit to the menu, and straight into the kitchen before the menu was ever entered.
    for (const bool menuVisited : {true, false}) {
        SCOPED_TRACE(menuVisited ? "menu visited" : "menu never entered");
        MainMenu::ResetStatics();
        if (menuVisited) MainMenu::UpdateMachineList();
        Prices().Awake1();
        Choose({AccessVariables::Egg, AccessVariables::Apple}, 3);
        AccessVariables& level = Play(30);
        EXPECT_EQ(PriceOf(AccessVariables::Egg), 14);
        EXPECT_EQ(PriceOf(AccessVariables::Apple), 33);
        EXPECT_EQ(*Prices().ChargeOf(AccessVariables::WaterBoiler), 23);
        EXPECT_EQ(PriceOf(AccessVariables::Bacon), 14);
        EXPECT_EQ(level.dict_cost_temp.at("408"), "37");
        EXPECT_EQ(level.dict_Cost.at("14"), "33");
    }
}

TEST_F(PremiumTest, AReplayIsPricedLikeAFreshStart) {
    Choose({AccessVariables::Egg}, 1);
    Play(30);
    EXPECT_EQ(PriceOf(AccessVariables::Egg), 8);
    // Replay empties the premium list; the replay has its stored prices, not the raised ones.
    Data().No_Of_Premium_Ingredients_added.clear();
    AccessVariables& replay = Play(30);
    EXPECT_EQ(PriceOf(AccessVariables::Egg), 5);
    EXPECT_EQ(replay.dict_cost_temp.at("408"), "17");
    // A level started again with the same choice raises once from the stored price, never on top (each
    // start uses one of the stock).
    Choose({AccessVariables::Egg}, 2);
    Play(30);
    Play(30);
    EXPECT_EQ(PriceOf(AccessVariables::Egg), 8);
}

TEST_F(PremiumTest, AnIngredientWithoutStockOrNoIngredientIsDropped) {
    Data().SavePrimium("3", 0);
    Data().SavePrimium("14", 2);
    Data().SavePrimium("5", -1);
    Data().No_Of_Premium_Ingredients_added = {3, 12, 14, 5, 28, 30};
    AccessVariables& level = Play(30);
    EXPECT_EQ(Data().No_Of_Premium_Ingredients_added, std::vector<int>{14});
    EXPECT_EQ(PriceOf(AccessVariables::Egg), 5);
    EXPECT_EQ(PriceOf(AccessVariables::Potato), 1);
    EXPECT_EQ(PriceOf(AccessVariables::Apple), 19);
    EXPECT_EQ(level.dict_Cost.at("14"), "19");
    EXPECT_EQ(Data().LoadPrimium("3"), 0);
    EXPECT_EQ(Data().LoadPrimium("5"), -1);
}

TEST_F(PremiumTest, NoChoiceLeavesThePricesAlone) {
    AccessVariables& level = Play(30);
    EXPECT_EQ(PriceOf(AccessVariables::Egg), 5);
    EXPECT_EQ(PriceOf(AccessVariables::Apple), 12);
    if (level.dict_Cost.count("14")) {
        EXPECT_EQ(level.dict_Cost.at("14"), "12");
    }
}

TEST_F(LevelSetupTest, SetUpClearsTheLevelsRunningState) {
    AccessVariables& level = Play(12);
    EXPECT_FALSE(level.isNeverBurn || level.isFastCooking || level.isDoubleProfit || level.isInstantServe);
    EXPECT_FALSE(level.isDishBurn || level.isShutter);
    EXPECT_EQ(level.Recent_Goal, 0);
    EXPECT_EQ(level.Tip, 0);
    EXPECT_FALSE(level.Sunlight->activeSelf());
    EXPECT_FALSE(level.KitchenDoor->Require<engine::Animator>().enabled());
    EXPECT_FALSE(AccessVariables::isGamePlay);  // the task prompt holds play
    // The level's own state does not reach the next set-up.
    level.isDoubleProfit = true;
    level.Recent_Goal = 90;
    level.Tip = 7;
    level.KitchenDoorHalfClose();
    AccessVariables::isGamePlay = true;  // as when the level before was left in play
    AccessVariables& replay = Play(12);
    EXPECT_FALSE(replay.isDoubleProfit || replay.isShutter);
    EXPECT_EQ(replay.Recent_Goal + replay.Tip, 0);
    EXPECT_FALSE(AccessVariables::isGamePlay);  // the task prompt holds play
}

TEST_F(LevelSetupTest, KitchenDoorOpensHalfClosesAndCloses) {
    AccessVariables& level = Play(41);
    auto& door = level.KitchenDoor->Require<engine::Animator>();
    level.KitchenDoorOpen();
    EXPECT_TRUE(level.Sunlight->activeSelf());
    EXPECT_TRUE(door.enabled());
    EXPECT_EQ(door.currentState(), "ShutterOpen 1");
    game.Advance(2);
    level.KitchenDoorHalfClose();
    EXPECT_TRUE(level.isShutter);
    EXPECT_EQ(door.currentState(), "ShutterHalfClose 1");
    game.Advance(0.3);
    level.KitchenDoorHalfClose();  // again: played from its start, the flag stays
    EXPECT_TRUE(level.isShutter);
    EXPECT_EQ(door.normalizedTime(), 0.0f);
    level.KitchenDoorClose();
    EXPECT_EQ(door.currentState(), "ShutterDown 1");
    EXPECT_TRUE(door.HasState("ShutterHalfopen"));
}

TEST_F(LevelSetupTest, ChapterSoundsAndLevelMusic) {
    WithSound();
    struct Case {
        int level;
        const char* sound;
    };
    for (const Case c : {Case{28, "Mode1Unlock"}, Case{51, "Mode2Unlock"}, Case{78, "Mode3Unlock"}}) {
        for (int play = 0; play < 2; ++play) {  // replays sound it again
            game.audio().Clear();
            Play(c.level);
            EXPECT_EQ(game.audio().CountOf(c.sound), 1) << c.level;
        }
    }
    game.audio().Clear();
    Play(27);
    for (const char* sound : {"Mode1Unlock", "Mode2Unlock", "Mode3Unlock"})
        EXPECT_EQ(game.audio().CountOf(sound), 0);
    EXPECT_TRUE(SoundManager::instance->IngameSound->isPlaying());
    EXPECT_FALSE(SoundManager::instance->IngameSound->clip.empty());
}

}  // namespace
