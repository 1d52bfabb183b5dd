#pragma once
// What the whole game reads of the main menu: the tutorial step and the store lists. MainMenu (menu/)
// derives from this class, so its own code, the layers above and the tests name these statics through
// MainMenu as usual (MainMenu.isTutorial); the kitchen and the HUD below the menu name them through
// MainMenuInterface.
#include <string>
#include <vector>

#include "platform/Object.h"
#include "shared/TutorialSteps.h"

class MainMenuInterface : public engine::Component {
public:
    // Shared between screens; false and 0 when the run starts.
    inline static bool isTutorial = false;                // a tutorial sequence runs
    inline static int tuto_Count = tutorial::kStartStep;  // its step

    // Every change of the two goes through these. The step becomes `step`, or the one after it.
    static void SetTutorialStep(int step) { tuto_Count = step; }
    static void NextTutorialStep() { SetTutorialStep(tuto_Count + 1); }
    // A lesson runs or ends; its step stays as it is.
    static void SetTutorialRunning(bool running) { isTutorial = running; }
    // A lesson runs from `step`.
    static void BeginTutorial(int step) {
        SetTutorialRunning(true);
        SetTutorialStep(step);
    }
    // As the run starts: no lesson, at the first step.
    static void ResetTutorial() {
        SetTutorialRunning(false);
        SetTutorialStep(tutorial::kStartStep);
    }

    // The store lists, in store order, each with a sentinel entry at both ends (-1, 0 and "0") whose
    // store item is hidden. Empty until the menu has been entered.
    inline static std::vector<int> MachineID;              // 13 entries
    inline static std::vector<int> FoodID_List;            // 29 entries
    inline static std::vector<std::string> Boosters_List;  // 6 entries
};
