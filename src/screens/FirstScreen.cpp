#include "screens/FirstScreen.h"

#include "data/GameData.h"
#include "data/Items_Price.h"
#include "platform/World.h"

namespace screens {

void BuildPersistentObjects(engine::World& world) {
    auto& engineObject = world.Create("Engine");
    world.DontDestroyOnLoad(engineObject);
    auto& gameData = world.Create("GameData");
    gameData.Add<GameData>();
    world.Create("ItemPrice", &gameData).Add<Items_Price>();
}

void RegisterFirstScreen() {
    engine::World::RegisterScreen(kFirstScreen, [](engine::World& w) { BuildPersistentObjects(w); });
}

}  // namespace screens
