#pragma once
// One reward card of the daily reward prompt, a copy of one of its two templates: its kind, the amount
// drawn for it, its icon and label, its choose button, and the claim (the grant, the day stored and
// ticked, the claim clip) with the flight of its amount to the counter it goes to.
//
// A copy finds its own parts by name when it is made (ID, Card_Base, Quantity_Text, Name, ChooseBtn),
// since a copy's references still point into the template.
#include <string>

#include "platform/Object.h"
#include "platform/UI.h"

class DailyRewards;
class GameData;
class MainMenu;
class UnlockItems;

class SetDailyRewardValues : public engine::Behaviour<SetDailyRewardValues> {
public:
    enum class RewardType {
        Null = 0,
        Booster = 1,
        Primium = 2,
        Coins = 3,
        Gems = 4,
        Booster_Cards = 5,
        Primium_cards = 6
    };

    RewardType reward_type = RewardType::Null;
    engine::Ref<engine::Image> ID;         // the reward's icon
    engine::Ref<engine::Image> Card_Base;  // the card's background (the two card kinds)
    engine::Ref<engine::Text> Quantity_Text;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Object> ChooseBtn;
    engine::Ref<engine::Object> BG, Reward_Item;
    int Quantity = 0;
    int index = 0;
    int Current_Day = 0;
    engine::Ref<UnlockItems> unlock_item;
    engine::Ref<MainMenu> mainmenu;
    engine::Ref<GameData> gamedata;
    engine::Ref<DailyRewards> dailyreward;
    int i = 0;

    static void Bind(engine::Methods<SetDailyRewardValues>& m) {
        VELMORRA_BIND(m, SetDailyRewardValues, Choose_Btn);
        VELMORRA_BIND(m, SetDailyRewardValues, AnimationFinish);
    }

    // Finds this copy's own parts.
    void Awake() override;
    // Draws the amount (and the ingredient or booster), sets the icon and the texts.
    void Start() override;
    void Choose_Btn();
    // The end of the claim clip: the amount flies to its counter.
    void AnimationFinish();

    // The ingredient or booster id of the card ("" for coins and caps).
    std::string ItemId() const;

private:
    // On a card without a card base the picture fills the card's circle, whatever its kind: the kinds'
    // sizes were made for pictures of sizes of their own, and the game's pictures all share one size.
    void FitPictureToCircle();
    void Grant();
    void Claim();
    std::string booster_;
    int ingredient_ = 0;
};
