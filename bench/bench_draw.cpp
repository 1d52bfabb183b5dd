// Drawing one frame of a busy kitchen in the window: level 90 with four customers seated and every machine
// of the level cooking (timer rings running down), the HUD over it, drawn by the software renderer at
// 1280 x 720 on SDL's dummy video driver and shown. The world takes one step between frames, outside the
// measured time, so rings, bars and customers move as in play. The counter "peak_rss_mb" is the peak
// memory of the whole program so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchWindow.h"
#include "KitchenBench.h"
#include "data/LevelSetup.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/CustomerHandler.h"
#include "kitchen/UtensilHandler.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/Screens.h"
#include "screens/WorkStart.h"
#include "support/HeadlessGame.h"

namespace {

using kitchen_bench::CookEverywhere;
using kitchen_bench::kFrame;
constexpr int kLevel = 90;

int Cooking(engine::World& world) {
    int n = 0;
    for (int id : level_table::kMachines)
        if (engine::Object* m = world.Find("Utensils/" + std::to_string(id)))
            n += m->Require<UtensilHandler>().isPrepare ? 1 : 0;
    return n;
}

int Seated(engine::World& world) {
    int n = 0;
    for (engine::Object* o : world.FindAllWithTag("customer"))
        if (auto* c = o->Get<CustomerDown>(); c && !c->departed() && !o->destroying()) ++n;
    return n;
}

void BM_DrawBusyKitchen(benchmark::State& state) {
    auto window = bench_window::Open(state);
    if (!window) return;
    {
        testing_support::HeadlessGame game;
        engine::World* world = &game.world();
        window->Attach(*world);
        world->LoadScreenNow(screens::kRunStart);
        world->Step(kFrame);
        AccessVariables::SetLevel(kLevel);
        world->LoadScreenNow(screens::kWorkStart);
        world->Step(kFrame);
        kitchen_bench::StartPlay(*world);

        // Four customers, one on each seat, and nobody else.
        auto& spawner = world->Find("CustomerController")->Require<CustomerHandler>();
        for (int seat = 0; seat < CustomerHandler::kSeats; ++seat)
            if (spawner.availableSeatForCustomers[static_cast<std::size_t>(seat)])
                spawner.createCustomer(seat, 0);
        spawner.canCreateNewCustomer = false;
        const int machines = CookEverywhere(*world);
        for (int i = 0; i < 60; ++i) {  // their fade-in
            world->Step(kFrame);
            window->Present(*world);
        }
        if (Seated(*world) != CustomerHandler::kSeats || Cooking(*world) != machines || machines == 0)
            state.SkipWithError(("the kitchen is not busy: " + std::to_string(Seated(*world)) +
                                 " customers, " + std::to_string(Cooking(*world)) + " of " +
                                 std::to_string(machines) + " machines cooking")
                                    .c_str());

        for (auto _ : state) {
            window->Present(*world);
            state.PauseTiming();
            world->Step(kFrame);
            game.audio().Clear();
            state.ResumeTiming();
        }
        state.counters["machines_cooking"] = Cooking(*world);
        state.counters["customers"] = Seated(*world);
        state.counters["unknown_sprites"] = static_cast<double>(window->catalogue().unknownPaths().size());
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;  // of the whole run
    }
    window.reset();
}
BENCHMARK(BM_DrawBusyKitchen)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
