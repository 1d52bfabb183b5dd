#pragma once
// The rewarded-video caller of a screen, on its object "Canvas" (beside the menu's MainMenu or the
// level's UIManager). A watch-video button stores its purpose in quorvel_engine::WatchVideo_Reward and
// calls onVideoAddCalling; the reward of a video watched to the end is delivered here, in a later frame,
// to the receiver of that purpose on whichever screen is loaded.
#include "ads/VideoAdCallingInterface.h"
#include "platform/Object.h"

// configure, whether a video may be offered, and the call that asks for one are those of
// VideoAdCallingInterface.
class VideoAdCalling : public engine::Behaviour<VideoAdCalling, VideoAdCallingInterface> {
public:
    // Brings the statics back to their values at program start.
    static void ResetStatics();

    static void Bind(engine::Methods<VideoAdCalling>& m) {
        VELMORRA_BIND(m, VideoAdCalling, onVideoAddCalling);
        VELMORRA_BIND(m, VideoAdCalling, RewardDeliver);
    }

    // Every frame: follows is_reward_btn, and delivers a reward that is ready.
    void Update() override;

    // Asks the ad manager for a rewarded video; the caller has stored the purpose first.
    void onVideoAddCalling() override;
    // Delivers the reward of the pending purpose (the amount is not used) and clears the purpose.
    void RewardDeliver(int amount);
};
