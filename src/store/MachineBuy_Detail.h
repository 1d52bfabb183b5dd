#pragma once
// The machine-buy prompt's picture, name and price: each time the prompt opens it shows the machine the
// chosen level needs (MainMenu::NewUtensil_Add), and the prompt's item charges that machine's fixed
// price.
#include <string>

#include "platform/Object.h"
#include "platform/UI.h"

class MainMenu;
class MachinePurchased;

class MachineBuy_Detail : public engine::Behaviour<MachineBuy_Detail> {
public:
    engine::Ref<engine::Text> Machine_Name;
    engine::Ref<engine::Image> Machine_Image;
    engine::Ref<MainMenu> mainmenu;
    // The prompt's item, whose price the buy button charges, and the label that shows it.
    engine::Ref<MachinePurchased> item;
    engine::Ref<engine::Text> Price_Text;
    // The machines' pictures on the prompt.
    std::string Pan_Image = "MachineBuy/101", WaterBoiler_Image = "MachineBuy/102",
                ChoppingBoard_Image = "MachineBuy/103", Oven_Image = "MachineBuy/104",
                MixingMachine_Image = "MachineBuy/105", MixingBowl_Image = "MachineBuy/106",
                MixingBoard_Image = "MachineBuy/107", Storage_Image = "MachineBuy/108",
                WaffleMachine_Image = "MachineBuy/109", Toaster_Image = "MachineBuy/110",
                SaucePan_Image = "MachineBuy/111";

    // The fixed price of a machine (0 for an id that is not a machine).
    static int MachinePrice(int machineId);

    // Every opening: the name, picture and price of the machine.
    void OnEnable() override;
};
