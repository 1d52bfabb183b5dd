/*
 * Keeps one item with its cost on the shelf and moves it between shelf and chef. OnTap queues the
 * walk under the shelf's own tap ID, and StorageStateStart does the move on arrival. Store and
 * Give work on references to the chef's hand fields, so both hands share the same code.
 * StorageContainValue decides between taking and giving and must be 0 whenever the shelf is empty.
 */
#include "kitchen/StorageHandler.h"

#include <string>

#include "kitchen/ChefHandler.h"
#include "kitchen/PositionController.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"

namespace {

constexpr char kStoredPictures[] = "Food objects/";

// A product: what an empty shelf takes (raw ingredients are 1 to 29, the burnt item is 110).
bool IsProduct(int value) { return value > 100 && value != StorageHandler::kBurntItem; }

void SetPicture(engine::Ref<engine::Object>& holder, const std::string& sprite) {
    if (!holder) return;
    if (auto* picture = holder->Get<engine::SpriteRenderer>()) {
        picture->sprite = sprite;
        picture->SetEnabled(!sprite.empty());
    }
}

}  // namespace

void StorageHandler::Awake() {
    PosID = kServePosition;
    LookUpLevelObjects();
    storageobject = object().Find("Rect/storeditem");
    rect = storageobject ? storageobject->parent() : nullptr;
    ShowStored(false);
}

void StorageHandler::LookUpLevelObjects() {
    if (!pc)
        if (engine::Object* level = engine::Find("PositionController")) pc = level->Get<PositionController>();
    if (!ch)
        if (engine::Object* chef = engine::Find("chef")) ch = chef->Get<ChefHandler>();
}

bool StorageHandler::FindLevelObjects() {
    LookUpLevelObjects();
    // Asked before the chef and kept in a variable, so that both objects are checked even when one
    // of them is missing.
    const bool queue = engine::Present(pc, "StorageHandler", "PositionController");
    return engine::Present(ch, "StorageHandler", "ChefHandler") && queue;
}

void StorageHandler::OnTap() {
    if (!FindLevelObjects()) return;
    // An open prompt does not stop the shelf; the input lock and the tutorial do.
    if (pc->DelayInput || MainMenuInterface::isTutorial) return;
    const std::optional<int> tapId = kitchen::TapIdOf(object());
    engine::Object* walkTarget = pc->ServePosition(PosID);
    if (!tapId || walkTarget == nullptr) return;
    pc->QueueTapTarget(*walkTarget, *tapId);
}

void StorageHandler::StorageStateStart() {
    if (!FindLevelObjects()) return;
    ChefHandler& chef = *ch;
    if (StorageContainValue == 0) {
        if (IsProduct(chef.RightHandValue))
            FreeRightHand();
        else if (IsProduct(chef.LeftHandValue))
            FreeLeftHand();
    } else if (chef.RightHandValue == 0) {
        FillRightHand();
        // Give has emptied the shelf by now, so Store overwrites nothing. With 309 on the shelf
        // and 2 in the left hand, the right hand gets 309 and the shelf keeps 2; an exchange also
        // takes raw ingredients, which an empty shelf refuses.
        if (chef.LeftHandValue != 0 && chef.LeftHandValue != kBurntItem) FreeLeftHand();
    } else if (chef.LeftHandValue == 0) {
        FillLeftHand();
        // The right hand is known to be full here, so only the burnt item has to be ruled out.
        if (chef.RightHandValue != kBurntItem) FreeRightHand();
    }
}

void StorageHandler::FreeRightHand() { Store(ch->RightHand, ch->RightHandValue, ch->RightHand_ItemCost); }
void StorageHandler::FreeLeftHand() { Store(ch->LeftHand, ch->LeftHandValue, ch->LeftHand_ItemCost); }
void StorageHandler::FillRightHand() { Give(ch->RightHand, ch->RightHandValue, ch->RightHand_ItemCost); }
void StorageHandler::FillLeftHand() { Give(ch->LeftHand, ch->LeftHandValue, ch->LeftHand_ItemCost); }

void StorageHandler::Store(engine::Ref<engine::Object>& holder, int& value, int& cost) {
    StorageContainValue = value;
    StorageContainCost = cost;
    SetPicture(holder, "");
    // The hand is cleared only after its value and cost are copied, because both parameters refer
    // to the chef's own fields.
    value = 0;
    cost = 0;
    SetPicture(storageobject, kStoredPictures + std::to_string(StorageContainValue));
    ShowStored(true);
}

void StorageHandler::Give(engine::Ref<engine::Object>& holder, int& value, int& cost) {
    value = StorageContainValue;
    cost = StorageContainCost;
    SetPicture(holder, kStoredPictures + std::to_string(StorageContainValue));
    SetPicture(storageobject, "");
    ShowStored(false);
    // Cleared last, since the hand's value, cost and picture are all read from these two fields.
    StorageContainValue = 0;
    StorageContainCost = 0;
}

void StorageHandler::ShowStored(bool shown) {
    if (storageobject) storageobject->SetActive(shown);
    if (rect) rect->SetActive(shown);
}
