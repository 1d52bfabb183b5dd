// The interstitial at a level's end through the local networks (each type, its own chain, never over a
// rewarded request) and the banner (its network rotating on failure, one view at a time, a late view
// destroyed).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "AdsFixture.h"

namespace {

using ads_test::AdsTest;
using ads_test::Asked;
using engine::AdFill;
using engine::AdScript;
using engine::AdShowOutcome;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class AdKindsTest : public AdsTest {
protected:
    void SetUp() override {
        ads_test::ConfigureNetworks(game);
        Start();
    }
    bool Shown(const char* path) { return game.Find(path) != nullptr; }
    // Frames until every ad has gone; whether a reward was marked ready meanwhile.
    bool RunAndSeeAReward(double seconds) {
        bool paid = false;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            game.Frame();
            paid = paid || AdEngine::videoRewardReady;
        }
        return paid;
    }
};

struct InterCase {
    const char* name;
    std::vector<int> inter;
    int type;
    std::vector<int> video;
    std::map<std::string, AdScript> scripts;
    std::vector<std::string> asked;
};

TEST(Interstitial, EachTypeAsksItsNetworksAndNothingThatCannotBeHadLeavesAPromptOrASorry) {
    const AdScript noFill{.fill = AdFill::NoFill};
    const InterCase cases[] = {
        {"ZoneFailsPlacementShowsSlotNotAsked",
         {4, 6, 3},
         1,
         {},
         {{"zone-inter", noFill}},
         {"Zone.RequestInterstitialAd zone-inter", "Placement.Load place-inter",
          "Placement.Show place-inter"}},
        {"OnlySlotFails", {3}, 1, {}, {{ads_test::kSlotInter, noFill}}, {"Slot.Load Interstitial_Android"}},
        {"SlotShows", {3}, 1, {}, {}, {"Slot.Load Interstitial_Android", "Slot.Show Interstitial_Android"}},
        {"ShowFailureGoesOn",
         {3, 4},
         1,
         {},
         {{ads_test::kSlotInter, {.show = AdShowOutcome::Failure}}},
         {"Slot.Load Interstitial_Android", "Slot.Show Interstitial_Android",
          "Zone.RequestInterstitialAd zone-inter", "Zone.ShowAd zone-inter"}},
        {"EmptyList", {}, 1, {}, {}, {}},
        {"VideoTypeWithOneVideoNetwork", {3}, 2, {6}, {}, {}},
        {"VideoTypeBothFail",
         {3},
         2,
         {6, 4},
         {{"place-reward", noFill}, {"zone-reward", noFill}},
         {"Placement.Load place-reward", "Zone.RequestInterstitialAd zone-reward"}},
        {"VideoTypeWatchedPaysNothing",
         {3},
         2,
         {6, 4},
         {},
         {"Placement.Load place-reward", "Placement.Show place-reward"}},
    };
    for (const InterCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::HeadlessGame game;
        ads_test::ConfigureNetworks(game);
        game.Load(screens::kRunStart);
        ads_test::Order(game, c.video, c.inter, c.type);
        for (const auto& [id, s] : c.scripts) {
            game.ads().slot.Script(id, s);
            game.ads().zone.Script(id, s);
            game.ads().placement.Script(id, s);
        }
        AdEngine::_instance->fullAd();
        bool paid = false;
        for (int f = 0; f < 180; ++f) {
            game.Frame();
            paid = paid || AdEngine::videoRewardReady;
        }
        EXPECT_THAT(Asked(game.ads().journal), ElementsAreArray(c.asked));
        EXPECT_FALSE(paid);
        EXPECT_EQ(game.Find(ads_test::kInterLoadingPrompt), nullptr);
        EXPECT_EQ(game.Find(ads_test::kLoadingPrompt), nullptr);
        EXPECT_EQ(game.Find(ads_test::kSorryPrompt), nullptr);
    }
}

TEST_F(AdKindsTest, AnInterstitialNeverCancelsAPendingRewardedVideoAndEachChainKeepsItsOwnState) {
    ads_test::Order(game, {3}, {4, 6}, 1);
    game.ads().slot.Script(ads_test::kSlotVideo, {.latency = 0.5});
    Ads().videoAd();
    game.Frame();
    // The level ends while the video loads: no interstitial is asked for, the video still pays.
    Ads().fullAd();
    EXPECT_FALSE(Shown(ads_test::kInterLoadingPrompt));
    EXPECT_TRUE(Ads().rewardedAd);
    EXPECT_TRUE(RunAndSeeAReward(2));
    EXPECT_THAT(Asked(game.ads().journal),
                ElementsAre("Slot.Load Rewarded_Android", "Slot.Show Rewarded_Android"));
    AdEngine::videoRewardReady = false;

    // Once it is over the next level end has its interstitial; a ZoneNetwork failure of the interstitial
    // zone moves only the interstitial chain, once.
    game.ads().ClearJournal();
    game.ads().zone.Script("zone-inter", {.fill = AdFill::NoFill, .answers = 2});
    Ads().fullAd();
    EXPECT_TRUE(Shown(ads_test::kInterLoadingPrompt));
    game.Advance(1);
    EXPECT_THAT(Asked(game.ads().journal),
                ElementsAre("Zone.RequestInterstitialAd zone-inter", "Placement.Load place-inter",
                            "Placement.Show place-inter"));
    EXPECT_EQ(Ads().rewardAdId, 3);
    EXPECT_EQ(Ads().fullAdId, 6);
    EXPECT_FALSE(Shown(ads_test::kInterLoadingPrompt));
}

TEST_F(AdKindsTest, OfflineTheLevelEndShowsNoInterstitialAndNoPrompt) {
    ads_test::Order(game, {}, {3});
    game.device().reach = engine::Reachability::NotReachable;
    Ads().fullAd();
    game.Frame();
    EXPECT_FALSE(Shown(ads_test::kInterLoadingPrompt));
    EXPECT_TRUE(Asked(game.ads().journal).empty());
}

// ---------------------------------------------------------------- banners

TEST_F(AdKindsTest, ABannerThatFailsMovesToTheNextNetworkCyclically) {
    ads_test::Order(game, {}, {}, 1, {4, 3});
    game.ads().zone.Script("zone-banner", {.fill = AdFill::NoFill});
    Ads().UnHideAds();
    game.Frames(2);
    // ZoneNetwork's view failed: SlotNetwork is current and set up; nothing is asked now.
    EXPECT_EQ(Ads().bannerId, 3);
    EXPECT_TRUE(SlotAds::AdsManager::isInitializeAds);
    EXPECT_THAT(Asked(game.ads().journal), ElementsAre("Zone.RequestAdView zone-banner bottom"));
    game.ads().ClearJournal();
    game.ads().slot.Script(ads_test::kSlotBanner, {.fill = AdFill::NoFill});
    Ads().UnHideAds();
    game.Frames(2);
    EXPECT_THAT(Asked(game.ads().journal), ElementsAre("Slot.LoadBanner Banner_Android"));
    EXPECT_EQ(Ads().bannerId, 4);  // wrapped round
    // A list of one asks the same network again.
    Ads().bannerPriority = {3};
    Ads().bannerPriorityIndex = 0;
    EXPECT_EQ(Ads().change_bannerPriority(), 3);
}

TEST_F(AdKindsTest, AtMostOneBannerViewAndOneThatLoadsAfterTheHideIsDestroyed) {
    ads_test::Order(game, {}, {}, 1, {4});
    Ads().UnHideAds();
    Ads().UnHideAds();  // asked twice before the first answer
    game.Frames(2);
    Ads().UnHideAds();  // and again while it shows
    game.Frames(2);
    EXPECT_THAT(Asked(game.ads().journal), ElementsAre("Zone.RequestAdView zone-banner bottom"));
    EXPECT_EQ(game.ads().zone.liveViews(), 1);
    EXPECT_EQ(game.ads().screen.banners(), 1);
    Ads().HideAds();
    EXPECT_EQ(game.ads().zone.liveViews(), 0);
    EXPECT_TRUE(Ads().arrayList.empty());

    // Asked for, hidden before it loads: the view that comes is destroyed at once.
    game.ads().zone.Script("zone-banner", {.latency = 0.5});
    Ads().UnHideAds();
    game.Frame();
    Ads().HideAds();
    game.Advance(1);
    EXPECT_EQ(game.ads().zone.liveViews(), 0);
    EXPECT_TRUE(Ads().arrayList.empty());
    EXPECT_EQ(game.ads().screen.banners(), 0);
}

TEST_F(AdKindsTest, AViewThatNeverComesHoldsUpNoLaterBannerAndStillNeverMakesTwo) {
    ads_test::Order(game, {}, {}, 1, {4});
    game.ads().zone.Script("zone-banner", {.latency = 30});
    Ads().UnHideAds();
    game.Advance(1);
    Ads().HideAds();
    game.ads().zone.Script("zone-banner", {});
    Ads().UnHideAds();
    game.Advance(1);
    EXPECT_EQ(game.ads().zone.liveViews(), 1);
    // The first view comes at last, beside the second: it goes at once.
    game.Advance(30);
    EXPECT_EQ(game.ads().zone.liveViews(), 1);
    EXPECT_EQ(Ads().arrayList.size(), 1u);
    EXPECT_EQ(Asked(game.ads().journal).size(), 2u);
}

TEST_F(AdKindsTest, ABannerAskedForDuringZoneNetworksConfigurationComesWhenItCompletes) {
    game.ads().zone.configureLatency = 1;
    Ads().bannerPriority = {4};
    Ads().initializebannerSdk();
    Ads().UnHideAds();
    game.Frame();
    EXPECT_TRUE(Asked(game.ads().journal).empty());
    game.Advance(1.5);
    EXPECT_THAT(Asked(game.ads().journal), ElementsAre("Zone.RequestAdView zone-banner bottom"));
}

TEST_F(AdKindsTest, TheSlotBannerIsShownAfterItsLoadAndHiddenWithoutANewLoad) {
    ads_test::Order(game, {}, {}, 1, {3});
    Ads().UnHideAds();  // the network is set up: a load
    game.Frame();
    Ads().UnHideAds();  // loaded: shown
    game.Frame();
    EXPECT_TRUE(game.ads().slot.bannerShown());
    EXPECT_EQ(game.ads().screen.banners(), 1);
    Ads().HideAds();
    EXPECT_FALSE(game.ads().slot.bannerShown());
    EXPECT_EQ(game.ads().screen.banners(), 0);
    Ads().UnHideAds();
    EXPECT_THAT(Asked(game.ads().journal),
                ElementsAre("Slot.LoadBanner Banner_Android", "Slot.ShowBanner Banner_Android",
                            "Slot.ShowBanner Banner_Android"));
}

TEST_F(AdKindsTest, TheBannerVariantWithAPlaceAsksForItAtTheTop) {
    // ZoneNetwork: a view at the top when asked so, else at the bottom.
    ads_test::Order(game, {}, {}, 1, {4});
    Ads().UnHideAds(true);
    game.Frames(2);
    Ads().HideAds();
    Ads().UnHideAds(false);
    game.Frames(2);
    EXPECT_THAT(Asked(game.ads().journal),
                ElementsAre("Zone.RequestAdView zone-banner top", "Zone.RequestAdView zone-banner bottom"));
    Ads().HideAds();
    // SlotNetwork: at the top centre either way.
    game.ads().ClearJournal();
    Ads().bannerPriority = {3};
    Ads().bannerPriorityIndex = 0;
    Ads().bannerId = 3;
    Ads().UnHideAds(false);  // set up
    game.Frame();
    Ads().UnHideAds(false);  // a new place: loaded there
    game.Frame();
    Ads().UnHideAds(false);  // shown
    game.Frame();
    EXPECT_THAT(game.ads().journal, ::testing::Contains("Slot.SetBannerPosition top"));
    EXPECT_THAT(game.ads().journal, ::testing::Not(::testing::Contains("Slot.SetBannerPosition bottom")));
    EXPECT_TRUE(game.ads().slot.bannerShown());
}

}  // namespace
