/*
 * Turns taps on the test kitchen's places into walks for the chef, and lets the customer take an
 * omelette from him. The OnTap methods go through QueueWalk, which appends a walk target and
 * overwrites the queue's single tap ID; the chef later calls back through ChefReachedUten or
 * ChefReachedCust. Each place's Start has to find the queue before a tap can use it.
 */
#include "kitchen/prototype/PrototypePlaces.h"

#include <string>

#include "kitchen/PositionController.h"
#include "kitchen/prototype/ChefService.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace prototype {

PositionController& RequireTapQueue(const char* who) {
    engine::Object* level = engine::Find("PositionController");
    // The line after this one uses level unchecked, so it relies on Fail not returning.
    if (level == nullptr) engine::Fail(std::string(who) + " needs the object \"PositionController\"");
    return level->Require<PositionController>();
}

bool QueueWalk(PositionController& queue, int posId, int tapId, const engine::Object& tapped) {
    engine::Object* walkTarget = queue.ServePosition(posId);
    // Checked before the queue is touched, so a failed tap leaves an earlier tap's walk and ID as
    // they were.
    if (walkTarget == nullptr) {
        engine::Debug::LogWarning("\"" + tapped.name() + "\" has no serve position " + std::to_string(posId));
        return false;
    }
    queue.ServePos.emplace_back(walkTarget);
    queue.isclick = true;
    queue.WhichItemClickID = tapId;
    return true;
}

}  // namespace prototype

// ---------------------------------------------------------------- stands

int PickItem::ItemOf(const std::string& name) {
    if (name == "egg") return ChefService::kEgg;
    if (name == "burger") return ChefService::kBurger;
    if (name == "corn") return ChefService::kCorn;
    return 0;
}

void PickItem::Start() { pc = &prototype::RequireTapQueue("a stand"); }

// A stand with an unknown name still queues the walk, with tap ID 0, and the chef's Dispatch then
// takes its default case.
void PickItem::OnTap() { prototype::QueueWalk(*pc, kServePosition, ItemOf(object().name()), object()); }

// ---------------------------------------------------------------- drop place

void DropItm::Start() { PosC = &prototype::RequireTapQueue("the drop place"); }

void DropItm::OnTap() { prototype::QueueWalk(*PosC, kServePosition, ChefService::kDrop, object()); }

// ---------------------------------------------------------------- machine places

void OrderPlace::Start() {
    PosC = &prototype::RequireTapQueue("a machine place");
    utensil = Utensils::Null;
}

void OrderPlace::OnTap() {
    if (!prototype::QueueWalk(*PosC, PosID, WhichUtensilClick, object())) return;
    // The state changes at the tap, not when the chef arrives. Further taps queue more walks but
    // leave it alone, and a tap that could not be queued never gets here.
    if (utensil == Utensils::Null) utensil = Utensils::CookingStart;
}

engine::Routine OrderPlace::BakedItem() {
    engine::Debug::Log("BakedItem " + object().name());
    co_await engine::Seconds(10);
    // The picture is examined after the wait, so a place that no longer shows Sprite_2 by then
    // keeps what it shows.
    if (auto* picture = object().Get<engine::SpriteRenderer>(); picture && picture->sprite == Sprite_2)
        picture->sprite = Sprite_3;
}

// ---------------------------------------------------------------- customer place

void ServeItems::Start() {
    PosC = &prototype::RequireTapQueue("the customer place");
    engine::Object* chef = engine::Find("chef");
    // A missing chef is tolerated here, unlike a missing queue: ChefReachedCust then finds no hand
    // and returns.
    Cs = chef ? chef->Get<ChefService>() : nullptr;
    customer = world().FindWithTag("customer");
}

void ServeItems::OnTap() { prototype::QueueWalk(*PosC, PosID, WhichCustomerClick, object()); }

void ServeItems::ChefReachedCust() {
    engine::Object* hand = Cs ? Cs->ItemInHand2.get() : nullptr;
    if (hand == nullptr || !hand->CompareTag("omelette")) return;
    engine::Debug::Log("omlette in right hand");
    // The order is sought under the object tagged "customer", which need not be the one this
    // component sits on.
    engine::Object* order = customer ? customer->Child("order") : nullptr;
    if (order == nullptr) return;
    for (int i = 0; i < order->childCount(); ++i) {
        engine::Object* dish = order->GetChild(i);
        // The loop runs on after a match, so further dishes with the same tag are switched off
        // too. One match is enough to hide the whole order; without one, the order and the hand's
        // picture stay.
        if (dish->tag() != hand->tag()) continue;
        engine::Debug::Log("tag match");
        dish->SetActive(false);
        if (auto* picture = hand->Get<engine::SpriteRenderer>()) picture->SetEnabled(false);
        order->SetActive(false);
    }
}
