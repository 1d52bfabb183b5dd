// The SlotNetwork wrapper: initialisation, the banner's load, show, hide and position, a banner failure
// moving the banner network, and every listener callback with its analytics line and its answer to the
// ad manager.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "AdsFixture.h"
#include "platform/World.h"
#include "screens/AdObjects.h"

namespace {

using ads_test::AdsTest;
using SlotAds::BannerPos;
using ::testing::ElementsAre;

// The ad manager with its load answers recorded.
class RecordingEngine : public AdEngine {
public:
    // In the order they came, as "inter" or "video" with "loaded" or "failed".
    std::vector<std::string> answers;
    // Neither override calls the base class, so an answer stops here: no ad is shown and no
    // further network is asked, and the tests see the wrapper's own calls alone.
    void showAfterResponse(bool show) override { answers.push_back(show ? "inter loaded" : "inter failed"); }
    void showVideoAfterResponse(bool show) override {
        answers.push_back(show ? "video loaded" : "video failed");
    }
};

// Runs the wrapper on a small screen of its own, where the recording engine stands in for the ad
// manager. Calls to the network are checked in the ads journal, answers to the manager in
// engine_->answers, and callbacks in the analytics events.
class SlotTest : public AdsTest {
protected:
    void SetUp() override {
        ads_test::Configure(game.settings());
        ads_test::StoreConsent(game.prefs());  // the analytics record only after consent
        engine::World::RegisterScreen("SlotProbe", [](engine::World& w) {
            w.Create("Engine").Add<RecordingEngine>();
            screens::AddAdObjects(w);
        });
        game.Load("SlotProbe");
        // The cast holds only because the SlotProbe screen has made a RecordingEngine the
        // manager's instance. The journal is cleared after it, so that each test starts from an
        // empty one whatever the loading asked for.
        engine_ = static_cast<RecordingEngine*>(AdEngine::_instance.get());
        game.ads().ClearJournal();
    }
    // The "Slot Ads Callback" texts recorded.
    std::vector<std::string> SlotEvents() {
        std::vector<std::string> out;
        for (const auto& e : game.analytics().Named("Slot Ads Callback"))
            out.push_back(std::get<std::string>(*e.Find("AdUnitID_ANDROID")));
        return out;
    }
    // For tests that begin with a ready network. The answer to the initialisation needs a frame,
    // and the journal is cleared so that later checks don't see the Initialize line.
    void Initialised() {
        Wrapper().InitializeAds();
        game.Frame();
        ASSERT_TRUE(SlotAds::AdsManager::isInitializeAds);
        game.ads().ClearJournal();
    }
    // Set by SetUp to the object the screen created; the tests neither create nor delete it.
    RecordingEngine* engine_ = nullptr;
};

// ShowBanner takes one step per call, depending on the state it finds: not initialised, it asks
// for initialisation; no banner loaded, it loads one; loaded, it shows it. A caller has to repeat
// the request until the banner is visible.
TEST_F(SlotTest, TheBannerAsksForInitialisationThenLoadsThenShows) {
    Wrapper().ShowBanner(BannerPos::Bottom_Center);
    EXPECT_THAT(game.ads().journal, ElementsAre("Slot.Initialize game-7 test=on"));
    Wrapper().ShowBanner(BannerPos::Bottom_Center);  // still initialising: asks again
    game.Frame();
    EXPECT_TRUE(SlotAds::AdsManager::isInitializeAds);
    Wrapper().InitializeAds();  // once initialised, nothing more is asked
    // Two Initialize lines, one for each ShowBanner above. There is no LoadBanner among them, so
    // the end of initialisation does not take up the earlier requests by itself.
    EXPECT_EQ(game.ads().journal.size(), 2u);

    game.ads().ClearJournal();
    Wrapper().ShowBanner(BannerPos::Bottom_Center);
    game.Frame();
    EXPECT_FALSE(game.ads().slot.bannerShown());  // a load does not show it
    Wrapper().ShowBanner(BannerPos::Bottom_Center);
    EXPECT_TRUE(game.ads().slot.bannerShown());
    Wrapper().HideBanner();
    Wrapper().ShowBanner(BannerPos::Bottom_Center);  // shown again without a new load
    EXPECT_TRUE(game.ads().slot.bannerShown());
    Wrapper().ShowBanner(BannerPos::Top_Center);  // a new position: the banner is destroyed and loaded anew
    // The five calls since the journal was cleared give eight lines: position and load, show,
    // hide, show, then destroy, position and load for the move to the top. The position is set
    // before each load, and a plain hide keeps the loaded banner while a move destroys it.
    EXPECT_THAT(game.ads().journal,
                ElementsAre("Slot.SetBannerPosition bottom", "Slot.LoadBanner Banner_Android",
                            "Slot.ShowBanner Banner_Android", "Slot.HideBanner keep",
                            "Slot.ShowBanner Banner_Android", "Slot.HideBanner destroy",
                            "Slot.SetBannerPosition top", "Slot.LoadBanner Banner_Android"));
    // No frame has passed since the move, so the wrapper and the network both hold the new
    // position while the new load is still unanswered.
    EXPECT_EQ(Wrapper().banner_pos, BannerPos::Top_Center);
    EXPECT_EQ(game.ads().slot.bannerPosition(), engine::SlotBannerPosition::TopCenter);
}

// A failed answer leaves isInitializeAds false, and that is what makes the next ShowBanner ask
// again instead of loading.
TEST_F(SlotTest, AFailedInitialisationIsTriedAgainByTheNextRequest) {
    game.ads().slot.initFails = true;
    Wrapper().ShowBanner(BannerPos::Bottom_Center);
    game.Frame();
    EXPECT_FALSE(SlotAds::AdsManager::isInitializeAds);
    game.ads().slot.initFails = false;
    Wrapper().ShowBanner(BannerPos::Bottom_Center);
    game.Frame();
    EXPECT_TRUE(SlotAds::AdsManager::isInitializeAds);
    EXPECT_EQ(
        std::count(game.ads().journal.begin(), game.ads().journal.end(), "Slot.Initialize game-7 test=on"),
        2);
    // Hiding before any banner was loaded asks nothing of the network.
    game.ads().ClearJournal();
    // Both ShowBanner calls above went into initialisation, so no banner exists yet.
    Wrapper().HideBanner();
    EXPECT_TRUE(game.ads().journal.empty());
}

// The failure is reported to the ad manager, which steps bannerPriorityIndex through
// bannerPriority and takes bannerId from that place. With {3, 4} the index goes 0, 1, 0 and the id
// 3, 4, 3.
TEST_F(SlotTest, ABannerThatFailsToLoadMovesTheBannerNetworkOnCyclically) {
    Initialised();
    engine_->bannerPriority = {3, 4};
    game.ads().slot.Script("Banner_Android", {.fill = engine::AdFill::NoFill});
    Wrapper().ShowBanner(BannerPos::Bottom_Center);
    game.Frame();
    EXPECT_EQ(engine_->bannerPriorityIndex, 1);
    EXPECT_EQ(engine_->bannerId, 4);
    // The new network is readied, nothing is requested of it now.
    EXPECT_EQ(game.ads().journal.back(), "Zone.Configure app-9 zone-inter,zone-banner,zone-reward");
    // This calls the wrapper directly, so its unit is asked again although bannerId is now 4. The
    // scripted no-fill still applies, and the index wraps from the last place to the first.
    Wrapper().ShowBanner(BannerPos::Bottom_Center);
    game.Frame();
    EXPECT_EQ(engine_->bannerPriorityIndex, 0);
    EXPECT_EQ(engine_->bannerId, 3);

    // With a list of one, stepping on from index 0 comes back to index 0.
    engine_->bannerPriority = {3};
    Wrapper().ShowBanner(BannerPos::Bottom_Center);
    game.Frame();
    EXPECT_EQ(engine_->bannerId, 3);  // the only network is asked again next time
}

// The "Load" and "Show" lines come from the wrapper's own requests, the others from the network's
// callbacks. The trailing space belongs to each recorded text.
TEST_F(SlotTest, ALoadAndAShowReportEveryCallbackToTheAnalytics) {
    Initialised();
    game.ads().slot.Script("Interstitial_Android", {.show = engine::AdShowOutcome::Completed, .click = true});
    Wrapper().intersitialSlot->LoadInterstitial();
    game.Frame();
    Wrapper().intersitialSlot->ShowInterstitial();
    // The start, click and completion callbacks all arrive within these two frames.
    game.Frames(2);
    EXPECT_THAT(SlotEvents(),
                ElementsAre("Interstitial_Android :Load ", "Interstitial_Android :OnSlotAdsAdLoaded ",
                            "Interstitial_Android :Show ", "Interstitial_Android :OnSlotAdsShowStart ",
                            "Interstitial_Android :OnSlotAdsShowClick ",
                            "Interstitial_Android :OnSlotAdsShowComplete "));
    // Only the load is answered to the manager; showing the ad adds nothing. A completed
    // interstitial does not mark a reward ready either, as the next check requires.
    EXPECT_THAT(engine_->answers, ElementsAre("inter loaded"));
    EXPECT_FALSE(AdEngine::videoRewardReady);
    const auto events = game.analytics().Named("Slot Ads Callback");
    EXPECT_EQ(events[0].values.size(), 1u);  // the unit alone, no time
}

// One callback of one listener, and what it comes to.
struct CallbackCase {
    const char* listener;  // "inter" or "reward"
    const char* callback;
    const char* unit;  // "inter", "reward" or "other"
    // Read only by the "complete" callback; the other rows carry it to fill the place.
    engine::SlotShowCompletionState state = engine::SlotShowCompletionState::Completed;
    // Copied to the manager's rewardedAd before the callback, as if the rewarded chain had or had
    // not asked for the video.
    bool rewardedAsked = true;
    // The analytics text ("" none), the ad manager's answer ("" none), a reward raised.
    const char* logged;
    const char* answer;
    bool reward;
};

// The unit id passed in decides the chain, not the listener that receives it. The interstitial's
// listener told that Rewarded_Android has loaded answers "video loaded", and a unit that is
// neither of the two is ignored without an analytics line.
TEST_F(SlotTest, EachCallbackGoesToItsUnitsChainAndOnlyACompletedRewardedShowPays) {
    using S = engine::SlotShowCompletionState;
    // The rows are filled in member order, so a change to the order of CallbackCase must be made
    // here too. Among the "complete" rows, a Skipped or Unknown state logs nothing and pays
    // nothing, while a completed rewarded video that was not asked for is logged but not paid.
    const std::vector<CallbackCase> cases = {
        {"inter", "loaded", "inter", S::Completed, true, "Interstitial_Android :OnSlotAdsAdLoaded ",
         "inter loaded", false},
        {"inter", "loaded", "reward", S::Completed, true, "Rewarded_Android :OnSlotAdsAdLoaded ",
         "video loaded", false},
        {"reward", "failed", "reward", S::Completed, true, "Rewarded_Android :OnSlotAdsFailedToLoad ",
         "video failed", false},
        {"reward", "failed", "inter", S::Completed, true, "Interstitial_Android :OnSlotAdsFailedToLoad ",
         "inter failed", false},
        {"reward", "loaded", "other", S::Completed, true, "", "", false},
        {"inter", "show failure", "inter", S::Completed, true, "Interstitial_Android :OnSlotAdsShowFailure ",
         "", false},
        {"reward", "start", "reward", S::Completed, true, "Rewarded_Android :OnSlotAdsShowStart ", "", false},
        {"reward", "click", "other", S::Completed, true, "", "", false},
        {"reward", "complete", "reward", S::Completed, true, "Rewarded_Android :OnSlotAdsShowComplete ", "",
         true},
        {"inter", "complete", "reward", S::Completed, true, "Rewarded_Android :OnSlotAdsShowComplete ", "",
         true},
        {"reward", "complete", "reward", S::Completed, false, "Rewarded_Android :OnSlotAdsShowComplete ", "",
         false},
        {"reward", "complete", "reward", S::Skipped, true, "", "", false},
        {"reward", "complete", "reward", S::Unknown, true, "", "", false},
        {"inter", "complete", "inter", S::Completed, true, "Interstitial_Android :OnSlotAdsShowComplete ", "",
         false},
    };
    for (const CallbackCase& c : cases) {
        SCOPED_TRACE(std::string(c.listener) + " " + c.callback + " " + c.unit);
        // All the rows share one game, so what the last one left is reset first. Otherwise the
        // reward flag raised by a completed video would still be up in the Skipped row.
        game.analytics().events.clear();
        engine_->answers.clear();
        engine_->rewardedAd = c.rewardedAsked;
        AdEngine::videoRewardReady = false;
        // The casts give both branches the same type, the listener base, so one reference can
        // stand for either object.
        SlotAds::SlotListener& l = std::string(c.listener) == "inter"
                                       ? static_cast<SlotAds::SlotListener&>(*Wrapper().intersitialSlot)
                                       : static_cast<SlotAds::SlotListener&>(*Wrapper().rewardSlot);
        // "other" becomes the banner's unit, an id the network knows but these two listeners do
        // not handle.
        const std::string unit = std::string(c.unit) == "inter"    ? "Interstitial_Android"
                                 : std::string(c.unit) == "reward" ? "Rewarded_Android"
                                                                   : "Banner_Android";
        const std::string cb = c.callback;
        if (cb == "loaded") l.OnSlotAdsAdLoaded(unit);
        // The error and its message are not part of the expected analytics text, which has only
        // the unit and the callback's name.
        if (cb == "failed") l.OnSlotAdsFailedToLoad(unit, engine::SlotLoadError::NoFill, "no fill");
        if (cb == "show failure") l.OnSlotAdsShowFailure(unit, engine::SlotShowError::NotReady, "not ready");
        if (cb == "start") l.OnSlotAdsShowStart(unit);
        if (cb == "click") l.OnSlotAdsShowClick(unit);
        if (cb == "complete") l.OnSlotAdsShowComplete(unit, c.state);
        // An empty expectation means no event at all, so it becomes an empty list and not a list
        // holding an empty text.
        EXPECT_EQ(SlotEvents(), std::string(c.logged).empty() ? std::vector<std::string>{}
                                                              : std::vector<std::string>{c.logged});
        EXPECT_EQ(engine_->answers, std::string(c.answer).empty() ? std::vector<std::string>{}
                                                                  : std::vector<std::string>{c.answer});
        EXPECT_EQ(AdEngine::videoRewardReady, c.reward);
        if (c.reward) {
            // The callback that raises the reward also clears the request, so a second completion
            // finds rewardedAd false and falls under the unpaid row above.
            EXPECT_FALSE(engine_->rewardedAd);  // one video pays once
        }
    }
}

// Uses the plain fixture and so the game's own start-up. The settings are written before Start,
// and the wrapper's ids are checked right after it, before any request to the network.
TEST_F(AdsTest, TheUnitIdsAndTheTestModeAreSettings) {
    namespace k = engine::setting;
    game.settings().Set(k::kSlotGameId, "g");
    game.settings().Set(k::kSlotInterstitialUnit, "inter-9");
    game.settings().Set(k::kSlotRewardedUnit, "reward-9");
    game.settings().Set(k::kSlotBannerUnit, "banner-9");
    game.settings().Set(k::kAdTestMode, "off");
    Start();
    EXPECT_EQ(Wrapper()._bannerId, "banner-9");
    // The rewarded slot holds the interstitial's id too, and the other way round below. Either
    // listener can thus recognise both units.
    EXPECT_EQ(Wrapper().rewardSlot->_interstitialId, "inter-9");
    EXPECT_EQ(Wrapper().intersitialSlot->_rewardedId, "reward-9");
    Wrapper().InitializeAds();
    // The "off" setting reaches the network as test=off, where the tests above initialise with
    // test=on.
    EXPECT_THAT(game.ads().journal, ElementsAre("Slot.Initialize g test=off"));
}

}  // namespace
