#pragma once
// The ingredients unlocked so far, derived from the highest level won. Built once when the menu is
// created; never saved itself.
#include <functional>
#include <vector>

#include "platform/Object.h"

// The component on the main menu's "Canvas".
class UnlockItems : public engine::Behaviour<UnlockItems> {
public:
    // The unlocked ingredient ids, ascending; empty until the creation step has run.
    std::vector<int> Unlock_FoodID;

    // Where the highest level won comes from: on the menu's "Canvas" the creation step sets it to the
    // saved-data component's "TotalLevel_Complete"; a component made on its own reads the stored key (0
    // when absent).
    std::function<int()> totalLevelComplete;

    UnlockItems();

    // Creation step: builds the list once.
    void Awake() override;

    // Appends the ids of the row of the stored highest level won (it does not clear the list first).
    void Items();
};
