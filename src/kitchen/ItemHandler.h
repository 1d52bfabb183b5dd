#pragma once
// One ingredient stand (the objects under "Items", named by ingredient ID). A tap sends the chef to the
// stand, shows its tick mark and plays its tap clip; on arrival the chef picks the ingredient up or puts
// it back. During a tutorial only the taps the current step asks for get through.
#include <optional>

#include "platform/Object.h"

class PositionController;
class AccessVariables;
class Items_Price;

class ItemHandler : public engine::Behaviour<ItemHandler> {
public:
    engine::Ref<PositionController> pc;  // the tap queue, on "PositionController"
    // The serve position the chef walks to when the stand is tapped, set by the kitchen layout.
    int PosID = 0;
    engine::Ref<AccessVariables> access_var;  // the level state, on "PositionController"
    engine::Ref<Items_Price> itemPrice;       // the price list, on "GameData/ItemPrice"

    // Creation step (after the level set-up): the level objects, the markers hidden, and the item costs
    // of the apple and the donut, which are served as they are picked.
    void Start() override;
    void OnTap() override;
    // The tutorial's filter of stand taps; called only by the tap handler.
    void TutorialHandler();

private:
    // Queues the walk to the stand with its ingredient ID; false when the stand has no serve position.
    bool QueuePickUp();
    std::optional<int> ingredient_;  // the stand's name read as its ingredient ID
};
