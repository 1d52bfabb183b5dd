#pragma once
// The store hub, on the menu's store prompt (MainMenu::MachineStore_Prompt): its five tabs (machines,
// premium ingredients, food upgrades, boosters, ingredient cards), each one list of store items filled from
// the catalogue when the tab opens; the tab buttons' look; prices the player cannot pay shown in cyan; the
// buy confirmation, the card prompts and the shortage prompt with its video top-ups; and the store's own
// coin and cap counters.
//
// The store opens on the machine tab (in new-machine mode locked on the machine the chosen level needs),
// or on the premium tab when the level prompt sends the player for a premium ingredient. The menu closes
// it, and every way out (close button, back key, buying the new machine) sets the prices back to those of
// the stored upgrade levels.
#include <string>

#include "menu/StoreHandlerInterface.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

class MainMenu;
class GameData;
class MachinePurchased;

class StoreHandler : public engine::Behaviour<StoreHandler, StoreHandlerInterface> {
public:
    // The prompts' parts, set by the screen builder.
    struct Confirmation {
        engine::Ref<engine::Object> Confirmation_Prompt;
        engine::Ref<engine::Text> Prompt_Title, Price_Text;
        engine::Ref<engine::Image> Currency_Image;
    };
    struct CurrencyPurchase {
        engine::Ref<engine::Object> CurrencyPurchase_Prompt;
        engine::Ref<engine::Text> Prompt_Title;
        engine::Ref<engine::Image> Currency_Image;
        engine::Ref<engine::Object> WatchVideo_Btn_Image;
        engine::Ref<engine::Text> WatchVideo_Text;
        // The close button: beside the watch-video button when that shows, else in the middle.
        engine::Ref<engine::Object> Close_Btn;
    };
    struct CardPurchase {
        engine::Ref<engine::Object> CardPurchase_Prompt;
        engine::Ref<engine::Text> PromptTitle;
        engine::Ref<engine::Image> Card_Image, CardIcon_Image;
    };
    struct CardConfirmation {
        engine::Ref<engine::Object> CardConfirmation_Prompt;
        engine::Ref<engine::Text> Prompt_Title;
        engine::Ref<engine::Image> Card_Image, CardIcon_Image;
    };

    // The daily video top-ups of each tab, and how many a day.
    static constexpr int kVideosPerDay = 4, kPremiumVideosPerDay = 3;
    // The most coins a video tops up; a larger shortfall is offered no video.
    static constexpr int kMostVideoCoins = 500;
    // A released tab button's height.
    static constexpr float kTabHeight = 139.2f;
    // A pressed tab button's size.
    static constexpr float kPressedTab = 1.12f;
    // Prices the player cannot pay.
    static constexpr engine::Color kUnaffordable{0, 1, 1, 1};

    engine::Ref<MainMenu> mainmenu;
    engine::Ref<GameData> gamedata;

    // The description panels, each with a StoreDescHandler.
    engine::Ref<engine::Object> Utensil_Desc, Primium_Booster_Desc, Food_Desc, Card_Coin_Desc;
    // The clips a tab button plays when it is released and when it is pressed.
    engine::AnimClip PromptUp, PromptDown;
    // The plus text that flies to a card count.
    engine::Ref<engine::Object> ProductAdd_Text1;
    engine::Ref<engine::Object> Current_Btn_Clicked, Priv_Btn_Clicked;

    Confirmation confirmation;
    CurrencyPurchase currencypurchase;
    CardPurchase cardpurchase;
    CardConfirmation cardconfirmation;
    engine::Ref<engine::Object> BoosterPurchase_Prompt;  // a booster's need-more-cards prompt

    engine::Ref<engine::Text> TotalCoins, TotalGems;
    // The item the open prompt acts on.
    engine::Ref<engine::Object> Prompt_ref;
    // The shortage prompt's currency (a sprite path) and what its video pays.
    std::string currency_Image;
    int WV_Amount = 0;
    // The card item to centre after a jump to the cards tab.
    int FoodID = 0;

    static void Bind(engine::Methods<StoreHandler>& m) {
        VELMORRA_BIND(m, StoreHandler, Utensil_Btn);
        VELMORRA_BIND(m, StoreHandler, Utensil_BtnTuto);
        VELMORRA_BIND(m, StoreHandler, Primium_Btn);
        VELMORRA_BIND(m, StoreHandler, Food_Btn);
        VELMORRA_BIND(m, StoreHandler, Boosters_Btn);
        VELMORRA_BIND(m, StoreHandler, Cards_Btn);
        VELMORRA_BIND(m, StoreHandler, PlayAnimation);
        VELMORRA_BIND(m, StoreHandler, MachineListUpdate);
        VELMORRA_BIND(m, StoreHandler, Confirm_Buy_Btn);
        VELMORRA_BIND(m, StoreHandler, Confirmation_Prompt_Close);
        VELMORRA_BIND(m, StoreHandler, UpdateCoins);
        VELMORRA_BIND(m, StoreHandler, UpdateGems);
        VELMORRA_BIND(m, StoreHandler, CoinUpdate);
        VELMORRA_BIND(m, StoreHandler, GemUpdate);
        VELMORRA_BIND(m, StoreHandler, TotalCoinUpdated);
        VELMORRA_BIND(m, StoreHandler, TotalGemUpdated);
        VELMORRA_BIND(m, StoreHandler, CardPuchase_Get_Btn);
        VELMORRA_BIND(m, StoreHandler, CardPuchase_Prompt_Close);
        VELMORRA_BIND(m, StoreHandler, BoosterPurchase_Prompt_Close);
        VELMORRA_BIND(m, StoreHandler, CardConfirm_Buy_Btn);
        VELMORRA_BIND(m, StoreHandler, CardConfirmation_Prompt_Close);
        VELMORRA_BIND(m, StoreHandler, wait);
        VELMORRA_BIND(m, StoreHandler, Store_WatchVideo_Btn);
        VELMORRA_BIND(m, StoreHandler, Store_WatchVideo_Reward);
        VELMORRA_BIND(m, StoreHandler, CurrencyPuchase_Prompt_Close);
    }

    void Awake() override;
    // The first activation: every prompt of the store closed.
    void Start() override;
    // Every activation: no prompt of the store left open from before, the tabs reset, the machine tab
    // opened (unless a lesson or the level prompt decides the tab), the balances shown.
    void OnEnable() override;

    // ---- Tabs.
    void Utensil_Btn();
    void Utensil_BtnTuto() override;
    void Primium_Btn() override;
    void Food_Btn();
    void Boosters_Btn();
    void Cards_Btn();
    void AnimationWait();
    void PlayAnimation(engine::Object* tabButton) override;
    void MachineListUpdate(engine::Object* list) override;
    bool CloseTopPrompt() override;

    // ---- The buy confirmation.
    void Confirmation_Prompt_true(int price, engine::Object* prompt_ref, const std::string& currency);
    void Confirmation_Prompt_Close();
    void Confirm_Buy_Btn();

    // ---- Counters.
    void UpdateCoins();
    void UpdateGems();
    void CoinUpdate(float newValue);
    void GemUpdate(float newValue);
    void TotalCoinUpdated();
    void TotalGemUpdated();

    // ---- Card conversion prompts.
    void CardPuchase_Prompt_true(engine::Object* prompt_ref, const std::string& cardID,
                                 const std::string& CardIconID);
    void CardConfirmation_Prompt_true(engine::Object* prompt_ref, const std::string& cardID,
                                      const std::string& CardIconID);
    void CardPuchase_Get_Btn();
    void CardPuchase_Prompt_Close();
    void BoosterPurchase_Prompt_Close();
    void CardConfirm_Buy_Btn();
    void CardConfirmation_Prompt_Close();
    void wait();

    // ---- The shortage prompt and its video.
    void CurrencyPuchase_Prompt_true(engine::Object* prompt_ref, const std::string& currency);
    void WatchVideoHandler();
    void WV_Price();
    void Store_WatchVideo_Btn();
    // A watched video's pay: "Coin" tops up coins, anything else caps.
    void Store_WatchVideo_Reward(const std::string& RewardType);
    void CurrencyPuchase_Prompt_Close();

    // The list of a tab (null for no tab).
    engine::Object* ListOf(int tab) const;

private:
    enum class Order { ColourThenBind, BindThenColour };
    // Steps 2 to 10 of a tab handler, told for every tab: the list shown, coloured, bound to the
    // carousel and filled.
    void OpenTab(Store tab, engine::Object* button, bool hidePlusTexts, bool colour, Order order);
    void ShowLists(Store tab);
    void Tutorial() const;
    // Every prompt of the store closed at once, and the item it acted on forgotten.
    void CloseOwnPrompts();
    // The shortage prompt's close button, placed by whether the watch-video button shows.
    void PlaceShortageClose();
    int Balance(const std::string& key) const;
};
