/*
 * A tap is ignored while input is delayed, during the tutorial or under an open prompt; otherwise
 * the sprites in the object's hierarchy are enabled and the object itself is queued as walk
 * target, with 0 as its ID.
 */
#include "kitchen/GettingPos.h"

#include <vector>

#include "kitchen/PositionController.h"
#include "kitchen/UIManagerInterface.h"
#include "platform/UI.h"
#include "shared/MainMenuInterface.h"

void GettingPos::Awake() { pc = PositionController::Find(); }

void GettingPos::OnTap() {
    if (!engine::Present(pc, "GettingPos", "PositionController") || pc->DelayInput ||
        MainMenuInterface::isTutorial)
        return;
    if (UIManagerInterface::Instance && UIManagerInterface::Instance->isPrompt) return;
    std::vector<engine::SpriteRenderer*> pictures;
    object().GetAllInChildren(pictures);
    for (engine::SpriteRenderer* picture : pictures) picture->SetEnabled(true);
    pc->QueueTapTarget(object(), 0);
}
