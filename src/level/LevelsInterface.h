#pragma once
// What the HUD needs of the level map above it: the level the map treats as current, which a win moves
// on. Levels (menu/) derives from this class, so its own code, the layers above and the tests name it
// through Levels as usual (Levels.levelclick_value).
#include "platform/Object.h"

class LevelsInterface : public engine::Component {
public:
    // Kept for the whole run: the level the map treats as current (the last one chosen, moved on by a
    // win; 0 until then).
    inline static int levelclick_value = 0;
    // The map's current level becomes `level`: a level chosen on the map, the first after the story,
    // the next one after a win.
    static void SetCurrentLevel(int level) { levelclick_value = level; }
};
