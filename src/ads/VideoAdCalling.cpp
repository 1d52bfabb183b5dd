#include "ads/VideoAdCalling.h"

#include <functional>
#include <utility>

#include "ads/AdEngine.h"
#include "data/Wallet.h"
#include "level/quorvel_engineInterface.h"
#include "platform/Prefs.h"
#include "platform/World.h"

void VideoAdCalling::ResetStatics() {
    configure = false;
    is_reward_btn = false;
}

void VideoAdCalling::Update() {
    SetVideoOffered(is_reward_btn);
    // Never in the frame whose network callback marked it.
    if (AdEngine::videoRewardReady && world().frameCount() > AdEngine::videoRewardFrame) {
        AdEngine::SetVideoRewardReady(false);
        RewardDeliver(0);
    }
}

void VideoAdCalling::onVideoAddCalling() {
    if (AdEngine::_instance) AdEngine::_instance->videoAd();
}

void VideoAdCalling::RewardDeliver(int /*amount*/) {
    const int purpose = quorvel_engineInterface::WatchVideo_Reward;
    if (purpose < 1 || purpose > 6) return;
    quorvel_engineInterface::SetVideoPurpose(0);
    // The asker's own payout: the menu's coins or cap, the level's continue or bonus, the booster panel's
    // booster, the store's top-up. An asker that has gone since (another screen loaded) pays nothing.
    if (std::function<void()> payout = std::exchange(payout_, {})) payout();
}

void VideoAdCalling::videoOkyBtn() {
    engine::PlayerPrefs::SetInt("Total_money",
                                wallet::Sum(engine::PlayerPrefs::GetInt("Total_money", 0), amountForVideo));
    amountForVideo = 0;
}
