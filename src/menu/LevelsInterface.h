#pragma once
// What the level map shares with the HUD below it: the level the map treats as current, which a win
// moves on. Levels derives from this class, so its own code, the layers above and the tests name it
// through Levels as usual (Levels.levelclick_value).
#include "platform/Object.h"

class LevelsInterface : public engine::Component {
public:
    // Kept for the whole run: the level the map treats as current (the last one chosen, moved on by a
    // win; 0 until then).
    inline static int levelclick_value = 0;
};
