#pragma once
// The one seedable random generator behind every draw the game makes.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // An int from min up to but not including max (min when max <= min).
    static int Range(int min, int max);
    // A float from min to max, both ends included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
    // A double in [0, 1).
    static double NextDouble();
};

}  // namespace engine
