#pragma once
// A description panel of the store, for the item centred in the carousel: a machine's picture for its
// upgrade level with its level and profit and time bars (two upgrades), a food's level and profit bar
// (three upgrades), the card that converts into a premium ingredient or a booster, or the cards tab's
// sentence. After an upgrade is bought the current-level bars grow to the new level, a level a second.
//
// StoreAnimation toggles a store button's animation on and off with each press.
#include <string>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

class GameData;
class MainMenu;
class StoreHandler;

class StoreDescHandler : public engine::Behaviour<StoreDescHandler> {
public:
    static constexpr int kMachineTop = 2, kFoodTop = 3;
    static constexpr float kThird = 0.33333334f;
    static constexpr const char* kProfit = "20%";
    static constexpr const char* kTime = "5%";
    static constexpr const char* kBoosterText = "Convert your card into Boosters";
    static constexpr const char* kPremiumText = "Purchase or Convert\nyour card into Premium Ingredients";
    static constexpr const char* kCardsText =
        "Purchase cards in multiple of 10 to convert them into premium ingredients.";

    engine::Ref<engine::Image> MachineImage;
    engine::Ref<engine::Text> UpgradedLevel_Text;
    engine::Ref<engine::Text> Profit_Percentage_Text, Time_Percentage_Text;
    engine::Ref<engine::Image> Profit_ProgressBar1, Time_ProgressBar1;  // the next level
    engine::Ref<engine::Image> Profit_ProgressBar2, Time_ProgressBar2;  // the current level
    engine::Ref<engine::Text> Profit_BarInfo, Time_BarInfo;
    engine::Ref<engine::Text> Desc_Text;
    engine::Ref<engine::Image> CardImage, CardIcon;
    int upgrade_Level = 0;
    engine::Ref<GameData> gamedata;
    engine::Ref<MainMenu> mainmenu;
    engine::Ref<StoreHandler> storehandler;

    void Awake() override;

    void UtensilDesc_Handler(int ID);
    void FoodDesc_Handler(int ID);
    void BoosterDesc_Handler(int ID, const std::string& cardImage_no, int AddCards);
    void PrimiumDesc_Handler(int ID, const std::string& cardImage_no, int AddCards);
    void CardDesc_Handler();
    // After an upgrade to this level was bought.
    void DescUpdated(int upg_Level);
    engine::Routine FillBar(float prev, int target, int UpgradeLevel);

    // The ingredient picture's folder.
    static std::string IngredientSprite(int id);
    static std::string MachineSprite(int id, int level);

private:
    void Find();
    int OpenTab() const;
    // Native size, divided by 2.5, then scaled by 1 - 0.006 x the new width (or larger side).
    static void Fit(engine::Image* image, bool byLargerSide);
    static void SetBar(engine::Image* bar, float fill);
};

// A store button whose animation each press turns on or off (the animator's "Speed" 1 or 0).
class StoreAnimation : public engine::Behaviour<StoreAnimation> {
public:
    static void Bind(engine::Methods<StoreAnimation>& m) { VELMORRA_BIND(m, StoreAnimation, btn_clicked); }
    void Start() override;
    void btn_clicked();

private:
    engine::Animator* Animator() const;
};
