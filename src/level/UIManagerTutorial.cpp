// The in-level tutorial: the HUD's overlay shows the present step of the lesson of the level being
// played. What each step shows and does is a row of the table in HudTutorialSteps.cpp; the kitchen's
// tutorial hooks, the spawner, the coin animation, the booster panel and the level-complete panel move
// the step on and call TutorailHandler, and the overlay's tap control calls it through Tuto_Continue.
#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/CoinAnimation.h"
#include "kitchen/CustomerHandler.h"
#include "level/HudLessonLock.h"
#include "level/HudParts.h"
#include "level/HudTutorialSteps.h"
#include "level/LessonHint.h"
#include "level/LessonPointer.h"
#include "level/UIManager.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"

using hud::SetActive;

namespace {

using hud_tutorial::Aim;
using hud_tutorial::Step;
using hud_tutorial::Switch;

void Apply(const engine::Ref<engine::Object>& o, Switch s) {
    if (s != Switch::Keep) SetActive(o, s == Switch::On);
}

// The arrow and the ring shown or hidden as the row's aim says.
void Show(const engine::Ref<engine::Object>& o, hud_tutorial::Aim aim) {
    if (o && aim != hud_tutorial::Aim::Keep) o->SetActive(aim == hud_tutorial::Aim::Shown);
}

}  // namespace

void UIManager::Tuto_Continue() { TutorailHandler(); }

void UIManager::TutorailHandler() {
    // While a step waits for one control, only that control acts.
    if (MainMenuInterface::isTutorial) hud_lesson::LockTaps(*this);
    for (;;) {
        HideAds();
        if (!MainMenuInterface::isTutorial) return;
        if (Tutorial_Prompt)
            if (auto* group = Tutorial_Prompt->Get<engine::CanvasGroup>()) group->blocksRaycasts = true;
        const Step* row = hud_tutorial::Find(hud_tutorial::Steps(), AccessVariables::LevelValue,
                                             MainMenuInterface::tuto_Count);
        if (row == nullptr || !ShowTutorialStep(*row)) return;
    }
}

void UIManager::ShowTapHint(int current) {
    if (!Tutorial_Box) return;
    // A tap on the overlay's tap control runs the step then current: it goes on when that step is another
    // one with a row.
    const auto* group = Tutorial_Prompt ? Tutorial_Prompt->Get<engine::CanvasGroup>() : nullptr;
    const bool goesOn =
        MainMenuInterface::isTutorial && current != shownStep_ && Tutorial_Tap_Btn &&
        Tutorial_Tap_Btn->activeSelf() && group && group->blocksRaycasts &&
        hud_tutorial::Find(hud_tutorial::Steps(), AccessVariables::LevelValue, current) != nullptr;
    const bool said = Tutorial_Text && Tutorial_Text->text == "Tap to continue";
    lesson_hint::Show(Tutorial_Box->object(), goesOn && !said);
}

void UIManager::TutorialWait() {
    if (const Step* row = hud_tutorial::Find(hud_tutorial::DelayedSteps(), 0, MainMenuInterface::tuto_Count))
        ShowTutorialStep(*row);
}

bool UIManager::ShowTutorialStep(const Step& row) {
    using namespace hud_tutorial;
    if ((row.effects & kStopCombo) && iscombo) StopCoroutine(VELMORRA_OWN(ComboStart_Timer));

    // The drawing; parts the screen lacks are skipped.
    Apply(Tutorial_Prompt, row.overlay);
    if (Tutorial_Prompt && row.block != Switch::Keep)
        if (auto* group = Tutorial_Prompt->Get<engine::CanvasGroup>())
            group->blocksRaycasts = row.block == Switch::On;
    Apply(Tutorail_Bg, row.dim);
    Apply(Tutorial_Tap_Btn, row.tap);
    engine::Vec3 rest = boxRest_;
    if (Tutorial_Box) {
        engine::Object& box = Tutorial_Box->object();
        if (row.effects & kMirrorBox) {
            box.SetLocalScale({-1, 1, 1});
            if (box.childCount() > 0) box.GetChild(0)->SetLocalScale({-1, 1, 1});
        }
        if (!boxRestKnown_) {
            boxRest_ = box.localPosition();
            boxRestKnown_ = true;
            rest = boxRest_;
        }
        if (row.box != Switch::Keep) box.SetActive(row.box == Switch::On);
    }
    if (row.text != nullptr) hud::SetText(Tutorial_Text, row.text);
    shownStep_ = row.step;
    ShowTapHint(row.next >= 0 ? row.next : MainMenuInterface::tuto_Count);
    // The arrow and the ring go on the row's target, and the box rests clear of it.
    if (auto* pointer = Tutorial_Prompt ? Tutorial_Prompt->Get<lesson::Pointer>() : nullptr) {
        if (row.aim == Aim::Hidden) pointer->Forget();
        if (row.aim == Aim::Shown || row.aim == Aim::Parked) rest = pointer->Point(row.target, boxRest_);
    }
    Show(Tutorial_Arrow, row.aim);
    Show(Tutorial_BlackImage, row.aim);
    if (Tutorial_Box) {
        if (row.effects & kMoveBox) Tutorial_Box->object().SetLocalPosition(rest);
        SlideBoxIn(*Tutorial_Box, row.clip, rest);
    }
    if (row.effects & kCloseRecipeBoard) SetActive(Recipe_Prompt, false);

    // What the step does.
    if (row.effects & kSeatCustomer)
        if (auto* spawner = engine::FindComponent<CustomerHandler>("CustomerController");
            engine::Present(spawner, "UIManager", "CustomerHandler"))
            spawner->TutorialHandler();
    if (row.effects & kFreeSeats)
        if (auto* coins = engine::FindComponent<CoinAnimation>("EarnCoinsPositions");
            engine::Present(coins, "UIManager", "CoinAnimation"))
            coins->Tutorial_Customer_Swan();

    if ((row.effects & kRestartCombo) && iscombo) {
        // One combo timer at a time: a timer still running is replaced.
        StopCoroutine(VELMORRA_OWN(ComboStart_Timer));
        StartCoroutine(VELMORRA_OWN(ComboStart_Timer));
    }
    if (row.effects & kEndLesson) {
        MainMenuInterface::SetTutorialRunning(false);
        if (engine::Present(gamedata, "UIManager", "GameData")) gamedata->SaveTutorial_Level(row.key, true);
        SetActive(Pause_btn, true);
    }
    if ((row.effects & kStoryFinish) && engine::Present(gamedata, "UIManager", "GameData"))
        gamedata->SaveStoryFinish(true);
    if (row.effects & kAchievement) {
        if (engine::Present(gamedata, "UIManager", "GameData")) gamedata->Achivement_1 = 1;
        engine::PlayerPrefs::SetInt("Achivement_1", 1);
    }
    if ((row.effects & kGrantInstantServe) && engine::Present(gamedata, "UIManager", "GameData") &&
        gamedata->LoadInstantServe() < 1)
        gamedata->SaveInstantServe(1);
    if (row.effects & kCloseBoosterPrompt) {
        SetActive(Booster_Prompt, false);
        ParticleActivate();
        IsBooterPrompt = false;
        isPrompt = false;
    }
    if (row.effects & kWaitThenShow) Invoke(VELMORRA_OWN(TutorialWait), kWaitSeconds);

    if (row.next >= 0) MainMenuInterface::SetTutorialStep(row.next);
    return (row.effects & kGoOn) != 0;
}
