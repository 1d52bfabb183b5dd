#pragma once
// What the menu needs of a store item above it: its price (the machine-buy prompt's coin button charges
// the price of the item on that prompt) and the call that fills it for an id. MachinePurchased (store/)
// derives from this class.
#include "platform/Object.h"

class MachinePurchasedInterface : public engine::Component {
public:
    int Price = 0;

    // Fills the item for this id; newUtensil is the machine of new-machine mode (0 outside it).
    virtual void Machine_Price(int id, int newUtensil) = 0;
};
