#pragma once
// The start-up object, on the persistent "Engine" object. For now it holds the rewarded-video purpose
// that every watch-video button stores before it asks for a video.
#include "platform/Object.h"

class quorvel_engine : public engine::Behaviour<quorvel_engine> {
public:
    // What the pending rewarded video pays: 0 nothing, 1 the menu's video, 2 the level-complete video,
    // 3 the continue-by-video offer, 4 and 5 the store's coins and caps, 6 the in-level booster.
    static int WatchVideo_Reward;
    // Brings the statics back to their values at program start.
    static void ResetStatics();
};
