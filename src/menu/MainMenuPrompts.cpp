// The hub's prompts: the machine gate with the level detail and machine-buy prompts, the two store
// entries and the store's close, the achievements and the recipe book.
#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/Items_Price.h"
#include "data/Wallet.h"
#include "kitchen/AccessVariables.h"
#include "menu/Book.h"
#include "menu/DynamicScrollViewInterface.h"
#include "menu/LevelDetailPrompt.h"
#include "menu/MachinePurchasedInterface.h"
#include "menu/MainMenu.h"
#include "menu/StoreHandlerInterface.h"
#include "platform/ScrollRect.h"
#include "platform/World.h"
#include "shared/SoundManagerInterface.h"
#include "shared/TutorialSteps.h"

namespace {

// Gives null for an unset prompt as well as for one without the component, so callers test the
// result with Present before using it.
StoreHandlerInterface* StoreOf(const engine::Ref<engine::Object>& prompt) {
    return prompt ? prompt->Get<StoreHandlerInterface>() : nullptr;
}

// A value that is not in the list gives 0, the same as the first entry. With {0, 3, 9, 0}, 9 gives
// 2 and 5 gives 0, which is the place of the leading sentinel.
template <class T>
int IndexOf(const std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// Fills the items "<prefix>k" of a list with the ids, and hides the two sentinel items.
void FillList(engine::Object* list, const std::string& prefix, const std::vector<int>& ids, int newUtensil) {
    if (list == nullptr) return;
    // The position in the list is the number in the item's name. With the prefix "Machine_" and
    // the ids {0, 4, 6, 0}, the items Machine_0 to Machine_3 are filled, and Machine_0 and
    // Machine_3 are then hidden. An id without an item is skipped and the rest still get theirs.
    for (std::size_t k = 0; k < ids.size(); ++k) {
        engine::Object* item = list->Find(prefix + std::to_string(k));
        if (item == nullptr) continue;
        if (auto* purchase = item->Get<MachinePurchasedInterface>())
            purchase->Machine_Price(ids[k], newUtensil);
        if (k == 0 || k + 1 == ids.size()) item->SetActive(false);
    }
}

}  // namespace

// ---------------------------------------------------------------- machine gate

void MainMenu::CheckNewUtensil(int level) {
    // The machine is kept in the member because later taps need it: the purchase stores it, and
    // the store centres on it. It must be set before the next call, which reads it instead of
    // working it out from the level.
    NewUtensil_Add = NewUtensilOf(level);
    CheckNewUtensil1(level);
}

void MainMenu::CheckNewUtensil1(int level) {
    const int stored = engine::Present(gamedata, "MainMenu", "GameData")
                           ? gamedata->LoadLevelUtensil(std::to_string(NewUtensil_Add))
                           : 0;
    // An owned machine is stored as its own id under its own id: machine 4 is owned when the entry
    // "4" holds 4. An ungated level has machine 0 and passes while the entry "0" holds 0. Without
    // the save data the stored value counts as 0, so only ungated levels pass.
    if (stored == NewUtensil_Add) {
        UnHideAds();
        // Set before the tutorial calls below, since the chosen level is also the key of the
        // lesson the menu runs.
        ChosenLevel = level;
        SetActive(LevelPlay_Prompt, true);
        PlaySound("PromptIncoming");
        PlayClip(LevelPlay_Prompt, "Level_play_prompt_In");
        // The lesson starts only while level 2's tutorial is not stored as done, so later visits
        // to level 2 open the plain prompt.
        if (level == 2 && engine::Present(gamedata, "MainMenu", "GameData") &&
            !gamedata->LoadTutorial_Level(2)) {
            BeginTutorial(tutorial::kPlayLevel2Step);
            TutorailHandler();
        }
    } else {
        // Not owned. (A stored value that is neither 0 nor the machine, which only a damaged save can
        // hold, counts as not owned too, so that the level can still be reached.)
        PlaySound("PromptIncoming");
        SetActive(MachineBuy_Prompt, true);
        UnHideAds();
        PlayClip(MachineBuy_Prompt, "Machine_buy_prompt_anim_In");
        ChosenLevel = level;
        // Only a lesson that waits for the tap on the map moves on to the "get it" step; at other
        // steps the prompt opens and the step stays.
        if (isTutorial && tuto_Count == tutorial::kMapLevel2Step) {
            SetTutorialStep(tutorial::kGetItStep);
            TutorailHandler();
        }
    }
    // The level prompt is filled also while it stays closed, so that it is ready once the machine is
    // bought.
    if (LevelDetailPrompt* prompt = LevelPrompt(); engine::Present(prompt, "MainMenu", "LevelDetailPrompt"))
        prompt->Awake1();
}

LevelDetailPrompt* MainMenu::LevelPrompt() const {
    return LevelPlay_Prompt ? LevelPlay_Prompt->Get<LevelDetailPrompt>() : nullptr;
}

// ---------------------------------------------------------------- level detail prompt

void MainMenu::Play_Btn() {
    PlaySound("Button");
    if (isTutorial) {
        // Three steps let the level start, and one of them also moves the lesson on to its kitchen
        // step. At other steps the tap makes its sound and nothing more.
        if (tuto_Count == tutorial::kPlayLevel3Step)
            SetTutorialStep(tutorial::kLevel3KitchenStep);
        else if (tuto_Count != tutorial::kPlayLevel2Step && tuto_Count != tutorial::kLevel4LessonStep)
            return;
        SetActive(Tutorial_Prompt, false);
    }
    SetActive(LevelScreen, false);
    // The loading screen hands ChosenLevel to the kitchen, so the gate must have set it by now.
    SetActive(LoadingScreen, true);
}

void MainMenu::LevelPlayPrompt_Close_Btn() { CloseLevelPlayPrompt(true); }

void MainMenu::CloseLevelPlayPrompt(bool withClip) {
    if (isTutorial && tuto_Count != tutorial::kLevel4LessonStep) return;
    HideAds();
    PlaySound("CloseButton");
    // Both ingredient lists are emptied on closing only. Play_Btn leaves them as they are.
    if (engine::Present(gamedata, "MainMenu", "GameData")) {
        gamedata->No_Of_Premium_Ingredients_added.clear();
        gamedata->No_Of_Ingredients.clear();
    }
    if (withClip) {
        ClosePrompt(LevelPlay_Prompt, "Level_play_prompt_out");
    } else {
        // Without the clip the prompt is hidden within this call, so a held back key finds the
        // next one on top in the following frame.
        SetActive(LevelPlay_Prompt, false);
        SetActive(LevelScreen, true);
    }
    // Level 4's lesson ends with this close; its step stays.
    if (isTutorial) SetTutorialRunning(false);
}

void MainMenu::LevelPlayPromptActive() { PlayClip(LevelPlay_Prompt, "Level_play_prompt_In"); }

// ---------------------------------------------------------------- machine-buy prompt

void MainMenu::MachineBuy_Btn() {
    // In a lesson only step 81 lets the coins buy the machine, as it lets the prompt close: at 15 the
    // lesson waits for the store, and a machine bought here would leave it pointing at a closed prompt.
    if (isTutorial && tuto_Count != tutorial::kLevel4LessonStep) return;
    auto* item = MachineBuy_Prompt ? MachineBuy_Prompt->Get<MachinePurchasedInterface>() : nullptr;
    if (!engine::Present(item, "MainMenu", "MachinePurchased") ||
        !engine::Present(gamedata, "MainMenu", "GameData"))
        return;
    // The payment comes before the machine is stored: when SpendCoins refuses, nothing is saved
    // and the prompt stays open. The item and the save data are checked earlier, so no coins are
    // taken without a place to record the machine.
    if (!Wallet(*gamedata).SpendCoins(item->Price)) return;
    // Key and value are both the machine's id, the form CheckNewUtensil1 compares. The level
    // prompt is not opened here; the next tap on the level passes the gate.
    gamedata->SaveLevelUtensil(std::to_string(NewUtensil_Add), NewUtensil_Add);
    SetActive(MachineBuy_Prompt, false);
    PlaySound("PromptOutgoing");
    // The counter follows the payment.
    UpdateCoins();
}

void MainMenu::GetIt_Btn() {
    // Despite its name this marks no purchase. It puts the store in new-machine mode, which
    // Shop_Store reads, and it lasts until the store closes or is opened through Store_Btn.
    isUtensilPurchased = true;
    HideAds();
    ClosePrompt(MachineBuy_Prompt, "Machine_buy_prompt_anim_out");
    SetActive(MachineStore_Prompt, true);
    PlayClip(MachineStore_Prompt, "Store_prompt_anim_In");
    SetActive(Achivement_Prompt, false);
    if (StoreHandlerInterface* store = StoreOf(MachineStore_Prompt);
        engine::Present(store, "MainMenu", "StoreHandler"))
        store->Utensil_BtnTuto();
    if (isTutorial && tuto_Count == tutorial::kGetItStep) {
        // The step is set before the handler runs, and the carousel is held still so that the
        // lesson's machine stays where the overlay points.
        SetTutorialStep(tutorial::kBuyMachineStep);
        SetCarouselScrolling(false);
        TutorailHandler();
    }
}

void MainMenu::MachineBuyPrompt_Close_Btn() { CloseMachineBuyPrompt(true); }

void MainMenu::CloseMachineBuyPrompt(bool withClip) {
    if (isTutorial && tuto_Count != tutorial::kLevel4LessonStep) return;
    PlaySound("CloseButton");
    ShowStoredTotals();
    HideAds();
    if (withClip) {
        ClosePrompt(MachineBuy_Prompt, "Machine_buy_prompt_anim_out");
    } else {
        SetActive(MachineBuy_Prompt, false);
        SetActive(LevelScreen, true);
    }
}

// ---------------------------------------------------------------- store

void MainMenu::SetCarouselScrolling(bool scrolling) {
    StoreHandlerInterface* store = StoreOf(MachineStore_Prompt);
    if (!engine::Present(store, "MainMenu", "StoreHandler") || !store->dynascrooll) return;
    if (auto* scroll = store->dynascrooll->object().Get<engine::ScrollRect>()) scroll->SetEnabled(scrolling);
}

void MainMenu::OpenStore() {
    SetActive(MachineStore_Prompt, true);
    PlayClip(MachineStore_Prompt, "Store_prompt_anim_In");
}

void MainMenu::Store_Btn() {
    HideAds();
    StoreHandlerInterface* store = StoreOf(MachineStore_Prompt);
    if (!isTutorial) {
        SetActive(LevelScreen, false);
        // A store opened from the menu bar starts in neither special mode: the single-ingredient
        // purchase is dropped here and the new-machine mode below.
        ispurchaseprimium = false;
        OpenStore();
        isUtensilPurchased = false;
        SetCarouselScrolling(true);
        if (engine::Present(store, "MainMenu", "StoreHandler"))
            store->store = StoreHandlerInterface::Store_Utensil;
        return;
    }
    // In a lesson the button works at two steps only, one for the premium list and one for the
    // booster list; the rest of the method picks between them by the same flag.
    if (tuto_Count != tutorial::kPotatoStoreStep && tuto_Count != tutorial::kBoosterStoreStep) return;
    const bool premium = tuto_Count == tutorial::kPotatoStoreStep;
    PlaySound("Button");
    SetTutorialStep(premium ? tutorial::kPotatoConvertStep : tutorial::kBoosterConvertStep);
    TutorailHandler();
    SetActive(LevelScreen, false);
    OpenStore();
    isUtensilPurchased = false;
    if (!engine::Present(store, "MainMenu", "StoreHandler")) return;
    store->store = premium ? StoreHandlerInterface::Store_Primium : StoreHandlerInterface::Store_Boosters;
    SetCarouselScrolling(false);
    engine::Ref<engine::Object>& list = premium ? store->PremimumStore_List : store->BoosterStore_List;
    SetActive(list, true);
    std::vector<int> ids = FoodID_List;
    if (!premium) {
        ids.clear();
        // Booster ids are kept as text while the list filling works with numbers. Each entry must
        // begin with a number, as std::stoi throws otherwise.
        for (const std::string& id : Boosters_List) ids.push_back(std::stoi(id));
    }
    if (store->dynascrooll) {
        // The lesson's tab centres on Potato, or on Instant Serve.
        store->dynascrooll->temp = IndexOf(ids, premium ? AccessVariables::Potato : 1001);
        store->dynascrooll->InitializeList1(static_cast<int>(ids.size()));
    }
    // The machine passed is 0 because neither of these lists is opened for a level's missing
    // machine.
    FillList(list.get(), premium ? "Primimum_" : "Booster_", ids, 0);
}

void MainMenu::Shop_Store() {
    HideAds();
    if (!isTutorial) {
        Store_Btn();
        return;
    }
    // At these three steps the lesson wants a control of the level prompt, so the store stays
    // shut.
    if (tuto_Count == tutorial::kPlayLevel2Step || tuto_Count == tutorial::kPremiumSlotStep ||
        tuto_Count == tutorial::kPlayLevel3Step)
        return;
    SetActive(LevelScreen, false);
    OpenStore();
    PlaySound("Button");
    StoreHandlerInterface* store = StoreOf(MachineStore_Prompt);
    if (!engine::Present(store, "MainMenu", "StoreHandler")) return;
    // In new-machine mode the lock is shown and scrolling stops; otherwise the lock is hidden and
    // the list scrolls.
    SetActive(store->PromptLocked, isUtensilPurchased);
    SetCarouselScrolling(!isUtensilPurchased);
    store->PlayAnimation(store->Utensil_Btn1.get());
    store->store = StoreHandlerInterface::Store_Utensil;
    SetActive(store->MachineStore_List, true);
    // The loop goes over pointers to the store's own references, so the members themselves are
    // passed on and not copies.
    for (auto* list : {&store->FoodStore_List, &store->CardsStore_List, &store->PremimumStore_List,
                       &store->BoosterStore_List, &store->ProductAdd_Text})
        SetActive(*list, false);
    if (store->dynascrooll) {
        store->dynascrooll->InitializeList1(static_cast<int>(MachineID.size()));
        // Centres on the machine the chosen level needs; one that is not in the list would give
        // place 0.
        if (isUtensilPurchased) store->dynascrooll->temp = IndexOf(MachineID, NewUtensil_Add);
    }
    store->MachineListUpdate(store->MachineStore_List.get());
    FillList(store->MachineStore_List.get(), "Machine_", MachineID, NewUtensil_Add);
}

void MainMenu::MachineStorePrompt_Close_Btn() { CloseStore(true); }

void MainMenu::CloseStore(bool withClip) {
    PlaySound("CloseButton");
    SetActive(LevelScreen, true);
    ShowStoredTotals();
    isUtensilPurchased = false;
    SetCarouselScrolling(true);
    if (withClip)
        ClosePrompt(MachineStore_Prompt, "Store_prompt_anim_out");
    else
        SetActive(MachineStore_Prompt, false);
    // Prices follow the upgrades bought in the store.
    if (Items_Price* prices = Items_Price::Find(); engine::Present(prices, "MainMenu", "Items_Price"))
        prices->ItemCostUpdate(MachineID, FoodID_List);
    if (isTutorial) {
        // The old step is remembered so that the handler runs only when closing has changed it.
        // Each branch steps the lesson back to the control that leads into the store again; a step
        // that has already moved on inside the store matches none of them and stays.
        const int before = tuto_Count;
        if (before == tutorial::kBuyMachineStep) {
            SetTutorialStep(tutorial::kMapLevel2Step);
            // The gate had set this to the level tapped on the map. It returns to 1, the key of
            // the running lesson, before the handler is called. The next tap on the map goes
            // through the gate again, so a machine that was not bought leads back to the buy
            // prompt.
            ChosenLevel = 1;
        } else if (before == tutorial::kPotatoConvertStep) {
            SetTutorialStep(tutorial::kPotatoStoreStep);
        } else if (before == tutorial::kBoosterConvertStep) {
            SetTutorialStep(tutorial::kBoosterStoreStep);
        }
        if (before != tuto_Count) TutorailHandler();
    }
    // The store can be opened over a level prompt that is still active. That prompt is refilled at
    // once, and its opening clip follows 0.2 seconds later.
    if (LevelPlay_Prompt && LevelPlay_Prompt->activeSelf()) {
        UnHideAds();
        Invoke(VELMORRA_OWN(LevelPlayPromptActive), 0.2f);
        if (LevelDetailPrompt* prompt = LevelPrompt();
            engine::Present(prompt, "MainMenu", "LevelDetailPrompt"))
            prompt->Awake1();
    }
}

// ---------------------------------------------------------------- achievements

void MainMenu::Achivement_Btn() {
    if (isTutorial) return;
    // This call shows the level screen, so hiding it has to come afterwards; in the other order
    // the map would stay visible behind the prompt.
    AchivementPrompt_True();
    SetActive(LevelScreen, false);
    UnHideAds();
}

void MainMenu::AchivementPrompt_True() {
    if (Achivement_Prompt) {
        Achivement_Prompt->SetLocalScale({1, 1, 1});
        Achivement_Prompt->SetActive(true);
    }
    SetActive(LevelScreen, true);
    PlaySound("PromptIncoming");
    PlayClip(Achivement_Prompt, "Achivement_prompt_in");
}

void MainMenu::Achivement_Close_Btn() {
    HideAds();
    AchivementPrompt_False();
    SetActive(LevelScreen, true);
    ShowClaims();
}

void MainMenu::ShowClaims() {
    // Claims pay caps.
    if (Gems_Text && engine::Present(gamedata, "MainMenu", "GameData"))
        Gems_Text->text = std::to_string(gamedata->LoadTotalGems());
    RefreshBadge();
}

void MainMenu::AchivementPrompt_False() {
    PlaySound("PromptOutgoing");
    PlayClip(Achivement_Prompt, "Achivement_prompt_out");
    // The prompt stays active for 0.4 seconds while its clip plays. The back key cancels this
    // pending call and runs the close itself.
    Invoke(VELMORRA_OWN(AchivementPrompt_Close), 0.4f);
}

void MainMenu::AchivementPrompt_Close() {
    SetActive(Achivement_Prompt, false);
    SetActive(LevelScreen, true);
}

// ---------------------------------------------------------------- recipe book

void MainMenu::BookOpen() {
    if (isTutorial) return;
    SetActive(LevelScreen, false);
    SetActive(RecipeBook, true);
    // The clip belongs to the book's first child and not to the book object; a book without
    // children still opens, only without the clip.
    if (RecipeBook && RecipeBook->childCount() > 0) {
        engine::Ref<engine::Object> pages(RecipeBook->GetChild(0));
        PlayClip(pages, "Book_Prompt_In");
    }
    PlaySound("PromptIncoming");
    // During the book's own lesson this call is left out.
    if (!Book::isBookTutorial) UnHideAds();
}

void MainMenu::BookClose() { CloseBook(true); }

void MainMenu::CloseBook(bool withClip) {
    HideAds();
    SetActive(LevelScreen, true);
    SetActive(BookTutorial_Prompt, false);
    if (withClip && RecipeBook && RecipeBook->childCount() > 0) {
        engine::Ref<engine::Object> pages(RecipeBook->GetChild(0));
        PlayClip(pages, "Book_Prompt_out");
        // The clip plays on the pages, but the coroutine is given the book itself, so the whole
        // object is hidden at the end. A book without children has no clip to wait for and is
        // hidden at once.
        StartCoroutine(VELMORRA_OWN(PromptOutAnim), RecipeBook.get());
    } else {
        SetActive(RecipeBook, false);
    }
    PlaySound("CloseButton");
}
