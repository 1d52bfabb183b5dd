#pragma once
// The storage shelf ("Storage/1001"): keeps one prepared item aside and hands it back later. The chef's
// arrival sends "StorageStateStart". An empty shelf takes a product (right hand first); a full one gives
// its item to a free hand (right first) and takes the other hand's item in exchange, the burnt item
// excepted. The item keeps its item cost while it waits on the shelf.
#include "platform/Object.h"

class PositionController;
class ChefHandler;

class StorageHandler : public engine::Behaviour<StorageHandler> {
public:
    static constexpr int kServePosition = 8;
    static constexpr int kBurntItem = 110;

    engine::Ref<PositionController> pc;
    engine::Ref<ChefHandler> ch;
    // The hand value of the stored item; 0 while the shelf is empty.
    int StorageContainValue = 0;
    // The stored item's item cost, given back with it.
    int StorageContainCost = 0;
    // The picture of the stored item ("Rect/storeditem") and the bubble around it ("Rect").
    engine::Ref<engine::Object> storageobject;
    // The serve position the chef walks to when the shelf is tapped.
    int PosID = 0;
    engine::Ref<engine::Object> rect;

    static void Bind(engine::Methods<StorageHandler>& m) {
        VELMORRA_BIND(m, StorageHandler, StorageStateStart);
    }

    // Creation step: the serve position, the tap queue and the chef, the picture hidden.
    void Awake() override;
    void OnTap() override;
    // The chef has arrived at the shelf.
    void StorageStateStart();

private:
    void FreeRightHand();
    void FreeLeftHand();
    void FillRightHand();
    void FillLeftHand();
    void Store(engine::Ref<engine::Object>& holder, int& value, int& cost);
    void Give(engine::Ref<engine::Object>& holder, int& value, int& cost);
    void ShowStored(bool shown);
    void LookUpLevelObjects();
    bool FindLevelObjects();
};
