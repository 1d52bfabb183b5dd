// The rewarded chain through the local networks: the networks asked in order, the first video that loads
// shown, a show that fails passing the request on, the sorry prompt at the chain's end, offline and with
// no list; only a video watched to the end pays, once, however often a network reports it. And the faults
// of the networks: a load that never answers, answers after the chain has moved on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "AdsFixture.h"
#include "platform/Device.h"

namespace {

using ads_test::AdsTest;
using ads_test::Asked;
using engine::AdFill;
using engine::AdScript;
using engine::AdShowOutcome;
using ::testing::ElementsAreArray;

// Frames for that long; every reward the networks mark ready is counted and taken, as the screen's
// rewarded-video caller would.
int RunAndCountRewards(testing_support::HeadlessGame& game, double seconds) {
    int paid = 0;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        game.Frame();
        if (AdEngine::videoRewardReady) {
            ++paid;
            AdEngine::videoRewardReady = false;
        }
    }
    return paid;
}

void Script(testing_support::HeadlessGame& game, const std::map<std::string, AdScript>& scripts) {
    for (const auto& [id, s] : scripts) {
        game.ads().slot.Script(id, s);
        game.ads().zone.Script(id, s);
        game.ads().placement.Script(id, s);
    }
}

class RewardedTest : public AdsTest {
protected:
    void SetUp() override {
        ads_test::ConfigureNetworks(game);
        Start();
    }
    int RunAndCountRewards(double seconds) { return ::RunAndCountRewards(game, seconds); }
    bool Shown(const char* path) { return game.Find(path) != nullptr; }
};

struct ChainCase {
    const char* name;
    std::vector<int> order;
    std::map<std::string, AdScript> scripts;  // by unit, zone or placement
    std::vector<std::string> asked;
    int paid;
    bool sorry;
};

TEST(RewardedChain, TheNetworksAreAskedInOrderAndOnlyAVideoWatchedToTheEndPaysOnce) {
    const AdScript noFill{.fill = AdFill::NoFill};
    const AdScript error{.fill = AdFill::Error};
    const AdScript skipped{.show = AdShowOutcome::Skipped};
    const AdScript abandoned{.show = AdShowOutcome::Abandoned};
    const AdScript showFails{.show = AdShowOutcome::Failure};
    const AdScript twice{.answers = 2};
    const ChainCase cases[] = {
        {"PlacementFailsSlotShows",
         {6, 3},
         {{"place-reward", noFill}},
         {"Placement.Load place-reward", "Slot.Load Rewarded_Android", "Slot.Show Rewarded_Android"},
         1,
         false},
        {"EveryNetworkFails",
         {6, 4, 3},
         {{"place-reward", noFill}, {"zone-reward", error}, {"Rewarded_Android", noFill}},
         {"Placement.Load place-reward", "Zone.RequestInterstitialAd zone-reward",
          "Slot.Load Rewarded_Android"},
         0,
         true},
        {"ZoneWatched",
         {4},
         {},
         {"Zone.RequestInterstitialAd zone-reward", "Zone.ShowAd zone-reward"},
         1,
         false},
        {"PlacementWatched",
         {6},
         {},
         {"Placement.Load place-reward", "Placement.Show place-reward"},
         1,
         false},
        {"SlotSkipped",
         {3},
         {{"Rewarded_Android", skipped}},
         {"Slot.Load Rewarded_Android", "Slot.Show Rewarded_Android"},
         0,
         false},
        {"ZoneSkipped",
         {4},
         {{"zone-reward", skipped}},
         {"Zone.RequestInterstitialAd zone-reward", "Zone.ShowAd zone-reward"},
         0,
         false},
        {"PlacementSkipped",
         {6},
         {{"place-reward", skipped}},
         {"Placement.Load place-reward", "Placement.Show place-reward"},
         0,
         false},
        {"PlacementLeftWithoutClosing",
         {6},
         {{"place-reward", abandoned}},
         {"Placement.Load place-reward", "Placement.Show place-reward"},
         0,
         false},
        {"SlotShowFailsThePlacementShows",
         {3, 6},
         {{"Rewarded_Android", showFails}},
         {"Slot.Load Rewarded_Android", "Slot.Show Rewarded_Android", "Placement.Load place-reward",
          "Placement.Show place-reward"},
         1,
         false},
        {"ZoneShowFailsTheSlotShows",
         {4, 3},
         {{"zone-reward", showFails}},
         {"Zone.RequestInterstitialAd zone-reward", "Zone.ShowAd zone-reward", "Slot.Load Rewarded_Android",
          "Slot.Show Rewarded_Android"},
         1,
         false},
        {"LastShowFailsSorry",
         {6},
         {{"place-reward", showFails}},
         {"Placement.Load place-reward", "Placement.Show place-reward"},
         0,
         true},
        {"SlotReportsTwice",
         {3},
         {{"Rewarded_Android", twice}},
         {"Slot.Load Rewarded_Android", "Slot.Show Rewarded_Android"},
         1,
         false},
        {"ZoneReportsTwice",
         {4},
         {{"zone-reward", twice}},
         {"Zone.RequestInterstitialAd zone-reward", "Zone.ShowAd zone-reward"},
         1,
         false},
        {"PlacementReportsTwice",
         {6},
         {{"place-reward", twice}},
         {"Placement.Load place-reward", "Placement.Show place-reward"},
         1,
         false},
        {"ZoneFailsTwiceOnlyTheFirstCounts",
         {4, 6},
         {{"zone-reward", {.fill = AdFill::NoFill, .answers = 2}}},
         {"Zone.RequestInterstitialAd zone-reward", "Placement.Load place-reward",
          "Placement.Show place-reward"},
         1,
         false},
        {"NoListSorry", {}, {}, {}, 0, true},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::HeadlessGame game;
        ads_test::ConfigureNetworks(game);
        game.Load(screens::kRunStart);
        ads_test::Order(game, c.order);
        Script(game, c.scripts);

        AdEngine::_instance->videoAd();
        EXPECT_EQ(game.Find(ads_test::kLoadingPrompt) != nullptr, !c.order.empty());
        EXPECT_EQ(RunAndCountRewards(game, 3), c.paid);
        EXPECT_THAT(Asked(game.ads().journal), ElementsAreArray(c.asked));
        EXPECT_EQ(game.Find(ads_test::kLoadingPrompt), nullptr);
        EXPECT_EQ(game.Find(ads_test::kSorryPrompt) != nullptr, c.sorry);
        EXPECT_FALSE(game.ads().screen.holdsGame());
    }
}

TEST_F(RewardedTest, OfflineEveryRequestEndsInTheSorryPromptAndAsksNoNetwork) {
    ads_test::Order(game, {6, 3});
    game.device().reach = engine::Reachability::NotReachable;
    Ads().videoAd();
    game.Frame();
    EXPECT_TRUE(Shown(ads_test::kSorryPrompt));
    EXPECT_FALSE(Shown(ads_test::kLoadingPrompt));
    EXPECT_TRUE(Asked(game.ads().journal).empty());
    game.Click("AdCanvas/AdSorryPrompt/AdPanel/SorryOk_Btn");
    EXPECT_FALSE(Shown(ads_test::kSorryPrompt));
}

TEST_F(RewardedTest, ALoadThatNeverAnswersClosesThePromptAndMovesOnAndItsLateAnswerIsDropped) {
    ads_test::Order(game, {3, 6});
    game.ads().slot.Script(ads_test::kSlotVideo, {.latency = 40});
    game.ads().placement.Script("place-reward", {.fill = AdFill::NoFill});
    Ads().videoAd();
    game.Advance(14.5);
    EXPECT_TRUE(Shown(ads_test::kLoadingPrompt));
    game.Advance(1);
    // The prompt's own bar is full, and the silent network counts as failed: the next is asked.
    EXPECT_FALSE(Shown(ads_test::kLoadingPrompt));
    EXPECT_TRUE(Shown(ads_test::kSorryPrompt));
    EXPECT_THAT(Asked(game.ads().journal),
                ElementsAreArray({"Slot.Load Rewarded_Android", "Placement.Load place-reward"}));
    // The first network's answer comes long after: nothing is shown, nothing paid.
    EXPECT_EQ(RunAndCountRewards(30), 0);
    EXPECT_EQ(Asked(game.ads().journal).size(), 2u);
    EXPECT_FALSE(game.ads().screen.holdsGame());
    // And the next request works as ever.
    game.ads().placement.Script("place-reward", {});
    game.ads().slot.Script(ads_test::kSlotVideo, {.fill = AdFill::NoFill});
    Ads().videoAd();
    EXPECT_EQ(RunAndCountRewards(2), 1);
}

TEST_F(RewardedTest, ARewardThatNobodyAskedForIsIgnored) {
    ads_test::Order(game, {3});
    // A rewarded show of the Slot unit that the chain did not ask for (a video shown as an interstitial).
    Ads().rewardedAd = false;
    SlotAds::AdsManager::instance->rewardSlot->LoadRewarded();
    game.Frame();
    SlotAds::AdsManager::instance->rewardSlot->ShowRewarded();
    EXPECT_EQ(RunAndCountRewards(1), 0);
}

}  // namespace
