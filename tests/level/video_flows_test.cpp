// The level's videos and interstitials played through the local networks, as the player meets them: the
// continue-by-video offer, the level-complete video, the booster panel's video, the interstitial at each
// level end; a video over the kitchen holds the game (no time passes, no tap or back key reaches it) and
// ends by its Skip or Close button, a tap, a touch or the back key; offline every watch-video button leads
// to the sorry prompt.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsFixture.h"
#include "level/BoosterHandler.h"
#include "level/LevelFixture.h"

namespace level_test {
namespace {

using engine::AdFill;
using engine::AdShowOutcome;

constexpr int kCustomerLevel = 1;
constexpr int kBoosterLevel = 10;
const std::string kPanel = "Canvas/Booster_Prompt/Panel/";
constexpr char kContinue[] = "Canvas/WatchVideo_Prompt/Panel/WatchVideo_Btn";
constexpr char kCompleteVideo[] = "Canvas/LevelComplete/Panel/LevelComplete_WV";
constexpr char kBoosterVideo[] = "Canvas/PurchaseFail_prompt/Panel/WatchVideo_Btn_Image";

// The part of the ads' picture of that name; a missing one is a failure.
engine::AdPicturePart PartOf(testing_support::HeadlessGame& game, const std::string& name) {
    for (const auto& part : game.ads().screen.Picture(game.world().ui().screenSize))
        if (part.name == name) return part;
    ADD_FAILURE() << "no " << name << " in the ads' picture";
    return {};
}

class VideoFlowTest : public LevelTest {
protected:
    void SetUp() override {
        ads_test::ConfigureNetworks(game);
        LevelTest::SetUp();
        // Videos from SlotNetwork, then ZoneNetwork; no interstitials unless a test asks.
        ads_test::Order(game, {3, 4});
    }
    bool Offered() { return Hud().WatchVideo_Prompt->activeSelf(); }
    bool Held() { return game.ads().screen.holdsGame(); }
    // Frames until the video on the screen has gone (at most that long).
    void UntilTheAdEnds(double seconds = 10) {
        game.AdvanceUntil([this] { return !Held(); }, seconds);
    }
    // The booster level in play, its panel open with the coin boosters unaffordable.
    void ToTheBoosterVideo(const std::string& row = "DoubleProfit") {
        game.prefs().SetInt("TotalCoin", 0);
        game.prefs().SetInt("TotalGems", 0);
        Play(kBoosterLevel);
        CloseTask();
        game.Click("Canvas/Booster_Btn_Image");
        game.Click(kPanel + row);
        game.Click(kPanel + row + "/SubPrompt/Buy_btn");
        ASSERT_TRUE(Active(kBoosterVideo));
    }
};

TEST_F(VideoFlowTest, TheContinueVideoAddsFourCustomersOnceInAFrameAfterTheVideo) {
    game.ads().slot.Script(ads_test::kSlotVideo, {.showSeconds = 2});
    Play(kCustomerLevel);
    CloseTask();
    game.Advance(4);
    CustomersGone(12);
    ASSERT_TRUE(Offered());
    const int customers = Level().Total_Customer;
    game.Click(kContinue);
    game.AdvanceUntil([this] { return Held(); }, 2);
    // The video is on: the game stands still under it.
    const double time = game.world().time();
    game.Advance(1);
    EXPECT_EQ(game.world().time(), time);
    EXPECT_TRUE(Offered());
    // The network reports the end in a held frame; the reward comes in the frame after.
    game.AdvanceUntil([this] { return !Held(); }, 3);
    EXPECT_TRUE(AdEngine::videoRewardReady);
    EXPECT_EQ(Level().Total_Customer, customers);
    game.Frame();
    EXPECT_FALSE(AdEngine::videoRewardReady);
    EXPECT_EQ(Level().Total_Customer, customers + 4);
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(AccessVariables::isGamePlay);
    game.Advance(2);
    EXPECT_EQ(Level().Total_Customer, customers + 4);
}

TEST_F(VideoFlowTest, TheLevelCompleteVideoPaysATenthFromZoneNetworkWhenSlotHasNone) {
    game.ads().slot.Script(ads_test::kSlotVideo, {.fill = AdFill::NoFill});
    Win(12, 255);
    ASSERT_TRUE(Hud().LevelComplete_WV->activeSelf());
    const int balance = Stored("TotalCoin");
    game.ads().ClearJournal();
    game.Click(kCompleteVideo);
    game.Advance(1);
    EXPECT_EQ(
        ads_test::Asked(game.ads().journal),
        (std::vector<std::string>{"Slot.Load Rewarded_Android", "Zone.RequestInterstitialAd zone-reward",
                                  "Zone.ShowAd zone-reward"}));
    EXPECT_EQ(Stored("TotalCoin"), balance + 25);
    game.Advance(2);
    EXPECT_EQ(Stored("TotalCoin"), balance + 25);
}

TEST_F(VideoFlowTest, TheBoosterPanelsVideoPaysOneBooster) {
    ToTheBoosterVideo();
    game.Click(kBoosterVideo);
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 6);
    game.Advance(1);
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 0);
    EXPECT_EQ(Stored("DoubleProfit"), 1);
    game.Advance(2);
    EXPECT_EQ(Stored("DoubleProfit"), 1);
}

TEST_F(VideoFlowTest, ASkippedOrFailedVideoPaysNothingAndTheOfferStays) {
    struct Case {
        const char* name;
        engine::AdScript slot, zone;
        bool sorry;
    };
    const Case cases[] = {
        {"Skipped", {.show = AdShowOutcome::Skipped}, {}, false},
        {"BothFail", {.fill = AdFill::NoFill}, {.fill = AdFill::Error}, true},
        {"ShownThenFailed", {.show = AdShowOutcome::Failure}, {.show = AdShowOutcome::Failure}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.ads().slot.Script(ads_test::kSlotVideo, c.slot);
        game.ads().zone.Script("zone-reward", c.zone);
        ToTheBoosterVideo();
        game.Click(kBoosterVideo);
        game.Advance(2);
        EXPECT_EQ(Stored("DoubleProfit"), 0);
        EXPECT_TRUE(Active(kBoosterVideo));
        EXPECT_EQ(Active(ads_test::kSorryPrompt), c.sorry);
        EXPECT_FALSE(Active(ads_test::kLoadingPrompt));
        EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 6);  // kept until the next button replaces it
        if (c.sorry) game.Click("AdCanvas/AdSorryPrompt/AdPanel/SorryOk_Btn");
    }
}

TEST_F(VideoFlowTest, OfflineEveryWatchVideoButtonOfTheLevelLeadsToTheSorryPrompt) {
    struct Case {
        const char* name;
        std::function<void()> reach;
        const char* button;
        int purpose;
    };
    const Case cases[] = {
        {"Continue",
         [this] {
             Play(kCustomerLevel);
             CloseTask();
             game.Advance(4);
             CustomersGone(12);
         },
         kContinue, 3},
        {"LevelComplete", [this] { Win(12, 255); }, kCompleteVideo, 2},
        {"BoosterPanel", [this] { ToTheBoosterVideo(); }, kBoosterVideo, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.device().reach = engine::Reachability::ViaLocalArea;
        c.reach();
        game.device().reach = engine::Reachability::NotReachable;
        game.ads().ClearJournal();
        game.Click(c.button);
        EXPECT_EQ(quorvel_engine::WatchVideo_Reward, c.purpose);
        game.Advance(1);
        EXPECT_TRUE(Active(ads_test::kSorryPrompt));
        EXPECT_TRUE(ads_test::Asked(game.ads().journal).empty());
        EXPECT_EQ(quorvel_engine::WatchVideo_Reward, c.purpose);  // nothing paid
        game.Click("AdCanvas/AdSorryPrompt/AdPanel/SorryOk_Btn");
        EXPECT_FALSE(Active(ads_test::kSorryPrompt));
    }
}

TEST_F(VideoFlowTest, EachLevelEndShowsTheInterstitialAndThePanelsComeAfterIt) {
    ads_test::Order(game, {3, 4}, {3}, 1);
    game.ads().slot.Script(ads_test::kSlotInter, {.showSeconds = 1});
    // Won.
    Play(12);
    CloseTask();
    EndPlay(255);
    game.AdvanceUntil([this] { return Held(); }, 10);
    ASSERT_TRUE(Held());
    EXPECT_TRUE(Hud().LevelComplete->activeSelf());
    EXPECT_EQ(PartOf(game, "AdTitle").text, "Advertisement");
    UntilTheAdEnds();
    WaitForResults();
    EXPECT_TRUE(Active("Canvas/LevelComplete/Panel/LevelComplete_Next_Btn"));
    EXPECT_FALSE(Active(ads_test::kInterLoadingPrompt));
    // Failed (the time ran out with too little earned).
    game.ads().ClearJournal();
    Play(46);
    CloseTask();
    EndPlay(1);
    game.AdvanceUntil([this] { return Held(); }, 10);
    UntilTheAdEnds();
    game.Advance(2);
    EXPECT_TRUE(Hud().LevelFailed->activeSelf());
    EXPECT_EQ(ads_test::Asked(game.ads().journal),
              (std::vector<std::string>{"Slot.Load Interstitial_Android", "Slot.Show Interstitial_Android"}));
}

// ---------------------------------------------------------------- the ad over the game

class AdOnScreenTest : public VideoFlowTest {
protected:
    void SetUp() override {
        VideoFlowTest::SetUp();
        // As in the window: a video waits for the player, its Close after a 5-second countdown.
        game.ads().screen.waitForPlayer = true;
        game.ads().screen.videoSeconds = 5;
    }
    void TapPart(const std::string& name) { game.TapAt(PartOf(game, name).center()); }
    // The booster video asked for and on the screen.
    void BoosterVideoOn(const std::string& row = "DoubleProfit") {
        ToTheBoosterVideo(row);
        game.Click(kBoosterVideo);
        game.AdvanceUntil([this] { return Held(); }, 2);
        ASSERT_TRUE(Held());
    }
};

TEST_F(AdOnScreenTest, WhileAVideoShowsTheGameStandsStillAndSeesNoTapAndNoBackKey) {
    BoosterVideoOn();
    const float levelTime = AccessVariables::LevelTime;
    const double time = game.world().time();
    game.Advance(2);
    EXPECT_EQ(AccessVariables::LevelTime, levelTime);
    EXPECT_EQ(game.world().time(), time);
    EXPECT_EQ(PartOf(game, "AdTitle").text, "Rewarded video");
    EXPECT_EQ(PartOf(game, "AdCountdown").text, "Reward in 3 s");
    EXPECT_EQ(PartOf(game, "AdClose").text, "Skip");
    // A tap where the booster prompt's close button is: the ad's, not the game's.
    game.TapAt(game.world().ui().ScreenPointOf(game.Get(kBoosterVideo)));
    game.Frames(2);
    EXPECT_TRUE(Held());
    EXPECT_TRUE(Active(kBoosterVideo));
    // The countdown is over; the player closes the video: watched to the end.
    game.Advance(3.1);
    EXPECT_EQ(PartOf(game, "AdCountdown").text, "Reward earned");
    EXPECT_EQ(PartOf(game, "AdClose").text, "Close");
    game.Advance(20);
    EXPECT_TRUE(Held());  // it waits for the player
    TapPart("AdClose");
    game.Frames(2);
    EXPECT_FALSE(Held());
    EXPECT_EQ(Stored("DoubleProfit"), 1);
    EXPECT_FALSE(Active(kBoosterVideo));
    // Time goes on again.
    game.Advance(1);
    EXPECT_GT(game.world().time(), time);
}

TEST_F(AdOnScreenTest, SkipTheBackKeyAndATouchEndTheVideoAndOnlyAfterTheCountdownItPays) {
    struct Case {
        const char* name;
        const char* row;
        double watch;
        bool back;  // the back key, else a press on the button
        int paid;
    };
    const Case cases[] = {
        {"SkipButton", "NeverBurn", 1, false, 0},
        {"BackKeyDuringTheCountdown", "DoubleProfit", 2, true, 0},
        {"BackKeyAfterIt", "FastCooking", 5.5, true, 1},
        {"CloseButton", "InstantServe", 6, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoosterVideoOn(c.row);
        game.Advance(c.watch);
        if (c.back)
            game.PressBack();
        else
            TapPart("AdClose");
        game.Frames(2);
        EXPECT_FALSE(Held());
        EXPECT_EQ(Stored(c.row), c.paid);
        // The back key was the ad's: the level's own back handling (the pause prompt) did not see it.
        EXPECT_FALSE(Hud().Pause_Prompt->activeSelf());
        game.prefs().SetInt("InGameBooster_WV_Counter", 0);
    }
}

TEST_F(AdOnScreenTest, AnApplicationPauseDuringTheVideoReachesTheGameAndTheVideoStays) {
    BoosterVideoOn();
    game.SetPaused(true);
    EXPECT_TRUE(game.world().applicationPaused());
    EXPECT_TRUE(Held());
    game.SetPaused(false);
    game.Advance(6);
    TapPart("AdClose");
    game.Frames(2);
    EXPECT_EQ(Stored("DoubleProfit"), 1);
}

TEST_F(AdOnScreenTest, TheBannerStripTakesItsOwnTapsAndClosesByItsCross) {
    Ads().bannerPriority = {3};
    Ads().initializebannerSdk();
    game.Frames(2);
    Play(46);
    CloseTask();
    game.Click("Canvas/Pause_btn");  // the pause prompt shows the banner
    Ads().UnHideAds();
    game.Frame();
    Ads().UnHideAds();
    game.Frame();
    ASSERT_EQ(game.ads().screen.banners(), 1);
    EXPECT_FALSE(Held());  // a banner holds nothing
    TapPart("AdBanner");
    game.Frame();
    EXPECT_TRUE(Hud().Pause_Prompt->activeSelf());
    TapPart("AdBannerClose");
    game.Frames(2);
    EXPECT_EQ(game.ads().screen.banners(), 0);
    EXPECT_TRUE(Ads().is_banner);  // wanted still: the next show brings it back
    game.Click("Canvas/Pause_Prompt/Panel/Resume_Btn");
    EXPECT_FALSE(Hud().Pause_Prompt->activeSelf());
}

}  // namespace
}  // namespace level_test
