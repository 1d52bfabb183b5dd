#pragma once
// What the HUD and the menu need of the ad manager above them: the manager itself, the banner and
// interstitial calls, and the game services' sign-in, score report and leaderboard. AdEngine (ads/)
// derives from this class, so its own code, the layers above and the tests name all of it through
// AdEngine as usual (AdEngine._instance).
#include "platform/Object.h"

class AdEngineInterface : public engine::Component {
public:
    // The ad manager of the run; empty until its object is created and once it is gone. The same object
    // as AdEngine._instance.
    inline static engine::Ref<AdEngineInterface> _instance;

    // Banner on and off.
    virtual void UnHideAds() = 0;
    virtual void HideAds() = 0;
    // One full-screen ad, at the end of a level.
    virtual void fullAd() = 0;

    // Game services: the player is signed in.
    bool is_login = false;
    // Asks for sign-in again; returns whether the player is signed in now (the answer comes later).
    virtual bool Login() = 0;
    // The menu reports the lifetime score to the leaderboard, and shows the leaderboard.
    virtual void ReportScore(int score) = 0;
    virtual void ShowLeaderboard() = 0;
};
