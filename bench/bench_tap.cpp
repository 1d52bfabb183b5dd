// One tap in the level-40 kitchen, in play: the press and the lift at one point of the screen, each
// tried on the world's colliders and then on the user interface, with +0, +1,000 and +10,000 more
// pictures in the world. A tap is tried on the canvases' elements only, so the pictures cost it nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "KitchenBench.h"
#include "platform/Input.h"
#include "support/HeadlessGame.h"

namespace {

void BM_TapInTheKitchen(benchmark::State& state) {
    testing_support::HeadlessGame game;
    engine::World& world = game.world();
    kitchen_bench::LoadKitchen(world, 40);
    engine::Object& pictures = world.Create("Pictures");
    for (int i = 0; i < state.range(0); ++i) {
        engine::Object& o = world.Create("Picture" + std::to_string(i), &pictures);
        o.SetLocalPosition(
            {static_cast<float>(i % 100) * 0.18f - 9, static_cast<float>(i / 100 % 50) * 0.2f - 5, 0});
        o.Add<engine::SpriteRenderer>().sprite = "Kitchen/Tile";
    }
    world.Step(kitchen_bench::kFrame);
    engine::UISystem& ui = world.ui();
    // The middle of the counter, where no collider and no button is.
    const engine::Vec2 at{640, 300};
    const std::vector<engine::PointerInput> tap = {{engine::PointerInput::Kind::Down, at},
                                                   {engine::PointerInput::Kind::Up, at}};
    engine::Object* reached = ui.UIHit(at);
    engine::Object* worldHit = ui.WorldHit(at);
    for (auto _ : state) ui.ProcessPointer(tap);
    state.SetLabel(std::string("reaches ") + (reached ? reached->name() : "no element") + " and " +
                   (worldHit ? worldHit->name() : "no collider"));
    if (ui.UIHit(at) != reached || ui.WorldHit(at) != worldHit)
        state.SkipWithError("the tap changed the scene");
}
BENCHMARK(BM_TapInTheKitchen)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

}  // namespace
