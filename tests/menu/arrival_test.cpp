// What the menu shows on arrival: the title on a fresh arrival, the level screen back from a level, and a
// lesson resumed where the save left it; the same rules again at the title's end.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>

#include "data/UnlockItems.h"
#include "menu/MenuFixture.h"
#include "platform/ScrollRect.h"
#include "platform/Settings.h"

namespace menu_test {
namespace {

// A save and the statics a run brings into the menu.
struct Start {
    bool fromLevel = false;
    bool storySeen = true;
    bool tutorial = false;
    int step = 0;
    bool lessonsDone[4] = {true, true, true, true};  // levels 1 to 3 (index 0 unused)
    int cardStage = 22;
    bool level2Unlocked = true;
};

struct Arrival {
    const char* what;
    Start start;
    bool title, levelScreen, bar, music;
    int stepAfter;
    bool tutorialAfter;
    std::optional<int> levelValue;  // set by the arrival
    bool stepShown;                 // the tutorial's step handler was called
};

class ArrivalTest : public MenuTest {
protected:
    void Prepare(const Start& s) {
        game().prefs().SetInt("ispolicy_accept", 1);
        game().prefs().SetInt("StoryFinish", s.storySeen ? 1 : 0);
        for (int level = 1; level <= 3; ++level)
            game().prefs().SetInt("Tutorial_Level_" + std::to_string(level), s.lessonsDone[level] ? 1 : 0);
        game().prefs().SetInt("Tutorial_Card", s.cardStage);
        game().Load(screens::kRunStart);
        game().Frame();
        GameData::LevelArray[1] = s.level2Unlocked ? 1 : 0;
        MainMenu::isTutorial = s.tutorial;
        MainMenu::tuto_Count = s.step;
        AccessVariables::SetLevel(77);
    }
    bool MenuMusic() {
        const SoundManager& sound = game().Comp<SoundManager>("Engine");
        return sound.bgmSound->isPlaying() && sound.bgmSound->clip == "MenuMusic";
    }
};

TEST_F(ArrivalTest, TheArrivalShowsTheTitleTheLevelScreenOrResumesALesson) {
    Start fresh;
    Start back;
    back.fromLevel = true;
    auto with = [](Start s, auto change) {
        change(s);
        return s;
    };
    const Arrival cases[] = {
        {"a first arrival: the title, which leads to the story",
         with(fresh, [](Start& s) { s.storySeen = false; }), true, false, false, false, 0, false,
         std::nullopt, false},
        {"back from a level, story not seen", with(back, [](Start& s) { s.storySeen = false; }), false, true,
         true, true, 0, false, std::nullopt, false},
        {"back from a level with the premium lesson at step 26",
         with(back, [](Start& s) { s.tutorial = true, s.step = 26; }), false, true, true, true, 26, true,
         std::nullopt, true},
        {"back from a level in another lesson step",
         with(back, [](Start& s) { s.tutorial = true, s.step = 14; }), false, true, true, true, 14, true,
         std::nullopt, false},
        {"fresh, nothing to resume: the title", fresh, true, false, false, false, 0, false, std::nullopt,
         false},
        {"fresh, a lesson at step 26 goes on", with(fresh, [](Start& s) { s.tutorial = true, s.step = 26; }),
         false, true, true, false, 26, true, std::nullopt, true},
        {"fresh, level 1 done and level 2 unlocked: the machine lesson",
         with(fresh, [](Start& s) { s.lessonsDone[2] = s.lessonsDone[3] = false; }), false, true, true, false,
         14, true, 1, true},
        {"fresh, level 1 done but level 2 locked: the title",
         with(fresh,
              [](Start& s) {
                  s.lessonsDone[2] = s.lessonsDone[3] = false;
                  s.level2Unlocked = false;
              }),
         true, false, false, false, 0, false, std::nullopt, false},
        {"fresh, level 2 done, card stage 1: the premium lesson",
         with(fresh,
              [](Start& s) {
                  s.lessonsDone[3] = false;
                  s.cardStage = 1;
              }),
         false, true, true, false, 26, true, 2, true},
        {"fresh, a lesson at step 37 goes on", with(fresh, [](Start& s) { s.tutorial = true, s.step = 37; }),
         false, true, true, false, 37, true, std::nullopt, true},
        {"fresh, level 3 done, card stage 2: the booster lesson",
         with(fresh, [](Start& s) { s.cardStage = 2; }), false, true, true, false, 37, true, 8, true},
        {"fresh, a lesson at another step: nothing more",
         with(fresh, [](Start& s) { s.tutorial = true, s.step = 50; }), false, true, true, false, 50, true,
         std::nullopt, false},
    };
    for (const Arrival& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        Prepare(c.start);
        GameData::isNextLevel = c.start.fromLevel;
        game().Load(screens::kMainMenu);
        MainMenu& hub = Hub();
        EXPECT_EQ(Shown("Canvas/Title_Prompt"), c.title);
        EXPECT_EQ(Shown("Canvas/LevelScreen"), c.levelScreen);
        EXPECT_EQ(Shown("Canvas/Setting_Prompt"), c.bar);
        EXPECT_EQ(MenuMusic(), c.music);
        EXPECT_EQ(MainMenu::tuto_Count, c.stepAfter);
        EXPECT_EQ(MainMenu::isTutorial, c.tutorialAfter);
        EXPECT_EQ(hub.ChosenLevel, c.levelValue.value_or(77));
        EXPECT_EQ(hub.IsInvoking(VELMORRA_METHOD(MainMenu, TutorialWait)), c.stepShown);
        // The map scrolls exactly when no lesson runs.
        EXPECT_EQ(hub.LevelScreen->GetChild(0)->Require<engine::ScrollRect>().enabled(), !c.tutorialAfter);
        // Every arrival: the Pan owned, the store lists built, the prompts closed.
        EXPECT_EQ(Stored("LevelUtensil_101"), 101);
        EXPECT_EQ(MainMenu::MachineID.size(), 13u);
        for (const char* prompt :
             {"LevelPlay_Prompt", "MachineBuy_Prompt", "MachineStore_Prompt", "Exit_Prompt", "Story",
              "LoadingScreen", "RecipeBook", "DailyReward_Prompt", "WatchVideoReward_Prompt",
              "watch_video_prompt", "Setting_Prompt/BG"})
            EXPECT_FALSE(Shown(std::string("Canvas/") + prompt)) << prompt;
    }
}

TEST_F(ArrivalTest, TheCountersShowTheStoredBalancesAndThePanIsOwnedEvenIfItsKeyWasRemoved) {
    Prepare({});
    game().prefs().SetInt("TotalCoin", 1234);
    game().prefs().SetInt("TotalGems", 17);
    game().prefs().DeleteKey("LevelUtensil_101");
    EnterMenu(true);
    EXPECT_EQ(Text("Canvas/Setting_Prompt/Coin_Text"), "1234");
    EXPECT_EQ(Text("Canvas/Setting_Prompt/Gems_Text"), "17");
    EXPECT_EQ(Stored("LevelUtensil_101"), 101);
    // The unlocked ingredients on the menu's "Canvas" follow the highest level won: level 30 brings
    // the banana, level 32 the sausage.
    Data().SaveTotalLevel_Complete(29);
    const std::vector<int>& unlocked = EnterMenu(true).object().Require<UnlockItems>().Unlock_FoodID;
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), 16), unlocked.end());
    EXPECT_EQ(std::find(unlocked.begin(), unlocked.end(), 17), unlocked.end());
}

// Every arrival reports the stored score to the leaderboard, which takes it from a signed-in player; its
// button shows the leaderboard to a signed-in player and asks anyone else to sign in.
TEST_F(ArrivalTest, TheScoreGoesToTheLeaderboardOnArrival) {
    engine::LocalGameServices& services = game().gameServices();
    game().settings().Set(engine::setting::kLeaderboardId, "board-1");
    services.signInSucceeds = false;
    Prepare({});
    game().prefs().SetInt("Score", 4321);
    EnterMenu(true);
    game().Frame();
    EXPECT_EQ(services.BestScore("board-1"), -1) << "not signed in";
    services.signInSucceeds = true;
    // The new machine's splash holds the screen until it ends.
    game().AdvanceUntil([this] { return !Shown("Canvas/MachineUnlock_Splash"); }, 3);
    game().Tap("Canvas/Setting_Prompt/LeaderBoard_Btn");
    EXPECT_TRUE(services.shown().empty()) << "asks to sign in";
    game().Frame();
    ASSERT_TRUE(AdEngine::_instance->is_login);

    EnterMenu(true);
    game().Frame();
    EXPECT_EQ(services.BestScore("board-1"), 4321);
    game().Tap("Canvas/Setting_Prompt/LeaderBoard_Btn");
    EXPECT_THAT(services.shown(), ::testing::ElementsAre("board-1"));
}

// The achievements prompt is opened invisibly on arrival, so that its items count the claimable ones;
// it does not stay in the way of the back key.
TEST_F(ArrivalTest, TheInvisibleAchievementsPromptClosesAtTheTitlesEndOrAFrameAfterAnArrivalWithoutIt) {
    StorySeen();
    EnterMenu();
    engine::Object& prompt = *Hub().Achivement_Prompt;
    EXPECT_TRUE(prompt.activeSelf());
    EXPECT_EQ(prompt.localScale(), engine::Vec3(0, 0, 0));
    game().Frames(2);
    EXPECT_TRUE(prompt.activeSelf()) << "while the title plays";
    PastTheTitle();
    EXPECT_FALSE(prompt.activeSelf());

    EnterMenu(true);
    EXPECT_TRUE(Hub().Achivement_Prompt->activeSelf());
    game().Frames(2);
    EXPECT_FALSE(Hub().Achivement_Prompt->activeSelf());
}

// The title's end applies the arrival's rules to the state it finds then.
TEST_F(ArrivalTest, TheTitlesEndResumesALessonOrShowsTheLevelScreenWithTheMusic) {
    struct Case {
        const char* what;
        bool storySeen;
        bool tutorial;
        int step;
        bool story, levelScreen, music;
        int stepAfter;
    };
    const Case cases[] = {
        {"story not seen: the story with its music", false, false, 0, true, false, false, 0},
        {"the ordinary arrival", true, false, 0, false, true, true, 0},
        {"a lesson at step 26 started meanwhile", true, true, 26, false, true, false, 26},
        {"a lesson at another step", true, true, 50, false, false, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        game().prefs().SetInt("StoryFinish", c.storySeen ? 1 : 0);
        EnterMenu();
        ASSERT_TRUE(Shown("Canvas/Title_Prompt"));
        MainMenu::isTutorial = c.tutorial;
        MainMenu::tuto_Count = c.step;
        game().audio().Clear();
        PastTheTitle();
        EXPECT_EQ(Shown("Canvas/Story"), c.story);
        EXPECT_EQ(Shown("Canvas/LevelScreen"), c.levelScreen);
        EXPECT_EQ(MenuMusic(), c.music);
        EXPECT_EQ(MainMenu::tuto_Count, c.stepAfter);
        const SoundManager& sound = game().Comp<SoundManager>("Engine");
        EXPECT_EQ(sound.isstorySound, c.story);
        if (c.story) {
            EXPECT_EQ(sound.bgmSound->clip, "StoryMusic");
        }
        // The title's three sounds.
        for (const char* name : {"Puch", "Bounce", "Horn"}) EXPECT_EQ(Sounds(name), 1) << name;
    }
}

TEST_F(ArrivalTest, TheBadgeShowsTheClaimableCountAndHidesAtNone) {
    StorySeen();
    EnterMenu();
    PastTheTitle();
    EXPECT_FALSE(Shown("Canvas/Setting_Prompt/Achivement_Btn/Achivement_Pending_Base"));
    // The achievement items count what can be claimed; the title's end sums their flags.
    EnterMenu();
    Data().Pending_3 = 1;
    Data().Pending_20 = 1;
    PastTheTitle();
    EXPECT_EQ(MainMenu::Pending_achiv, 2);
    EXPECT_EQ(Text("Canvas/Setting_Prompt/Achivement_Btn/Achivement_Pending_Base/Number"), "2");
}

}  // namespace
}  // namespace menu_test
