#pragma once
// The parts of the kitchen's machines: what each machine object under "Utensils" carries besides its
// picture, tap collider, UtensilHandler and tick mark: its preparation seconds, cooking animation and
// sound, the recipe bubble "Rect" with its five icons, the picture it shows while cooking, and its timer
// ring "Canvas/ItemsTimer/" followed by the machine ID on the HUD.
#include <string>

#include "platform/Math.h"
#include "platform/WorldFwd.h"

namespace screens {

// The cooking animation's clips, one per machine level.
inline constexpr float kCookingClipLength = 1.0f;
// The machine's cooking sound.
std::string CookingClip(int machineId);

// Where a machine's recipe bubble sits, relative to the machine, and the size of its tap area.
engine::Vec3 BubbleOffset(int machineId);
inline constexpr float kBubbleSize = 0.55f;

// Call for each machine once it is placed and has its UtensilHandler and "Tick" (the HUD's "Canvas"
// must exist). Building it twice makes nothing twice.
void BuildMachineParts(engine::World& world, engine::Object& machine, int machineId);
// BuildMachineParts for every machine under "Utensils".
void BuildMachines(engine::World& world);

}  // namespace screens
