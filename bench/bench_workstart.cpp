// Building the kitchen screen "WorkStart" for a level: every object, the level set-up and the start
// steps (the kitchen layout among them), as entering or replaying a level does.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/Screens.h"
#include "screens/WorkStart.h"
#include "support/HeadlessGame.h"

namespace {

// Replaying a level: the kitchen of the level is built again over the one that is there (the old one
// torn down, the new one built, set up and started). Each round starts from a fresh world, so that what
// the engine keeps of earlier screens does not pile up over the rounds.
void BM_BuildWorkStart(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::unique_ptr<testing_support::HeadlessGame> game;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();
        game = std::make_unique<testing_support::HeadlessGame>();
        engine::World* world = &game->world();
        world->LoadScreenNow(screens::kRunStart);
        world->Step(1.0f / 60);
        MainMenu::UpdateMachineList();
        GameData& data = *world->Find("GameData")->Get<GameData>();
        // A premium choice, so the rise and the drop rule run too.
        data.SavePrimium("3", 5);
        data.No_Of_Premium_Ingredients_added = {3, 14};
        AccessVariables::SetLevel(level);
        world->LoadScreenNow(screens::kWorkStart);
        state.ResumeTiming();

        world->LoadScreenNow(screens::kWorkStart);
        benchmark::DoNotOptimize(UIManager::Instance.get());
    }
    game.reset();
}
// The first level, a busy counted level, a busy timed level, the last level of the map, and one beyond.
BENCHMARK(BM_BuildWorkStart)->Arg(1)->Arg(26)->Arg(58)->Arg(115)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
