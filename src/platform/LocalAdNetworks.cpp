/*
 * Simulates three ad networks in one process. A call is written to the journal, may throw if
 * scripted to, and queues its answer, which a later Poll delivers. Full-screen ads and banner
 * strips go onto one shared LocalAdScreen, which takes pointer events ahead of the game and turns
 * the player's closes into outcomes. Those outcomes return through the end callback given to
 * Present, where each network translates them into its own listener calls or events. AdNetworks at
 * the top picks which networks are in use, falling back to a built-in set.
 */
#include "platform/LocalAdNetworks.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace engine {

// ---------------------------------------------------------------- the installed networks

namespace {

// A null pointer here means the built-in network of that kind is used, so a caller may replace
// one, two or all three. The pointers are not owned: an installed network has to stay alive until
// another Use call replaces it.
struct Installed {
    LocalAdNetworks builtIn;
    SlotNetwork* slot = nullptr;
    ZoneNetwork* zone = nullptr;
    PlacementNetwork* placement = nullptr;
};

// A function-local static, so the built-in set is constructed on first use and does not depend on
// the initialisation order of other globals.
Installed& TheNetworks() {
    static Installed installed;
    return installed;
}

// The set whose three networks are the ones in use, while a set is installed whole (the usual case):
// polled without a lookup each.
LocalAdNetworks* g_installedWhole = nullptr;

// Joins a call name and an id for the journal: "Slot.Load" and "u1" give "Slot.Load u1".
std::string Unit(std::string_view prefix, std::string_view id) {
    std::string s(prefix);
    s += ' ';
    s += id;
    return s;
}

}  // namespace

void AdNetworks::Use(SlotNetwork* slot, ZoneNetwork* zone, PlacementNetwork* placement, AdScreen* screen) {
    Installed& n = TheNetworks();
    n.slot = slot;
    n.zone = zone;
    n.placement = placement;
    screen_ = screen;
    // Whatever is installed now may be a mix, so Poll goes back to choosing each network on its
    // own. LocalAdNetworks::Install sets this pointer again after calling Use.
    g_installedWhole = nullptr;
}

AdScreen& AdNetworks::BuiltInScreen() { return TheNetworks().builtIn.screen; }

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
    // (Every frame: the installed networks are looked up once.)
    if (LocalAdNetworks* whole = g_installedWhole) {
        whole->Poll(now);
        return;
    }
    Installed& n = TheNetworks();
    (n.slot ? *n.slot : n.builtIn.slot).Poll(now);
    (n.zone ? *n.zone : n.builtIn.zone).Poll(now);
    (n.placement ? *n.placement : n.builtIn.placement).Poll(now);
}

LocalAdNetworks::LocalAdNetworks() {
    // Points the networks at this set's journal and screen instead of their own, which is why a
    // set cannot be copied. The screen must be common to all three for holdsGame() to stop one
    // network from showing over another's ad.
    for (LocalAdNetwork* n : {static_cast<LocalAdNetwork*>(&slot), static_cast<LocalAdNetwork*>(&zone),
                              static_cast<LocalAdNetwork*>(&placement)}) {
        n->ShareJournal(journal);
        n->ShareScreen(screen);
    }
}

void LocalAdNetworks::Install() {
    AdNetworks::Use(&slot, &zone, &placement, &screen);
    // Must follow Use, which clears this pointer. From here Poll goes straight to this set, so
    // Uninstall has to run before the set is destroyed.
    g_installedWhole = this;
}

void LocalAdNetworks::Uninstall() { AdNetworks::Use(nullptr, nullptr, nullptr); }

// ---------------------------------------------------------------- shared

const AdScript& LocalAdNetwork::ScriptFor(std::string_view id) const {
    // The set's transparent comparator lets a string_view be looked up without building a string.
    // The reference points into the map or at defaultScript, so the requests below copy it:
    // changing a script later does not alter an answer already queued.
    auto it = scripts_.find(id);
    return it == scripts_.end() ? defaultScript : it->second;
}

// Called after Record, so a call scripted to throw still leaves its journal line. It comes before
// any state changes, so the throwing call has no other effect.
void LocalAdNetwork::Check(std::string_view call) const {
    if (throwing.count(call)) throw AdNetworkError(std::string(call) + " failed");
}

void LocalAdNetwork::After(double seconds, std::function<void()> callback) {
    queue_.After(seconds, std::move(callback));
}

// Callers have already ruled out a Failure outcome and an ad already on the screen. The ad ends
// through its script or through the player, whichever comes first.
void LocalAdNetwork::Present(std::string network, const std::string& id, bool video, const AdScript& s,
                             LocalAdScreen::End end) {
    LocalAdScreen::FullScreen ad;
    ad.video = video;
    ad.network = std::move(network);
    ad.id = id;
    ad.shownAt = queue_.now();
    ad.seconds = s.showSeconds;
    // An abandoned ad never waits, because no button of the player's produces that outcome; it can
    // only come from the script.
    const bool waits = screen_->waitForPlayer && s.show != AdShowOutcome::Abandoned;
    // Gives a waiting video a countdown when its script has none: with showSeconds 0 and
    // videoSeconds 5, Skip is offered for 5 seconds before Close.
    if (waits && video && ad.seconds <= 0) ad.seconds = screen_->videoSeconds;
    // The token identifies this showing. If the player closes the ad first, the scripted end
    // queued below finds another token or no ad and does nothing, so the end is not reported
    // twice.
    const unsigned long long token = screen_->Present(std::move(ad), std::move(end));
    if (!waits)
        After(s.showSeconds, [this, token, outcome = s.show] { screen_->EndIfCurrent(token, outcome); });
}

// ---------------------------------------------------------------- SlotNetwork

void LocalSlotNetwork::Initialize(const std::string& gameId, bool testMode,
                                  std::weak_ptr<SlotInitializationListener> listener) {
    Record("Slot.Initialize " + gameId + (testMode ? " test=on" : " test=off"));
    Check("Initialize");
    // Decided at the time of the call, so changing initFails while the answer is pending has no
    // effect on it. An empty game id fails as well, with its own error code.
    const bool fails = initFails || gameId.empty();
    After(initLatency, [this, fails, noId = gameId.empty(), listener] {
        // Set before the listener is looked up: initialisation succeeds even if the listener has
        // gone by then.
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
    // At least one answer is queued, even for a script with answers 0 or less; answers = 2 reports
    // the same result twice.
    for (int i = 0; i < std::max(1, s.answers); ++i)
        After(s.latency, [this, unitId, s, listener] {
            auto l = listener.lock();
            // Checked when the answer is delivered, not when Load is called, so a load requested
            // before initialisation finished can still succeed if its latency is long enough.
            if (!initialized_) {
                if (l) l->OnSlotAdsFailedToLoad(unitId, SlotLoadError::InitializeFailed, "not initialised");
                return;
            }
            // The unit counts as loaded whether or not the listener still exists; a repeated
            // answer inserts the same id into the set.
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
    // Showing uses up the load whatever happens next: a show refused because another ad is up, or
    // scripted to fail, also needs a new Load before the next try.
    const bool ready = loaded_.erase(unitId) > 0;
    // Read now, because by the time the callback below runs this ad itself would be on the screen
    // and the answer would be true.
    const bool busy = screen().holdsGame();  // one full-screen ad at a time
    // Unlike the Zone and Placement networks, which throw from their show calls, a refusal is
    // reported to the listener at a later poll.
    After(0, [unitId, s, ready, busy, listener] {
        auto l = listener.lock();
        if (!l) return;
        if (!ready)
            l->OnSlotAdsShowFailure(unitId, SlotShowError::NotReady, "no ad loaded");
        else if (busy)
            l->OnSlotAdsShowFailure(unitId, SlotShowError::NotReady, "another ad is showing");
        else if (s.show == AdShowOutcome::Failure)
            l->OnSlotAdsShowFailure(unitId, SlotShowError::VideoPlayerError, "the ad could not be shown");
        else
            l->OnSlotAdsShowStart(unitId);
    });
    if (!ready || busy || s.show == AdShowOutcome::Failure) return;
    if (s.click)
        After(0, [unitId, listener] {
            if (auto l = listener.lock()) l->OnSlotAdsShowClick(unitId);
        });
    // Only units in rewardedUnits are shown as videos with a countdown; the others are plain
    // cards.
    Present("SlotNetwork", unitId, rewardedUnits.count(unitId) > 0, s,
            [unitId, answers = std::max(1, s.answers), listener](AdShowOutcome outcome) {
                // Abandoned is what falls through to Unknown, since a Failure returned before
                // Present.
                const SlotShowCompletionState state =
                    outcome == AdShowOutcome::Completed ? SlotShowCompletionState::Completed
                    : outcome == AdShowOutcome::Skipped ? SlotShowCompletionState::Skipped
                                                        : SlotShowCompletionState::Unknown;
                // The listener is locked anew for each report, as it may be released while
                // handling the previous one.
                for (int i = 0; i < answers; ++i)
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
    // A banner load answers once, whatever the script's answers says. Loading is one flag for the
    // whole network rather than one per unit, and a failed load leaves an earlier success in
    // place.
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
    // Without a loaded banner the call ends here silently: no strip, no callback.
    if (!bannerLoaded_) return;
    if (!bannerShown_)
        screen().AddBanner(
            "SlotNetwork", bannerPosition_ == SlotBannerPosition::TopCenter, [this] { return bannerShown_; },
            [this] {
                // The player closed it: hidden, kept for a later show.
                if (!bannerShown_) return;
                // Cleared before the callback, so the handler already finds bannerShown() false.
                // The callback runs directly, because the screen only calls this close from a
                // poll.
                bannerShown_ = false;
                if (bannerHidden_) bannerHidden_();
            });
    bannerShown_ = true;
    // Showing a banner that is already up adds no second strip; it replaces the hide callback and
    // reports the show again.
    bannerHidden_ = options.hideCallback;
    if (options.showCallback) After(0, options.showCallback);
    if (options.clickCallback && ScriptFor(unitId).click) After(0, options.clickCallback);
}

void LocalSlotNetwork::HideBanner(bool destroy) {
    Record(destroy ? "Slot.HideBanner destroy" : "Slot.HideBanner keep");
    Check("HideBanner");
    // Has to test bannerShown_ before it is cleared below: hiding a banner that is not up reports
    // nothing.
    if (bannerShown_ && bannerHidden_) After(0, bannerHidden_);
    bannerShown_ = false;
    // After a hide that keeps the banner, ShowBanner works again at once; after a destroy it needs
    // another LoadBanner.
    if (destroy) bannerLoaded_ = false;
}

// ---------------------------------------------------------------- ZoneNetwork

namespace {

// An ad that can be shown once. ShowAd sets shown, and expired() reports true from then on.
class LocalZoneAd : public ZoneInterstitial {
public:
    explicit LocalZoneAd(std::string zone) : zone_(std::move(zone)) {}
    const std::string& zoneId() const override { return zone_; }
    bool expired() const override { return shown; }
    bool shown = false;

private:
    std::string zone_;
};

// A banner view whose destroyed flag is all its strip looks at: once set, the strip is dropped the
// next time the live banners are gathered.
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
    // Joins the ids with commas and no trailing one: a and b become "a,b".
    for (const auto& z : zoneIds) zones += (zones.empty() ? "" : ",") + z;
    Record("Zone.Configure " + appId + " " + zones);
    Check("Configure");
    options_ = options;
    const bool fails = configureFails || appId.empty();
    After(configureLatency, [this, fails, zoneIds] {
        std::vector<ZoneInfo> info;
        // On failure the event is still raised, with an empty zone list; that is how the handler
        // tells it from success.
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
    // Each answer makes a separate ad object, so answers = 2 with a fill hands out two ads that
    // can each be shown once.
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
    // The cast yields null for a null ad and for one not made by this network, so both are refused
    // along with an ad already shown.
    auto* local = dynamic_cast<LocalZoneAd*>(ad.get());
    if (!local || local->shown) throw AdNetworkError("the ad cannot be shown again");
    const AdScript s = ScriptFor(local->zoneId());
    if (s.show == AdShowOutcome::Failure) throw AdNetworkError("the ad could not be shown");
    if (screen().holdsGame()) throw AdNetworkError("another ad is showing");
    // Set only after the checks have passed, so an ad refused because another is showing, or by
    // its script, is not used up.
    local->shown = true;
    After(0, [this, ad] { OnOpened.Raise(ad); });
    const bool rewarded = rewardedZones.count(local->zoneId()) > 0;
    // A rewarded zone raises the reward event for a skip too, with false as its success argument,
    // and before the close. An abandoned ad grants nothing but is still reported closed. The
    // captured ad handle lets both events name the ad.
    Present("ZoneNetwork", local->zoneId(), rewarded, s,
            [this, ad, rewarded, answers = std::max(1, s.answers)](AdShowOutcome outcome) {
                if (rewarded && outcome != AdShowOutcome::Abandoned)
                    for (int i = 0; i < answers; ++i)
                        OnRewardGranted.Raise(ad->zoneId(), outcome == AdShowOutcome::Completed, currencyName,
                                              currencyAmount);
                OnClosed.Raise(ad);
            });
}

void LocalZoneNetwork::RequestAdView(const std::string& zoneId, ZoneAdSize /*size*/, ZoneAdPosition position,
                                     const ZoneAdOptions& /*options*/) {
    Record(Unit("Zone.RequestAdView", zoneId) + (position == ZoneAdPosition::Top ? " top" : " bottom"));
    Check("RequestAdView");
    const AdScript s = ScriptFor(zoneId);
    const bool top = position == ZoneAdPosition::Top;
    // Size and options play no part in the answer. A view is made in both cases, so the failure
    // event also has one to pass.
    After(s.latency, [this, zoneId, s, top] {
        auto view = std::make_shared<LocalZoneView>(zoneId);
        if (configured_ && s.fill == AdFill::Fill) {
            views_.push_back(view);
            // Neither the strip nor views_ keeps the view alive. Whoever takes it from
            // OnAdViewLoaded must hold on to it, or the strip disappears.
            std::weak_ptr<LocalZoneView> weak = view;
            screen().AddBanner(
                "ZoneNetwork", top,
                [weak] {
                    auto v = weak.lock();
                    return v && !v->destroyed();
                },
                [this, weak] {
                    // The player closed it: the view is gone.
                    auto v = weak.lock();
                    if (!v || v->destroyed()) return;
                    // Destroyed before the event, so handlers see destroyed() as true and a second
                    // close request returns early.
                    v->DestroyAdView();
                    OnAdViewClosed.Raise(v);
                });
            OnAdViewLoaded.Raise(view);
        } else {
            // Marks the view destroyed before the failure event, so a handler that keeps it does
            // not hold one that looks live.
            view->DestroyAdView();
            OnAdViewFailedToLoad.Raise(view);
        }
    });
}

// Expired entries stay in views_ and are skipped here; the list is not pruned.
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
                // Tested at delivery, so calling Initialize after Load but before the answer is
                // enough.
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
        if (network_.screen().holdsGame()) throw AdNetworkError("another ad is showing");
        // Cleared only once nothing can refuse the show, so an ad turned down because another is
        // up stays loaded and can be tried again.
        loaded_ = false;
        Later(0, [](LocalAd& ad) {
            if (ad.onImpression) ad.onImpression();
        });
        if (s.click)
            Later(0, [](LocalAd& ad) {
                if (ad.onClick) ad.onClick();
            });
        std::weak_ptr<LocalAd> self = this->weak_from_this();
        // Only a weak reference goes to the screen. Disposing the ad while it shows does not take
        // it off the screen, but its end then calls none of its callbacks.
        network_.Present("PlacementNetwork", id_, std::is_same_v<Base, PlacementRewardedVideoAd>, s,
                         [self, answers = std::max(1, s.answers)](AdShowOutcome outcome) {
                             auto ad = self.lock();
                             if (!ad || ad->disposed_) return;
                             // Compiled only for the rewarded type. Completed and Skipped each
                             // report their own reward callback, as many times as the script's
                             // answers; Abandoned reports neither.
                             if constexpr (std::is_same_v<Base, PlacementRewardedVideoAd>) {
                                 for (int i = 0; i < answers; ++i) {
                                     if (outcome == AdShowOutcome::Completed && ad->onRewardSucceeded)
                                         ad->onRewardSucceeded();
                                     if (outcome == AdShowOutcome::Skipped && ad->onRewardFailed)
                                         ad->onRewardFailed();
                                 }
                             }
                             // An abandoned ad skips onClosed and reports only
                             // onActivityDestroyed. The disposed flag is tested again on the next
                             // line because the onClosed handler may have disposed the ad.
                             if (outcome != AdShowOutcome::Abandoned && ad->onClosed) ad->onClosed();
                             if (!ad->disposed_ && ad->onActivityDestroyed) ad->onActivityDestroyed();
                         });
    }
    void Dispose() override {
        network_.Record(Unit("Placement.Dispose", id_));
        // Only sets the flag; steps already queued check it and fall away. There is no Check here,
        // so Dispose cannot be scripted to throw.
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
    // Takes effect immediately, without waiting for a poll, unlike the other two networks.
    initialized_ = true;
}

template <class Base>
std::shared_ptr<LocalPlacementNetwork::LocalAd<Base>> LocalPlacementNetwork::Make(const std::string& id) {
    auto ad = std::make_shared<LocalAd<Base>>(*this, id);
    // Kept weakly, only for liveAds(): the caller's pointer decides how long the ad exists.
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

// ---------------------------------------------------------------- the screen

namespace engine {

namespace {

// Sizes are in the units of the screen size passed in, with y growing upwards. The close box of 40
// plus its margin of 8 above and below fills the strip's height of 56 exactly.
constexpr float kBannerWidth = 480, kBannerHeight = 56;  // a banner strip along the edge
constexpr float kCloseSide = 40;
constexpr Vec2 kCardSize{820, 500};
constexpr Vec2 kButtonSize{200, 70};

AdPicturePart Part(std::string name, Vec2 min, Vec2 max, Color fill, std::string text = {}, int fontSize = 28,
                   bool rounded = false) {
    AdPicturePart p;
    p.name = std::move(name);
    p.min = min;
    p.max = max;
    p.fill = fill;
    p.text = std::move(text);
    p.fontSize = fontSize;
    p.rounded = rounded;
    return p;
}

// The strip of the n-th banner, and its close box.
AdPicturePart BannerStrip(Vec2 screen, bool top, int n, const std::string& network) {
    const float x = (screen.x - kBannerWidth) / 2;
    const float y =
        top ? screen.y - kBannerHeight * static_cast<float>(n + 1) : kBannerHeight * static_cast<float>(n);
    return Part("AdBanner", {x, y}, {x + kBannerWidth, y + kBannerHeight}, {0.13f, 0.16f, 0.22f, 0.96f},
                "Ad  \xC2\xB7  " + network + " banner", 22);
}

// Sits in the strip's upper right corner: a strip from (400, 0) to (880, 56) gets a box from (832,
// 8) to (872, 48).
AdPicturePart BannerClose(const AdPicturePart& strip) {
    const Vec2 max{strip.max.x - 8, strip.max.y - 8};
    return Part("AdBannerClose", {max.x - kCloseSide, max.y - kCloseSide}, max, {0.35f, 0.38f, 0.45f, 1},
                "\xC3\x97", 26, true);
}

// Used for both hit testing and drawing, so the two cannot drift apart. On a 1280 by 720 screen
// the card's upper corner is (1050, 610) and the button runs from (820, 140) to (1020, 210).
AdPicturePart CloseButton(Vec2 screen) {
    const Vec2 cardMax{(screen.x + kCardSize.x) / 2, (screen.y + kCardSize.y) / 2};
    const Vec2 min{cardMax.x - kButtonSize.x - 30, (screen.y - kCardSize.y) / 2 + 30};
    return Part("AdClose", min, min + kButtonSize, {0.18f, 0.55f, 0.32f, 1}, "Close", 30, true);
}

}  // namespace

int LocalAdScreen::banners() const { return static_cast<int>(LiveBanners().size()); }

std::vector<const LocalAdScreen::Banner*> LocalAdScreen::LiveBanners() const {
    // Drops strips whose network says they are no longer shown, keeping the order of the rest. The
    // pointers returned go into banners_, so they last only until it changes through AddBanner or
    // another pruning.
    std::erase_if(banners_, [](const Banner& b) { return !b.shown || !b.shown(); });
    std::vector<const Banner*> out;
    for (const Banner& b : banners_) out.push_back(&b);
    return out;
}

int LocalAdScreen::secondsLeft() const {
    if (!full_ || !full_->ad.video) return 0;
    const double left = full_->ad.seconds - (now_ - full_->ad.shownAt);
    // Rounds up, so 3.8 seconds left reads 4 and 0 appears only when the time is over. The small
    // subtraction stops rounding noise just above 2 from reading as 3.
    return left <= 0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
}

unsigned long long LocalAdScreen::Present(FullScreen ad, End end) {
    // Replaces whatever was there without calling its end, which is why the networks test
    // holdsGame() first. Tokens count up from 1 and are not reused.
    full_ = Shown{++last_, std::move(ad), std::move(end)};
    // A press begun before the ad appeared must not count as a press on its Close button.
    pressOnAd_ = pressOnClose_ = false;
    return last_;
}

bool LocalAdScreen::EndIfCurrent(unsigned long long token, AdShowOutcome outcome) {
    if (!full_ || full_->token != token) return false;
    End end = std::move(full_->end);
    // The ad is taken down before its end runs, so the callback finds the screen free and may
    // present another ad.
    full_.reset();
    if (end) end(outcome);
    return true;
}

void LocalAdScreen::Close() {
    if (!full_) return;
    // A video 3 seconds into a countdown of 5 is skipped; after 5 it is completed. An ad that is
    // no video has no countdown and always counts as completed.
    const AdShowOutcome outcome =
        full_->ad.video && secondsLeft() > 0 ? AdShowOutcome::Skipped : AdShowOutcome::Completed;
    End end = std::move(full_->end);
    full_.reset();
    pressOnAd_ = pressOnClose_ = false;
    // The outcome waits for the next delivery, so the game hears of it from a poll and not in the
    // middle of input handling. The ad itself is off the screen at once.
    if (end) due_.push_back([end = std::move(end), outcome] { end(outcome); });
}

void LocalAdScreen::CloseBanner() {
    // Queues a copy of the close function of each live strip, so it can still run if the strip is
    // pruned before delivery.
    for (const Banner* b : LiveBanners())
        if (b->close) due_.push_back(b->close);
}

void LocalAdScreen::AddBanner(std::string network, bool top, std::function<bool()> shown,
                              std::function<void()> close) {
    banners_.push_back({std::move(network), top, std::move(shown), std::move(close)});
}

void LocalAdScreen::DeliverQueued() {
    std::vector<std::function<void()>> due;
    // Swapped out first: a callback may queue further actions, which then wait for the next
    // delivery instead of growing the list being walked.
    due.swap(due_);
    for (auto& d : due) d();
}

// Removes the events that belong to ads and leaves the game's in their order. Events are judged
// one by one, so if a release closes the full-screen ad, later events in the same list can already
// reach the game.
void LocalAdScreen::TakePointer(std::vector<PointerInput>& events, Vec2 screenSize) {
    size_t kept = 0;  // the rest are moved up in place
    for (const PointerInput& e : events) {
        if (full_) {  // every press is the ad's
            const bool onClose = CloseButton(screenSize).Contains(e.screen);
            if (e.kind == PointerInput::Kind::Down) {
                pressOnAd_ = true;
                pressOnClose_ = onClose;
            } else if (e.kind == PointerInput::Kind::Up) {
                // Closing needs both press and release on the button; sliding off before letting
                // go cancels it.
                const bool close = pressOnClose_ && onClose;
                pressOnAd_ = pressOnClose_ = false;
                if (close) Close();
            }
            continue;
        }
        // Also holds for a press on a full-screen ad that its script ended before the release:
        // EndIfCurrent leaves the flag set, so the rest of that press does not leak into the game.
        if (pressOnAd_) {  // a press that began on a banner, until its release
            if (e.kind == PointerInput::Kind::Up) {
                bool close = false;
                if (pressOnClose_) {
                    // Indexed by the bool top: 0 counts strips at the bottom and 1 those at the
                    // top, so each edge stacks separately, in the same order as in Picture.
                    int n[2] = {0, 0};
                    for (const Banner* b : LiveBanners())
                        if (BannerClose(BannerStrip(screenSize, b->top, n[b->top]++, b->network))
                                .Contains(e.screen))
                            close = true;
                }
                pressOnAd_ = pressOnClose_ = false;
                if (close) CloseBanner();
            }
            continue;
        }
        if (e.kind == PointerInput::Kind::Down) {
            int n[2] = {0, 0};
            for (const Banner* b : LiveBanners()) {
                const AdPicturePart strip = BannerStrip(screenSize, b->top, n[b->top]++, b->network);
                if (strip.Contains(e.screen)) {
                    pressOnAd_ = true;
                    pressOnClose_ = BannerClose(strip).Contains(e.screen);
                }
            }
            if (pressOnAd_) continue;
        }
        events[kept++] = e;
    }
    events.resize(kept);
}

// Parts are listed from back to front: banner strips, then the dimming over them, the card, its
// texts and the button.
std::vector<AdPicturePart> LocalAdScreen::Picture(Vec2 screen) const {
    std::vector<AdPicturePart> parts;
    int n[2] = {0, 0};
    for (const Banner* b : LiveBanners()) {
        parts.push_back(BannerStrip(screen, b->top, n[b->top]++, b->network));
        parts.push_back(BannerClose(parts.back()));
    }
    if (!full_) return parts;
    const FullScreen& ad = full_->ad;
    parts.push_back(Part("AdDim", {0, 0}, screen, {0, 0, 0, 0.88f}));
    const Vec2 cardMin{(screen.x - kCardSize.x) / 2, (screen.y - kCardSize.y) / 2};
    const Vec2 cardMax = cardMin + kCardSize;
    parts.push_back(Part("AdCard", cardMin, cardMax, {0.96f, 0.93f, 0.86f, 1}, {}, 28, true));
    const Color ink{0.16f, 0.14f, 0.12f, 1};
    // Text parts have a fully transparent fill, so only their letters show on the card.
    parts.push_back(Part("AdTitle", {cardMin.x, cardMax.y - 130}, {cardMax.x, cardMax.y - 30}, {0, 0, 0, 0},
                         ad.video ? "Rewarded video" : "Advertisement", 52));
    parts.back().textColor = ink;
    parts.push_back(Part("AdBody", {cardMin.x, cardMin.y + 220}, {cardMax.x, cardMax.y - 150}, {0, 0, 0, 0},
                         ad.network + "  \xC2\xB7  " + ad.id, 30));
    parts.back().textColor = ink;
    const int left = secondsLeft();
    if (ad.video) {
        parts.push_back(Part("AdCountdown", {cardMin.x, cardMin.y + 120}, {cardMax.x, cardMin.y + 210},
                             {0, 0, 0, 0},
                             left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned", 40));
        parts.back().textColor = ink;
    }
    AdPicturePart close = CloseButton(screen);
    // Only the label and colour change during the countdown. The button keeps its place, and
    // Close() works out from the same countdown whether the press means a skip.
    if (ad.video && left > 0) {
        close.text = "Skip";
        close.fill = {0.55f, 0.3f, 0.22f, 1};
    }
    parts.push_back(close);
    return parts;
}

}  // namespace engine
