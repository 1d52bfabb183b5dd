#pragma once
// The heads-up display of the kitchen screen, on its object "Canvas". For now it holds what the level
// set-up writes and the modal flags the kitchen reads; the level's life cycle comes with the HUD.
#include "platform/Object.h"
#include "platform/UI.h"

class UIManager : public engine::Behaviour<UIManager> {
public:
    // The HUD of the level screen being played; set by its creation step, empty once it is gone.
    static engine::Ref<UIManager> Instance;
    // Brings the statics back to their values at program start.
    static void ResetStatics();

    // A modal prompt is open: the kitchen ignores most taps while it is set.
    bool isPrompt = false;
    // The booster prompt is open: cooking timers and the combo bar stand still.
    bool IsBooterPrompt = false;

    // The level's two figures, written by the level set-up: its customer, time or loss figure, and its
    // goal.
    engine::Ref<engine::Text> TotalCust_Text;
    engine::Ref<engine::Text> Gaol_Text;

    // Creation step: publishes this HUD. It runs before the level set-up, which writes the labels.
    void Awake() override;
    void OnDestroy() override;
};
