// The menu's video offer and its reward, the settings drop-down with its three toggles, and the
// privacy view.
#include <set>
#include <string>

#include "menu/MenuFixture.h"
#include "platform/Random.h"

namespace menu_test {
namespace {

constexpr char kBar[] = "Canvas/Setting_Prompt";
constexpr char kReward[] = "Canvas/WatchVideoReward_Prompt";

class SettingsTest : public MenuTest {
protected:
    void OnTheMap() {
        StorySeen();
        EnterMenu(true);
        game().Frames(2);
        game().audio().Clear();
    }
    void OpenSettings() {
        if (!Shown(std::string(kBar) + "/BG")) game().Tap(std::string(kBar) + "/Setting_Btn");
    }
    void Toggle(const char* button) {
        OpenSettings();
        game().Tap(std::string(kBar) + "/BG/" + button);
    }
    const SoundManager& Sound() { return game().Comp<SoundManager>("Engine"); }
    // A watched video of the menu: asked for by the level screen's button, its reward delivered by the
    // rewarded-video caller in a later frame.
    void WatchTheMenusVideo() {
        game().Tap("Canvas/LevelScreen/LevelScreen_WV");
        EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 1);
        AdEngine::videoRewardReady = true;
        game().Frame();
    }
};

TEST_F(SettingsTest, EachToggleIsStoredAndHonouredByTheSoundManager) {
    OnTheMap();
    EXPECT_TRUE(Sound().bgmSound->isPlaying());
    EXPECT_EQ(Hub().SoundOn_Off->sprite, Hub().SoundOn);

    Toggle("Music_Btn");
    EXPECT_EQ(Stored("music"), 0);
    EXPECT_EQ(SoundManager::music, 0);
    EXPECT_EQ(Hub().SoundOn_Off->sprite, Hub().SoundOff);
    EXPECT_FALSE(Sound().bgmSound->isPlaying()) << "the menu music stops at once";
    Toggle("Music_Btn");
    EXPECT_EQ(Stored("music"), 1);
    EXPECT_TRUE(Sound().bgmSound->isPlaying());
    EXPECT_EQ(Sound().bgmSound->clip, "MenuMusic");

    Toggle("SFX_Btn");
    EXPECT_EQ(Stored("SFX"), 0);
    EXPECT_EQ(SoundManager::sfx, 0);
    EXPECT_EQ(Hub().SFXOn_Off->sprite, Hub().SfxOff);
    game().audio().Clear();
    game().Tap(std::string(kBar) + "/Setting_Btn");  // "Button"
    game().Tap(std::string(kBar) + "/Setting_Btn");
    EXPECT_EQ(Sounds("Button"), 0) << "effects are silent, the buttons' own too";
    EXPECT_TRUE(Sound().bgmSound->isPlaying()) << "the music follows its own setting";
    Toggle("SFX_Btn");
    EXPECT_EQ(Stored("SFX"), 1);
    EXPECT_EQ(Sounds("Button"), 0) << "the toggle itself plays nothing";

    Toggle("Vibration_Btn");
    EXPECT_EQ(Stored("Vibration"), 0);
    EXPECT_EQ(SoundManager::Vibration, 0);
    EXPECT_EQ(Hub().VibrationOn_Off->sprite, Hub().Vibration_Off);
    Toggle("Vibration_Btn");
    EXPECT_EQ(SoundManager::Vibration, 1);

    // The next arrival shows the stored settings.
    Toggle("Music_Btn");
    Toggle("SFX_Btn");
    EnterMenu(true);
    EXPECT_EQ(Hub().SoundOn_Off->sprite, Hub().SoundOff);
    EXPECT_EQ(Hub().SFXOn_Off->sprite, Hub().SfxOff);
    EXPECT_EQ(Hub().VibrationOn_Off->sprite, Hub().Vibration_On);
}

TEST_F(SettingsTest, AStoredValueOtherThanOnOrOffIsLeftAsItIs) {
    game().prefs().SetInt("music", 7);
    game().prefs().SetInt("SFX", 3);
    OnTheMap();
    Toggle("Music_Btn");
    Toggle("SFX_Btn");
    EXPECT_EQ(Stored("music"), 7);
    EXPECT_EQ(Stored("SFX"), 3);
}

TEST_F(SettingsTest, TheDropDownStartsClosedAndIsLockedDuringALesson) {
    OnTheMap();
    const std::string dropDown = std::string(kBar) + "/BG";
    EXPECT_FALSE(Shown(dropDown));
    game().Tap(std::string(kBar) + "/Setting_Btn");
    EXPECT_TRUE(Shown(dropDown));
    EXPECT_EQ(Hub().count, 1);
    game().Tap(std::string(kBar) + "/Setting_Btn");
    EXPECT_FALSE(Shown(dropDown));
    MainMenu::isTutorial = true;
    game().Tap(std::string(kBar) + "/Setting_Btn");
    EXPECT_FALSE(Shown(dropDown));
    MainMenu::isTutorial = false;
    game().Tap(std::string(kBar) + "/Setting_Btn");
    EnterMenu(true);
    EXPECT_FALSE(Shown(dropDown)) << "closed on every arrival";
    EXPECT_EQ(Hub().count, 0);
}

// A reward of 1 is a cap, of 50 coins; the claim pays once however often it is pressed, and the counter
// shows the new balance only after the flight.
TEST_F(SettingsTest, TheMenusVideoPaysItsRewardOnceAfterItsFlight) {
    struct Case {
        int reward;
        const char* counter;
        const char* key;
        int before, after;
    };
    for (const Case& c :
         {Case{50, "Coin_Text", "TotalCoin", 500, 550}, Case{1, "Gems_Text", "TotalGems", 5, 6}}) {
        SCOPED_TRACE(c.reward);
        NewRun();
        OnTheMap();
        Hub().WatchVideo_Reward(c.reward);
        ASSERT_TRUE(Shown(kReward));
        EXPECT_EQ(Text(std::string(kReward) + "/Panel/WatchVideoReward_Text"),
                  "+" + std::to_string(c.reward));
        EXPECT_EQ(Hub().WatchVideoReward_currency->sprite,
                  c.reward == 1 ? Hub().WV_Reward_Cap : Hub().WV_Reward_Coin);
        for (int press = 0; press < 4; ++press) {
            game().Click(std::string(kReward) + "/Panel/Claim_Btn");
            game().Advance(0.2);
        }
        EXPECT_EQ(Stored(c.key), c.after) << "stored at the claim, once";
        EXPECT_TRUE(Shown(kReward)) << "the reward still flies";
        EXPECT_EQ(Text(std::string(kBar) + "/" + c.counter), std::to_string(c.before));
        game().Advance(0.5);
        EXPECT_FALSE(Shown(kReward));
        game().Advance(1.1);
        EXPECT_EQ(Text(std::string(kBar) + "/" + c.counter), std::to_string(c.after));
        EXPECT_EQ(Stored(c.key), c.after);
    }
}

// Through the rewarded-video caller: the menu's purpose pays 50 coins or a cap, as likely.
TEST_F(SettingsTest, AWatchedVideoOfTheMenuShowsFiftyCoinsOrACap) {
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 20 && seen.size() < 2; ++seed) {
        NewRun();
        engine::Random::Seed(seed);
        OnTheMap();
        WatchTheMenusVideo();
        ASSERT_TRUE(Shown(kReward));
        EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 0);
        seen.insert(Text(std::string(kReward) + "/Panel/WatchVideoReward_Text"));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"+1", "+50"}));
}

TEST_F(SettingsTest, TheVideoButtonsFollowTheOfferAndTheFreeVideoFollowsTheDailyReward) {
    OnTheMap();
    EXPECT_TRUE(Shown("Canvas/LevelScreen/LevelScreen_WV"));
    // No video to offer: the buttons hide in the next frame, and come back in the first frame it is.
    AdEngine::_instance->SetEnabled(false);  // the manager no longer offers videos
    VideoAdCalling::is_reward_btn = false;
    game().Frames(2);
    EXPECT_FALSE(Shown("Canvas/LevelScreen/LevelScreen_WV"));
    game().PressBack();
    EXPECT_TRUE(Shown("Canvas/Exit_Prompt"));
    EXPECT_FALSE(Shown("Canvas/Exit_Prompt/BG/reward_Btn"));
    game().Tap("Canvas/Exit_Prompt/BG/No_Btn");
    // The daily reward's close offers the free video only while one can be had. Its close button
    // shows once a card's reward has reached its counter.
    Hub().DailyReward_Prompt->SetActive(true);
    game().Frame();
    game().Click("Canvas/DailyReward_Prompt/Panel/Rewards/Reward_1/ChooseBtn");
    game().Advance(2);
    game().Tap("Canvas/DailyReward_Prompt/Panel/Close_Btn");
    EXPECT_FALSE(Shown("Canvas/watch_video_prompt"));
    AdEngine::_instance->SetEnabled(true);
    game().Frames(2);
    EXPECT_TRUE(Shown("Canvas/LevelScreen/LevelScreen_WV"));
    game().Advance(0.5);
    Hub().DailyReward_Prompt->SetActive(true);
    game().Tap("Canvas/DailyReward_Prompt/Panel/Close_Btn");
    EXPECT_TRUE(Shown("Canvas/watch_video_prompt"));
    game().Advance(0.5);
    EXPECT_FALSE(Shown("Canvas/DailyReward_Prompt"));
    game().Tap("Canvas/watch_video_prompt/Panel/Watch_Btn");
    EXPECT_FALSE(Shown("Canvas/watch_video_prompt"));
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 1);
}

TEST_F(SettingsTest, ThePrivacyViewShowsThePolicyAndLeavesTheConsentAlone) {
    OnTheMap();
    Toggle("Privacy_Btn");
    ASSERT_TRUE(Shown("Canvas/PrivacyPolicy_Prompt"));
    EXPECT_EQ(Sounds("PromptIncoming"), 1);
    game().Tap("Canvas/PrivacyPolicy_Prompt/Panel/Close_Btn");
    EXPECT_TRUE(Shown("Canvas/PrivacyPolicy_Prompt")) << "its closing clip";
    game().Advance(0.45);
    EXPECT_FALSE(Shown("Canvas/PrivacyPolicy_Prompt"));
    EXPECT_EQ(Stored("ispolicy_accept"), 1);
}

}  // namespace
}  // namespace menu_test
