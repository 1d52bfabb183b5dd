#pragma once
// What the kitchen asks of the HUD's recipe board: to fill itself for one customer's dish. The kitchen's
// customers reach the board through this header only, on the component of `UIManager::Recipe_Prompt`.
#include <string>
#include <vector>

#include "platform/Object.h"

class RecipeBoard : public engine::Component {
public:
    // Fills the board for the dish `order_ID` (its ID in decimal) from its preparation path split at
    // every "," (ingredient, product and machine IDs and the marks "_", "M", "=" and "|").
    virtual void RecipeInitializeList(const std::vector<std::string>& sprite_id,
                                      const std::string& order_ID) = 0;
};
