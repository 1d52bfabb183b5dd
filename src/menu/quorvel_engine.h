#pragma once
// The start-up object, on the persistent "Engine" object: the keeper of the rewarded-video purpose that
// every watch-video button stores before it asks for a video.
#include "menu/quorvel_engineInterface.h"
#include "platform/Object.h"

// WatchVideo_Reward, the purpose of the pending rewarded video, is the static of quorvel_engineInterface.
class quorvel_engine : public engine::Behaviour<quorvel_engine, quorvel_engineInterface> {
public:
    // Brings the statics back to their values at program start.
    static void ResetStatics();
};
