/*
 * Runs the store screen: opening it, switching tabs, confirming purchases and card conversions,
 * and topping up a shortage with a video. A tab press goes through OpenTab, which records the tab
 * in store, shows that tab's list and fills its items from the catalogue ids; titles, video limits
 * and rewards later branch on the same field. Prompts that act on an item remember it in
 * Prompt_ref, so that confirming can call back into that item's MachinePurchased. Video rewards
 * are paid through Wallet, after which the counters animate from the number on the label to the
 * stored balance. OnEnable must clear the pressed-tab state before a tab is opened, because the
 * tab handlers ignore a press on the current button.
 */
#include "store/StoreHandler.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "level/BackKey.h"
#include "level/VideoAdCallingInterface.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "menu/quorvel_engine.h"
#include "platform/ScrollRect.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "shared/TutorialSteps.h"
#include "store/DynamicScrollView.h"
#include "store/MachinePurchased.h"
#include "store/StoreDescHandler.h"

namespace {

// A label's number (0 when it holds none).
int Number(const engine::Text* label) {
    if (label == nullptr) return 0;
    int v = 0;
    const std::string& s = label->text;
    // from_chars reads leading digits and leaves v alone when it fails, so "120" gives 120, while
    // text that starts with a letter or overflows an int gives 0 without throwing.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// Finds the first match by linear search, or -1 when the value is absent: in {4, 9, 12}, 9 gives 1
// and 5 gives -1. Callers must deal with -1 before using the result as an index.
template <class T>
int IndexOf(const std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The booster list holds its ids as text.
std::vector<int> BoosterIds() {
    std::vector<int> ids;
    for (const std::string& s : MainMenu::Boosters_List) {
        int v = 0;
        std::from_chars(s.data(), s.data() + s.size(), v);
        // An entry that does not parse is still pushed, as 0, so the positions keep matching
        // MainMenu::Boosters_List and the item names built from them in OpenTab.
        ids.push_back(v);
    }
    return ids;
}

// The text before the index in an item's object name: OpenTab looks up "Machine_0", "Machine_1"
// and so on with it. The spelling, "Primimum_" included, is a lookup key and has to agree with the
// names of the list's children.
const char* Prefix(StoreHandlerInterface::Store tab) {
    switch (tab) {
        case StoreHandlerInterface::Store_Utensil:
            return "Machine_";
        case StoreHandlerInterface::Store_Primium:
            return "Primimum_";
        case StoreHandlerInterface::Store_Food:
            return "Food_";
        case StoreHandlerInterface::Store_Boosters:
            return "Booster_";
        case StoreHandlerInterface::Store_Cards:
            return "Cards_";
        default:
            return "";
    }
}

}  // namespace

// Leaves a reference as it was when its object is not found, which is why OnEnable can call this
// again while either one is missing.
void StoreHandler::Awake() {
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
    if (engine::Object* data = engine::Find("GameData")) gamedata = data->Get<GameData>();
}

void StoreHandler::Start() { CloseOwnPrompts(); }

// Closes silently and leaves the tutorial step alone, unlike the prompts' own close handlers,
// which play a sound and in some cases show or rewind a lesson step. Prompt_ref is dropped too, so
// a later confirm cannot act on an item from an earlier visit.
void StoreHandler::CloseOwnPrompts() {
    Prompt_ref.reset();
    SetActive(confirmation.Confirmation_Prompt, false);
    SetActive(currencypurchase.CurrencyPurchase_Prompt, false);
    SetActive(cardpurchase.CardPurchase_Prompt, false);
    SetActive(cardconfirmation.CardConfirmation_Prompt, false);
    SetActive(BoosterPurchase_Prompt, false);
}

bool StoreHandler::CloseTopPrompt() {
    // Each prompt is paired with its own close handler, so closing it from here has the same sound
    // and tutorial effects as its close button. A new prompt needs an entry here as well as in
    // CloseOwnPrompts.
    const std::vector<backkey::Closable> open = {
        {confirmation.Confirmation_Prompt.get(), [this] { Confirmation_Prompt_Close(); }},
        {currencypurchase.CurrencyPurchase_Prompt.get(), [this] { CurrencyPuchase_Prompt_Close(); }},
        {cardpurchase.CardPurchase_Prompt.get(), [this] { CardPuchase_Prompt_Close(); }},
        {cardconfirmation.CardConfirmation_Prompt.get(), [this] { CardConfirmation_Prompt_Close(); }},
        {BoosterPurchase_Prompt.get(), [this] { BoosterPurchase_Prompt_Close(); }},
    };
    const backkey::Closable* top = backkey::Topmost(open);
    // False tells the caller that no prompt of the store was closed.
    if (top == nullptr) return false;
    top->close();
    return true;
}

void StoreHandler::OnEnable() {
    if (!mainmenu || !gamedata) Awake();
    // A prompt the store was closed over does not come back with it.
    CloseOwnPrompts();
    if (engine::Present(mainmenu, "StoreHandler", "MainMenu")) mainmenu->HideAds();
    for (auto* o : {&Utensil_Desc, &Primium_Booster_Desc, &Food_Desc, &Card_Coin_Desc, &ProductAdd_Text,
                    &ProductAdd_Text1, &MachineStore_List, &PremimumStore_List, &FoodStore_List,
                    &BoosterStore_List, &CardsStore_List})
        SetActive(*o, false);
    // Has to run before Utensil_Btn: if Current_Btn_Clicked still held the machine button from the
    // last visit, Utensil_Btn would return at once and no list would show, as all of them were
    // hidden just above.
    AnimationWait();
    // During a tutorial, or when a premium ingredient is wanted, no tab is opened here; that is
    // left to a separate call to Utensil_BtnTuto or Primium_Btn.
    if (!MainMenu::isTutorial &&
        !(engine::Present(mainmenu, "StoreHandler", "MainMenu") && mainmenu->ispurchaseprimium))
        Utensil_Btn();
    // The balances are written straight to the labels, without the counting animation. That also
    // gives UpdateCoins and UpdateGems a correct number to start from.
    if (engine::Present(gamedata, "StoreHandler", "GameData")) {
        if (TotalCoins) TotalCoins->text = std::to_string(gamedata->LoadTotalCoin());
        if (TotalGems) TotalGems->text = std::to_string(gamedata->LoadTotalGems());
    }
}

// ---------------------------------------------------------------- tabs

void StoreHandler::AnimationWait() {
    // Puts the pressed button back at the released height directly, keeping its x, since no
    // release clip is played for it here.
    if (Current_Btn_Clicked) {
        const engine::Vec3 p = Current_Btn_Clicked->localPosition();
        Current_Btn_Clicked->SetLocalPosition({p.x, kTabHeight, 0});
    }
    Current_Btn_Clicked.reset();
    const std::pair<engine::Ref<engine::Object>*, const char*> idle[] = {{&Utensil_Btn1, "Utensil_button"},
                                                                         {&Food_Btn1, "Food_button"},
                                                                         {&Cards_Btn1, "Cards_button"},
                                                                         {&Primimum_Btn1, "Premium_button"},
                                                                         {&Booster_Btn1, "Booster_button"}};
    // Each button has its own idle clip, and one that lacks the clip is passed over.
    for (auto& [button, clip] : idle)
        if (*button)
            if (auto* a = (*button)->Get<engine::Animation>(); a && a->HasClip(clip)) a->Play(clip);
    Priv_Btn_Clicked.reset();
}

// Moves the pressed look from one tab button to another. The old current button goes into
// Priv_Btn_Clicked and gets the release clip, while the new one gets the press clip. The tab
// handlers turn away a press on the current button first, which keeps one button from being given
// both clips.
void StoreHandler::PlayAnimation(engine::Object* g) {
    if (g == nullptr) return;
    auto give = [](engine::Object* button, const engine::AnimClip& clip) {
        if (button == nullptr) return;
        if (auto* a = button->Get<engine::Animation>()) {
            // The clip is added before it is played, because Play looks it up by name.
            a->AddClip(clip, true);
            a->Play(clip.name);
        }
    };
    // The first press after AnimationWait has no earlier button to release, so just the press clip
    // plays.
    if (!Priv_Btn_Clicked && !Current_Btn_Clicked) {
        Current_Btn_Clicked = g;
        give(g, PromptDown);
        return;
    }
    Priv_Btn_Clicked = Current_Btn_Clicked;
    Current_Btn_Clicked = g;
    give(g, PromptDown);
    give(Priv_Btn_Clicked.get(), PromptUp);
}

// Takes an int so that ShowLists can count through the tabs. A tab added to the enum needs a case
// here, or its list is neither shown, filled nor recoloured.
engine::Object* StoreHandler::ListOf(int tab) const {
    switch (tab) {
        case Store_Utensil:
            return MachineStore_List.get();
        case Store_Primium:
            return PremimumStore_List.get();
        case Store_Food:
            return FoodStore_List.get();
        case Store_Boosters:
            return BoosterStore_List.get();
        case Store_Cards:
            return CardsStore_List.get();
        default:
            return nullptr;
    }
}

void StoreHandler::ShowLists(Store tab) {
    // Relies on Store_Utensil and Store_Cards being the ends of the run of tab values; a tab
    // numbered outside them would stay visible under the next one.
    for (int t = Store_Utensil; t <= Store_Cards; ++t)
        if (engine::Object* list = ListOf(t); list && t != tab) list->SetActive(false);
    if (engine::Object* list = ListOf(tab)) list->SetActive(true);
}

// The shared path of the tab handlers, which do their own checks before calling it. It presses the
// button, swaps the lists, colours the prices, binds the carousel and then fills the items. The
// colour and order arguments carry the differences between tabs.
void StoreHandler::OpenTab(Store tab, engine::Object* button, bool hidePlusTexts, bool colour, Order order) {
    PlaySound("Button");
    PlayAnimation(button);
    // Set before the rest because the prompts, WV_Price and Store_WatchVideo_Reward later read
    // store to choose titles, daily counters and the list to recolour.
    store = tab;
    ShowLists(tab);
    if (hidePlusTexts) {
        SetActive(ProductAdd_Text, false);
        SetActive(ProductAdd_Text1, false);
    }
    engine::Object* list = ListOf(tab);
    // Premium, food and card tabs share FoodID_List, so the same position means the same food id
    // in all three. CardPuchase_Prompt_true relies on this when it stores an index for the cards
    // tab.
    const std::vector<int> ids = tab == Store_Utensil    ? MainMenu::MachineID
                                 : tab == Store_Boosters ? BoosterIds()
                                                         : MainMenu::FoodID_List;
    if (colour && order == Order::ColourThenBind) MachineListUpdate(list);
    if (dynascrooll && engine::Present(mainmenu, "StoreHandler", "MainMenu")) {
        // The item the tab opens on, when it is forced, is set before the list is bound.
        if (tab == Store_Utensil && mainmenu->isUtensilPurchased) {
            // temp takes a position in the id list, not an id: with MachineID {3, 7, 9} and
            // NewUtensil_Add 7 it becomes 1. An id that is not in the list leaves temp unchanged.
            const int at = IndexOf(MainMenu::MachineID, mainmenu->NewUtensil_Add);
            if (at >= 0) dynascrooll->temp = at;
        }
        if (tab == Store_Primium && mainmenu->ispurchaseprimium) {
            const int at = IndexOf(MainMenu::FoodID_List, mainmenu->PrimiumID);
            if (at >= 0) dynascrooll->temp = at;
        }
        dynascrooll->InitializeList1(static_cast<int>(ids.size()));
    }
    if (colour && order == Order::BindThenColour) MachineListUpdate(list);
    if (list == nullptr) return;
    // Just the machine tab passes the wanted new machine to Machine_Price; the others pass 0.
    const int second = tab == Store_Utensil && engine::Present(mainmenu, "StoreHandler", "MainMenu")
                           ? mainmenu->NewUtensil_Add
                           : 0;
    // Position k names the child and ids[k] supplies its catalogue id, so the list's children must
    // be numbered in the order of the id list.
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // A missing item is a fault of the screen; the others are still filled.
        engine::Object* item = list->Child(Prefix(tab) + std::to_string(k));
        if (item == nullptr) continue;
        if (auto* purchase = item->Get<MachinePurchased>()) purchase->Machine_Price(ids[k], second);
    }
    // The first and last items of the list are hidden: with 5 ids these are numbers 0 and 4, and
    // with a single id both are number 0. For an empty list ids.size() - 1 wraps round to a huge
    // value, so ids.empty() is tested before any name is built from it.
    for (std::size_t k : {std::size_t{0}, ids.size() - 1})
        if (engine::Object* item = ids.empty() ? nullptr : list->Child(Prefix(tab) + std::to_string(k)))
            item->SetActive(false);
}

void StoreHandler::Utensil_Btn() {
    // Lessons open this tab through Utensil_BtnTuto instead. A second press on the open tab is
    // ignored, so its list is not bound and filled again.
    if (MainMenu::isTutorial || (Current_Btn_Clicked && Current_Btn_Clicked.get() == Utensil_Btn1.get()))
        return;
    const bool locked = engine::Present(mainmenu, "StoreHandler", "MainMenu") && mainmenu->isUtensilPurchased;
    SetActive(PromptLocked, locked);
    // While a new machine must be bought the list cannot be scrolled away from it, and the other
    // tab handlers refuse to open. The else case matters as well: scrolling is switched back on
    // here once the mode is over.
    if (dynascrooll)
        if (auto* scroll = dynascrooll->object().Get<engine::ScrollRect>()) scroll->SetEnabled(!locked);
    OpenTab(Store_Utensil, Utensil_Btn1.get(), true, true, Order::ColourThenBind);
}

// The lesson's way into the machine tab, so it has no isTutorial check. It leaves the plus texts
// and the price colours as they are; with colour false, the order argument has no effect.
void StoreHandler::Utensil_BtnTuto() {
    if (Current_Btn_Clicked && Current_Btn_Clicked.get() == Utensil_Btn1.get()) return;
    const bool locked = engine::Present(mainmenu, "StoreHandler", "MainMenu") && mainmenu->isUtensilPurchased;
    SetActive(PromptLocked, locked);
    if (dynascrooll)
        if (auto* scroll = dynascrooll->object().Get<engine::ScrollRect>()) scroll->SetEnabled(!locked);
    OpenTab(Store_Utensil, Utensil_Btn1.get(), false, false, Order::ColourThenBind);
}

void StoreHandler::Primium_Btn() {
    // Refused in a lesson, in new-machine mode and when this tab is already open. Food_Btn,
    // Boosters_Btn and Cards_Btn keep the same three conditions, so a change to one usually
    // belongs in all four.
    if (MainMenu::isTutorial ||
        (engine::Present(mainmenu, "StoreHandler", "MainMenu") && mainmenu->isUtensilPurchased) ||
        (Current_Btn_Clicked && Current_Btn_Clicked.get() == Primimum_Btn1.get()))
        return;
    OpenTab(Store_Primium, Primimum_Btn1.get(), true, true, Order::ColourThenBind);
}

void StoreHandler::Food_Btn() {
    if (MainMenu::isTutorial ||
        (engine::Present(mainmenu, "StoreHandler", "MainMenu") && mainmenu->isUtensilPurchased) ||
        (Current_Btn_Clicked && Current_Btn_Clicked.get() == Food_Btn1.get()))
        return;
    // Food, boosters and cards bind the carousel before the prices are coloured; the machine and
    // premium tabs do it the other way round.
    OpenTab(Store_Food, Food_Btn1.get(), true, true, Order::BindThenColour);
}

void StoreHandler::Boosters_Btn() {
    if (MainMenu::isTutorial ||
        (engine::Present(mainmenu, "StoreHandler", "MainMenu") && mainmenu->isUtensilPurchased) ||
        (Current_Btn_Clicked && Current_Btn_Clicked.get() == Booster_Btn1.get()))
        return;
    OpenTab(Store_Boosters, Booster_Btn1.get(), true, true, Order::BindThenColour);
}

void StoreHandler::Cards_Btn() {
    if (MainMenu::isTutorial ||
        (engine::Present(mainmenu, "StoreHandler", "MainMenu") && mainmenu->isUtensilPurchased) ||
        (Current_Btn_Clicked && Current_Btn_Clicked.get() == Cards_Btn1.get()))
        return;
    OpenTab(Store_Cards, Cards_Btn1.get(), true, true, Order::BindThenColour);
}

int StoreHandler::Balance(const std::string& key) const {
    if (!engine::Present(gamedata, "StoreHandler", "GameData")) return 0;
    // Any key other than "TotalGems" is answered with the coin balance.
    return key == "TotalGems" ? gamedata->LoadTotalGems() : gamedata->LoadTotalCoin();
}

// Recolours each item's price against the current balance. It runs when a tab is opened and again
// after a video reward, since the new balance can bring more items within reach.
void StoreHandler::MachineListUpdate(engine::Object* list) {
    if (list == nullptr) return;
    for (const auto& child : list->children()) {
        auto* item = child->Get<MachinePurchased>();
        if (item == nullptr) continue;
        // The currency is told from the item's icon: a sprite named "Gem" means gems, and anything
        // else, or no icon at all, means coins. Changing that sprite's name would compare gem
        // prices with the coin balance.
        const bool gem =
            item->Currency_Image && MachinePurchased::SpriteName(item->Currency_Image->sprite) == "Gem";
        const int balance = Balance(gem ? "TotalGems" : "TotalCoin");
        // A balance equal to the price is enough: at a price of 100, a balance of 100 shows white
        // and 99 shows the unaffordable colour. White is set explicitly so that an item recovers
        // once the player can pay.
        if (item->PriceText)
            item->PriceText->color = balance < item->Price ? kUnaffordable : engine::Color::white();
    }
}

// ---------------------------------------------------------------- the buy confirmation

void StoreHandler::Confirmation_Prompt_true(int price, engine::Object* prompt_ref,
                                            const std::string& currency) {
    if (confirmation.Prompt_Title) {
        auto* item = prompt_ref ? prompt_ref->Get<MachinePurchased>() : nullptr;
        // The wording follows the open tab. On the machine tab it also depends on the item: one
        // already owned is upgraded, one not yet owned is bought.
        switch (store) {
            case Store_Utensil:
                confirmation.Prompt_Title->text =
                    item && item->isPurchased ? "Upgrade Now !!!" : "Buy Now !!!";
                break;
            case Store_Food:
                confirmation.Prompt_Title->text = "Upgrade Now !!!";
                break;
            case Store_Primium:
            case Store_Boosters:
            case Store_Cards:
                confirmation.Prompt_Title->text = "Purchase Now !!!";
                break;
            default:
                break;
        }
    }
    SetActive(confirmation.Confirmation_Prompt, true);
    if (confirmation.Currency_Image) {
        // Without a currency the icon is hidden, so the sprite of the previous purchase does not
        // stay on show.
        confirmation.Currency_Image->object().SetActive(!currency.empty());
        if (!currency.empty()) confirmation.Currency_Image->sprite = currency;
    }
    if (confirmation.Price_Text) confirmation.Price_Text->text = std::to_string(price);
    // Confirm_Buy_Btn buys whatever is held here, so it must be the item whose price was just
    // shown.
    Prompt_ref = prompt_ref;
    // Runs after the prompt has been made active. In a lesson at any other step the tutorial
    // prompt is hidden instead, so it does not stay up with the confirmation.
    if (MainMenu::isTutorial && MainMenu::tuto_Count == tutorial::kBuyMachineStep) {
        Tutorial();  // the step shows again, pointing at YES
    } else if (MainMenu::isTutorial && engine::Present(mainmenu, "StoreHandler", "MainMenu")) {
        SetActive(mainmenu->Tutorial_Prompt, false);
    }
}

void StoreHandler::Confirmation_Prompt_Close() {
    PlaySound("CloseButton");
    Prompt_ref.reset();
    SetActive(confirmation.Confirmation_Prompt, false);
    // Backing out does not change the step; the lesson for buying the machine is simply shown
    // again.
    if (MainMenu::isTutorial && MainMenu::tuto_Count == tutorial::kBuyMachineStep) Tutorial();
}

void StoreHandler::Confirm_Buy_Btn() {
    PlaySound("ConfirmButton");
    SetActive(confirmation.Confirmation_Prompt, false);
    if (Prompt_ref)
        if (auto* item = Prompt_ref->Get<MachinePurchased>()) item->Buy_Btn();
    Prompt_ref.reset();
    if (MainMenu::isTutorial) {
        if (MainMenu::tuto_Count == tutorial::kBuyMachineStep) {
            // The step is stored before Tutorial() runs, so the menu's handler is called with the
            // new step already in place. The same order is kept wherever a step changes here.
            MainMenu::SetTutorialStep(tutorial::kPlayLevel2Step);
            Tutorial();
        } else if (MainMenu::tuto_Count == tutorial::kPotatoConfirmStep) {
            MainMenu::SetTutorialStep(tutorial::kPotatoEndStep);
            Tutorial();
        }
    }
}

// ---------------------------------------------------------------- counters

void StoreHandler::UpdateCoins() {
    // The menu bar's counter counts along with the store's.
    if (engine::Present(mainmenu, "StoreHandler", "MainMenu")) mainmenu->UpdateCoins();
    const int to = engine::Present(gamedata, "StoreHandler", "GameData") ? gamedata->LoadTotalCoin() : 0;
    // Counts from the number on the label, not from an old balance, so a call made during a
    // running count goes on from what the player sees. A label of 120 and a balance of 300 count
    // from 120 to 300; CoinUpdate writes the values between and TotalCoinUpdated the last one.
    engine::Tween::Value(object(), static_cast<float>(Number(TotalCoins.get())), static_cast<float>(to), 1)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(object(), VELMORRA_OWN(CoinUpdate))
        .OnComplete(object(), VELMORRA_OWN(TotalCoinUpdated));
}

void StoreHandler::UpdateGems() {
    if (engine::Present(mainmenu, "StoreHandler", "MainMenu")) mainmenu->UpdateGems();
    const int to = engine::Present(gamedata, "StoreHandler", "GameData") ? gamedata->LoadTotalGems() : 0;
    engine::Tween::Value(object(), static_cast<float>(Number(TotalGems.get())), static_cast<float>(to), 1)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(object(), VELMORRA_OWN(GemUpdate))
        .OnComplete(object(), VELMORRA_OWN(TotalGemUpdated));
}

// Tween steps are fractional, so each is turned into a whole number before it is shown.
void StoreHandler::CoinUpdate(float newValue) {
    if (TotalCoins) TotalCoins->text = std::to_string(wallet::Whole(newValue));
}

void StoreHandler::GemUpdate(float newValue) {
    if (TotalGems) TotalGems->text = std::to_string(wallet::Whole(newValue));
}

// Reads the balance again at the end instead of trusting the last step. The label then ends on the
// stored number even if the balance changed during the count, or is beyond the 16,777,216 up to
// which a float holds every whole number.
void StoreHandler::TotalCoinUpdated() {
    if (TotalCoins && engine::Present(gamedata, "StoreHandler", "GameData"))
        TotalCoins->text = std::to_string(gamedata->LoadTotalCoin());
}

void StoreHandler::TotalGemUpdated() {
    if (TotalGems && engine::Present(gamedata, "StoreHandler", "GameData"))
        TotalGems->text = std::to_string(gamedata->LoadTotalGems());
}

// ---------------------------------------------------------------- card conversion prompts

void StoreHandler::CardPuchase_Prompt_true(engine::Object* prompt_ref, const std::string& cardID,
                                           const std::string& CardIconID) {
    // Boosters have a separate prompt with nothing to fill in. This branch leaves Prompt_ref and
    // FoodID untouched, which is why BoosterPurchase_Prompt_Close clears neither.
    if (CardIconID.find("Boosters_") != std::string::npos) {
        PlaySound("PromptIncoming");
        SetActive(BoosterPurchase_Prompt, true);
        return;
    }
    if (cardpurchase.PromptTitle) cardpurchase.PromptTitle->text = "Do you need more cards.";
    SetActive(cardpurchase.CardPurchase_Prompt, true);
    if (cardpurchase.Card_Image) cardpurchase.Card_Image->sprite = "Cards/" + cardID;
    if (cardpurchase.CardIcon_Image) {
        cardpurchase.CardIcon_Image->sprite = "Food objects/" + CardIconID;
        // Called after the sprite is set, so that the size is taken from the new picture.
        cardpurchase.CardIcon_Image->SetNativeSize();
    }
    Prompt_ref = prompt_ref;
    int id = 0;
    std::from_chars(CardIconID.data(), CardIconID.data() + CardIconID.size(), id);
    // Turns the food id at the start of CardIconID into a list position for wait(). With
    // FoodID_List {4, 9, 12}, "9" gives 1; an unknown id gives -1, which max raises to 0, the
    // first item.
    FoodID = std::max(0, IndexOf(MainMenu::FoodID_List, id));
}

void StoreHandler::CardPuchase_Get_Btn() {
    PlaySound("ConfirmButton");
    Prompt_ref.reset();
    SetActive(cardpurchase.CardPurchase_Prompt, false);
    Cards_Btn();
    // The centring is delayed until after the cards tab has been opened. FoodID has to keep its
    // value until then, so this method must not clear it.
    Invoke(VELMORRA_OWN(wait), 0.1f);
}

void StoreHandler::wait() {
    if (dynascrooll)
        if (auto* carousel = dynascrooll->object().Get<DynamicScrollView>())
            carousel->SetItem_in_Center(FoodID);
    // Used once: the position is cleared after centring so that it does not carry over to a later
    // jump.
    FoodID = 0;
}

void StoreHandler::CardPuchase_Prompt_Close() {
    PlaySound("CloseButton");
    Prompt_ref.reset();
    SetActive(cardpurchase.CardPurchase_Prompt, false);
}

void StoreHandler::BoosterPurchase_Prompt_Close() {
    PlaySound("CloseButton");
    SetActive(BoosterPurchase_Prompt, false);
}

void StoreHandler::CardConfirmation_Prompt_true(engine::Object* prompt_ref, const std::string& cardID,
                                                const std::string& CardIconID) {
    if (cardconfirmation.Prompt_Title) cardconfirmation.Prompt_Title->text = "Convert it !!!";
    SetActive(cardconfirmation.CardConfirmation_Prompt, true);
    if (cardconfirmation.Card_Image) cardconfirmation.Card_Image->sprite = "Cards/" + cardID;
    if (cardconfirmation.CardIcon_Image) {
        // Foods and boosters share this prompt; the "Boosters_" in the id decides which folder the
        // picture comes from.
        const bool booster = CardIconID.find("Boosters_") != std::string::npos;
        cardconfirmation.CardIcon_Image->sprite = (booster ? "Boosters/" : "Food objects/") + CardIconID;
        cardconfirmation.CardIcon_Image->SetNativeSize();
    }
    Prompt_ref = prompt_ref;
}

void StoreHandler::CardConfirm_Buy_Btn() {
    PlaySound("ConfirmButton");
    SetActive(cardconfirmation.CardConfirmation_Prompt, false);
    if (Prompt_ref)
        if (auto* item = Prompt_ref->Get<MachinePurchased>()) item->Card_Convert_Btn();
    Prompt_ref.reset();
    if (MainMenu::isTutorial) {
        // The potato and booster lessons both pass through this prompt, and each moves on to its
        // own end step. Other steps are left alone.
        if (MainMenu::tuto_Count == tutorial::kPotatoConfirmStep) {
            MainMenu::SetTutorialStep(tutorial::kPotatoEndStep);
            Tutorial();
        } else if (MainMenu::tuto_Count == tutorial::kBoosterConfirmStep) {
            MainMenu::SetTutorialStep(tutorial::kBoosterEndStep);
            Tutorial();
        }
    }
}

void StoreHandler::CardConfirmation_Prompt_Close() {
    PlaySound("CloseButton");
    Prompt_ref.reset();
    SetActive(cardconfirmation.CardConfirmation_Prompt, false);
    if (MainMenu::isTutorial) {
        // Declining takes the lesson back from confirming to converting, so the player is asked to
        // press convert again. Without this the step would wait for a prompt that is no longer
        // open.
        if (MainMenu::tuto_Count == tutorial::kPotatoConfirmStep) {
            MainMenu::SetTutorialStep(tutorial::kPotatoConvertStep);
            Tutorial();
        } else if (MainMenu::tuto_Count == tutorial::kBoosterConfirmStep) {
            MainMenu::SetTutorialStep(tutorial::kBoosterConvertStep);
            Tutorial();
        }
    }
}

// ---------------------------------------------------------------- the shortage prompt

void StoreHandler::CurrencyPuchase_Prompt_true(engine::Object* prompt_ref, const std::string& currency) {
    const bool gem = MachinePurchased::SpriteName(currency) == "Gem";
    if (currencypurchase.Prompt_Title)
        currencypurchase.Prompt_Title->text = gem ? "Add more caps." : "Add more coins.";
    SetActive(currencypurchase.CurrencyPurchase_Prompt, true);
    if (currencypurchase.Currency_Image) {
        currencypurchase.Currency_Image->object().SetActive(!currency.empty());
        if (!currency.empty()) currencypurchase.Currency_Image->sprite = currency;
    }
    // The order of these four lines matters: WatchVideoHandler reads Prompt_ref for the price and
    // currency_Image for the currency, and PlaceShortageClose depends on whether the video button
    // was left showing.
    Prompt_ref = prompt_ref;
    currency_Image = currency;
    WatchVideoHandler();
    PlaceShortageClose();
}

void StoreHandler::PlaceShortageClose() {
    engine::Object* close = currencypurchase.Close_Btn.get();
    engine::Object* video = currencypurchase.WatchVideo_Btn_Image.get();
    if (close == nullptr) return;
    const engine::Vec3 at = close->localPosition();
    const bool beside = video != nullptr && video->activeSelf();
    // With the video button showing, the close button mirrors it across the centre: a video button
    // at x 120 puts it at -120. Otherwise it goes to x 0. Its height is kept.
    close->SetLocalPosition({beside ? -video->localPosition().x : 0, at.y, at.z});
}

// Decides whether a video is offered, what it pays and how it is labelled. A coin video pays
// exactly the missing amount, while a cap video pays a fixed number. Even when an offer is
// possible, WV_Price has the last word through the daily limit.
void StoreHandler::WatchVideoHandler() {
    auto* item = Prompt_ref ? Prompt_ref->Get<MachinePurchased>() : nullptr;
    const bool offered = VideoAdCallingInterface::configure;
    if (MachinePurchased::SpriteName(currency_Image) != "Gem") {
        const int shortfall =
            (item ? item->Price : 0) - (engine::Present(gamedata, "StoreHandler", "GameData")
                                            ? Wallet(*gamedata).Get(wallet::Counter::TotalCoin)
                                            : 0);
        // At a price of 900 and a balance of 650 the shortfall is 250, so the video is offered and
        // pays 250. At a price of 1200 the shortfall of 550 is over the limit of 500 and the
        // button is hidden.
        if (shortfall <= kMostVideoCoins && offered) {
            quorvel_engine::SetVideoPurpose(4);
            WV_Amount = shortfall;
            // Each offer reads on one line, beside the button's film.
            if (currencypurchase.WatchVideo_Text)
                currencypurchase.WatchVideo_Text->text = "GET REMAIN COINS.";
            WV_Price();
        } else {
            SetActive(currencypurchase.WatchVideo_Btn_Image, false);
        }
        return;
    }
    if (!offered) {
        SetActive(currencypurchase.WatchVideo_Btn_Image, false);
        return;
    }
    quorvel_engine::SetVideoPurpose(5);
    // The boosters tab pays 1 cap and the other tabs 2. Amount and label are set separately, so
    // change them together.
    if (store == Store_Boosters) {
        WV_Amount = 1;
        if (currencypurchase.WatchVideo_Text) currencypurchase.WatchVideo_Text->text = "Add 1 CAP.";
    } else {
        WV_Amount = 2;
        // The label names what the video pays.
        if (currencypurchase.WatchVideo_Text) currencypurchase.WatchVideo_Text->text = "Add 2 CAPS.";
    }
    WV_Price();
}

// Each tab has its own daily counter, chosen by store, so videos watched on one tab do not use up
// another's. The case list must match the one in Store_WatchVideo_Reward, which raises these
// counters.
void StoreHandler::WV_Price() {
    int counter = 0, allowed = kVideosPerDay;
    if (engine::Present(gamedata, "StoreHandler", "GameData")) {
        switch (store) {
            case Store_Utensil:
                counter = gamedata->LoadMachine_WV_Counter();
                break;
            case Store_Primium:
                counter = gamedata->LoadPI_WV_Counter();
                allowed = kPremiumVideosPerDay;
                break;
            case Store_Food:
                counter = gamedata->LoadFood_WV_Counter();
                break;
            case Store_Boosters:
                counter = gamedata->LoadBooster_WV_Counter();
                break;
            case Store_Cards:
                counter = gamedata->LoadCard_WV_Counter();
                break;
            default:
                break;
        }
    }
    // Strictly less than the limit: with 4 allowed, the button still shows after 3 videos and is
    // hidden after the fourth.
    SetActive(currencypurchase.WatchVideo_Btn_Image, counter < allowed);
}

void StoreHandler::Store_WatchVideo_Btn() {
    engine::Object* canvas = engine::Find("Canvas");
    if (auto* video = canvas ? canvas->Get<VideoAdCallingInterface>() : nullptr;
        engine::Present(video, "StoreHandler", "VideoAdCalling")) {
        // Coins for a coin shortage (4), caps for a cap shortage (5).
        const bool coins = quorvel_engine::WatchVideo_Reward == 4;
        // The callback can run after the store is gone, so it holds a Ref and tests it instead of
        // using this. The captured store is the handler and hides the tab field of the same name.
        // The currency is fixed at the press, so a later change of WatchVideo_Reward does not
        // affect this payment.
        video->AskVideo([store = engine::Ref<StoreHandler>(this), coins] {
            if (store) store->Store_WatchVideo_Reward(coins ? "Coin" : "Gem");
        });
    }
}

void StoreHandler::Store_WatchVideo_Reward(const std::string& RewardType) {
    if (!engine::Present(gamedata, "StoreHandler", "GameData")) return;
    if (RewardType == "Coin") {
        // The balance is raised before UpdateCoins, which reads the stored total as the number to
        // count up to.
        Wallet(*gamedata).AddCoins(WV_Amount);
        UpdateCoins();
    } else {
        Wallet(*gamedata).AddGems(WV_Amount);
        UpdateGems();
    }
    SetActive(currencypurchase.CurrencyPurchase_Prompt, false);
    // Counts the video against the tab that is open when the reward arrives. With no tab there is
    // neither a counter to raise nor a list to recolour, so the method ends there.
    switch (store) {
        case Store_Utensil:
            Wallet(*gamedata).Add(wallet::Counter::Machine_WV_Counter);
            break;
        case Store_Primium:
            Wallet(*gamedata).Add(wallet::Counter::PI_WV_Counter);
            break;
        case Store_Food:
            Wallet(*gamedata).Add(wallet::Counter::Food_WV_Counter);
            break;
        case Store_Boosters:
            Wallet(*gamedata).Add(wallet::Counter::Booster_WV_Counter);
            break;
        case Store_Cards:
            Wallet(*gamedata).Add(wallet::Counter::Card_WV_Counter);
            break;
        default:
            return;
    }
    // Comes last, after the payment, so that prices the player can now afford turn white.
    MachineListUpdate(ListOf(store));
}

void StoreHandler::CurrencyPuchase_Prompt_Close() {
    PlaySound("CloseButton");
    Prompt_ref.reset();
    SetActive(currencypurchase.CurrencyPurchase_Prompt, false);
}

// ---------------------------------------------------------------- helpers

void StoreHandler::Tutorial() const {
    if (engine::Present(mainmenu, "StoreHandler", "MainMenu")) mainmenu->TutorailHandler();
}
