// Building the menu screen "MainMenu" with its arrival: every object of the screen (the 115 map
// buttons, the menu bar, the title, the story, the loading screen and the prompts), the hub's arrival
// and the start steps with the menu's repricing; fresh (the title shows) and back from a level (the
// level screen shows).
#include <benchmark/benchmark.h>

#include <memory>

#include "data/GameData.h"
#include "menu/MainMenu.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/Screens.h"
#include "support/HeadlessGame.h"

namespace {

// Each round starts from a fresh world whose menu is then built again over itself, as a return from a
// level builds it over the level's screen.
void BM_BuildMainMenu(benchmark::State& state) {
    const bool fromLevel = state.range(0) != 0;
    std::unique_ptr<testing_support::HeadlessGame> game;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();
        game = std::make_unique<testing_support::HeadlessGame>();
        game->prefs().SetInt("StoryFinish", 1);
        engine::World* world = &game->world();
        world->LoadScreenNow(screens::kRunStart);
        world->Step(1.0f / 60);
        world->LoadScreenNow(screens::kMainMenu);
        GameData::isNextLevel = fromLevel;
        state.ResumeTiming();

        world->LoadScreenNow(screens::kMainMenu);
        benchmark::DoNotOptimize(world->Find("Canvas")->Get<MainMenu>());
    }
    game.reset();
}
// 0: a fresh arrival, which shows the title; 1: back from a level, on the level screen.
BENCHMARK(BM_BuildMainMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
