#pragma once
// A customer's voice, on every customer beside its own audio source: four lines (greeting, dismay,
// farewell, anger), each played at most once, in one of two voices drawn when the customer is made.
#include <string>

#include "platform/Object.h"

class CustomerSound : public engine::Behaviour<CustomerSound> {
public:
    // The lines in voice 0 (suffix 1) and voice 1 (suffix 2).
    std::string Hi_1, Hi_2, Ohh_1, Ohh_2, Bye_1, Bye_2, Angry_1, Angry_2;
    int Sound_Category = 0;
    // The line has been played.
    bool isAngry = false, isHappy = false, isOhh = false, isBye = false;

    // Creation step: draws the voice.
    void Awake() override;

    void Hi_SoundPlay();
    void Ohh_SoundPlay();
    void Bye_SoundPlay();
    void Angry_SoundPlay();

private:
    // Plays the line of the customer's voice once, while the effects setting is on.
    void PlayLine(const std::string& voice0, const std::string& voice1, bool& played);
};
