#pragma once
// One store item: the machine, ingredient or booster it offers and its price (MachinePurchasedInterface).
// The machine-buy prompt carries one too, whose price its coin button charges.
//
// The catalogue that fills items, and buying, are built with the store; until then an item keeps the id
// it was given and its price.
#include "platform/Object.h"
#include "store/MachinePurchasedInterface.h"

class MachinePurchased : public engine::Behaviour<MachinePurchased, MachinePurchasedInterface> {
public:
    int id = 0;

    void Machine_Price(int itemId, int /*newUtensil*/) override { id = itemId; }
};
