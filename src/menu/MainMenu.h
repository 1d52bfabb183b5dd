#pragma once
// The hub of the menu screen "MainMenu", on its object "Canvas". It holds what the other parts of the
// game share with the menu: the tutorial step, the story and badge state, and the store lists;
// and it starts the level chosen on the map.
#include <string>
#include <vector>

#include "menu/MainMenuInterface.h"
#include "platform/Object.h"

// The tutorial step (isTutorial, tuto_Count) and the store lists (MachineID, FoodID_List, Boosters_List)
// are the statics of MainMenuInterface, which the kitchen and the HUD read.
class MainMenu : public engine::Behaviour<MainMenu, MainMenuInterface> {
public:
    // Shared between screens; all false or 0 when the run starts.
    static bool isStoryFinish;  // the story has been seen (the stored "StoryFinish", read on arrival)
    static int Pending_achiv;   // claimable achievement items, shown on the badge

    // Fills the three store lists (on every arrival in the menu; they never hold an entry twice).
    static void UpdateMachineList();

    // Brings the statics back to their values at program start (lists empty).
    static void ResetStatics();

    static void Bind(engine::Methods<MainMenu>& m) {
        m.method("CheckNewUtensil", &MainMenu::CheckNewUtensil);
    }

    // Arrival in the menu: the store lists are filled.
    void Awake() override;

    // The level chosen on the map: it becomes the level to play and is entered through "Blank".
    void CheckNewUtensil(int level);
};
