#pragma once
// What the HUD, its booster panel, the menu and the store need of the rewarded-video caller above them:
// whether a video may be offered, and the call that asks for one. VideoAdCalling (ads/) derives from this
// class, so its own code, the layers above and the tests name all of it through VideoAdCalling as usual
// (VideoAdCalling.configure).
#include <functional>
#include <utility>

#include "platform/Object.h"

class VideoAdCallingInterface : public engine::Component {
public:
    // A rewarded video may be offered: the screens show their watch-video buttons by it.
    inline static bool configure = false;
    // Whether a video may be offered, as the caller follows the ad manager.
    static void SetVideoOffered(bool offered) { configure = offered; }
    // Copied into configure every frame; the ad manager keeps it set. The menu's free-video offer reads it.
    inline static bool is_reward_btn = false;

    // Asks the ad manager for a rewarded video; the caller has stored the purpose first.
    virtual void onVideoAddCalling() = 0;

    // Asks for a rewarded video as onVideoAddCalling does, and hands what a video watched to its end pays:
    // `payout` runs once, when the reward of the stored purpose (1 to 6) is delivered. Each asker pays its
    // own reward, so the caller needs to know none of them. A new ask replaces a payout not yet run.
    void AskVideo(std::function<void()> payout) {
        payout_ = std::move(payout);
        onVideoAddCalling();
    }

protected:
    // What the video asked for last pays; taken when it is delivered.
    std::function<void()> payout_;
};
