#pragma once
// The loading screen that leads from a level back to the menu, on the HUD's object Loading_Screen. It
// is hidden when the level starts; the level's menu, Home and Next exits show it. When it first shows, it
// fills its bar for kSeconds under a cooking hint, then loads the menu screen.
#include <array>
#include <string_view>

#include "platform/Object.h"
#include "platform/UI.h"

class LoadingScreenGamePlay : public engine::Behaviour<LoadingScreenGamePlay> {
public:
    static constexpr float kSeconds = 3;
    // The hints, the same as the menu's loading screen shows.
    static constexpr std::array<std::string_view, 9> kTips = {
        "UPGRADE YOUR KITCHEN APPLIANCES.",
        "USE BOOSTER FOR MORE PROFIT.",
        "PREPARE AS MUCH AS FOOD POSSIBLE IN ADVANCE.",
        "SERVE YOUR CUSTOMER AS SOON AS POSSIBLE.",
        "KITCHEN UPGRADE WILL MAKE YOUR TASKS MORE ENJOYABLE.",
        "BE PATIENT! QUALITY COOKING TAKES TIME.",
        "CONVERT YOUR PREMIUM CARD INTO PREMIUM INGREDIENTS FROM STORE.",
        "LET'S TRAVEL ALL OVER THE WORLD.",
        "YOU WILL GET BOOSTER CARDS FROM REWARD ONLY.",
    };

    // The progress bar (its fill) and the hint's label.
    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::Text> LoadingText;

    static void Bind(engine::Methods<LoadingScreenGamePlay>& m) {
        VELMORRA_BIND(m, LoadingScreenGamePlay, SetLoadingText);
        VELMORRA_BIND(m, LoadingScreenGamePlay, LoadUpdate);
        VELMORRA_BIND(m, LoadingScreenGamePlay, LoadComplete);
    }

    // The first time the loading screen shows: the HUD's combo bar and tutorial go, the bar starts.
    void Start() override;

    // Shows one of the hints, each as likely.
    void SetLoadingText();
    void LoadUpdate(float value);
    // Banner off, and the menu screen is loaded.
    void LoadComplete();
};
