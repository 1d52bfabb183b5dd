/*
 * Decides which objects the kitchen shows for a level and where the stands go, using two fixed
 * tables: one of the kitchen's objects, one with a line per range of levels.
 * HideItems::KitchenOpening drives the work: it hands out position ids, hides the objects, reads
 * the last level played and lets CheckLevelLoad show what the level's line lists. That order
 * matters, because showing has to follow hiding and new items are judged against the level read
 * from storage. The tables never change; progress is kept in LastLevelPlayed and in the preference
 * store.
 */
#include "data/KitchenLayout.h"

#include <algorithm>

#include "platform/Prefs.h"

namespace layout {

// Built on the first call and returned by reference, so callers may keep pointers to its entries.
// Each id occurs once, which is why the lookups below can stop at the first match, while position
// ids are shared: the pan and the sauce pan both have 4. The size is fixed at 38: an extra entry
// fails to compile, but removing one without lowering the size leaves a default-filled entry at
// the end that the loops would still visit.
const std::array<KitchenObject, 38>& KitchenObjects() {
    static const std::array<KitchenObject, 38> objects = {{
        {"Lettuce", ObjectKind::Stand, 1, 1},
        {"Tomato", ObjectKind::Stand, 2, 1},
        {"Egg", ObjectKind::Stand, 3, 1},
        {"Bacon", ObjectKind::Stand, 4, 1},
        {"Potato", ObjectKind::Stand, 5, 2},
        {"Onion", ObjectKind::Stand, 6, 2},
        {"Beef", ObjectKind::Stand, 7, 1},
        {"Bun", ObjectKind::Stand, 8, 1},
        {"Flour", ObjectKind::Stand, 9, 2},
        {"Bread", ObjectKind::Stand, 10, 2},
        {"Meat", ObjectKind::Stand, 11, 1},
        {"Milk", ObjectKind::Stand, 13, 1},
        {"Apple", ObjectKind::Stand, 14, 2},
        {"Bnana", ObjectKind::Stand, 16, 2},
        {"Blueberry", ObjectKind::Stand, 15, 8},
        {"Sausage", ObjectKind::Stand, 17, 1},
        {"Cheese", ObjectKind::Stand, 18, 1},
        {"Cereals", ObjectKind::Stand, 19, 8},
        {"ChoppingBoard", ObjectKind::Machine, 103, 3},
        {"Pan", ObjectKind::Machine, 101, 4},
        {"Oven", ObjectKind::Machine, 104, 9},
        {"Boiler", ObjectKind::Machine, 102, 5},
        {"MixingMachine", ObjectKind::Machine, 105, 2},
        {"MixingBowl", ObjectKind::Machine, 106, 7},
        {"MixingBoard", ObjectKind::Machine, 107, 7},
        {"Storage", ObjectKind::Storage, 108, 8},
        {"WaffleMachine", ObjectKind::Machine, 109, 2},
        {"Toaster", ObjectKind::Machine, 110, 8},
        {"Spaghetti", ObjectKind::Stand, 20, 2},
        {"TomatoSauce", ObjectKind::Stand, 21, 2},
        {"SaucePan", ObjectKind::Machine, 111, 4},
        {"mozzarella", ObjectKind::Stand, 22, 1},
        {"GrilledBread", ObjectKind::Stand, 24, 2},
        {"Pesto_Sauce", ObjectKind::Stand, 26, 2},
        {"Olive_Oil", ObjectKind::Stand, 25, 2},
        {"Pasta", ObjectKind::Stand, 23, 2},
        {"Pizza_crust", ObjectKind::Stand, 27, 2},
        {"Donut", ObjectKind::Stand, 29, 1},
    }};
    return objects;
}

// Finds the position id by a linear search over the object table, for example 4 for the pan (101)
// and 9 for the oven (104). These are the same ids that SetPosID hands to the scene.
std::optional<int> ServePosition(int objectId) {
    for (const KitchenObject& object : KitchenObjects()) {
        if (object.id == objectId) return object.posId;
    }
    // An id outside the table, such as 12 or 28, gives no value rather than a number, so a caller
    // cannot mistake it for a position.
    return std::nullopt;
}

// Builds the name from the kind and the id, not from the name stored in the table: 5 gives
// "Items/5" and 101 gives "Utensils/101".
std::string ObjectName(int objectId) {
    for (const KitchenObject& object : KitchenObjects()) {
        if (object.id != objectId) continue;
        // Each kind returns from its own case. A kind added without a case would leave the switch,
        // let the loop run on and end in the empty string below.
        switch (object.kind) {
            case ObjectKind::Stand:
                return "Items/" + std::to_string(objectId);
            case ObjectKind::Machine:
                return "Utensils/" + std::to_string(objectId);
            case ObjectKind::Storage:
                // Storage uses the tap id here instead of the object's own id, so this name cannot
                // be turned back into the id that was passed in.
                return "Storage/" + std::to_string(kStorageTapId);
        }
    }
    // An unknown id yields an empty string, which callers have to test for before using the name.
    return {};
}

namespace {

// Marks a stand as moved, so that CheckLevelLoad places it at x, y on opening the level.
StandPlace At(int id, float x, float y) { return {id, true, x, y}; }
// Marks a stand that is shown but left where the scene has it. The zeros are only fillers, as the
// coordinates are not read when the moved flag is false. Stand 17 on levels 46 and 47 uses this.
StandPlace InScene(int id) { return {id, false, 0.0f, 0.0f}; }

}  // namespace

// The lines run from level 1 to level 115 without gap or overlap, and a new line has to keep it
// so, since the search takes the first that fits. Machines are listed by id alone because they are
// only shown, while stands carry places that differ between lines. This is why some lines cover
// one level: 36 and 37 have the same machines but put stands 13 and 29 elsewhere. Every new item
// must also be among the stands of its line, or it would be handed over as new without being
// shown.
const std::vector<KitchenLayout>& KitchenLayoutTable() {
    // clang-format off
    // levels, machines, new items, then the stands with their places
    static const std::vector<KitchenLayout> table = {
        {1, 1, {101}, {3},
         {At(3, 0.69f, 1.87f)}},
        {2, 3, {101, 104}, {5},
         {At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f)}},
        {4, 5, {101, 103, 104}, {1, 2},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f)}},
        {6, 7, {101, 103, 104}, {4},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(4, 0.48f, 0.74f), At(5, 7.2f, 4.23f)}},
        {8, 9, {101, 102, 104}, {6},
         {At(2, -0.45f, 1.8f), At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f), At(6, 7.2f, 2.86f)}},
        {10, 11, {101, 103, 104}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(4, 0.48f, 0.74f), At(5, 7.2f, 4.23f)}},
        {12, 13, {101, 102, 103, 104, 105}, {},
         {At(2, -0.45f, 1.8f), At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f), At(6, 7.2f, 2.86f)}},
        {14, 15, {101, 102, 103, 104}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(5, 7.2f, 4.23f), At(6, 7.2f, 2.86f)}},
        {16, 17, {101, 103, 105, 107}, {8, 7},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(3, 0.69f, 1.87f), At(4, 0.629f, 0.74f),
          At(6, 7.2f, 2.86f), At(7, 0.797f, 2.811f), At(8, -0.586f, 0.794f)}},
        {18, 19, {101, 102, 103, 105, 106}, {9},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(3, 0.69f, 1.87f), At(4, 0.48f, 0.74f),
          At(6, 7.2f, 2.86f), At(9, 8.53f, 4.4f)}},
        {20, 21, {101, 103, 104, 105, 106, 107}, {10},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(3, 0.69f, 1.87f), At(4, 0.48f, 0.74f),
          At(5, 7.2f, 4.23f), At(6, 7.2f, 2.86f), At(7, 0.797f, 2.811f), At(8, -0.586f, 0.794f),
          At(9, 8.53f, 4.4f), At(10, 8.28f, 2.43f)}},
        {22, 23, {103, 104, 106}, {11},
         {At(3, 0.69f, 1.87f), At(6, 7.2f, 2.86f), At(11, 0.21f, -0.03f)}},
        {24, 25, {101, 103, 104, 105, 106, 107}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(3, 0.69f, 1.87f), At(4, 0.48f, 0.74f),
          At(5, 7.2f, 4.23f), At(6, 7.2f, 2.86f), At(7, 0.797f, 2.811f), At(8, -0.586f, 0.794f),
          At(9, 8.53f, 4.4f), At(10, 8.28f, 2.43f)}},
        {26, 27, {101, 102, 103, 104, 106, 107, 108}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(3, 0.69f, 1.87f), At(4, 0.48f, 0.74f),
          At(5, 7.2f, 4.23f), At(6, 7.2f, 2.86f), At(7, 0.797f, 2.811f), At(8, -0.586f, 0.794f),
          At(9, 8.53f, 4.4f), At(11, 0.21f, -0.03f)}},
        {28, 29, {102, 105, 109}, {13},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(13, -0.26f, 3.03f)}},
        {30, 31, {102, 103, 105, 109}, {15, 16, 14},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(13, -0.26f, 3.03f), At(14, 8.93f, 2.35f),
          At(15, -4.14f, -0.47f), At(16, 7.67f, 2.65f)}},
        {32, 33, {101, 105, 109, 110}, {17},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 8.28f, 2.43f), At(13, -0.26f, 3.03f),
          At(17, -0.391f, 1.85f)}},
        {34, 35, {101, 102, 105, 107, 109, 110}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 8.28f, 2.43f), At(13, -0.26f, 3.03f),
          At(17, -0.391f, 1.85f)}},
        {36, 36, {101, 102, 105, 106, 107, 109, 110}, {29},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 7.8f, 2.62f), At(13, 0.79f, 3.03f),
          At(14, 9.41f, 2.12f), At(15, -4.14f, -0.47f), At(17, -0.391f, 1.85f), At(29, -0.616f, 2.906f)}},
        {37, 37, {101, 102, 105, 106, 107, 109, 110}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 7.8f, 2.62f), At(13, -0.26f, 3.03f),
          At(14, 9.41f, 2.12f), At(15, -4.14f, -0.47f), At(17, -0.391f, 1.85f), At(29, 0.5f, 2.906f)}},
        {38, 39, {101, 102, 105, 106, 109}, {18},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(13, -0.26f, 3.03f), At(15, -4.14f, -0.47f),
          At(17, -0.391f, 1.85f), At(18, 0.65f, 0.8f)}},
        {40, 41, {101, 102, 103, 105, 106, 109, 110}, {19},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 8.03f, 2.42f), At(13, -0.26f, 3.03f),
          At(14, 9.35f, 2.06f), At(15, -4.14f, -0.47f), At(16, 7.05f, 2.85f), At(18, 0.65f, 0.8f),
          At(19, -3.19f, 0.12f)}},
        {42, 43, {105, 106, 107, 109, 110}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 8.28f, 2.43f), At(13, -0.26f, 3.03f),
          At(15, -4.14f, -0.47f), At(19, -3.19f, 0.12f), At(29, 0.5f, 2.906f)}},
        {44, 45, {101, 102, 105, 106, 107, 109}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(13, -0.26f, 3.03f), At(15, -4.14f, -0.47f),
          At(18, 0.65f, 0.8f), At(19, -3.19f, 0.12f)}},
        {46, 47, {101, 105, 106, 107}, {},
         {At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f), At(13, -0.26f, 3.03f), At(16, 7.67f, 2.65f), InScene(17),
          At(18, 0.65f, 0.8f), At(19, -3.19f, 0.12f)}},
        {48, 49, {102, 107, 110}, {},
         {At(3, 0.69f, 1.87f), At(10, 8.28f, 2.43f)}},
        {50, 51, {101, 102, 103, 105, 106, 107, 110}, {},
         {At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f), At(10, 8.09f, 2.44f), At(13, -0.26f, 3.03f),
          At(14, 9.39f, 2.03f), At(15, -4.14f, -0.47f), At(16, 7.13f, 2.87f), At(17, -0.391f, 1.85f),
          At(18, 0.65f, 0.8f), At(19, -3.19f, 0.12f)}},
        {52, 53, {101, 102, 103, 105, 106, 107, 110}, {},
         {At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f), At(9, 8.53f, 4.4f), At(10, 8.09f, 2.44f),
          At(13, -0.26f, 3.03f), At(14, 9.39f, 2.03f), At(15, -4.14f, -0.47f), At(16, 7.13f, 2.87f),
          At(19, -3.19f, 0.12f)}},
        {54, 55, {101, 103, 105}, {},
         {At(5, 7.2f, 4.23f), At(14, 8.93f, 2.35f), At(15, -4.14f, -0.47f), At(16, 7.67f, 2.65f),
          At(17, -0.391f, 1.85f), At(29, -0.616f, 2.906f)}},
        {56, 57, {101, 102, 105, 106}, {},
         {At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f), At(13, -0.26f, 3.03f), At(14, 8.93f, 2.35f),
          At(18, 0.65f, 0.8f), At(19, -3.19f, 0.12f)}},
        {58, 59, {101, 102, 103, 105, 106, 107, 109, 110}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 7.94f, 2.56f), At(13, -0.26f, 3.03f),
          At(14, 9.22f, 2.0021f), At(15, -4.14f, -0.47f), At(16, 7.0f, 2.96f), At(18, 0.65f, 0.8f),
          At(19, -3.19f, 0.12f)}},
        {60, 61, {101, 103, 105, 106, 107, 109}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(13, -0.26f, 3.03f), At(14, 8.93f, 2.35f),
          At(15, -4.14f, -0.47f), At(16, 7.67f, 2.65f), At(19, -3.19f, 0.12f)}},
        {62, 63, {101, 105, 106, 109, 110}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 7.85f, 2.59f), At(13, -0.26f, 3.03f),
          At(14, 9.22f, 2.26f), At(15, -4.14f, -0.47f)}},
        {64, 65, {101, 102, 105, 106, 107, 110}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 7.92f, 2.54f), At(13, -0.26f, 3.03f),
          At(14, 9.29f, 2.15f), At(16, 6.98f, 2.96f), At(17, -0.391f, 1.85f), At(19, -3.19f, 0.12f)}},
        {66, 67, {101, 102, 103, 106, 107, 110}, {},
         {At(3, 0.69f, 1.87f), At(10, 7.92f, 2.54f), At(13, -0.26f, 3.03f), At(14, 9.29f, 2.15f),
          At(15, -4.14f, -0.47f), At(16, 6.98f, 2.96f)}},
        {68, 69, {101, 102, 105, 106, 107, 109, 110}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 8.28f, 2.43f), At(13, -0.26f, 3.03f),
          At(15, -4.14f, -0.47f), At(17, -0.391f, 1.85f), At(18, 0.65f, 0.8f)}},
        {70, 71, {101, 102, 103, 105, 106, 107, 109, 110}, {},
         {At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f), At(9, 8.53f, 4.4f), At(10, 7.84f, 2.56f),
          At(13, -0.26f, 3.03f), At(14, 9.21f, 2.17f), At(15, -4.14f, -0.47f), At(16, 6.89f, 2.97f),
          At(17, -0.391f, 1.85f), At(19, -3.19f, 0.12f)}},
        {72, 73, {101, 105, 106, 107, 109}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(13, -0.26f, 3.03f), At(16, 7.67f, 2.65f),
          At(19, -3.19f, 0.12f)}},
        {74, 75, {101, 103, 105, 106, 107, 109}, {},
         {At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f), At(9, 8.53f, 4.4f), At(13, -0.26f, 3.03f),
          At(14, 8.93f, 2.35f), At(15, -4.14f, -0.47f), At(16, 7.67f, 2.65f), At(19, -3.19f, 0.12f)}},
        {76, 77, {101, 102, 103, 105, 106, 107, 109}, {},
         {At(3, 0.69f, 1.87f), At(5, 7.2f, 4.23f), At(9, 8.53f, 4.4f), At(10, 8.93f, 2.22f),
          At(13, -0.26f, 3.03f), At(14, 8.12f, 2.69f), At(15, -4.14f, -0.47f), At(16, 6.96f, 2.95f),
          At(19, -3.19f, 0.12f)}},
        {78, 81, {101, 102, 103, 105, 106, 109, 110}, {},
         {At(3, 0.69f, 1.87f), At(9, 8.53f, 4.4f), At(10, 7.85f, 2.55f), At(13, -0.26f, 3.03f),
          At(14, 9.23f, 2.18f), At(15, -4.14f, -0.47f), At(16, 6.88f, 2.98f), At(18, 0.65f, 0.8f),
          At(19, -3.19f, 0.12f)}},
        {82, 83, {102, 107, 111}, {21, 22, 20},
         {At(2, -0.45f, 1.8f), At(20, 7.37f, -0.62f), At(21, 8.65f, 4.71f), At(22, 0.729f, 1.811f)}},
        {84, 84, {102, 106, 107, 111}, {23, 25, 24},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(6, 7.2f, 2.86f), At(20, 7.99f, -0.94f),
          At(21, 8.03f, 4.78f), At(22, 0.71f, 1.819f), At(23, 9.11f, 4.39f), At(24, 8.78f, 2.12f),
          At(25, 7.16f, -0.27f)}},
        {85, 85, {102, 106, 107, 111}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(6, 7.2f, 2.86f), At(20, 7.99f, -0.94f),
          At(21, 8.03f, 4.78f), At(22, 0.71f, 1.819f), At(23, 9.11f, 4.39f), At(24, 8.83f, 2.06f),
          At(25, 7.16f, -0.27f)}},
        {86, 86, {102, 103, 104, 106, 107, 111}, {26},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(20, 7.01f, -0.31f), At(21, 7.91f, 4.78f),
          At(22, 0.73f, 1.84f), At(24, 7.58f, 2.58f), At(25, 9.26f, 2.37f), At(26, 9.35f, 4.66f)}},
        {87, 87, {102, 103, 104, 106, 107, 111}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(20, 7.01f, -0.31f), At(21, 7.91f, 4.78f),
          At(22, 0.73f, 1.84f), At(24, 7.58f, 2.55f), At(25, 9.26f, 2.37f), At(26, 9.35f, 4.66f)}},
        {88, 89, {102, 103, 104, 106, 107, 111}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(20, 7.1f, -0.34f), At(21, 7.94f, 4.77f),
          At(24, 7.24f, 2.68f), At(25, 9.01f, 2.52f)}},
        {90, 90, {102, 106, 107, 111}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(6, 7.2f, 2.86f), At(22, 0.778f, 1.82f),
          At(23, 8.99f, 2.45f), At(24, 7.84f, -1.28f), At(25, 7.13f, -0.27f)}},
        {91, 91, {102, 106, 107, 111}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(6, 7.2f, 2.86f), At(22, 0.778f, 1.82f),
          At(23, 8.99f, 2.45f), At(24, 7.97f, -1.44f), At(25, 7.13f, -0.27f)}},
        {92, 93, {102, 103, 104, 107, 111}, {27},
         {At(2, -0.45f, 1.8f), At(6, 7.2f, 2.86f), At(20, 6.77f, 0.18f), At(21, 7.38f, 4.83f),
          At(22, 0.76f, 1.814f), At(23, 9.42f, 4.37f), At(24, 7.56f, -1.16f), At(26, 8.4f, 4.76f),
          At(27, 8.55f, 2.29f)}},
        {94, 95, {102, 103, 104, 107, 111}, {},
         {At(2, -0.45f, 1.8f), At(6, 7.2f, 2.86f), At(20, 6.77f, -0.18f), At(21, 7.81f, 4.83f),
          At(22, 0.76f, 1.814f), At(23, 8.99f, 4.41f), At(24, 7.71f, -1.19f), At(27, 8.55f, 2.29f)}},
        {96, 97, {102, 104, 106, 107, 111}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(17, -0.459f, 0.841f), At(20, 6.79f, -0.25f),
          At(21, 7.91f, 4.77f), At(22, 0.8f, 1.81f), At(24, 7.81f, -1.28f), At(25, 9.27f, 4.43f),
          At(27, 7.8f, 2.54f)}},
        {98, 99, {102, 104, 106, 107, 111}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(17, -0.46f, 0.811f), At(20, 6.87f, -0.11f),
          At(21, 7.16f, 4.84f), At(22, 0.831f, 1.808f), At(23, 8.15f, 4.47f), At(24, 7.6f, -1.06f),
          At(25, 9.08f, 2.41f), At(26, 9.58f, 4.68f), At(27, 7.41f, 2.66f)}},
        {100, 101, {102, 103, 104, 107, 111}, {},
         {At(2, -0.45f, 1.8f), At(6, 7.2f, 2.86f), At(17, -0.431f, 0.79f), At(21, 7.55f, 4.81f),
          At(22, 0.811f, 1.816f), At(23, 8.88f, 4.4f), At(24, 7.27f, -0.84f), At(27, 8.48f, 2.3f)}},
        {102, 103, {102, 103, 104, 107, 111}, {},
         {At(2, -0.45f, 1.8f), At(6, 7.2f, 2.86f), At(17, -0.444f, 0.793f), At(21, 7.48f, 4.82f),
          At(22, 0.802f, 1.816f), At(23, 8.74f, 4.42f), At(24, 7.08f, -0.72f), At(27, 8.51f, 2.3f)}},
        {104, 105, {103, 104, 106, 107}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(17, -0.44f, 0.802f), At(21, 7.46f, 4.8f),
          At(22, 0.77f, 1.826f), At(24, 7.12f, -0.81f), At(25, 8.96f, 4.49f), At(27, 8.21f, 2.43f)}},
        {106, 107, {102, 104, 106, 107, 111}, {},
         {At(1, -0.38f, 2.8f), At(17, -0.47f, 1.81f), At(20, 6.72f, -0.09f), At(21, 7.38f, 4.85f),
          At(22, 0.71f, 1.81f), At(23, 8.35f, 4.47f), At(24, 7.49f, -1.09f), At(25, 7.67f, 3.02f),
          At(26, 9.76f, 4.65f), At(27, 8.77f, 2.22f)}},
        {108, 109, {102, 104, 106, 107}, {},
         {At(1, -0.38f, 2.8f), At(17, -0.441f, 1.791f), At(20, 6.65f, -0.08f), At(21, 7.21f, 4.83f),
          At(23, 9.25f, 4.37f), At(24, 7.49f, -1.13f), At(25, 9.21f, 2.44f), At(26, 8.37f, 4.73f),
          At(27, 7.61f, 2.61f)}},
        {110, 111, {102, 106, 107, 111}, {},
         {At(2, -0.45f, 1.8f), At(6, 7.2f, 2.86f), At(20, 6.61f, -0.05f), At(21, 7.98f, 4.77f),
          At(23, 8.86f, 2.5f), At(26, 9.29f, 4.67f)}},
        {112, 113, {103, 104, 106, 107}, {},
         {At(1, -0.38f, 2.8f), At(2, -0.45f, 1.8f), At(17, -0.431f, 0.811f), At(21, 7.98f, 4.76f),
          At(22, 0.779f, 1.802f), At(24, 6.9f, -0.69f), At(25, 9.32f, 2.37f), At(26, 9.27f, 4.66f),
          At(27, 7.77f, 2.6f)}},
        {114, 115, {102, 103, 104, 106, 107, 111}, {},
         {At(2, -0.45f, 1.8f), At(20, 6.76f, -0.16f), At(21, 7.45f, 4.82f), At(23, 9.22f, 2.4f),
          At(26, 8.85f, 4.73f), At(27, 7.72f, 2.62f)}},
    };
    // clang-format on
    return table;
}

// Returns a pointer into the static table, so it stays valid after the call and must not be
// deleted. Levels below 1 or above 115 match no line and give null, which callers have to check.
const KitchenLayout* FindKitchenLayout(int level) {
    const std::vector<KitchenLayout>& table = KitchenLayoutTable();
    auto line = std::find_if(table.begin(), table.end(), [level](const KitchenLayout& l) {
        // Both ends of the range count: level 78 and level 81 find the same line, and level 82
        // finds the next one.
        return l.firstLevel <= level && level <= l.lastLevel;
    });
    return line == table.end() ? nullptr : &*line;
}

// Gives the new items only on the first level of a line, so that a range introduces them once:
// level 4 gives 1 and 2, level 5 gives nothing although it shares the line. The order of the list
// is kept, and the result is a copy the caller may change.
std::vector<int> NewItemsAt(int level) {
    const KitchenLayout* line = FindKitchenLayout(level);
    // The null test must come first, as the second condition reads through the pointer. A level
    // without a line and a later level of a range end the same way, with an empty list.
    if (line == nullptr || line->firstLevel != level) return {};
    return line->newItems;
}

}  // namespace layout

namespace {

// The stored keys of the kitchen opening.
constexpr std::string_view kLastLevelPlayedKey = "LastLevelPlayed";

// The key and its default of 0 match the LastLevelPlayed entry of GAMEDATA_INT_KEYS in
// data/GameData.h. Changing the key in just one of the two places would split the progress into
// two stored values.
int LoadLastLevelPlayed() { return engine::PlayerPrefs::GetInt(kLastLevelPlayedKey, 0); }
void SaveLastLevelPlayed(int level) { engine::PlayerPrefs::SetInt(kLastLevelPlayedKey, level); }
// Reads the key formed from the same prefix as the LevelUtensil accessors of GameData, here
// "LevelUtensil_108" for the storage shelf, and gives 0 when it is absent. The id is not checked,
// so the caller has to pass a valid one.
int LoadLevelUtensil(std::string_view id) {
    // The view is turned into a string first because a string literal and a string_view cannot be
    // joined with +.
    return engine::PlayerPrefs::GetInt("LevelUtensil_" + std::string(id), 0);
}

}  // namespace

// Sets the kitchen up from scratch for one level. Every object other than storage is hidden first,
// so stands and machines shown for an earlier level do not linger, and CheckLevelLoad then only
// needs to switch on what its line names.
void HideItems::KitchenOpening(int levelValue) {
    SetPosID();
    for (const layout::KitchenObject& object : layout::KitchenObjects()) {
        // Storage is left out because its visibility depends on ownership, not on the level alone,
        // and is decided right after the loop.
        if (object.kind != layout::ObjectKind::Storage) scene_->SetActive(object.id, false);
    }
    // The shelf counts as owned when the stored value equals the shelf's own id, not merely when
    // it is nonzero. This sets it on or off in either case, and has to come before CheckLevelLoad,
    // which may still switch it on for levels 26 and 27.
    scene_->SetActive(layout::kStorageShelf, LoadLevelUtensil("108") == layout::kStorageShelf);
    // Has to be read before CheckLevelLoad, which compares the level with this member. With an
    // outdated value, items already introduced could be handed over as new again, or new ones left
    // out.
    LastLevelPlayed = LoadLastLevelPlayed();
    CheckLevelLoad(levelValue);
}

// Passes on the position id of every table entry, whether or not the level will show the object,
// so the ids do not depend on the level being opened.
void HideItems::SetPosID() {
    for (const layout::KitchenObject& object : layout::KitchenObjects()) {
        scene_->SetPosID(object.id, object.posId);
    }
}

// Shows the objects of the level's line, hands over its new items on a first visit and moves the
// record forward. It relies on KitchenOpening having hidden the objects and loaded
// LastLevelPlayed; called alone, it would add to whatever is already visible.
void HideItems::CheckLevelLoad(int levelValue) {
    // A level without a line shows nothing more, but the record and the sound below still follow.
    if (const KitchenLayout* line = layout::FindKitchenLayout(levelValue)) {
        // Objects are only shown here, never hidden: the storage shelf of a level that shows it appears
        // whether it is owned or not.
        for (int machine : line->machines) scene_->SetActive(machine, true);
        for (const layout::StandPlace& stand : line->stands) {
            scene_->SetActive(stand.id, true);
            // The flag, not the coordinates, decides whether a stand moves, so 0, 0 would be a
            // valid place for a stand made with At.
            if (stand.moved) scene_->SetStandPosition(stand.id, stand.x, stand.y);
        }
        // New items are for levels beyond the record only. With a record of 1, opening level 2
        // hands over item 5; opening it again finds a record of 2 and adds nothing. The test has
        // to stay ahead of the update below, which makes the two numbers equal.
        if (LastLevelPlayed < levelValue) {
            for (int item : layout::NewItemsAt(levelValue)) scene_->AddNewItem(item);
        }
    }
    // The record only grows: after level 7, going back to level 3 leaves it at 7 and writes
    // nothing. It therefore holds the highest level opened so far, not the most recent one.
    if (levelValue > LastLevelPlayed) {
        LastLevelPlayed = levelValue;
        // Stored as soon as the kitchen opens, before the level has been played to its end, so
        // leaving early still counts as having seen its new items.
        SaveLastLevelPlayed(levelValue);
    }
    // Played on every opening, replays included, once the objects are in place.
    scene_->PlayingSound("StartPlay");
}
