#pragma once
// The store hub, on the menu's store prompt (MainMenu::MachineStore_Prompt): its open tab, its tab
// buttons, the five item lists, the lock banner of new-machine mode and the carousel (the fields of
// StoreHandlerInterface, which the menu sets and reads).
//
// The menu opens and closes the store. What the store does with its tabs, items, prices and purchases
// is built with the store; until then its calls only record the tab.
#include "platform/Object.h"
#include "store/StoreHandlerInterface.h"

class StoreHandler : public engine::Behaviour<StoreHandler, StoreHandlerInterface> {
public:
    static void Bind(engine::Methods<StoreHandler>& m) {
        VELMORRA_BIND(m, StoreHandler, Utensil_BtnTuto);
        VELMORRA_BIND(m, StoreHandler, Primium_Btn);
        VELMORRA_BIND(m, StoreHandler, PlayAnimation);
        VELMORRA_BIND(m, StoreHandler, MachineListUpdate);
    }

    void Utensil_BtnTuto() override { store = Store_Utensil; }
    void Primium_Btn() override { store = Store_Primium; }
    void PlayAnimation(engine::Object* /*tabButton*/) override {}
    void MachineListUpdate(engine::Object* /*list*/) override {}
};
