#pragma once
// What both loading screens do, the menu's way into a level and the level's way back to the menu: the
// first time the screen shows, one of the cooking hints and a bar that fills for kSeconds, and then the
// screen that follows (LoadComplete, each screen's own).
#include <array>
#include <string_view>

#include "platform/Object.h"
#include "platform/UI.h"

class LoadingBar : public engine::Component {
public:
    static constexpr float kSeconds = 3;
    // The hints, each as likely.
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

    // Shows one of the hints, each as likely.
    void SetLoadingText();
    void LoadUpdate(float value);
    // When the bar is full.
    virtual void LoadComplete() = 0;

protected:
    // The hint, the empty bar, and its fill over kSeconds, which calls LoadUpdate and at its end
    // LoadComplete on this object by name.
    void StartLoading();
};
