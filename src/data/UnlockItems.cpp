#include "data/UnlockItems.h"

#include <algorithm>

#include "data/GameData.h"
#include "platform/Prefs.h"
#include "platform/World.h"

namespace {

// The number of levels, which bounds the row.
constexpr int kLevelCount = 120;

struct Unlock {
    int ingredient;
    int row;  // the level with which the ingredient becomes available
};

// Every ingredient with the first row that holds it, in ascending id.
constexpr Unlock kUnlocks[] = {
    {1, 4},   {2, 4},   {3, 1},   {4, 6},   {5, 2},   {6, 8},   {7, 16},  {8, 16},  {9, 18},
    {10, 20}, {11, 22}, {13, 28}, {14, 30}, {15, 30}, {16, 30}, {17, 32}, {18, 38}, {19, 40},
    {20, 82}, {21, 82}, {22, 82}, {23, 84}, {24, 84}, {25, 84}, {26, 86}, {27, 92}, {29, 36},
};

}  // namespace

UnlockItems::UnlockItems()
    : totalLevelComplete([] { return engine::PlayerPrefs::GetInt("TotalLevel_Complete", 0); }) {}

void UnlockItems::Awake() {
    // On the menu the highest level won comes through the saved data.
    if (engine::World::exists())
        if (engine::Object* o = engine::World::current().Find("GameData"))
            if (auto* gd = o->Get<GameData>()) {
                engine::Ref<GameData> ref(gd);
                totalLevelComplete = [ref] { return ref ? ref->LoadTotalLevel_Complete() : 0; };
            }
    Items();
}

void UnlockItems::Items() {
    const int n = totalLevelComplete ? totalLevelComplete() : 0;
    int row = n < kLevelCount ? n + 1 : n;
    // A stored value outside the levels (damaged save) still gives a list the menu can draw from: below
    // 0 counts as a fresh game, above the last level as the last level.
    row = std::clamp(row, 1, kLevelCount);
    for (const Unlock& u : kUnlocks) {
        if (u.row <= row) Unlock_FoodID.push_back(u.ingredient);
    }
}
