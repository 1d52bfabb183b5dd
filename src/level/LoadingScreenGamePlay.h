#pragma once
// The loading screen that leads from a level back to the menu, on the HUD's object Loading_Screen. It
// is hidden when the level starts; the level's menu, Home and Next exits show it. When it first shows, it
// fills its bar for kSeconds under a cooking hint, then loads the menu screen.
#include "level/LoadingBar.h"

class LoadingScreenGamePlay : public engine::Behaviour<LoadingScreenGamePlay, LoadingBar> {
public:
    static void Bind(engine::Methods<LoadingScreenGamePlay>& m) {
        VELMORRA_BIND(m, LoadingScreenGamePlay, SetLoadingText);
        VELMORRA_BIND(m, LoadingScreenGamePlay, LoadUpdate);
        VELMORRA_BIND(m, LoadingScreenGamePlay, LoadComplete);
    }

    // The first time the loading screen shows: the HUD's combo bar and tutorial go, the bar starts.
    void Start() override;
    // Banner off, and the menu screen is loaded.
    void LoadComplete() override;
};
