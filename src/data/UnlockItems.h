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

    // Stands in for the saved-data component until the list is wired to it: the highest level won, by
    // default the stored "TotalLevel_Complete" (0 when absent).
    std::function<int()> totalLevelComplete;

    UnlockItems();

    // Creation step: builds the list once.
    void Awake() override;

    // Appends the ids of the row of the stored highest level won (it does not clear the list first).
    void Items();
};
