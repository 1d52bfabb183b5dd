#pragma once
// The heads-up display of the kitchen screen, on its object "Canvas", and the owner of the level's life
// cycle: the task prompt that tells the level's goal, the start of play (door, level timer or customer
// counter), the coin counter, pause and resume, the back key, the exits to the menu or into the same
// level again, the combo bar, the level end with its settlement and continue-by-video offer, and the win
// with its stars, statistics and reward cards.
//
// The class is split over files by concern: UIManager.cpp (set-up, task prompts, play, pause, exits),
// UIManagerCombo.cpp (the combo bar), UIManagerLevelEnd.cpp (level end, settlement, failed panel),
// UIManagerResults.cpp (stars, win and the level-complete panel), UIManagerBooster.cpp (the booster
// prompt and the Fast Cooking countdown) and UIManagerTutorial.cpp (the in-level tutorial, whose steps
// are the table of HudTutorialSteps.cpp).
#include <array>
#include <string>
#include <vector>

#include "kitchen/UIManagerInterface.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

class AccessVariables;
class CustomerHandler;
class GameData;
namespace hud_tutorial {
struct Step;
}

// The fields and calls that the kitchen shares with the HUD are those of UIManagerInterface.
class UIManager : public engine::Behaviour<UIManager, UIManagerInterface> {
public:
    // The HUD of the level screen being played; set by its creation step, empty once it is gone. The same
    // object as UIManagerInterface.Instance, which the kitchen reads.
    static engine::Ref<UIManager> Instance;
    // 1 once the continue-by-video button was pressed in the present attempt; kept across screen loads.
    static int gameovercounter;
    // Brings the statics back to their values at program start.
    static void ResetStatics();
    // The continue-by-video button is pressed (1), or a new attempt or a settled end clears it (0).
    static void SetContinueUsed(bool used);

    // Seconds of the prompts' closing clips before a prompt is hidden.
    static constexpr float kPromptOutSeconds = 0.4f;
    // Seconds of unprompted play that Fast Cooking lasts.
    static constexpr float kFastCookingSeconds = 20;

    // The task prompt with premium ingredients: the prompt, its notebook (states "In" and "Out"), the goal
    // label, one sub-panel per finish mode (each with its label as first child) and the premium icons.
    struct LevelTask {
        engine::Ref<engine::Object> Level_Task_Prompt;
        engine::Ref<engine::Animator> Notebook_Prompt;
        engine::Ref<engine::Text> Earn_coin;
        engine::Ref<engine::Object> Cust_based;
        engine::Ref<engine::Object> Time_based;
        engine::Ref<engine::Object> Cust_Lost_based;
        engine::Ref<engine::Object> Premium_Ingredien;
        engine::Ref<engine::Image> Premium_Ingredient_1, Premium_Ingredient_2, Premium_Ingredient_3,
            Premium_Ingredient_4, Premium_Ingredient_5;
        engine::Ref<engine::Image> divider_1, divider_2, divider_3, divider_4;
    };
    // The task prompt without premium ingredients.
    struct LevelTask2 {
        engine::Ref<engine::Object> Level_Task_Prompt2;
        engine::Ref<engine::Animator> Notebook_Prompt;
        engine::Ref<engine::Text> Earn_coin;
        engine::Ref<engine::Object> Cust_based;
        engine::Ref<engine::Object> Time_based;
        engine::Ref<engine::Object> Cust_Lost_based;
    };
    // The booster fly-in objects and their group.
    struct BoosterAnimation {
        engine::Ref<engine::Object> BoosterAnimation_Prompt;
        engine::Ref<engine::Object> NeverBurn_Move;
        engine::Ref<engine::Object> FaseCooking_Move;
        engine::Ref<engine::Object> InstantServe_Move;
        engine::Ref<engine::Object> DoubleProfit_Move;
    };
    // One reward-card slot of the level-complete panel, and one divider between two cards.
    struct AchivCard {
        engine::Ref<engine::Object> Card;
        engine::Ref<engine::Image> CardIcon;
        engine::Ref<engine::Text> cardAmount;
        engine::Ref<engine::Object> CardParticle;
    };
    struct Divider {
        engine::Ref<engine::Image> div;
    };

    // The rest of the HUD: the group of the level figures, the customer counter's and the timer's groups
    // with the timer label, the pause and booster buttons, the star bar with its three stars, and the
    // combo bar's group, bar, customer label and flying coin.
    engine::Ref<engine::Object> GameDetails;
    engine::Ref<engine::Object> LevelCustomer;
    engine::Ref<engine::Object> LevelTimer;
    engine::Ref<engine::Text> LevelTimer_text;
    engine::Ref<engine::Object> Pause_btn;
    engine::Ref<engine::Object> Booster_Btn_Image;
    engine::Ref<engine::Image> fill_bar;
    engine::Ref<engine::Object> star1, star2, star3;
    engine::Ref<engine::Object> ComboPrompt;
    engine::Ref<engine::Image> Combo_Bar;
    engine::Ref<engine::Text> Combo_Customer_Text;
    engine::Ref<engine::Image> combo_coin;

    // Prompts and panels.
    LevelTask LevelTask_Prompt;
    LevelTask2 LevelTask_Prompt2;
    engine::Ref<engine::Object> Pause_Prompt;
    engine::Ref<engine::Object> Booster_Prompt;
    engine::Ref<engine::Object> PurchaseFail_prompt;
    BoosterAnimation Booster_Animation;
    // The tutorial overlay: its root carries the canvas group whose tap blocking the steps set; the dimmed
    // background, the text box (clips "Box_left_to_right" and "Box_right_to_left") with its label, the
    // arrow, the highlight and the tap-to-continue control over the whole overlay.
    engine::Ref<engine::Object> Tutorial_Prompt;
    engine::Ref<engine::Object> Tutorail_Bg;
    engine::Ref<engine::Animation> Tutorial_Box;
    engine::Ref<engine::Text> Tutorial_Text;
    engine::Ref<engine::Object> Tutorial_Arrow;
    engine::Ref<engine::Object> Tutorial_BlackImage;
    engine::Ref<engine::Object> Tutorial_Tap_Btn;
    engine::Ref<engine::Object> Loading_Screen;
    // The continue-by-video offer and its label.
    engine::Ref<engine::Object> WatchVideo_Prompt;
    engine::Ref<engine::Text> WV_Text;
    // The failed panel: level number, level earnings and hint.
    engine::Ref<engine::Object> LevelFailed;
    engine::Ref<engine::Text> levelFailed_played;
    engine::Ref<engine::Text> LevelFailed_score_Text;
    engine::Ref<engine::Text> levelFailed_Hint;
    // The level-complete panel: its first child plays the panel's clips.
    engine::Ref<engine::Object> LevelComplete;
    engine::Ref<engine::Object> LevelComplete_Text1, LevelComplete_Text2;
    engine::Ref<engine::Object> LevelComplete_Earning, LevelComplete_Tips, LevelComplete_Combo,
        LevelComplete_TotalEarning;
    engine::Ref<engine::Text> LevelComplete_score_Text, Tip, ComboText, TotalEarning;
    // The level number; its parent is the level-number group.
    engine::Ref<engine::Text> levelComplete_played;
    engine::Ref<engine::Object> LevelComplete_Star_1, LevelComplete_Star_2, LevelComplete_Star_3;
    engine::Ref<engine::Object> LevelComplete_Particle_Star_1, LevelComplete_Particle_Star_2,
        LevelComplete_Particle_Star_3, LevelComplete_Particle_Onetime, LevelComplete_Particle_Continue;
    engine::Ref<engine::Object> LevelComplete_Next_Btn, LevelComplete_Replay_Btn, LevelComplete_WV;
    std::array<AchivCard, 5> achivcard;
    std::array<Divider, 4> divider;

    // 1 once the level-complete video has paid in this attempt.
    int Levelcomplete_counterWV = 0;
    // Star thresholds in per cent of the goal.
    int Star1_Percentage = 0;
    int Star2_Percentage = 0;
    int Star3_Percentage = 0;

    // The level state, the saved game and the customer spawner.
    engine::Ref<AccessVariables> access_var;
    engine::Ref<GameData> gamedata;
    engine::Ref<CustomerHandler> chandler;

    static void Bind(engine::Methods<UIManager>& m) {
        VELMORRA_BIND(m, UIManager, Level_Task_Close);
        VELMORRA_BIND(m, UIManager, Level_Task2_Close);
        VELMORRA_BIND(m, UIManager, wait);
        VELMORRA_BIND(m, UIManager, LevelTimerStart);
        VELMORRA_BIND(m, UIManager, PromptOutAnim);
        VELMORRA_BIND(m, UIManager, Pause_Btn);
        VELMORRA_BIND(m, UIManager, Resume_Btn);
        VELMORRA_BIND(m, UIManager, mainMenu_Btn);
        VELMORRA_BIND(m, UIManager, Home_Btn);
        VELMORRA_BIND(m, UIManager, NextLevel_Btn);
        VELMORRA_BIND(m, UIManager, Replay_Btn);
        VELMORRA_BIND(m, UIManager, Cust_UpdateCoins);
        VELMORRA_BIND(m, UIManager, Cust_CoinUpdate);
        VELMORRA_BIND(m, UIManager, Cust_TotalCoinUpdated);
        VELMORRA_BIND(m, UIManager, UpdateCoins);
        VELMORRA_BIND(m, UIManager, CoinUpdate);
        VELMORRA_BIND(m, UIManager, TotalCoinUpdated);
        VELMORRA_BIND(m, UIManager, ParticleActivate);
        VELMORRA_BIND(m, UIManager, ParticleDeActivate);
        VELMORRA_BIND(m, UIManager, ItemsUnlockParticle);
        VELMORRA_BIND(m, UIManager, HideAds);
        VELMORRA_BIND(m, UIManager, UnHideAds);
        VELMORRA_BIND(m, UIManager, TutorailHandler);
        VELMORRA_BIND(m, UIManager, Tuto_Continue);
        VELMORRA_BIND(m, UIManager, TutorialWait);
        // the combo bar
        VELMORRA_BIND(m, UIManager, ComboStart);
        VELMORRA_BIND(m, UIManager, ComboStop);
        VELMORRA_BIND(m, UIManager, ComboStart_Timer);
        VELMORRA_BIND(m, UIManager, Combo_Percent);
        VELMORRA_BIND(m, UIManager, ComboCoinUpdate);
        VELMORRA_BIND(m, UIManager, CoinParticleUpdate1);
        VELMORRA_BIND(m, UIManager, AnimationFinish1);
        // the level end
        VELMORRA_BIND(m, UIManager, waitGameover);
        VELMORRA_BIND(m, UIManager, GameOver);
        VELMORRA_BIND(m, UIManager, GameOver2);
        VELMORRA_BIND(m, UIManager, SetLevelFailedHint);
        VELMORRA_BIND(m, UIManager, LevelFailed_WatchVideo_Btn);
        VELMORRA_BIND(m, UIManager, LevelFailed_WatchVideo_No_Btn);
        VELMORRA_BIND(m, UIManager, LevelFailed_WatchVideo_Reward);
        // the win
        VELMORRA_BIND(m, UIManager, Star_Score);
        VELMORRA_BIND(m, UIManager, StarBarFillUpdate);
        VELMORRA_BIND(m, UIManager, StarBarFillComplete);
        VELMORRA_BIND(m, UIManager, LevelWin);
        VELMORRA_BIND(m, UIManager, StarWait);
        VELMORRA_BIND(m, UIManager, TextAnimation);
        VELMORRA_BIND(m, UIManager, Star);
        VELMORRA_BIND(m, UIManager, AchivedCards);
        VELMORRA_BIND(m, UIManager, LevelComplete_WatchVideo_Btn);
        VELMORRA_BIND(m, UIManager, LevelComplete_WatchVideo_Reward);
        VELMORRA_BIND(m, UIManager, CoinUpdate1);
        VELMORRA_BIND(m, UIManager, TotalCoinUpdated1);
        // the booster prompt
        VELMORRA_BIND(m, UIManager, Booster_Btn);
        VELMORRA_BIND(m, UIManager, Booster_Prompt_Close);
        VELMORRA_BIND(m, UIManager, Booster_PurchaseFail_Close);
        VELMORRA_BIND(m, UIManager, FastCookingTimer);
        VELMORRA_BIND(m, UIManager, InactiveAllBooster);
        VELMORRA_BIND(m, UIManager, BoosterFastCookingUpdateScale);
        VELMORRA_BIND(m, UIManager, BoosterFastCookingFalse);
    }

    // ---- set-up, task prompt, play, pause and exits (UIManager.cpp)

    // Creation step: publishes this HUD and hides every panel. It runs before the level set-up, which
    // writes the labels.
    void Awake() override;
    // Start step, after the level set-up: the star thresholds, then the task prompt.
    void Start() override;
    // Every frame: the back key.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The level earnings: the coins earned by serving and tips, plus the combo bonuses.
    int LevelEarnings() const;

    // Opens the task prompt for the level's finish mode and premium ingredients.
    void SetTask();
    // The task prompts' close buttons.
    void Level_Task_Close();
    void Level_Task2_Close();
    // Play begins: door open, pause and booster buttons, and the timer or the customer counter.
    void wait();
    // The level timer of a time-based level.
    engine::Routine LevelTimerStart();
    // Hides the prompt once its closing clip has played.
    engine::Routine PromptOutAnim(engine::Object* prompt);

    // Counts the coin counter from the number it shows to the level earnings in 0.5 seconds, then shows
    // the exact earnings and renews the star bar.
    void Cust_UpdateCoins() override;
    void Cust_CoinUpdate(float value);
    void Cust_TotalCoinUpdated();
    // The same count at the level's settlement, without the star bar.
    void UpdateCoins();
    void CoinUpdate(float value);
    void TotalCoinUpdated();

    // The premium ingredients' shine on their stands, on and off.
    void ParticleActivate();
    void ParticleDeActivate();
    // The new-item markers of the stands and machines first used in this level.
    void ItemsUnlockParticle();
    // Banner off; banner on unless a tutorial runs.
    void HideAds();
    void UnHideAds();

    void Pause_Btn();
    void Resume_Btn();
    // The exits: to the menu (from the pause prompt and the failed panel), Home and Next (from the
    // level-complete panel), and Replay.
    void mainMenu_Btn();
    void Home_Btn();
    void NextLevel_Btn();
    void Replay_Btn();

    // ---- the in-level tutorial (UIManagerTutorial.cpp)

    // Shows the present step of the in-level tutorial on the overlay and carries out what the step does
    // (banner off first; nothing more while no tutorial runs). Without an overlay on the screen the step
    // still does its part and only the drawing is skipped.
    void TutorailHandler() override;
    // The overlay's tap control.
    void Tuto_Continue();
    // The delayed part of the potato cards' step, 3 seconds after it is reached.
    void TutorialWait();

    // ---- the combo bar (UIManagerCombo.cpp)

    // Starts the combo bar with the present ComboTime as its length. At most one bar runs at a time.
    void ComboStart() override;
    // Stops the bar without paying.
    void ComboStop();
    // The bar: counts ComboTime down (never above the length it started with; standing still while the
    // booster prompt is open) and, once it has run out, pays the combo bonus for three or more customers.
    engine::Routine ComboStart_Timer();
    // Pays the bonus of the combo that has run out.
    void Combo_Percent();
    void ComboCoinUpdate(float value);
    void CoinParticleUpdate1(float alpha);
    void AnimationFinish1();
    // The bonus percentage for the customers of a combo: 0 below 3, 5 x n + 5 up to 8, 50 above.
    static int ComboPercent(int customers);

    // ---- the level end (UIManagerLevelEnd.cpp)

    // The customer-count level has no customers left: the continue offer, or the game over.
    void waitGameover() override;
    // Lets a running combo of three or more pay first, then closes the door and settles a second later.
    void GameOver();
    // The settlement, then the win or the failed panel. A level is settled once per end of play.
    void GameOver2();
    void SetLevelFailedHint();
    // The continue-by-video offer's buttons and its reward.
    void LevelFailed_WatchVideo_Btn();
    void LevelFailed_WatchVideo_No_Btn();
    void LevelFailed_WatchVideo_Reward();

    // ---- stars, the win and the level-complete panel (UIManagerResults.cpp)

    // The star thresholds for the level's goal.
    void SetStarPercntageValue();
    // Renews the HUD star bar from the level earnings.
    void Star_Score() override;
    void StarBarFillUpdate(float value);
    void StarBarFillComplete();
    // The level is won: progress, statistics and the level-complete panel.
    void LevelWin() override;
    engine::Routine StarWait();
    engine::Routine TextAnimation();
    engine::Routine Star();
    // The reward cards, d draws.
    engine::Routine AchivedCards(int draws);
    void SaveExtraCoinEarn();
    void CheckAchivement_19();
    void LevelComplete_WatchVideo_Btn();
    void LevelComplete_WatchVideo_Reward();
    void CoinUpdate1(float value);
    void TotalCoinUpdated1();

    // ---- the booster prompt and the Fast Cooking countdown (UIManagerBooster.cpp)

    // The HUD's booster button: opens the booster prompt (not while paused; in the tutorial only at its
    // booster step).
    void Booster_Btn();
    // Closes the booster prompt; also the end of a booster's fly-in. A prompt that is not open is left
    // as it is.
    void Booster_Prompt_Close();
    // The close button of the purchase-failed prompt; the booster prompt behind it stays open.
    void Booster_PurchaseFail_Close();
    // Fast Cooking: the booster's fly-in, then 20 seconds counted while no prompt is open, the icon's
    // fill showing the time left; then the booster ends.
    engine::Routine FastCookingTimer();
    // Hides the four active-booster icons.
    void InactiveAllBooster();
    // The Fast Cooking fly-in's callbacks: the flying icon's uniform scale, and the end of its flight.
    void BoosterFastCookingUpdateScale(float newValue);
    void BoosterFastCookingFalse();

    // The thresholds in per cent of a goal: {star 1, star 2, star 3}.
    static std::array<int, 3> StarPercentages(int goal);
    // The length of the never-burn streak in the list; a streak that breaks empties the list.
    static int NeverBurnCount(std::vector<int>& levels);

private:
    // Carries out one row of the tutorial table; true when the row goes on to its next step at once.
    bool ShowTutorialStep(const hud_tutorial::Step& row);
    // The box's line "Tap to continue" shows while a tap anywhere goes on from the step shown to the step
    // `current` (the box's text being that line itself aside).
    void ShowTapHint(int current);
    // Counts a label from the number it shows to the level earnings, with the step and the named end.
    void CountCoins(void (UIManager::*update)(float), engine::MethodName complete);
    // The stored served-customer record of the level and the levels won with every customer served.
    void ServedCustomerRecord();
    void ShowSlot(int slot, float x, const std::string& icon, int amount);
    // Closes the task prompt shown (once a level): its notebook and panel go out and play begins.
    void CloseTaskPrompt(const engine::Ref<engine::Object>& prompt,
                         const engine::Ref<engine::Animator>& notebook);

    // This end of play is settled (or the level was left): nothing settles it again.
    bool settled_ = false;
    // Where the tutorial's text box rests, once a step has shown it.
    engine::Vec3 boxRest_{};
    bool boxRestKnown_ = false;
    // The step the tutorial's overlay shows.
    int shownStep_ = -1;
    // The task prompt has been closed.
    bool taskClosed_ = false;
    // The lifetime served-customer count when the level began.
    int servedAtStart_ = 0;
};
