/*
 * Runs one item of the store: fills it from the catalogue and the saved data, sells it, converts
 * its cards and animates what was gained. Machine_Price passes the item to the details method of
 * the open tab, which sets the price, card counts and lock that buying and converting read later,
 * so an item must be filled first. Both actions take two steps: Buy1_Btn and Card_Convert1_Btn
 * check and open a prompt, while Buy_Btn and Card_Convert_Btn spend and save. Gained premium
 * items, boosters and cards end in FlyIn, whose last callback refreshes the item from the saved
 * data.
 */
#include "store/MachinePurchased.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/GameData.h"
#include "data/Items_Price.h"
#include "data/UnlockItems.h"
#include "data/Wallet.h"
#include "kitchen/AccessVariables.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/ScrollRect.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "shared/TutorialSteps.h"
#include "store/DynamicScrollView.h"
#include "store/StoreDescHandler.h"
#include "store/StoreHandler.h"

namespace {

// The booster whose cards the second card lesson converts: Instant Serve.
constexpr int kLessonBooster = 1001;

std::string LockText(int level) { return "Unlock\nat Level " + std::to_string(level); }

// A picture at its sprite's own size, then two fifths of it; returns the new width.
float TwoFifths(engine::Image& image) {
    // The sprite must be set before this call, as the size is taken from it. Without a rectangle
    // the width counts as 0.
    const engine::RectTransform* rect = engine::SetArtSize(image);
    return rect ? rect->size.x : 0;
}

void Uniform(engine::Object& o, float s) { o.SetLocalScale({s, s, s}); }

// A booster's stock or card count, by the key it is stored under.
int Held(GameData& data, const char* key) {
    // A key that names no counter counts as 0.
    const auto counter = wallet::CounterOf(key);
    return counter ? Wallet(data).Get(*counter) : 0;
}

}  // namespace

std::string MachinePurchased::SpriteName(std::string_view path) {
    // Keeps what follows the last slash: "MachineBuy/101" gives "101", and a name without a slash
    // stays whole.
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Null means the id is not in the catalogue. The list's end items carry such ids, so the details
// methods test the row before using it.
const MachinePurchased::MachineRow* MachinePurchased::FindMachine(int id) {
    return store_catalogue::FindMachine(id);
}

const MachinePurchased::IngredientRow* MachinePurchased::FindIngredient(int id) {
    return store_catalogue::FindIngredient(id);
}

const MachinePurchased::BoosterRow* MachinePurchased::FindBooster(int id) {
    return store_catalogue::FindBooster(id);
}

// Buying and converting boosters find their row by BoosterName, which SetBooster_Details stores.
const MachinePurchased::BoosterRow* MachinePurchased::FindBoosterByName(std::string_view name) {
    return store_catalogue::FindBoosterByName(name);
}

// ---------------------------------------------------------------- life cycle

void MachinePurchased::FindCollaborators() {
    if (engine::Object* data = engine::Find("GameData")) {
        gamedata = data->Get<GameData>();
        // The price table hangs on a child of the GameData object. Whatever isn't found here keeps
        // its earlier reference.
        if (engine::Object* prices = data->Child("ItemPrice")) itemprice = prices->Get<Items_Price>();
    }
    if (engine::Object* canvas = engine::Find("Canvas")) {
        mainmenu = canvas->Get<MainMenu>();
        unlockItems = canvas->Get<UnlockItems>();
    }
}

void MachinePurchased::Awake() {
    FindCollaborators();
    SetActive(Locked, true);
    SetActive(Shadow, false);
    // Locked until a details method says otherwise, so an item that has not been filled cannot be
    // bought.
    islocked = true;
}

void MachinePurchased::OnEnable() {
    // The items of the store's lists; the machine-buy prompt's item has no overlay and keeps its look.
    if (!Locked) return;
    if (!gamedata || !mainmenu) FindCollaborators();
    SetActive(Locked, true);
    SetActive(Shadow, false);
    // Being enabled locks the item again, so it has to be refilled after each time.
    islocked = true;
    // The same 0.8 that ColliderTest shrinks to, and below the 0.85 at which the carousel takes an
    // item for the centred one.
    Uniform(object(), 0.8f);
}

StoreHandler* MachinePurchased::Store() const {
    // The store handler sits on the menu's store prompt, so without the menu or the prompt there
    // is none and callers get null.
    if (!engine::Present(mainmenu, "MachinePurchased", "MainMenu") || !mainmenu->MachineStore_Prompt)
        return nullptr;
    return mainmenu->MachineStore_Prompt->Get<StoreHandler>();
}

int MachinePurchased::Balance(const char* key) const {
    if (!engine::Present(gamedata, "MachinePurchased", "GameData")) return 0;
    // Every key other than "TotalGems" reads the coins.
    return std::string_view(key) == "TotalGems" ? gamedata->LoadTotalGems() : gamedata->LoadTotalCoin();
}

void MachinePurchased::ColourPrice(int balance) {
    // A balance equal to the price is enough: 100 coins against a price of 100 stays white. Price
    // must be final before this is called.
    if (PriceText) PriceText->color = balance < Price ? StoreHandler::kUnaffordable : engine::Color::white();
}

// Keeps the Lock picture and the islocked flag in step. Lock is not Locked, the overlay that
// ColliderTest lifts in the zone.
void MachinePurchased::SetLocked(bool locked) {
    SetActive(Lock, locked);
    islocked = locked;
}

// The button is disabled but left visible, so its first child can show the full-upgrade picture.
// No method below turns the button on again.
void MachinePurchased::ShowFullUpgrade() {
    if (Buy_button) {
        if (auto* button = Buy_button->Get<engine::Button>()) button->SetEnabled(false);
        if (Buy_button->childCount() > 0)
            if (auto* face = Buy_button->GetChild(0)->Get<engine::Image>()) face->sprite = Sprite_FullUpgrade;
    }
    if (PriceText) PriceText->object().SetActive(false);
    if (Currency_Image) Currency_Image->object().SetActive(false);
}

void MachinePurchased::SetPicture(const std::string& path) {
    if (Machine_Image) Machine_Image->sprite = path;
}

void MachinePurchased::SubPromptTo(float y) {
    if (!SubPrompt) return;
    // Only the height changes; x and z are the panel's own.
    const engine::Vec3 p = SubPrompt->localPosition();
    SubPrompt->SetLocalPosition({p.x, y, p.z});
}

bool MachinePurchased::UnlockedIngredient(int id) const {
    // Without the unlock list nothing counts as unlocked, so the item stays locked.
    if (!engine::Present(unlockItems, "MachinePurchased", "UnlockItems")) return false;
    const auto& ids = unlockItems->Unlock_FoodID;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// ---------------------------------------------------------------- the catalogue

void MachinePurchased::Machine_Price(int ID, int id) {
    // Set before the switch, because the premium tab and some boosters replace it with the gem
    // picture.
    if (Currency_Image) Currency_Image->sprite = Sprite_Coin;
    StoreHandler* store = Store();
    if (!engine::Present(store, "MachinePurchased", "StoreHandler")) return;
    switch (store->store) {
        case StoreHandler::Store_Utensil:
            // Only machines use the second id, the one on offer as the level's new machine.
            SetMachine_Details(ID, id);
            break;
        case StoreHandler::Store_Primium:
            SetPrimium_Details(ID);
            break;
        case StoreHandler::Store_Food:
            SetFood_Details(ID);
            break;
        case StoreHandler::Store_Boosters:
            SetBooster_Details(ID);
            break;
        case StoreHandler::Store_Cards:
            SetFoodCards_Details(ID);
            break;
        default:
            break;
    }
}

void MachinePurchased::SetMachine_Details(int ID, int id) {
    if (!engine::Present(gamedata, "MachinePurchased", "GameData")) return;
    const MachineRow* row = FindMachine(ID);
    // An owned machine is saved with its own id as the value: 104 under the key "104". Anything
    // else stored there means it isn't owned.
    const bool owned = row != nullptr && gamedata->LoadLevelUtensil(std::to_string(ID)) == ID;
    auto asOwned = [&] {
        SetActive(Lock, false);
        islocked = false;
        isPurchased = true;
        UpgradeLevel = gamedata->LoadUtensil_Upgrade(std::to_string(ID));
    };
    const bool newMachineMode =
        engine::Present(mainmenu, "MachinePurchased", "MainMenu") && mainmenu->isUtensilPurchased;
    // Outside the new-machine mode an unowned machine only gets its Lock shown; islocked keeps the
    // true it got when the item was enabled.
    if (!newMachineMode) {
        if (owned)
            asOwned();
        else
            SetActive(Lock, true);
    } else if (ID == id) {
        // The level's new machine, offered unlocked at its unlock price.
        SetActive(Locked, false);
        // Both the overlay and the lock go, and islocked is cleared below, since Buy1_Btn refuses
        // a locked item. isPurchased stays false so that Buy_Btn takes the first-purchase path.
        SetActive(Lock, false);
        isPurchased = false;
        islocked = false;
    } else if (owned) {
        asOwned();
    } else {
        // Set outright, as an earlier fill of the same item may have left other values.
        isPurchased = false;
        islocked = true;
        SetActive(Lock, true);
    }
    Item_ID = ID;
    if (row != nullptr) {
        // Level 0 costs upgrade0 and level 1 costs upgrade1. At other levels, or for a machine
        // whose upgrade0 is 0, Price keeps its earlier value.
        if (isPurchased && row->upgrade0 > 0) {
            if (UpgradeLevel == 0) Price = row->upgrade0;
            if (UpgradeLevel == 1) Price = row->upgrade1;
        } else if (!isPurchased) {
            Price = row->unlockPrice;
            SetText(Lock_Text, LockText(row->unlockLevel));
        }
        SetText(PriceText, std::to_string(Price));
        SetText(Machine_Name, row->name);
        // The storage shelf has no upgrades: once owned it shows fully upgraded.
        if (ID == 108 && owned) {
            // Saved and then read back, so the item shows the stored level. Buy_Btn saves a new
            // machine at level 0, and the next fill raises the shelf to 3 here.
            gamedata->SaveUtensil_Upgrade("108", 3);
            UpgradeLevel = gamedata->LoadUtensil_Upgrade("108");
        }
    }
    // Comes after every change to Price, which it compares with the balance.
    ColourPrice(Balance("TotalCoin"));
    // An id outside the catalogue (the list's ends) has no picture.
    if (Machine_Image && row != nullptr) {
        // The picture depends on the upgrade level, and its size on the picture, hence this order.
        SetPicture(StoreDescHandler::MachineSprite(ID, UpgradeLevel));
        TwoFifths(*Machine_Image);
        Uniform(Machine_Image->object(), 0.65f);
    }
    // Last, so that it also sees the level the storage shelf was just given.
    if (UpgradeLevel >= kMachineTop) ShowFullUpgrade();
}

void MachinePurchased::SetFood_Details(int ID) {
    // The lock follows the list of unlocked ingredients; the row's unlock level only feeds the
    // text.
    SetLocked(!UnlockedIngredient(ID));
    Item_ID = ID;
    const IngredientRow* row = FindIngredient(ID);
    if (row != nullptr && engine::Present(gamedata, "MachinePurchased", "GameData")) {
        UpgradeLevel = gamedata->LoadFoodUpgrade_Level(std::to_string(ID));
        // An ingredient without an entry in the price table goes on with a base price of 0.
        const int* price =
            engine::Present(itemprice, "MachinePurchased", "Items_Price") ? itemprice->PriceOf(ID) : nullptr;
        const int p = price ? *price : 0;
        // The price of the next upgrade comes from the base price and the present level. An empty
        // result leaves Price as it was.
        if (const std::optional<int> upgrade = store_catalogue::FoodUpgradePrice(p, UpgradeLevel))
            Price = *upgrade;
        SetText(Machine_Name, row->foodName);
        SetText(Lock_Text, LockText(row->unlockLevel));
    }
    SetText(PriceText, std::to_string(Price));
    ColourPrice(Balance("TotalCoin"));
    // These four ids have their pictures in the other folder. SetFoodCards_Details repeats the
    // list, so both must change together.
    const bool shadowless1 = ID == 9 || ID == 13 || ID == 23 || ID == 29;
    if (row != nullptr)
        SetPicture(
            std::string(shadowless1 ? "Food Object Without Shadow 1/" : "Food Object Without Shadow/") +
            std::to_string(ID));
    // At the top level the buy button gives way to the full-upgrade picture.
    if (UpgradeLevel >= kFoodTop) ShowFullUpgrade();
}

void MachinePurchased::SetFoodCards_Details(int ID) {
    SetLocked(!UnlockedIngredient(ID));
    Item_ID = ID;
    const IngredientRow* row = FindIngredient(ID);
    if (row != nullptr) {
        SetActive(Buy_button, true);
        Price = row->cardPrice;
        SetText(Machine_Name, row->cardName);
        SetText(Lock_Text, LockText(row->unlockLevel));
        // TotalCards is read from the saved data on every fill, so the label below shows what is
        // stored. Without GameData the earlier count stays.
        if (engine::Present(gamedata, "MachinePurchased", "GameData"))
            TotalCards = gamedata->LoadCards(std::to_string(ID));
    }
    ColourPrice(Balance("TotalCoin"));
    SetText(PriceText, std::to_string(Price));
    SetText(totalCard_Text, std::to_string(TotalCards));
    const bool shadowless1 = ID == 9 || ID == 13 || ID == 23 || ID == 29;
    // An id outside the catalogue (the list's ends) has no picture to size.
    if (row == nullptr) return;
    SetPicture(std::string(shadowless1 ? "Food Object Without Shadow 1/" : "Food Object Without Shadow/") +
               std::to_string(ID));
    // The wider the picture, the smaller its scale: a width of 50 gives 1 - 0.3 = 0.7. A width of
    // 0, from a missing rectangle, leaves the scale at 1.
    if (Machine_Image) Uniform(Machine_Image->object(), 1 - 0.006f * TwoFifths(*Machine_Image));
}

void MachinePurchased::SetPrimium_Details(int ID) {
    SetLocked(!UnlockedIngredient(ID));
    Item_ID = ID;
    const IngredientRow* row = FindIngredient(ID);
    // Stays 0, and is shown as 0, for an id outside the catalogue or without GameData.
    int stock = 0;
    if (row != nullptr) {
        SetActive(Buy_button, true);
        Price = row->premiumPrice;
        // The number of cards one conversion costs; Card_Convert1_Btn and Card_Convert_Btn compare
        // TotalCards with it.
        AddCards = row->cardsPerPremium;
        SetText(Machine_Name, row->premiumName);
        SetText(Lock_Text, LockText(row->unlockLevel));
        if (engine::Present(gamedata, "MachinePurchased", "GameData")) {
            TotalCards = gamedata->LoadCards(std::to_string(ID));
            stock = gamedata->LoadPrimium(std::to_string(ID));
        }
    }
    SetText(PriceText, std::to_string(Price));
    // More than decoration: Buy1_Btn reads the currency from this sprite, so it must agree with
    // the gems that Buy_Btn spends.
    if (Currency_Image) Currency_Image->sprite = Sprite_Gems;
    ColourPrice(Balance("TotalGems"));
    // Puts the sub-panel close to the height of 20 to which ColliderTest slides it out.
    SubPromptTo(22);
    SetText(TotalBooster_Text, std::to_string(stock));
    SetText(totalCard_Text, std::to_string(TotalCards));
    SetText(AddCards_Text, "x " + std::to_string(AddCards));
}

void MachinePurchased::SetBooster_Details(int ID) {
    // Boosters open by the number of levels completed, all at the same point, and not by the list
    // of unlocked ingredients.
    SetLocked(engine::Present(gamedata, "MachinePurchased", "GameData") &&
              gamedata->LoadTotalLevel_Complete() < kBoosterLevels);
    Item_ID = ID;
    if (const BoosterRow* row = FindBooster(ID);
        row != nullptr && engine::Present(gamedata, "MachinePurchased", "GameData")) {
        AddCards = row->cardsPerBooster;
        TotalCards = Held(*gamedata, row->cardKey);
        SetActive(Buy_button, true);
        Price = row->price;
        // Kept because buying, converting and BoosterAdded find the catalogue row again by this
        // name.
        BoosterName = row->name;
        SetText(Machine_Name, row->name);
        SetText(TotalBooster_Text, std::to_string(Held(*gamedata, row->stockKey)));
        SetText(totalCard_Text, std::to_string(TotalCards));
        SetText(AddCards_Text, "x " + std::to_string(AddCards));
        // Boosters marked inCaps are paid for in gems; the others keep the coin that Machine_Price
        // set. The gem picture is put at its own size and full scale.
        if (row->inCaps && Currency_Image) {
            Currency_Image->sprite = Sprite_Gems;
            Currency_Image->SetNativeSize();
            Uniform(Currency_Image->object(), 1);
        }
    }
    // Has to follow the swap above, since the balance to compare with is chosen from the sprite
    // now showing.
    ChangeBoosterPriceColor(Currency_Image ? SpriteName(Currency_Image->sprite) : "");
    // Fixed text that does not follow kBoosterLevels, so a change of that limit needs a change
    // here too.
    SetText(Lock_Text, "Unlock\nat level 9");
    SubPromptTo(22);
}

void MachinePurchased::ChangeBoosterPriceColor(const std::string& Curr_type) {
    // Another or an empty currency name leaves the colour as it is.
    if (Curr_type == "Coin")
        ColourPrice(Balance("TotalCoin"));
    else if (Curr_type == "Gem")
        ColourPrice(Balance("TotalGems"));
}

// ---------------------------------------------------------------- buying

void MachinePurchased::Buy1_Btn() {
    // In a lesson only the new machine's buy button acts, at the step that points at it (16), and every
    // one at step 81, which locks nothing in the store.
    if (MainMenu::isTutorial && MainMenu::tuto_Count != tutorial::kLevel4LessonStep &&
        !(MainMenu::tuto_Count == tutorial::kBuyMachineStep &&
          engine::Present(mainmenu, "MachinePurchased", "MainMenu") && Item_ID == mainmenu->NewUtensil_Add))
        return;
    // A locked item cannot be bought.
    if (islocked) return;
    // Plays only for a tap that passed the lesson and lock tests.
    PlaySound("Storebuy");
    StoreHandler* store = Store();
    if (!engine::Present(store, "MachinePurchased", "StoreHandler")) return;
    const std::string currency = Currency_Image ? Currency_Image->sprite : "";
    // The bare name decides which balance counts, while the full path goes to the prompt for its
    // picture.
    const std::string tag = SpriteName(currency);
    // A price equal to the balance is enough. A missing or unknown currency picture is never
    // enough and leads to the currency prompt.
    const bool enough = !currency.empty() && ((tag == "Coin" && Balance("TotalCoin") >= Price) ||
                                              (tag == "Gem" && Balance("TotalGems") >= Price));
    // Nothing is spent here. Either prompt gets this object, so it can refer back to the item.
    if (enough)
        store->Confirmation_Prompt_true(Price, &object(), currency);
    else
        store->CurrencyPuchase_Prompt_true(&object(), currency);
}

// Uses gamedata without a test, so the caller must have made sure of it, as Buy_Btn does. False
// means the price was not paid.
bool MachinePurchased::SpendCoins(bool upgrade) { return Wallet(*gamedata).SpendCoins(Price, upgrade); }

bool MachinePurchased::SpendGems() { return Wallet(*gamedata).SpendGems(Price); }

// Each case spends first and returns if that fails, so nothing is saved or given without payment.
// Only then does it save the gain and refresh the item, the totals and the list.
void MachinePurchased::Buy_Btn() {
    StoreHandler* store = Store();
    if (!engine::Present(store, "MachinePurchased", "StoreHandler") ||
        !engine::Present(gamedata, "MachinePurchased", "GameData"))
        return;
    // Passes on UpgradeLevel as it stands at the call, so it has to be raised and refilled before
    // this is used.
    auto tellDesc = [&](const engine::Ref<engine::Object>& panel) {
        if (panel)
            if (auto* desc = panel->Get<StoreDescHandler>();
                engine::Present(desc, "MachinePurchased", "StoreDescHandler"))
                desc->DescUpdated(UpgradeLevel);
    };
    switch (store->store) {
        case StoreHandler::Store_Utensil: {
            // An owned machine is upgraded; one not yet owned is bought for the first time below.
            if (isPurchased) {
                if (!SpendCoins(true)) return;
                ++UpgradeLevel;
                // The new level is saved before the price update and the refill, because
                // SetMachine_Details loads the level from the saved data.
                gamedata->SaveUtensil_Upgrade(std::to_string(Item_ID), UpgradeLevel);
                if (engine::Present(itemprice, "MachinePurchased", "Items_Price"))
                    itemprice->MachinePrice_Update_By_Store(Item_ID);
                // The 0 stands for no new machine, so even in the new-machine mode this item is
                // filled as an owned one.
                SetMachine_Details(Item_ID, 0);
                store->UpdateCoins();
                tellDesc(store->Utensil_Desc);
                store->MachineListUpdate(store->MachineStore_List.get());
                return;
            }
            // The level's new machine: the store gives way to the level prompt.
            if (!engine::Present(mainmenu, "MachinePurchased", "MainMenu") || !SpendCoins(false)) return;
            const int machine = mainmenu->NewUtensil_Add;
            // Saved as its own value under its own id, which is what SetMachine_Details tests to
            // see whether it is owned.
            gamedata->SaveLevelUtensil(std::to_string(machine), machine);
            gamedata->SaveUtensil_Upgrade(std::to_string(Item_ID), 0);
            // Ends the new-machine mode; left set, the next fill would again treat the store as
            // offering a new machine.
            mainmenu->isUtensilPurchased = false;
            if (store->dynascrooll)
                if (auto* scroll = store->dynascrooll->object().Get<engine::ScrollRect>())
                    scroll->SetEnabled(true);
            SetActive(mainmenu->MachineStore_Prompt, false);
            SetActive(mainmenu->LevelPlay_Prompt, true);
            // The menu bar shows what is left, as every other way out of the store does.
            mainmenu->ShowStoredTotals();
            // Leaving the store: every price follows the stored upgrade levels again.
            if (engine::Present(itemprice, "MachinePurchased", "Items_Price"))
                itemprice->ItemCostUpdate(MainMenu::MachineID, MainMenu::FoodID_List);
            return;
        }
        case StoreHandler::Store_Primium:
            if (!SpendGems()) return;
            // Saved before the fly-in, whose end reads the stock back for the label.
            Wallet(*gamedata).AddPrimium(std::to_string(Item_ID), 1);
            PremimumProductAdd();
            store->UpdateGems();
            store->MachineListUpdate(store->PremimumStore_List.get());
            return;
        case StoreHandler::Store_Food: {
            if (!SpendCoins(true)) return;
            // Counts on from the saved level and not from the field, so the item's own copy cannot
            // skew the result.
            UpgradeLevel = gamedata->LoadFoodUpgrade_Level(std::to_string(Item_ID)) + 1;
            gamedata->SaveFoodUpgrade_Level(std::to_string(Item_ID), UpgradeLevel);
            if (engine::Present(itemprice, "MachinePurchased", "Items_Price"))
                itemprice->ItemCoatUpdate_by_Store(Item_ID);
            // The refill sets the next price and, at the top level, removes the button. It comes
            // before the description is told of the new level.
            SetFood_Details(Item_ID);
            store->UpdateCoins();
            tellDesc(store->Food_Desc);
            store->MachineListUpdate(store->FoodStore_List.get());
            return;
        }
        case StoreHandler::Store_Boosters: {
            const BoosterRow* row = FindBoosterByName(BoosterName);
            if (row == nullptr) return;
            // The row's currency picks which balance pays: gems for inCaps boosters, coins for the
            // rest. A failed payment of either kind ends the purchase.
            if (row->inCaps ? !SpendGems() : !SpendCoins(false)) return;
            // The stock grows by one; BoosterProductAdd only animates it, and the label follows
            // when the text lands.
            if (const auto stock = wallet::CounterOf(row->stockKey)) Wallet(*gamedata).Add(*stock);
            BoosterProductAdd();
            if (row->inCaps)
                store->UpdateGems();
            else
                store->UpdateCoins();
            store->MachineListUpdate(store->BoosterStore_List.get());
            return;
        }
        case StoreHandler::Store_Cards:
            if (!SpendCoins(false)) return;
            // One purchase gives a pack of kCardPack cards, saved before the fly-in so that
            // CardAdded shows the new total.
            Wallet(*gamedata).AddCards(std::to_string(Item_ID), kCardPack);
            CardProductAdd();
            store->UpdateCoins();
            store->MachineListUpdate(store->CardsStore_List.get());
            return;
        default:
            return;
    }
}

// ---------------------------------------------------------------- card conversion

void MachinePurchased::Card_Convert1_Btn() {
    // The card lessons convert the Potato's cards (27) and the Instant Serve cards (38) only.
    if (MainMenu::isTutorial && MainMenu::tuto_Count != tutorial::kLevel4LessonStep &&
        !(MainMenu::tuto_Count == tutorial::kPotatoConvertStep && Item_ID == AccessVariables::Potato) &&
        !(MainMenu::tuto_Count == tutorial::kBoosterConvertStep && Item_ID == kLessonBooster))
        return;
    PlaySound("ConfirmButton");
    // The lesson moves on to its confirming step before the prompt opens. At step 81 neither
    // branch applies and the step stays.
    if (MainMenu::isTutorial && engine::Present(mainmenu, "MachinePurchased", "MainMenu")) {
        if (MainMenu::tuto_Count == tutorial::kPotatoConvertStep) {
            MainMenu::SetTutorialStep(tutorial::kPotatoConfirmStep);
            mainmenu->TutorailHandler();
        } else if (MainMenu::tuto_Count == tutorial::kBoosterConvertStep) {
            MainMenu::SetTutorialStep(tutorial::kBoosterConfirmStep);
            mainmenu->TutorailHandler();
        }
    }
    StoreHandler* store = Store();
    if (!engine::Present(store, "MachinePurchased", "StoreHandler")) return;
    const std::string cardID = CardImage ? SpriteName(CardImage->sprite) : "";
    const std::string iconID = Machine_Image ? SpriteName(Machine_Image->sprite) : "";
    // Exactly enough cards will do: with 5 needed, 4 lead to the prompt for buying cards and 5 to
    // the confirmation.
    if (TotalCards < AddCards)
        store->CardPuchase_Prompt_true(&object(), cardID, iconID);
    else
        store->CardConfirmation_Prompt_true(&object(), cardID, iconID);
}

void MachinePurchased::Card_Convert_Btn() {
    StoreHandler* store = Store();
    // The count is tested again here, as the prompt stood open between the first tap and this
    // call.
    if (!engine::Present(store, "MachinePurchased", "StoreHandler") ||
        !engine::Present(gamedata, "MachinePurchased", "GameData") || TotalCards < AddCards)
        return;
    if (store->store == StoreHandler::Store_Primium) {
        // The cards are taken first; if that fails, no premium item is given.
        if (!Wallet(*gamedata).SpendCards(std::to_string(Item_ID), AddCards)) return;
        // Read back after spending, so the field and the label show what is really stored.
        TotalCards = gamedata->LoadCards(std::to_string(Item_ID));
        const int stock = Wallet(*gamedata).AddPrimium(std::to_string(Item_ID), 1);
        PremimumProductAdd();
        SetText(totalCard_Text, std::to_string(TotalCards));
        SetText(TotalBooster_Text, std::to_string(stock));
    } else if (store->store == StoreHandler::Store_Boosters) {
        const BoosterRow* row = FindBoosterByName(BoosterName);
        // Both counters are found before anything is spent, so cards are not taken for a booster
        // that has nowhere to be counted.
        const auto cards = row ? wallet::CounterOf(row->cardKey) : std::nullopt;
        const auto stock = row ? wallet::CounterOf(row->stockKey) : std::nullopt;
        if (!cards || !stock || !Wallet(*gamedata).Spend(*cards, AddCards)) return;
        TotalCards = Wallet(*gamedata).Get(*cards);
        Wallet(*gamedata).Add(*stock);
        BoosterProductAdd();
        // Only the card count is written here; BoosterAdded updates the stock label once the text
        // has landed. The premium branch writes both at once.
        SetText(totalCard_Text, std::to_string(TotalCards));
    }
}

// Glides the carousel to this item, using the index in the object's name. Nothing is bought or
// unlocked.
void MachinePurchased::Locked_Btn() {
    if (MainMenu::isTutorial) return;
    StoreHandler* store = Store();
    if (!engine::Present(store, "MachinePurchased", "StoreHandler") || !store->dynascrooll) return;
    auto* scroll = store->dynascrooll->object().Get<engine::ScrollRect>();
    // While the scroll view is disabled the strip is meant to stay put, so a tap must not move it
    // either. Buy_Btn enables it again after a new machine is bought.
    if (scroll == nullptr || !scroll->enabled()) return;
    if (auto* carousel = store->dynascrooll->object().Get<DynamicScrollView>())
        carousel->ListItemClicked(&object());
}

void MachinePurchased::ChangePriceColor(const std::string& Currency_type) {
    if (Currency_type != "Coin" && Currency_type != "Gem") return;
    // Picks the balance once for the whole list; each item below is compared with it by its own
    // Price.
    const int balance = Balance(Currency_type == "Gem" ? "TotalGems" : "TotalCoin");
    engine::Object* list = object().parent();
    if (list == nullptr) return;
    // Goes through all items of the list, this one included, and only marks those that cost too
    // much. Prices that are affordable keep their colour.
    for (const auto& child : list->children())
        if (auto* item = child->Get<MachinePurchased>(); item && item->PriceText && item->Price > balance)
            item->PriceText->color = StoreHandler::kUnaffordable;
}

void MachinePurchased::Close_Btn() {
    // Cleared on closing too, so that the store is not filled in the new-machine mode the next
    // time.
    if (engine::Present(mainmenu, "MachinePurchased", "MainMenu")) mainmenu->isUtensilPurchased = false;
    object().SetActive(false);
}

// ---------------------------------------------------------------- fly-ins

void MachinePurchased::FlyIn(engine::Object* text, engine::Object* to, engine::MethodName step,
                             engine::MethodName done) {
    // Without a text there is no animation and `done` is not called, so the refresh it would bring
    // does not happen either.
    if (text == nullptr) return;
    text->SetActive(true);
    // Starts every flight from the middle, whatever an earlier one left behind.
    text->SetLocalPosition({0, 0, 0});
    // The timeline: the text grows to 2 until 0.5 s, moves to its goal from 0.5 s to 1.0 s, and
    // shrinks from 0.5 s to 1.2 s, when `done` runs.
    engine::Tween::ScaleTo(*text, {2, 2, 2}, 0.5f).SetEase(engine::Ease::InOutCubic);
    if (to != nullptr)
        engine::Tween::MoveTo(*text, to->position(), 0.5f).Delay(0.5f).SetEase(engine::Ease::InOutCubic);
    // Starts at 2, where the growth ended, so the size does not jump. The value tween runs on this
    // item, whose `step` method applies each value to the text.
    engine::Tween::Value(object(), 2, 0.1f, 0.7f)
        .Delay(0.5f)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(object(), step)
        .OnComplete(object(), done);
}

void MachinePurchased::CardProductAdd() {
    StoreHandler* store = Store();
    if (!engine::Present(store, "MachinePurchased", "StoreHandler")) return;
    // Cards fly with ProductAdd_Text1 and aim at the card label; premium items and boosters share
    // ProductAdd_Text and aim at the stock label. Each update and end callback must handle the
    // same text as its flight.
    FlyIn(store->ProductAdd_Text1.get(), totalCard_Text ? &totalCard_Text->object() : nullptr,
          VELMORRA_OWN(CardUpdatePOS), VELMORRA_OWN(CardAdded));
}

void MachinePurchased::PremimumProductAdd() {
    StoreHandler* store = Store();
    if (!engine::Present(store, "MachinePurchased", "StoreHandler")) return;
    FlyIn(store->ProductAdd_Text.get(), TotalBooster_Text ? &TotalBooster_Text->object() : nullptr,
          VELMORRA_OWN(BoosterUpdatePOS), VELMORRA_OWN(PremimumAdded));
}

void MachinePurchased::BoosterProductAdd() {
    StoreHandler* store = Store();
    if (!engine::Present(store, "MachinePurchased", "StoreHandler")) return;
    FlyIn(store->ProductAdd_Text.get(), TotalBooster_Text ? &TotalBooster_Text->object() : nullptr,
          VELMORRA_OWN(BoosterUpdatePOS), VELMORRA_OWN(BoosterAdded));
}

// The store and the text are looked up on every step, so a step that finds either missing does
// nothing.
void MachinePurchased::CardUpdatePOS(float value) {
    if (StoreHandler* store = Store();
        engine::Present(store, "MachinePurchased", "StoreHandler") && store->ProductAdd_Text1)
        Uniform(*store->ProductAdd_Text1, value);
}

void MachinePurchased::BoosterUpdatePOS(float value) {
    if (StoreHandler* store = Store();
        engine::Present(store, "MachinePurchased", "StoreHandler") && store->ProductAdd_Text)
        Uniform(*store->ProductAdd_Text, value);
}

void MachinePurchased::CardAdded() {
    if (StoreHandler* store = Store();
        engine::Present(store, "MachinePurchased", "StoreHandler") && store->ProductAdd_Text1) {
        // Back to the middle and hidden, ready for the next flight.
        store->ProductAdd_Text1->SetLocalPosition({0, 0, 0});
        store->ProductAdd_Text1->SetActive(false);
    }
    // The refill reads the saved count, so the label rises only when the text has landed. Price
    // and colour are brought up to date along with it.
    SetFoodCards_Details(Item_ID);
}

void MachinePurchased::PremimumAdded() {
    if (StoreHandler* store = Store();
        engine::Present(store, "MachinePurchased", "StoreHandler") && store->ProductAdd_Text) {
        store->ProductAdd_Text->SetLocalPosition({0, 0, 0});
        store->ProductAdd_Text->SetActive(false);
    }
    // Refills the whole item, which also compares the price with the gems left after the purchase.
    SetPrimium_Details(Item_ID);
}

void MachinePurchased::BoosterAdded() {
    if (StoreHandler* store = Store();
        engine::Present(store, "MachinePurchased", "StoreHandler") && store->ProductAdd_Text) {
        store->ProductAdd_Text->SetLocalPosition({0, 0, 0});
        store->ProductAdd_Text->SetActive(false);
    }
    // Writes only the stock label instead of refilling the item as the other two do, so price,
    // colour and sub-panel are left alone here.
    if (const BoosterRow* row = FindBoosterByName(BoosterName);
        row && engine::Present(gamedata, "MachinePurchased", "GameData"))
        SetText(TotalBooster_Text, std::to_string(Held(*gamedata, row->stockKey)));
}
