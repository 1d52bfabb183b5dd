/*
 * Starts the ad services once consent is there, and holds the banner and game-services calls the
 * screens make. Awake reads the settings and, if consent is already stored, sends the probe and
 * signs in; Start then sends the configuration requests. Without stored consent, Update watches
 * for it and runs the same two stages later. Update also moves the rewarded and interstitial
 * chains on when a network's deadline passes. Banner calls follow bannerId, which moves through
 * bannerPriority after failures, while bannerViewAsked_ and arrayList together keep ZoneNetwork to
 * one view.
 */
#include "ads/AdEngine.h"

#include "ads/AdsManager.h"
#include "ads/Consent.h"
#include "ads/Constants.h"
#include "ads/Event_Analytics.h"
#include "ads/Guard.h"
#include "ads/VideoAdCalling.h"
#include "platform/Device.h"
#include "platform/GameServices.h"
#include "platform/Log.h"
#include "platform/Settings.h"

engine::Ref<AdEngine> AdEngine::_instance;
bool AdEngine::videoRewardReady = false;
unsigned long long AdEngine::videoRewardFrame = 0;
bool AdEngine::is_Zone_Configured = false;
engine::Event<> AdEngine::OnLoadingAd;
engine::Event<> AdEngine::OnAdLoaded;
engine::Event<> AdEngine::OnSorryPrompt;
engine::Event<> AdEngine::OnInterLoadingAd;
engine::Event<> AdEngine::OnInterAdLoaded;

void AdEngine::SetVideoRewardReady(bool ready) { videoRewardReady = ready; }

void AdEngine::ResetStatics() {
    _instance.reset();
    // The interface holds a reference of its own to the same object, so emptying only one of the
    // two would leave the other pointing at the earlier run's manager.
    AdEngineInterface::_instance.reset();
    videoRewardReady = false;
    videoRewardFrame = 0;
    is_Zone_Configured = false;
    for (engine::Event<>* e :
         {&OnLoadingAd, &OnAdLoaded, &OnSorryPrompt, &OnInterLoadingAd, &OnInterAdLoaded})
        e->Clear();
    Constants::ResetStatics();
    SlotAds::AdsManager::ResetStatics();
    Event_Analytics::ResetStatics();
}

// ---------------------------------------------------------------- life

void AdEngine::Awake() {
    const engine::SettingsSource& s = engine::Settings::Source();
    Constants::Read();
    // The request paths begin with a slash, so trailing ones are dropped from the address: one
    // ending in "//" loses both, and one made of slashes alone ends up empty, which StartRequests
    // takes as no server configured.
    server_ = s.Get(engine::setting::kAdServer);
    while (!server_.empty() && server_.back() == '/') server_.pop_back();
    appid = s.Get(engine::setting::kAppId);
    url = s.Get(engine::setting::kProbeUrl);
    probeText_ = s.Get(engine::setting::kProbeText);
    interstitialPlacementId = s.Get(engine::setting::kPlacementInterstitial);
    rewardedPlacementId = s.Get(engine::setting::kPlacementRewarded);

    // Read once, so that the probe, the sign-in and servicesStarted_ all follow the same answer.
    // If it is false, Update takes over the start.
    const bool consent = ads::ConsentGiven();
    if (consent) TestUrl();
    _instance = this;
    AdEngineInterface::_instance = this;
    if (consent) Configure_play_service();
    servicesStarted_ = consent;
    getAndroidId();
}

void AdEngine::Start() {
    engine::Device::Get().SetSleepTimeout(-1);  // the screen never dims while the game runs
    started_ = true;
    if (servicesStarted_) StartRequests();
}

void AdEngine::Update() {
    VideoAdCalling::is_reward_btn = true;
    // A network that does not answer a load in time counts as one that failed.
    if (videoChain_ == Chain::Loading && Now() >= videoDeadline_) {
        engine::Debug::Log("a rewarded video's network did not answer in time");
        NextVideoNetwork();
    }
    if (interChain_ == Chain::Loading && Now() >= interDeadline_) {
        engine::Debug::Log("an interstitial's network did not answer in time");
        NextInterNetwork();
    }
    // The flag is tested first, so this line stops looking up consent once the services run.
    // StartServices sets it, which makes this branch run once.
    if (!servicesStarted_ && ads::ConsentGiven()) {
        StartServices();
        // If the first frame has not been yet, the requests are left to Start, which finds
        // servicesStarted_ set and sends them.
        if (started_) StartRequests();
    }
}

void AdEngine::OnDestroy() {
    if (interstitialAd) interstitialAd->Dispose();
    if (rewardedVideoAd) rewardedVideoAd->Dispose();
    UnsubscribeZone();
    // Awake takes over the instance without asking who holds it, so a newer manager may be
    // registered by now; the comparison keeps an older one's end from clearing it.
    if (_instance == this) _instance.reset();
    if (AdEngineInterface::_instance == this) AdEngineInterface::_instance.reset();
}

void AdEngine::StartServices() {
    servicesStarted_ = true;
    TestUrl();
    Configure_play_service();
    // Described again now that consent is given: the device keeps its id from now on, and the requests
    // send the one it keeps.
    getAndroidId();
}

void AdEngine::StartRequests() {
    if (requestsSent_) return;
    // Set before the address is checked, so an empty or unusable address is logged once and
    // settles the matter for the run.
    requestsSent_ = true;
    if (server_.empty()) {
        engine::Debug::Log("no ad server is configured: no ads in this run");
        return;
    }
    // The request paths are joined to the address: a query or a fragment in it would swallow them.
    if (server_.find_first_of("?#") != std::string::npos) {
        engine::Debug::Log(
            "the ad server address holds a '?' or a '#', which would cut off its request "
            "paths: no ads in this run");
        return;
    }
    FetchBannerDetail();
    FetchIntertetialDetail();
    FetchVideoAddDetail();
}

// ---------------------------------------------------------------- banners

void AdEngine::UnHideAds() { ShowBanner(SlotAds::BannerPos::Bottom_Center, false); }

void AdEngine::UnHideAds(bool Top) { ShowBanner(SlotAds::BannerPos::Top_Center, Top); }

void AdEngine::ShowBanner(SlotAds::BannerPos slotPlace, bool zoneTop) {
    // No banner network is known before the server's banner list has arrived.
    if (bannerPriority.empty()) return;
    // Recorded before a network is chosen: while ZoneNetwork is still unconfigured nothing is
    // requested below, yet the wish for a banner stands until HideAds.
    is_banner = true;
    if (bannerId == 3) {
        try {
            if (SlotAds::AdsManager::instance) SlotAds::AdsManager::instance->ShowBanner(slotPlace);
        } catch (const std::exception& e) {
            // The failure is only logged. bannerId stays as it is, because moving to the next
            // network is the work of BannerLoadFailed.
            engine::Debug::Log(std::string("Exception ") + e.what());
        }
    } else if (bannerId == 4 && is_Zone_Configured) {
        // One view at a time: none is asked for while one is on its way or on the screen.
        if (bannerViewAsked_ || !arrayList.empty()) return;
        RequestBannerAd(zoneTop);
    }
}

void AdEngine::HideAds() {
    is_banner = false;
    // A view still on its way is destroyed when it comes; one that never comes holds up no later banner.
    bannerViewAsked_ = false;
    if (!arrayList.empty()) Destroy_adview();
    // SlotNetwork is told to hide whatever bannerId says, since the rotation may have moved to
    // another code after its banner was shown.
    if (SlotAds::AdsManager::isInitializeAds) {
        try {
            if (SlotAds::AdsManager::instance) SlotAds::AdsManager::instance->HideBanner();
        } catch (const std::exception& e) {
            engine::Debug::Log(std::string("Exception ") + e.what());
        }
    }
}

void AdEngine::RequestBannerAd(bool top) {
    // Raised ahead of the call, so that a failure reported from within it can lower the flag;
    // raised afterwards, it could stay up with no view on its way.
    bannerViewAsked_ = true;
    try {
        engine::AdNetworks::Zone().RequestAdView(
            Constants::AdViewZoneID, engine::ZoneAdSize::Banner,
            top ? engine::ZoneAdPosition::Top : engine::ZoneAdPosition::Bottom, engine::ZoneAdOptions{});
    } catch (const std::exception& e) {
        // No view will come from a request that threw. Left up, the flag would make ShowBanner
        // return early at its one-view test.
        bannerViewAsked_ = false;
        engine::Debug::Log(std::string("Exception ") + e.what());
    }
}

void AdEngine::Destroy_adview() {
    for (const auto& view : arrayList)
        if (view) ads::Guarded("destroying a banner view", [&] { view->DestroyAdView(); });
    // ShowBanner asks for a ZoneNetwork view only while this list is empty, so destroyed views
    // must not stay in it.
    arrayList.clear();
}

// With the list {4, 3} and index 0, the first call moves to index 1 and returns 3, the next wraps
// to index 0 and returns 4. A list of one code returns that code each time. An empty list leaves
// index and code alone, as there is no entry to read.
int AdEngine::change_bannerPriority() {
    if (bannerPriority.empty()) return bannerId;
    if (bannerPriorityIndex < static_cast<int>(bannerPriority.size()) - 1)
        ++bannerPriorityIndex;
    else
        bannerPriorityIndex = 0;
    bannerId = bannerPriority[bannerPriorityIndex];
    return bannerId;
}

// Lowering the flag first lets a later ShowBanner ask again. With a single network in the list,
// the same one is readied once more.
void AdEngine::BannerLoadFailed() {
    bannerViewAsked_ = false;
    bannerId = change_bannerPriority();
    init_banner(bannerId);
}

// ---------------------------------------------------------------- game services

void AdEngine::Configure_play_service() {
    // The sign-in may finish after this object is gone, so the callback carries a Ref and tests it
    // before touching the flag.
    engine::Ref<AdEngine> self(this);
    ads::Guarded("the game services' sign-in", [&] {
        engine::GameServices& services = engine::Social::Services();
        services.SetDebugLogEnabled(false);
        services.Activate();
        // A failed sign-in leaves the flag as it is.
        services.Authenticate([self](bool ok) {
            if (ok && self) self->is_login = true;
        });
    });
}

bool AdEngine::Login() {
    // No sign-in before consent.
    if (!ads::ConsentGiven()) return is_login;
    engine::Ref<AdEngine> self(this);
    ads::Guarded("the game services' sign-in", [&] {
        engine::Social::Services().Authenticate([self](bool ok) {
            // Stored whether true or false, unlike in Configure_play_service: a failed attempt
            // here turns an earlier true back to false.
            if (self) self->is_login = ok;
        });
    });
    return is_login;
}

void AdEngine::ReportScore(int score) {
    const std::string board = engine::Settings::Get(engine::setting::kLeaderboardId);
    // Without a board id or consent the score is dropped here; it is not kept for a later report.
    if (board.empty() || !ads::ConsentGiven()) return;
    ads::Guarded("reporting a score", [&] { engine::Social::Services().ReportScore(score, board, {}); });
}

void AdEngine::ShowLeaderboard() {
    const std::string board = engine::Settings::Get(engine::setting::kLeaderboardId);
    if (board.empty()) return;
    ads::Guarded("showing the leaderboard", [&] { engine::Social::Services().ShowLeaderboardUI(board); });
}
