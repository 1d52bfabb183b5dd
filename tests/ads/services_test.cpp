// The game services' sign-in, score report and leaderboard, and the analytics events of screen loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "kitchen/AccessVariables.h"
#include "screens/MainMenuScreen.h"
#include "screens/WorkStart.h"

namespace {

using ads_test::AdsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test sets the headless device up first and starts the game after, because signing in and
// starting the analytics happen during start-up. Results are then read from what the device
// recorded: the services' journal, the ad manager's is_login flag and the list of analytics
// events.
class ServicesTest : public AdsTest {
protected:
    std::vector<std::string> Scenes() {
        std::vector<std::string> out;
        for (const auto& e : game.analytics().Named("Scene Change"))
            out.push_back(std::get<std::string>(*e.Find("Scene Name")));
        return out;
    }
};

// The sign-in answer takes one second here, so the call and its result can be told apart. Login
// hands back is_login as it stands at the call, and only the later answer changes it.
TEST_F(ServicesTest, LoginReturnsTheFlagAsItWasAndTheAnswerSetsItLater) {
    ads_test::StoreConsent(game.prefs());
    game.gameServices().latency = 1;
    Start();
    EXPECT_THAT(game.gameServices().journal(),
                ElementsAre("SetDebugLogEnabled off", "Activate", "Authenticate"));
    EXPECT_FALSE(game.gameServices().debugLog());
    EXPECT_FALSE(Ads().Login());  // asked again while the first answer is still out
    EXPECT_FALSE(Ads().is_login);
    game.Advance(1.1);
    EXPECT_TRUE(Ads().is_login);

    game.gameServices().signInSucceeds = false;
    // Still true, because the flag comes from the earlier successful answer. The failing one
    // arrives a second later, within the 1.1 seconds advanced below.
    EXPECT_TRUE(Ads().Login());
    game.Advance(1.1);
    EXPECT_FALSE(Ads().is_login);  // a later failed sign-in signs the player out
}

TEST_F(ServicesTest, AFailedSignInAtStartLeavesThePlayerSignedOut) {
    ads_test::StoreConsent(game.prefs());
    game.gameServices().signInSucceeds = false;
    Start();
    game.Frame();
    EXPECT_FALSE(Ads().is_login);
    game.gameServices().signInSucceeds = true;
    EXPECT_FALSE(Ads().Login());
    game.Frame();
    EXPECT_TRUE(Ads().is_login);

    // Services that throw leave the flag alone.
    game.gameServices().throwing.insert("Authenticate");
    // True is the flag left by the last good sign-in. The throw must not escape Login, nor clear
    // that flag.
    EXPECT_TRUE(Ads().Login());
    game.Frame();
    EXPECT_TRUE(Ads().is_login);
}

TEST_F(ServicesTest, TheScoreGoesToTheConfiguredLeaderboard) {
    ads_test::StoreConsent(game.prefs());
    Start();
    Ads().ReportScore(1200);  // no leaderboard configured: nothing is reported
    Ads().ShowLeaderboard();
    // The three entries are the start-up calls: debug log, activate, authenticate. A fourth would
    // mean that a score or a leaderboard had gone out without an id.
    EXPECT_EQ(game.gameServices().journal().size(), 3u);

    game.settings().Set(engine::setting::kLeaderboardId, "board-1");
    game.Frame();
    Ads().ReportScore(1200);
    Ads().ReportScore(900);
    game.Frame();
    // The later 900 does not replace the higher 1200.
    EXPECT_EQ(game.gameServices().BestScore("board-1"), 1200);
    Ads().ShowLeaderboard();
    EXPECT_THAT(game.gameServices().shown(), ElementsAre("board-1"));
}

TEST_F(ServicesTest, EveryScreenLoadedAfterConsentIsAScreenChange) {
    ads_test::StoreConsent(game.prefs());
    StartAtSplash();
    game.AdvanceUntil([this] { return game.world().screenName() == screens::kMainMenu; }, 3);
    // A quarter of a second passes in the menu, so the exact 0 expected below shows that a
    // screen's event does not carry over time spent in the screen before.
    game.Advance(0.25);
    AccessVariables::SetLevel(1);
    game.Load(screens::kWorkStart);
    EXPECT_THAT(Scenes(), ElementsAre(screens::kFirstScreen, screens::kMainMenu, screens::kWorkStart));
    for (const auto& e : game.analytics().Named("Scene Change")) {
        ASSERT_EQ(e.values.size(), 2u);
        EXPECT_EQ(e.values[1].name, "time_elapsed");
        EXPECT_EQ(std::get<float>(e.values[1].value), 0.0f);
    }
    // The service started before the first event.
    EXPECT_EQ(game.analytics().events.front().name, engine::kGameStartEvent);
    // One start event, although three screens were loaded.
    EXPECT_EQ(game.analytics().Named(engine::kGameStartEvent).size(), 1u);
    EXPECT_TRUE(game.analytics().performanceReporting);
}

TEST_F(ServicesTest, NoEventIsRecordedBeforeConsent) {
    StartAtSplash();
    game.Load(screens::kMainMenu);
    game.Comp<Event_Analytics>("Analytics").Level_Start(3, 1);
    EXPECT_THAT(game.analytics().events, IsEmpty());
    EXPECT_FALSE(game.analytics().performanceReporting);

    ads_test::StoreConsent(game.prefs());
    game.Advance(0.5);
    game.Comp<Event_Analytics>("Analytics").Level_Win(3, 250);
    game.Load(screens::kMainMenu);
    // Start, win and the second menu load. The first menu load and Level_Start came before consent
    // and are not recorded afterwards.
    ASSERT_EQ(game.analytics().events.size(), 3u);
    EXPECT_EQ(game.analytics().events[0].name, engine::kGameStartEvent);
    const engine::AnalyticsEvent& win = game.analytics().events[1];
    EXPECT_EQ(win.name, "Level Win");
    EXPECT_EQ(std::get<int>(*win.Find("level")), 3);
    EXPECT_EQ(std::get<int>(*win.Find("coin")), 250);
    // The 0.02 tolerance leaves room for about one frame, 1/60 or 0.017 seconds.
    EXPECT_NEAR(std::get<float>(*win.Find("time_elapsed")), 0.5f, 0.02f);
    EXPECT_THAT(Scenes(), ElementsAre(screens::kMainMenu));
}

}  // namespace
