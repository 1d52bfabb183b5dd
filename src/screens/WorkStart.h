#pragma once
// The kitchen screen "WorkStart" and the screen "Blank" through which the menu enters it.
#include "platform/Math.h"
#include "platform/WorldFwd.h"

namespace screens {

inline constexpr char kWorkStart[] = "WorkStart";
inline constexpr char kBlank[] = "Blank";

// The order of the kitchen's creation and start steps (lower first). The HUD publishes itself before the
// level set-up writes into it; the machines start before the kitchen layout hides those the level does
// not use; the stands, the customer spawner and the HUD start after the layout.
namespace kitchen_order {
inline constexpr int kHudCreation = -2;
inline constexpr int kLevelSetupCreation = -1;
inline constexpr int kMachinesStart = 1;
inline constexpr int kLayoutStart = 2;
inline constexpr int kStandsStart = 3;
inline constexpr int kSpawnerStart = 4;
inline constexpr int kHudStart = 5;
}  // namespace kitchen_order

// The kitchen's view: the camera centre and half height in world units. The kitchen's places span
// about 19.5 x 11 units (the customers' seats on the left, the stands up to the right wall).
inline constexpr float kKitchenCameraX = 0.55f;
inline constexpr float kKitchenCameraY = 0.5f;
inline constexpr float kKitchenOrthographicSize = 5.5f;

// The shop front's shutter: its height, its place when closed (world units) and how far it comes down
// from open when half-closed.
inline constexpr float kDoorHeight = 4.6f;
inline constexpr engine::Vec3 kDoorClosed{-7.0f, 0.4f, 0};
inline constexpr float kDoorHalfDrop = 1.5f;

// The drawing order of the kitchen's pictures, back to front. On the floor, in the light through the
// shop front, stand the machines (the shelf and the dustbin with them) and the stands. Over them the
// customers, outside the shop front: each customer's patience bar, figure, order bubble and tick. Then
// the shutter, which comes down over the customers; then the chef, who works inside, in front of it,
// with what he holds just over his hands. Then what marks the machines and stands, which the chef never
// hides: steam, the bubbles of the machines and the shelf and the premium shine, then the pictures in
// those bubbles, the ticks and the NEW tags. Last, the coins that fly from a customer to the HUD.
namespace kitchen_layer {
inline constexpr int kBackground = -10;
inline constexpr int kLight = -5;
inline constexpr int kMachine = 2;
inline constexpr int kStand = 3;
inline constexpr int kCustomerBar = 4;
inline constexpr int kCustomer = 5;
inline constexpr int kCustomerBubble = 6;
inline constexpr int kCustomerMark = 7;
inline constexpr int kShutter = 8;
inline constexpr int kChef = 9;  // what he holds: 10
inline constexpr int kSteam = 11;
inline constexpr int kBubble = 12;
inline constexpr int kMark = 13;
inline constexpr int kCoin = 14;
}  // namespace kitchen_layer

// Creates the kitchen's objects for the level in AccessVariables::LevelValue (the persistent objects
// must exist). Its creation and start steps run when the screen builder returns.
void BuildWorkStart(engine::World& world);
void BuildBlank(engine::World& world);
void RegisterWorkStart();

}  // namespace screens
