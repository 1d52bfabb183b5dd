// One frame of a busy screen: 1,000 active objects each with an updating component, 1,000 waiting
// routines and 200 running tweens.
#include <benchmark/benchmark.h>

#include "platform/Prefs.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "screens/DemoScreen.h"

static void BM_FrameOfBusyScreen(benchmark::State& state) {
    engine::MemoryPrefs prefs;
    engine::PlayerPrefs::Use(&prefs);
    engine::World world;
    screens::BuildDemo({1000, 1000, 200});
    world.Step(1.0f / 60);  // start steps
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["tweens"] = world.tweens().count();
    engine::PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_FrameOfBusyScreen)->Unit(benchmark::kMicrosecond);
