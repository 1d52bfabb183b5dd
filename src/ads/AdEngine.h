#pragma once
// The ad manager: the banner, the interstitial at the end of a level and the rewarded videos, asked for
// by the screens through AdEngine::_instance. The networks are asked in the order of the priority lists
// the ad server gives; until a list has arrived nothing is requested from that kind of network.
#include <vector>

#include "ads/AdEngineInterface.h"
#include "platform/Object.h"

// The manager's instance and the banner and interstitial calls that the HUD makes are those of
// AdEngineInterface.
class AdEngine : public engine::Behaviour<AdEngine, AdEngineInterface> {
public:
    // The ad manager of the run; empty until its object is created and once it is gone. The same object
    // as AdEngineInterface._instance.
    static engine::Ref<AdEngine> _instance;
    // A rewarded video was watched to the end; its reward waits for VideoAdCalling to deliver it.
    static bool videoRewardReady;
    // Brings the statics back to their values at program start.
    static void ResetStatics();

    // Network codes in the order they are asked, one list per kind of ad.
    std::vector<int> bannerPriority;
    std::vector<int> fulladPriority;
    std::vector<int> videoadPriority;
    // A banner is wanted: from UnHideAds until HideAds.
    bool is_banner = false;
    // A rewarded video asked for by videoAd is pending and may pay.
    bool rewardedAd = false;

    // Game services (is_login, Login, the score report and the leaderboard, of AdEngineInterface). The
    // services themselves come with the ads' settings; until then the sign-in never succeeds, and the
    // score report and the leaderboard only record.
    int reportedScore = -1;    // the score last reported to the leaderboard, -1 before any
    int leaderboardShows = 0;  // how often the leaderboard was asked to show

    static void Bind(engine::Methods<AdEngine>& m) {
        VELMORRA_BIND(m, AdEngine, UnHideAds);
        VELMORRA_BIND(m, AdEngine, HideAds);
        VELMORRA_BIND(m, AdEngine, fullAd);
        VELMORRA_BIND(m, AdEngine, videoAd);
    }

    void Awake() override;
    void OnDestroy() override;
    // Every frame: rewarded videos may be offered.
    void Update() override;

    // Banner on and off.
    void UnHideAds() override;
    void HideAds() override;
    // One full-screen ad, at the end of a level.
    void fullAd() override;
    // Starts the rewarded-video request of a watch-video button.
    void videoAd();

    bool Login() override { return is_login; }
    void ReportScore(int score) override { reportedScore = score; }
    void ShowLeaderboard() override { ++leaderboardShows; }
};
