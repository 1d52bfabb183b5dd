#pragma once
// The level state: the configuration and running state of the level being played, on the kitchen
// screen's object "PositionController". A fresh component comes with every load of the kitchen, so its
// fields start afresh for each level; its statics carry the level number from the menu into the
// kitchen and the level's figures to the HUD. Creating it runs the level set-up; afterwards it only
// works the kitchen door on request.
//
// The class also names the game's numeric vocabulary: ingredient, machine and booster IDs and the
// machine and booster prices.
#include <string>
#include <vector>

#include "data/AccessVariablesInterface.h"
#include "data/LevelSetup.h"
#include "platform/Animation.h"
#include "platform/Object.h"

class GameData;
class Items_Price;

class AccessVariables : public engine::Behaviour<AccessVariables, AccessVariablesInterface> {
public:
    // Ingredient IDs (no ingredient has the ID 12 or 28).
    static constexpr int Lettuce = 1;
    static constexpr int Tomato = 2;
    static constexpr int Egg = 3;
    static constexpr int Bacon = 4;
    static constexpr int Potato = 5;
    static constexpr int Onion = 6;
    static constexpr int Beef = 7;
    static constexpr int Bun = 8;
    static constexpr int Flour = 9;
    static constexpr int Bread = 10;
    static constexpr int Meat = 11;
    static constexpr int Milk = 13;
    static constexpr int Apple = 14;
    static constexpr int Blueberry = 15;
    static constexpr int Bnana = 16;
    static constexpr int Sausage = 17;
    static constexpr int Cheese = 18;
    static constexpr int Cereals = 19;
    static constexpr int Spaghetti = 20;
    static constexpr int TomatoSauce = 21;
    static constexpr int Mozzarella = 22;
    static constexpr int Pasta = 23;
    static constexpr int Grilled_bread = 24;
    static constexpr int Olive_Oil = 25;
    static constexpr int Pesto_Sauce = 26;
    static constexpr int Pizza_crust = 27;
    static constexpr int Donut = 29;

    // Machine IDs.
    static constexpr int Pan = 101;
    static constexpr int WaterBoiler = 102;
    static constexpr int ChoppingBoard = 103;
    static constexpr int Oven = 104;
    static constexpr int MixingMachine = 105;
    static constexpr int MixingBowl = 106;
    static constexpr int MixingBoard = 107;
    static constexpr int Storage = 108;
    static constexpr int WaffleMachine = 109;
    static constexpr int Toaster = 110;
    static constexpr int SaucePan = 111;

    // Machine purchase prices in coins; also their prices in the store before purchase.
    static constexpr int Pan_Cost = 0;
    static constexpr int WaterBoiler_Cost = 400;
    static constexpr int ChoppingBoard_Cost = 300;
    static constexpr int Oven_Cost = 250;
    static constexpr int MixingMachine_Cost = 600;
    static constexpr int MixingBowl_Cost = 750;
    static constexpr int MixingBoard_Cost = 900;
    static constexpr int Storage_Cost = 1000;
    static constexpr int WaffleMachine_Cost = 1200;
    static constexpr int Toaster_Cost = 1500;
    static constexpr int SaucePan_Cost = 2000;

    // Booster prices: Instant Serve in gems, the others in coins.
    static constexpr int Booster_InstantServe_Cost = 1;
    static constexpr int Booster_NeverBurn_Cost = 1800;
    static constexpr int Booster_DoubleProfit_Cost = 2100;
    static constexpr int Booster_FastCooking_Cost = 1500;

    // Booster IDs.
    static constexpr const char* Booster_InstantServe = "1001";
    static constexpr const char* Booster_NeverBurn = "1002";
    static constexpr const char* Booster_FastCooking = "1003";
    static constexpr const char* Booster_DoubleProfit = "1004";

    // How a level ends. Null: no row of the level table was applied.
    using LevelFinish = level_table::LevelFinish;

    // Shared by every screen for the whole run; nothing resets them when a screen loads. Each is written
    // by one function of this class besides the reset: the level by SetLevel, the level's time by
    // SetLevelTime, the goal by the level set-up, the two flags by their setters.
    static int LevelValue;    // the level being played, 1-based
    static float LevelTime;   // seconds left in a time-based level
    static int Goal;          // coins to earn
    static bool isGamePlay;   // the level is running
    static bool isGamePause;  // the pause prompt is open
    // Brings the statics back to their values at program start (all 0 or false).
    static void ResetStatics();
    // The level the next kitchen plays: the menu hands over its chosen level as it loads the kitchen,
    // and a start straight into a level names its level here.
    static void SetLevel(int level);
    // The level runs or stops (its start, its end, a continue after a video).
    static void SetGamePlay(bool running);
    // The pause prompt opens or closes.
    static void SetGamePause(bool paused);
    // The seconds left: the level set-up starts them, the HUD's timer counts them down.
    static void SetLevelTime(float seconds);

    // The seven kitchen backgrounds, one per band of levels.
    engine::Ref<engine::Object> Level_1_13, Level_14_27, Level_28_40, Level_41_59, Level_60_79, Level_80_96,
        Level_97_115;
    // The machines 101 to 107 and 109 to 111, each with its UtensilHandler.
    engine::Ref<engine::Object> PanObject, WaterBoilerObject, ChoppingBoardObject, OvenObject,
        MixingMachineObject, MixingBowlObject, MixingBoardObject, WaffleMachineObject, ToasterObject,
        SaucePanObject;
    std::vector<int> No_Of_Orders;  // dishes this level's customers order, in the row's order
    int Total_Customer = 0;
    int Lost_Customer = 0;
    int Customer_Genrated = 0;
    int Customer_Destroy = 0;
    // A customer-count level has seen its last customer go: its end begins (the spawner stops play at
    // its next update).
    bool LastCustomerGone() const {
        return Level_Finish != LevelFinish::Time_Based && Customer_Destroy >= Total_Customer;
    }
    int Recent_Goal = 0;  // coins earned in the level so far
    int Tip = 0;
    engine::Ref<engine::Object> KitchenDoor;  // the shutter, with its animator
    engine::Ref<engine::Object> Sunlight;     // shown while the door is open
    bool isShutter = false;                   // the door has been half closed
    LevelFinish Level_Finish = LevelFinish::Null;
    int Total_Item_Cost = 0;
    std::vector<std::string> Card_List;  // ingredient IDs the machines accept, each once
    // The dictionaries dict, dict_Cost, dict_cost_temp and dict_Recipe are those of
    // AccessVariablesInterface, which the recipe catalogue writes.
    // Stands the player meets for the first time in this level, listed by the kitchen layout.
    std::vector<engine::Ref<engine::Object>> NewItems;

private:
    engine::Ref<GameData> gamedata;
    engine::Ref<Items_Price> itemPrice;

public:
    bool isNeverBurn = false;
    bool isFastCooking = false;
    bool isDoubleProfit = false;
    bool isInstantServe = false;
    bool isDishBurn = false;

private:
    engine::Ref<engine::Animator> Anim_Kitchen;

public:
    // Creation step: the level set-up.
    void Awake() override;

    // The kitchen door, on request of the HUD and the customers.
    void KitchenDoorOpen();
    void KitchenDoorHalfClose();
    void KitchenDoorClose();

    // The machine object of a machine ID that takes recipe strings; empty for any other ID.
    engine::Ref<engine::Object> MachineObject(int machineId) const;

private:
    void SetModeBackground();
    void SetItemPrice();
    void FetchLevelValue();
    void Recipe_Process();
};
