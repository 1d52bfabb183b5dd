/*
 * Fills the machine-buy prompt whenever it is enabled. OnEnable takes the wanted machine's id from
 * the main menu, finds its row in a local table and writes the name, picture and price, with
 * MachinePrice turning the same id into its cost. The price is stored on the item first and the
 * label is written from there, so what is shown is what the item holds.
 */
#include "store/MachineBuy_Detail.h"

#include <string>

#include "kitchen/AccessVariables.h"
#include "menu/MainMenu.h"
#include "platform/World.h"
#include "store/MachinePurchased.h"

// A new machine needs a case here as well as a row in OnEnable; without the case its price would
// come out as 0.
int MachineBuy_Detail::MachinePrice(int machineId) {
    switch (machineId) {
        case AccessVariables::Pan:
            return AccessVariables::Pan_Cost;
        case AccessVariables::WaterBoiler:
            return AccessVariables::WaterBoiler_Cost;
        case AccessVariables::ChoppingBoard:
            return AccessVariables::ChoppingBoard_Cost;
        case AccessVariables::Oven:
            return AccessVariables::Oven_Cost;
        case AccessVariables::MixingMachine:
            return AccessVariables::MixingMachine_Cost;
        case AccessVariables::MixingBowl:
            return AccessVariables::MixingBowl_Cost;
        case AccessVariables::MixingBoard:
            return AccessVariables::MixingBoard_Cost;
        case AccessVariables::Storage:
            return AccessVariables::Storage_Cost;
        case AccessVariables::WaffleMachine:
            return AccessVariables::WaffleMachine_Cost;
        case AccessVariables::Toaster:
            return AccessVariables::Toaster_Cost;
        case AccessVariables::SaucePan:
            return AccessVariables::SaucePan_Cost;
        default:
            return 0;
    }
}

void MachineBuy_Detail::OnEnable() {
    // Looked up at every opening, so the prompt doesn't depend on an earlier one having found the
    // menu.
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
    if (!engine::Present(mainmenu, "MachineBuy_Detail", "MainMenu")) return;
    struct Row {
        int id;
        const char* name;
        const std::string* sprite;
    };
    // The rows point at this object's own path strings, so a path changed on the instance is used
    // the next time the prompt opens.
    const Row rows[] = {
        {AccessVariables::Pan, "PAN", &Pan_Image},
        {AccessVariables::WaterBoiler, "WATER BOILER", &WaterBoiler_Image},
        {AccessVariables::ChoppingBoard, "CHOPPING BOARD", &ChoppingBoard_Image},
        {AccessVariables::Oven, "OVEN", &Oven_Image},
        {AccessVariables::MixingMachine, "MIXING MACHINE", &MixingMachine_Image},
        {AccessVariables::MixingBowl, "MIXING BOWL", &MixingBowl_Image},
        {AccessVariables::MixingBoard, "MIXING BOARD", &MixingBoard_Image},
        {AccessVariables::Storage, "STORAGE", &Storage_Image},
        {AccessVariables::WaffleMachine, "WAFFLE MACHINE", &WaffleMachine_Image},
        {AccessVariables::Toaster, "TOASTER", &Toaster_Image},
        {AccessVariables::SaucePan, "SAUCE PAN", &SaucePan_Image},
    };
    const int machine = mainmenu->NewUtensil_Add;
    // A value outside the table keeps the previous name, picture and price.
    for (const Row& r : rows) {
        // The ids are also case labels in MachinePrice and so must differ, which means at most one
        // row matches.
        if (r.id != machine) continue;
        if (Machine_Name) Machine_Name->text = r.name;
        if (Machine_Image) Machine_Image->sprite = *r.sprite;
        if (item) item->Price = MachinePrice(machine);
        if (Price_Text && item) Price_Text->text = std::to_string(item->Price);
    }
    // Sized after the loop, once the sprite is settled. This also runs when no row matched and the
    // earlier picture stays.
    if (Machine_Image) {
        engine::SetArtSize(*Machine_Image);
    }
}
