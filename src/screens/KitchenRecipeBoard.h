#pragma once
// The recipe board of the kitchen screen's HUD: the panel "Recipe_Prompt" with its RecipeHandler, a wide
// panel over the middle of the kitchen. Three rows "Block_1" to "Block_3", one per preparation step, each
// holding the three layouts "Set1", "Set2" and "Set3" (for a step with one, two or three inputs: "Item_1"..,
// "Plus", "Arrow1", "Machine", "Arrow2", "Recipe"); the row "block_4" of a dish served as it is
// ("block_4_item", "block_4_Recipe"); the finished dish "final_recipe" and its name "final_recipe_name"; and
// the close button "Close_Btn", which hides the panel.
#include "platform/WorldFwd.h"

namespace screens {

// Call once the kitchen's "Canvas" with its UIManager exists. Building it twice makes nothing twice.
void BuildRecipeBoard(engine::World& world);

}  // namespace screens
