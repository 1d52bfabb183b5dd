// The kitchen layout table and the kitchen opening that applies it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/KitchenLayout.h"
#include "data/LevelSetup.h"
#include "kitchen/HideItems.h"
#include "platform/Prefs.h"

namespace {

using IdSet = std::set<int>;
using layout::StandPlace;

// Checks the kitchen layout table against the recipes in the level table, against its own rules on
// coverage, ids and spacing, and against rows written out by hand. The later tests run
// HideItems::KitchenOpening on a RecordingScene and compare the recorded calls with the table.
// MachinesOf and StandsOf reduce a line to id sets, so comparisons made through them ignore order
// and drop duplicates; separate tests look at those. The opening tests keep their state in one
// in-memory PlayerPrefs store, which has to be emptied between the cases of a loop.
IdSet MachinesOf(const KitchenLayout& line) { return {line.machines.begin(), line.machines.end()}; }

// Drops the places and the moved flags, so a stand listed twice collapses into one id.
IdSet StandsOf(const KitchenLayout& line) {
    IdSet ids;
    for (const StandPlace& stand : line.stands) ids.insert(stand.id);
    return ids;
}

// 12 and 28 are no stands, which leaves 27 ids. The serve position test expects no position for
// the same two numbers.
const IdSet kIngredients = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15,
                            16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29};
// The shelf counts as a machine in a layout line but has its own kind in KitchenObjects, so this
// set has 11 ids against 10 objects of kind Machine.
const IdSet kMachines = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};  // 108: the shelf

// What a level's play needs, read from its row of the level table: the machines that accept recipe
// strings, the ingredients (IDs below 100) named in those strings, and the dishes ordered as they are
// (Apple 14, Banana 16, Donut 29).
struct LevelNeed {
    IdSet machines;
    IdSet ingredients;
    IdSet rawDishes;
};

// Throws for a level without a row, because an empty need would otherwise be compared as if the
// level required nothing.
LevelNeed NeedOf(int level) {
    const LevelSetup* row = LevelSetup::Row(level);
    if (row == nullptr) throw std::out_of_range("no level table row for level " + std::to_string(level));
    LevelNeed need;
    for (const auto& [machine, recipes] : row->ItemIsThisForNot) {
        // A machine whose list is empty has no work at this level, so it must not count as needed.
        if (recipes.empty()) continue;
        need.machines.insert(machine);
        for (const std::string& recipe : recipes) {
            std::size_t start = 0;
            // start stands one past the last separator. For "3_18", find gives 1 and the id is 3;
            // from start 2, find gives npos, which min caps at 4, the id is 18, and start 5 ends
            // the loop. An empty string or an empty part makes std::stoi throw.
            while (start <= recipe.size()) {
                const std::size_t end = std::min(recipe.find('_', start), recipe.size());
                const int id = std::stoi(recipe.substr(start, end - start));
                // Inputs from 100 up need no stand: "24_309" adds only 24.
                if (id < 100) need.ingredients.insert(id);
                start = end + 1;
            }
        }
    }
    for (int dish : row->No_Of_Orders) {
        // A dish served as it is may be named in no recipe string, so only the orders can tell
        // that its stand is needed.
        if (dish == 14 || dish == 16 || dish == 29) need.rawDishes.insert(dish);
    }
    return need;
}

// Where the kitchen deliberately differs from what the level's recipes need.
struct LayoutException {
    // Both ends belong to the range, so {26, 27} covers two levels.
    int first;
    int last;
    // Takes machine ids only, since the test adds these to the expected machines and not to the
    // stands.
    IdSet extraShown;  // shown although no recipe string of the level uses it
    // Machine and stand ids may be mixed, as in {103, 1}; each is looked for in both expected
    // sets.
    IdSet notShown;    // needed by a recipe string, yet hidden
    const char* why;
};

// An entry has to remain a real difference: the test asserts that each hidden id was needed and
// each extra id was not. When a level's recipes change so that an entry no longer applies, the
// test fails until the entry is updated.
const std::vector<LayoutException> kExceptions = {
    {8, 9, {}, {103, 1}, "no garden salad is ordered, so the Chopping Board and the lettuce stay away"},
    {10, 13, {104}, {}, "the Oven stands in the kitchen without a recipe"},
    {14, 15, {101}, {}, "the Pan stands in the kitchen without a recipe"},
    {26, 27, {108}, {}, "the storage shelf is lent for these levels, owned or not"},
    {40, 41, {102}, {}, "Water Boiler without a recipe"},
    {44, 45, {102}, {}, "Water Boiler without a recipe"},
    {50, 51, {102}, {}, "Water Boiler without a recipe"},
    {56, 57, {102}, {}, "Water Boiler without a recipe"},
    {76, 81, {102}, {}, "Water Boiler without a recipe"},
};

// next holds the level at which the following line must begin, so a gap, an overlap or a line out
// of order fails at the line where it occurs.
TEST(KitchenLayoutTable, LinesCoverLevels1To115OnceInOrder) {
    int next = layout::kFirstLevel;
    for (const KitchenLayout& line : layout::KitchenLayoutTable()) {
        EXPECT_EQ(line.firstLevel, next);
        EXPECT_LE(line.firstLevel, line.lastLevel);
        next = line.lastLevel + 1;
    }
    // Catches a table that stops short of the last level or runs past it, which the loop alone
    // would not notice.
    EXPECT_EQ(next, layout::kLastLevel + 1);
    for (int level = 1; level <= 115; ++level) {
        const KitchenLayout* line = layout::FindKitchenLayout(level);
        // ASSERT rather than EXPECT, because the next check reads through the pointer.
        ASSERT_NE(line, nullptr) << level;
        EXPECT_TRUE(line->firstLevel <= level && level <= line->lastLevel);
    }
    // Outside the table the lookup gives null instead of falling back to the nearest line.
    for (int level : {-1, 0, 116, 120, 1000}) EXPECT_EQ(layout::FindKitchenLayout(level), nullptr) << level;
}

// Builds the expected sets from the level table, adjusts them by kExceptions and compares them
// with the layout line. A change to one table without the matching change to the other therefore
// fails here.
TEST(KitchenLayoutTable, EveryLevelShowsWhatItsRecipesNeed) {
    for (int level = 1; level <= 115; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelNeed need = NeedOf(level);
        IdSet machines = need.machines;
        IdSet stands = need.ingredients;
        // Merging into a set does no harm when a raw dish is also an ingredient of some recipe.
        stands.insert(need.rawDishes.begin(), need.rawDishes.end());
        for (const LayoutException& exception : kExceptions) {
            if (level < exception.first || level > exception.last) continue;
            for (int id : exception.notShown) {
                // erase returns the number of ids removed, so the sum is 1 only if the id was
                // needed as exactly one of the two. At level 8, 103 gives 1 + 0 and 1 gives 0 + 1.
                ASSERT_TRUE(machines.erase(id) + stands.erase(id) == 1) << exception.why;
            }
            for (int id : exception.extraShown) {
                // second is false when the recipes already need the machine, and then the entry is
                // no exception.
                ASSERT_TRUE(machines.insert(id).second) << exception.why;
            }
        }
        const KitchenLayout& line = *layout::FindKitchenLayout(level);
        EXPECT_EQ(MachinesOf(line), machines);
        EXPECT_EQ(StandsOf(line), stands);
    }
}

TEST(KitchenLayoutTable, LinesHoldOnlyKnownObjectsOnce) {
    for (const KitchenLayout& line : layout::KitchenLayoutTable()) {
        SCOPED_TRACE("line from level " + std::to_string(line.firstLevel));
        // The set drops repeats, so equal sizes mean that no id is listed twice.
        EXPECT_EQ(MachinesOf(line).size(), line.machines.size());
        EXPECT_EQ(StandsOf(line).size(), line.stands.size());
        for (int id : line.machines) EXPECT_TRUE(kMachines.count(id)) << id;
        for (const StandPlace& stand : line.stands) EXPECT_TRUE(kIngredients.count(stand.id)) << stand.id;
        // An item marked new must be one of the stands the same line shows.
        for (int id : line.newItems) EXPECT_TRUE(StandsOf(line).count(id)) << id;
    }
}

TEST(KitchenLayoutTable, ShownStandsNeverShareAPlace) {
    // Stands closer than half a unit would stand on each other.
    for (const KitchenLayout& line : layout::KitchenLayoutTable()) {
        for (std::size_t i = 0; i < line.stands.size(); ++i) {
            // Starting at i + 1 measures each pair once and never a stand against itself.
            for (std::size_t j = i + 1; j < line.stands.size(); ++j) {
                const StandPlace& a = line.stands[i];
                const StandPlace& b = line.stands[j];
                // A stand that is not moved carries no usable place in the table, so its
                // coordinates must stay out of the measurement.
                if (!a.moved || !b.moved) continue;
                // This is the straight-line distance. At level 16, stands 3 and 7 differ by 0.107
                // in x and 0.941 in y, which gives about 0.95 and passes.
                EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), 0.5f)
                    << "levels " << line.firstLevel << "-" << line.lastLevel << ": stands " << a.id << " and "
                    << b.id;
            }
        }
    }
}

TEST(KitchenLayoutTable, EveryShownStandIsPlacedButTheSausageAt46And47) {
    for (int level = 1; level <= 115; ++level) {
        for (const StandPlace& stand : layout::FindKitchenLayout(level)->stands) {
            // At these two levels stand 17 keeps the place the scene gives it. The comparison
            // works both ways: the same stand must be placed at its other levels, and every other
            // stand at all of them.
            const bool inScene = (level == 46 || level == 47) && stand.id == 17;
            EXPECT_EQ(stand.moved, !inScene) << "level " << level << " stand " << stand.id;
        }
    }
}

TEST(KitchenLayoutTable, StandsWithOnePlaceKeepItEverywhere) {
    struct Fixed {
        int id;
        float x;
        float y;
    };
    // Stands such as 10, 13 and 14 are left out because their place changes from line to line;
    // their exact places are written out in kPinnedRows.
    const std::vector<Fixed> fixed = {
        {3, 0.69f, 1.87f},   {5, 7.2f, 4.23f},    {2, -0.45f, 1.8f},    {1, -0.38f, 2.8f},
        {6, 7.2f, 2.86f},    {7, 0.797f, 2.811f}, {8, -0.586f, 0.794f}, {9, 8.53f, 4.4f},
        {11, 0.21f, -0.03f}, {15, -2.95f, -0.7f}, {18, 0.65f, 0.8f},    {19, -2.95f, 0.12f},
    };
    for (const KitchenLayout& line : layout::KitchenLayoutTable()) {
        for (const StandPlace& stand : line.stands) {
            SCOPED_TRACE("levels " + std::to_string(line.firstLevel) + " stand " + std::to_string(stand.id));
            for (const Fixed& f : fixed) {
                if (f.id != stand.id) continue;
                // Compared without a tolerance, so the table has to hold the very same float
                // constant and not just a close one.
                EXPECT_EQ(stand.x, f.x);
                EXPECT_EQ(stand.y, f.y);
            }
            if (stand.id == 4) {
                // Stand 4 has two x values: 0.629 on the line that starts at level 16 and 0.48 on
                // the others. Its y stays the same.
                const bool wide = line.firstLevel == 16;
                EXPECT_EQ(stand.x, wide ? 0.629f : 0.48f);
                EXPECT_EQ(stand.y, 0.74f);
            }
        }
    }
}

// Expected rows, written out for a few levels.
struct PinnedRow {
    int level;
    std::vector<int> machines;
    // What NewItemsAt gives for this exact level, not the line's own list: level 3 has none,
    // although its line begins at level 2 with stand 5 as new.
    std::vector<int> newItems;
    std::vector<StandPlace> stands;
};

// Makes a stand with moved set; a stand left where the scene has it is written out in full
// instead, as 17 is at level 47.
StandPlace P(int id, float x, float y) { return {id, true, x, y}; }

// Rows 36 and 37 show the same machines and stands but put 13 and 29 in different places, so they
// also pin the level at which one line gives way to the next.
const std::vector<PinnedRow> kPinnedRows = {
    {1, {101}, {3}, {P(3, 0.69f, 1.87f)}},
    {3, {101, 104}, {}, {P(3, 0.69f, 1.87f), P(5, 7.2f, 4.23f)}},
    {16,
     {101, 103, 105, 107},
     {8, 7},
     {P(1, -0.38f, 2.8f), P(2, -0.45f, 1.8f), P(3, 0.69f, 1.87f), P(4, 0.629f, 0.74f), P(6, 7.2f, 2.86f),
      P(7, 0.797f, 2.811f), P(8, -0.586f, 0.794f)}},
    {26,
     {101, 102, 103, 104, 106, 107, 108},
     {},
     {P(1, -0.38f, 2.8f), P(2, -0.45f, 1.8f), P(3, 0.69f, 1.87f), P(4, 0.48f, 0.74f), P(5, 7.2f, 4.23f),
      P(6, 7.2f, 2.86f), P(7, 0.797f, 2.811f), P(8, -0.586f, 0.794f), P(9, 8.53f, 4.4f),
      P(11, 0.21f, -0.03f)}},
    {30,
     {102, 103, 105, 109},
     {15, 16, 14},
     {P(3, 0.69f, 1.87f), P(9, 8.53f, 4.4f), P(13, -0.26f, 3.03f), P(14, 8.93f, 2.35f), P(15, -2.95f, -0.7f),
      P(16, 7.67f, 2.65f)}},
    {36,
     {101, 102, 105, 106, 107, 109, 110},
     {29},
     {P(3, 0.69f, 1.87f), P(9, 8.53f, 4.4f), P(10, 7.8f, 2.62f), P(13, 0.79f, 3.03f), P(14, 9.41f, 2.12f),
      P(15, -2.95f, -0.7f), P(17, -0.391f, 1.85f), P(29, -0.616f, 2.906f)}},
    {37,
     {101, 102, 105, 106, 107, 109, 110},
     {},
     {P(3, 0.69f, 1.87f), P(9, 8.53f, 4.4f), P(10, 7.8f, 2.62f), P(13, -0.26f, 3.03f), P(14, 9.41f, 2.12f),
      P(15, -2.95f, -0.7f), P(17, -0.391f, 1.85f), P(29, 0.5f, 2.906f)}},
    {47,
     {101, 105, 106, 107},
     {},
     {P(3, 0.69f, 1.87f),
      P(5, 7.2f, 4.23f),
      P(13, -0.26f, 3.03f),
      P(16, 7.67f, 2.65f),
      {17, false, 0.0f, 0.0f},
      P(18, 0.65f, 0.8f),
      P(19, -2.95f, 0.12f)}},
    {59,
     {101, 102, 103, 105, 106, 107, 109, 110},
     {},
     {P(3, 0.69f, 1.87f), P(9, 8.53f, 4.4f), P(10, 7.94f, 2.56f), P(13, -0.26f, 3.03f), P(14, 9.22f, 2.0021f),
      P(15, -2.95f, -0.7f), P(16, 7.0f, 2.96f), P(18, 0.65f, 0.8f), P(19, -2.95f, 0.12f)}},
    {85,
     {102, 106, 107, 111},
     {},
     {P(1, -0.38f, 2.8f), P(2, -0.45f, 1.8f), P(6, 7.2f, 2.86f), P(20, 7.99f, -0.94f), P(21, 8.03f, 4.78f),
      P(22, 0.71f, 1.819f), P(23, 9.11f, 4.39f), P(24, 8.83f, 2.06f), P(25, 7.16f, -0.27f)}},
    {94,
     {102, 103, 104, 107, 111},
     {},
     {P(2, -0.45f, 1.8f), P(6, 7.2f, 2.86f), P(20, 6.77f, -0.18f), P(21, 7.81f, 4.83f), P(22, 0.76f, 1.814f),
      P(23, 8.99f, 4.41f), P(24, 7.71f, -1.19f), P(27, 8.55f, 2.29f)}},
    {103,
     {102, 103, 104, 107, 111},
     {},
     {P(2, -0.45f, 1.8f), P(6, 7.2f, 2.86f), P(17, -0.444f, 0.793f), P(21, 7.48f, 4.82f),
      P(22, 0.802f, 1.816f), P(23, 8.74f, 4.42f), P(24, 7.08f, -0.72f), P(27, 8.51f, 2.3f)}},
    {115,
     {102, 103, 104, 106, 107, 111},
     {},
     {P(2, -0.45f, 1.8f), P(20, 6.76f, -0.16f), P(21, 7.45f, 4.82f), P(23, 9.22f, 2.4f), P(26, 8.85f, 4.73f),
      P(27, 7.72f, 2.62f)}},
};

TEST(KitchenLayoutTable, PinnedRows) {
    for (const PinnedRow& pinned : kPinnedRows) {
        SCOPED_TRACE("level " + std::to_string(pinned.level));
        const KitchenLayout& line = *layout::FindKitchenLayout(pinned.level);
        // Vectors are compared here, so unlike in the set comparisons the order of the machines
        // counts, and below also that of the stands.
        EXPECT_EQ(line.machines, pinned.machines);
        EXPECT_EQ(layout::NewItemsAt(pinned.level), pinned.newItems);
        // The loop indexes both lists by the same i, so a difference in length has to end the test
        // first.
        ASSERT_EQ(line.stands.size(), pinned.stands.size());
        for (std::size_t i = 0; i < pinned.stands.size(); ++i) {
            EXPECT_EQ(line.stands[i].id, pinned.stands[i].id);
            EXPECT_EQ(line.stands[i].moved, pinned.stands[i].moved) << pinned.stands[i].id;
            // For an unplaced stand only the flag means something; its coordinates are not
            // compared.
            if (!pinned.stands[i].moved) continue;
            EXPECT_EQ(line.stands[i].x, pinned.stands[i].x) << pinned.stands[i].id;
            EXPECT_EQ(line.stands[i].y, pinned.stands[i].y) << pinned.stands[i].id;
        }
    }
}

TEST(KitchenLayoutTable, NewItemsAreEachStandsFirstLevel) {
    // Each stand is marked new once, at the first level that shows it, in this order.
    const std::map<int, std::vector<int>> expected = {
        {1, {3}},           {2, {5}},           {4, {1, 2}}, {6, {4}},   {8, {6}},
        {16, {8, 7}},       {18, {9}},          {20, {10}},  {22, {11}}, {28, {13}},
        {30, {15, 16, 14}}, {32, {17}},         {36, {29}},  {38, {18}}, {40, {19}},
        {82, {21, 22, 20}}, {84, {23, 25, 24}}, {86, {26}},  {92, {27}},
    };
    // Collects the stands shown at the levels walked so far, so the levels must be visited in
    // ascending order for a first showing to be recognised.
    IdSet seen;
    std::size_t marked = 0;
    for (int level = 1; level <= 115; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        IdSet first;
        for (int id : StandsOf(*layout::FindKitchenLayout(level))) {
            // insert reports true only for an id not seen at an earlier level.
            if (seen.insert(id).second) first.insert(id);
        }
        const std::vector<int> items = layout::NewItemsAt(level);
        // The derived ids have no order, so this compares sets; the written-out list below checks
        // the order.
        EXPECT_EQ(IdSet(items.begin(), items.end()), first);
        auto it = expected.find(level);
        // A level missing from the map must give an empty list.
        EXPECT_EQ(items, it == expected.end() ? std::vector<int>{} : it->second);
        marked += items.size();
    }
    EXPECT_EQ(seen, kIngredients);
    // marked counts list entries and not distinct ids, so it would exceed 27 if a stand were
    // marked twice.
    EXPECT_EQ(marked, kIngredients.size());
    for (int level : {0, 116, -5}) EXPECT_TRUE(layout::NewItemsAt(level).empty());
}

TEST(ServePositions, MatchTheKitchenNumbering) {
    // Several objects share one number, so each number maps to a set. An object with the wrong
    // number shows up as an extra id in one set and a missing id in another.
    const std::map<int, IdSet> numbering = {
        {1, {1, 2, 3, 4, 7, 8, 11, 13, 17, 18, 22, 29}},
        {2, {5, 6, 9, 10, 14, 16, 20, 21, 23, 24, 25, 26, 27, 105, 109}},
        {3, {103}},
        {4, {101, 111}},
        {5, {102}},
        {7, {106, 107}},
        {8, {15, 19, 110, 108}},
        {9, {104}},
    };
    std::map<int, IdSet> actual;
    IdSet ids;
    for (const layout::KitchenObject& object : layout::KitchenObjects()) {
        actual[object.posId].insert(object.id);
        // The sets in actual would swallow an object listed twice under the same number, so
        // repeats are caught here.
        EXPECT_TRUE(ids.insert(object.id).second) << "object " << object.id << " listed twice";
        EXPECT_EQ(layout::ServePosition(object.id), object.posId);
    }
    EXPECT_EQ(actual, numbering);
    // Covers the gaps 12 and 28 as well as 1001, which appears in the shelf's object name but is
    // not its id.
    for (int id : {0, 12, 28, 30, 100, 112, 1000, 1001})
        EXPECT_EQ(layout::ServePosition(id), std::nullopt) << id;
    // The dustbin and the seats keep the numbers the layout leaves free.
    EXPECT_EQ(actual.count(layout::kDustbinPosID), 0u);
    for (int seat : layout::kSeatPosIDs) EXPECT_EQ(actual.count(seat), 0u);
    EXPECT_EQ(actual.count(10), 0u);
}

TEST(ServePositions, ObjectsInFieldOrderWithTheirNames) {
    const auto& objects = layout::KitchenObjects();
    int stands = 0, machines = 0, shelves = 0;
    for (const layout::KitchenObject& object : objects) {
        switch (object.kind) {
            case layout::ObjectKind::Stand:
                ++stands;
                EXPECT_TRUE(kIngredients.count(object.id)) << object.field;
                EXPECT_EQ(layout::ObjectName(object.id), "Items/" + std::to_string(object.id));
                break;
            case layout::ObjectKind::Machine:
                ++machines;
                // kMachines contains the shelf, so 108 has to be ruled out here: it must be listed
                // as Storage.
                EXPECT_TRUE(kMachines.count(object.id) && object.id != 108) << object.field;
                EXPECT_EQ(layout::ObjectName(object.id), "Utensils/" + std::to_string(object.id));
                break;
            case layout::ObjectKind::Storage:
                ++shelves;
                EXPECT_EQ(object.id, 108);
                break;
        }
    }
    EXPECT_EQ(stands, 27);
    EXPECT_EQ(machines, 10);
    EXPECT_EQ(shelves, 1);
    // Stands and machines are named by their id, but the shelf is not: id 108 has the name
    // Storage/1001.
    EXPECT_EQ(layout::ObjectName(108), "Storage/1001");
    EXPECT_EQ(layout::ObjectName(12), "");
    // A few fields, spelled as the component has them.
    EXPECT_EQ(objects[0].field, "Lettuce");
    // Names are compared letter for letter and by index, so both the spelling Bnana and the order
    // of the objects are fixed.
    EXPECT_EQ(objects[13].field, "Bnana");
    EXPECT_EQ(objects[13].id, 16);
    EXPECT_EQ(objects[25].field, "Storage");
    EXPECT_EQ(objects[31].field, "mozzarella");
    EXPECT_EQ(objects[37].field, "Donut");
}

// A kitchen scene that records what the opening does. Every object starts shown, as the scene has it.
class RecordingScene : public HideItems::Scene {
public:
    // Starting with everything shown means that an object the opening forgets to hide stays in
    // Shown() and fails the comparison.
    RecordingScene() {
        for (const layout::KitchenObject& object : layout::KitchenObjects()) active[object.id] = true;
    }
    void SetActive(int objectId, bool on) override {
        // operator[] would silently add an unknown id, so the assertion returns from the method
        // before that can happen.
        ASSERT_TRUE(active.count(objectId)) << objectId;
        active[objectId] = on;
    }
    // Keeps the last number given to an object; repeated calls are not recorded.
    void SetPosID(int objectId, int posId) override { posIds[objectId] = posId; }
    void SetStandPosition(int standId, float x, float y) override { positions[standId] = {x, y}; }
    // A list rather than a set, so that order and repeats reach the comparison.
    void AddNewItem(int standId) override { newItems.push_back(standId); }
    void PlayingSound(std::string_view name) override { sounds.emplace_back(name); }

    IdSet Shown() const {
        IdSet ids;
        for (const auto& [id, on] : active) {
            if (on) ids.insert(id);
        }
        return ids;
    }

    std::map<int, bool> active;
    std::map<int, int> posIds;
    std::map<int, std::pair<float, float>> positions;
    std::vector<int> newItems;
    std::vector<std::string> sounds;
};

class KitchenOpening : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::Use(&prefs); }
    // Runs before the fixture's members are destroyed, so PlayerPrefs is handed null while prefs
    // still exists.
    void TearDown() override { engine::PlayerPrefs::Use(nullptr); }

    // Returns the finished record by value. The HideItems object ends with the call, so a test
    // that reads its fields has to build its own.
    RecordingScene Open(int level) {
        RecordingScene scene;
        HideItems hide(scene);
        hide.KitchenOpening(level);
        return scene;
    }

    // gtest creates a new fixture for each test, but not for each pass of a loop inside one, so
    // loops call DeleteAll themselves.
    engine::MemoryPrefs prefs;
};

TEST_F(KitchenOpening, EveryLevelShowsAndPlacesExactlyItsRow) {
    for (int level = 1; level <= 115; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Every level opens as a first run, with no stored level and no owned shelf. New items
        // then depend on the row alone, and 108 is expected only where the row lists it.
        prefs.DeleteAll();
        const RecordingScene scene = Open(level);
        const KitchenLayout& line = *layout::FindKitchenLayout(level);
        IdSet expected = StandsOf(line);
        for (int id : line.machines) expected.insert(id);
        EXPECT_EQ(scene.Shown(), expected);
        std::map<int, std::pair<float, float>> placed;
        for (const StandPlace& stand : line.stands) {
            if (stand.moved) placed[stand.id] = {stand.x, stand.y};
        }
        // Whole maps are compared, so moving a stand the row does not place, such as 17 at level
        // 46, fails as well.
        EXPECT_EQ(scene.positions, placed);
        // Even on a first run, new items are expected only at the level where a line begins: with
        // nothing stored, level 2 marks stand 5 and level 3 marks nothing.
        EXPECT_EQ(scene.newItems, line.firstLevel == level ? line.newItems : std::vector<int>{});
        EXPECT_EQ(prefs.GetInt("LastLevelPlayed", -1), level);
        EXPECT_EQ(scene.sounds, std::vector<std::string>{"StartPlay"});
    }
}

TEST_F(KitchenOpening, GivesEveryObjectItsServePosition) {
    const RecordingScene scene = Open(5);
    // The 38 are 27 stands, 10 machines and the shelf. Hidden objects get their number too, since
    // level 5 shows only some of them.
    ASSERT_EQ(scene.posIds.size(), 38u);
    for (const layout::KitchenObject& object : layout::KitchenObjects()) {
        EXPECT_EQ(scene.posIds.at(object.id), object.posId) << object.field;
    }
}

TEST_F(KitchenOpening, FirstRunAtLevel1) {
    const RecordingScene scene = Open(1);
    // The parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(scene.Shown(), (IdSet{101, 3}));
    EXPECT_EQ(scene.positions.at(3), std::make_pair(0.69f, 1.87f));
    EXPECT_EQ(scene.newItems, std::vector<int>{3});
    EXPECT_EQ(prefs.GetInt("LastLevelPlayed", -1), 1);
    EXPECT_EQ(scene.sounds, std::vector<std::string>{"StartPlay"});
}

// A level marks its new items only when it is above the stored LastLevelPlayed, and afterwards the
// key holds the higher of the two. With 1 stored, level 4 marks 1 and 2 and stores 4; with 10
// stored, it marks nothing and 10 stays.
TEST_F(KitchenOpening, NewItemsOnlyAboveTheHighestLevelLoaded) {
    struct Case {
        int stored;  // -1: key absent
        int level;
        std::vector<int> newItems;
        int storedAfter;
    };
    const std::vector<Case> cases = {
        {-1, 30, {15, 16, 14}, 30},
        {29, 30, {15, 16, 14}, 30},
        {30, 30, {}, 30},   // a replay marks nothing
        {10, 4, {}, 10},    // an earlier level marks nothing and leaves the key alone
        {2, 3, {}, 3},      // not the first level of its line: nothing new
        {1, 4, {1, 2}, 4},  // a level skipped to still marks its own new stands
        {35, 36, {29}, 36},
        {36, 37, {}, 37},
        {81, 82, {21, 22, 20}, 82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", level " + std::to_string(c.level));
        prefs.DeleteAll();
        // For -1 the key is left out altogether and not stored as -1, so the case covers a missing
        // key.
        if (c.stored >= 0) prefs.SetInt("LastLevelPlayed", c.stored);
        const RecordingScene scene = Open(c.level);
        EXPECT_EQ(scene.newItems, c.newItems);
        EXPECT_EQ(prefs.GetInt("LastLevelPlayed", -1), c.storedAfter);
    }
}

TEST_F(KitchenOpening, LastLevelPlayedFieldHoldsTheRaisedValue) {
    prefs.SetInt("LastLevelPlayed", 12);
    RecordingScene scene;
    HideItems hide(scene);
    hide.KitchenOpening(7);
    // Level 7 is below the stored 12, so the field takes the stored value and not the level just
    // opened.
    EXPECT_EQ(hide.LastLevelPlayed, 12);
    // CheckLevelLoad can be called without an opening; 20 is above 12, so it raises both the field
    // and the key.
    hide.CheckLevelLoad(20);
    EXPECT_EQ(hide.LastLevelPlayed, 20);
    EXPECT_EQ(prefs.GetInt("LastLevelPlayed"), 20);
}

TEST_F(KitchenOpening, StorageShelfShownWhenOwnedOrLent) {
    struct Case {
        int owned;  // stored under "LevelUtensil_108"; -1: absent
        int level;
        bool shown;
    };
    // The shelf counts as owned when the stored value is 108 itself: 1 at level 28 leaves it
    // hidden. Levels 26 and 27 show it with nothing stored because their rows list it, and an
    // owned shelf appears even at 116, which has no row.
    const std::vector<Case> cases = {
        {-1, 26, true}, {-1, 27, true}, {-1, 28, false},  {108, 28, true},
        {1, 28, false}, {0, 5, false},  {108, 116, true}, {-1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("owned " + std::to_string(c.owned) + ", level " + std::to_string(c.level));
        prefs.DeleteAll();
        if (c.owned >= 0) prefs.SetInt("LevelUtensil_108", c.owned);
        EXPECT_EQ(Open(c.level).active.at(108), c.shown);
    }
}

TEST_F(KitchenOpening, LevelWithoutALayoutShowsNothing) {
    struct Case {
        int stored;
        int level;
        int storedAfter;  // -1: key still absent
    };
    // A level above the table still raises the stored value: 40 becomes 116, while 117 stays.
    // Level 0 and negative levels write nothing, so a missing key stays missing and a stored 5 is
    // kept.
    const std::vector<Case> cases = {
        {-1, 116, 116}, {40, 116, 116}, {117, 116, 117}, {-1, 0, -1}, {-1, -3, -1}, {5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", level " + std::to_string(c.level));
        prefs.DeleteAll();
        if (c.stored >= 0) prefs.SetInt("LastLevelPlayed", c.stored);
        const RecordingScene scene = Open(c.level);
        // No shelf is owned in these cases, so every object the scene started with must have been
        // hidden.
        EXPECT_TRUE(scene.Shown().empty());
        EXPECT_TRUE(scene.positions.empty());
        EXPECT_TRUE(scene.newItems.empty());
        // Serve positions are given out, and the start sound below is played, even when the level
        // has no row.
        EXPECT_EQ(scene.posIds.size(), 38u);
        // GetInt with the default -1 cannot tell a missing key from a stored -1, so HasKey is
        // checked as well.
        EXPECT_EQ(prefs.HasKey("LastLevelPlayed"), c.storedAfter >= 0);
        EXPECT_EQ(prefs.GetInt("LastLevelPlayed", -1), c.storedAfter);
        EXPECT_EQ(scene.sounds, std::vector<std::string>{"StartPlay"});
    }
}

}  // namespace
