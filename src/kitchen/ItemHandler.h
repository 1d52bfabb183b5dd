#pragma once
// One ingredient stand (the objects under "Items", named by ingredient ID). For now it holds what the
// kitchen layout writes into it; taps come with the kitchen.
#include "platform/Object.h"

class ItemHandler : public engine::Behaviour<ItemHandler> {
public:
    // The serve position the chef walks to when the stand is tapped, set by the kitchen layout.
    int PosID = 0;
};
