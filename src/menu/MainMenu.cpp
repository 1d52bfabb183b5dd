/*
 * Prepares the menu on each arrival and chooses whether the title, the level screen or a tutorial
 * step comes up. Awake loads the stored state, closes the prompts and then makes that choice:
 * ChooseResume only decides, ApplyResume acts on it. Start follows with the store prices, using
 * the lists that Awake filled, and Update keeps the video buttons and the hardware keys going. The
 * rest is shared by the menu's buttons: animated balances that end on the stored totals, the
 * achievement badge, and prompts that close after their clip.
 */
#include "menu/MainMenu.h"

#include <charconv>
#include <string>

#include "data/GameData.h"
#include "data/Items_Price.h"
#include "data/Wallet.h"
#include "kitchen/AccessVariables.h"
#include "level/AdEngineInterface.h"
#include "level/VideoAdCallingInterface.h"
#include "menu/Book.h"
#include "menu/SoundManager.h"
#include "platform/Prefs.h"
#include "platform/ScrollRect.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "shared/TutorialSteps.h"

bool MainMenu::isStoryFinish = false;
int MainMenu::Pending_achiv = 0;

namespace {

constexpr float kCounterSeconds = 1;

// The integer a counter shows; 0 when it shows none.
int Shown(const engine::Ref<engine::Text>& label) {
    if (!label) return 0;
    const std::string& t = label->text;
    int value = 0;
    // Reading stops at the first character that is not part of a number, so "12a" gives 12 and
    // "1,250" gives 1: the counters must be written as plain digits. Empty text and a number too
    // big for an int both give 0.
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc() ? value : 0;
}

}  // namespace

void MainMenu::UpdateMachineList() {
    // The order is not numeric and positions count: -1 fills both ends, so 101 is at index 1 and
    // 104 at index 2. Each list is assigned whole, so a repeated call does not make it grow.
    MachineID = {-1, 101, 104, 103, 102, 105, 107, 106, 108, 109, 110, 111, -1};
    FoodID_List = {0,  3,  5,  1,  2,  4,  6,  7,  8,  9,  10, 11, 13, 14, 15,
                   16, 17, 29, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0};
    Boosters_List = {"0", "1002", "1001", "1004", "1003", "0"};
}

int MainMenu::NewUtensilOf(int level) {
    // Only the exact level matches: 12 gives MixingMachine, while 13 gives 0 although that machine
    // came just before.
    switch (level) {
        case 2:
            return AccessVariables::Oven;
        case 4:
            return AccessVariables::ChoppingBoard;
        case 8:
            return AccessVariables::WaterBoiler;
        case 12:
            return AccessVariables::MixingMachine;
        case 16:
            return AccessVariables::MixingBoard;
        case 18:
            return AccessVariables::MixingBowl;
        case 26:
            return AccessVariables::Storage;
        case 28:
            return AccessVariables::WaffleMachine;
        case 32:
            return AccessVariables::Toaster;
        case 82:
            return AccessVariables::SaucePan;
        default:
            return 0;
    }
}

// Stores the count only; the badge shows it at the next RefreshBadge.
void MainMenu::SetPendingAchievements(int count) { Pending_achiv = count; }

void MainMenu::ResetStatics() {
    isStoryFinish = false;
    ResetTutorial();
    Pending_achiv = 0;
    // The three lists stay empty until UpdateMachineList runs again.
    MachineID.clear();
    FoodID_List.clear();
    Boosters_List.clear();
}

// ---------------------------------------------------------------- arrival

void MainMenu::Awake() {
    // 1. Banner off, the saved game, the book's lesson flag, the score to the leaderboard.
    HideAds();
    if (engine::Object* o = engine::Find("GameData")) gamedata = o->Get<GameData>();
    Book::SetBookTutorial(engine::PlayerPrefs::GetInt("isBookTutorial", 0) == 1);
    Score = engine::Present(gamedata, "MainMenu", "GameData") ? gamedata->LoadScore() : 0;
    SubmitScore();
    if (engine::Present(gamedata, "MainMenu", "GameData")) gamedata->isAchivementClick = false;

    // 2. The prompts a previous visit may have left open.
    for (auto* prompt :
         {&WatchVideoReward_Prompt, &PrivacyPolicy_Prompt, &rate_us_Feedback_prompt, &rate_us_prompt})
        SetActive(*prompt, false);

    // 3. The achievements prompt, active but invisible, so that its items count what can be claimed.
    if (Achivement_Prompt) {
        // Scaled to nothing before it is activated, so that it does not appear on the screen.
        // HideInvisibleAchievements later recognises it by this exact scale.
        Achivement_Prompt->SetLocalScale({0, 0, 0});
        Achivement_Prompt->SetActive(true);
        PlayClip(Achivement_Prompt, "Achivement_prompt_out");
    }

    // 4, 5. The balances and the settings icons.
    ShowStoredTotals();
    SetSettingIcons();

    // 6. Every prompt closed, the settings drop-down too.
    for (auto* prompt : {&MachineStore_Prompt, &LevelPlay_Prompt, &MachineBuy_Prompt, &watch_video_prompt,
                         &Tutorial_Prompt, &DailyReward_Prompt, &LoadingScreen, &Title_Prompt, &Exit_Prompt,
                         &BookTutorial_Prompt, &Story, &RecipeBook, &MachineUnlock_Splash})
        SetActive(*prompt, false);
    // Only the BG child is closed here; the Setting_Prompt object itself goes on and off with the
    // level screen.
    if (Setting_Prompt) SetActive(engine::Ref<engine::Object>(Setting_Prompt->Child("BG")), false);
    count = 0;

    // 7. The story seen or not; the badge.
    isStoryFinish = engine::Present(gamedata, "MainMenu", "GameData") && gamedata->LoadStoryFinish();
    RefreshBadge();

    // 8. What to show.
    if (GameData::isNextLevel) {
        // Back from a level: the level screen, without the title.
        ShowLevelScreen(true);
        if (SoundManager::instance) SoundManager::instance->ManageBGM();
        if (isTutorial &&
            (tuto_Count == tutorial::kPotatoStoreStep || tuto_Count == tutorial::kBoosterStoreStep))
            TutorailHandler();
        RefreshBadge();
    } else if (!isStoryFinish) {
        // As long as the story is unseen the title comes first, whatever the tutorial's state;
        // ChooseResume is not asked.
        ShowLevelScreen(false);
        SetActive(Title_Prompt, true);
    } else if (const Resume r = ChooseResume(); r == Resume::NoTutorial) {
        ShowLevelScreen(false);
        SetActive(Title_Prompt, true);
    } else {
        ApplyResume(r);
    }

    // 9. The map scrolls, except in a tutorial.
    if (LevelScreen && LevelScreen->childCount() > 0)
        if (auto* scroll = LevelScreen->GetChild(0)->Get<engine::ScrollRect>())
            scroll->SetEnabled(!isTutorial);

    // 10-12. The Pan is always owned; the store lists; no map button to tap by itself.
    if (engine::Present(gamedata, "MainMenu", "GameData"))
        gamedata->SaveLevelUtensil("101", AccessVariables::Pan);
    // Must be done before Start, which hands these lists to ItemCostUpdate.
    UpdateMachineList();
    Move_Lev3 = 0;
}

// Decides without changing anything; the first match wins. The AtStep results carry on a tutorial
// already at that step, the StartStep results begin one. For example, with tutorial levels 1 to 3
// done, the count at kStartStep and card 2, the tests for steps 14 and 26 fail on done(2) and
// done(3), and StartStep37 is returned.
MainMenu::Resume MainMenu::ChooseResume() const {
    // False without GameData, which rules out the three StartStep results, as each needs a
    // finished level.
    auto done = [this](int level) {
        return engine::Present(gamedata, "MainMenu", "GameData") && gamedata->LoadTutorial_Level(level);
    };
    const int card = engine::Present(gamedata, "MainMenu", "GameData") ? gamedata->LoadTutorial_Card() : 0;
    if (isTutorial && tuto_Count == tutorial::kPotatoStoreStep) return Resume::AtStep26;
    if (done(1) && !done(2) && tuto_Count == tutorial::kStartStep && GameData::LevelArray[1] == 1)
        return Resume::StartStep14;
    if (done(2) && !done(3) && tuto_Count == tutorial::kStartStep && card == 1) return Resume::StartStep26;
    if (isTutorial && tuto_Count == tutorial::kBoosterStoreStep) return Resume::AtStep37;
    if (done(3) && tuto_Count == tutorial::kStartStep && card == 2) return Resume::StartStep37;
    // Tested after the StartStep cases because those apply even when no tutorial is running;
    // placed first, it would send them to the title.
    if (!isTutorial) return Resume::NoTutorial;
    // A tutorial is running at some other step: ApplyResume does nothing, so the title stays
    // closed and the level screen stays as it was.
    return Resume::Nothing;
}

void MainMenu::ApplyResume(Resume r) {
    switch (r) {
        case Resume::AtStep26:
        case Resume::AtStep37:
            ShowLevelScreen(true);
            TutorailHandler();
            break;
        case Resume::StartStep14:
            ShowLevelScreen(true);
            // The step is set before TutorailHandler is called, unlike in the AtStep cases, where
            // the count already stands at the right step.
            BeginTutorial(tutorial::kMapLevel2Step);
            // No map button has been tapped on this path, so the level that LoadingScreen hands to
            // the kitchen is given here.
            ChosenLevel = 1;
            TutorailHandler();
            break;
        case Resume::StartStep26:
            // The level screen and the menu bar stay as the screen was built.
            BeginTutorial(tutorial::kPotatoStoreStep);
            ChosenLevel = 2;
            TutorailHandler();
            break;
        case Resume::StartStep37:
            // Only the level screen is switched on; unlike ShowLevelScreen, this leaves
            // Setting_Prompt alone.
            SetActive(LevelScreen, true);
            BeginTutorial(tutorial::kBoosterStoreStep);
            ChosenLevel = 8;
            TutorailHandler();
            break;
        case Resume::NoTutorial:
        case Resume::Nothing:
            break;
    }
}

void MainMenu::ShowLevelScreen(bool show) {
    // The two are switched together, so the settings do not stay behind when the title takes the
    // level screen's place.
    SetActive(LevelScreen, show);
    SetActive(Setting_Prompt, show);
}

void MainMenu::Start() {
    if (Items_Price* prices = Items_Price::Find(); engine::Present(prices, "MainMenu", "Items_Price"))
        prices->ItemCostUpdate(MachineID, FoodID_List);
    // Without the title, nothing closes the invisible achievements prompt; its items have counted by
    // the next frame, and it must not take the back key's first press away from the exit prompt.
    if (!Title_Prompt || !Title_Prompt->activeSelf()) StartCoroutine(HideInvisibleAchievements());
}

engine::Routine MainMenu::HideInvisibleAchievements() {
    co_await engine::NextFrame();
    // A prompt whose scale is no longer exactly zero after that frame has come into use and stays
    // active.
    if (Achivement_Prompt && Achivement_Prompt->localScale() == engine::Vec3(0, 0, 0))
        Achivement_Prompt->SetActive(false);
}

void MainMenu::Update() {
    // The video buttons follow the offer.
    SetActive(LevelScreen_WV, VideoAdCallingInterface::configure);
    // Checked every frame, so the button also changes while the exit prompt is open. A prompt
    // without this child is left as it is.
    if (Exit_Prompt)
        if (engine::Object* reward = Exit_Prompt->Find("BG/reward_Btn"))
            reward->SetActive(VideoAdCallingInterface::configure);
    HardwareKeyPress();
}

// ---------------------------------------------------------------- counters and badge

void MainMenu::ShowStoredTotals() {
    if (!engine::Present(gamedata, "MainMenu", "GameData")) return;
    if (Coin_Text) Coin_Text->text = std::to_string(gamedata->LoadTotalCoin());
    if (Gems_Text) Gems_Text->text = std::to_string(gamedata->LoadTotalGems());
}

void MainMenu::UpdateCoins() {
    const int target = engine::Present(gamedata, "MainMenu", "GameData") ? gamedata->LoadTotalCoin() : 0;
    if (Coin_Image) Coin_Image->Play();
    // The count starts from the number on the label and not from a stored one, so the new total
    // must be saved before this call. With 100 on the label and 250 stored, it runs from 100 to
    // 250 in one second.
    engine::Tween::Value(object(), static_cast<float>(Shown(Coin_Text)), static_cast<float>(target),
                         kCounterSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(object(), VELMORRA_OWN(CoinUpdate))
        .OnComplete(object(), VELMORRA_OWN(TotalCoinUpdated));
}

void MainMenu::UpdateGems() {
    const int target = engine::Present(gamedata, "MainMenu", "GameData") ? gamedata->LoadTotalGems() : 0;
    if (Gems_Image) Gems_Image->Play();
    // Starts from the label as the coins do; a label without a readable number counts from 0.
    engine::Tween::Value(object(), static_cast<float>(Shown(Gems_Text)), static_cast<float>(target),
                         kCounterSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(object(), VELMORRA_OWN(GemUpdate))
        .OnComplete(object(), VELMORRA_OWN(TotalGemUpdated));
}

void MainMenu::CoinUpdate(float value) {
    if (Coin_Text) Coin_Text->text = std::to_string(wallet::Whole(value));
}

void MainMenu::TotalCoinUpdated() {
    // The total is read again instead of taking the last tween value: a float cannot hold every
    // whole number above 16,777,216, and the balance may have changed during the count.
    if (Coin_Text && engine::Present(gamedata, "MainMenu", "GameData"))
        Coin_Text->text = std::to_string(gamedata->LoadTotalCoin());
    if (Coin_Image) Coin_Image->Stop();
}

void MainMenu::GemUpdate(float value) {
    if (Gems_Text) Gems_Text->text = std::to_string(wallet::Whole(value));
}

void MainMenu::TotalGemUpdated() {
    if (Gems_Text && engine::Present(gamedata, "MainMenu", "GameData"))
        Gems_Text->text = std::to_string(gamedata->LoadTotalGems());
    // Stops what UpdateGems started, even when there is no label or GameData to write the total
    // with.
    if (Gems_Image) Gems_Image->Stop();
}

void MainMenu::RefreshBadge() {
    if (!Achivement_Pending_Base) return;
    // Zero or less hides the badge; a count of 3 shows it with "3" in its first child.
    if (Pending_achiv <= 0) {
        Achivement_Pending_Base->SetActive(false);
        return;
    }
    Achivement_Pending_Base->SetActive(true);
    if (Achivement_Pending_Base->childCount() > 0)
        if (auto* number = Achivement_Pending_Base->GetChild(0)->Get<engine::Text>())
            number->text = std::to_string(Pending_achiv);
}

// ---------------------------------------------------------------- leaderboard, exit, shared steps

void MainMenu::SubmitScore() {
    if (AdEngineInterface::_instance) AdEngineInterface::_instance->ReportScore(Score);
}

void MainMenu::LeaderBoard_Btn() {
    if (!AdEngineInterface::_instance) return;
    // Without a login the tap only asks for one; nothing here goes on to open the leaderboard
    // afterwards.
    if (AdEngineInterface::_instance->is_login)
        AdEngineInterface::_instance->ShowLeaderboard();
    else
        AdEngineInterface::_instance->Login();
}

void MainMenu::Exit_No_Btn() {
    HideAds();
    SetActive(Exit_Prompt, false);
}

void MainMenu::Exit_Yes_Btn() {
    // Closes the prompt and hides the banner, as a "No" does, before quitting.
    Exit_No_Btn();
    world().Quit();
}

void MainMenu::CoomimgSoon(engine::Object* o) {
    if (o == nullptr) return;
    if (auto* clips = o->Get<engine::Animation>()) clips->Play();
}

void MainMenu::HideAds() {
    if (AdEngineInterface::_instance) AdEngineInterface::_instance->HideAds();
}

void MainMenu::UnHideAds() {
    if (AdEngineInterface::_instance) AdEngineInterface::_instance->UnHideAds();
}

engine::Routine MainMenu::PromptOutAnim(engine::Ref<engine::Object> prompt) {
    // Leaves the closing clip 0.4 seconds; a longer one would be cut off. The prompt is tested
    // after the wait because it may be gone by then.
    co_await engine::Seconds(0.4);
    if (prompt) prompt->SetActive(false);
}

void MainMenu::PlayClip(engine::Ref<engine::Object>& prompt, const char* clip) {
    // The clips belong to the prompt's first child, not to the prompt itself; without a child
    // nothing plays.
    if (!prompt || prompt->childCount() == 0) return;
    if (auto* clips = prompt->GetChild(0)->Get<engine::Animation>()) clips->Play(clip);
}

void MainMenu::ClosePrompt(engine::Ref<engine::Object>& prompt, const char* clip) {
    // The clip starts first and the prompt stays active while it runs, so callers must not expect
    // it to be inactive on return. A prompt without clips closes after the same delay.
    PlayClip(prompt, clip);
    if (prompt) StartCoroutine(VELMORRA_OWN(PromptOutAnim), prompt.get());
}
