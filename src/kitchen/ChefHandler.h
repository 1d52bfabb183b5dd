#pragma once
// The chef ("chef"): walks to the tap queue's targets at 9 units a second, shows one of eight walking
// poses by the direction of the walk, and on each arrival serves a queued customer or deals with the tap
// ID it took: an ingredient goes into a hand or back onto its stand, and a machine, the dustbin or the
// storage shelf is told by a message to deal with the hands. The hands (values and item costs) are
// shared with the machines, the customers, the shelf and the dustbin.
#include <array>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"

class PositionController;
class AccessVariables;
class Items_Price;

class ChefHandler : public engine::Behaviour<ChefHandler> {
public:
    static constexpr float kWalkSpeed = 9.0f;  // units per second
    static constexpr float kWinDelay = 2.5f;   // seconds from the win pose to the level win

    // The values written into a pose animator's float parameter: walking by what the hands hold, and
    // standing in the front pose.
    static constexpr float FreeWalk = 1;
    static constexpr float FillRightHand = 2;
    static constexpr float FillLeftHand = 3;
    static constexpr float FillBothHand = 4;
    static constexpr float FrontIdleFillRightHand = 5;
    static constexpr float FrontIdleFillLeftHand = 6;
    static constexpr float FrontIdleFillBothHand = 7;
    static constexpr float FrontIdle = 8;

    engine::Ref<PositionController> pc;  // the tap queue, found on "PositionController"
    // Hand values: 0 empty, an ingredient ID, a product ID, or the burnt item 110.
    int LeftHandValue = 0, RightHandValue = 0;
    // Entry k: the stand "Items/" + (k + 1), when there is one.
    std::array<engine::Ref<engine::Object>, 34> ItemSprite;
    engine::Ref<engine::Object> LeftHand,
        RightHand;  // held-item holders, each with an engine::SpriteRenderer
    engine::Ref<AccessVariables> access_var;
    engine::Ref<Items_Price> itemPrice;
    int RightHand_ItemCost = 0, LeftHand_ItemCost = 0;
    // The nine poses, each a picture of the chef with an animator of its own; exactly one is shown.
    engine::Ref<engine::Object> Char_Pos_Front, Char_Pos_Back, Char_Pos_Right, Char_Pos_Left,
        Char_Pos_Left_Up, Char_Pos_Left_Down, Char_Pos_Right_Up, Char_Pos_Right_Down, Char_Pos_Win;
    engine::Ref<engine::Object> Current_pos;
    // The item cost of the item about to go into a hand.
    int itemcost = 0;
    // A walking direction, from the target toward the chef. Kept as the step itself, renewed on every
    // walking step; its angle is worked out only when a pose is chosen.
    struct Direction {
        float x = 1, y = 0;  // the start direction, 0 degrees
        // Degrees in [0, 360).
        float degrees() const;
    };
    // The last walking direction.
    Direction angle;
    // The front idle pose has been set since the chef last walked.
    bool isIdle = false;

    // A band of walking directions and the pose it shows.
    struct PoseBand {
        float upTo;             // the band ends here (included); it starts after the band before it
        const char* pose;       // the pose object's name
        const char* parameter;  // its animator's float parameter
        engine::Ref<engine::Object> ChefHandler::*field;
    };
    // The band of a direction in degrees [0, 360]; null for a direction outside every band (not a number).
    static const PoseBand* BandOf(float degrees);

    static void Bind(engine::Methods<ChefHandler>& m) {
        VELMORRA_BIND(m, ChefHandler, ChefWin);
        VELMORRA_BIND(m, ChefHandler, Win_Wait);
    }

    // Creation step: the start place, the level objects, the stand lookup and the front idle pose.
    void Awake() override;
    void Update() override;

    // The win dance; the level win follows 2.5 seconds later.
    void ChefWin();
    void Win_Wait();

    // One walking step toward the target, or the arrival when the chef is on it.
    void MovePos(engine::Vec3 chefPosition, engine::Vec3 targetPosition);
    void CalculateDirection(engine::Vec3 chefPosition, engine::Vec3 targetPosition);
    void CharacterStop();
    void CheckItemCost();
    void CheckWhichIDSprite();

private:
    void Arrive();
    void ShowPose(const engine::Ref<engine::Object>& pose);
    void TakeIntoHand(engine::Ref<engine::Object>& holder, int& value, int& cost, int item);
    static void EmptyHand(engine::Ref<engine::Object>& holder, int& value, int& cost);
    static void ClearPicture(engine::Ref<engine::Object>& holder);
    void HandRules(int item);
};
