/*
 * Passes the ad manager's requests to SlotNetwork and brings the answers back. Interstitials and
 * rewarded videos go out through two listener objects, whose callbacks are matched by unit id and
 * handed to AdEngine; the banner has its own path, which reports only a failed load. Awake has to
 * run before any load or show, since it fills in the unit ids and makes the listeners.
 * Initialisation finishes in a callback, and ShowBanner does nothing but ask for it until then.
 */
#include "ads/AdsManager.h"

#include "ads/AdEngine.h"
#include "ads/Event_Analytics.h"
#include "platform/Settings.h"

namespace SlotAds {

engine::Ref<AdsManager> AdsManager::instance;
bool AdsManager::isInitializeAds = false;

namespace {

// The game runs on desktop platforms, which take the Android ids.
constexpr bool kIOS = false;

engine::SlotNetwork& Slot() { return engine::AdNetworks::Slot(); }

}  // namespace

void AdsManager::ResetStatics() {
    instance.reset();
    isInitializeAds = false;
}

// ---------------------------------------------------------------- listeners

namespace {
// Looked up anew at each callback, because an answer can come when there is no ad manager; the
// callers test for null.
AdEngine* Engine() { return AdEngine::_instance.get(); }
}  // namespace

// Takes every unit but the interstitial as the rewarded one, so callers must turn Unit::Other away
// first.
void SlotListener::Answer(Unit unit, bool loaded) {
    AdEngine* e = Engine();
    if (!e) return;
    if (unit == Unit::Interstitial)
        e->showAfterResponse(loaded);
    else
        e->showVideoAfterResponse(loaded);
}

void SlotListener::Log(const std::string& unitId, const char* label) {
    if (Event_Analytics::instance) Event_Analytics::instance->Slot_Ads_ANDROID(unitId + " :" + label + " ");
}

SlotListener::Unit SlotListener::UnitOf(const std::string& unitId) const {
    const bool inter = unitId == _interstitialId, rewarded = unitId == _rewardedId;
    // The settings may give both units the same id. The id then decides nothing, and the callback
    // counts for the kind of listener that received it: a RewardSlot answers Rewarded.
    if (inter && rewarded) return own_;
    return inter ? Unit::Interstitial : rewarded ? Unit::Rewarded : Unit::Other;
}

void SlotListener::OnSlotAdsAdLoaded(const std::string& unitId) {
    const Unit unit = UnitOf(unitId);
    if (unit == Unit::Other) return;
    Log(unitId, "OnSlotAdsAdLoaded");
    Answer(unit, true);
}

void SlotListener::OnSlotAdsFailedToLoad(const std::string& unitId, engine::SlotLoadError,
                                         const std::string&) {
    const Unit unit = UnitOf(unitId);
    if (unit == Unit::Other) return;
    Log(unitId, "OnSlotAdsFailedToLoad");
    Answer(unit, false);
}

void SlotListener::OnSlotAdsShowFailure(const std::string& unitId, engine::SlotShowError,
                                        const std::string&) {
    const Unit unit = UnitOf(unitId);
    if (unit == Unit::Other) return;
    Log(unitId, "OnSlotAdsShowFailure");
    // A loaded ad that cannot be shown passes the request on, as a failed load does.
    if (AdEngine* e = Engine()) {
        if (unit == Unit::Interstitial)
            e->InterShowFailed();
        else
            e->VideoShowFailed();
    }
}

void SlotListener::OnSlotAdsShowStart(const std::string& unitId) {
    if (UnitOf(unitId) != Unit::Other) Log(unitId, "OnSlotAdsShowStart");
}

void SlotListener::OnSlotAdsShowClick(const std::string& unitId) {
    if (UnitOf(unitId) != Unit::Other) Log(unitId, "OnSlotAdsShowClick");
}

void SlotListener::OnSlotAdsShowComplete(const std::string& unitId, engine::SlotShowCompletionState state) {
    const Unit unit = UnitOf(unitId);
    if (unit == Unit::Other) return;
    AdEngine* e = Engine();
    // The end of the show is reported for every completion state, before the state is looked at,
    // so a video that was not watched through still ends its request.
    if (e) {
        if (unit == Unit::Interstitial)
            e->InterShowEnded();
        else
            e->VideoShowEnded();
    }
    if (state != engine::SlotShowCompletionState::Completed) return;
    // Only the completed state pays, and only a video the player asked for.
    if (unit == Unit::Rewarded && e && e->rewardedAd) {
        // Cleared before the reward is raised, so a second completion callback for the same
        // request pays nothing.
        e->rewardedAd = false;
        AdEngine::RewardEarned();
    }
    Log(unitId, "OnSlotAdsShowComplete");
}

void IntersitialSlot::LoadInterstitial() {
    Log(_interstitialId, "Load");
    // The network is handed a weak reference, which does not keep the listener alive.
    // weak_from_this gives an empty one unless a shared_ptr owns the object, which is why Awake
    // uses make_shared.
    Slot().Load(_interstitialId, weak_from_this());
}

void IntersitialSlot::ShowInterstitial() {
    Log(_interstitialId, "Show");
    Slot().Show(_interstitialId, weak_from_this());
}

void RewardSlot::LoadRewarded() {
    Log(_rewardedId, "Load");
    Slot().Load(_rewardedId, weak_from_this());
}

void RewardSlot::ShowRewarded() {
    Log(_rewardedId, "Show");
    Slot().Show(_rewardedId, weak_from_this());
}

// ---------------------------------------------------------------- the wrapper

// The initialisation listener: the wrapper as long as it exists.
class AdsManager::InitListener : public engine::SlotInitializationListener {
public:
    // The flag is static, so it holds for every wrapper and outlives the one that asked.
    void OnInitializationComplete() override { AdsManager::isInitializeAds = true; }
    // A later InitializeAds tries again.
    void OnInitializationFailed(engine::SlotInitializationError, const std::string&) override {}
};

// A second wrapper does not replace the instance, but it still reads the settings and makes
// listeners of its own.
void AdsManager::Awake() {
    if (!instance) instance = this;
    const engine::SettingsSource& s = engine::Settings::Source();
    // The field's present value is the fallback. Both platforms' fields read the same setting, so
    // a value set there applies whichever platform is chosen below.
    _androidGameId = s.Get(engine::setting::kSlotGameId, _androidGameId);
    _iOsGameId = s.Get(engine::setting::kSlotGameId, _iOsGameId);
    _testMode = s.GetBool(engine::setting::kAdTestMode, _testMode);
    for (std::string* unit : {&_androidBannerUnitId, &_iOsBannerUnitId})
        *unit = s.Get(engine::setting::kSlotBannerUnit, *unit);
    for (std::string* unit : {&_androidInterUnitId, &_iOsInterUnitId})
        *unit = s.Get(engine::setting::kSlotInterstitialUnit, *unit);
    for (std::string* unit : {&_androidRewardUnitId, &_iOsRewardUnitId})
        *unit = s.Get(engine::setting::kSlotRewardedUnit, *unit);
    _bannerId = kIOS ? _iOsBannerUnitId : _androidBannerUnitId;
    _interstitialId = kIOS ? _iOsInterUnitId : _androidInterUnitId;
    _rewardedId = kIOS ? _iOsRewardUnitId : _androidRewardUnitId;
    intersitialSlot = std::make_shared<IntersitialSlot>();
    rewardSlot = std::make_shared<RewardSlot>();
    // Each listener needs both ids, since UnitOf compares a callback with the two of them. They
    // are copies: changing the wrapper's ids later does not reach the listeners.
    for (SlotListener* l :
         {static_cast<SlotListener*>(intersitialSlot.get()), static_cast<SlotListener*>(rewardSlot.get())}) {
        l->_interstitialId = _interstitialId;
        l->_rewardedId = _rewardedId;
    }
    initListener_ = std::make_shared<InitListener>();
}

void AdsManager::OnDestroy() {
    // Another wrapper's end must not clear the reference to the one in use.
    if (instance == this) instance.reset();
}

void AdsManager::InitializeAds() {
    // Tests for completion, not for an earlier request: a call made while one is pending asks
    // again.
    if (isInitializeAds) return;
    _gameId = kIOS ? _iOsGameId : _androidGameId;
    Slot().Initialize(_gameId, _testMode, initListener_);
}

void AdsManager::ShowBanner(BannerPos bannerPos) {
    if (!isInitializeAds) {
        InitializeAds();
        return;
    }
    // banner_pos starts as Bottom_Center, so a first call for the bottom comes here and loads
    // because no banner is there yet. A first call for the top goes on below, stores the new
    // position and loads; the next call for the top comes here and shows the banner once it has
    // loaded.
    if (bannerPos == banner_pos) {
        if (Slot().isBannerLoaded())
            Slot().ShowBanner(_bannerId, {});
        else
            LoadBanner();
        return;
    }
    banner_pos = bannerPos;
    // The banner loaded for the old position is dropped, not just hidden, so that the next call
    // does not find it and show it as the new one.
    if (Slot().isBannerLoaded()) Slot().HideBanner(true);
    LoadBanner();
}

void AdsManager::LoadBanner() {
    engine::SlotBannerLoadOptions options;
    // Loading does not show the banner by itself; it waits for the next ShowBanner.
    options.loadCallback = [] {};
    // Captures nothing and finds the ad manager when it runs, so it does not depend on this
    // wrapper still existing.
    options.errorCallback = [](const std::string&) {
        if (AdEngine::_instance) AdEngine::_instance->BannerLoadFailed();
    };
    SetBannerPosition(banner_pos);
    Slot().LoadBanner(_bannerId, std::move(options));
}

void AdsManager::SetBannerPosition(BannerPos bannerPos) {
    if (bannerPos == BannerPos::Top_Center)
        _bannerPosition = engine::SlotBannerPosition::TopCenter;
    else if (bannerPos == BannerPos::Bottom_Center)
        _bannerPosition = engine::SlotBannerPosition::BottomCenter;
    // A value that is neither of the two positions leaves _bannerPosition as it was, and that one
    // is sent again.
    Slot().SetBannerPosition(_bannerPosition);
}

void AdsManager::HideBanner() {
    if (Slot().isBannerLoaded()) Slot().HideBanner(false);
}

// These four calls need Awake to have made the listeners, and unlike ShowBanner they do not look
// at isInitializeAds.
void AdsManager::LoadInterstitial() { intersitialSlot->LoadInterstitial(); }
void AdsManager::ShowInterstitial() { intersitialSlot->ShowInterstitial(); }
void AdsManager::LoadRewarded() { rewardSlot->LoadRewarded(); }
void AdsManager::ShowRewarded() { rewardSlot->ShowRewarded(); }

}  // namespace SlotAds
