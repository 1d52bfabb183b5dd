#include "kitchen/HandPosition.h"

#include "kitchen/ChefHandler.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace {

// Puts the holder into the anchor, at its centre, unturned, at the given size, drawn just over it.
void Hold(const engine::Ref<engine::Object>& holder, const engine::Ref<engine::Object>& anchor, float scale) {
    if (!holder || !anchor) return;
    holder->SetParent(anchor.get(), false);
    holder->SetLocalPosition({0, 0, 0});
    holder->SetLocalRotation(0);
    holder->SetLocalScale({scale, scale, scale});
    auto* held = holder->Get<engine::SpriteRenderer>();
    auto* hand = anchor->Get<engine::SpriteRenderer>();
    if (held && hand) held->sortingOrder = hand->sortingOrder + 1;
}

}  // namespace

void HandPosition::OnEnable() { Attach(kHeldScale); }

void HandPosition::AgainSet() { Attach(1.0f); }

void HandPosition::Attach(float scale) {
    // The chef is looked up once and kept while it lives: poses switch every time the chef stops.
    if (!chefhandler) {
        engine::Object* chef = engine::Find("chef");
        chefhandler = chef ? chef->Get<ChefHandler>() : nullptr;
    }
    if (!engine::Present(chefhandler, "HandPosition", "ChefHandler")) return;
    Hold(chefhandler->RightHand, RightHand, scale);
    Hold(chefhandler->LeftHand, LeftHand, scale);
}
