#pragma once
// The menu's loading screen, on MainMenu's LoadingScreen object: the way from the menu into a level. The
// first time the object shows it draws one of nine tips, fills its bar for 3 seconds, then clears the
// back-from-a-level flag, hands the menu's chosen level to the kitchen and loads "Blank", whose loader
// loads the kitchen.
#include "level/LoadingBar.h"
#include "platform/Object.h"
#include "platform/UI.h"

class MainMenu;

class LoadingScreen : public engine::Behaviour<LoadingScreen, LoadingBar> {
public:
    engine::Ref<MainMenu> mainmenu;  // whose chosen level the kitchen plays (set by the screen builder)
    // Decoration the code does not touch.
    engine::Ref<engine::Image> Loading_img;
    engine::Ref<engine::Image> Loading_img2;
    engine::Ref<engine::Image> Blur;

    static void Bind(engine::Methods<LoadingScreen>& m) {
        VELMORRA_BIND(m, LoadingScreen, SetLoadingText);
        VELMORRA_BIND(m, LoadingScreen, LoadUpdate);
        VELMORRA_BIND(m, LoadingScreen, LoadComplete);
    }

    // The first time the loading screen shows: the tip, the empty bar and its 3-second fill.
    void Start() override;
    // The next arrival in the menu is a fresh one; the chosen level goes to the kitchen; "Blank" is loaded.
    void LoadComplete() override;
};
