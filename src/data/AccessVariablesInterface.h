#pragma once
// What the recipe catalogue (FoodID) needs of the level state above it: the dictionaries the catalogue
// writes for the level's dishes. AccessVariables (kitchen/) derives from this class, so its own code and
// every higher layer name the fields through AccessVariables as usual.
#include <map>
#include <string>

#include "platform/Object.h"

class AccessVariablesInterface : public engine::Component {
public:
    // Dish ID -> preparation path; item or product ID -> item cost; dish ID -> list price; dish ID ->
    // step shape. All keys and values are decimal text.
    std::map<std::string, std::string> dict;
    std::map<std::string, std::string> dict_Cost;
    std::map<std::string, std::string> dict_cost_temp;
    std::map<std::string, std::string> dict_Recipe;
};
