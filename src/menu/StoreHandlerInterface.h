#pragma once
// What the menu needs of the store hub above it: its open tab, its tab buttons, the five item lists, the
// lock banner of new-machine mode, the carousel, and the three calls the menu makes when it opens the
// store (and the premium tab the level prompt opens). StoreHandler (store/) derives from this class, so
// the layers above and the tests name all of it through StoreHandler.
#include "menu/DynamicScrollViewInterface.h"
#include "platform/Object.h"
#include "platform/UI.h"

class StoreHandlerInterface : public engine::Component {
public:
    // The open tab.
    enum Store {
        Null = 0,
        Store_Utensil = 1,
        Store_Primium = 2,
        Store_Food = 3,
        Store_Boosters = 4,
        Store_Cards = 5
    };
    Store store = Null;

    // Tab buttons.
    engine::Ref<engine::Object> Utensil_Btn1, Primimum_Btn1, Food_Btn1, Booster_Btn1, Cards_Btn1;
    // The lock banner over the machine tab, shown in new-machine mode.
    engine::Ref<engine::Object> PromptLocked;
    // The item lists, one per tab: "Machine_", "Primimum_", "Food_", "Booster_" and "Cards_" items.
    engine::Ref<engine::Object> MachineStore_List, PremimumStore_List, FoodStore_List, BoosterStore_List,
        CardsStore_List;
    // The text that flies to a premium ingredient's or a booster's count.
    engine::Ref<engine::Object> ProductAdd_Text;
    // The carousel of the open list.
    engine::Ref<DynamicScrollViewInterface> dynascrooll;

    // The machine tab, opened on the machine that the chosen level needs.
    virtual void Utensil_BtnTuto() = 0;
    // The premium tab; from the level prompt, centred on MainMenu::PrimiumID.
    virtual void Primium_Btn() = 0;
    // The pressed look of a tab button.
    virtual void PlayAnimation(engine::Object* tabButton) = 0;
    // Marks the prices of a list that the player cannot pay.
    virtual void MachineListUpdate(engine::Object* list) = 0;
    // The back key over the store: closes the store's own prompt that is drawn on top, the way its
    // close button does; false when none is open (the key then closes the store).
    virtual bool CloseTopPrompt() = 0;
};
