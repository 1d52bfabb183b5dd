#pragma once
// The SlotNetwork wrapper, on a persistent object of the first screen. AdsManager initialises the network
// and shows, moves and hides the banner; its two listeners, IntersitialSlot and RewardSlot, load and show
// the interstitial and the rewarded video and report every callback back into the ad manager and, as a
// "Slot Ads Callback" event, to the analytics. The ad manager calls the wrapper when the network code is 3.
//
// The game id and the unit ids are settings (slot_game_id, slot_banner_unit, slot_interstitial_unit,
// slot_rewarded_unit); the unit ids default to the network's sample unit names, the game id has no
// default. The test mode is the setting ad_test_mode, on unless set off.
#include <memory>
#include <string>

#include "platform/AdNetworks.h"
#include "platform/Object.h"

namespace SlotAds {

enum class BannerPos : int { Top_Center = 0, Bottom_Center = 1 };

// What both listeners share: the two unit ids, and every SlotNetwork callback, which goes back to the ad
// manager for the unit it belongs to and is logged as a "Slot Ads Callback" event. A callback for any
// other unit does nothing.
class SlotListener : public engine::SlotLoadListener, public engine::SlotShowListener {
public:
    std::string _interstitialId;
    std::string _rewardedId;

    void OnSlotAdsAdLoaded(const std::string& unitId) override;
    void OnSlotAdsFailedToLoad(const std::string& unitId, engine::SlotLoadError error,
                               const std::string& message) override;
    void OnSlotAdsShowFailure(const std::string& unitId, engine::SlotShowError error,
                              const std::string& message) override;
    void OnSlotAdsShowStart(const std::string& unitId) override;
    void OnSlotAdsShowClick(const std::string& unitId) override;
    // Completed to the end: the rewarded unit raises the reward of a video the player asked for.
    void OnSlotAdsShowComplete(const std::string& unitId, engine::SlotShowCompletionState state) override;

protected:
    // Which unit a callback is for; the listener's own unit is tested first.
    enum class Unit { Interstitial, Rewarded, Other };
    explicit SlotListener(Unit own) : own_(own) {}
    Unit UnitOf(const std::string& unitId) const;
    // The unit's load result to the ad manager's interstitial or rewarded chain.
    static void Answer(Unit unit, bool loaded);
    // "Slot Ads Callback" with the unit id, " :", the label and a space: "Interstitial_Android :Load ".
    static void Log(const std::string& unitId, const char* label);

private:
    Unit own_;
};

class IntersitialSlot : public SlotListener, public std::enable_shared_from_this<IntersitialSlot> {
public:
    IntersitialSlot() : SlotListener(Unit::Interstitial) {}
    void LoadInterstitial();
    void ShowInterstitial();
};

class RewardSlot : public SlotListener, public std::enable_shared_from_this<RewardSlot> {
public:
    RewardSlot() : SlotListener(Unit::Rewarded) {}
    void LoadRewarded();
    void ShowRewarded();
};

class AdsManager : public engine::Behaviour<AdsManager> {
public:
    // The wrapper the ad manager uses: the first one made.
    static engine::Ref<AdsManager> instance;
    // SlotNetwork has reported its initialisation complete.
    static bool isInitializeAds;
    static void ResetStatics();

    std::string _androidGameId;
    std::string _iOsGameId;
    bool _testMode = true;
    bool _enablePerPlacementMode = true;
    std::string _gameId;
    std::string _androidBannerUnitId = "Banner_Android";
    std::string _iOsBannerUnitId = "Banner_iOS";
    std::string _androidInterUnitId = "Interstitial_Android";
    std::string _iOsInterUnitId = "Interstitial_iOS";
    std::string _androidRewardUnitId = "Rewarded_Android";
    std::string _iOsRewardUnitId = "Rewarded_iOS";
    // The unit ids in use, chosen by platform when made.
    std::string _bannerId;
    std::string _interstitialId;
    std::string _rewardedId;
    engine::SlotBannerPosition _bannerPosition = engine::SlotBannerPosition::BottomCenter;
    // The position of the banner last loaded.
    BannerPos banner_pos = BannerPos::Bottom_Center;
    std::shared_ptr<IntersitialSlot> intersitialSlot;
    std::shared_ptr<RewardSlot> rewardSlot;

    // Made: the instance, the settings, the platform's unit ids and the two listeners.
    void Awake() override;
    void OnDestroy() override;

    // Asks SlotNetwork for initialisation unless it has reported it complete.
    void InitializeAds();
    // The banner at that position: before initialisation only initialisation is asked for; a loaded
    // banner at the same position is shown; otherwise a banner is loaded (and shown by the next call).
    void ShowBanner(BannerPos bannerPos);
    void LoadBanner();
    void SetBannerPosition(BannerPos bannerPos);
    // Hides a loaded banner without destroying it.
    void HideBanner();
    // The listeners' calls.
    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewarded();
    void ShowRewarded();

private:
    class InitListener;
    std::shared_ptr<InitListener> initListener_;
};

}  // namespace SlotAds
