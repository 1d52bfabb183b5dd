#pragma once
// The rewarded-video caller of a screen, on its object "Canvas" (beside the menu's MainMenu or the
// level's UIManager). A watch-video button stores its purpose (quorvel_engine::SetVideoPurpose) and
// calls onVideoAddCalling; the reward of a video watched to the end is delivered here, in a frame after
// the one in which the network reported it, to the receiver of that purpose on whichever screen is
// loaded:
//
//     1  the menu's MainMenu.WatchVideo_Reward, 50 coins or one cap, as likely
//     2  the level's UIManager.LevelComplete_WatchVideo_Reward       3  its LevelFailed_WatchVideo_Reward
//     4  StoreHandler.Store_WatchVideo_Reward("Coin") on the menu's store prompt   5  the same, "Gem"
//     6  Booster_WatchVideo_Reward on the level's booster panel
//
// A receiver that is not on the loaded screen gets nothing: the purpose is cleared all the same.
#include <string>

#include "level/VideoAdCallingInterface.h"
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
        VELMORRA_BIND(m, VideoAdCalling, RewardRecieved);
        VELMORRA_BIND(m, VideoAdCalling, showrewardButton);
        VELMORRA_BIND(m, VideoAdCalling, videoOkyBtn);
    }

    // A scene object that nothing uses, and a scene amount (0 unless the scene sets it).
    engine::Ref<engine::Object> VideoButton;
    int amountForVideo = 0;

    // Every frame: follows is_reward_btn, and delivers a reward that is ready.
    void Update() override;

    // Asks the ad manager for a rewarded video; the caller has stored the purpose first.
    void onVideoAddCalling() override;
    // Delivers the reward of the pending purpose (the amount is not used) and clears the purpose.
    void RewardDeliver(int amount);
    void RewardRecieved() { RewardDeliver(0); }
    void showrewardButton() { SetVideoOffered(is_reward_btn); }
    // Adds amountForVideo to the stored "Total_money" (nothing reads it) and sets it to 0.
    void videoOkyBtn();
};
