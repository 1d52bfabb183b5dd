#pragma once
// What the whole game reads of the main menu: the tutorial step and the store lists. MainMenu (menu/)
// derives from this class, so its own code, the layers above and the tests name these statics through
// MainMenu as usual (MainMenu.isTutorial); the kitchen and the HUD below the menu name them through
// MainMenuInterface.
#include <string>
#include <vector>

#include "platform/Object.h"

class MainMenuInterface : public engine::Component {
public:
    // Shared between screens; false and 0 when the run starts.
    inline static bool isTutorial = false;  // a tutorial sequence runs
    inline static int tuto_Count = 0;       // its step

    // The store lists, in store order, each with a sentinel entry at both ends (-1, 0 and "0") whose
    // store item is hidden. Empty until the menu has been entered.
    inline static std::vector<int> MachineID;              // 13 entries
    inline static std::vector<int> FoodID_List;            // 29 entries
    inline static std::vector<std::string> Boosters_List;  // 6 entries
};
