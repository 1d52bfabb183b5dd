/*
 * Works out, from the current level and tutorial step, which HUD controls and prompts a lesson
 * leaves usable. Allowed builds that answer from the state at the moment of the call, and LockTaps
 * hands the function itself to the lesson lock.
 */
#include "level/HudLessonLock.h"

#include <string>

#include "kitchen/AccessVariables.h"
#include "level/UIManager.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/TutorialSteps.h"

namespace hud_lesson {
namespace {

using lesson_lock::Add;
using lesson_lock::Under;
using tutorial::kLevel1NextStep;
using tutorial::kLevel2NextStep;
using tutorial::kLevel8NextStep;
using tutorial::kOpenRowStep;
using tutorial::kTapBoosterStep;
using tutorial::kUseStep;

}  // namespace

// An empty result means that no step here restricts the HUD, which differs from a result that
// holds a list of controls.
std::optional<lesson_lock::Allowed> Allowed(const UIManager& hud) {
    if (!MainMenuInterface::isTutorial) return std::nullopt;
    lesson_lock::Allowed a;
    const int key = AccessVariables::LevelValue, step = MainMenuInterface::tuto_Count;
    // Level and step must match as a pair.
    if ((key == 1 && step == kLevel1NextStep) || (key == 2 && step == kLevel2NextStep) ||
        (key == 8 && step == kLevel8NextStep)) {
        // The results panel's Next; after the cards, Home too.
        Add(a.controls, hud.LevelComplete_Next_Btn.get());
        if (step != kLevel1NextStep)
            Add(a.controls, Under(hud.LevelComplete, "Panel/LevelComplete_Home_Btn"));
    } else if (key == 9 && step == kTapBoosterStep) {
        Add(a.controls, hud.Booster_Btn_Image.get());
    } else if (key == 9 && (step == kOpenRowStep || step == kUseStep)) {
        // The Instant Serve row, then its use button; closing the panel goes back to 41.
        Add(a.controls,
            Under(hud.Booster_Prompt,
                  step == kOpenRowStep ? "Panel/InstantServe" : "Panel/InstantServe/SubPrompt/Use_btn"));
        Add(a.controls, Under(hud.Booster_Prompt, "Panel/Close_Btn"));
        // A prompt, not a control, so it goes in the separate list.
        Add(a.prompts, hud.PurchaseFail_prompt.get());
    } else {
        return std::nullopt;
    }
    return a;
}

void LockTaps(UIManager& hud) { lesson_lock::InstallFor(hud, &Allowed); }

}  // namespace hud_lesson
