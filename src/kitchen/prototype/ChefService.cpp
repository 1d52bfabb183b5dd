/*
 * Moves the chef through the walk targets of the tap queue and carries out the queue's tap ID on
 * arrival. While isclick is set and a target is queued, Update takes one step through MovePos;
 * once he stands on the target, Arrive removes it and Dispatch acts on WhichItemClickID. Pick-ups
 * and drops change a hand's display, value and state together. Start has to run before Update,
 * because it finds the queue that Update reads.
 */
#include "kitchen/prototype/ChefService.h"

#include <string>

#include "kitchen/PositionController.h"
#include "kitchen/prototype/PrototypePlaces.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace {
constexpr float kOnTarget = 1e-10f;  // squared distance below which the chef stands on his target
}  // namespace

void ChefService::Start() {
    pc = &prototype::RequireTapQueue("the chef");
    ItemInHand1 = object().Child("ItemInHand1");
    ItemInHand2 = object().Child("ItemInHand2");
    Hide(ItemInHand1);
    Hide(ItemInHand2);
    Hand = 0;
    setHandPos1 = SetHandPos1::Empty;
    setHandPos2 = SetHandPos1::Empty;
}

void ChefService::Update() {
    if (!pc->isclick || pc->ServePos.empty()) return;
    // A walk target that is gone counts as reached where the chef stands.
    const engine::Object* target = pc->ServePos.front().get();
    const engine::Vec3 here = object().position();
    MovePos(here, target ? target->position() : here, FloatMovement);
}

void ChefService::MovePos(engine::Vec3 /*pos1*/, engine::Vec3 pos2, bool /*fmovement*/) {
    const engine::Vec3 here = object().position();
    // The step that brings him onto the target does not count as the arrival. That follows in a
    // later Update, which finds the squared distance under 1e-10, that is, less than 0.00001
    // units.
    if ((pos2 - here).sqrMagnitude() >= kOnTarget) {
        object().SetPosition(engine::MoveTowards(here, pos2, kWalkSpeed * engine::Time::deltaTime()));
        return;
    }
    Arrive();
}

void ChefService::Arrive() {
    PositionController& queue = *pc;
    queue.isclick = false;
    if (queue.ServePos.empty()) return;
    if (engine::Object* target = queue.ServePos.front().get()) {
        std::vector<engine::SpriteRenderer*> pictures;
        target->GetAllInChildren(pictures);
        // The second picture found on the target is switched off; a target with one picture or
        // none is left as it is.
        if (pictures.size() >= 2) pictures[1]->SetEnabled(false);
    }
    queue.ServePos.erase(queue.ServePos.begin());
    // Set again so that the next Update walks on to the following target. With none left, Update
    // stops at the empty queue.
    queue.isclick = true;
    Dispatch();
}

void ChefService::Dispatch() {
    // A reference, so that setting id to 0 clears the queue's own field. Targets pile up but the
    // ID does not: egg and then burger tapped before he arrives leave two targets and ID 2. The
    // first arrival picks up the burger and clears the ID; the second finds 0 and ends in the
    // default case.
    int& id = pc->WhichItemClickID;
    switch (id) {
        case kEgg:
        case kBurger:
        case kCorn:
            // With both hands full the ID stays, so the next arrival tries the same pick-up again
            // unless another tap has replaced it.
            if (PickUp(id)) id = 0;
            break;
        case kDrop:
            if (DropOne()) id = 0;
            break;
        case kFrypan:
            if (OrderPlace* place = Frypan ? Frypan->Get<OrderPlace>() : nullptr) place->ChefReachedUten();
            id = 0;
            break;
        case kBoiler:
            // The ID stays: every later arrival reaches the boiler again until another tap.
            if (OrderPlace* place = Boiler ? Boiler->Get<OrderPlace>() : nullptr) place->ChefReachedUten();
            break;
        case kCustomer:
            if (ServeItems* serve = Customer2 ? Customer2->Get<ServeItems>() : nullptr)
                serve->ChefReachedCust();
            break;
        default:
            engine::Debug::Log("pc.WhichItemClickID_0= " + std::to_string(id));
            id = 0;
            break;
    }
}

bool ChefService::PickUp(int item) {
    if (setHandPos2 == SetHandPos1::Empty) {
        Show(ItemInHand2, item);
        ItemInHand2Value = item;
        setHandPos2 = SetHandPos1::Full;
        return true;
    }
    if (setHandPos1 == SetHandPos1::Empty) {
        Show(ItemInHand1, item);
        ItemInHand1Value = item;
        setHandPos1 = SetHandPos1::Full;
        return true;
    }
    return false;
}

bool ChefService::DropOne() {
    // With both hands full and Hand 0, the right hand is emptied and Hand becomes 1. If a pick-up
    // then refills the right hand, the next drop empties the left and Hand returns to 0. A drop
    // with one hand full also gives the next turn to the right hand.
    const bool left = setHandPos1 == SetHandPos1::Full;
    const bool right = setHandPos2 == SetHandPos1::Full;
    if (left && right) {
        // Both full: the hands take turns, the right hand first.
        if (Hand == 0) {
            EmptyRight();
            Hand = 1;
        } else {
            EmptyLeft();
            Hand = 0;
        }
    } else if (left) {
        EmptyLeft();
        Hand = 0;
    } else if (right) {
        EmptyRight();
        Hand = 0;
    } else {
        return false;
    }
    return true;
}

void ChefService::Show(const engine::Ref<engine::Object>& display, int item) {
    if (!display) return;
    auto* picture = display->Get<engine::SpriteRenderer>();
    if (picture == nullptr) return;
    // Item 1 reads entry 0. An item of 0 would wrap to the largest size_t and fail the range check
    // below, instead of reading before the list.
    const auto index = static_cast<std::size_t>(item - 1);
    // An item without a picture in the list is held all the same, shown without one.
    picture->sprite = index < ItemSprite.size() ? ItemSprite[index] : std::string();
    picture->SetEnabled(true);
}

void ChefService::Hide(const engine::Ref<engine::Object>& display) {
    if (!display) return;
    if (auto* picture = display->Get<engine::SpriteRenderer>()) picture->SetEnabled(false);
}

void ChefService::EmptyLeft() {
    Hide(ItemInHand1);
    ItemInHand1Value = 0;
    setHandPos1 = SetHandPos1::Empty;
}

void ChefService::EmptyRight() {
    Hide(ItemInHand2);
    ItemInHand2Value = 0;
    setHandPos2 = SetHandPos1::Empty;
}
