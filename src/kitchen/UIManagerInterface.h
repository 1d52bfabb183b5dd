#pragma once
// What the kitchen needs of the HUD above it: the HUD of the level being played, its modal flags, the
// labels and icons the kitchen writes, the level's running sums and the combo bar's state, and the three
// calls the kitchen makes on a payment. UIManager (level/) derives from this class, so its own code, the
// layers above and the tests name all of it through UIManager as usual. The kitchen's other calls to the
// HUD go by name ("TutorailHandler", "LevelWin", "waitGameover").
#include "platform/Object.h"
#include "platform/UI.h"

class UIManagerInterface : public engine::Component {
public:
    // The HUD of the level screen being played; set by its creation step, empty once it is gone. The same
    // object as UIManager.Instance.
    inline static engine::Ref<UIManagerInterface> Instance;

    // The combo bar's length at its start, and what each further payment adds (the kitchen adds it).
    static constexpr float kComboSeconds = 30;

    // A modal prompt is open: the kitchen ignores most taps while it is set.
    bool isPrompt = false;
    // The booster prompt is open: cooking timers and the combo bar stand still.
    bool IsBooterPrompt = false;
    // Set by the level timer when the time runs out; the first customer that sees it clears it.
    bool isTimeFinish = false;

    // The level's two figures, written by the level set-up: its customer, time or loss figure, and its
    // goal.
    engine::Ref<engine::Text> TotalCust_Text;
    engine::Ref<engine::Text> Gaol_Text;
    // The coin counter (the level earnings), the remaining-customer counter and the coin icon the paying
    // customers' coins fly to.
    engine::Ref<engine::Text> Total_Coin_Text;
    engine::Ref<engine::Text> RemainingCust_Text;
    engine::Ref<engine::Image> Coin_Image;
    // The recipe board panel, shown by a tap on a customer or an order bubble.
    engine::Ref<engine::Object> Recipe_Prompt;
    // The group of active-booster icons and the four icons in it.
    engine::Ref<engine::Object> BoosterActive_Prompt;
    engine::Ref<engine::Object> InstaneServe_Active;
    engine::Ref<engine::Object> NeverBurn_Active;
    engine::Ref<engine::Object> FastCooking_Active;
    engine::Ref<engine::Object> DoubleProfit_Active;

    // Running sum of the level's payments, tips and combo bonuses.
    int TotalMoney = 0;
    // The HUD's copy of the lifetime served-customer count, renewed at every serve.
    int Total_serve_customers = 0;

    // The combo: the bar runs (iscombo) while ComboTime is above 0; Combo_Customer customers have paid
    // ComboEarning coins in it; ComboAmount holds the combo bonuses of the level.
    bool iscombo = false;
    float ComboTime = kComboSeconds;
    int Combo_Customer = 0;
    int ComboEarning = 0;
    int ComboAmount = 0;

    // Counts the coin counter up to the level earnings and renews the star bar.
    virtual void Cust_UpdateCoins() = 0;
    // Starts the combo bar with the present ComboTime as its length.
    virtual void ComboStart() = 0;
    // Renews the HUD star bar from the level earnings.
    virtual void Star_Score() = 0;

    // What the kitchen sends the HUD's object by name: the in-level lesson moves on; the level is won;
    // the customer-count level has no customers left.
    virtual void TutorailHandler() = 0;
    virtual void LevelWin() = 0;
    virtual void waitGameover() = 0;
};
