#include "screens/FirstScreen.h"

#include "ads/AdEngine.h"
#include "data/GameData.h"
#include "data/Items_Price.h"
#include "menu/SoundManager.h"
#include "platform/World.h"

namespace screens {

void BuildPersistentObjects(engine::World& world) {
    auto& engineObject = world.Create("Engine");
    world.DontDestroyOnLoad(engineObject);
    engineObject.Add<AdEngine>();
    auto& sound = engineObject.Add<SoundManager>();
    sound.IngameClip = {"LevelMusic1", "LevelMusic2", "LevelMusic3"};
    sound.StoryClip = "StoryMusic";
    sound.OuterClip = "MenuMusic";
    sound.SplashSound = "SplashMusic";
    auto& gameData = world.Create("GameData");
    gameData.Add<GameData>();
    world.Create("ItemPrice", &gameData).Add<Items_Price>();
}

void RegisterFirstScreen() {
    engine::World::RegisterScreen(kFirstScreen, [](engine::World& w) { BuildPersistentObjects(w); });
}

}  // namespace screens
