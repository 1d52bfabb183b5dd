#pragma once
// The customers' side of the kitchen screen: the customer spawner "CustomerController" with the six
// customer templates "Customer_1" to "Customer_6" (kept hidden under "CustomerTemplates"), the coin fly
// "EarnCoinsPositions" with its four coins, and the HUD objects the customers reach (the coin counter and
// icon, the remaining-customer counter, the recipe board panel, the active-booster icons) where the HUD
// has none yet; and the storage shelf's and the dustbin's components.
#include "platform/WorldFwd.h"

namespace screens {

// The customer templates' holder; hidden, so that the templates themselves never play.
inline constexpr char kCustomerTemplates[] = "CustomerTemplates";

// Call once the kitchen's "Canvas" with its UIManager exists. Building it twice makes nothing twice.
void BuildCustomers(engine::World& world);
// Call once "Storage/1001" and "Dustbin/1000" exist. Building it twice makes nothing twice.
void BuildShelfAndDustbin(engine::World& world);

// One customer template, as BuildCustomers makes it (template k from 1 to 6), under the given parent.
engine::Object& BuildCustomerTemplate(engine::World& world, int k, engine::Object* parent);

}  // namespace screens
