#pragma once
// One store item: the machine, ingredient or booster it offers, whether it is locked, its price and the
// currency it is paid in, the counts beside it and its picture, filled from the catalogue when its tab
// opens (Machine_Price); and what its buttons do: buy (after the hub's confirmation), convert cards, centre
// it in the carousel. The machine-buy prompt carries one too, whose price its coin button charges and which
// no fill touches.
//
// Sprites are named by their resource path; a sprite's name is the last part of its path, after the last
// "/" ("Store/Gem" is named "Gem", "Food Object Without Shadow/3" is named "3"). The currency tag is the
// name of the sprite on Currency_Image: "Gem" is paid from the caps ("TotalGems"), any other from the coins.
#include <string>
#include <string_view>

#include "data/StoreCatalogue.h"
#include "menu/MachinePurchasedInterface.h"
#include "platform/Object.h"
#include "platform/UI.h"

class GameData;
class MainMenu;
class UnlockItems;
class Items_Price;
class StoreHandler;

class MachinePurchased : public engine::Behaviour<MachinePurchased, MachinePurchasedInterface> {
public:
    // The name of a sprite: its path's last part.
    static std::string SpriteName(std::string_view path);

    // ---- Catalogue rows.
    using MachineRow = store_catalogue::MachineRow;
    using IngredientRow = store_catalogue::IngredientRow;
    using BoosterRow = store_catalogue::BoosterRow;
    static const MachineRow* FindMachine(int id);
    static const IngredientRow* FindIngredient(int id);
    static const BoosterRow* FindBooster(int id);
    static const BoosterRow* FindBoosterByName(std::string_view name);

    // Levels past which nothing more can be bought.
    static constexpr int kMachineTop = 2, kFoodTop = 3;
    // The cards a card pack adds.
    static constexpr int kCardPack = 10;
    // Boosters are sold once this many levels are won.
    static constexpr int kBoosterLevels = 8;

    // ---- Scene parts.
    engine::Ref<engine::Text> Machine_Name;
    engine::Ref<engine::Image> Machine_Image;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Image> Currency_Image;
    std::string Sprite_Coin = "HUD/Coin", Sprite_Gems = "Store/Gem", Sprite_FullUpgrade = "Store/FullUpgrade";
    engine::Ref<engine::Object> Locked;      // the dim overlay, also the tap that centres the item
    engine::Ref<engine::Object> Shadow;      // shown while centred
    engine::Ref<engine::Object> Buy_button;  // its first child is the button's face
    engine::Ref<engine::Object> Lock;        // the lock badge
    engine::Ref<engine::Text> Lock_Text;
    engine::Ref<engine::Text> totalCard_Text, AddCards_Text, TotalBooster_Text;
    engine::Ref<engine::Object> SubPrompt;  // premium and booster items: the sliding sub-panel
    engine::Ref<engine::Image> CardImage;   // the conversion card
    engine::Ref<engine::Object> Glow;       // plays its clip while centred

    engine::Ref<GameData> gamedata;
    engine::Ref<MainMenu> mainmenu;
    engine::Ref<UnlockItems> unlockItems;
    engine::Ref<Items_Price> itemprice;

    bool islocked = true;
    int TotalCards = 0, AddCards = 0;
    std::string BoosterName;
    int UpgradeLevel = 0;
    int Item_ID = 0;
    bool isPurchased = false;

    static void Bind(engine::Methods<MachinePurchased>& m) {
        VELMORRA_BIND(m, MachinePurchased, Buy1_Btn);
        VELMORRA_BIND(m, MachinePurchased, Card_Convert1_Btn);
        VELMORRA_BIND(m, MachinePurchased, Locked_Btn);
        VELMORRA_BIND(m, MachinePurchased, Close_Btn);
        VELMORRA_BIND(m, MachinePurchased, Buy_Btn);
        VELMORRA_BIND(m, MachinePurchased, Card_Convert_Btn);
        VELMORRA_BIND(m, MachinePurchased, CardProductAdd);
        VELMORRA_BIND(m, MachinePurchased, PremimumProductAdd);
        VELMORRA_BIND(m, MachinePurchased, BoosterProductAdd);
        VELMORRA_BIND(m, MachinePurchased, CardUpdatePOS);
        VELMORRA_BIND(m, MachinePurchased, BoosterUpdatePOS);
        VELMORRA_BIND(m, MachinePurchased, CardAdded);
        VELMORRA_BIND(m, MachinePurchased, PremimumAdded);
        VELMORRA_BIND(m, MachinePurchased, BoosterAdded);
        VELMORRA_BIND(m, MachinePurchased, ChangePriceColor);
        VELMORRA_BIND(m, MachinePurchased, ChangeBoosterPriceColor);
    }

    void Awake() override;
    void OnEnable() override;

    // ---- The catalogue.
    void Machine_Price(int ID, int id) override;
    void SetMachine_Details(int ID, int id);
    void SetPrimium_Details(int ID);
    void SetFood_Details(int ID);
    void SetBooster_Details(int ID);
    void SetFoodCards_Details(int ID);
    void ChangeBoosterPriceColor(const std::string& Curr_type);

    // ---- Buttons and purchases.
    void Buy1_Btn();
    void Buy_Btn();
    void Card_Convert1_Btn();
    void Card_Convert_Btn();
    void Locked_Btn();
    void ChangePriceColor(const std::string& Currency_type);
    void Close_Btn();

    // ---- Fly-ins of a gain to its count.
    void CardProductAdd();
    void PremimumProductAdd();
    void BoosterProductAdd();
    void CardUpdatePOS(float value);
    void BoosterUpdatePOS(float value);
    void CardAdded();
    void PremimumAdded();
    void BoosterAdded();

    // The store hub this item belongs to.
    StoreHandler* Store() const;

private:
    void FindCollaborators();
    int Balance(const char* key) const;
    void ColourPrice(int balance);
    void SetLocked(bool locked);
    void ShowFullUpgrade();
    void SetPicture(const std::string& path);
    // The premium or booster sub-panel's height.
    void SubPromptTo(float y);
    void FlyIn(engine::Object* text, engine::Object* to, engine::MethodName step, engine::MethodName done);
    // Pay `Price`; false, with nothing changed, when the balance does not cover it.
    bool SpendCoins(bool upgrade);
    bool SpendGems();
    bool UnlockedIngredient(int id) const;
};
