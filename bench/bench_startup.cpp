// From the program's start to the first drawn frame of the menu: the window opened on SDL's dummy video
// driver with the software renderer (1280 x 720), the first screen built, its 2 seconds of splash (120
// frames of 1/60 s, each drawn, stepped as fast as they draw), the hand-over to "MainMenu" and the menu's
// first frame drawn. A later run: the consent is stored, so no prompt waits for a tap.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchWindow.h"
#include "platform/World.h"
#include "platform/sdl/Window.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/Screens.h"
#include "support/HeadlessGame.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    const sdl::WindowOptions options = bench_window::Options();
    int frames = 0;
    for (auto _ : state) {
        std::string why;
        auto window = sdl::Window::Open(options, &why);
        if (!window) {
            state.SkipWithError(("no window: " + why).c_str());
            return;
        }
        // A fresh game: the statics reset, the services installed, the world made, the screens registered.
        auto game = std::make_unique<testing_support::HeadlessGame>();
        game->prefs().SetInt("ispolicy_accept", 1);
        engine::World* world = &game->world();
        window->Attach(*world);
        world->LoadScreenNow(screens::kFirstScreen);
        frames = 0;
        while (world->screenName() != screens::kMainMenu && frames < 600) {
            world->Step(kFrame);
            window->Present(*world);
            ++frames;
        }
        // The menu's first frame.
        world->Step(kFrame);
        window->Present(*world);
        ++frames;

        state.PauseTiming();
        game.reset();
        window.reset();
        state.ResumeTiming();
    }
    if (frames >= 600) state.SkipWithError("the menu never came");
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToFirstMenuFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

}  // namespace
