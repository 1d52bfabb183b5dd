#include "platform/LocalAdNetworks.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace engine {

// ---------------------------------------------------------------- the installed networks

namespace {

struct Installed {
    LocalAdNetworks builtIn;
    SlotNetwork* slot = nullptr;
    ZoneNetwork* zone = nullptr;
    PlacementNetwork* placement = nullptr;
};

Installed& TheNetworks() {
    static Installed installed;
    return installed;
}

std::string Unit(std::string_view prefix, std::string_view id) {
    std::string s(prefix);
    s += ' ';
    s += id;
    return s;
}

}  // namespace

void AdNetworks::Use(SlotNetwork* slot, ZoneNetwork* zone, PlacementNetwork* placement) {
    Installed& n = TheNetworks();
    n.slot = slot;
    n.zone = zone;
    n.placement = placement;
}

SlotNetwork& AdNetworks::Slot() {
    Installed& n = TheNetworks();
    return n.slot ? *n.slot : n.builtIn.slot;
}

ZoneNetwork& AdNetworks::Zone() {
    Installed& n = TheNetworks();
    return n.zone ? *n.zone : n.builtIn.zone;
}

PlacementNetwork& AdNetworks::Placement() {
    Installed& n = TheNetworks();
    return n.placement ? *n.placement : n.builtIn.placement;
}

void AdNetworks::Poll(double now) {
    Slot().Poll(now);
    Zone().Poll(now);
    Placement().Poll(now);
}

LocalAdNetworks::LocalAdNetworks() {
    slot.ShareJournal(journal);
    zone.ShareJournal(journal);
    placement.ShareJournal(journal);
}

void LocalAdNetworks::Install() { AdNetworks::Use(&slot, &zone, &placement); }

void LocalAdNetworks::Uninstall() { AdNetworks::Use(nullptr, nullptr, nullptr); }

// ---------------------------------------------------------------- shared

const AdScript& LocalAdNetwork::ScriptFor(std::string_view id) const {
    auto it = scripts_.find(id);
    return it == scripts_.end() ? defaultScript : it->second;
}

void LocalAdNetwork::Check(std::string_view call) const {
    if (throwing.count(call)) throw AdNetworkError(std::string(call) + " failed");
}

void LocalAdNetwork::After(double seconds, std::function<void()> callback) {
    queue_.push_back({now_ + std::max(0.0, seconds), ++seq_, std::move(callback)});
}

void LocalAdNetwork::DeliverDue(double now) {
    // A clock that went back (a new world on the same network) keeps what is queued as far off as it was.
    if (now < now_)
        for (Due& d : queue_) d.at -= now_ - now;
    now_ = now;
    std::vector<Due> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->at <= now) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    for (Due& d : due) d.callback();
}

// ---------------------------------------------------------------- SlotNetwork

void LocalSlotNetwork::Initialize(const std::string& gameId, bool testMode,
                                  std::weak_ptr<SlotInitializationListener> listener) {
    Record("Slot.Initialize " + gameId + (testMode ? " test=on" : " test=off"));
    Check("Initialize");
    const bool fails = initFails || gameId.empty();
    After(initLatency, [this, fails, noId = gameId.empty(), listener] {
        if (!fails) initialized_ = true;
        auto l = listener.lock();
        if (!l) return;
        if (fails)
            l->OnInitializationFailed(
                noId ? SlotInitializationError::InvalidArgument : SlotInitializationError::InternalError,
                noId ? "no game id" : "initialisation failed");
        else
            l->OnInitializationComplete();
    });
}

void LocalSlotNetwork::Load(const std::string& unitId, std::weak_ptr<SlotLoadListener> listener) {
    Record(Unit("Slot.Load", unitId));
    Check("Load");
    const AdScript s = ScriptFor(unitId);
    for (int i = 0; i < std::max(1, s.answers); ++i)
        After(s.latency, [this, unitId, s, listener] {
            auto l = listener.lock();
            if (!initialized_) {
                if (l) l->OnSlotAdsFailedToLoad(unitId, SlotLoadError::InitializeFailed, "not initialised");
                return;
            }
            if (s.fill == AdFill::Fill) loaded_.insert(unitId);
            if (!l) return;
            if (s.fill == AdFill::Fill)
                l->OnSlotAdsAdLoaded(unitId);
            else if (s.fill == AdFill::NoFill)
                l->OnSlotAdsFailedToLoad(unitId, SlotLoadError::NoFill, "no fill");
            else
                l->OnSlotAdsFailedToLoad(unitId, SlotLoadError::InternalError, "internal error");
        });
}

void LocalSlotNetwork::Show(const std::string& unitId, std::weak_ptr<SlotShowListener> listener) {
    Record(Unit("Slot.Show", unitId));
    Check("Show");
    const AdScript s = ScriptFor(unitId);
    const bool ready = loaded_.erase(unitId) > 0;
    After(0, [unitId, s, ready, listener] {
        auto l = listener.lock();
        if (!l) return;
        if (!ready)
            l->OnSlotAdsShowFailure(unitId, SlotShowError::NotReady, "no ad loaded");
        else if (s.show == AdShowOutcome::Failure)
            l->OnSlotAdsShowFailure(unitId, SlotShowError::VideoPlayerError, "the ad could not be shown");
        else
            l->OnSlotAdsShowStart(unitId);
    });
    if (!ready || s.show == AdShowOutcome::Failure) return;
    if (s.click)
        After(0, [unitId, listener] {
            if (auto l = listener.lock()) l->OnSlotAdsShowClick(unitId);
        });
    const SlotShowCompletionState state =
        s.show == AdShowOutcome::Completed ? SlotShowCompletionState::Completed
        : s.show == AdShowOutcome::Skipped ? SlotShowCompletionState::Skipped
                                           : SlotShowCompletionState::Unknown;
    for (int i = 0; i < std::max(1, s.answers); ++i)
        After(s.showSeconds, [unitId, state, listener] {
            if (auto l = listener.lock()) l->OnSlotAdsShowComplete(unitId, state);
        });
}

void LocalSlotNetwork::SetBannerPosition(SlotBannerPosition position) {
    Record(position == SlotBannerPosition::TopCenter ? "Slot.SetBannerPosition top"
                                                     : "Slot.SetBannerPosition bottom");
    Check("SetBannerPosition");
    bannerPosition_ = position;
}

void LocalSlotNetwork::LoadBanner(const std::string& unitId, SlotBannerLoadOptions options) {
    Record(Unit("Slot.LoadBanner", unitId));
    Check("LoadBanner");
    const AdScript s = ScriptFor(unitId);
    After(s.latency, [this, s, options = std::move(options)] {
        if (initialized_ && s.fill == AdFill::Fill) {
            bannerLoaded_ = true;
            if (options.loadCallback) options.loadCallback();
        } else if (options.errorCallback) {
            options.errorCallback(!initialized_              ? "not initialised"
                                  : s.fill == AdFill::NoFill ? "no fill"
                                                             : "internal error");
        }
    });
}

void LocalSlotNetwork::ShowBanner(const std::string& unitId, SlotBannerOptions options) {
    Record(Unit("Slot.ShowBanner", unitId));
    Check("ShowBanner");
    if (!bannerLoaded_) return;
    bannerShown_ = true;
    bannerHidden_ = options.hideCallback;
    if (options.showCallback) After(0, options.showCallback);
    if (options.clickCallback && ScriptFor(unitId).click) After(0, options.clickCallback);
}

void LocalSlotNetwork::HideBanner(bool destroy) {
    Record(destroy ? "Slot.HideBanner destroy" : "Slot.HideBanner keep");
    Check("HideBanner");
    if (bannerShown_ && bannerHidden_) After(0, bannerHidden_);
    bannerShown_ = false;
    if (destroy) bannerLoaded_ = false;
}

// ---------------------------------------------------------------- ZoneNetwork

namespace {

class LocalZoneAd : public ZoneInterstitial {
public:
    explicit LocalZoneAd(std::string zone) : zone_(std::move(zone)) {}
    const std::string& zoneId() const override { return zone_; }
    bool expired() const override { return shown; }
    bool shown = false;

private:
    std::string zone_;
};

class LocalZoneView : public ZoneAdView {
public:
    explicit LocalZoneView(std::string zone) : zone_(std::move(zone)) {}
    const std::string& zoneId() const override { return zone_; }
    void DestroyAdView() override { destroyed_ = true; }
    bool destroyed() const override { return destroyed_; }

private:
    std::string zone_;
    bool destroyed_ = false;
};

}  // namespace

void LocalZoneNetwork::Configure(const std::string& appId, const ZoneAppOptions& options,
                                 const std::vector<std::string>& zoneIds) {
    std::string zones;
    for (const auto& z : zoneIds) zones += (zones.empty() ? "" : ",") + z;
    Record("Zone.Configure " + appId + " " + zones);
    Check("Configure");
    options_ = options;
    const bool fails = configureFails || appId.empty();
    After(configureLatency, [this, fails, zoneIds] {
        std::vector<ZoneInfo> info;
        if (!fails) {
            configured_ = true;
            for (const auto& z : zoneIds) info.push_back({z, true, rewardedZones.count(z) > 0});
        }
        OnConfigurationCompleted.Raise(info);
    });
}

void LocalZoneNetwork::RequestInterstitialAd(const std::string& zoneId, const ZoneAdOptions* /*options*/) {
    Record(Unit("Zone.RequestInterstitialAd", zoneId));
    Check("RequestInterstitialAd");
    const AdScript s = ScriptFor(zoneId);
    for (int i = 0; i < std::max(1, s.answers); ++i)
        After(s.latency, [this, zoneId, s] {
            if (configured_ && s.fill == AdFill::Fill)
                OnRequestInterstitial.Raise(std::make_shared<LocalZoneAd>(zoneId));
            else
                OnRequestInterstitialFailedWithZone.Raise(zoneId);
        });
}

void LocalZoneNetwork::ShowAd(const Ad& ad) {
    Record(Unit("Zone.ShowAd", ad ? ad->zoneId() : std::string()));
    Check("ShowAd");
    auto* local = dynamic_cast<LocalZoneAd*>(ad.get());
    if (!local || local->shown) throw AdNetworkError("the ad cannot be shown again");
    const AdScript s = ScriptFor(local->zoneId());
    if (s.show == AdShowOutcome::Failure) throw AdNetworkError("the ad could not be shown");
    local->shown = true;
    After(0, [this, ad] { OnOpened.Raise(ad); });
    const bool rewarded = rewardedZones.count(local->zoneId()) > 0;
    After(s.showSeconds, [this, ad, s, rewarded] {
        if (rewarded && s.show != AdShowOutcome::Abandoned)
            for (int i = 0; i < std::max(1, s.answers); ++i)
                OnRewardGranted.Raise(ad->zoneId(), s.show == AdShowOutcome::Completed, currencyName,
                                      currencyAmount);
        OnClosed.Raise(ad);
    });
}

void LocalZoneNetwork::RequestAdView(const std::string& zoneId, ZoneAdSize /*size*/, ZoneAdPosition position,
                                     const ZoneAdOptions& /*options*/) {
    Record(Unit("Zone.RequestAdView", zoneId) + (position == ZoneAdPosition::Top ? " top" : " bottom"));
    Check("RequestAdView");
    const AdScript s = ScriptFor(zoneId);
    After(s.latency, [this, zoneId, s] {
        auto view = std::make_shared<LocalZoneView>(zoneId);
        if (configured_ && s.fill == AdFill::Fill) {
            views_.push_back(view);
            OnAdViewLoaded.Raise(view);
        } else {
            view->DestroyAdView();
            OnAdViewFailedToLoad.Raise(view);
        }
    });
}

int LocalZoneNetwork::liveViews() const {
    int n = 0;
    for (const auto& w : views_)
        if (auto v = w.lock(); v && !v->destroyed()) ++n;
    return n;
}

// ---------------------------------------------------------------- PlacementNetwork

template <class Base>
class LocalPlacementNetwork::LocalAd : public Base, public std::enable_shared_from_this<LocalAd<Base>> {
public:
    LocalAd(LocalPlacementNetwork& network, std::string id) : network_(network), id_(std::move(id)) {}
    const std::string& placementId() const override { return id_; }
    void RegisterWith(const std::string& host) override {
        network_.Record("Placement.RegisterWith " + id_ + " " + host);
        network_.Check("RegisterWith");
    }
    void Load() override {
        network_.Record(Unit("Placement.Load", id_));
        network_.Check("Load");
        const AdScript s = network_.ScriptFor(id_);
        for (int i = 0; i < std::max(1, s.answers); ++i)
            Later(s.latency, [s](LocalAd& ad) {
                if (!ad.network_.initialized_) {
                    if (ad.onFailed) ad.onFailed("not initialised");
                } else if (s.fill == AdFill::Fill) {
                    ad.loaded_ = true;
                    if (ad.onLoaded) ad.onLoaded();
                } else if (ad.onFailed) {
                    ad.onFailed(s.fill == AdFill::NoFill ? "no fill" : "internal error");
                }
            });
    }
    void Show() override {
        network_.Record(Unit("Placement.Show", id_));
        network_.Check("Show");
        const AdScript s = network_.ScriptFor(id_);
        if (disposed_ || !loaded_) throw AdNetworkError("no ad loaded");
        if (s.show == AdShowOutcome::Failure) throw AdNetworkError("the ad could not be shown");
        loaded_ = false;
        Later(0, [](LocalAd& ad) {
            if (ad.onImpression) ad.onImpression();
        });
        if (s.click)
            Later(0, [](LocalAd& ad) {
                if (ad.onClick) ad.onClick();
            });
        Later(s.showSeconds, [s](LocalAd& ad) {
            if constexpr (std::is_same_v<Base, PlacementRewardedVideoAd>) {
                for (int i = 0; i < std::max(1, s.answers); ++i) {
                    if (s.show == AdShowOutcome::Completed && ad.onRewardSucceeded) ad.onRewardSucceeded();
                    if (s.show == AdShowOutcome::Skipped && ad.onRewardFailed) ad.onRewardFailed();
                }
            }
            if (s.show != AdShowOutcome::Abandoned && ad.onClosed) ad.onClosed();
        });
        Later(s.showSeconds, [](LocalAd& ad) {
            if (ad.onActivityDestroyed) ad.onActivityDestroyed();
        });
    }
    void Dispose() override {
        network_.Record(Unit("Placement.Dispose", id_));
        disposed_ = true;
    }
    bool disposed() const override { return disposed_; }

private:
    // Runs on the ad if it still exists and is not disposed when the time comes.
    void Later(double seconds, std::function<void(LocalAd&)> step) {
        std::weak_ptr<LocalAd> self = this->weak_from_this();
        network_.After(seconds, [self, step = std::move(step)] {
            if (auto ad = self.lock(); ad && !ad->disposed_) step(*ad);
        });
    }
    LocalPlacementNetwork& network_;
    std::string id_;
    bool loaded_ = false;
    bool disposed_ = false;
};

void LocalPlacementNetwork::Initialize() {
    Record("Placement.Initialize");
    Check("Initialize");
    initialized_ = true;
}

template <class Base>
std::shared_ptr<LocalPlacementNetwork::LocalAd<Base>> LocalPlacementNetwork::Make(const std::string& id) {
    auto ad = std::make_shared<LocalAd<Base>>(*this, id);
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<PlacementInterstitialAd> LocalPlacementNetwork::CreateInterstitial(const std::string& id) {
    Record(Unit("Placement.CreateInterstitial", id));
    Check("CreateInterstitial");
    return Make<PlacementInterstitialAd>(id);
}

std::shared_ptr<PlacementRewardedVideoAd> LocalPlacementNetwork::CreateRewardedVideo(const std::string& id) {
    Record(Unit("Placement.CreateRewardedVideo", id));
    Check("CreateRewardedVideo");
    return Make<PlacementRewardedVideoAd>(id);
}

int LocalPlacementNetwork::liveAds() const {
    int n = 0;
    for (const auto& w : ads_)
        if (auto a = w.lock(); a && !a->disposed()) ++n;
    return n;
}

}  // namespace engine
