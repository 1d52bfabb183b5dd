/*
 * Turns a tap on a stand into a queued walk. Start resolves the level objects and reads the
 * ingredient ID from the stand's object; a tap then queues the stand's serve position with that ID
 * through QueuePickUp. During the tutorial a table of permitted taps decides whether the tap
 * counts and which step follows. PosID has to name a serve position the tap queue knows, otherwise
 * a warning is logged and no walk is queued.
 */
#include "kitchen/ItemHandler.h"

#include <string>

#include "data/Items_Price.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/PositionController.h"
#include "kitchen/UIManagerInterface.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/SoundManagerInterface.h"
#include "shared/TutorialSteps.h"

namespace {

// A missing child is passed over, so a stand may lack any of these markers.
void SetChildActive(engine::Object& o, const char* name, bool active) {
    if (engine::Object* child = o.Child(name)) child->SetActive(active);
}

// The HUD's step of the in-level tutorial, called by its name on the HUD's object.
void RunHudTutorial() {
    if (UIManagerInterface::Instance)
        UIManagerInterface::Instance->object().SendMessage(
            VELMORRA_METHOD(UIManagerInterface, TutorailHandler));
}

// The stand taps the tutorial lets through: at a level, at a step (kAny: any step), of a stand (0: any
// stand), and the step that follows (kAny: the step stays).
constexpr int kAny = -1;
struct TutorialTap {
    int level;
    int step;
    int stand;
    int next;
    bool runsHud;
};
// On level 2 at kTapPotatoStep only the potato stand gets through, and the step becomes
// kBothHeldStep. On level 3 any stand gets through at any step, and the step stays.
constexpr TutorialTap kTutorialTaps[] = {
    {1, tutorial::kTapEggStep, 0, tutorial::kTapPanStep, false},
    {2, tutorial::kTapEggLevel2Step, AccessVariables::Egg, tutorial::kPotatoShownStep, false},
    {2, tutorial::kTapPotatoStep, AccessVariables::Potato, tutorial::kBothHeldStep, false},
    {3, kAny, 0, kAny, false},
    {4, tutorial::kPickTomatoStep, AccessVariables::Tomato, tutorial::kTomatoToBoardStep, true},
    {4, tutorial::kPickEggStep, AccessVariables::Egg, tutorial::kTakeBackStep, true},
};

}  // namespace

void ItemHandler::Start() {
    engine::Object* level = engine::Find("PositionController");
    if (level == nullptr) engine::Fail("a stand needs the object \"PositionController\"");
    pc = level->Get<PositionController>();  // without a tap queue the stand takes no taps
    access_var = &level->Require<AccessVariables>();
    engine::Object* gameData = engine::Find("GameData");
    engine::Object* prices = gameData ? gameData->Child("ItemPrice") : nullptr;
    if (prices == nullptr) engine::Fail("a stand needs the object \"GameData/ItemPrice\"");
    itemPrice = &prices->Require<Items_Price>();

    SetChildActive(object(), "Tick", false);
    SetChildActive(object(), "ItemUnlock", false);
    SetChildActive(object(), "Shine", false);

    // Without an ID the stand stays in the scene, but its taps never queue a walk.
    ingredient_ = kitchen::TapIdOf(object());
    if (!ingredient_)
        engine::Debug::LogWarning("the stand \"" + object().name() + "\" is not named by an ID");
    // A raised price for a premium apple or donut is already there; it stays.
    if (ingredient_ == AccessVariables::Apple)
        access_var->dict_Cost.try_emplace("14", std::to_string(itemPrice->Apple_Price));
    if (ingredient_ == AccessVariables::Donut)
        access_var->dict_Cost.try_emplace("29", std::to_string(itemPrice->Donut_Price));
}

void ItemHandler::OnTap() {
    if (!engine::Present(pc, "ItemHandler", "PositionController") || pc->DelayInput) return;
    if (UIManagerInterface::Instance && UIManagerInterface::Instance->isPrompt) return;
    if (MainMenuInterface::isTutorial) {
        TutorialHandler();
        return;
    }
    PlaySound("ItemClick");
    // The click sounds for each tap that gets this far, while the tick and the animation wait for
    // a walk that was really queued.
    if (!QueuePickUp()) return;
    SetChildActive(object(), "Tick", true);
    if (auto* clip = object().Get<engine::Animation>(); clip && !clip->defaultClip().empty()) clip->Play();
}

void ItemHandler::TutorialHandler() {
    PlaySound("ItemClick");
    // The ID is dereferenced in the loop, so an empty one has to end the method here.
    if (!ingredient_) return;
    for (const TutorialTap& tap : kTutorialTaps) {
        if (tap.level != AccessVariables::LevelValue) continue;
        if (tap.step != kAny && tap.step != MainMenuInterface::tuto_Count) continue;
        if (tap.stand != 0 && tap.stand != *ingredient_) continue;
        QueuePickUp();
        // The step is set before the HUD's handler is called, so the handler meets the new step.
        if (tap.next != kAny) MainMenuInterface::SetTutorialStep(tap.next);
        if (tap.runsHud) RunHudTutorial();
        // One tap uses one row at most. Going on would compare the later rows with the step just
        // set, and the same tap could match again.
        return;
    }
}

bool ItemHandler::QueuePickUp() {
    if (!ingredient_) return false;
    // HideItems fills PosID from the layout table when the kitchen opens.
    engine::Object* walkTarget = pc->ServePosition(PosID);
    if (walkTarget == nullptr) {
        engine::Debug::LogWarning("the stand \"" + object().name() + "\" has no serve position " +
                                  std::to_string(PosID));
        return false;
    }
    pc->QueueTapTarget(*walkTarget, *ingredient_);
    return true;
}
