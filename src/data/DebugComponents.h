#pragma once
// Small components for trying things out; nothing in the game calls them, and each only writes to the
// log or to its own fields when an object carries it.
#include <string>

#include "platform/Object.h"

// Reads the text file LocalSaveData.txt of the application's data folder into the log, line by line, up
// to the end marker line "###Vorn###".
class SaveData : public engine::Behaviour<SaveData> {
public:
    static constexpr char kEndMarker[] = "###Vorn###";

    std::string filePath;
    std::string fileNameLocal = "LocalSaveData";
    std::string fileExt = ".txt";

    void Start() override;
};

// Swaps two ids on a tap.
class Test : public engine::Behaviour<Test> {
public:
    int frypanid = 0;
    int boilerid = 0;

    void Start() override;
    void OnTap() override;
};

// Removes the fourth "#"-separated token from SlabItem and logs the result.
class TestScript : public engine::Behaviour<TestScript> {
public:
    std::string SlabItem = "A1#B2#C3#D4";

    void Start() override;
};

// An item id with its cost.
class ListTest {
public:
    ListTest(int itemId, int itemCost) : ItemID(itemId), ItemCost(itemCost) {}

    int ItemID;
    int ItemCost;

    // By cost: this cost minus the other's, or 1 when there is no other item.
    int CompareTo(const ListTest* other) const { return other ? ItemCost - other->ItemCost : 1; }
};

// Logs a fixed list of items.
class ListFetch : public engine::Behaviour<ListFetch> {
public:
    void Start() override;
};
