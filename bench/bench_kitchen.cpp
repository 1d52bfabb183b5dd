// One frame of a busy kitchen: every machine cooking (countdown, timer ring, animation and sound), the
// chef walking from one serve position to the next without end.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "KitchenBench.h"
#include "data/GameData.h"
#include "data/LevelSetup.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/PositionController.h"
#include "kitchen/UtensilHandler.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/KitchenChef.h"
#include "screens/KitchenMachines.h"
#include "screens/Screens.h"
#include "screens/WorkStart.h"
#include "support/HeadlessGame.h"

namespace {

using kitchen_bench::kFrame;

void BM_KitchenFrame(benchmark::State& state) {
    testing_support::HeadlessGame game;
    engine::World* world = &game.world();
    // The kitchen with its chef and machines in full (building them twice makes nothing twice).
    engine::World::RegisterScreen(screens::kWorkStart, [](engine::World& w) {
        screens::BuildWorkStart(w);
        screens::BuildChef(w);
        screens::BuildMachines(w);
    });
    world->LoadScreenNow(screens::kRunStart);
    world->Step(kFrame);
    AccessVariables::SetLevel(40);
    world->LoadScreenNow(screens::kWorkStart);
    world->Step(kFrame);
    kitchen_bench::StartPlay(*world);

    ChefHandler& chef = world->Find("chef")->Require<ChefHandler>();
    auto& queue = world->Find("PositionController")->Require<PositionController>();
    // Every machine of the kitchen shows and cooks.
    for (int id : level_table::kMachines) world->Find("Utensils")->Child(std::to_string(id))->SetActive(true);
    kitchen_bench::CookEverywhere(*world);

    // The chef walks between two places far apart; a plain walk target dispatches nothing.
    engine::Object& from = *queue.ServePosition(11);
    engine::Object& to = *queue.ServePosition(2);
    bool there = false;
    auto keepWalking = [&] {
        while (queue.ServePos.size() < 2) {
            queue.QueueTapTarget(there ? from : to, 0);
            there = !there;
        }
    };
    // A second of play first: the chef must be on his way and every machine still cooking.
    const engine::Vec3 start = chef.object().position();
    for (int i = 0; i < 60; ++i) {
        keepWalking();
        world->Step(kFrame);
    }
    auto cooking = [&] {
        int n = 0;
        for (int id : level_table::kMachines)
            n += world->Find("Utensils/" + std::to_string(id))->Require<UtensilHandler>().isPrepare ? 1 : 0;
        return n;
    };
    if (cooking() != static_cast<int>(level_table::kMachines.size()) || chef.object().position() == start ||
        !AccessVariables::isGamePlay)
        state.SkipWithError("the kitchen is not busy");

    int arrivals = 0;
    for (auto _ : state) {
        keepWalking();
        const std::size_t before = queue.ServePos.size();
        world->Step(kFrame);
        arrivals += queue.ServePos.size() < before ? 1 : 0;
        game.audio().Clear();
    }
    // Still busy at the end: every machine cooking, the chef arriving now and then.
    state.counters["machines_cooking"] = cooking();
    state.counters["arrivals"] = arrivals;
}
BENCHMARK(BM_KitchenFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
