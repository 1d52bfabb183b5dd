#pragma once
// The start-up object, on the first screen's persistent "Engine" object: 2 seconds after the first
// screen has started it hides the platform's splash view, then loads the menu, or shows the privacy
// prompt while the player has not accepted the privacy policy. It also holds the rewarded-video purpose
// and the one-shot start flag that later screens read.
#include "level/quorvel_engineInterface.h"
#include "platform/Object.h"

// WatchVideo_Reward, the purpose of the pending rewarded video, is the static of quorvel_engineInterface.
class quorvel_engine : public engine::Behaviour<quorvel_engine, quorvel_engineInterface> {
public:
    static constexpr float kSplashSeconds = 2;
    static constexpr float kPromptCloseSeconds = 0.4f;

    // True from the start-up object's creation until the map van first reads and clears it: once per run.
    static bool isReset;
    // The start-up object marks the run's start; the van clears the mark as it reads it.
    static void SetReset(bool fresh);
    // The stored "RateUs", read at start-up; nothing else reads it.
    static bool RateUs;
    // Brings the statics back to their values at program start.
    static void ResetStatics();

    // The first screen's privacy prompt; its child 0 plays the closing clip.
    engine::Ref<engine::Object> PrivacyPolicy_Prompt;

    static void Bind(engine::Methods<quorvel_engine>& m) {
        VELMORRA_BIND(m, quorvel_engine, fill_bar);
        VELMORRA_BIND(m, quorvel_engine, Privacy_Accept_btn);
        VELMORRA_BIND(m, quorvel_engine, PromptOutAnim);
    }

    // Kept for the whole run; the start flag; "ispolicy_accept" created as false when absent; the
    // privacy prompt hidden.
    void Awake() override;
    // Banner off, "RateUs" read or created, and the hand-over started.
    void Start() override;

    // Waits 2 seconds, hides the splash view, then the menu or the privacy prompt.
    engine::Routine fill_bar();
    // Stores the consent at once; the prompt closes and the menu loads 0.4 seconds later.
    void Privacy_Accept_btn();
    engine::Routine PromptOutAnim(engine::Ref<engine::Object> prompt);

private:
    bool accepting_ = false;
};
