#pragma once
// The little test kitchen's chef ("chef"): walks at 5 units a second to the walk targets of the kitchen's
// tap queue, and on each arrival deals with the one tap ID the queue holds (the last tap's): picks up an
// egg, a burger or a corn (right hand first), drops one item, or tells the frying pan, the boiler or the
// customer place that he is there. Only the test kitchen's scene carries it.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

class PositionController;

// The state of one of the chef's hands.
enum class SetHandPos1 { Empty = 0, Full = 1 };

class ChefService : public engine::Behaviour<ChefService> {
public:
    static constexpr float kWalkSpeed = 5.0f;  // units per second

    // Tap IDs of the test kitchen.
    static constexpr int kEgg = 1, kBurger = 2, kCorn = 3;
    static constexpr int kDrop = 10, kFrypan = 11, kBoiler = 12, kCustomer = 13;

    enum class ChkItem { InStock = 0, OutOfStock = 1 };
    enum class ChkUten { forFrypan = 0, forBurger = 1 };

    // Left over from the scene's set-up; nothing reads them.
    bool isCollide = false;
    engine::Vec3 MousePos;
    engine::Vec3 ChefPos;
    engine::Ref<engine::Object> test;
    bool isclick = false;  // the tap queue's own flag is the one used
    float duration = 0;
    bool FloatMovement = false;
    engine::Ref<ChefService> Cs;
    ChkItem Chkitems = ChkItem::InStock;
    ChkUten ChkUtens = ChkUten::forFrypan;

    // Which hand a drop empties when both are full: 0 the right hand, 1 the left.
    int Hand = 0;
    engine::Ref<PositionController> pc;  // the tap queue on "PositionController"
    // Entry k - 1 is the picture of item k (1 egg, 2 burger, 3 corn).
    std::vector<std::string> ItemSprite;
    // The hands' item displays, each with a sprite renderer: 1 the left hand, 2 the right.
    engine::Ref<engine::Object> ItemInHand1, ItemInHand2;
    SetHandPos1 setHandPos1 = SetHandPos1::Empty;  // the left hand
    SetHandPos1 setHandPos2 = SetHandPos1::Empty;  // the right hand
    // The two machine places (each with an OrderPlace) and the customer place (with ServeItems).
    engine::Ref<engine::Object> Frypan, Boiler, Customer2;
    // The items held, 0 for none: 1 the left hand, 2 the right.
    int ItemInHand1Value = 0, ItemInHand2Value = 0;

    // Finds the tap queue and the hand displays and starts with both hands empty.
    void Start() override;
    // Walks toward the first walk target while the queue asks for it.
    void Update() override;
    // One walking step toward pos2, or the arrival when the chef is on it (pos1 and fmovement are not used).
    void MovePos(engine::Vec3 pos1, engine::Vec3 pos2, bool fmovement);

private:
    void Arrive();
    void Dispatch();
    // False when both hands are full.
    bool PickUp(int item);
    // False when both hands are empty.
    bool DropOne();
    void Show(const engine::Ref<engine::Object>& display, int item);
    static void Hide(const engine::Ref<engine::Object>& display);
    void EmptyLeft();
    void EmptyRight();
};
