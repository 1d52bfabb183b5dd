// The ad manager's two chains: the rewarded video of a watch-video button and the interstitial at the end
// of a level. Each walks its own priority list and keeps its own state (the network asked, its code, its
// ZoneNetwork failure flag, whether it is loading or showing), so that one kind's answers never move the
// other's chain. A network's answer is acted on only while its chain waits for that network; a late or
// repeated answer is dropped. A reward is only ever marked ready here; VideoAdCalling pays it in a later
// frame.
#include <exception>
#include <string>

#include "ads/AdEngine.h"
#include "ads/AdsManager.h"
#include "ads/Constants.h"
#include "ads/Guard.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {

bool Online() { return engine::Device::Get().reachability() != engine::Reachability::NotReachable; }

SlotAds::AdsManager* Wrapper() { return SlotAds::AdsManager::instance.get(); }

// A call into a network that may throw; false when it did (logged).
template <class F>
bool Try(F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Exception ") + e.what());
    } catch (...) {
        engine::Debug::Log("Exception");
    }
    return false;
}

}  // namespace

void AdEngine::RewardEarned() {
    SetVideoRewardReady(true);
    videoRewardFrame = engine::World::exists() ? engine::World::current().frameCount() : 0;
}

double AdEngine::Now() const { return world().unscaledTime(); }

bool AdEngine::RewardedLive() const {
    return videoChain_ == Chain::Showing || (videoChain_ == Chain::Loading && Now() < videoDeadline_);
}

// ---------------------------------------------------------------- rewarded videos

void AdEngine::videoAd() {
    ads::Guarded("asking for a rewarded video", [this] {
        // Offline, or with no network to ask (no ad server, or none of its codes supported): sorry.
        if (!Online() || videoadPriority.empty()) {
            OnSorryPrompt.Raise();
            return;
        }
        rewardedAd = true;
        videoAsInterstitial_ = false;
        videoAdPriorityIndex = 0;
        rewardAdId = videoadPriority[0];
        OnLoadingAd.Raise();
        CheckRequestVideoad();
    });
}

void AdEngine::CheckRequestVideoad() {
    videoChain_ = Chain::Loading;
    videoDeadline_ = Now() + kLoadSeconds;
    bool asked = false;
    switch (rewardAdId) {
        case 3:
            asked = Try([] {
                if (!Wrapper()) throw engine::AdNetworkError("no SlotNetwork wrapper");
                Wrapper()->rewardSlot->LoadRewarded();
            });
            break;
        case 4:
            RequestvideoAd();
            return;
        case 6:
            LoadRewardedVideo();
            return;
        default:
            break;
    }
    if (!asked) NextVideoNetwork();
}

void AdEngine::CheckfulladRequestVideoad() { CheckRequestVideoad(); }

void AdEngine::RequestvideoAd() {
    zoneVideoReqFail_ = false;
    if (zoneSubscriptions_.empty()) SubscribeZone();  // its answers and its reward come as events
    const engine::ZoneAdOptions options;
    if (!Try([&] { engine::AdNetworks::Zone().RequestInterstitialAd(Constants::CurrencyZoneID, &options); }))
        NextVideoNetwork();
}

void AdEngine::LoadRewardedVideo() {
    if (rewardedVideoAd) rewardedVideoAd->Dispose();
    rewardedVideoAd.reset();
    const bool asked = Try([this] {
        auto ad = engine::AdNetworks::Placement().CreateRewardedVideo(rewardedPlacementId);
        rewardedVideoAd = ad;
        ad->RegisterWith(object().name());
        engine::Ref<AdEngine> self(this);
        const engine::PlacementAd* mine = ad.get();
        auto current = [self, mine] { return self && self->rewardedVideoAd.get() == mine; };
        ad->onLoaded = [self, current] {
            if (!current()) return;
            self->didClosevideo = false;
            self->placementRewardEarned_ = false;
            self->VideoAnswer(6, true);
        };
        ad->onFailed = [self, current](const std::string&) {
            if (current()) self->VideoAnswer(6, false);
        };
        ad->onClosed = [self, current] {
            if (current()) self->didClosevideo = true;
        };
        ad->onRewardSucceeded = [self, current] {
            if (current()) self->placementRewardEarned_ = true;
        };
        ad->onActivityDestroyed = [self, current] {
            if (current()) self->PlacementVideoGone();
        };
        ad->Load();
    });
    if (!asked) NextVideoNetwork();
}

void AdEngine::ShowRewardedVideo() {
    if (!Try([this] {
            if (!rewardedVideoAd) throw engine::AdNetworkError("no video loaded");
            rewardedVideoAd->Show();
        }))
        VideoShowFailed();
}

void AdEngine::PlacementVideoGone() {
    // Watched to the end only when the video reported its reward and then its close; a video left
    // without closing pays nothing.
    if (didClosevideo) {
        if (placementRewardEarned_ && rewardedAd) {
            rewardedAd = false;
            RewardEarned();
        }
    } else {
        rewardedAd = false;
    }
    if (rewardedVideoAd) rewardedVideoAd->Dispose();
    rewardedVideoAd.reset();
    VideoShowEnded();
}

void AdEngine::VideoAnswer(int code, bool loaded) {
    if (code == rewardAdId) showVideoAfterResponse(loaded);
}

void AdEngine::showVideoAfterResponse(bool show) {
    if (videoChain_ != Chain::Loading) return;  // late, or said twice
    if (!show) {
        NextVideoNetwork();
        return;
    }
    videoChain_ = Chain::Showing;
    OnAdLoaded.Raise();
    if (videoAsInterstitial_) OnInterAdLoaded.Raise();
    switch (rewardAdId) {
        case 3:
            // A failure of the show comes back through the listener.
            if (!Try([] { Wrapper()->rewardSlot->ShowRewarded(); })) VideoShowFailed();
            break;
        case 6:
            ShowRewardedVideo();
            break;
        case 4: {
            engine::ZoneNetwork::Ad ad = std::move(Ad);
            Ad.reset();
            if (!ad || !Try([&] { engine::AdNetworks::Zone().ShowAd(ad); })) VideoShowFailed();
            break;
        }
        default:
            VideoShowFailed();
            break;
    }
}

void AdEngine::NextVideoNetwork() {
    if (videoAdPriorityIndex < static_cast<int>(videoadPriority.size()) - 1) {
        ++videoAdPriorityIndex;
        rewardAdId = videoadPriority[videoAdPriorityIndex];
        CheckRequestVideoad();
        return;
    }
    // The last network failed too.
    videoChain_ = Chain::Idle;
    OnAdLoaded.Raise();
    if (videoAsInterstitial_)
        OnInterAdLoaded.Raise();  // an interstitial that cannot be had is no cause for a sorry prompt
    else
        OnSorryPrompt.Raise();
}

void AdEngine::VideoShowEnded() {
    if (videoChain_ == Chain::Showing) videoChain_ = Chain::Idle;
}

void AdEngine::VideoShowFailed() {
    if (videoChain_ != Chain::Showing) return;
    videoChain_ = Chain::Loading;
    OnLoadingAd.Raise();
    NextVideoNetwork();
}

// ---------------------------------------------------------------- interstitials

void AdEngine::fullAd() {
    if (!Online()) return;
    // Never over a rewarded request: it may still pay.
    if (RewardedLive()) return;
    OnInterLoadingAd.Raise();
    fullAd_Inter();
}

void AdEngine::fullAd_Inter() {
    if (!fulladPriority.empty() && fulladType == 2) {
        rewardedAd = false;
        intertetialvideoAd();
    } else if (!fulladPriority.empty() && fulladType == 1) {
        showIntertetialAd();
    } else {
        OnInterAdLoaded.Raise();  // nothing to ask: the loading prompt goes
    }
}

void AdEngine::showIntertetialAd() {
    rewardedAd = false;
    fullAdPriorityIndex = 0;
    fullAdId = fulladPriority[0];
    CheckRequestFullad();
}

void AdEngine::intertetialvideoAd() {
    // One rewarded network is not enough for a video shown as an interstitial.
    if (!Online() || videoadPriority.size() < 2) {
        OnInterAdLoaded.Raise();
        return;
    }
    rewardedAd = false;
    videoAsInterstitial_ = true;
    videoAdPriorityIndex = 0;
    rewardAdId = videoadPriority[0];
    OnLoadingAd.Raise();
    CheckfulladRequestVideoad();
}

void AdEngine::CheckRequestFullad() {
    interChain_ = Chain::Loading;
    interDeadline_ = Now() + kLoadSeconds;
    bool asked = false;
    switch (fullAdId) {
        case 3:
            asked = Try([] {
                if (!Wrapper()) throw engine::AdNetworkError("no SlotNetwork wrapper");
                Wrapper()->intersitialSlot->LoadInterstitial();
            });
            break;
        case 4:
            RequestFullad();
            return;
        case 6:
            LoadPlacementInterstitial();
            return;
        default:
            break;
    }
    if (!asked) NextInterNetwork();
}

void AdEngine::RequestFullad() {
    ZoneReqFail = false;
    if (zoneSubscriptions_.empty()) SubscribeZone();
    if (!Try(
            [] { engine::AdNetworks::Zone().RequestInterstitialAd(Constants::InterstitialZoneID, nullptr); }))
        NextInterNetwork();
}

void AdEngine::LoadPlacementInterstitial() {
    if (interstitialAd) interstitialAd->Dispose();
    interstitialAd.reset();
    const bool asked = Try([this] {
        auto ad = engine::AdNetworks::Placement().CreateInterstitial(interstitialPlacementId);
        interstitialAd = ad;
        ad->RegisterWith(object().name());
        engine::Ref<AdEngine> self(this);
        const engine::PlacementAd* mine = ad.get();
        auto current = [self, mine] { return self && self->interstitialAd.get() == mine; };
        ad->onLoaded = [self, current] {
            if (current()) self->InterAnswer(6, true);
        };
        ad->onFailed = [self, current](const std::string&) {
            if (current()) self->InterAnswer(6, false);
        };
        ad->onClosed = [self, current] {
            if (!current()) return;
            self->interstitialAd->Dispose();
            self->interstitialAd.reset();
            self->InterShowEnded();
        };
        ad->Load();
    });
    if (!asked) NextInterNetwork();
}

void AdEngine::ShowPlacementInterstitial() {
    if (!Try([this] {
            if (!interstitialAd) throw engine::AdNetworkError("no interstitial loaded");
            interstitialAd->Show();
        }))
        InterShowFailed();
}

void AdEngine::InterAnswer(int code, bool loaded) {
    if (code == fullAdId) showAfterResponse(loaded);
}

void AdEngine::showAfterResponse(bool show) {
    if (interChain_ != Chain::Loading) return;  // late, or said twice
    if (!show) {
        NextInterNetwork();
        return;
    }
    interChain_ = Chain::Showing;
    OnInterAdLoaded.Raise();
    switch (fullAdId) {
        case 3:
            if (!Try([] { Wrapper()->intersitialSlot->ShowInterstitial(); })) InterShowFailed();
            break;
        case 6:
            ShowPlacementInterstitial();
            break;
        case 4: {
            engine::ZoneNetwork::Ad ad = std::move(Ad_interstitial);
            Ad_interstitial.reset();
            if (!ad || !Try([&] { engine::AdNetworks::Zone().ShowAd(ad); })) InterShowFailed();
            break;
        }
        default:
            InterShowFailed();
            break;
    }
}

void AdEngine::NextInterNetwork() {
    if (fullAdPriorityIndex < static_cast<int>(fulladPriority.size()) - 1) {
        ++fullAdPriorityIndex;
        fullAdId = fulladPriority[fullAdPriorityIndex];
        CheckRequestFullad();
        return;
    }
    interChain_ = Chain::Idle;
    OnInterAdLoaded.Raise();
}

void AdEngine::InterShowEnded() {
    if (interChain_ == Chain::Showing) interChain_ = Chain::Idle;
}

void AdEngine::InterShowFailed() {
    if (interChain_ != Chain::Showing) return;
    interChain_ = Chain::Loading;
    OnInterLoadingAd.Raise();
    NextInterNetwork();
}
