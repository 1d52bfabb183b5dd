#pragma once
// The test kitchen's tappable places: the item stands, the drop place, the two machine places and the
// customer place. A tap on one queues its walk target ("ServePositions/pos_" + n) in the kitchen's tap
// queue, asks the chef to walk, and makes its own tap ID the queue's one tap ID. Also the item state holder.
#include <string>

#include "platform/Object.h"

class PositionController;
class ChefService;

// An item stand, tapped to pick up its item: named "egg", "burger" or "corn".
class PickItem : public engine::Behaviour<PickItem> {
public:
    static constexpr int kServePosition = 6;
    engine::Ref<PositionController> pc;

    // The stand's item by its name: "egg" 1, "burger" 2, "corn" 3, any other 0.
    static int ItemOf(const std::string& name);

    void Start() override;
    void OnTap() override;
};

// The place where the chef drops one item.
class DropItm : public engine::Behaviour<DropItm> {
public:
    static constexpr int kServePosition = 5;
    engine::Ref<PositionController> PosC;

    void Start() override;
    void OnTap() override;
};

// A machine place (the frying pan or the boiler).
class OrderPlace : public engine::Behaviour<OrderPlace> {
public:
    enum class Utensils { Null = 0, CookingStart = 1, CookingStop = 2, Burn = 3 };
    enum class Hands { Empty = 0, Full = 1 };

    std::string Sprite_1, Sprite_2, Sprite_3;  // pictures of the place; Sprite_1 is not used
    engine::Ref<PositionController> PosC;
    int PosID = 0;              // serve position of the place
    int WhichUtensilClick = 0;  // the tap ID a tap queues: 11 the frying pan, 12 the boiler
    Utensils utensil = Utensils::Null;
    Hands hand = Hands::Empty;  // not used

    static void Bind(engine::Methods<OrderPlace>& m) {
        VELMORRA_BIND(m, OrderPlace, ChefReachedUten);
        VELMORRA_BIND(m, OrderPlace, BakedItem);
    }

    void Start() override;
    void OnTap() override;
    // The chef is at the place; nothing happens.
    void ChefReachedUten() {}
    // Shows Sprite_3 after 10 seconds when the place shows Sprite_2. Nothing starts it.
    engine::Routine BakedItem();
};

// The customer place, which takes an omelette from the chef's right hand.
class ServeItems : public engine::Behaviour<ServeItems> {
public:
    engine::Ref<engine::Object> customer;  // the first object tagged "customer"
    engine::Ref<PositionController> PosC;
    int PosID = 0;
    engine::Ref<ChefService> Cs;  // the chef on "chef"
    int WhichCustomerClick = 0;   // the tap ID a tap queues: 13

    static void Bind(engine::Methods<ServeItems>& m) { VELMORRA_BIND(m, ServeItems, ChefReachedCust); }

    void Start() override;
    void OnTap() override;
    // The chef is at the customer: an omelette display in his right hand takes the matching dish off the
    // customer's order. The hand's state and value stay.
    void ChefReachedCust();
};

// Two item states; no behaviour.
class Items : public engine::Behaviour<Items> {
public:
    enum class ItemState1 { InStock = 0, OutOfStock = 1 };
    enum class ItemState2 { forFrypan = 0, forBurger = 1 };
    ItemState1 Chkitems = ItemState1::InStock;
    ItemState2 ChkUtens = ItemState2::forFrypan;
};

namespace prototype {
// The kitchen's tap queue, which the test kitchen needs: a missing one is a failure naming `who`.
PositionController& RequireTapQueue(const char* who);
// Queues a walk to "ServePositions/pos_" + posId with the tap ID as the queue's one tap ID. A missing walk
// target queues nothing (and is logged as a warning); returns whether the tap was queued.
bool QueueWalk(PositionController& queue, int posId, int tapId, const engine::Object& tapped);
}  // namespace prototype
