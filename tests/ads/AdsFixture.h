#pragma once
// What the ad tests share: a headless game with the ad settings configured (or not), the player's consent
// stored or given later, and the first screen's persistent objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdEngine.h"
#include "ads/AdsManager.h"
#include "ads/Event_Analytics.h"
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
