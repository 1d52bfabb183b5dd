/*
 * Turns the tap queue into walks, poses and hand changes, one arrival at a time. Update reads the
 * front walk target from PositionController and passes it to MovePos, which either takes a step,
 * with CalculateDirection picking the pose, or hands over to Arrive. Arrive serves the front
 * customer or takes one tap ID, pops the walk target, and then settles price, hands and idle pose
 * in that order. The flags isclick and isDirectionChange live in PositionController and steer both
 * the walking and the pose choice.
 */
#include "kitchen/ChefHandler.h"

#include <cmath>
#include <string>

#include "data/Items_Price.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/DustbinHandler.h"
#include "kitchen/PositionController.h"
#include "kitchen/StorageHandler.h"
#include "kitchen/UIManagerInterface.h"
#include "kitchen/UtensilHandler.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "shared/SoundManagerInterface.h"

namespace {

constexpr engine::Vec3 kStartPlace{3.0f, -2.3f, 0.0f};
constexpr float kOnTarget = 1e-10f;  // squared distance below which the chef stands on his target
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kHighestHandItem = 33;  // the tap IDs from 1 up to this one go by the hand rules
constexpr char kHeldPictures[] = "Food Object Without Shadow/";

// The walking directions, counter-clockwise from "the target lies to the chef's left".
const ChefHandler::PoseBand kBands[] = {
    {10, "Char_Pos_Left", "Left", &ChefHandler::Char_Pos_Left},
    {30, "Char_Pos_Left_Down", "Left Down", &ChefHandler::Char_Pos_Left_Down},
    {150, "Char_Pos_Front", "Front", &ChefHandler::Char_Pos_Front},
    {180, "Char_Pos_Right_Down", "Right Down", &ChefHandler::Char_Pos_Right_Down},
    {190, "Char_Pos_Right", "Right", &ChefHandler::Char_Pos_Right},
    {220, "Char_Pos_Right_Up", "Right Up", &ChefHandler::Char_Pos_Right_Up},
    {330, "Char_Pos_Back", "Back", &ChefHandler::Char_Pos_Back},
    {360, "Char_Pos_Left_Up", "Left Up", &ChefHandler::Char_Pos_Left_Up},
};

engine::Animator* AnimatorOf(const engine::Ref<engine::Object>& pose) {
    return pose ? pose->Get<engine::Animator>() : nullptr;
}

// Hides the child "Tick" of the object at the path, when both are there.
void HideTick(const std::string& path) {
    if (engine::Object* o = engine::Find(path))
        if (engine::Object* tick = o->Child("Tick")) tick->SetActive(false);
}

bool Exists(const engine::Ref<engine::Object>& o) { return o && !o->destroying(); }

}  // namespace

// Takes the first band whose upper end is not below the angle, so kBands has to stay sorted by
// upTo. For example 45 degrees passes the bands ending at 10 and 30 and stops at 150, the front
// pose; exactly 10 still belongs to the left pose.
const ChefHandler::PoseBand* ChefHandler::BandOf(float degrees) {
    if (!(degrees >= 0)) return nullptr;  // also refuses not-a-number
    for (const PoseBand& band : kBands)
        if (degrees <= band.upTo) return &band;
    return nullptr;
}

// atan2 yields -180 to 180, so the negative half is shifted up by 360: a target 2 units straight
// above the chef gives x = 0, y = -2, hence -90, hence 270 and the back pose.
float ChefHandler::Direction::degrees() const {
    float z = std::fmod(std::atan2(y, x) * kDegreesPerRadian, 360.0f);
    if (z < 0) z += 360.0f;
    // A tiny negative angle such as -0.00001 rounds to exactly 360 when 360 is added in float.
    // Folding it to 0 keeps it in the left band instead of the left-up one.
    if (z >= 360.0f) z = 0;
    return z;
}

void ChefHandler::Awake() {
    object().SetPosition(kStartPlace);
    engine::Object* level = engine::Find("PositionController");
    if (level == nullptr) engine::Fail("the chef needs the object \"PositionController\"");
    pc = &level->Require<PositionController>();
    access_var = &level->Require<AccessVariables>();
    engine::Object* gameData = engine::Find("GameData");
    engine::Object* prices = gameData ? gameData->Child("ItemPrice") : nullptr;
    if (prices == nullptr) engine::Fail("the chef needs the object \"GameData/ItemPrice\"");
    itemPrice = &prices->Require<Items_Price>();

    engine::Object* stands = engine::Find("Items");
    // Stands are named from 1 and entries counted from 0, so "Items/5" lands in entry 4. A stand
    // that is missing leaves its entry null, which TakeIntoHand allows for.
    for (std::size_t k = 0; k < ItemSprite.size(); ++k)
        ItemSprite[k] = stands ? stands->Child(std::to_string(k + 1)) : nullptr;

    for (auto field :
         {&ChefHandler::Char_Pos_Back, &ChefHandler::Char_Pos_Right, &ChefHandler::Char_Pos_Left,
          &ChefHandler::Char_Pos_Left_Up, &ChefHandler::Char_Pos_Left_Down, &ChefHandler::Char_Pos_Right_Up,
          &ChefHandler::Char_Pos_Right_Down, &ChefHandler::Char_Pos_Win})
        if (this->*field) (this->*field)->SetActive(false);
    Char_Pos_Front->SetActive(true);
    Current_pos = Char_Pos_Front;
    if (engine::Animator* front = AnimatorOf(Char_Pos_Front)) front->SetFloat("Front", FrontIdle);
}

// While DelayInput is set the chef stays as he is. Otherwise he walks as long as a target is
// queued during play, and goes to the front idle pose when the queue runs dry or play has ended.
void ChefHandler::Update() {
    if (pc->DelayInput) return;
    if (pc->isclick && AccessVariables::isGamePlay) {
        if (!pc->ServePos.empty()) {
            isIdle = false;
            // A walk target that is gone counts as reached where the chef stands.
            engine::Object* target = pc->ServePos.front().get();
            const engine::Vec3 here = object().position();
            MovePos(here, target ? target->position() : here);
        } else if (!isIdle) {
            pc->isDirectionChange = true;
            CharacterStop();
        }
    } else if (!AccessVariables::isGamePlay && !isIdle) {
        pc->isDirectionChange = true;
        CharacterStop();
    }
}

void ChefHandler::MovePos(engine::Vec3 chefPosition, engine::Vec3 targetPosition) {
    if (pc->DelayInput || !pc->isclick) return;
    // The threshold is a squared distance, so 1e-10 means 0.00001 units. At 60 frames a second a
    // step covers 9 / 60 = 0.15 units, and the arrival is handled by a later call, not together
    // with the last step.
    if ((targetPosition - chefPosition).sqrMagnitude() >= kOnTarget) {
        CalculateDirection(chefPosition, targetPosition);
        object().SetPosition(
            engine::MoveTowards(chefPosition, targetPosition, kWalkSpeed * engine::Time::deltaTime()));
        return;
    }
    Arrive();
}

void ChefHandler::Arrive() {
    PositionController& queue = *pc;
    if (!queue.ServeCustomer.empty()) {
        // The first queued customer is served at this arrival, wherever it happens; no tap ID is taken.
        engine::Ref<engine::Object> customer = queue.ServeCustomer.front();
        CustomerDown* down = Exists(customer) ? customer->Get<CustomerDown>() : nullptr;
        if (down != nullptr && down->isOrderServed) {
            down->isOrderServed = false;
            down->CustomerDestroy();
            if (customer)
                if (engine::Object* tick = customer->Child("Tick")) tick->SetActive(false);
            // CustomerDestroy takes the customer out of this queue itself when the serve succeeds,
            // but not when the customer goes unserved. Searching for the copied reference covers
            // both cases and cannot drop the next customer by mistake.
            for (auto it = queue.ServeCustomer.begin(); it != queue.ServeCustomer.end(); ++it)
                if (*it == customer) {
                    queue.ServeCustomer.erase(it);
                    break;
                }
        }
    } else if (!queue.ServeID.empty()) {
        queue.WhichItemClickID = queue.ServeID.front();
        const int id = queue.WhichItemClickID;
        if (id <= 29) HideTick("Items/" + std::to_string(id));
        if (id >= 101 && id <= 111) HideTick("Utensils/" + std::to_string(id));
        queue.ServeID.erase(queue.ServeID.begin());
    }

    queue.isclick = false;
    if (!queue.ServePos.empty()) {
        queue.ServePos.erase(queue.ServePos.begin());
        // isclick stays set even when the last target was just popped, so Update still reaches its
        // branch for an empty queue on the next frame.
        queue.isclick = true;
        queue.isDirectionChange = true;
        if (!queue.ServeCustomer.empty() && !Exists(queue.ServeCustomer.front()))
            queue.ServeCustomer.erase(queue.ServeCustomer.begin());
    }

    // The price must be looked up first: CheckWhichIDSprite puts itemcost into the hand and then
    // clears the tap ID. CharacterStop comes last since its idle value depends on what the hands
    // hold afterwards.
    CheckItemCost();
    CheckWhichIDSprite();
    CharacterStop();
}

void ChefHandler::CalculateDirection(engine::Vec3 chefPosition, engine::Vec3 targetPosition) {
    const engine::Vec3 d = chefPosition - targetPosition;
    // Standing on the target gives no usable direction, so the last one is kept. With the target 3
    // units to the left the difference is (3, 0), which is 0 degrees.
    if (d.sqrMagnitude() >= kOnTarget) angle = {d.x, d.y};
    // The pose is picked once per walk, on the first step after the flag was raised; later steps
    // just renew the angle.
    if (!pc->isDirectionChange) return;
    if (const PoseBand* band = BandOf(angle.degrees())) {
        ShowPose(this->*(band->field));
        const bool right = RightHandValue != 0, left = LeftHandValue != 0;
        const float walking = right && left ? FillBothHand
                              : right       ? FillRightHand
                              : left        ? FillLeftHand
                                            : FreeWalk;
        if (engine::Animator* animator = AnimatorOf(Current_pos))
            animator->SetFloat(band->parameter, walking);
    }
    pc->isDirectionChange = false;
}

void ChefHandler::ShowPose(const engine::Ref<engine::Object>& pose) {
    // Hiding before showing matters when both are the same pose, which would otherwise end up
    // hidden.
    if (Current_pos) Current_pos->SetActive(false);
    if (pose) pose->SetActive(true);
    Current_pos = pose;
}

void ChefHandler::CharacterStop() {
    ShowPose(Char_Pos_Front);
    const bool right = RightHandValue != 0, left = LeftHandValue != 0;
    const float idle = right && left ? FrontIdleFillBothHand
                       : right       ? FrontIdleFillRightHand
                       : left        ? FrontIdleFillLeftHand
                                     : FrontIdle;
    engine::Animator* front = AnimatorOf(Char_Pos_Front);
    if (front != nullptr && front->GetFloat("Front") != idle) {
        front->SetFloat("Front", idle);
        isIdle = true;
    }
}

void ChefHandler::CheckItemCost() {
    if (RightHandValue != 0 && LeftHandValue != 0) return;
    if (const int* price = itemPrice->PriceOf(pc->WhichItemClickID)) itemcost = *price;
}

void ChefHandler::CheckWhichIDSprite() {
    const int id = pc->WhichItemClickID;
    if (id == PositionController::kDustbinTapId) {
        engine::SendMessage(engine::Find("Dustbin/1000"), VELMORRA_METHOD(DustbinHandler, DustbinStateStart));
    } else if (id == PositionController::kStorageTapId) {
        engine::SendMessage(engine::Find("Storage/1001"), VELMORRA_METHOD(StorageHandler, StorageStateStart));
    } else if (id >= 101 && id <= 111) {
        engine::SendMessage(engine::Find("Utensils/" + std::to_string(id)),
                            VELMORRA_METHOD(UtensilHandler, UtensilStateStart), 0);
    } else if (id >= 1 && id <= kHighestHandItem) {
        HandRules(id);
    }
    // Clearing the ID keeps an arrival that serves a customer, and so takes no new ID, from
    // repeating this tap.
    pc->WhichItemClickID = 0;
}

// The order of the tests is the rule: the right hand fills before the left, and a single item goes
// back only when both hands are full. With 5 in the right hand and the left one empty, tapping 5
// takes a second 5, and tapping it again returns both. With 5 and 7 held, 7 empties the left hand
// and 9 changes nothing.
void ChefHandler::HandRules(int item) {
    if (RightHandValue == item && LeftHandValue == item) {
        // Two of the same item always go back together.
        EmptyHand(RightHand, RightHandValue, RightHand_ItemCost);
        EmptyHand(LeftHand, LeftHandValue, LeftHand_ItemCost);
    } else if (RightHandValue == 0) {
        TakeIntoHand(RightHand, RightHandValue, RightHand_ItemCost, item);
    } else if (LeftHandValue == 0) {
        TakeIntoHand(LeftHand, LeftHandValue, LeftHand_ItemCost, item);
    } else if (RightHandValue == item) {
        EmptyHand(RightHand, RightHandValue, RightHand_ItemCost);
    } else if (LeftHandValue == item) {
        EmptyHand(LeftHand, LeftHandValue, LeftHand_ItemCost);
    }
}

void ChefHandler::TakeIntoHand(engine::Ref<engine::Object>& holder, int& value, int& cost, int item) {
    // The picture is named after the stand object; an item without a stand is named by its ID alike.
    const engine::Ref<engine::Object>& stand = ItemSprite[static_cast<std::size_t>(item - 1)];
    const std::string name = stand ? stand->name() : std::to_string(item);
    if (holder)
        if (auto* picture = holder->Get<engine::SpriteRenderer>()) {
            picture->sprite = kHeldPictures + name;
            picture->SetEnabled(true);
        }
    value = item;
    cost = itemcost;

    // Dishes served as they are picked carry their price as the dish's item cost.
    int* price = nullptr;
    if (item == AccessVariables::Apple) price = &itemPrice->Apple_Price;
    if (item == AccessVariables::Bnana) price = &itemPrice->Bnana_Price;
    if (item == AccessVariables::Donut) price = &itemPrice->Donut_Price;
    // try_emplace keeps an entry that is already there. The price goes in as decimal text under
    // the item's ID, the form in which CustomerDown looks up what an order pays.
    if (price != nullptr) access_var->dict_Cost.try_emplace(std::to_string(item), std::to_string(*price));
}

void ChefHandler::EmptyHand(engine::Ref<engine::Object>& holder, int& value, int& cost) {
    value = 0;
    cost = 0;
    ClearPicture(holder);
}

void ChefHandler::ClearPicture(engine::Ref<engine::Object>& holder) {
    if (!holder) return;
    if (auto* picture = holder->Get<engine::SpriteRenderer>()) {
        picture->sprite.clear();
        picture->SetEnabled(false);
    }
}

void ChefHandler::ChefWin() {
    PlaySound("ChefDance");
    ShowPose(Char_Pos_Win);
    // Marks the chef as already stopped, so that Update does not swap the win pose for the front
    // one when play ends.
    isIdle = true;
    // The pictures go; the hand values stay.
    ClearPicture(RightHand);
    ClearPicture(LeftHand);
    if (engine::Animator* win = AnimatorOf(Char_Pos_Win)) win->Play("win_1");
    Invoke(VELMORRA_OWN(Win_Wait), kWinDelay);
}

void ChefHandler::Win_Wait() {
    // The HUD's level win, called by its name on the HUD's object.
    if (engine::Present(UIManagerInterface::Instance, "ChefHandler", "UIManager"))
        UIManagerInterface::Instance->object().SendMessage(VELMORRA_METHOD(UIManagerInterface, LevelWin));
}
