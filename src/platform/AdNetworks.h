#pragma once
// The three ad networks the game asks for banners, interstitials and rewarded videos, each behind its own
// interface shaped as that network's calls and callbacks:
//
//   SlotNetwork       ads addressed by unit ids under one game id; banners, interstitials, rewarded videos.
//                     Initialise with a listener; load and show a unit with a load and a show listener.
//   ZoneNetwork       ads addressed by zones, configured once with an app id and its zones; banner views,
//                     interstitials and rewarded videos, answered through multicast events.
//   PlacementNetwork  ads addressed by placement ids: one ad object per request (interstitial or rewarded
//                     video) with its own callbacks; no banners.
//
// Every callback comes on the frame thread, from the network's Poll, which the world calls once a frame
// (`World::Step`) with the real time; a callback never runs inside the call that asked for it. A listener
// given as a weak pointer that has gone by then is skipped. Any call may throw (a network's own failure);
// the game guards its calls.
//
// The program and the tests use the local networks of LocalAdNetworks.h, which answer as scripted. Without
// networks installed, AdNetworks gives a built-in set of local networks with the default script.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AdScreen.h"
#include "platform/Event.h"

namespace engine {

// What a network throws when a call cannot be made.
struct AdNetworkError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------- SlotNetwork

enum class SlotInitializationError { Unknown, InternalError, InvalidArgument };
enum class SlotLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class SlotShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    InternalError
};
enum class SlotShowCompletionState { Completed, Skipped, Unknown };
enum class SlotBannerPosition { TopCenter, BottomCenter };

class SlotInitializationListener {
public:
    virtual ~SlotInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(SlotInitializationError error, const std::string& message) = 0;
};

class SlotLoadListener {
public:
    virtual ~SlotLoadListener() = default;
    virtual void OnSlotAdsAdLoaded(const std::string& unitId) = 0;
    virtual void OnSlotAdsFailedToLoad(const std::string& unitId, SlotLoadError error,
                                       const std::string& message) = 0;
};

class SlotShowListener {
public:
    virtual ~SlotShowListener() = default;
    virtual void OnSlotAdsShowFailure(const std::string& unitId, SlotShowError error,
                                      const std::string& message) = 0;
    virtual void OnSlotAdsShowStart(const std::string& unitId) = 0;
    virtual void OnSlotAdsShowClick(const std::string& unitId) = 0;
    virtual void OnSlotAdsShowComplete(const std::string& unitId, SlotShowCompletionState state) = 0;
};

// A banner load's callbacks; either may be empty.
struct SlotBannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};
// A banner show's callbacks; any may be empty.
struct SlotBannerOptions {
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
    std::function<void()> clickCallback;
};

class SlotNetwork {
public:
    virtual ~SlotNetwork() = default;
    // Asks for initialisation; the listener hears the outcome. Asking again while one is pending is
    // allowed (each ask is answered).
    virtual void Initialize(const std::string& gameId, bool testMode,
                            std::weak_ptr<SlotInitializationListener> listener) = 0;
    virtual bool isInitialized() const = 0;
    // Full-screen ads (interstitial and rewarded units alike): a load is answered on the load listener,
    // a show on the show listener. A show uses up the loaded ad.
    virtual void Load(const std::string& unitId, std::weak_ptr<SlotLoadListener> listener) = 0;
    virtual void Show(const std::string& unitId, std::weak_ptr<SlotShowListener> listener) = 0;
    // The one banner: its position on the screen, a load (not shown by itself), a show of the loaded
    // banner, a hide (destroying it, or keeping it for a later show).
    virtual void SetBannerPosition(SlotBannerPosition position) = 0;
    virtual void LoadBanner(const std::string& unitId, SlotBannerLoadOptions options) = 0;
    virtual void ShowBanner(const std::string& unitId, SlotBannerOptions options) = 0;
    virtual void HideBanner(bool destroy) = 0;
    virtual bool isBannerLoaded() const = 0;
    // Delivers the callbacks that are due by `now` (seconds of real time).
    virtual void Poll(double now) = 0;
};

// ---------------------------------------------------------------- ZoneNetwork

// Set once, at configuration.
struct ZoneAppOptions {
    bool allOrientations = true;
    bool gdprRequired = true;       // data-protection consent is asked for
    std::string gdprConsentString;  // the player's choice: "1" given, "0" not
    bool testMode = false;
};
// A request's options; the default ones show no pop-ups before or after the ad.
struct ZoneAdOptions {
    bool showPrePopup = false;
    bool showPostPopup = false;
};
enum class ZoneAdSize { Banner };  // the standard 320 x 50 banner
enum class ZoneAdPosition { Top, Bottom };

// A zone as the configuration reports it.
struct ZoneInfo {
    std::string zoneId;
    bool enabled = true;
    bool rewarded = false;
};

// A full-screen ad that has loaded for a zone (interstitial or rewarded); shown with ZoneNetwork::ShowAd.
class ZoneInterstitial {
public:
    virtual ~ZoneInterstitial() = default;
    virtual const std::string& zoneId() const = 0;
    virtual bool expired() const = 0;
};

// A banner view, placed on the screen by the network itself when it loads.
class ZoneAdView {
public:
    virtual ~ZoneAdView() = default;
    virtual const std::string& zoneId() const = 0;
    virtual void DestroyAdView() = 0;
    virtual bool destroyed() const = 0;
};

class ZoneNetwork {
public:
    using Ad = std::shared_ptr<ZoneInterstitial>;
    using View = std::shared_ptr<ZoneAdView>;
    virtual ~ZoneNetwork() = default;

    // Once per run: the app id, its options and the zones it will ask, in order. Answered by
    // OnConfigurationCompleted (an empty list: the configuration failed).
    virtual void Configure(const std::string& appId, const ZoneAppOptions& options,
                           const std::vector<std::string>& zoneIds) = 0;
    // A full-screen ad for a zone, without options or with them. Answered by OnRequestInterstitial or
    // OnRequestInterstitialFailedWithZone.
    virtual void RequestInterstitialAd(const std::string& zoneId, const ZoneAdOptions* options) = 0;
    virtual void ShowAd(const Ad& ad) = 0;
    // A banner view; answered by OnAdViewLoaded or OnAdViewFailedToLoad.
    virtual void RequestAdView(const std::string& zoneId, ZoneAdSize size, ZoneAdPosition position,
                               const ZoneAdOptions& options) = 0;
    virtual void Poll(double now) = 0;

    Event<const std::vector<ZoneInfo>&> OnConfigurationCompleted;
    Event<const Ad&> OnRequestInterstitial;
    Event<const std::string&> OnRequestInterstitialFailedWithZone;  // the zone
    Event<const Ad&> OnOpened;
    Event<const Ad&> OnClosed;
    Event<const Ad&> OnExpiring;
    Event<const Ad&, const std::string&> OnIAPOpportunity;  // the ad, the product id
    // The zone, whether the video was watched to the end, the currency's name and amount.
    Event<const std::string&, bool, const std::string&, int> OnRewardGranted;
    Event<const std::string&, const std::string&> OnCustomMessageReceived;  // its type and message
    Event<const View&> OnAdViewLoaded;
    Event<const View&> OnAdViewFailedToLoad;
    Event<const View&> OnAdViewOpened;
    Event<const View&> OnAdViewClosed;
    Event<const View&> OnAdViewClicked;
    Event<const View&> OnAdViewLeftApplication;
};

// ---------------------------------------------------------------- PlacementNetwork

// One ad of a placement. Its callbacks are set by the game before Load; a disposed ad calls none.
class PlacementAd {
public:
    virtual ~PlacementAd() = default;
    virtual const std::string& placementId() const = 0;
    // Ties the ad to the game object that hosts it (its name).
    virtual void RegisterWith(const std::string& host) = 0;
    virtual void Load() = 0;
    // Shows the loaded ad; throws when it cannot be shown.
    virtual void Show() = 0;
    virtual void Dispose() = 0;
    virtual bool disposed() const = 0;

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailed;
    std::function<void()> onClosed;
    std::function<void()> onImpression;
    std::function<void()> onClick;
    // The ad's screen has gone (after a close, or when the player left it).
    std::function<void()> onActivityDestroyed;
};
class PlacementInterstitialAd : public PlacementAd {};
class PlacementRewardedVideoAd : public PlacementAd {
public:
    std::function<void()> onRewardSucceeded;
    std::function<void()> onRewardFailed;
};

class PlacementNetwork {
public:
    virtual ~PlacementNetwork() = default;
    virtual void Initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual std::shared_ptr<PlacementInterstitialAd> CreateInterstitial(const std::string& placementId) = 0;
    virtual std::shared_ptr<PlacementRewardedVideoAd> CreateRewardedVideo(const std::string& placementId) = 0;
    virtual void Poll(double now) = 0;
};

// ---------------------------------------------------------------- the installed networks

class AdNetworks {
public:
    // Not owned; null goes back to the built-in local network of that kind (and to the built-in
    // networks' screen).
    static void Use(SlotNetwork* slot, ZoneNetwork* zone, PlacementNetwork* placement,
                    AdScreen* screen = nullptr);
    static SlotNetwork& Slot();
    static ZoneNetwork& Zone();
    static PlacementNetwork& Placement();
    // What the networks show over the game. (Asked for every frame: inline, the built-in one apart.)
    static AdScreen& Screen() { return screen_ ? *screen_ : BuiltInScreen(); }
    // Polls the three (the world does, once a frame).
    static void Poll(double now);

private:
    static AdScreen& BuiltInScreen();
    static inline AdScreen* screen_ = nullptr;
};

}  // namespace engine
