// The menu tutorial's step calls. The hub, the map, the level prompt and the store call
// TutorailHandler after they move a menu step on; the overlay's tap button calls Tuto_Continue. Half a
// second later TutorialWait shows the step that is current then, from the table of MenuTutorialSteps.cpp.
// A screen without the overlay still gets each step's stored part.
#include "data/GameData.h"
#include "level/HudTutorialSteps.h"
#include "level/LessonPointer.h"
#include "menu/MainMenu.h"
#include "menu/MenuLessonLock.h"
#include "menu/MenuTutorialSteps.h"
#include "platform/UI.h"
#include "platform/World.h"

void MainMenu::TutorailHandler() {
    SetActive(Tutorial_Prompt, false);
    // While a step waits for one control, only that control acts, also in the half second before the
    // step shows.
    menu_lesson::LockTaps(*this);
    Invoke(VELMORRA_OWN(TutorialWait), 0.5f);
}

void MainMenu::Tuto_Continue() { TutorailHandler(); }

void MainMenu::TutorialWait() {
    using menu_tutorial::Step;
    HideAds();
    if (!isTutorial) return;
    engine::CanvasGroup* group = Tutorial_Prompt ? Tutorial_Prompt->Get<engine::CanvasGroup>() : nullptr;
    if (group) group->blocksRaycasts = true;
    const Step* row = menu_tutorial::Find(ChosenLevel, tuto_Count);
    if (row == nullptr) return;
    if (row->kind == Step::Kind::End) {
        SetTutorialRunning(false);
        if (engine::Present(gamedata, "MainMenu", "GameData")) gamedata->SaveTutorial_Card(row->card);
        Move_Lev3 = row->moveLevel;
        return;
    }
    SetActive(Tutorial_Prompt, true);
    if (group) group->blocksRaycasts = false;  // taps reach the menu
    SetActive(Tutorail_Bg, false);
    engine::Vec3 rest = boxRest_;
    if (Tutorial_Box) {
        if (!boxRestKnown_) {
            boxRest_ = Tutorial_Box->object().localPosition();
            boxRestKnown_ = true;
            rest = boxRest_;
        }
        Tutorial_Box->object().SetActive(row->text != nullptr);
        if (row->text != nullptr && Tutorial_Text) Tutorial_Text->text = row->text;
    }
    // The arrow and the ring go on the step's target, and the box rests clear of it.
    if (auto* pointer = Tutorial_Prompt ? Tutorial_Prompt->Get<lesson::Pointer>() : nullptr)
        rest = pointer->Point(row->target, boxRest_);
    if (Tutorial_Box && row->text != nullptr)
        hud_tutorial::SlideBoxIn(*Tutorial_Box, hud_tutorial::Clip::LeftToRight, rest);
    SetActive(Tutorial_Arrow, true);
    SetActive(Tutorial_BlackImage, row->ring);
    SetActive(Tutorial_Tap_Btn, row->tap);
}
