#pragma once
// The booster panel of the level screen, on the HUD's object "Booster_Prompt": the player buys and uses
// the four in-level boosters here. Each booster has a stored stock, a price in coins (Never Burn, Double
// Profit, Fast Cooking) or caps (Instant Serve) and a flag of the running level. Buying adds to the
// stock; using one takes one from the stock, sets the flag and flies the booster's icon to its place on
// the HUD. A short balance opens the purchase-failed prompt, which may offer a rewarded video that pays
// one booster of the row opened last. The level-9 tutorial walks the player through the Instant Serve
// row.
//
// Each row's buttons pass the row's object, whose name ("NeverBurn", "DoubleProfit", "FastCooking",
// "InstantServe") is the booster and its stored stock key.
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/UI.h"

class AccessVariables;
class GameData;

class BoosterHandler : public engine::Behaviour<BoosterHandler> {
public:
    // One booster row of the panel.
    struct BoosterPuechasePrompt {
        engine::Ref<engine::Object> Booster_Prompt;  // the row itself
        std::string Booster_Name;
        engine::Ref<engine::Text> Avialable_Booster_Text;  // the stock
        engine::Ref<engine::Object> SubPrompt;             // the row's buy and use buttons
        engine::Ref<engine::Text> Booster_Price;
        int price = 0;
        engine::Ref<engine::Object> Buy_btn;
        engine::Ref<engine::Object> Use_btn;
    };

    // The rows in panel order: Never Burn, Double Profit, Fast Cooking, Instant Serve.
    static constexpr int kNeverBurnRow = 0;
    static constexpr int kDoubleProfitRow = 1;
    static constexpr int kFastCookingRow = 2;
    static constexpr int kInstantServeRow = 3;
    static constexpr int kRows = 4;
    // Videos a day that the purchase-failed prompt offers, for the coin boosters together and for
    // Instant Serve apart.
    static constexpr int kVideosADay = 4;

    engine::Ref<engine::Object> Info_Prompt;
    engine::Ref<engine::Text> Info_Msg;
    engine::Ref<engine::Text> Info_Title;
    std::vector<BoosterPuechasePrompt> BoosterPurchase_Prompt;
    engine::Ref<GameData> gamedata;
    engine::Ref<AccessVariables> access_var;
    // The balances as they stood when the panel was shown.
    engine::Ref<engine::Text> TotalCoins;
    engine::Ref<engine::Text> TotalGems;
    // The watch-video button of the purchase-failed prompt.
    engine::Ref<engine::Object> WatchVideo_Btn_Image;
    // The booster of the row opened last: what a finished booster video pays. Empty when none.
    std::optional<std::string> WV_BoosterName;
    // Boosters one purchase adds.
    int Booster_Quantity = 1;

    static void Bind(engine::Methods<BoosterHandler>& m) {
        VELMORRA_BIND(m, BoosterHandler, BoosterOpen_btn);
        VELMORRA_BIND(m, BoosterHandler, FastCooking_Info_Btn);
        VELMORRA_BIND(m, BoosterHandler, DoubleProfit_Info_Btn);
        VELMORRA_BIND(m, BoosterHandler, NeverBurn_Info_Btn);
        VELMORRA_BIND(m, BoosterHandler, InstantServe_Info_Btn);
        VELMORRA_BIND(m, BoosterHandler, InfoPrompt_Close);
        VELMORRA_BIND(m, BoosterHandler, BoosterBuy_btn);
        VELMORRA_BIND(m, BoosterHandler, BoosterUse_btn);
        VELMORRA_BIND(m, BoosterHandler, BoosterNeverBurnUpdateScale);
        VELMORRA_BIND(m, BoosterHandler, BoosterDoubleProfitUpdateScale);
        VELMORRA_BIND(m, BoosterHandler, BoosterUpdateScale);
        VELMORRA_BIND(m, BoosterHandler, BoosterNeverBurnFalse);
        VELMORRA_BIND(m, BoosterHandler, BoosterDoubleProfitFalse);
        VELMORRA_BIND(m, BoosterHandler, BoosterInstantServeFalse);
        VELMORRA_BIND(m, BoosterHandler, WatchVideo_Btn);
        VELMORRA_BIND(m, BoosterHandler, Booster_WatchVideo_Reward);
        VELMORRA_BIND(m, BoosterHandler, BoosterAnimation_Deactivate);
    }

    // Each time the panel is shown: prices, stocks and balances, every row closed.
    void OnEnable() override;

    // Opens the row of the booster that g names, with the buttons its stock and flag allow.
    void BoosterOpen_btn(engine::Object* g);
    // The info prompt of each booster.
    void FastCooking_Info_Btn();
    void DoubleProfit_Info_Btn();
    void NeverBurn_Info_Btn();
    void InstantServe_Info_Btn();
    void InfoPrompt_Active(const std::string& title, const std::string& msg);
    void InfoPrompt_Close();
    // Buys one booster of the kind that g names, or opens the purchase-failed prompt when the balance is
    // short. A booster that is running, or still in stock, is not bought.
    void BoosterBuy_btn(engine::Object* g);
    // Uses one booster of the kind that g names. A booster without stock, or one already running, is
    // not used.
    void BoosterUse_btn(engine::Object* g);

    // The fly-in callbacks: the flying icon's uniform scale, and the end of its flight.
    void BoosterNeverBurnUpdateScale(float newValue);
    void BoosterDoubleProfitUpdateScale(float newValue);
    void BoosterUpdateScale(float newValue);
    void BoosterNeverBurnFalse();
    void BoosterDoubleProfitFalse();
    void BoosterInstantServeFalse();

    // The purchase-failed prompt's watch-video button, and the reward of a finished video.
    void WatchVideo_Btn();
    void Booster_WatchVideo_Reward();

    // Waits until the clip on the flying icon has nearly played, then hides the icon (and the panel, when
    // Instant Serve is armed). Nothing of the level starts it.
    engine::Routine BoosterAnimation_Deactivate(engine::Object* boosterMovement);

private:
    // In row order.
    enum class Kind { NeverBurn, DoubleProfit, FastCooking, InstantServe };
    static std::optional<Kind> KindOf(const std::string& name);
    static int RowOf(Kind kind);

    int Stock(Kind kind) const;
    void SaveStock(Kind kind, int value);
    bool& Flag(Kind kind);
    void ShowStock(Kind kind);
    BoosterPuechasePrompt* Row(int row);
    void OpenRow(Kind kind);
    void ApplyButtonRule(Kind kind);
    void CloseSubPrompts();
    void Shortage(Kind kind);
    // Where a used booster's icon starts its flight: over the icon of its row in the panel.
    void PlaceFlyIn(engine::Object& flyIn, const engine::Object* row) const;
    void SetUniformScale(const engine::Ref<engine::Object>& flyIn, float scale);
};

namespace booster {

// The fly-in of a used booster: the icon scales to 1.5 in kFlyInGrow seconds, then moves to the HUD icon in
// kFlyInTravel seconds while a value tween owned by `owner` counts its uniform scale from 1.5 down to 0.29,
// calling the owner's methods `update` (with the value) and `complete` by name. All three ease in and out.
void FlyIn(engine::Object& icon, const engine::Object& hudIcon, engine::Component& owner,
           engine::MethodName update, engine::MethodName complete);

inline constexpr float kFlyInGrow = 0.06f;
inline constexpr float kFlyInTravel = 0.54f;

}  // namespace booster
