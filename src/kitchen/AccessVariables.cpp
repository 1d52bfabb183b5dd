#include "kitchen/AccessVariables.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/FoodID.h"
#include "data/GameData.h"
#include "data/Items_Price.h"
#include "kitchen/UIManagerInterface.h"
#include "kitchen/UtensilHandler.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/SoundManagerInterface.h"

int AccessVariables::LevelValue = 0;
float AccessVariables::LevelTime = 0;
int AccessVariables::Goal = 0;
bool AccessVariables::isGamePlay = false;
bool AccessVariables::isGamePause = false;

void AccessVariables::ResetStatics() {
    LevelValue = 0;
    LevelTime = 0;
    Goal = 0;
    isGamePlay = false;
    isGamePause = false;
}

void AccessVariables::SetLevel(int level) { LevelValue = level; }

void AccessVariables::SetGamePlay(bool running) { isGamePlay = running; }

void AccessVariables::SetLevelTime(float seconds) { LevelTime = seconds; }

void AccessVariables::SetGamePause(bool paused) { isGamePause = paused; }

namespace {

using ObjectField = engine::Ref<engine::Object> AccessVariables::*;

// The machine objects by machine ID, in the order the level table names the machines.
constexpr std::array<std::pair<int, ObjectField>, 10> kMachineObjects = {{
    {AccessVariables::Pan, &AccessVariables::PanObject},
    {AccessVariables::WaterBoiler, &AccessVariables::WaterBoilerObject},
    {AccessVariables::ChoppingBoard, &AccessVariables::ChoppingBoardObject},
    {AccessVariables::Oven, &AccessVariables::OvenObject},
    {AccessVariables::MixingMachine, &AccessVariables::MixingMachineObject},
    {AccessVariables::MixingBowl, &AccessVariables::MixingBowlObject},
    {AccessVariables::MixingBoard, &AccessVariables::MixingBoardObject},
    {AccessVariables::WaffleMachine, &AccessVariables::WaffleMachineObject},
    {AccessVariables::Toaster, &AccessVariables::ToasterObject},
    {AccessVariables::SaucePan, &AccessVariables::SaucePanObject},
}};

// The backgrounds by the last level of their band.
constexpr std::array<std::pair<int, ObjectField>, 7> kBackgrounds = {{
    {13, &AccessVariables::Level_1_13},
    {27, &AccessVariables::Level_14_27},
    {40, &AccessVariables::Level_28_40},
    {59, &AccessVariables::Level_41_59},
    {79, &AccessVariables::Level_60_79},
    {96, &AccessVariables::Level_80_96},
    {115, &AccessVariables::Level_97_115},
}};

// The dishes served as they are picked from their stands; a premium one pays its raised price.
constexpr std::array<int, 3> kRawServed = {AccessVariables::Apple, AccessVariables::Bnana,
                                           AccessVariables::Donut};

engine::Object& RequireObject(std::string_view name) {
    engine::Object* o = engine::Find(name);
    if (o == nullptr) engine::Fail("the kitchen needs the object \"" + std::string(name) + "\"");
    return *o;
}

UtensilHandler& Machine(const engine::Ref<engine::Object>& object) {
    return object->Require<UtensilHandler>();
}

}  // namespace

engine::Ref<engine::Object> AccessVariables::MachineObject(int machineId) const {
    for (const auto& [id, field] : kMachineObjects)
        if (id == machineId) return this->*field;
    return {};
}

void AccessVariables::Awake() {
    engine::Object& gameDataObject = RequireObject("GameData");
    gamedata = &gameDataObject.Require<GameData>();
    engine::Object* priceObject = gameDataObject.Child("ItemPrice");
    if (priceObject == nullptr) engine::Fail("the object \"GameData\" has no child \"ItemPrice\"");
    itemPrice = &priceObject->Require<Items_Price>();

    isNeverBurn = false;
    isFastCooking = false;
    isDoubleProfit = false;
    isInstantServe = false;
    Sunlight->SetActive(false);
    Recent_Goal = 0;
    Tip = 0;
    dict_cost_temp.clear();
    SetModeBackground();
    SetItemPrice();
    for (const auto& [id, field] : kMachineObjects) Machine(this->*field).ItemIsThisForNot.clear();
    No_Of_Orders.clear();
    FetchLevelValue();
    SetGamePlay(true);
    isDishBurn = false;
    if (SoundManagerInterface::instance) SoundManagerInterface::instance->Bgm_Ingame_Sound();
    isShutter = false;
    // The door keeps the look the screen gives it until the first door operation.
    Anim_Kitchen = &KitchenDoor->Require<engine::Animator>();
    Anim_Kitchen->SetEnabled(false);
}

void AccessVariables::SetModeBackground() {
    if (LevelValue > 115) return;  // no band: every background keeps the state the screen gives it
    bool shown = false;
    for (const auto& [last, field] : kBackgrounds) {
        const bool inBand = !shown && LevelValue <= last;
        (this->*field)->SetActive(inBand);
        shown = shown || inBand;
    }
}

void AccessVariables::SetItemPrice() {
    // The prices of a level start are those of the stored upgrade levels, so that a replay, which comes
    // without the menu in between, is priced like a fresh start. The repricing walks the menu's store
    // lists; before the menu was first entered they are empty, and every machine and ingredient is
    // repriced alike (the order plays no part, each value is raised once from its base).
    if (MainMenuInterface::MachineID.empty() || MainMenuInterface::FoodID_List.empty()) {
        std::vector<int> machines, ingredients;
        for (int id = 101; id <= 111; ++id) machines.push_back(id);
        for (int id = 1; id <= 29; ++id)
            if (gamedata::IsIngredientId(id)) ingredients.push_back(id);
        itemPrice->ItemCostUpdate(machines, ingredients);
    } else {
        itemPrice->ItemCostUpdate(MainMenuInterface::MachineID, MainMenuInterface::FoodID_List);
    }

    // A premium ingredient without stock is not used: no rise, no shine, nothing consumed.
    std::vector<int>& premium = gamedata->No_Of_Premium_Ingredients_added;
    std::erase_if(premium, [this](int id) {
        const bool stocked = gamedata::IsIngredientId(id) && gamedata->LoadPrimium(std::to_string(id)) > 0;
        if (!stocked)
            engine::Debug::Log("premium ingredient " + std::to_string(id) + " has no stock: not used");
        return !stocked;
    });

    for (int id : premium) {
        int* price = itemPrice->PriceOf(id);
        if (price == nullptr) continue;
        *price += *price * 60 / 100;
        if (std::ranges::find(kRawServed, id) != kRawServed.end())
            dict_Cost.try_emplace(std::to_string(id), std::to_string(*price));
    }
}

void AccessVariables::FetchLevelValue() {
    if (const std::optional<LevelSetup> row = LevelSetup::Fetch(LevelValue, MainMenuInterface::isTutorial)) {
        if (!row->chapterSound.empty()) PlaySound(std::string(row->chapterSound));
        for (const auto& [id, field] : kMachineObjects) {
            const std::vector<std::string>& recipes = row->RecipesOf(id);
            std::vector<std::string>& accepted = Machine(this->*field).ItemIsThisForNot;
            accepted.insert(accepted.end(), recipes.begin(), recipes.end());
        }
        No_Of_Orders.insert(No_Of_Orders.end(), row->No_Of_Orders.begin(), row->No_Of_Orders.end());
        if (row->Total_Customer) Total_Customer = *row->Total_Customer;
        Goal = row->Goal;
        Level_Finish = row->Level_Finish;
        if (row->LevelTime) SetLevelTime(*row->LevelTime);
        if (row->Lost_Customer) Lost_Customer = *row->Lost_Customer;
    }
    Recipe_Process();

    if (!UIManagerInterface::Instance) {
        engine::Debug::LogWarning("no HUD to show the level's figures");
        return;
    }
    UIManagerInterface& hud = *UIManagerInterface::Instance;
    if (std::optional<std::string> figure =
            level_table::CustomerFigure(Level_Finish, Total_Customer, LevelTime, Lost_Customer))
        hud.TotalCust_Text->text = std::move(*figure);
    hud.Gaol_Text->text = std::to_string(Goal);
}

void AccessVariables::Recipe_Process() {
    FoodID& catalogue = RequireObject("FoodID").Require<FoodID>();
    for (int dish : No_Of_Orders) catalogue.FoodPreparation(dish, &object());
}

void AccessVariables::KitchenDoorOpen() {
    Sunlight->SetActive(true);
    Anim_Kitchen->SetEnabled(true);
    Anim_Kitchen->Play("ShutterOpen 1");
}

void AccessVariables::KitchenDoorHalfClose() {
    isShutter = true;
    Anim_Kitchen->Play("ShutterHalfClose 1");
}

void AccessVariables::KitchenDoorClose() { Anim_Kitchen->Play("ShutterDown 1"); }
