#pragma once
// The kitchen layout of every level: which stands and machines the kitchen shows, where the shown stands
// stand, which serve position the chef walks to for each tappable object, and which stands the player
// meets for the first time. Game content written into the program; nothing here is computed from the
// level table.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layout {

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 115;  // levels above have no kitchen layout

// Object IDs: stands by ingredient ID (1 to 29 without 12 and 28), machines by machine ID (101 to 111);
// one machine ID is the storage shelf's, which has a tap ID of its own.
inline constexpr int kStorageShelf = 108;
inline constexpr int kStorageTapId = 1001;

// Serve positions set by others: the dustbin's, and those of the seats 0 to 3 in seat order. No object of
// the kitchen uses 10.
inline constexpr int kDustbinPosID = 6;
inline constexpr std::array<int, 4> kSeatPosIDs = {12, 13, 14, 11};

enum class ObjectKind { Stand, Machine, Storage };

// One of the kitchen objects the layout handles, with its serve position.
struct KitchenObject {
    std::string_view field;  // the layout component's field for it
    ObjectKind kind;
    int id;
    int posId;
};

// The 38 objects in the layout component's field order.
const std::array<KitchenObject, 38>& KitchenObjects();

// The serve position of a stand, machine or the storage shelf (108); nothing for any other ID.
std::optional<int> ServePosition(int objectId);

// The scene name of a stand ("Items/3"), machine ("Utensils/101") or the storage shelf ("Storage/1001");
// empty for any other ID.
std::string ObjectName(int objectId);

// A shown stand and its world position (x, y, 0). A stand that is not moved keeps its scene place.
struct StandPlace {
    int id;
    bool moved;
    float x;
    float y;
};

}  // namespace layout

// One line of the kitchen layout table: the levels firstLevel to lastLevel share its objects and places.
struct KitchenLayout {
    int firstLevel;
    int lastLevel;
    std::vector<int> machines;  // machine IDs shown (108: the storage shelf); machines are never moved
    std::vector<int> newItems;  // stands met first at firstLevel, in marking order
    std::vector<layout::StandPlace> stands;  // stands shown, ascending by ID
};

namespace layout {

// Every line, in level order; together they cover levels kFirstLevel to kLastLevel once each.
const std::vector<KitchenLayout>& KitchenLayoutTable();

// The line of a level; nullptr for a level without a layout (outside kFirstLevel to kLastLevel).
const KitchenLayout* FindKitchenLayout(int level);

// The stands new at a level: the line's new items at its first level, nothing at the others.
std::vector<int> NewItemsAt(int level);

}  // namespace layout
