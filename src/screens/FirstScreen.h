#pragma once
// The first screen: the objects that live for the whole run ("Engine", "GameData" with "ItemPrice").
namespace engine {
class World;
}
namespace screens {
inline constexpr char kFirstScreen[] = "Splash";
// Creates the objects that survive every screen load. Used by the first screen, and by tests that start
// straight at a later screen.
void BuildPersistentObjects(engine::World& world);
void RegisterFirstScreen();
}  // namespace screens
