#pragma once
// The store played headless from the menu: a player past the story and the first lessons, on the level
// screen, with the balances, progress and machines a test gives it; the store opened by the menu bar's
// store button (or the machine-buy prompt's), its tabs and items pressed by name.
#include <string>

#include "data/Items_Price.h"
#include "menu/MenuFixture.h"
#include "store/DynamicScrollView.h"
#include "store/MachinePurchased.h"
#include "store/StoreDescHandler.h"
#include "store/StoreHandler.h"

namespace store_test {

inline constexpr char kStore[] = "Canvas/MachineStore_Prompt";
inline constexpr char kPanel[] = "Canvas/MachineStore_Prompt/Panel";
inline const std::string kCarousel = std::string(kPanel) + "/Carousel";

class StoreTest : public menu_test::MenuTest {
protected:
    // On the level screen after a level, with this many levels won (which unlocks the ingredients and,
    // from 8, the boosters), coins and caps.
    void OnTheMap(int levelsWon = 10, int coins = 500, int caps = 5) {
        StorySeen();
        game().prefs().SetInt("TotalLevel_Complete", levelsWon);
        game().prefs().SetInt("TotalCoin", coins);
        game().prefs().SetInt("TotalGems", caps);
        EnterMenu(true);
        GameData::LevelArray.fill(1);
        game().Frames(2);
        game().audio().Clear();
    }
    void Own(int machine, int level = 0) {
        game().prefs().SetInt("LevelUtensil_" + std::to_string(machine), machine);
        game().prefs().SetInt("UtensilUpgrade_" + std::to_string(machine), level);
    }
    void OpenStore() {
        game().Tap("Canvas/Setting_Prompt/Store_Btn");
        game().Frame();
        game().audio().Clear();
    }
    // A tab by its button: "Utensil", "Primimum", "Food", "Booster" or "Cards".
    void OpenTab(const std::string& tab) {
        game().Click(std::string(kPanel) + "/Tabs/" + tab + "_Btn1");
        game().Frame();
    }
    // The store opened on a tab (by its button) with its item k centred, and a tap on the item's convert
    // button (else its buy button); the prompt it opens has had its moment.
    void TapCentredItem(const std::string& tab, StoreHandler::Store store, int k, bool convert) {
        OpenStore();
        if (store != StoreHandler::Store_Utensil) OpenTab(tab);
        Carousel().SetItem_in_Center(k);
        game().Advance(1);
        game().Tap(Item(store, k) + (convert ? "/SubPrompt/Convert_Btn" : "/Buy_Btn"));
        game().Advance(0.5);
    }
    static std::string ListOf(StoreHandler::Store tab) {
        switch (tab) {
            case StoreHandler::Store_Utensil:
                return kCarousel + "/MachineStore_List";
            case StoreHandler::Store_Primium:
                return kCarousel + "/PremimumStore_List";
            case StoreHandler::Store_Food:
                return kCarousel + "/FoodStore_List";
            case StoreHandler::Store_Boosters:
                return kCarousel + "/BoosterStore_List";
            default:
                return kCarousel + "/CardsStore_List";
        }
    }
    static std::string Item(StoreHandler::Store tab, int k) {
        const char* prefix[] = {"", "Machine_", "Primimum_", "Food_", "Booster_", "Cards_"};
        return ListOf(tab) + "/" + prefix[tab] + std::to_string(k);
    }
    MachinePurchased& ItemOf(StoreHandler::Store tab, int k) {
        return game().Comp<MachinePurchased>(Item(tab, k));
    }
    std::string Prompt(const char* name) { return std::string(kPanel) + "/" + name; }

    StoreHandler& Store() { return game().Comp<StoreHandler>(kStore); }
    DynamicScrollView& Carousel() { return game().Comp<DynamicScrollView>(kCarousel); }
    float ContentX() { return Carousel().ContentPosition().x; }
    Items_Price& Prices() { return game().Comp<Items_Price>("GameData/ItemPrice"); }
};

}  // namespace store_test
