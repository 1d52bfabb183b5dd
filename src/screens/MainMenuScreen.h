#pragma once
// The menu screen "MainMenu": its "Canvas" with the main menu and the rewarded-video caller, and the
// level map with one button per level, "Canvas/LevelScreen/Panel/Screen/Levels/Level_" and the number.
namespace engine {
class World;
}

namespace screens {

inline constexpr char kMainMenu[] = "MainMenu";

void BuildMainMenu(engine::World& world);
void RegisterMainMenu();

}  // namespace screens
