// The level end: the continue-by-video offer of a customer-count level, the game over that lets a running
// combo pay first, and the settlement into the saved coins, score and tips, then the win or the failed
// panel.
#include <array>
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/CustomerHandler.h"
#include "level/AdEngineInterface.h"
#include "level/HudParts.h"
#include "level/UIManager.h"
#include "level/VideoAdCallingInterface.h"
#include "level/quorvel_engineInterface.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/SoundManagerInterface.h"

using hud::AskForVideo;
using hud::PlaySound;
using hud::SetActive;
using hud::SetText;
using hud::StopLevelMusic;

namespace {

using LevelFinish = level_table::LevelFinish;

// Seconds before GameOver runs, both when no offer is made and when the player declines one.
constexpr float kGameOverDelay = 0.5f;
constexpr float kSettlementDelay = 1;
constexpr int kOfferDailyLimit = 5;
// The offer's label in waitGameover spells this number out, so the two must change together.
constexpr int kContinueCustomers = 4;
constexpr int kContinuePurpose = 3;
constexpr engine::Vec3 kDoorPanelPlace{-6.82f, 13.21f, 0};

// SetLevelFailedHint takes its range from the array's size. A declared size above the number of
// lines would leave empty hints to be drawn.
constexpr std::array<std::string_view, 6> kFailedHints = {
    "SERVE MORE CUSTOMERS TO EARN MORE MONEY FOR COMPLETE YOUR LEVEL",
    "UPGRADE FOOD ITEMS FOR MORE MONEY TO COMPLETE YOUR LEVEL",
    "UPGRADE KITCHEN APPLIANCES FOR BETTER PERFORMANCE",
    "USE BOOSTERS FOR SERVE MORE CUSTOMERS",
    "USE PREMIUM INGREDIENTS AND GET EXTRA MONEY",
    "SPEND COINS ON UPGRADES FOODS/MACHINES TO COMPLETE YOUR LEVEL",
};

}  // namespace

void UIManager::waitGameover() {
    if (settled_) return;
    // Only a customer-count level offers to continue, with four more customers for a video.
    const bool offer = LevelEarnings() < AccessVariables::Goal &&
                       engine::Present(access_var, "UIManager", "AccessVariables") &&
                       access_var->Level_Finish == LevelFinish::Total_Customer_Based &&
                       VideoAdCallingInterface::configure && gameovercounter == 0 &&
                       engine::Present(gamedata, "UIManager", "GameData") &&
                       gamedata->LoadLevelFailed_WatchVideo() <= kOfferDailyLimit &&
                       !MainMenuInterface::isTutorial && WatchVideo_Prompt;
    // The offer needs a missed goal and an unused continue. While it is shown nothing is
    // scheduled: the level end waits for one of the offer's two buttons.
    if (offer) {
        WatchVideo_Prompt->SetActive(true);
        SetText(WV_Text, "ADD EXTRA 4\nCUSTOMERS");
        return;
    }
    // Hidden before the delay starts, because GameOver returns at once while this prompt is
    // active.
    SetActive(WatchVideo_Prompt, false);
    Invoke(VELMORRA_OWN(GameOver), kGameOverDelay);
}

void UIManager::LevelFailed_WatchVideo_Btn() {
    quorvel_engineInterface::SetVideoPurpose(kContinuePurpose);
    // Marked at the press, not at the reward, so this attempt gets no second offer even if the
    // video pays nothing. The prompt stays open, since the reward is refused without it.
    SetContinueUsed(true);
    if (engine::Present(gamedata, "UIManager", "GameData"))
        Wallet(*gamedata).Add(wallet::Counter::LevelFailed_WatchVideo);
    // The answer can arrive after the HUD has gone, so the callback holds a reference and tests it
    // before the call.
    AskForVideo([hud = engine::Ref<UIManager>(this)] {
        if (hud) hud->LevelFailed_WatchVideo_Reward();
    });
}

void UIManager::LevelFailed_WatchVideo_Reward() {
    if (!engine::Present(access_var, "UIManager", "AccessVariables") ||
        access_var->Level_Finish != LevelFinish::Total_Customer_Based)
        return;
    // The reward belongs to the offer on screen: a late second reward adds nothing.
    if (!hud::IsActive(WatchVideo_Prompt)) return;
    AccessVariables& level = *access_var;
    level.isShutter = false;
    if (level.KitchenDoor) {
        if (auto* door = level.KitchenDoor->Get<engine::Animator>();
            door && door->HasState("ShutterHalfopen"))
            door->Play("ShutterHalfopen");
        if (level.KitchenDoor->childCount() > 0)
            level.KitchenDoor->GetChild(0)->SetLocalPosition(kDoorPanelPlace);
    }
    // Play must count as running again: a combo bar that runs out while it is off calls GameOver.
    AccessVariables::SetGamePlay(true);
    SetActive(WatchVideo_Prompt, false);
    level.Total_Customer += kContinueCustomers;
    // A new end of play begins.
    settled_ = false;
    if (engine::Present(chandler, "UIManager", "CustomerHandler")) chandler->WatchVideoRestart();
}

void UIManager::LevelFailed_WatchVideo_No_Btn() {
    SetActive(WatchVideo_Prompt, false);
    Invoke(VELMORRA_OWN(GameOver), kGameOverDelay);
}

void UIManager::GameOver() {
    // Nothing ends a settled level again, nor one whose continue offer waits for the player.
    if (settled_ || hud::IsActive(WatchVideo_Prompt)) return;
    SetContinueUsed(false);
    // Below three customers ComboPercent gives 0, so nothing is left to wait for. With four it
    // gives 25, so a ComboEarning of 200 adds 50 to the level earnings before GameOver2 reads
    // them. The bar calls back only while isGamePlay is false, and by then it has set
    // Combo_Customer to 0, so the second pass takes this branch.
    if (Combo_Customer < 3) {
        if (engine::Present(access_var, "UIManager", "AccessVariables")) access_var->KitchenDoorClose();
        Invoke(VELMORRA_OWN(GameOver2), kSettlementDelay);
    } else {
        // The bar ends at once, pays its bonus and then calls this again.
        ComboTime = 0;
    }
}

void UIManager::GameOver2() {
    if (settled_) return;
    // Set before anything is paid, so a second GameOver2 already scheduled within the delay adds
    // no coins.
    settled_ = true;
    ParticleDeActivate();
    // Read once, after any combo bonus, so that the coins, the score, the goal test and the failed
    // panel use the same number.
    const int earnings = LevelEarnings();
    const int tip = access_var ? access_var->Tip : 0;
    if (engine::Present(gamedata, "UIManager", "GameData")) {
        Wallet(*gamedata).Add(wallet::Counter::Total_EarnCoins_Tips, tip);
        Wallet(*gamedata).AddCoins(earnings);
    }
    SetText(Tip, std::to_string(tip));
    if (engine::Present(access_var, "UIManager", "AccessVariables")) {
        access_var->dict.clear();
        access_var->dict_Cost.clear();
    }
    if (engine::Present(gamedata, "UIManager", "GameData")) gamedata->No_Of_Premium_Ingredients_added.clear();
    // A bar with one or two customers may still be running; stopped here, it cannot run out after
    // the settlement.
    ComboStop();
    SetActive(Booster_Btn_Image, false);
    SetActive(Pause_btn, false);
    SetActive(Booster_Prompt, false);
    SetActive(BoosterActive_Prompt, false);
    // Also holds the Fast Cooking countdown, which runs only while no prompt is open.
    isPrompt = true;
    Star_Score();
    UpdateCoins();
    if (engine::Present(gamedata, "UIManager", "GameData"))
        Wallet(*gamedata).Add(wallet::Counter::Score, earnings);

    // Reaching the goal exactly wins: with a goal of 500, earnings of 500 pass and 499 fail. A win
    // opens no panel here but hands over to the chef.
    if (earnings >= AccessVariables::Goal) {
        StopLevelMusic();
        engine::Object* chef = engine::Find("chef");
        if (ChefHandler* dance = chef ? chef->Get<ChefHandler>() : nullptr) dance->ChefWin();
        return;
    }
    UnHideAds();
    PlaySound("LevelFail");
    StopLevelMusic();
    SetActive(LevelFailed, true);
    SetActive(Recipe_Prompt, false);
    if (AdEngineInterface::_instance) AdEngineInterface::_instance->fullAd();
    SetLevelFailedHint();
    SetText(levelFailed_played, std::to_string(AccessVariables::LevelValue));
    SetText(LevelFailed_score_Text, std::to_string(earnings));
    // A failed level breaks the never-burn streak.
    if (engine::Present(gamedata, "UIManager", "GameData")) gamedata->NeverBurn_LevelList.clear();
}

void UIManager::SetLevelFailedHint() {
    // Relies on Range leaving out its upper bound: six hints give an index from 0 to 5.
    const int hint = engine::Random::Range(0, static_cast<int>(kFailedHints.size()));
    SetText(levelFailed_Hint, std::string(kFailedHints[static_cast<std::size_t>(hint)]));
}
