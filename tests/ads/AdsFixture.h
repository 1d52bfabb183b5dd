#pragma once
// What the ad tests share: a headless game with the ad settings configured (or not), the player's consent
// stored or given later, and the first screen's persistent objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdEngine.h"
#include "ads/AdsManager.h"
#include "ads/Event_Analytics.h"
#include "platform/LocalAdNetworks.h"
#include "platform/Settings.h"
#include "screens/FirstScreen.h"
#include "screens/Screens.h"
#include "support/HeadlessGame.h"

namespace ads_test {

inline constexpr char kServer[] = "https://ads.example";
inline constexpr char kProbe[] = "https://ads.example/android/jsads1.aspx";
inline constexpr char kBanner[] = "https://ads.example/sdk/banner.aspx";
inline constexpr char kInter[] = "https://ads.example/sdk/inter.aspx";
inline constexpr char kReward[] = "https://ads.example/sdk/reward.aspx";

// The settings of a configured install; the ad server as given.
inline void Configure(engine::FakeSettings& s, const std::string& server = kServer) {
    namespace k = engine::setting;
    s.Set(k::kAdServer, server);
    s.Set(k::kAppId, "42");
    s.Set(k::kProbeUrl, server + "/android/jsads1.aspx");
    s.Set(k::kProbeText, "https://store.example/velmorra");
    s.Set(k::kSlotGameId, "game-7");
    s.Set(k::kZoneAppId, "app-9");
    s.Set(k::kZoneInterstitial, "zone-inter");
    s.Set(k::kZoneBanner, "zone-banner");
    s.Set(k::kZoneRewarded, "zone-reward");
    s.Set(k::kPlacementInterstitial, "place-inter");
    s.Set(k::kPlacementRewarded, "place-reward");
    s.Set(k::kLeaderboardId, "board-1");
}

inline void StoreConsent(engine::PrefStore& prefs) { prefs.SetInt("ispolicy_accept", 1); }

// The networks' ids of a configured install, without an ad server: the tests give the order themselves.
inline void ConfigureNetworks(testing_support::HeadlessGame& game) {
    Configure(game.settings());
    game.settings().Set(engine::setting::kAdServer, "");
    game.ads().zone.rewardedZones = {"zone-reward"};
}
inline constexpr char kSlotVideo[] = "Rewarded_Android";
inline constexpr char kSlotInter[] = "Interstitial_Android";
inline constexpr char kSlotBanner[] = "Banner_Android";

// The order of the networks per kind of ad, as the ad server's replies would give it, each kind set up
// as its reply does; the networks' set-up answered, the journal cleared.
inline void Order(testing_support::HeadlessGame& game, std::vector<int> video, std::vector<int> inter = {},
                  int type = 1, std::vector<int> banner = {}) {
    AdEngine& ads = *AdEngine::_instance;
    ads.videoadPriority = std::move(video);
    ads.initializevideoadSdk();
    ads.fulladPriority = std::move(inter);
    ads.fulladType = type;
    ads.initializefulladSdk();
    ads.bannerPriority = std::move(banner);
    ads.initializebannerSdk();
    game.Frames(2);
    game.ads().ClearJournal();
}

// The calls that ask a network for an ad or show one, in order.
inline std::vector<std::string> Asked(const std::vector<std::string>& journal) {
    std::vector<std::string> out;
    for (const std::string& line : journal)
        for (const char* call :
             {"Slot.Load ", "Slot.Show ", "Zone.RequestInterstitialAd ", "Zone.ShowAd ", "Placement.Load ",
              "Placement.Show ", "Zone.RequestAdView ", "Slot.LoadBanner ", "Slot.ShowBanner "})
            if (line.rfind(call, 0) == 0) out.push_back(line);
    return out;
}

// The ad prompts on the persistent canvas.
inline constexpr char kLoadingPrompt[] = "AdCanvas/AdLoadingPrompt";
inline constexpr char kInterLoadingPrompt[] = "AdCanvas/AdInterLoadingPrompt";
inline constexpr char kSorryPrompt[] = "AdCanvas/AdSorryPrompt";

class AdsTest : public ::testing::Test {
protected:
    AdsTest() { screens::ResetStatics(); }
    ~AdsTest() override { screens::ResetStatics(); }

    // The objects kept for the whole run, as a test that starts at a later screen has them.
    void Start() { game.Load(screens::kRunStart); }
    // The game's own start: the first screen, which hands over to the menu (or the privacy prompt) 2 s on.
    void StartAtSplash() { game.Load(screens::kFirstScreen); }
    // The privacy prompt's accept button, once the splash has shown it.
    void Accept() {
        game.AdvanceUntil([this] { return game.Find(kAcceptButton) != nullptr; }, 5);
        game.Tap(kAcceptButton);  // handled in the frame's input step, before the updates
    }
    static constexpr char kAcceptButton[] = "Canvas/PrivacyPolicy_Prompt/Panel/Accept_Btn";
    AdEngine& Ads() { return *AdEngine::_instance; }
    SlotAds::AdsManager& Wrapper() { return *SlotAds::AdsManager::instance; }
    // The requests sent so far, as "GET <url>" / "POST <url>".
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const auto& r : game.http().requests())
            out.push_back((r.request.method == engine::HttpRequest::Method::Get ? "GET " : "POST ") +
                          r.request.url);
        return out;
    }

    testing_support::HeadlessGame game;
};

}  // namespace ads_test
