#pragma once
// What the HUD and its booster panel need of the start-up object above them: the rewarded-video purpose
// that a watch-video button stores. quorvel_engine (menu/) derives from this class, so its own code, the
// layers above and the tests name it through quorvel_engine as usual (quorvel_engine.WatchVideo_Reward).
#include "platform/Object.h"

class quorvel_engineInterface : public engine::Component {
public:
    // What the pending rewarded video pays: 0 nothing, 1 the menu's video, 2 the level-complete video,
    // 3 the continue-by-video offer, 4 and 5 the store's coins and caps, 6 the in-level booster.
    inline static int WatchVideo_Reward = 0;
    // A watch-video button stores its purpose before it asks; the delivery clears it to 0.
    static void SetVideoPurpose(int purpose) { WatchVideo_Reward = purpose; }
};
