/*
 * Fills the store's description panel from an item id, and switches a button's animation on and
 * off. For machines and foods the level is read from the game data by id, while for boosters and
 * premium ingredients the caller passes the card count and card picture. DescUpdated then
 * refreshes the texts and next-level bars after a purchase and leaves the current-level bars to
 * the FillBar coroutine. Both of these choose what to draw by the hub's open tab, so they depend
 * on the links that Find looks up.
 */
#include "store/StoreDescHandler.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "menu/MainMenu.h"
#include "platform/World.h"
#include "store/StoreHandler.h"

void StoreDescHandler::Awake() { Find(); }

// The order matters: the hub is reached through the main menu's MachineStore_Prompt, so the menu
// has to be found first. A lookup that finds no object leaves the earlier link as it was.
void StoreDescHandler::Find() {
    if (engine::Object* data = engine::Find("GameData")) gamedata = data->Get<GameData>();
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
    if (engine::Present(mainmenu, "StoreDescHandler", "MainMenu") && mainmenu->MachineStore_Prompt)
        storehandler = mainmenu->MachineStore_Prompt->Get<StoreHandler>();
}

// Without a hub this gives Null, which matches neither the food nor the utensil branch, so the
// callers draw nothing.
int StoreDescHandler::OpenTab() const {
    return engine::Present(storehandler, "StoreDescHandler", "StoreHandler") ? storehandler->store
                                                                             : StoreHandler::Null;
}

// Ids 9, 13 and 23 have their pictures in the second folder: 9 gives "Food Object Without Shadow
// 1/9", 10 gives "Food Object Without Shadow/10".
std::string StoreDescHandler::IngredientSprite(int id) {
    const bool shadowless1 = id == 9 || id == 13 || id == 23;
    return std::string(shadowless1 ? "Food Object Without Shadow 1/" : "Food Object Without Shadow/") +
           std::to_string(id);
}

// Level 0 or below uses the base picture, 1 the second set, 2 and above the third: machine 4 at
// level 1 gives "UtensileUpgrade_2/4".
std::string StoreDescHandler::MachineSprite(int id, int level) {
    const char* folder = level <= 0   ? "Food objects/"
                         : level == 1 ? "UtensileUpgrade_2/"
                                      : "UtensileUpgrade_3/";
    return folder + std::to_string(id);
}

// Call this after the sprite is set, since the size comes from the art. Larger art is shrunk more:
// a 50 by 100 rect gets scale 0.7 by its width, or 0.4 by its larger side. The scale stays
// positive only while the measured side is below about 166.
void StoreDescHandler::Fit(engine::Image* image, bool byLargerSide) {
    if (image == nullptr) return;
    engine::RectTransform* rect = engine::SetArtSize(*image);
    if (rect == nullptr) return;
    const float s = byLargerSide ? std::max(rect->size.x, rect->size.y) : rect->size.x;
    const float k = 1 - 0.006f * s;
    image->object().SetLocalScale({k, k, k});
}

void StoreDescHandler::SetBar(engine::Image* bar, float fill) {
    if (bar) bar->SetFillAmount(fill);  // clamped to 0..1
}

// Without game data the machine is shown at level 0.
void StoreDescHandler::UtensilDesc_Handler(int ID) {
    if (!gamedata) Find();
    const int L = engine::Present(gamedata, "StoreDescHandler", "GameData")
                      ? gamedata->LoadUtensil_Upgrade(std::to_string(ID))
                      : 0;
    upgrade_Level = L;
    // A negative level keeps the previous picture, though the texts and bars below are still
    // written.
    if (L >= 0 && MachineImage) MachineImage->sprite = MachineSprite(ID, L);
    const std::string level = std::to_string(L), info = level + "/2";
    SetText(UpgradedLevel_Text.get(), level);
    SetText(Profit_Percentage_Text.get(), kProfit);
    // Each upgrade is half a bar, and this bar runs one upgrade ahead: level 1 gives 1.0 here and
    // 0.5 on the current bar. At level 2 the 1.5 is clamped to full.
    SetBar(Profit_ProgressBar1.get(), static_cast<float>(L) * 0.5f + 0.5f);
    SetBar(Profit_ProgressBar2.get(), static_cast<float>(L) * 0.5f);
    SetText(Profit_BarInfo.get(), info);
    SetText(Time_Percentage_Text.get(), kTime);
    SetBar(Time_ProgressBar1.get(), static_cast<float>(L) * 0.5f + 0.5f);
    SetBar(Time_ProgressBar2.get(), static_cast<float>(L) * 0.5f);
    SetText(Time_BarInfo.get(), info);
    Fit(MachineImage.get(), false);
}

void StoreDescHandler::FoodDesc_Handler(int ID) {
    if (!gamedata) Find();
    const int L = engine::Present(gamedata, "StoreDescHandler", "GameData")
                      ? gamedata->LoadFoodUpgrade_Level(std::to_string(ID))
                      : 0;
    if (MachineImage) MachineImage->sprite = IngredientSprite(ID);
    upgrade_Level = L;
    SetText(UpgradedLevel_Text.get(), std::to_string(L));
    SetText(Profit_Percentage_Text.get(), kProfit);
    // Thirds here, for three upgrades: level 1 fills this bar to 2/3 and the current one to 1/3.
    SetBar(Profit_ProgressBar1.get(), static_cast<float>(L) / 3 + kThird);
    SetBar(Profit_ProgressBar2.get(), static_cast<float>(L) / 3);
    SetText(Profit_BarInfo.get(), std::to_string(L) + "/3");
    Fit(MachineImage.get(), true);
}

void StoreDescHandler::BoosterDesc_Handler(int ID, const std::string& cardImage_no, int AddCards) {
    const std::string picture = "Boosters/Boosters_" + std::to_string(ID);
    if (MachineImage) MachineImage->sprite = picture;
    if (CardIcon) CardIcon->sprite = picture;
    if (CardImage) CardImage->sprite = "Cards/" + cardImage_no;
    SetText(Desc_Text.get(), kBoosterText);
    // The level text doubles as the card count on this panel.
    SetText(UpgradedLevel_Text.get(), std::to_string(AddCards));
    // The icon keeps its full native size, whereas Fit works on the reduced one, so the same art
    // scales differently: 100 wide gives 0.4 here and 0.76 for the main picture.
    if (CardIcon) {
        CardIcon->SetNativeSize();
        if (auto* rect = CardIcon->object().Get<engine::RectTransform>()) {
            const float k = 1 - 0.006f * rect->size.x;
            CardIcon->object().SetLocalScale({k, k, k});
        }
    }
    Fit(MachineImage.get(), false);
}

void StoreDescHandler::PrimiumDesc_Handler(int ID, const std::string& cardImage_no, int AddCards) {
    const std::string picture = IngredientSprite(ID);
    if (MachineImage) MachineImage->sprite = picture;
    if (CardIcon) CardIcon->sprite = picture;
    SetText(UpgradedLevel_Text.get(), std::to_string(AddCards));
    if (CardImage) CardImage->sprite = "Cards/" + cardImage_no;
    SetText(Desc_Text.get(), kPremiumText);
    // Both images are sized, but the main picture alone sets the scale they share. If it has no
    // rect, this stays 0 and the scale is 1.
    float larger = 0;
    for (engine::Image* image : {CardIcon.get(), MachineImage.get()}) {
        if (image == nullptr) continue;
        engine::RectTransform* rect = engine::SetArtSize(*image);
        if (rect != nullptr && image == MachineImage.get()) larger = std::max(rect->size.x, rect->size.y);
    }
    const float k = 1 - 0.006f * larger;
    for (engine::Image* image : {CardIcon.get(), MachineImage.get()})
        if (image) image->object().SetLocalScale({k, k, k});
}

void StoreDescHandler::CardDesc_Handler() { SetText(Desc_Text.get(), kCardsText); }

// Takes the level just reached, so the fill starts one below it. A food going to 2 shows its
// next-level bar full at once, while the current bar grows from 1/3 to 2/3.
void StoreDescHandler::DescUpdated(int upg_Level) {
    if (!storehandler) Find();
    const int L = upg_Level;
    if (OpenTab() == StoreHandler::Store_Food) {
        StartCoroutine(FillBar(static_cast<float>(L - 1), L, kFoodTop));
        SetText(UpgradedLevel_Text.get(), std::to_string(L));
        SetText(Profit_Percentage_Text.get(), kProfit);
        SetBar(Profit_ProgressBar1.get(), static_cast<float>(L) / 3 + kThird);
        SetText(Profit_BarInfo.get(), std::to_string(L) + "/3");
    } else if (OpenTab() == StoreHandler::Store_Utensil) {
        StartCoroutine(FillBar(static_cast<float>(L - 1), L, kMachineTop));
        const std::string info = std::to_string(L) + "/2";
        SetText(UpgradedLevel_Text.get(), std::to_string(L));
        SetText(Profit_Percentage_Text.get(), kProfit);
        SetBar(Profit_ProgressBar1.get(), static_cast<float>(L) * 0.5f + 0.5f);
        SetText(Profit_BarInfo.get(), info);
        SetText(Time_Percentage_Text.get(), kTime);
        SetBar(Time_ProgressBar1.get(), static_cast<float>(L) * 0.5f + 0.5f);
        SetText(Time_BarInfo.get(), info);
    }
}

// Counts in levels, not bar fractions; dividing by the top level gives the fill. A start at or
// above the target does nothing.
engine::Routine StoreDescHandler::FillBar(float prev, int target, int UpgradeLevel) {
    const float top = static_cast<float>(UpgradeLevel);
    while (prev < static_cast<float>(target)) {
        prev += world().deltaTime();
        // The tab is read again each frame; on a tab other than these two the count runs on
        // without touching a bar.
        if (OpenTab() == StoreHandler::Store_Food) {
            SetBar(Profit_ProgressBar2.get(), prev / top);
        } else if (OpenTab() == StoreHandler::Store_Utensil) {
            SetBar(Profit_ProgressBar2.get(), prev / top);
            SetBar(Time_ProgressBar2.get(), prev / top);
        }
        // Without this wait the loop would finish within a single frame and the bar would jump to
        // its end.
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- StoreAnimation

engine::Animator* StoreAnimation::Animator() const { return object().Get<engine::Animator>(); }

// Holds the animation still until the first press. "Speed" must start at 0, because btn_clicked
// reads it to tell whether the animation is running.
void StoreAnimation::Start() {
    if (engine::Animator* a = Animator()) {
        a->SetEnabled(false);
        a->SetFloat("Speed", 0);
        a->speed = 0;
    }
}

void StoreAnimation::btn_clicked() {
    engine::Animator* a = Animator();
    if (a == nullptr) return;
    // The animator's "Speed" drives its speed.
    const float speed = a->GetFloat("Speed");
    // Only exact 0 and 1 count as off and on; a press at another value is ignored.
    if (speed != 0 && speed != 1) return;
    const float next = speed == 0 ? 1.0f : 0.0f;
    // Start disabled the animator, so it has to be enabled before it can play. Later presses pause
    // it through speed 0 and leave it enabled.
    a->SetEnabled(true);
    a->SetFloat("Speed", next);
    a->speed = next;
    a->Play(a->currentState());
}
