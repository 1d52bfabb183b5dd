// The menu tutorial's step calls. The hub, the map, the level prompt and the store call
// TutorailHandler after they move a menu step on; the overlay's tap button calls Tuto_Continue. Half a
// second later TutorialWait shows the step that is current then, from the table of MenuTutorialSteps.cpp.
// A screen without the overlay still gets each step's stored part.
#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "level/HudTutorialSteps.h"
#include "menu/MainMenu.h"
#include "menu/MenuTutorialSteps.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace {

// The first object of that name under the root, searched depth first.
engine::Object* FindByName(engine::Object* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->name() == name) return root;
    for (int k = 0; k < root->childCount(); ++k)
        if (engine::Object* found = FindByName(root->GetChild(k), name)) return found;
    return nullptr;
}

}  // namespace

void MainMenu::TutorailHandler() {
    SetActive(Tutorial_Prompt, false);
    Invoke("TutorialWait", 0.5f);
}

void MainMenu::Tuto_Continue() { TutorailHandler(); }

void MainMenu::TutorialWait() {
    using menu_tutorial::Step;
    HideAds();
    if (!isTutorial) return;
    engine::CanvasGroup* group = Tutorial_Prompt ? Tutorial_Prompt->Get<engine::CanvasGroup>() : nullptr;
    if (group) group->blocksRaycasts = true;
    const Step* row = menu_tutorial::Find(AccessVariables::LevelValue, tuto_Count);
    if (row == nullptr) return;
    switch (row->kind) {
        case Step::Kind::Hide:
            SetActive(Tutorial_Prompt, false);
            return;
        case Step::Kind::End:
            isTutorial = false;
            if (gamedata) gamedata->SaveTutorial_Card(row->card);
            Move_Lev3 = row->moveLevel;
            return;
        case Step::Kind::Show:
            break;
    }
    SetActive(Tutorial_Prompt, true);
    if (group) group->blocksRaycasts = false;  // taps reach the menu
    SetActive(Tutorail_Bg, false);
    if (Tutorial_Box) {
        Tutorial_Box->object().SetActive(row->text != nullptr);
        if (row->text != nullptr) {
            if (!boxRestKnown_) {
                boxRest_ = Tutorial_Box->object().localPosition();
                boxRestKnown_ = true;
            }
            hud_tutorial::SlideBoxIn(*Tutorial_Box, hud_tutorial::Clip::LeftToRight, boxRest_);
            if (Tutorial_Text) Tutorial_Text->text = row->text;
        }
    }
    if (Tutorial_Arrow) {
        Tutorial_Arrow->SetActive(true);
        Tutorial_Arrow->SetLocalPosition(row->arrow);
        Tutorial_Arrow->SetLocalRotation(row->angle);
    }
    if (Tutorial_BlackImage) {
        engine::Vec3 place = row->place;
        if (row->light == Step::Light::AtObject) {
            engine::Object* target = std::string_view(row->object) == "Store_Btn_Image"
                                         ? Store_Btn_Image.get()
                                         : FindByName(LevelScreen.get(), row->object);
            if (target) place = target->localPosition();
        }
        Tutorial_BlackImage->SetActive(row->light != Step::Light::HiddenAt);
        Tutorial_BlackImage->SetLocalPosition(place);
        Tutorial_BlackImage->SetLocalScale(row->scale);
    }
    SetActive(Tutorial_Tap_Btn, row->tap);
}
