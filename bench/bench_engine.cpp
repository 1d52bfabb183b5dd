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
BENCHMARK(BM_FrameOfBusyScreen)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

// The same mix at 100 to 100,000 items (an item: one updating object and one waiting routine, and a
// tween for every fifth): "per_item" is the frame's time divided by the items, which must stay within
// twice its figure at 100.
static void BM_FrameScaling(benchmark::State& state) {
    engine::MemoryPrefs prefs;
    engine::PlayerPrefs::Use(&prefs);
    engine::World world;
    const int items = static_cast<int>(state.range(0));
    screens::BuildDemo({items, items, items / 5});
    world.Step(1.0f / 60);  // start steps
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["tweens"] = world.tweens().count();
    state.counters["per_item"] = benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_FrameScaling)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);
