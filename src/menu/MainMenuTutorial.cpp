// The menu tutorial's step calls. The hub, the map, the level prompt and the store call
// TutorailHandler after they move a menu step on; the overlay's tap button calls Tuto_Continue.
//
// What each step shows (TutorialWait's table of texts, arrows and highlights) is built with the
// tutorial; until then a step shows nothing and the overlay stays hidden.
#include "menu/MainMenu.h"

void MainMenu::TutorailHandler() {
    if (Tutorial_Prompt) Tutorial_Prompt->SetActive(false);
    Invoke("TutorialWait", 0.5f);
}

void MainMenu::TutorialWait() {}

void MainMenu::Tuto_Continue() { TutorailHandler(); }
