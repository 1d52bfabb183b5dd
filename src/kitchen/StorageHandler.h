#pragma once
// The storage shelf ("Storage/1001"). For now it holds what the kitchen layout writes into it; keeping
// an item aside comes with the kitchen.
#include "platform/Object.h"

class StorageHandler : public engine::Behaviour<StorageHandler> {
public:
    // The serve position the chef walks to when the shelf is tapped.
    int PosID = 0;
};
