/*
 * Drives how one store item reacts when it enters or leaves a trigger zone. The trigger handlers
 * write the shared state, `count` for the direction and `target` for the scale, and then restart
 * ZoomIn_ZoomOut, which reads both anew each frame; SubPrompt follows SubPrompt_Target in the same
 * way. That state must therefore be written before Restart is called. ShowDescription picks the
 * panel of the open tab and fills it for the item, once on entering and again on each frame of
 * zooming in.
 */
#include "store/ColliderTest.h"

#include <string>

#include "menu/MainMenu.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "store/MachinePurchased.h"
#include "store/StoreDescHandler.h"
#include "store/StoreHandler.h"

MachinePurchased* ColliderTest::Item() const { return object().Get<MachinePurchased>(); }

StoreHandler* ColliderTest::Store() {
    // Looked up on first need, so a trigger that comes before Start still finds the store. The
    // result can be null, which the callers test.
    if (!storehandler) Start();
    return storehandler.get();
}

void ColliderTest::Start() {
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
    if (engine::Present(mainmenu, "ColliderTest", "MainMenu") && mainmenu->MachineStore_Prompt)
        storehandler = mainmenu->MachineStore_Prompt->Get<StoreHandler>();
}

void ColliderTest::Restart(engine::MethodName routine) {
    // The running copy is stopped first. Two copies would both move the object in one frame and so
    // double its speed.
    StopCoroutine(routine);
    StartCoroutine(routine);
}

void ColliderTest::SlideSubPanel(MachinePurchased& item, const StoreHandler& store, bool in) {
    const bool sub =
        store.store == StoreHandler::Store_Boosters || store.store == StoreHandler::Store_Primium;
    // On the other tabs, and for a locked item, neither the panel nor the glow is touched.
    if (!sub || item.islocked) return;
    if (item.SubPrompt) {
        const engine::Vec3 p = item.SubPrompt->localPosition();
        // Only y changes, to -47 in or 20 out. With x and z taken from the panel itself, the
        // distance SubPrompt measures is purely vertical.
        SubPrompt_Target = {p.x, in ? kSubIn : kSubOut, p.z};
    }
    if (item.Glow)
        if (auto* glow = item.Glow->Get<engine::Animation>()) {
            if (in)
                glow->Play();
            else
                glow->Stop();
        }
    Restart(VELMORRA_OWN(SubPrompt));
}

void ColliderTest::OnTriggerEnter(engine::Component& /*other*/) {
    MachinePurchased* item = Item();
    StoreHandler* store = Store();
    if (!engine::Present(item, "ColliderTest", "MachinePurchased") ||
        !engine::Present(store, "ColliderTest", "StoreHandler"))
        return;
    count = 1;
    target = {kInScale, kInScale, kInScale};
    // A locked item keeps its overlay even in the zone.
    if (!item->islocked && item->Locked) item->Locked->SetActive(false);
    if (item->Shadow) item->Shadow->SetActive(true);
    SlideSubPanel(*item, *store, true);
    Restart(VELMORRA_OWN(ZoomIn_ZoomOut));
    ShowDescription();
}

void ColliderTest::OnTriggerExit(engine::Component& /*other*/) {
    MachinePurchased* item = Item();
    StoreHandler* store = Store();
    if (!engine::Present(item, "ColliderTest", "MachinePurchased") ||
        !engine::Present(store, "ColliderTest", "StoreHandler"))
        return;
    // Besides choosing the faster rate, -1 ends the description refresh in the zoom routine, so
    // the panels hidden below stay hidden as far as this item goes.
    count = -1;
    // All four panels are hidden, whichever item filled them. If a neighbour has already entered,
    // its own running zoom shows its panel again on its next frame.
    for (auto* panel :
         {&store->Card_Coin_Desc, &store->Utensil_Desc, &store->Food_Desc, &store->Primium_Booster_Desc})
        if (*panel) (*panel)->SetActive(false);
    target = {kOutScale, kOutScale, kOutScale};
    if (item->Locked) item->Locked->SetActive(true);
    if (item->Shadow) item->Shadow->SetActive(false);
    SlideSubPanel(*item, *store, false);
    Restart(VELMORRA_OWN(ZoomIn_ZoomOut));
}

// Each frame covers a share of the remaining way: at dt 0.02 zooming in takes 0.02 * 4 = 0.08 of
// it, so 0.8 becomes 0.816. Clamp01 keeps a long frame, 0.25 s or more here, from overshooting the
// target.
engine::Routine ColliderTest::ZoomIn_ZoomOut() {
    for (;;) {
        const engine::Vec3 s = object().localScale();
        // Exactly there; each step covers only a share of what remains, so zooming in rarely gets there.
        if ((s - target).magnitude() == 0) {
            count = 0;
            co_return;
        }
        const float dt = world().deltaTime();
        if (count == 1) {
            object().SetLocalScale(engine::Lerp(s, target, engine::Clamp01(dt * kZoomIn)));
            ShowDescription();
        } else if (count == -1) {
            object().SetLocalScale(engine::Lerp(s, target, engine::Clamp01(dt * kZoomOut)));
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ColliderTest::SubPrompt() {
    MachinePurchased* item = Item();
    if (item == nullptr || !item->SubPrompt) co_return;
    engine::Ref<engine::Object> sub = item->SubPrompt;
    // The panel is tested again after every wait, in case it has gone meanwhile. The slide ends
    // within 0.5 units without a final jump, so a panel sent to -47 may rest at about -46.5.
    while (sub && (sub->localPosition() - SubPrompt_Target).magnitude() > kSubArrival) {
        sub->SetLocalPosition(engine::Lerp(sub->localPosition(), SubPrompt_Target,
                                           engine::Clamp01(world().deltaTime() * kSubRate)));
        co_await engine::NextFrame();
    }
}

void ColliderTest::ShowDescription() {
    MachinePurchased* item = Item();
    StoreHandler* store = Store();
    if (!engine::Present(item, "ColliderTest", "MachinePurchased") ||
        !engine::Present(store, "ColliderTest", "StoreHandler"))
        return;
    // The object's name must contain the tab's word, or no panel is shown or changed for it.
    const std::string& name = object().name();
    engine::Ref<engine::Object>* panel = nullptr;
    const char* word = nullptr;
    switch (store->store) {
        case StoreHandler::Store_Utensil:
            panel = &store->Utensil_Desc, word = "Machine";
            break;
        case StoreHandler::Store_Primium:
            // Matched letter by letter against object names, so this spelling and theirs must
            // change together.
            panel = &store->Primium_Booster_Desc, word = "Primimum";
            break;
        case StoreHandler::Store_Food:
            panel = &store->Food_Desc, word = "Food";
            break;
        case StoreHandler::Store_Boosters:
            panel = &store->Primium_Booster_Desc, word = "Booster";
            break;
        case StoreHandler::Store_Cards:
            panel = &store->Card_Coin_Desc, word = "Cards";
            break;
        default:
            return;
    }
    if (name.find(word) == std::string::npos || !*panel) return;
    // Compares the objects, not the four slots, so a panel that is referenced from two slots is
    // not hidden just before it is shown.
    for (auto* other :
         {&store->Card_Coin_Desc, &store->Utensil_Desc, &store->Food_Desc, &store->Primium_Booster_Desc})
        if (*other && other->get() != panel->get()) (*other)->SetActive(false);
    (*panel)->SetActive(true);
    auto* desc = (*panel)->Get<StoreDescHandler>();
    if (!engine::Present(desc, "ColliderTest", "StoreDescHandler")) return;
    // Only the last part of the sprite's path is handed on, or an empty string without a card
    // picture.
    const std::string card = item->CardImage ? MachinePurchased::SpriteName(item->CardImage->sprite) : "";
    switch (store->store) {
        case StoreHandler::Store_Utensil:
            desc->UtensilDesc_Handler(item->Item_ID);
            break;
        case StoreHandler::Store_Primium:
            desc->PrimiumDesc_Handler(item->Item_ID, card, item->AddCards);
            break;
        case StoreHandler::Store_Food:
            desc->FoodDesc_Handler(item->Item_ID);
            break;
        case StoreHandler::Store_Boosters:
            desc->BoosterDesc_Handler(item->Item_ID, card, item->AddCards);
            break;
        case StoreHandler::Store_Cards:
            desc->CardDesc_Handler();
            break;
        default:
            break;
    }
}
