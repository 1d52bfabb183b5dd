#pragma once
// The test kitchen: a chef with two hands, stands of egg, burger and corn, a drop place, a frying pan, a
// boiler and a customer who orders an omelette, on the kitchen's tap queue. No screen of the game carries
// it; register it under a screen name of your own to play it.
#include "platform/World.h"

namespace prototype {

inline constexpr char kPrototypeKitchen[] = "PrototypeKitchen";

// Serve positions of the places.
inline constexpr int kCustomerPos = 1, kFrypanPos = 2, kBoilerPos = 3;

// Builds the test kitchen's objects into the world:
//   "PositionController" (the tap queue), "ServePositions/pos_1", 2, 3, 5 and 6,
//   "chef" (ChefService) with "ItemInHand1" (left) and "ItemInHand2" (right),
//   "egg", "burger", "corn" (PickItem), "DropPlace" (DropItm), "Frypan" and "Boiler" (OrderPlace),
//   "Customer2" (ServeItems), tagged "customer", with "order/omelette" tagged "omelette".
// The chef's right-hand display is left untagged: tagging it "omelette" is what holding an omelette is.
void BuildPrototypeKitchen(engine::World& w);

}  // namespace prototype
