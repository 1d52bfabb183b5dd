// The ad manager's configuration: the device description, the probe, the three configuration requests
// and their replies, and the networks each kind of ad needs.
#include <algorithm>
#include <string>

#include "ads/AdEngine.h"
#include "ads/AdReply.h"
#include "ads/AdsManager.h"
#include "ads/Consent.h"
#include "ads/Constants.h"
#include "ads/Guard.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

bool Holds(const std::vector<int>& list, int code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

// Edits the list in place and keeps the order of what stays, because the chains walk these lists
// from first choice to last. With 4 and 6 supported, {6, 9, 4} becomes {6, 4}. Repeated codes stay
// repeated, and an empty supported list empties the whole list.
void KeepSupported(std::vector<int>& list, const std::vector<int>& supported) {
    std::erase_if(list, [&](int code) { return !Holds(supported, code); });
}

// The size is cast to int so that a negative index is compared as a negative number. On an empty
// list no index is inside.
bool Inside(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

// Does nothing while the wrapper has no instance. Nothing here remembers an earlier call, so the
// wrapper is asked again for each kind of ad that needs it.
void InitializeSlot() {
    ads::Guarded("SlotNetwork's set-up", [] {
        if (SlotAds::AdsManager::instance) SlotAds::AdsManager::instance->InitializeAds();
    });
}

}  // namespace

// ---------------------------------------------------------------- the device and the probe

void AdEngine::getAndroidId() {
    // At the first getter that fails the rest stay empty.
    ads::Guarded("reading the device's description", [this] {
        engine::DeviceServices& d = engine::Device::Get();
        versionName = d.appVersion();
        language = d.systemLanguage();
        osVersion = d.operatingSystem();
        model = d.deviceModel();
        deviceId = d.deviceUniqueIdentifier();
        appname = d.productName();
    });
}

// With no url there is no probe, and probeMatched keeps the value it had.
void AdEngine::TestUrl() {
    if (url.empty()) return;
    StartCoroutine(WaitForProbe(engine::Http::Client().Get(url)));
}

// The reply is taken by value so that it lives in the coroutine's frame across the wait. The text
// must equal probeText_ exactly; even an extra line break at its end makes the match false.
engine::Routine AdEngine::WaitForProbe(engine::HttpReply reply) {
    co_await reply;
    probeMatched = reply.ok() && reply.text() == probeText_;
}

// ---------------------------------------------------------------- the configuration requests

std::vector<engine::HttpField> AdEngine::Form() const {
    // Reads the fields as they are at the moment of the call, so getAndroidId has to run before
    // the first request for the device's values to be sent.
    return {{"id", deviceId}, {"AppId", appid},     {"appver", versionName}, {"osver", osVersion},
            {"model", model}, {"appname", appname}, {"language", language}};
}

// The path is joined straight onto server_, so any slash between them must be part of one of the
// two.
engine::HttpReply AdEngine::Post(const char* path) {
    return engine::Http::Client().PostForm(server_ + path, Form());
}

void AdEngine::FetchBannerDetail() { StartCoroutine(WaitForRequestBanner(Post(kBannerPath))); }

void AdEngine::FetchIntertetialDetail() {
    StartCoroutine(WaitForRequestIntertetial(Post(kInterstitialPath)));
}

void AdEngine::FetchVideoAddDetail() { StartCoroutine(WaitForRequestVideo(Post(kRewardedPath))); }

engine::Routine AdEngine::WaitForRequestBanner(engine::HttpReply reply) {
    co_await reply;
    // A failed request has been logged by the client; its list stays empty.
    if (reply.ok()) bannerPriority = ad_reply::ParseCodes(reply.text());
    // Runs after a failed request too, so that bannerId still gets its fallback.
    initializebannerSdk();
}

engine::Routine AdEngine::WaitForRequestIntertetial(engine::HttpReply reply) {
    co_await reply;
    if (reply.ok()) {
        // A reply such as "4#6~1" gives the codes 4 and 6 and the type 1. One that cannot be
        // parsed leaves both the type and the list as they were.
        if (auto parsed = ad_reply::ParseInterstitial(reply.text())) {
            fulladType = parsed->type;
            fulladPriority = std::move(parsed->codes);
            if (fulladType != 1 && fulladType != 2)
                engine::Debug::LogWarning("the ad server's interstitial type " + std::to_string(fulladType) +
                                          " is neither 1 nor 2: no interstitial will show");
        }
    }
    initializefulladSdk();
}

engine::Routine AdEngine::WaitForRequestVideo(engine::HttpReply reply) {
    co_await reply;
    if (reply.ok()) videoadPriority = ad_reply::ParseCodes(reply.text());
    initializevideoadSdk();
}

// ---------------------------------------------------------------- each kind's networks

void AdEngine::removeExtraBanId() { KeepSupported(bannerPriority, BannersdkArray); }
void AdEngine::removeExtraFullId() { KeepSupported(fulladPriority, FullsdkArray); }
void AdEngine::removeExtraVideoId() { KeepSupported(videoadPriority, RewardedsdkArray); }

// The test for an empty list comes before the filter. A list that arrives empty sets the code to 3
// and starts no network; one that the filter empties leaves bannerId unchanged, and init_banner
// runs with that code.
void AdEngine::initializebannerSdk() {
    if (bannerPriority.empty()) {
        bannerId = 3;
        return;
    }
    // Filtering has to come before indexing, since the index counts supported codes only: for {9,
    // 4} with 9 unsupported, index 0 means 4.
    removeExtraBanId();
    if (Inside(bannerPriority, bannerPriorityIndex)) bannerId = bannerPriority[bannerPriorityIndex];
    init_banner(bannerId);
}

void AdEngine::initializefulladSdk() {
    if (fulladPriority.empty()) {
        // Only the code is set. fullAd_Inter looks at the list itself, so with an empty one no
        // interstitial is requested.
        fullAdId = 3;
        return;
    }
    removeExtraFullId();
    // Called on the filtered list, so that a network this program does not support is never set up
    // for it.
    InitializeNetworks(fulladPriority);
    if (Inside(fulladPriority, fullAdPriorityIndex)) fullAdId = fulladPriority[fullAdPriorityIndex];
}

void AdEngine::initializevideoadSdk() {
    if (videoadPriority.empty()) {
        rewardAdId = 3;
        return;
    }
    removeExtraVideoId();
    InitializeNetworks(videoadPriority);
    if (Inside(videoadPriority, videoAdPriorityIndex)) rewardAdId = videoadPriority[videoAdPriorityIndex];
}

// The three flags are set from the given list alone, so they describe the list handled last, not
// the interstitial and video lists together. A network set up for an earlier list is not shut
// down.
void AdEngine::InitializeNetworks(const std::vector<int>& priority) {
    zoneNet = Holds(priority, 4);
    placementNet = Holds(priority, 6);
    slotNet = Holds(priority, 3);
    if (zoneNet) ConfigureAds();
    if (placementNet)
        ads::Guarded("PlacementNetwork's set-up", [] {
            engine::PlacementNetwork& placement = engine::AdNetworks::Placement();
            // Both the interstitial and the video list may hold 6, so the second of them must not
            // initialize the network again.
            if (!placement.isInitialized()) placement.Initialize();
        });
    if (slotNet) InitializeSlot();
}

// Codes other than 3 and 4 have no set-up for banners and are passed over.
void AdEngine::init_banner(int code) {
    if (code == 3)
        InitializeSlot();
    else if (code == 4)
        ConfigureAds();
}

// ---------------------------------------------------------------- ZoneNetwork

void AdEngine::ConfigureAds() {
    // Once a run: a configuration asked for and not complete yet counts as done.
    if (zoneConfigureAsked_ || is_Zone_Configured) return;
    // Set before the attempt, so a configuration that throws is not tried again by a later call.
    zoneConfigureAsked_ = true;
    ads::Guarded("ZoneNetwork's configuration", [this] {
        // Subscribing comes first so that the completion event cannot be missed, even if it is
        // raised during Configure.
        SubscribeZone();
        // Only what the player chose: no user id, no made-up profile, no location.
        engine::ZoneAppOptions options;
        options.allOrientations = true;
        options.gdprRequired = true;
        // Consent is read once, here; a choice changed later does not reach the network through
        // this method.
        options.gdprConsentString = ads::ConsentGiven() ? "1" : "0";
        options.testMode = engine::Settings::Source().GetBool(engine::setting::kAdTestMode, true);
        engine::AdNetworks::Zone().Configure(
            Constants::AppID, options,
            {Constants::InterstitialZoneID, Constants::AdViewZoneID, Constants::CurrencyZoneID});
    });
}

// Adds eight tokens without looking for earlier ones, so a second call without UnsubscribeZone
// between would have each event handled twice. Each handler tests its Ref before using the
// component.
void AdEngine::SubscribeZone() {
    engine::ZoneNetwork& zone = engine::AdNetworks::Zone();
    engine::Ref<AdEngine> self(this);
    zoneSubscriptions_.push_back(
        zone.OnConfigurationCompleted.Subscribe([self](const std::vector<engine::ZoneInfo>& zones) {
            if (self) self->OnZoneConfigured(zones);
        }));
    zoneSubscriptions_.push_back(
        zone.OnRequestInterstitial.Subscribe([self](const engine::ZoneNetwork::Ad& ad) {
            if (self) self->OnZoneRequestSucceeded(ad);
        }));
    zoneSubscriptions_.push_back(
        zone.OnRequestInterstitialFailedWithZone.Subscribe([self](const std::string& zoneId) {
            if (self) self->OnZoneRequestFailed(zoneId);
        }));
    zoneSubscriptions_.push_back(zone.OnAdViewLoaded.Subscribe([self](const engine::ZoneNetwork::View& view) {
        if (self) self->OnZoneAdViewLoaded(view);
    }));
    zoneSubscriptions_.push_back(
        zone.OnAdViewFailedToLoad.Subscribe([self](const engine::ZoneNetwork::View&) {
            if (self) self->BannerLoadFailed();
        }));
    zoneSubscriptions_.push_back(zone.OnAdViewClosed.Subscribe([self](const engine::ZoneNetwork::View& view) {
        if (self) self->OnZoneAdViewClosed(view);
    }));
    zoneSubscriptions_.push_back(zone.OnRewardGranted.Subscribe(
        [self](const std::string& zoneId, bool success, const std::string&, int) {
            if (self) self->OnZoneRewardGranted(zoneId, success);
        }));
    zoneSubscriptions_.push_back(zone.OnClosed.Subscribe([self](const engine::ZoneNetwork::Ad& ad) {
        if (self) self->OnZoneClosed(ad);
    }));
}

void AdEngine::UnsubscribeZone() {
    if (zoneSubscriptions_.empty()) return;
    engine::ZoneNetwork& zone = engine::AdNetworks::Zone();
    for (engine::Subscription s : zoneSubscriptions_) {
        // Each token belongs to one of the events; the others do not know it.
        zone.OnConfigurationCompleted.Unsubscribe(s) || zone.OnRequestInterstitial.Unsubscribe(s) ||
            zone.OnRequestInterstitialFailedWithZone.Unsubscribe(s) || zone.OnAdViewLoaded.Unsubscribe(s) ||
            zone.OnAdViewFailedToLoad.Unsubscribe(s) || zone.OnAdViewClosed.Unsubscribe(s) ||
            zone.OnRewardGranted.Unsubscribe(s) || zone.OnClosed.Unsubscribe(s);
    }
    // The emptied list also tells RequestvideoAd and RequestFullad to subscribe again before their
    // next request.
    zoneSubscriptions_.clear();
}

void AdEngine::OnZoneConfigured(const std::vector<engine::ZoneInfo>& zones) {
    // A report without zones does not count as configured, but a later one with zones is still
    // accepted. Repeats are ignored, so the waiting banner is requested once.
    if (zones.empty() || is_Zone_Configured) return;
    is_Zone_Configured = true;
    // A banner asked for during the configuration is requested now.
    if (is_banner) UnHideAds();
}

void AdEngine::OnZoneRequestSucceeded(const engine::ZoneNetwork::Ad& ad) {
    if (!ad) return;
    if (ad->zoneId() == Constants::CurrencyZoneID) {
        if (videoChain_ != Chain::Loading || rewardAdId != 4) return;  // not asked for now
        // The ad must be stored before the call, which moves it out of the field and shows it;
        // finding none there counts as a failed show.
        Ad = ad;
        showVideoAfterResponse(true);
    } else if (ad->zoneId() == Constants::InterstitialZoneID) {
        if (interChain_ != Chain::Loading || fullAdId != 4) return;
        Ad_interstitial = ad;
        showAfterResponse(true);
    }
}

void AdEngine::OnZoneRequestFailed(const std::string& zoneId) {
    // Only the first failure report after a request is acted on; each kind keeps its own flag.
    if (zoneId == Constants::CurrencyZoneID) {
        if (zoneVideoReqFail_) return;
        // The flag is set before the answer because the answer may start the next request at once.
        // With the list {4, 4}, the second request clears the flag; setting it afterwards would
        // hide that request's own failure and leave the chain loading.
        zoneVideoReqFail_ = true;
        VideoAnswer(4, false);
    } else if (zoneId == Constants::InterstitialZoneID) {
        if (ZoneReqFail) return;
        ZoneReqFail = true;
        InterAnswer(4, false);
    }
}

void AdEngine::OnZoneAdViewLoaded(const engine::ZoneNetwork::View& view) {
    // Cleared even when the view is null, since the request has been answered either way.
    bannerViewAsked_ = false;
    if (!view) return;
    // A view that comes when no banner of this network is wanted, or beside another, goes at once.
    if (!is_banner || bannerId != 4 || !arrayList.empty()) {
        ads::Guarded("destroying a banner view", [&] { view->DestroyAdView(); });
        return;
    }
    arrayList.push_back(view);
}

void AdEngine::OnZoneAdViewClosed(const engine::ZoneNetwork::View& view) { std::erase(arrayList, view); }

void AdEngine::OnZoneRewardGranted(const std::string& zoneId, bool success) {
    // Watched to the end, for the video the player asked for; once.
    if (zoneId != Constants::CurrencyZoneID || !success || !rewardedAd) return;
    // Cleared first, so a repeated grant stops at the test above. A video shown as an interstitial
    // starts with this flag false and so earns nothing.
    rewardedAd = false;
    RewardEarned();
}

// Leaves rewardedAd alone, so a grant that arrives after the close still counts. The chain goes
// idle only if it was showing; one that is loading is not disturbed.
void AdEngine::OnZoneClosed(const engine::ZoneNetwork::Ad& ad) {
    if (!ad) return;
    if (ad->zoneId() == Constants::CurrencyZoneID)
        VideoShowEnded();
    else if (ad->zoneId() == Constants::InterstitialZoneID)
        InterShowEnded();
}
