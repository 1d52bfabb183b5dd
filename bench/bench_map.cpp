// The level map while the van drives: one frame of the menu screen "MainMenu" back from a level, every
// level unlocked with stars, the van on a long drive along the strip (the blink, the drive's clips and the
// locked scroll view running), and the same frame drawn in the window by the software renderer at
// 1280 x 720 on SDL's dummy video driver. When the van arrives it is sent back to the other end, outside
// the measured time, and the machine gate that its stop would open is cancelled, so that every measured
// frame is one of a drive over the map.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchWindow.h"
#include "data/GameData.h"
#include "menu/Levels.h"
#include "menu/van_handling.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/Screens.h"
#include "support/HeadlessGame.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class MapDrive {
public:
    explicit MapDrive(testing_support::HeadlessGame& game) : world_(game.world()) {
        game.prefs().SetInt("StoryFinish", 1);
        for (int level = 1; level <= Levels::kMapLevels; ++level)
            game.prefs().SetInt("CollectStars_Level" + std::to_string(level), level % 4);
        for (int m = 101; m <= 111; ++m) game.prefs().SetInt("LevelUtensil_" + std::to_string(m), m);
        world_.LoadScreenNow(screens::kRunStart);
        world_.Step(kFrame);
        GameData::LevelArray.fill(1);
        GameData::isNextLevel = true;
        world_.LoadScreenNow(screens::kMainMenu);
        world_.Step(kFrame);
        map_ = &world_.Find("Canvas/LevelScreen/Panel/Screen/Levels")->Require<Levels>();
        van_ = &world_.Find("Canvas/LevelScreen/Panel/Screen/Levels/VAN")->Require<van_handling>();
    }
    // Keeps the van driving: from one end of the strip to the other.
    void KeepDriving() {
        if (van_->isMove) return;
        map_->CancelInvoke(VELMORRA_METHOD(Levels, wait));
        target_ = target_ == 1 ? Levels::kMapLevels : 1;
        map_->LevelClicked(map_->ButtonOf(target_));
    }
    bool driving() const { return van_->isMove; }

private:
    engine::World& world_;
    Levels* map_ = nullptr;
    van_handling* van_ = nullptr;
    int target_ = 1;
};

void BM_MapFrameWhileTheVanDrives(benchmark::State& state) {
    testing_support::HeadlessGame game;
    MapDrive drive(game);
    int drives = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!drive.driving()) ++drives;
        drive.KeepDriving();
        state.ResumeTiming();
        game.world().Step(kFrame);
    }
    state.counters["drives"] = drives;
}
BENCHMARK(BM_MapFrameWhileTheVanDrives)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

void BM_DrawMapWhileTheVanDrives(benchmark::State& state) {
    auto window = bench_window::Open(state);
    if (!window) return;
    {
        testing_support::HeadlessGame game;
        window->Attach(game.world());
        MapDrive drive(game);
        for (auto _ : state) {
            window->Present(game.world());
            state.PauseTiming();
            drive.KeepDriving();
            game.world().Step(kFrame);
            state.ResumeTiming();
        }
        state.counters["unknown_sprites"] = static_cast<double>(window->catalogue().unknownPaths().size());
    }
    window.reset();
}
BENCHMARK(BM_DrawMapWhileTheVanDrives)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);

}  // namespace
