#pragma once
// Our own local ad networks behind the interfaces of AdNetworks.h: they answer every request as scripted
// per unit, zone or placement (fill, no fill, an error; after a latency; a show that is watched to the
// end, skipped, abandoned or fails) and write every call the game makes into a journal. The program runs
// on them with the default script; tests script them and read the journal.
//
//     engine::LocalAdNetworks ads;                     // the three, sharing one journal
//     ads.Install();
//     ads.slot.Script("Rewarded_Android", {.fill = engine::AdFill::NoFill, .latency = 0.5});
//     ...
//     EXPECT_EQ(ads.journal[0], "Slot.Initialize game-1 test=on");
//
// Journal lines (ids as the game passed them):
//     Slot.Initialize <game id> test=on|off      Slot.Load <unit>             Slot.Show <unit>
//     Slot.SetBannerPosition top|bottom          Slot.LoadBanner <unit>       Slot.ShowBanner <unit>
//     Slot.HideBanner destroy|keep
//     Zone.Configure <app id> <zone>,<zone>,...  Zone.RequestInterstitialAd <zone>
//     Zone.ShowAd <zone>                         Zone.RequestAdView <zone> top|bottom
//     Placement.Initialize                       Placement.CreateInterstitial <placement>
//     Placement.CreateRewardedVideo <placement>  Placement.RegisterWith <placement> <host>
//     Placement.Load <placement>                 Placement.Show <placement>   Placement.Dispose <placement>
//
// Timing: a request's answer comes at the first poll at least `latency` seconds after the poll before the
// request (latency 0: the next poll); a show's end `showSeconds` after its start. A poll delivers only what
// was due when it began, so chained answers move on one poll at a time.
//
// What shows: the three share one LocalAdScreen (AdScreen.h). A full-screen ad is on it from its show
// until its end; the Slot banner while shown and every ZoneNetwork view until destroyed are strips on it.
// The player may end a full-screen ad early (Skip, Close, the back key: a video closed before its
// countdown is over is skipped, after it watched to the end) and close a banner strip (the Slot banner is
// hidden, a Zone view destroyed). With `screen.waitForPlayer` (the window's runs) an ad that is to be
// watched or skipped waits for the player instead of ending by its script.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdNetworks.h"
#include "platform/DueQueue.h"

namespace engine {

enum class AdFill { Fill, NoFill, Error };
enum class AdShowOutcome {
    Completed,  // watched to the end
    Skipped,    // closed before the end
    Abandoned,  // the player left the ad's screen without closing it
    Failure,    // the ad cannot be shown
};

struct AdScript {
    AdFill fill = AdFill::Fill;
    double latency = 0;
    AdShowOutcome show = AdShowOutcome::Completed;
    double showSeconds = 0;
    bool click = false;  // the player taps the ad while it shows
    int answers = 1;     // how often a load's answer and a show's end are reported (a network that repeats)
};

// The picture over the game and the player's part in it, shared by the three local networks.
class LocalAdScreen : public AdScreen {
public:
    // The window's runs: a full-screen ad that is to be watched or skipped stays until the player closes
    // it (a video's Close comes after its countdown, Skip before it).
    bool waitForPlayer = false;
    // The countdown of a video whose script gives it no length, when the ad waits for the player.
    double videoSeconds = 5;

    struct FullScreen {
        bool video = false;
        std::string network;  // "SlotNetwork", "ZoneNetwork", "PlacementNetwork"
        std::string id;       // the unit, zone or placement
        double shownAt = 0;   // the networks' clock
        double seconds = 0;   // a video's countdown
    };
    // The full-screen ad on the screen, if any.
    const FullScreen* fullScreen() const { return full_ ? &full_->ad : nullptr; }
    // Banner strips on the screen now.
    int banners() const;
    // A video's countdown left, in whole seconds up (0 when over, or not a video).
    int secondsLeft() const;
    // The player's actions: the ad's Close (Skip during a video's countdown), a banner strip's close.
    void Close();
    void CloseBanner();

    // AdScreen.
    bool holdsGame() const override { return full_.has_value(); }
    void TakePointer(std::vector<PointerInput>& events, Vec2 screenSize) override;
    void Back() override { Close(); }
    std::vector<AdPicturePart> Picture(Vec2 screenSize) const override;

    // The networks' side. A full-screen ad goes on with what ends it (from a poll); the token ends it as
    // scripted, if it is still the one on the screen.
    using End = std::function<void(AdShowOutcome)>;
    unsigned long long Present(FullScreen ad, End end);
    bool EndIfCurrent(unsigned long long token, AdShowOutcome outcome);
    // A banner strip, on the screen while `shown` says so; `close` is the player's close.
    void AddBanner(std::string network, bool top, std::function<bool()> shown, std::function<void()> close);
    // The clock, and what the player's actions deliver at the next poll.
    void Advance(double now) { now_ = now; }
    double now() const { return now_; }
    void DeliverDue() {
        if (!due_.empty()) DeliverQueued();
    }

private:
    struct Shown {
        unsigned long long token;
        FullScreen ad;
        End end;
    };
    struct Banner {
        std::string network;
        bool top;
        std::function<bool()> shown;
        std::function<void()> close;
    };
    std::vector<const Banner*> LiveBanners() const;
    void DeliverQueued();
    std::optional<Shown> full_;
    mutable std::vector<Banner> banners_;
    std::vector<std::function<void()>> due_;
    unsigned long long last_ = 0;
    double now_ = 0;
    bool pressOnAd_ = false;  // a press went down on the ad and is not released yet
    bool pressOnClose_ = false;
};

// What the three share: the journal, calls scripted to throw, the queue of callbacks due, the screen.
class LocalAdNetwork {
public:
    LocalAdNetwork() = default;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;
    virtual ~LocalAdNetwork() = default;

    // Calls that throw AdNetworkError, by the name after the network's prefix ("ShowBanner").
    std::set<std::string, std::less<>> throwing;
    // The script of a unit, zone or placement; the default for the rest.
    AdScript defaultScript;
    void Script(std::string id, AdScript script) { scripts_[std::move(id)] = script; }
    const AdScript& ScriptFor(std::string_view id) const;

    const std::vector<std::string>& journal() const { return *journal_; }
    void ShareJournal(std::vector<std::string>& journal) { journal_ = &journal; }
    LocalAdScreen& screen() { return *screen_; }
    void ShareScreen(LocalAdScreen& screen) { screen_ = &screen; }
    void ClearJournal() { journal_->clear(); }
    // Callbacks not delivered yet.
    size_t pending() const { return queue_.size(); }

protected:
    void Record(std::string line) { journal_->push_back(std::move(line)); }
    // Throws when the call is scripted to.
    void Check(std::string_view call) const;
    void After(double seconds, std::function<void()> callback);
    void DeliverDue(double now) {
        screen_->Advance(now);
        screen_->DeliverDue();
        queue_.RunDue(now);
    }
    // Puts a full-screen ad on the screen: it ends by its script `showSeconds` on, or by the player (and
    // only by the player when the screen waits for the player and the ad is to be watched or skipped).
    void Present(std::string network, const std::string& id, bool video, const AdScript& script,
                 LocalAdScreen::End end);

private:
    std::map<std::string, AdScript, std::less<>> scripts_;
    DueQueue queue_;
    std::vector<std::string> own_;
    std::vector<std::string>* journal_ = &own_;
    LocalAdScreen ownScreen_;
    LocalAdScreen* screen_ = &ownScreen_;
};

class LocalSlotNetwork : public SlotNetwork, public LocalAdNetwork {
public:
    bool initFails = false;
    // The units whose ads are videos (the rest are interstitial cards).
    std::set<std::string, std::less<>> rewardedUnits = {"Rewarded_Android", "Rewarded_iOS"};
    double initLatency = 0;

    void Initialize(const std::string& gameId, bool testMode,
                    std::weak_ptr<SlotInitializationListener> listener) override;
    bool isInitialized() const override { return initialized_; }
    void Load(const std::string& unitId, std::weak_ptr<SlotLoadListener> listener) override;
    void Show(const std::string& unitId, std::weak_ptr<SlotShowListener> listener) override;
    void SetBannerPosition(SlotBannerPosition position) override;
    void LoadBanner(const std::string& unitId, SlotBannerLoadOptions options) override;
    void ShowBanner(const std::string& unitId, SlotBannerOptions options) override;
    void HideBanner(bool destroy) override;
    bool isBannerLoaded() const override { return bannerLoaded_; }
    void Poll(double now) override { DeliverDue(now); }

    bool bannerShown() const { return bannerShown_; }
    SlotBannerPosition bannerPosition() const { return bannerPosition_; }
    // The full-screen units loaded and not shown yet.
    const std::set<std::string, std::less<>>& loadedUnits() const { return loaded_; }

private:
    bool initialized_ = false;
    std::set<std::string, std::less<>> loaded_;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    SlotBannerPosition bannerPosition_ = SlotBannerPosition::BottomCenter;
    std::function<void()> bannerHidden_;
};

class LocalZoneNetwork : public ZoneNetwork, public LocalAdNetwork {
public:
    bool configureFails = false;
    double configureLatency = 0;
    // The zones whose ads grant a reward, and what they grant.
    std::set<std::string, std::less<>> rewardedZones;
    std::string currencyName = "coins";
    int currencyAmount = 1;

    void Configure(const std::string& appId, const ZoneAppOptions& options,
                   const std::vector<std::string>& zoneIds) override;
    void RequestInterstitialAd(const std::string& zoneId, const ZoneAdOptions* options) override;
    void ShowAd(const Ad& ad) override;
    void RequestAdView(const std::string& zoneId, ZoneAdSize size, ZoneAdPosition position,
                       const ZoneAdOptions& options) override;
    void Poll(double now) override { DeliverDue(now); }

    bool configured() const { return configured_; }
    // What the last configuration was given.
    const ZoneAppOptions& appOptions() const { return options_; }
    // Banner views that loaded and are not destroyed.
    int liveViews() const;

private:
    bool configured_ = false;
    ZoneAppOptions options_;
    std::vector<std::weak_ptr<ZoneAdView>> views_;
};

class LocalPlacementNetwork : public PlacementNetwork, public LocalAdNetwork {
public:
    void Initialize() override;
    bool isInitialized() const override { return initialized_; }
    std::shared_ptr<PlacementInterstitialAd> CreateInterstitial(const std::string& placementId) override;
    std::shared_ptr<PlacementRewardedVideoAd> CreateRewardedVideo(const std::string& placementId) override;
    void Poll(double now) override { DeliverDue(now); }

    // Ads made and not disposed that still exist.
    int liveAds() const;

private:
    template <class Base>
    class LocalAd;
    template <class Base>
    std::shared_ptr<LocalAd<Base>> Make(const std::string& placementId);
    bool initialized_ = false;
    std::vector<std::weak_ptr<PlacementAd>> ads_;
};

// The three local networks, writing into one journal.
struct LocalAdNetworks {
    LocalAdNetworks();
    LocalAdNetworks(const LocalAdNetworks&) = delete;
    LocalAdNetworks& operator=(const LocalAdNetworks&) = delete;
    // Installs them (AdNetworks::Use); Uninstall puts the built-in ones back.
    void Install();
    static void Uninstall();
    void ClearJournal() { journal.clear(); }

    std::vector<std::string> journal;
    LocalAdScreen screen;
    LocalSlotNetwork slot;
    LocalZoneNetwork zone;
    LocalPlacementNetwork placement;

private:
    friend class AdNetworks;
    // The three in AdNetworks' order, while they are the ones installed.
    void Poll(double now) {
        slot.Poll(now);
        zone.Poll(now);
        placement.Poll(now);
    }
};

}  // namespace engine
