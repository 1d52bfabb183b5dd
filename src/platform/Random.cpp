/*
 * Every draw comes from one shared 64-bit Mersenne Twister that starts from a fixed seed, so
 * without a call to Seed each run draws the same sequence.
 */
#include "platform/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g(20261218);
    return g;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since max - min can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = Gen()();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 bits over 2^24 - 1, so 1 itself can come up.
    return static_cast<float>(static_cast<double>(Gen()() >> 40) / static_cast<double>((1ull << 24) - 1));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

double Random::NextDouble() { return static_cast<double>(Gen()() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace engine
