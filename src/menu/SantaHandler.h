#pragma once
// The seasonal gift screen: a gift-bringer arrives (the first stage), then stands by a gift box (the
// second stage). Pressing the box opens it, pays 2500 coins into "TotalCoin" and, 2 seconds later, loads
// the menu. The gift pays once per visit of the screen: later presses of the box do nothing.
//
// Santa_event sits on each animated object of the screen; their clips call its events by name.
#include <string>

#include "platform/Object.h"

class SantaHandler : public engine::Behaviour<SantaHandler> {
public:
    static constexpr int kGiftCoins = 2500;
    static constexpr float kMenuDelay = 2;
    static constexpr const char* kSantaComeKey = "isSantaCome";

    // Set by the screen builder.
    engine::Ref<engine::Object> santa;   // the first stage
    engine::Ref<engine::Object> Santa2;  // the second stage: "Santa_Gift" (hidden until the box opens) and
                                         // "Santa_Box" (the box's picture and button)
    std::string santa_sprite;            // the opened box's picture

    static void Bind(engine::Methods<SantaHandler>& m) {
        VELMORRA_BIND(m, SantaHandler, Santa_Box_Btn);
        VELMORRA_BIND(m, SantaHandler, startGameAfterSanta);
    }

    // The gift box's button.
    void Santa_Box_Btn();
    // Loads the menu (called 2 s after the box opens).
    void startGameAfterSanta();

    bool collected() const { return collected_; }

private:
    bool collected_ = false;
};

// The events of the screen's clips.
class Santa_event : public engine::Behaviour<Santa_event> {
public:
    engine::Ref<SantaHandler> SH;

    static void Bind(engine::Methods<Santa_event>& m) {
        VELMORRA_BIND(m, Santa_event, Santa_2_Start);
        VELMORRA_BIND(m, Santa_event, HOHO_Sound);
        VELMORRA_BIND(m, Santa_event, Gift_Collect);
    }

    // The first stage gives way to the second.
    void Santa_2_Start();
    // "HOHOHO" and "MachineSplash" (the gift shows), through the sound manager on "Engine".
    void HOHO_Sound();
    void Gift_Collect();
};
