#include "menu/MainMenu.h"

#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "platform/World.h"

bool MainMenu::isStoryFinish = false;
int MainMenu::Pending_achiv = 0;

void MainMenu::UpdateMachineList() {
    MachineID = {-1, 101, 104, 103, 102, 105, 107, 106, 108, 109, 110, 111, -1};
    FoodID_List = {0,  3,  5,  1,  2,  4,  6,  7,  8,  9,  10, 11, 13, 14, 15,
                   16, 17, 29, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0};
    Boosters_List = {"0", "1002", "1001", "1004", "1003", "0"};
}

void MainMenu::ResetStatics() {
    isStoryFinish = false;
    isTutorial = false;
    tuto_Count = 0;
    Pending_achiv = 0;
    MachineID.clear();
    FoodID_List.clear();
    Boosters_List.clear();
}

void MainMenu::Awake() { UpdateMachineList(); }

void MainMenu::CheckNewUtensil(int level) {
    AccessVariables::LevelValue = level;
    // The next arrival in the menu is a fresh one unless the level says otherwise.
    GameData::isNextLevel = false;
    world().LoadScreen("Blank");
}
