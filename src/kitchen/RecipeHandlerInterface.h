#pragma once
// What the kitchen needs of the HUD's recipe board above it: to fill itself for one customer's dish.
// RecipeHandler (level/) derives from this class; the kitchen's customers find it on the HUD's
// Recipe_Prompt.
#include <string>
#include <vector>

#include "platform/Object.h"

class RecipeHandlerInterface : public engine::Component {
public:
    // Fills the board for the dish `order_ID` (its ID in decimal) from its preparation path split at
    // every "," (ingredient, product and machine IDs and the marks "_", "M", "=" and "|").
    virtual void RecipeInitializeList(const std::vector<std::string>& sprite_id,
                                      const std::string& order_ID) = 0;
};
