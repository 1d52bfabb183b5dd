#pragma once
// The ad manager, on the persistent "Engine" object: the banner, the interstitial at the end of a level and
// the rewarded videos, asked for by the screens through AdEngine::_instance; the game services' sign-in.
//
// Once the player has given consent (the stored "ispolicy_accept"; at once on a later run, right after the
// accept button on the first) it sends the probe, signs in to the game services and asks the
// ad-configuration server (the setting ad_server) once per kind of ad in which order the networks are to
// be asked: three form POSTs in flight together, each kind set up when its own reply arrives. The codes of
// each reply that a kind supports are kept in the server's order, and those networks are initialised.
// Without consent, or without an ad server configured, nothing is sent and the lists stay empty.
//
// Network codes: 3 SlotNetwork (through SlotAds::AdsManager), 4 ZoneNetwork, 6 PlacementNetwork.
#include <memory>
#include <string>
#include <vector>

#include "level/AdEngineInterface.h"
#include "platform/AdNetworks.h"
#include "platform/Event.h"
#include "platform/Http.h"
#include "platform/Object.h"

namespace SlotAds {
enum class BannerPos : int;
}

// The manager's instance and the banner, interstitial and game-services calls that the screens below make
// are those of AdEngineInterface.
class AdEngine : public engine::Behaviour<AdEngine, AdEngineInterface> {
public:
    // The ad manager of the run; empty until its object is created and once it is gone. The same object
    // as AdEngineInterface._instance.
    static engine::Ref<AdEngine> _instance;
    // A rewarded video was watched to the end; its reward waits for VideoAdCalling to deliver it, in a
    // frame after the one in which it was earned (videoRewardFrame).
    static bool videoRewardReady;
    static unsigned long long videoRewardFrame;
    // A network's completion signal for a video the player asked for: the reward is ready.
    static void RewardEarned();
    // The reward is ready (its network's signal), or delivered.
    static void SetVideoRewardReady(bool ready);
    // ZoneNetwork has reported its configuration complete.
    static bool is_Zone_Configured;

    // The ad prompts' events, raised by the interstitial and rewarded chains.
    using LoadingAd = engine::Event<>::Handler;
    using AdComplete = engine::Event<>::Handler;
    using InterLoadingAd = engine::Event<>::Handler;
    using InterAdComplete = engine::Event<>::Handler;
    static engine::Event<> OnLoadingAd;
    static engine::Event<> OnAdLoaded;
    static engine::Event<> OnSorryPrompt;
    static engine::Event<> OnInterLoadingAd;
    static engine::Event<> OnInterAdLoaded;

    // Brings the statics back to their values at program start.
    static void ResetStatics();

    // The configuration server's paths under the ad_server address.
    static constexpr const char* kBannerPath = "/sdk/banner.aspx";
    static constexpr const char* kInterstitialPath = "/sdk/inter.aspx";
    static constexpr const char* kRewardedPath = "/sdk/reward.aspx";

    // Network codes in the order they are asked, one list per kind of ad; empty until the kind's reply is
    // in, and then fixed for the run.
    std::vector<int> bannerPriority;
    std::vector<int> fulladPriority;
    std::vector<int> videoadPriority;
    // The codes each kind supports.
    std::vector<int> BannersdkArray = {3, 4};
    std::vector<int> FullsdkArray = {3, 4, 6};
    std::vector<int> RewardedsdkArray = {3, 4, 6};
    // Per kind: the position in its list of the network being asked, and its code.
    int bannerPriorityIndex = 0;
    int fullAdPriorityIndex = 0;
    int videoAdPriorityIndex = 0;
    int bannerId = 3;
    int fullAdId = 1;
    int rewardAdId = 1;
    // What an interstitial request shows: 1 an interstitial, 2 a rewarded video shown as one.
    int fulladType = 1;
    // Whether the list being initialised holds SlotNetwork, ZoneNetwork, PlacementNetwork.
    bool slotNet = false;
    bool zoneNet = false;
    bool placementNet = false;

    // The device as the configuration requests describe it; empty until described.
    std::string deviceId;
    std::string versionName;
    std::string osVersion;
    std::string model;
    std::string appname;
    std::string language;
    // The game's number on the configuration server, and the probe page (settings).
    std::string appid;
    std::string url;
    // The probe page's text matched the configured text; nothing else reads it.
    bool probeMatched = false;
    // The PlacementNetwork placements (settings).
    std::string interstitialPlacementId;
    std::string rewardedPlacementId;

    // A banner is wanted: from UnHideAds until HideAds.
    bool is_banner = false;
    // A rewarded video asked for by videoAd is pending and may pay.
    bool rewardedAd = false;
    // The ZoneNetwork ads loaded and waiting to be shown: a rewarded video, an interstitial.
    engine::ZoneNetwork::Ad Ad;
    engine::ZoneNetwork::Ad Ad_interstitial;
    // A failure report for the current ZoneNetwork interstitial request has been handled (the rewarded
    // requests keep their own).
    bool ZoneReqFail = false;
    // The ZoneNetwork banner views that have loaded, in load order.
    std::vector<engine::ZoneNetwork::View> arrayList;
    // The PlacementNetwork ads last created.
    std::shared_ptr<engine::PlacementInterstitialAd> interstitialAd;
    std::shared_ptr<engine::PlacementRewardedVideoAd> rewardedVideoAd;
    bool didClosevideo = false;

    static void Bind(engine::Methods<AdEngine>& m) {
        // UnHideAds has a variant with a banner place; the one bound by name is the plain one.
        m.AddBound("UnHideAds", static_cast<void (AdEngine::*)()>(&AdEngine::UnHideAds));
        VELMORRA_BIND(m, AdEngine, HideAds);
        VELMORRA_BIND(m, AdEngine, fullAd);
        VELMORRA_BIND(m, AdEngine, videoAd);
        VELMORRA_BIND(m, AdEngine, Destroy_adview);
    }

    // Made: the instance, the settings, the device's description; with consent stored, the probe and
    // the sign-in.
    void Awake() override;
    // The first frame: the screen never sleeps; with consent stored, the three configuration requests.
    void Start() override;
    // Every frame: rewarded videos may be offered; until consent, watches for it.
    void Update() override;
    // Disposes the PlacementNetwork ads that exist.
    void OnDestroy() override;

    // Banner on and off. A banner is asked of the current banner network; at most one ZoneNetwork view
    // is asked for or shown at a time, and one that loads when no banner is wanted is destroyed.
    void UnHideAds() override;
    void HideAds() override;
    // A variant of UnHideAds with the banner at the top: SlotNetwork's at the top centre whatever `Top`
    // is, ZoneNetwork's view at the top when `Top` is true, else at the bottom. No screen calls it.
    void UnHideAds(bool Top);
    // A ZoneNetwork banner view at the top or the bottom; the stored views destroyed.
    void RequestBannerAd(bool top);
    void Destroy_adview();

    // One full-screen ad, at the end of a level: by the interstitial type an interstitial from the first
    // network of the list that delivers one, or a rewarded video shown as one, which pays nothing. Not
    // while a rewarded request is live.
    void fullAd() override;
    void fullAd_Inter();
    void showIntertetialAd();
    void CheckRequestFullad();
    void intertetialvideoAd();
    void CheckfulladRequestVideoad();
    void RequestFullad();
    void LoadPlacementInterstitial();
    void ShowPlacementInterstitial();

    // Starts the rewarded-video request of a watch-video button: the networks of the rewarded list in
    // order, the first video that loads shown; offline, with no list, or when the last network fails, the
    // sorry prompt.
    void videoAd();
    void CheckRequestVideoad();
    void RequestvideoAd();
    void LoadRewardedVideo();
    void ShowRewardedVideo();

    // A shown ad's end and a show that failed (the next network is asked, as after a load failure); the
    // SlotNetwork listeners call these.
    void VideoShowEnded();
    void VideoShowFailed();
    void InterShowEnded();
    void InterShowFailed();
    // A rewarded request is asking its networks or showing its video.
    bool RewardedLive() const;

    // The device description: app version, language, OS, model, id, product, in this order; at the first
    // getter that fails the rest stay empty.
    void getAndroidId();
    // The probe: a GET of the probe page, its text compared with the configured text.
    void TestUrl();
    // The configuration requests, one per kind; each starts its reply handler.
    void FetchBannerDetail();
    void FetchIntertetialDetail();
    void FetchVideoAddDetail();
    engine::Routine WaitForRequestBanner(engine::HttpReply reply);
    engine::Routine WaitForRequestIntertetial(engine::HttpReply reply);
    engine::Routine WaitForRequestVideo(engine::HttpReply reply);
    // Each kind's set-up after its reply.
    void initializebannerSdk();
    void initializefulladSdk();
    void initializevideoadSdk();
    // Removes the codes the kind does not support; the rest keep their order.
    void removeExtraBanId();
    void removeExtraFullId();
    void removeExtraVideoId();
    // Readies the banner network of that code: SlotNetwork initialised, ZoneNetwork configured.
    void init_banner(int code);
    // Configures ZoneNetwork, at most once a run.
    void ConfigureAds();

    // The banner rotation: the next banner network of the list, cyclically; its code.
    int change_bannerPriority();
    // A banner failed to load (ZoneNetwork's view, or SlotNetwork's banner): the next network becomes
    // current and is readied; nothing is requested now.
    void BannerLoadFailed();

    // ZoneNetwork's answers, on the handlers ConfigureAds registers: an ad for a zone, a zone's failure
    // (only the first report after a request counts), a banner view loaded. A banner view's failure is
    // BannerLoadFailed.
    void OnZoneRequestSucceeded(const engine::ZoneNetwork::Ad& ad);
    void OnZoneRequestFailed(const std::string& zoneId);
    void OnZoneAdViewLoaded(const engine::ZoneNetwork::View& view);
    void OnZoneRewardGranted(const std::string& zoneId, bool success);
    void OnZoneClosed(const engine::ZoneNetwork::Ad& ad);
    void OnZoneAdViewClosed(const engine::ZoneNetwork::View& view);

    // The current network's answer to an interstitial or a rewarded-video load. The chains that go on
    // from here (showing the ad, or asking the next network) belong to the interstitial and rewarded
    // calls; the SlotNetwork listeners call these.
    virtual void showAfterResponse(bool show);
    virtual void showVideoAfterResponse(bool show);

    // Game services: activates them and signs in (at creation, once consent is stored).
    void Configure_play_service();
    // Asks for sign-in again; the flag as it was when asked (the answer comes later and sets it).
    bool Login() override;
    // The lifetime score to the leaderboard (the setting leaderboard_id), and the leaderboard shown.
    void ReportScore(int score) override;
    void ShowLeaderboard() override;

private:
    // Banner on, SlotNetwork's at `slotPlace`, ZoneNetwork's view at the top or the bottom.
    void ShowBanner(SlotAds::BannerPos slotPlace, bool zoneTop);
    // What consent allows, once.
    void StartServices();
    void StartRequests();
    std::vector<engine::HttpField> Form() const;
    engine::HttpReply Post(const char* path);
    engine::Routine WaitForProbe(engine::HttpReply reply);
    // The networks of the list being initialised: the flags set by the list, then each network flagged, in
    // order: ZoneNetwork, PlacementNetwork, SlotNetwork.
    void InitializeNetworks(const std::vector<int>& priority);
    // ZoneNetwork's events.
    void SubscribeZone();
    void UnsubscribeZone();
    void OnZoneConfigured(const std::vector<engine::ZoneInfo>& zones);

    // How long a network may take to answer a load before the chain goes on without it (the loading
    // prompt's own time).
    static constexpr double kLoadSeconds = 15;
    enum class Chain { Idle, Loading, Showing };
    double Now() const;
    void NextVideoNetwork();
    void NextInterNetwork();
    void PlacementVideoGone();
    // The network of that code answered its load; ignored unless it is the one being asked.
    void VideoAnswer(int code, bool loaded);
    void InterAnswer(int code, bool loaded);

    Chain videoChain_ = Chain::Idle;
    Chain interChain_ = Chain::Idle;
    double videoDeadline_ = 0, interDeadline_ = 0;
    bool videoAsInterstitial_ = false;  // the rewarded chain runs for an interstitial of type 2
    bool zoneVideoReqFail_ = false;
    bool placementRewardEarned_ = false;
    bool bannerViewAsked_ = false;
    bool servicesStarted_ = false;
    bool requestsSent_ = false;
    bool started_ = false;  // the first frame has been
    bool zoneConfigureAsked_ = false;
    std::string probeText_;
    std::string server_;
    std::vector<engine::Subscription> zoneSubscriptions_;
};
