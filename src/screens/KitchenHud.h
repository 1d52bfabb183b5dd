#pragma once
// The HUD of the kitchen screen: what the level's UIManager on "Canvas" shows and holds besides the two
// level figures: the customer counter and the level timer, the coin counter, the pause and booster
// buttons, the star bar, the combo bar, the recipe board, the two task prompts, the pause prompt, the
// continue-by-video offer, the failed and level-complete panels and the loading screen back to the menu.
#include "platform/WorldFwd.h"

namespace screens {

// Call once the kitchen's "Canvas" with its UIManager exists; the prompts are drawn over whatever the
// canvas already holds. Objects the HUD already has are kept. Building it twice makes nothing twice.
void BuildHud(engine::World& world);

}  // namespace screens
