#pragma once
// The seasonal gift screen "SeasonalGift": the gift-bringer arrives ("Canvas/Santa"), then waits by the
// gift box ("Canvas/Santa2/Santa_Box"); pressing the box shows the gift ("Canvas/Santa2/Santa_Gift"),
// pays it and goes on to the menu. Two ornaments spin on their strings, their bells kept upright. No part
// of the game opens it; the play command reaches it with --screen=SeasonalGift.
#include "platform/WorldFwd.h"

namespace screens {

inline constexpr char kSeasonalGift[] = "SeasonalGift";

void BuildSeasonalGift(engine::World& world);
void RegisterSeasonalGift();

}  // namespace screens
