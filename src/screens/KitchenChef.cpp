/*
 * Builds the chef and makes the stands tappable. BuildChef first gives "PositionController" its
 * tap queue and passes "Items" through EquipStands, then makes "chef" hidden, hangs two empty item
 * holders and nine poses under it, stores each in a field of ChefHandler and only then activates
 * it. The eight walking poses come from the table kPoses, whose rows feed Pose and AddStates; the
 * win pose is made apart, having one looping state and no transitions.
 */
#include "screens/KitchenChef.h"

#include <string>
#include <vector>

#include "kitchen/ChefHandler.h"
#include "kitchen/HandPosition.h"
#include "kitchen/PositionController.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/Pictures.h"
#include "screens/WorkStart.h"

namespace screens {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kChefSize{1.2f, 1.9f};
constexpr Vec2 kHandSize{0.3f, 0.3f};
constexpr Vec2 kHeldSize{0.45f, 0.45f};
constexpr Vec2 kStandTapSize{0.8f, 0.8f};

// One walking pose: its object name, the animator parameter the chef drives, and where its hands are.
struct PoseLook {
    // Member pointer telling BuildChef which ChefHandler field receives the finished pose, so one
    // loop can fill eight different fields.
    engine::Ref<Object> ChefHandler::*field;
    const char* name;
    // Spelled differently from the object name: "Char_Pos_Left_Up" goes with "Left Up", with a
    // space. The transitions are keyed on this text, so a changed spelling would leave the pose's
    // states unselected.
    const char* parameter;
    // Both hand places are local to the pose, so they follow the chef as he walks.
    Vec3 rightHand;
    Vec3 leftHand;
};

// Facing the player the right hand is on the viewer's left; seen from the side both hands are in front.
const PoseLook kPoses[] = {
    {&ChefHandler::Char_Pos_Front, "Char_Pos_Front", "Front", {-0.45f, -0.15f, 0}, {0.45f, -0.15f, 0}},
    {&ChefHandler::Char_Pos_Back, "Char_Pos_Back", "Back", {0.45f, -0.05f, 0}, {-0.45f, -0.05f, 0}},
    {&ChefHandler::Char_Pos_Right, "Char_Pos_Right", "Right", {0.4f, -0.1f, 0}, {0.3f, 0.05f, 0}},
    {&ChefHandler::Char_Pos_Left, "Char_Pos_Left", "Left", {-0.3f, 0.05f, 0}, {-0.4f, -0.1f, 0}},
    {&ChefHandler::Char_Pos_Left_Up, "Char_Pos_Left_Up", "Left Up", {-0.1f, -0.05f, 0}, {-0.45f, -0.1f, 0}},
    {&ChefHandler::Char_Pos_Left_Down,
     "Char_Pos_Left_Down",
     "Left Down",
     {-0.45f, -0.15f, 0},
     {0.2f, -0.2f, 0}},
    {&ChefHandler::Char_Pos_Right_Up, "Char_Pos_Right_Up", "Right Up", {0.45f, -0.1f, 0}, {0.1f, -0.05f, 0}},
    {&ChefHandler::Char_Pos_Right_Down,
     "Char_Pos_Right_Down",
     "Right Down",
     {-0.2f, -0.2f, 0},
     {0.45f, -0.15f, 0}},
};

// The animator states a pose's float parameter selects, by the value the chef writes into it.
struct PoseState {
    float value;
    const char* state;
};
constexpr PoseState kWalkStates[] = {
    {ChefHandler::FreeWalk, "Walk"},
    {ChefHandler::FillRightHand, "WalkFillRightHand"},
    {ChefHandler::FillLeftHand, "WalkFillLeftHand"},
    {ChefHandler::FillBothHand, "WalkFillBothHand"},
};
// Added to the front pose alone; the other seven walking poses get no idle states.
constexpr PoseState kIdleStates[] = {
    {ChefHandler::FrontIdle, "Idle"},
    {ChefHandler::FrontIdleFillRightHand, "IdleFillRightHand"},
    {ChefHandler::FrontIdleFillLeftHand, "IdleFillLeftHand"},
    {ChefHandler::FrontIdleFillBothHand, "IdleFillBothHand"},
};

engine::AnimClip Loop(std::string name, float length) {
    engine::AnimClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = true;
    return clip;
}

// Adds, for each table row, a looping state and a transition into it for when the parameter equals
// the row's value. With kWalkStates and "Back", the value ChefHandler::FillLeftHand in "Back"
// selects "WalkFillLeftHand". Two tables can share one parameter only while their values differ.
void AddStates(engine::Animator& animator, const std::string& parameter, const PoseState* begin,
               const PoseState* end) {
    for (const PoseState* s = begin; s != end; ++s) {
        animator.AddState(Loop(s->state, 0.6f));
        engine::Animator::Transition t;
        t.to = s->state;
        t.parameter = parameter;
        t.equals = s->value;
        animator.AddTransition(std::move(t));
    }
}

// One pose: the chef's picture, its animator and its two hands.
Object& Pose(engine::World& w, Object& chef, const char* name, Vec3 rightHand, Vec3 leftHand, bool shown) {
    Object& pose =
        Picture(w, name, &chef, std::string("Chef/") + name, kChefSize, kitchen_layer::kChef, shown);
    Object& right = Picture(w, "RightHand", &pose, "Chef/Hand", kHandSize, kitchen_layer::kChef);
    right.SetLocalPosition(rightHand);
    Object& left = Picture(w, "LeftHand", &pose, "Chef/Hand", kHandSize, kitchen_layer::kChef);
    left.SetLocalPosition(leftHand);
    auto& anchors = pose.Add<HandPosition>();
    anchors.RightHand = &right;
    anchors.LeftHand = &left;
    return pose;
}

// An empty place for a carried item, one layer above the chef's: it has no sprite and its renderer
// is off, so nothing shows until both are set.
Object& Holder(engine::World& w, std::string name, Object& chef) {
    Object& holder = Picture(w, std::move(name), &chef, "", kHeldSize, kitchen_layer::kChef + 1);
    holder.Require<engine::SpriteRenderer>().SetEnabled(false);
    return holder;
}

// Every stand takes taps and plays a short bounce when tapped.
void EquipStands(engine::World& w) {
    Object* stands = w.Find("Items");
    if (stands == nullptr) return;
    for (const auto& stand : stands->children()) {
        if (stand->Get<engine::Collider2D>() == nullptr)
            stand->Add<engine::Collider2D>().size = kStandTapSize;
        if (stand->Get<engine::Animation>() == nullptr) {
            engine::AnimClip tap;
            tap.name = kStandTapClip;
            tap.length = 0.25f;
            // From 1.15 times the size back to 1 within 0.25 seconds, so the stand ends the bounce
            // at normal scale.
            tap.scale = std::make_pair(Vec3{1.15f, 1.15f, 1}, Vec3{1, 1, 1});
            stand->Add<engine::Animation>().AddClip(std::move(tap), true);
        }
    }
}

}  // namespace

void BuildChef(engine::World& w) {
    Object* level = w.Find("PositionController");
    if (level == nullptr) engine::Fail("the chef is built after the object \"PositionController\"");
    if (level->Get<PositionController>() == nullptr) level->Add<PositionController>();
    EquipStands(w);
    // Tested after the tap queue and EquipStands, so a second call still equips stands added since
    // the first but leaves the existing chef alone.
    if (w.Find("chef") != nullptr) return;

    // Made whole before it is shown, so the chef's creation step finds his poses and holders in place.
    Object& chef = w.Create("chef", nullptr, false);
    auto& handler = chef.Add<ChefHandler>();
    handler.RightHand = &Holder(w, "RightHandItem", chef);
    handler.LeftHand = &Holder(w, "LeftHandItem", chef);

    bool first = true;
    for (const PoseLook& look : kPoses) {
        Object& pose = Pose(w, chef, look.name, look.rightHand, look.leftHand, first);
        auto& animator = pose.Add<engine::Animator>();
        // The front pose ends with eight states, four idle and four walking; the others have four.
        // This relies on Char_Pos_Front being the first row of kPoses, as does the choice of the
        // pose that starts visible.
        if (first) AddStates(animator, look.parameter, std::begin(kIdleStates), std::end(kIdleStates));
        AddStates(animator, look.parameter, std::begin(kWalkStates), std::end(kWalkStates));
        handler.*(look.field) = &pose;
        first = false;
    }
    Object& win = Pose(w, chef, "Char_Pos_Win", {-0.5f, 0.35f, 0}, {0.5f, 0.35f, 0}, false);
    win.Add<engine::Animator>().AddState(Loop("win_1", 1.0f));
    handler.Char_Pos_Win = &win;
    chef.SetPosition({3.0f, -2.3f, 0});
    chef.SetActive(true);
}

}  // namespace screens
