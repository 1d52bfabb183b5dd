#include "ads/AdEngine.h"

#include "ads/VideoAdCalling.h"
#include "platform/Device.h"

engine::Ref<AdEngine> AdEngine::_instance;
bool AdEngine::videoRewardReady = false;

void AdEngine::ResetStatics() {
    _instance.reset();
    AdEngineInterface::_instance.reset();
    videoRewardReady = false;
}

namespace {
bool Online() { return engine::Device::Get().reachability() != engine::Reachability::NotReachable; }
}  // namespace

void AdEngine::Awake() {
    _instance = this;
    AdEngineInterface::_instance = this;
}

void AdEngine::OnDestroy() {
    if (_instance == this) _instance.reset();
    if (AdEngineInterface::_instance == this) AdEngineInterface::_instance.reset();
}

void AdEngine::Update() { VideoAdCalling::is_reward_btn = true; }

void AdEngine::UnHideAds() {
    // No banner network is known before the server's banner list has arrived.
    if (bannerPriority.empty()) return;
    is_banner = true;
}

void AdEngine::HideAds() { is_banner = false; }

void AdEngine::fullAd() {
    if (!Online()) return;
    // Without an interstitial list there is no network to ask.
    if (fulladPriority.empty()) return;
    rewardedAd = false;
}

void AdEngine::videoAd() {
    if (!Online()) return;
    // Without a rewarded list there is no network to ask: nothing happens at all.
    if (videoadPriority.empty()) return;
    rewardedAd = true;
}
