#pragma once
// The hub of the menu screen "MainMenu", on its object "Canvas": what the player sees on arrival (the
// title, a resumed tutorial step or the level screen), the store lists, the machine gate in front of a
// chosen level, the menu's prompts, the coin and cap counters, the back key, the leaderboard, the menu's
// video offer with its reward, and the settings with the privacy view.
//
// Its operations are spread over files by subject: MainMenu.cpp (arrival, counters, leaderboard, exit),
// MainMenuPrompts.cpp (gate, level and machine-buy prompts, store entries, achievements, recipe book),
// MainMenuBackKey.cpp, MainMenuVideo.cpp (video offer, reward, settings, privacy), MainMenuTutorial.cpp
// and MainMenuDailyReward.cpp; the rate-us prompt's are those of its base RateUsHub (RateUsHub.cpp).
#include <string>
#include <vector>

#include "kitchen/AccessVariables.h"
#include "level/BackKey.h"
#include "menu/RateUsHub.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "shared/MainMenuInterface.h"

class GameData;
class LevelDetailPrompt;

// The tutorial step (isTutorial, tuto_Count) and the store lists (MachineID, FoodID_List, Boosters_List)
// are the statics of MainMenuInterface, which the kitchen and the HUD read. The rate-us prompt, the
// feedback form, the stars picked and their handlers are RateUsHub's.
class MainMenu : public engine::Behaviour<MainMenu, MainMenuInterface>, public RateUsHub {
public:
    // Shared between screens; all false or 0 when the run starts.
    static bool isStoryFinish;  // the story has been seen (the stored "StoryFinish", read on arrival)
    static int Pending_achiv;   // claimable achievement items, shown on the badge
    // The claimable items are counted afresh.
    static void SetPendingAchievements(int count);

    // Fills the three store lists (on every arrival in the menu; they never hold an entry twice).
    static void UpdateMachineList();
    // The machine a level needs before it can be played (the machine gate), 0 for an ungated level.
    static int NewUtensilOf(int level);

    // Brings the statics back to their values at program start (lists empty).
    static void ResetStatics();

    // ---- Screen objects (set by the screen builder).
    engine::Ref<engine::Object> LevelScreen;          // the map; its child 0 carries the map's scroll view
    engine::Ref<engine::Object> LevelPlay_Prompt;     // the level detail prompt, with LevelDetailPrompt
    engine::Ref<engine::Object> MachineBuy_Prompt;    // with MachineBuy_Detail and a MachinePurchased item
    engine::Ref<engine::Object> MachineStore_Prompt;  // the store, with StoreHandler
    engine::Ref<engine::Object> Achivement_Prompt;
    engine::Ref<engine::Object> RecipeBook;
    engine::Ref<engine::Object> BookTutorial_Prompt;
    engine::Ref<engine::Object> Exit_Prompt;  // its child "BG/reward_Btn" offers a video
    engine::Ref<engine::Object> Title_Prompt;
    engine::Ref<engine::Object> Story;
    engine::Ref<engine::Object> LoadingScreen;   // with the component LoadingScreen
    engine::Ref<engine::Object> Setting_Prompt;  // the menu bar; its child "BG" is the settings drop-down
    engine::Ref<engine::Object> DailyReward_Prompt;
    engine::Ref<engine::Object> PrivacyPolicy_Prompt;     // child 0 plays its clips
    engine::Ref<engine::Object> watch_video_prompt;       // the free-video offer; child 0 plays its clips
    engine::Ref<engine::Object> WatchVideoReward_Prompt;  // child 0 has the states of the reward's show
    engine::Ref<engine::Object> MachineUnlock_Splash;     // the map's new-machine splash, with its clip
    engine::Ref<engine::Image> SplashMachine_img;         // its machine's picture
    engine::Ref<engine::Text> SplashMachine_Text;         // its machine's name
    engine::Ref<engine::Object> Achivement_Pending_Base;  // the badge; child 0 holds its number
    engine::Ref<engine::Object> LevelScreen_WV;           // the level screen's watch-video button
    engine::Ref<engine::Text> Coin_Text;
    engine::Ref<engine::Text> Gems_Text;
    engine::Ref<engine::Animation> Coin_Image;  // plays its clip while the number counts
    engine::Ref<engine::Animation> Gems_Image;
    engine::Ref<engine::Object> Store_Btn_Image;  // where the daily reward's other kinds fly to

    // The tutorial overlay.
    engine::Ref<engine::Object> Tutorial_Prompt;  // carries the canvas group whose tap blocking the steps set
    engine::Ref<engine::Object> Tutorail_Bg;
    engine::Ref<engine::Animation> Tutorial_Box;  // clips "Box_left_to_right" and "Box_right_to_left"
    engine::Ref<engine::Text> Tutorial_Text;
    engine::Ref<engine::Object> Tutorial_Arrow;
    engine::Ref<engine::Object> Tutorial_BlackImage;
    engine::Ref<engine::Object> Tutorial_Tap_Btn;

    // The video reward prompt: its text ("+" and the amount) and its icon, a cap or a coin.
    engine::Ref<engine::Text> WatchVideoReward_Text;
    engine::Ref<engine::Image> WatchVideoReward_currency;
    std::string WV_Reward_Cap = "Menu/Cap";
    std::string WV_Reward_Coin = "HUD/Coin";

    // The settings: the drop-down's state (1 open) and the three toggles' icons.
    int count = 0;
    engine::Ref<engine::Image> SoundOn_Off;
    engine::Ref<engine::Image> SFXOn_Off;
    engine::Ref<engine::Image> VibrationOn_Off;
    std::string SoundOn = "Menu/MusicOn", SoundOff = "Menu/MusicOff";
    std::string SfxOn = "Menu/SfxOn", SfxOff = "Menu/SfxOff";
    std::string Vibration_On = "Menu/VibrationOn", Vibration_Off = "Menu/VibrationOff";

    // ---- Instance state.
    // The level the menu works with: the one chosen on the map, which is also the key of the lesson the
    // menu runs (1, 2 or 8 where a lesson of the menu starts). On arrival it is the level last played (0
    // on the run's first visit); the loading screen hands it to the kitchen.
    int ChosenLevel = AccessVariables::LevelValue;
    int NewUtensil_Add = 0;           // the machine the chosen level needs, 0 when none
    bool isUtensilPurchased = false;  // the store is in new-machine mode
    bool ispurchaseprimium = false;   // the store was opened from the level prompt for one premium ingredient
    int PrimiumID = 0;
    int Move_Lev3 = 0;  // the map button the map taps by itself when the level screen is next enabled
    int Score = 0;      // the stored lifetime score, reported to the leaderboard
    engine::Ref<GameData> gamedata;

    static void Bind(engine::Methods<MainMenu>& m) {
        VELMORRA_BIND(m, MainMenu, CheckNewUtensil);
        VELMORRA_BIND(m, MainMenu, CheckNewUtensil1);
        VELMORRA_BIND(m, MainMenu, Play_Btn);
        VELMORRA_BIND(m, MainMenu, LevelPlayPrompt_Close_Btn);
        VELMORRA_BIND(m, MainMenu, LevelPlayPromptActive);
        VELMORRA_BIND(m, MainMenu, MachineBuy_Btn);
        VELMORRA_BIND(m, MainMenu, GetIt_Btn);
        VELMORRA_BIND(m, MainMenu, MachineBuyPrompt_Close_Btn);
        VELMORRA_BIND(m, MainMenu, Store_Btn);
        VELMORRA_BIND(m, MainMenu, Shop_Store);
        VELMORRA_BIND(m, MainMenu, MachineStorePrompt_Close_Btn);
        VELMORRA_BIND(m, MainMenu, Achivement_Btn);
        VELMORRA_BIND(m, MainMenu, Achivement_Close_Btn);
        VELMORRA_BIND(m, MainMenu, AchivementPrompt_True);
        VELMORRA_BIND(m, MainMenu, AchivementPrompt_False);
        VELMORRA_BIND(m, MainMenu, AchivementPrompt_Close);
        VELMORRA_BIND(m, MainMenu, BookOpen);
        VELMORRA_BIND(m, MainMenu, BookClose);
        VELMORRA_BIND(m, MainMenu, UpdateCoins);
        VELMORRA_BIND(m, MainMenu, UpdateGems);
        VELMORRA_BIND(m, MainMenu, CoinUpdate);
        VELMORRA_BIND(m, MainMenu, TotalCoinUpdated);
        VELMORRA_BIND(m, MainMenu, GemUpdate);
        VELMORRA_BIND(m, MainMenu, TotalGemUpdated);
        VELMORRA_BIND(m, MainMenu, SubmitScore);
        VELMORRA_BIND(m, MainMenu, LeaderBoard_Btn);
        VELMORRA_BIND(m, MainMenu, Exit_Yes_Btn);
        VELMORRA_BIND(m, MainMenu, Exit_No_Btn);
        VELMORRA_BIND(m, MainMenu, CoomimgSoon);
        VELMORRA_BIND(m, MainMenu, HideAds);
        VELMORRA_BIND(m, MainMenu, UnHideAds);
        VELMORRA_BIND(m, MainMenu, PromptOutAnim);
        VELMORRA_BIND(m, MainMenu, TutorailHandler);
        VELMORRA_BIND(m, MainMenu, TutorialWait);
        VELMORRA_BIND(m, MainMenu, Tuto_Continue);
        VELMORRA_BIND(m, MainMenu, LevelScreen_WatchVideo_Btn);
        VELMORRA_BIND(m, MainMenu, watch_video_called);
        VELMORRA_BIND(m, MainMenu, watch_now_btn);
        VELMORRA_BIND(m, MainMenu, close_watch_video);
        VELMORRA_BIND(m, MainMenu, WatchVideo_Reward);
        VELMORRA_BIND(m, MainMenu, WatchVideoReward_Claim_Btn);
        VELMORRA_BIND(m, MainMenu, RewardAdd);
        VELMORRA_BIND(m, MainMenu, CardUpdatePOS);
        VELMORRA_BIND(m, MainMenu, CardAdded);
        VELMORRA_BIND(m, MainMenu, Setting_Btn);
        VELMORRA_BIND(m, MainMenu, Music_Btn);
        VELMORRA_BIND(m, MainMenu, SFX_Btn);
        VELMORRA_BIND(m, MainMenu, Vibration_Btn);
        VELMORRA_BIND(m, MainMenu, Privacy_Open_Btn);
        VELMORRA_BIND(m, MainMenu, Privacy_Close_Btn);
        VELMORRA_BIND(m, MainMenu, Privacy_Close);
        VELMORRA_BIND(m, MainMenu, DailyReward_Handler);
        VELMORRA_BIND(m, MainMenu, ResetWatchVideo_DataBase);
        VELMORRA_BIND(m, MainMenu, Close_DailyReward_Prompt);
        VELMORRA_BIND(m, MainMenu, RateUs_Btn);
        VELMORRA_BIND(m, MainMenu, rateUsStarsTap);
        VELMORRA_BIND(m, MainMenu, rate_yes_fn);
        VELMORRA_BIND(m, MainMenu, rate_later_fn);
        VELMORRA_BIND(m, MainMenu, feedBack_close);
    }

    // ---- Screen steps.
    // Creation: the arrival (what is shown, the counters, the settings icons, the store lists).
    void Awake() override;
    // Start: every price follows the stored upgrade levels.
    void Start() override;
    // Every frame: the video buttons follow the video offer, then the back key (outside a tutorial).
    void Update() override;

    // ---- Machine gate, level detail prompt and machine-buy prompt.
    // The level chosen on the map: the level detail prompt, or the machine-buy prompt when the level
    // needs a machine the player does not own.
    void CheckNewUtensil(int level);
    void CheckNewUtensil1(int level);
    void Play_Btn();
    void LevelPlayPrompt_Close_Btn();
    void LevelPlayPromptActive();
    void MachineBuy_Btn();
    void GetIt_Btn();
    void MachineBuyPrompt_Close_Btn();

    // ---- Store, achievements, recipe book.
    void Store_Btn();
    void Shop_Store();
    void MachineStorePrompt_Close_Btn();
    void Achivement_Btn();
    void Achivement_Close_Btn();
    void AchivementPrompt_True();
    void AchivementPrompt_False();
    void AchivementPrompt_Close();
    // The bar as claims of achievements leave it, at once: the caps they paid and the badge's count.
    void ShowClaims();
    void BookOpen();
    void BookClose();

    // ---- Counters: they count up (or down) to the stored balance in one second.
    void UpdateCoins();
    // The labels show the stored balances at once.
    void ShowStoredTotals();
    void UpdateGems();
    void CoinUpdate(float value);
    void TotalCoinUpdated();
    void GemUpdate(float value);
    void TotalGemUpdated();
    // Shows the badge with the claimable count, or hides it when there is none.
    void RefreshBadge();

    // ---- Leaderboard, exit prompt, and what every prompt shares.
    void SubmitScore();
    void LeaderBoard_Btn();
    void Exit_Yes_Btn();
    void Exit_No_Btn();
    // Plays the object's default clip: bound to the buttons of features the game does not have yet.
    void CoomimgSoon(engine::Object* o);
    void HideAds();
    void UnHideAds();
    // The closing half of a prompt: 0.4 seconds, then the prompt is hidden.
    engine::Routine PromptOutAnim(engine::Ref<engine::Object> prompt);

    // ---- The menu tutorial's step calls.
    void TutorailHandler();
    void TutorialWait();
    void Tuto_Continue();

    // ---- The menu's video offer and its reward.
    void LevelScreen_WatchVideo_Btn();
    void watch_video_called();
    void watch_now_btn();
    void close_watch_video();
    // A watched video of the menu pays this (50 coins, or 1 cap): shown, and paid at the claim.
    void WatchVideo_Reward(int reward);
    void WatchVideoReward_Claim_Btn();
    void RewardAdd(engine::Object* target);
    void CardUpdatePOS(float value);
    void CardAdded();

    // ---- Settings and the privacy view.
    void Setting_Btn();
    void Music_Btn();
    void SFX_Btn();
    void Vibration_Btn();
    void Privacy_Open_Btn();
    void Privacy_Close_Btn();
    void Privacy_Close();

    // ---- The daily reward's side of the hub.
    void DailyReward_Handler();
    void ResetWatchVideo_DataBase();
    void Close_DailyReward_Prompt();

    // ---- The back key (every frame; the book's lesson keeps it, a menu lesson while it shows or waits).
    void HardwareKeyPress();

    // What a fresh arrival, or the title's end, does about a tutorial that was left half way: the
    // first matching rule of the resume table. The arrival and the title share it.
    enum class Resume {
        AtStep26,     // a tutorial runs at step 26: it goes on
        StartStep14,  // level 1's lesson done, level 2's not, level 2 unlocked: the machine lesson
        StartStep26,  // level 2's lesson done, level 3's not, card stage 1: the premium card lesson
        AtStep37,     // a tutorial runs at step 37: it goes on
        StartStep37,  // level 3's lesson done, card stage 2: the booster card lesson
        NoTutorial,   // nothing to resume
        Nothing,      // a tutorial runs at another step
    };
    Resume ChooseResume() const;
    // Carries out one of the first five choices (the others do nothing here).
    void ApplyResume(Resume r);

    // The level screen and the menu bar together.
    void ShowLevelScreen(bool show);

private:
    // One way to close each prompt, shared by its close button and the back key (which skips the clip).
    void CloseLevelPlayPrompt(bool withClip);
    void CloseMachineBuyPrompt(bool withClip);
    void CloseStore(bool withClip);
    void ClosePrivacy(bool withClip);
    void CloseBook(bool withClip);
    // The daily reward closes 0.4 seconds after its close button (at once by the back key), and the
    // free video is offered.
    void CloseDailyReward(bool withDelay);
    // What the back key can close, each with the path of its close control (none for what has none).
    std::vector<backkey::Closable> OpenForBackKey();
    void OpenStore();
    // The store's carousel scrolls (or stands still under the tutorial).
    void SetCarouselScrolling(bool scrolling);
    LevelDetailPrompt* LevelPrompt() const;
    void SetSettingIcons();
    // Plays a clip on a prompt's first child.
    static void PlayClip(engine::Ref<engine::Object>& prompt, const char* clip);
    void ClosePrompt(engine::Ref<engine::Object>& prompt, const char* clip);
    engine::Routine HideInvisibleAchievements();

    // Where the tutorial's text box rests, once a step has shown it.
    engine::Vec3 boxRest_{};
    bool boxRestKnown_ = false;
    bool rewardClaimed_ = false;  // the video reward shown now has been claimed
    bool rewardIsCap_ = false;
};
