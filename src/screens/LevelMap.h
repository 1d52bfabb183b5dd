#pragma once
// The menu's level map, level detail prompt and machine unlock splash, for the "MainMenu" screen.
//
//     Canvas/LevelScreen                      the map's background, over it the strip:
//       Panel                                 the scroll view and its clipping window (1280 x 720)
//         Screen                              the scrolled content: the map from 440 units before
//                                             level 1's button to 123 units past level 115's
//           Levels                            Levels; its children, back to front:
//             Road, Buildings/Building_1..n   the road and the buildings (BuildingAnimation)
//             Level_1 .. Level_115            the buttons: child 0 "Number", "Star_1".."Star_3"
//             VAN                             van_handling, VanSound and the driving clips
//       LevelScreen_WV                        the menu's video button (the hub's)
//     Canvas/LevelPlay_Prompt/Panel           LevelDetailPrompt: Play_Btn, Close_Btn, Premium/Slot_1..5
//     Canvas/MachineUnlock_Splash             EventCall and the splash's clip; Panel/Machine_Image,
//     Machine_Text
#include "platform/WorldFwd.h"

class MainMenu;

namespace screens {

// The map's width: its street, from end to end.
inline constexpr float kMapWidth = 6058;
void BuildLevelScreen(engine::World& w, engine::Object& canvas, MainMenu& hub);
void BuildLevelPrompt(engine::World& w, engine::Object& canvas, MainMenu& hub);
void BuildMachineUnlockSplash(engine::World& w, engine::Object& canvas, MainMenu& hub);

}  // namespace screens
