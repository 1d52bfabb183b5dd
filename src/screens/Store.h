#pragma once
// The store prompt on the menu's "Canvas" (MainMenu::MachineStore_Prompt, with StoreHandler), hidden:
//   MachineStore_Prompt/Panel
//     TotalCoins, TotalGems               the store's balances
//     Tabs/Utensil_Btn1 .. Cards_Btn1     the tab buttons (Utensil, Primimum, Food, Booster, Cards)
//     PromptLocked                        the banner of new-machine mode
//     Carousel                            the scroll view (DynamicScrollView), clipped to its rectangle
//       MachineStore_List/Machine_0 ..    the five lists of items (MachinePurchased, ColliderTest): each
//       PremimumStore_List/Primimum_0 ..  item has Machine_Name, Art/Machine_Image, PriceText beside
//       FoodStore_List/Food_0 ..          Currency/Currency_Image, Buy_Btn, Locked (the dim overlay, a
//       BoosterStore_List/Booster_0 ..    button that centres it) and Lock (the badge in its foot); premium
//       CardsStore_List/Cards_0 ..        and booster items TotalBooster_Text and SubPrompt/Convert_Btn
//                                         (the card row, out in the foot while centred) under a Cover
//       CentreZone                        the trigger area in the middle
//     Prev_Btn, Next_Btn                  the arrows
//     Utensil_Desc, Food_Desc, Primium_Booster_Desc, Card_Coin_Desc   the description panels
//     ProductAdd_Text, ProductAdd_Text1   the plus texts
//     Confirmation_Prompt/BG/{Buy_Btn, Close_Btn}
//     CurrencyPurchase_Prompt/BG/{WatchVideo_Btn, Close_Btn}   (Close_Btn alone in the middle)
//     CardPurchase_Prompt/BG/{Card_Image, Icon/CardIcon_Image, Get_Btn, Close_Btn}
//     CardConfirmation_Prompt/BG/{Card_Image, Icon/CardIcon_Image, Convert_Btn, Close_Btn}
//     BoosterPurchase_Prompt/BG/Close_Btn
//     Close_Btn                           the menu's close of the store
#include "platform/WorldFwd.h"

class MainMenu;

namespace screens {

// The store's list width for n entries: the strip scrolls from the first real item to the last.
float StoreListWidth(int entries);

void BuildStorePrompt(engine::World& w, engine::Object& canvas, MainMenu& hub);
// The menu bar's store button pulses (StoreAnimation): each press turns its pulse on or off.
void BuildStoreButtonPulse(engine::World& w, engine::Object& button);

}  // namespace screens
