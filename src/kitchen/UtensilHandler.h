#pragma once
// One kitchen machine (the objects under "Utensils", named by machine ID). For now it holds what the
// level set-up and the kitchen layout write into it; the cooking itself comes with the kitchen.
#include <string>
#include <vector>

#include "platform/Object.h"

class UtensilHandler : public engine::Behaviour<UtensilHandler> {
public:
    // The recipe strings this machine accepts in this level, filled by the level table at set-up; a
    // string may stand twice.
    std::vector<std::string> ItemIsThisForNot;
    // The serve position the chef walks to when the machine is tapped, set by the kitchen layout.
    int PosID = 0;
};
