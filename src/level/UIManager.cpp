/*
 * Drives a level's HUD from the task prompt to the exits. Awake hides the panels, Start opens the
 * task prompt with play stopped; closing it allows play again and, half a second later, wait opens
 * the kitchen door and starts the clock of a timed level. The clock ends in GameOver; the coin
 * counter runs from the number on its label to LevelEarnings. Pause, resume and the exits share
 * the time scale, isPrompt and the static flags of AccessVariables, so what one sets another must
 * undo.
 */
#include "level/UIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/CustomerHandler.h"
#include "kitchen/TweenStep.h"
#include "level/AdEngineInterface.h"
#include "level/AdLoadingInterface.h"
#include "level/BackKey.h"
#include "level/BoosterHandler.h"
#include "level/HudLessonLock.h"
#include "level/HudParts.h"
#include "level/VideoAdCallingInterface.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/SoundManagerInterface.h"
#include "shared/TutorialSteps.h"

engine::Ref<UIManager> UIManager::Instance;
// Static, so it outlives the screen: the exits that abandon or replay a level put it back to 0
// through SetContinueUsed.
int UIManager::gameovercounter = 0;

void UIManager::ResetStatics() {
    Instance.reset();
    UIManagerInterface::Instance.reset();
    gameovercounter = 0;
}

void UIManager::SetContinueUsed(bool used) { gameovercounter = used ? 1 : 0; }

namespace hud {

// The whole label must be one integer: "120" gives 120, while an empty text, "120 coins" or a
// number too large for an int gives 0.
int Shown(const engine::Text& label) {
    int value = 0;
    const std::string& t = label.text;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc() && end == t.data() + t.size() ? value : 0;
}

// Null for an unset prompt or one without children, so callers test the result before they use it.
engine::Animation* FirstChildClips(const engine::Ref<engine::Object>& prompt) {
    if (!prompt || prompt->childCount() == 0) return nullptr;
    return prompt->GetChild(0)->Get<engine::Animation>();
}

void PlayFirstChildClip(const engine::Ref<engine::Object>& prompt, const std::string& clip) {
    if (engine::Animation* clips = FirstChildClips(prompt); clips != nullptr && clips->HasClip(clip))
        clips->Play(clip);
}

// The scale shrinks as the art grows: with divisor 200, art of 80 by 50 gets 1 - 80/200 = 0.6 and
// shows as 48 by 30. The larger side must stay below the divisor, since the scale reaches 0 there.
// The sprite has to be set before the call, because the size is taken from it.
void SizeIcon(engine::Image& icon, float divisor) {
    engine::RectTransform* rect = engine::SetArtSize(icon);
    if (rect == nullptr) return;
    const float scale = 1 - std::max(rect->size.x, rect->size.y) / divisor;
    icon.object().SetLocalScale({scale, scale, scale});
}

void StopLevelMusic() {
    if (SoundManagerInterface::instance) SoundManagerInterface::instance->Bgm_Ingame_STOPSound();
}

// The payout is handed on, not run here. If the canvas or its video component is missing, it is
// dropped without being called.
void AskForVideo(std::function<void()> payout) {
    engine::Object* canvas = engine::Find("Canvas");
    if (VideoAdCallingInterface* video = canvas ? canvas->Get<VideoAdCallingInterface>() : nullptr;
        engine::Present(video, "UIManager", "VideoAdCalling"))
        video->AskVideo(std::move(payout));
}

}  // namespace hud

using hud::PlaySound;
using hud::SetActive;
using hud::SetText;

namespace {

using LevelFinish = level_table::LevelFinish;

constexpr float kCoinCountSeconds = 0.5f;
// Seconds between the closing of the task prompt and wait, which starts the level proper.
constexpr float kPlayDelay = 0.5f;
// Seconds left on the clock below which the kitchen door is half closed.
constexpr float kDoorHalfCloseBelow = 30;
// From this level on the booster button shows; on exactly this level wait may also start the
// booster lesson.
constexpr int kFirstBoosterLevel = 9;
using tutorial::kTapBoosterStep;
constexpr float kPremiumIconDivisor = 200;

// Where the premium icons and the dividers between them sit, for 1 to 5 icons.
struct PremiumLayout {
    // For n icons the first n places and the first n - 1 dividers count; the other entries are
    // filler that SetTask doesn't read.
    std::array<engine::Vec3, 5> icons;
    std::array<engine::Vec3, 4> dividers;
};
// The row for n icons is at index n - 1. Divider k stands between icons k and k + 1: with three
// icons, the divider at x -49.7 lies between the icons at -67.7 and -1.3.
constexpr std::array<PremiumLayout, 5> kPremiumLayouts = {{
    {{{{-1.3f, -0.4f}}}, {}},
    {{{{-47.3f, 1.8f}, {33.6f, -1.3f}}}, {{{-17.6f, -42.7f}}}},
    {{{{-67.7f, 0.4f}, {-1.3f, -0.4f}, {70.1f, -3.5f}}}, {{{-49.7f, -40.5f}, {22.6f, -39.7f}}}},
    {{{{-95.9f, -2.6f}, {-34.1f, -1.8f}, {30, 1}, {102, -5}}}, {{{-76, -45}, {-14, -43}, {55, -44}}}},
    {{{{-130.9f, -0.4f}, {-67.7f, 0.4f}, {-1.3f, -1.1f}, {75.9f, -0.9f}, {132.2f, -1.3f}}},
     {{{-110.3f, -39.8f}, {-48.2f, -39.7f}, {22.1f, -42.1f}, {88.7f, -39.8f}}}},
}};

using engine::FindComponent;

// A float as the task prompt shows it: whole numbers without decimals, others as short as they read back.
std::string FloatText(float value) {
    // 60 gives "60" and 37.5 gives "37.5". The fallback, std::to_string, would write six decimals.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// The remaining time as minutes and seconds, "mm:ss", the fraction of a second cut off.
std::string TimerText(float seconds) {
    // 95.7 becomes 95 and shows as "01:35". The clock's last step can take the time below 0, which
    // is held at 0 here. Minutes wrap at 60, so the text is meant for times under an hour.
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", (whole / 60) % 60, whole % 60);
    return buffer;
}

// The figure goes to the panel's first child; if that child carries no text, the panel still
// shows, without the figure.
void ShowMode(const engine::Ref<engine::Object>& panel, const std::string& figure) {
    if (!panel) return;
    panel->SetActive(true);
    if (panel->childCount() > 0)
        if (auto* label = panel->GetChild(0)->Get<engine::Text>()) label->text = figure;
}

void PlayNotebook(const engine::Ref<engine::Animator>& notebook, const char* state) {
    if (notebook && notebook->HasState(state)) notebook->Play(state);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void UIManager::Awake() {
    Instance = this;
    UIManagerInterface::Instance = this;
    // Both helpers are found by object name, so the screen must hold objects with exactly these
    // names.
    gamedata = FindComponent<GameData>("GameData");
    access_var = FindComponent<AccessVariables>("PositionController");
    ComboAmount = 0;
    ComboEarning = 0;

    // The three mode panels of the first task prompt are in this list because SetTask, when it
    // uses that prompt, turns on the one it needs and hides none. The panels of the second prompt
    // are hidden in SetTask itself.
    for (const engine::Ref<engine::Object>& o : {PurchaseFail_prompt,
                                                 LevelComplete,
                                                 LevelFailed,
                                                 Recipe_Prompt,
                                                 LevelTimer,
                                                 LevelCustomer,
                                                 Pause_Prompt,
                                                 NeverBurn_Active,
                                                 FastCooking_Active,
                                                 DoubleProfit_Active,
                                                 InstaneServe_Active,
                                                 Loading_Screen,
                                                 ComboPrompt,
                                                 Tutorial_Prompt,
                                                 Booster_Prompt,
                                                 BoosterActive_Prompt,
                                                 WatchVideo_Prompt,
                                                 Booster_Animation.NeverBurn_Move,
                                                 Booster_Animation.FaseCooking_Move,
                                                 Booster_Animation.InstantServe_Move,
                                                 Booster_Animation.DoubleProfit_Move,
                                                 star1,
                                                 star2,
                                                 star3,
                                                 LevelComplete_Particle_Continue,
                                                 LevelComplete_Particle_Onetime,
                                                 LevelComplete_Particle_Star_1,
                                                 LevelComplete_Particle_Star_2,
                                                 LevelComplete_Particle_Star_3,
                                                 LevelTask_Prompt.Level_Task_Prompt,
                                                 LevelTask_Prompt2.Level_Task_Prompt2,
                                                 LevelTask_Prompt.Cust_based,
                                                 LevelTask_Prompt.Time_based,
                                                 LevelTask_Prompt.Cust_Lost_based})
        SetActive(o, false);
    SetActive(GameDetails, true);
    SetActive(Booster_Animation.BoosterAnimation_Prompt, true);

    // CountCoins starts from the number on this label, so the level's first count runs up from 0.
    SetText(Total_Coin_Text, "0");
    if (fill_bar) fill_bar->SetFillAmount(0);
    SetActive(combo_coin, false);
    isPrompt = false;
    IsBooterPrompt = false;
    // Takes back the flag that NextLevel_Btn raised when the previous level was left.
    GameData::SetLevelWinNext(false);
}

void UIManager::Start() {
    chandler = FindComponent<CustomerHandler>("CustomerController");
    // The thresholds come from this level's goal, which the level set-up has fetched by now.
    SetStarPercntageValue();
    // Read before play starts, so a later reading minus this one is what has been added since.
    if (engine::Present(gamedata, "UIManager", "GameData"))
        servedAtStart_ = Wallet(*gamedata).Get(wallet::Counter::TotalServe_Customer);
    // Both buttons stay away while the task prompt is up; wait brings them in once the level runs.
    SetActive(Pause_btn, false);
    SetActive(Booster_Btn_Image, false);
    ParticleDeActivate();
    SetTask();
}

void UIManager::OnDestroy() {
    // A new screen's UIManager may already have put itself here in its Awake. Clearing without the
    // comparison would then wipe the new pointer instead of the old one.
    if (Instance == this) Instance.reset();
    if (UIManagerInterface::Instance == this) UIManagerInterface::Instance.reset();
}

// Coins from dishes plus combo coins: 120 and 15 give 135. If the reference taken in Awake is
// empty, the object is looked up again; when that fails too, the dish part counts as 0.
int UIManager::LevelEarnings() const {
    const AccessVariables* access = access_var.get();
    if (access == nullptr && engine::World::exists())
        access = FindComponent<AccessVariables>("PositionController");
    return (access ? access->Recent_Goal : 0) + ComboAmount;
}

// ---------------------------------------------------------------- task prompt

void UIManager::SetTask() {
    // A screen without the task prompts (a bare kitchen) runs its level as it is.
    if (!LevelTask_Prompt.Level_Task_Prompt && !LevelTask_Prompt2.Level_Task_Prompt2) return;
    // A copy of the chosen ingredients; without GameData it is empty, which leads to the plain
    // prompt.
    const std::vector<int> premium = engine::Present(gamedata, "UIManager", "GameData")
                                         ? gamedata->No_Of_Premium_Ingredients_added
                                         : std::vector<int>{};
    // Both conditions matter: with ingredients chosen but no premium prompt on the screen, the
    // plain prompt is used and no stock is spent.
    const bool withPremium = !premium.empty() && LevelTask_Prompt.Level_Task_Prompt;

    engine::Ref<engine::Object> prompt;
    engine::Ref<engine::Text> goalLabel;
    engine::Ref<engine::Object> custBased, timeBased, lostBased;
    // Either prompt has the goal's label and the three mode panels.
    auto takeGoal = [&](const auto& task) {
        goalLabel = task.Earn_coin;
        custBased = task.Cust_based;
        timeBased = task.Time_based;
        lostBased = task.Cust_Lost_based;
    };
    if (withPremium) {
        LevelTask& task = LevelTask_Prompt;
        prompt = task.Level_Task_Prompt;
        takeGoal(task);
        prompt->SetActive(true);
        PlayNotebook(task.Notebook_Prompt, "In");
    } else {
        LevelTask2& task = LevelTask_Prompt2;
        prompt = task.Level_Task_Prompt2;
        takeGoal(task);
        // Awake doesn't hide these three, so they are cleared here before the switch below turns
        // on the one for the level's mode.
        SetActive(custBased, false);
        SetActive(timeBased, false);
        SetActive(lostBased, false);
        if (prompt) prompt->SetActive(true);
        PlayNotebook(task.Notebook_Prompt, "In");
    }
    hud::PlayFirstChildClip(prompt, "Level_Details_Prompt_in");
    // Play stays off while the prompt is read; CloseTaskPrompt turns it on again.
    AccessVariables::SetGamePlay(false);
    PlaySound("PromptIncoming");
    // Keeps OnApplicationPause from opening the pause panel over the task prompt.
    isPrompt = true;

    const std::string goal = std::to_string(AccessVariables::Goal);
    // Without AccessVariables the level counts as having no mode, so no panel or goal text is
    // written, though the prompt itself is already open.
    switch (engine::Present(access_var, "UIManager", "AccessVariables") ? access_var->Level_Finish
                                                                        : LevelFinish::Null) {
        case LevelFinish::Time_Based:
            // A goal of 300 in 90 seconds reads "300 COINS WITHIN", with "90" on the time panel.
            ShowMode(timeBased, FloatText(AccessVariables::LevelTime));
            SetText(goalLabel, goal + " COINS WITHIN");
            break;
        case LevelFinish::Total_Customer_Based:
            ShowMode(custBased, std::to_string(access_var->Total_Customer));
            SetText(goalLabel, goal + " COINS WITH");
            break;
        case LevelFinish::Customer_Lost_Based:
            ShowMode(lostBased, "0");
            SetText(goalLabel, goal + "earn from customer");
            break;
        case LevelFinish::Null:
            if (!withPremium) return;
            break;
    }
    // The plain prompt is complete at this point; all that follows spends and shows premium stock.
    if (!withPremium) return;

    // The premium icons, one stock unit used per chosen ingredient.
    LevelTask& task = LevelTask_Prompt;
    const int n = static_cast<int>(premium.size());
    // The layout table ends at five icons. With six ingredients the icon area is hidden and the
    // method leaves before the loop, so none of them is taken from stock.
    if (n < 1 || n > 5) {
        SetActive(task.Premium_Ingredien, false);
        return;
    }
    SetActive(task.Premium_Ingredien, true);
    const std::array<engine::Ref<engine::Image>, 5> icons = {
        task.Premium_Ingredient_1, task.Premium_Ingredient_2, task.Premium_Ingredient_3,
        task.Premium_Ingredient_4, task.Premium_Ingredient_5};
    const std::array<engine::Ref<engine::Image>, 4> dividers = {task.divider_1, task.divider_2,
                                                                task.divider_3, task.divider_4};
    const PremiumLayout& layout = kPremiumLayouts[static_cast<std::size_t>(n - 1)];
    for (int k = 0; k < n; ++k) {
        // The same ID names the stock entry and the sprite. An ID listed twice spends two units
        // and fills two icons.
        const std::string id = std::to_string(premium[static_cast<std::size_t>(k)]);
        // A stock is never taken below 0; the level set-up has already left out the unstocked ones.
        Wallet(*gamedata).SpendPrimium(id, 1);
        // The unit is spent before this test, so a missing icon object doesn't change what is
        // taken from stock.
        if (const engine::Ref<engine::Image>& icon = icons[static_cast<std::size_t>(k)]) {
            icon->sprite = "Food objects/" + id;
            icon->object().SetActive(true);
            hud::SizeIcon(*icon, kPremiumIconDivisor);
            icon->object().SetLocalPosition(layout.icons[static_cast<std::size_t>(k)]);
        }
    }
    for (int k = n; k < 5; ++k) SetActive(icons[static_cast<std::size_t>(k)], false);
    // One divider fewer than icons: with three icons, dividers 0 and 1 show and 2 and 3 are
    // hidden.
    for (int k = 0; k < 4; ++k) {
        const engine::Ref<engine::Image>& d = dividers[static_cast<std::size_t>(k)];
        SetActive(d, k < n - 1);
        if (d && k < n - 1) d->object().SetLocalPosition(layout.dividers[static_cast<std::size_t>(k)]);
    }
}

void UIManager::Level_Task_Close() {
    CloseTaskPrompt(LevelTask_Prompt.Level_Task_Prompt, LevelTask_Prompt.Notebook_Prompt);
}

void UIManager::Level_Task2_Close() {
    CloseTaskPrompt(LevelTask_Prompt2.Level_Task_Prompt2, LevelTask_Prompt2.Notebook_Prompt);
}

// Shared by both prompts' close buttons. Play is allowed at once, but the door, the buttons and
// the clock wait for the delayed call to wait.
void UIManager::CloseTaskPrompt(const engine::Ref<engine::Object>& prompt,
                                const engine::Ref<engine::Animator>& notebook) {
    // The prompt stays on screen while its closing clip plays, so a second tap can arrive. Without
    // this guard it would schedule wait twice, and a timed level would get two clocks running down
    // the same time.
    if (taskClosed_) return;
    taskClosed_ = true;
    HideAds();
    PlayNotebook(notebook, "Out");
    hud::PlayFirstChildClip(prompt, "Level_Details_Prompt_out");
    if (prompt) StartCoroutine(VELMORRA_OWN(PromptOutAnim), prompt.get());
    AccessVariables::SetGamePlay(true);
    PlaySound("PromptOutgoing");
    Invoke(VELMORRA_OWN(wait), kPlayDelay);
}

engine::Routine UIManager::PromptOutAnim(engine::Object* prompt) {
    // The reference is taken before the wait and tested after it, as the prompt may be gone by the
    // time the clip has ended.
    engine::Ref<engine::Object> target(prompt);
    co_await engine::Seconds(kPromptOutSeconds);
    if (target) target->SetActive(false);
}

// ---------------------------------------------------------------- play

void UIManager::wait() {
    // From here on, sending the game to the background opens the pause panel.
    isPrompt = false;
    if (engine::Present(access_var, "UIManager", "AccessVariables")) access_var->KitchenDoorOpen();
    ParticleActivate();
    // In a lesson the booster button is left as Start set it, hidden.
    if (MainMenuInterface::isTutorial) {
        SetActive(Pause_btn, false);
    } else {
        SetActive(Pause_btn, true);
        SetActive(Booster_Btn_Image, AccessVariables::LevelValue >= kFirstBoosterLevel);
    }
    // Runs after the buttons are set: if the lesson had already begun, the branch above would hide
    // the pause button and leave the booster button hidden, the very one this lesson is about.
    if (AccessVariables::LevelValue == kFirstBoosterLevel &&
        engine::Present(gamedata, "UIManager", "GameData") &&
        !gamedata->LoadTutorial_Level(kFirstBoosterLevel)) {
        MainMenuInterface::BeginTutorial(kTapBoosterStep);
        TutorailHandler();
    }
    if (engine::Present(access_var, "UIManager", "AccessVariables")) {
        if (access_var->Level_Finish == LevelFinish::Total_Customer_Based) {
            SetActive(LevelCustomer, true);
            // Customers still to come: 20 in all with 3 already generated shows 17.
            SetText(RemainingCust_Text,
                    std::to_string(access_var->Total_Customer - access_var->Customer_Genrated));
        } else if (access_var->Level_Finish == LevelFinish::Time_Based) {
            StartCoroutine(VELMORRA_OWN(LevelTimerStart));
        }
        if (!access_var->NewItems.empty()) ItemsUnlockParticle();
    }
}

void UIManager::ItemsUnlockParticle() {
    if (!engine::Present(access_var, "UIManager", "AccessVariables")) return;
    // The list may hold empty references, and a stand without an "ItemUnlock" child is skipped.
    for (const engine::Ref<engine::Object>& item : access_var->NewItems)
        if (item)
            if (engine::Object* marker = item->Child("ItemUnlock")) marker->SetActive(true);
}

// Takes each frame's time off the static LevelTime, so the time left is open to other code as
// well. While the game is paused the loop keeps waiting frame by frame without counting.
engine::Routine UIManager::LevelTimerStart() {
    SetActive(LevelTimer, true);
    while (AccessVariables::LevelTime > 0) {
        if (!AccessVariables::isGamePause) {
            AccessVariables::SetLevelTime(AccessVariables::LevelTime - engine::Time::deltaTime());
            SetText(LevelTimer_text, TimerText(AccessVariables::LevelTime));
            // Asked again each frame under 30 seconds until isShutter is set.
            if (engine::Present(access_var, "UIManager", "AccessVariables") && !access_var->isShutter &&
                AccessVariables::LevelTime < kDoorHalfCloseBelow)
                access_var->KitchenDoorHalfClose();
        }
        // Leaves in the same frame in which the time runs out, instead of after one more.
        if (AccessVariables::LevelTime <= 0) break;
        co_await engine::NextFrame();
    }
    // The time is marked as finished and play is stopped before the customers are removed and
    // GameOver runs, so both calls already find the level in its ended state.
    isTimeFinish = true;
    SetActive(LevelTimer, false);
    AccessVariables::SetGamePlay(false);
    if (engine::Present(chandler, "UIManager", "CustomerHandler")) chandler->CustomerRemove();
    GameOver();
}

// ---------------------------------------------------------------- coin counter

void UIManager::CountCoins(void (UIManager::*update)(float), engine::MethodName complete) {
    // Counts from the number now on the label to the earnings at this moment, say from 40 to 65 in
    // half a second. The target is fixed when the count starts; the completion method therefore
    // reads LevelEarnings again and picks up coins earned meanwhile.
    if (!Total_Coin_Text) return;
    engine::Tween::Value(object(), static_cast<float>(hud::Shown(*Total_Coin_Text)),
                         static_cast<float>(LevelEarnings()), kCoinCountSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(TweenStep(*this, update))
        .OnComplete(object(), complete);
}

// Unlike UpdateCoins, this count ends by rating the stars again.
void UIManager::Cust_UpdateCoins() {
    CountCoins(&UIManager::Cust_CoinUpdate, VELMORRA_OWN(Cust_TotalCoinUpdated));
}

void UIManager::Cust_CoinUpdate(float value) {
    // The cast cuts the fraction, so a count passing 52.8 shows 52.
    SetText(Total_Coin_Text, std::to_string(static_cast<int>(value)));
}

void UIManager::Cust_TotalCoinUpdated() {
    // Written before Star_Score, so the label holds the exact sum when the stars are rated.
    SetText(Total_Coin_Text, std::to_string(LevelEarnings()));
    Star_Score();
}

void UIManager::UpdateCoins() { CountCoins(&UIManager::CoinUpdate, VELMORRA_OWN(TotalCoinUpdated)); }

void UIManager::CoinUpdate(float value) { SetText(Total_Coin_Text, std::to_string(static_cast<int>(value))); }

void UIManager::TotalCoinUpdated() { SetText(Total_Coin_Text, std::to_string(LevelEarnings())); }

// ---------------------------------------------------------------- premium shine and banner

namespace {
// Stands are the children of "Items" named by ingredient ID, such as "7". An ID without a stand is
// passed over; one listed twice is visited twice, which does no harm to callers that switch things
// on or off.
template <class F>
void ForEachPremiumStand(const engine::Ref<GameData>& data, F&& f) {
    if (!engine::Present(data, "UIManager", "GameData")) return;
    engine::Object* items = engine::Find("Items");
    if (!engine::Present(items, "UIManager", "Items")) return;
    for (int id : data->No_Of_Premium_Ingredients_added)
        if (engine::Object* stand = items->Child(std::to_string(id))) f(*stand);
}
}  // namespace

void UIManager::ParticleActivate() {
    ForEachPremiumStand(gamedata, [](engine::Object& stand) {
        if (engine::Object* shine = stand.Child("Shine")) shine->SetActive(true);
    });
}

// Also hides the "ItemUnlock" markers of these stands. ParticleActivate turns on the shine alone,
// so after a pause those markers stay hidden.
void UIManager::ParticleDeActivate() {
    ForEachPremiumStand(gamedata, [](engine::Object& stand) {
        if (engine::Object* shine = stand.Child("Shine")) shine->SetActive(false);
        if (engine::Object* marker = stand.Child("ItemUnlock")) marker->SetActive(false);
    });
}

void UIManager::HideAds() {
    if (AdEngineInterface::_instance) AdEngineInterface::_instance->HideAds();
}

void UIManager::UnHideAds() {
    // HideAds has no such test: during a lesson ads can be hidden but not brought back.
    if (MainMenuInterface::isTutorial) return;
    if (AdEngineInterface::_instance) AdEngineInterface::_instance->UnHideAds();
}

// ---------------------------------------------------------------- pause, back key

void UIManager::Pause_Btn() {
    // Once the level's end has begun (play stopped, or the last customer gone in the frame before the
    // spawner stops it) the pause does nothing: its menu button would leave the level before it is
    // settled, a won level unpaid. The end goes on to its settlement and its panel.
    const bool ended = !AccessVariables::isGamePlay || (access_var && access_var->LastCustomerGone());
    // Play is also stopped while the task prompt is up, so stopped play is taken as the level's
    // end only once that prompt has been closed.
    if (MainMenuInterface::isTutorial || (taskClosed_ && ended)) return;
    UnHideAds();
    ParticleDeActivate();
    // The pause is held in two places, the time scale and the pause flag that the level clock
    // tests. Resume_Btn, mainMenu_Btn and Replay_Btn each reset both.
    engine::Time::SetTimeScale(0);
    AccessVariables::SetGamePause(true);
    PlaySound("Button");
    SetActive(Booster_Btn_Image, false);
    SetActive(Pause_btn, false);
    SetActive(Pause_Prompt, true);
    isPrompt = true;
    PlaySound("PromptIncoming");
}

// Undoes Pause_Btn step by step. The booster button returns only from level 9 on, the same limit
// that wait uses.
void UIManager::Resume_Btn() {
    HideAds();
    engine::Time::SetTimeScale(1);
    ParticleActivate();
    AccessVariables::SetGamePause(false);
    if (AccessVariables::LevelValue > kFirstBoosterLevel - 1) SetActive(Booster_Btn_Image, true);
    SetActive(Pause_btn, true);
    isPrompt = false;
    PlaySound("Button");
    SetActive(Pause_Prompt, false);
}

// Pause_Btn sets isPrompt when it opens the panel, so leaving the game and coming back opens it
// once, not twice.
void UIManager::OnApplicationPause(bool /*paused*/) {
    // Either direction: the game pauses unless a prompt is open already.
    if (!isPrompt) Pause_Btn();
}

void UIManager::Update() {
    // A step that the kitchen moved on while its box shows (a customer served) may now go on with a tap.
    if (Tutorial_Prompt && Tutorial_Prompt->activeSelf()) ShowTapHint(MainMenuInterface::tuto_Count);
    // The back key, held, closes one thing a frame: the one drawn on top. A lesson keeps it while it
    // shows or waits for one control.
    if (!world().input().GetKey(engine::Key::Back) || backkey::LessonKeepsKey(*this, &hud_lesson::Allowed))
        return;
    const BoosterAnimation& fly = Booster_Animation;
    const bool flying = hud::IsActive(fly.NeverBurn_Move) || hud::IsActive(fly.FaseCooking_Move) ||
                        hud::IsActive(fly.InstantServe_Move) || hud::IsActive(fly.DoubleProfit_Move);
    // The booster panel's own handler, needed below for its info prompt, which closes separately
    // from the panel.
    BoosterHandler* boosters = Booster_Prompt ? Booster_Prompt->Get<BoosterHandler>() : nullptr;
    // While a booster flies in, its end closes the panel; over the continue offer the panel stays.
    std::function<void()> closeBoosters;
    // Left empty, this makes the booster panel an entry that the key cannot close.
    if (!flying && !hud::IsActive(WatchVideo_Prompt)) closeBoosters = [this] { Booster_Prompt_Close(); };
    // An entry without a close action still takes part: when it is on top, the key does nothing
    // and the panels beneath it stay open.
    std::vector<backkey::Closable> open = {
        {Recipe_Prompt.get(), [this] { SetActive(Recipe_Prompt, false); }},
        // The task prompt's only button starts the level; the results, the continue offer (whose NO
        // ends the level) and the loading screen ask the player to choose; none is closed by the key.
        {LevelTask_Prompt.Level_Task_Prompt.get(), nullptr},
        {LevelTask_Prompt2.Level_Task_Prompt2.get(), nullptr},
        {Pause_Prompt.get(), [this] { Resume_Btn(); }},
        {WatchVideo_Prompt.get(), nullptr},
        {LevelFailed.get(), nullptr},
        {LevelComplete.get(), nullptr},
        {Loading_Screen.get(), nullptr},
        {Booster_Prompt.get(), closeBoosters},
        {boosters ? boosters->Info_Prompt.get() : nullptr, [boosters] { boosters->InfoPrompt_Close(); }},
        {PurchaseFail_prompt.get(),
         [this] {
             hud::PlaySound("CloseButton");
             SetActive(PurchaseFail_prompt, false);
         }},
        // A lesson's overlay that holds the taps holds the key as well.
        {backkey::LessonHoldsTaps(Tutorial_Prompt), nullptr},
    };
    // The ad prompts exist apart from this screen, so they join the list only while their owner
    // does. Of the three, only the sorry prompt can be closed by the key.
    if (AdLoadingInterface* ads = AdLoadingInterface::instance.get()) {
        open.push_back({ads->SorryPrompt.get(), [ads] { ads->SorryOk(); }});
        open.push_back({ads->LoadingPrompt.get(), nullptr});
        open.push_back({ads->InterLoadingPrompt.get(), nullptr});
    }
    if (const backkey::Closable* top = backkey::Topmost(open); top && top->close) top->close();
}

// ---------------------------------------------------------------- exits

void UIManager::mainMenu_Btn() {
    hud::StopLevelMusic();
    // A level left by its menu button stops at once and is never settled.
    AccessVariables::SetGamePlay(false);
    // A clock left running would reach zero behind the loading screen and call GameOver.
    StopCoroutine(VELMORRA_OWN(LevelTimerStart));
    ComboStop();
    // These calls may still be waiting for their delay; wait would otherwise open the kitchen door
    // of a level already left.
    for (engine::MethodName pending : {VELMORRA_OWN(wait), VELMORRA_OWN(GameOver), VELMORRA_OWN(GameOver2)})
        CancelInvoke(pending);
    settled_ = true;

    GameData::SetBackFromLevel(true);
    // The pause panel leads here with the time scale at 0, which would otherwise carry over to
    // what comes next.
    engine::Time::SetTimeScale(1);
    SetContinueUsed(false);
    AccessVariables::SetGamePause(false);
    isPrompt = false;
    // The choice is forgotten, but the units that SetTask took from stock are not returned here.
    if (engine::Present(gamedata, "UIManager", "GameData")) gamedata->No_Of_Premium_Ingredients_added.clear();
    if (AccessVariables::LevelValue > kFirstBoosterLevel - 1) SetActive(Booster_Btn_Image, false);
    SetActive(Pause_btn, false);
    SetActive(Pause_Prompt, false);
    SetActive(LevelComplete, false);
    // No screen is loaded in this method; it hands over to the loading screen by showing it.
    SetActive(Loading_Screen, true);
}

// During a lesson the button works at two steps, after level 2 and after level 8, and moves the
// lesson on to the matching store step. At any other step the tap is ignored.
void UIManager::Home_Btn() {
    if (MainMenuInterface::isTutorial) {
        const int step = MainMenuInterface::tuto_Count;
        if (step == tutorial::kLevel2NextStep)
            MainMenuInterface::SetTutorialStep(tutorial::kPotatoStoreStep);
        else if (step == tutorial::kLevel8NextStep)
            MainMenuInterface::SetTutorialStep(tutorial::kBoosterStoreStep);
        else
            return;
    }
    GameData::SetBackFromLevel(true);
    SetActive(LevelComplete, false);
    SetActive(Loading_Screen, true);
}

void UIManager::NextLevel_Btn() {
    // Being a reference, it shows the new step once the first block has moved the lesson to the
    // map, so the second test is made against that step and not the one the tap began with.
    const int& step = MainMenuInterface::tuto_Count;  // read afresh at each test
    if (MainMenuInterface::isTutorial && step == tutorial::kLevel1NextStep) {
        MainMenuInterface::SetTutorialStep(tutorial::kMapLevel2Step);
        GameData::SetBackFromLevel(true);
        SetActive(LevelComplete, false);
        SetActive(Loading_Screen, true);
    }
    if (!MainMenuInterface::isTutorial || step == tutorial::kLevel2NextStep ||
        step == tutorial::kLevel8NextStep) {
        // Outside a lesson the level is left in the same way, with no step to advance.
        if (MainMenuInterface::isTutorial) MainMenuInterface::NextTutorialStep();
        GameData::SetBackFromLevel(true);
        SetActive(LevelComplete, false);
        SetActive(Loading_Screen, true);
    }
    Levelcomplete_counterWV = 0;
    // Set whichever branches ran; the next level's Awake clears it again.
    GameData::SetLevelWinNext(true);
}

void UIManager::Replay_Btn() {
    if (MainMenuInterface::isTutorial) return;
    // With the list emptied, a replay opens with the plain task prompt and spends no premium stock
    // unless ingredients are chosen again.
    if (engine::Present(gamedata, "UIManager", "GameData")) gamedata->No_Of_Premium_Ingredients_added.clear();
    // Time scale and pause flag are reset before the screen is loaded, so the new level doesn't
    // begin frozen.
    engine::Time::SetTimeScale(1);
    SetContinueUsed(false);
    Levelcomplete_counterWV = 0;
    AccessVariables::SetGamePause(false);
    PlaySound("Button");
    world().LoadScreen("WorkStart");
    PlaySound("PromptOutgoing");
    hud::PlayFirstChildClip(LevelComplete, "LevelComplete_Prompt_out");
    if (LevelComplete) StartCoroutine(VELMORRA_OWN(PromptOutAnim), LevelComplete.get());
}
