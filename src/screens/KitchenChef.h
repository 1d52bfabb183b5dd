#pragma once
// The chef of the kitchen screen and what his walk needs: the tap queue on "PositionController", the
// object "chef" with its nine poses (each with its animator and hand anchors) and the two held-item
// holders, and the stands' tap colliders and tap clips where the screen has none.
#include "platform/WorldFwd.h"

namespace screens {

// The clip a stand plays when it is tapped.
inline constexpr char kStandTapClip[] = "ItemTap";

// Call once the kitchen's "PositionController", "Items" and "ServePositions" objects exist. Building it
// twice makes nothing twice.
void BuildChef(engine::World& world);

}  // namespace screens
