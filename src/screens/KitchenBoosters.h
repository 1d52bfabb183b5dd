#pragma once
// The boosters of the kitchen screen's HUD: the booster panel "Booster_Prompt" with its BoosterHandler,
// its four rows ("NeverBurn", "DoubleProfit", "FastCooking", "InstantServe", each with its icon, stock,
// info button and the sub-panel "SubPrompt" holding "Booster_Price", "Buy_btn" and "Use_btn"), its
// balances, close button and info prompt; the purchase-failed prompt "PurchaseFail_prompt" with its
// watch-video button; the active-booster icons under "BoosterActive_Prompt"; and the flying icons under
// "BoosterAnimation_Prompt". It also binds the HUD's booster button.
//
// Paths a player taps, under "Canvas/Booster_Prompt/Panel":
//     NeverBurn                    opens the row        NeverBurn/SubPrompt/Buy_btn   buys one
//     NeverBurn/SubPrompt/Use_btn  uses one             NeverBurn/Info_Btn            the booster's info
//     Close_Btn                    closes the panel     Info_Prompt/Close_Btn         closes the info
// and "Canvas/Booster_Btn_Image" (opens the panel), "Canvas/PurchaseFail_prompt/Panel/WatchVideo_Btn_Image"
// and "Canvas/PurchaseFail_prompt/Panel/Close_Btn".
#include "platform/WorldFwd.h"

namespace screens {

// Call once the kitchen's HUD is built (BuildHud): the booster objects go over it. Objects the HUD
// already has are kept. Building it twice makes nothing twice.
void BuildBoosters(engine::World& world);

}  // namespace screens
