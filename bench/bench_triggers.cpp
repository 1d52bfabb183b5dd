// One frame of the level-40 kitchen in play with 1,000 trigger areas laid over it (a grid of small
// areas, none touching another) and a collider crossing them, so that areas are entered and left
// every frame besides those that meet the kitchen's own colliders.
#include <benchmark/benchmark.h>

#include <string>

#include "KitchenBench.h"
#include "support/HeadlessGame.h"

namespace {

class Area : public engine::Behaviour<Area> {
public:
    void OnTriggerEnter(engine::Component&) override { ++enters; }
    void OnTriggerExit(engine::Component&) override { ++exits; }
    static inline long enters = 0, exits = 0;
};

void BM_KitchenFrameWithTriggers(benchmark::State& state) {
    testing_support::HeadlessGame game;
    engine::World& world = game.world();
    kitchen_bench::LoadKitchen(world, 40);
    engine::Object& areas = world.Create("Areas");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Object& o = world.Create("Area" + std::to_string(i), &areas);
        o.SetLocalPosition(
            {static_cast<float>(i % 40) * 0.45f - 9, static_cast<float>(i / 40) * 0.4f - 5, 0});
        auto& c = o.Add<engine::Collider2D>();
        c.isTrigger = true;
        c.size = {0.3f, 0.3f};
        o.Add<Area>();
    }
    engine::Object& walker = world.Create("Walker");
    walker.Add<engine::Collider2D>().size = {0.6f, 0.6f};
    world.Step(kitchen_bench::kFrame);
    // The areas the kitchen's colliders cover, besides the walker.
    state.counters["touching"] = static_cast<double>(Area::enters - Area::exits);
    Area::enters = Area::exits = 0;
    long frames = 0;
    for (auto _ : state) {
        // Across the grid and back, a little each frame.
        float t = static_cast<float>(frames++ % 600) / 600.0f;
        walker.SetLocalPosition({-9 + 18 * t, -5 + 10 * t, 0});
        world.Step(kitchen_bench::kFrame);
        game.audio().Clear();
    }
    state.counters["areas"] = count;
    state.counters["enters_per_frame"] = static_cast<double>(Area::enters) / static_cast<double>(frames);
    if (Area::enters == 0 || Area::exits == 0) state.SkipWithError("no area was entered and left");
}
BENCHMARK(BM_KitchenFrameWithTriggers)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

}  // namespace
