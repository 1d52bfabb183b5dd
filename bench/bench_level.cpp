// A whole level played headless at 60 frames a second of game time: from loading "WorkStart" through
// the task prompt, a scripted player's taps until the last customer is gone, the settlement and the
// chef's dance, to the level-complete panel with its count-ups, stars and reward cards. The counter
// "times_real_time" is the game time played per second of real time.
#include <benchmark/benchmark.h>

#include <memory>

#include "kitchen/AccessVariables.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/WorkStart.h"
#include "support/HeadlessGame.h"
#include "support/ScriptedPlayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLevel = 12;  // seven customers, four dishes

// The results panel's Next button, found once (shown or not) so that waiting for it costs the frames
// nothing: the benchmark measures the game, not a search of the scene every frame.
engine::Object& NextButton(engine::World& world) {
    engine::Object* canvas = world.Find("Canvas");
    engine::Object* next = canvas ? canvas->Find("LevelComplete/Panel/LevelComplete_Next_Btn") : nullptr;
    if (!next) engine::Fail("the kitchen has no results panel");
    return *next;
}

// Runs frames until the condition holds or the limit passes; false at the limit.
template <class F>
bool StepUntil(engine::World& world, F&& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        world.Step(kFrame);
    }
    return done();
}

void BM_WholeLevel(benchmark::State& state) {
    double gameSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<testing_support::HeadlessGame>(5);
        engine::World* world = &game->world();
        world->LoadScreenNow(screens::kRunStart);
        world->Step(kFrame);
        AccessVariables::SetLevel(kLevel);
        const double start = world->time();
        state.ResumeTiming();

        world->LoadScreenNow(screens::kWorkStart);
        world->Step(kFrame);
        world->Find("Canvas/LevelTask_Prompt2/Panel/Play_Btn")->Require<engine::Button>().Press();
        testing_support::ScriptedPlayer player(*world);
        const bool ended = player.PlayToTheEnd(600);
        engine::Object& next = NextButton(*world);
        const bool results = StepUntil(
            *world, [&] { return next.activeInHierarchy(); }, 30);
        // The cards' last waits.
        for (int i = 0; i < 180; ++i) world->Step(kFrame);

        state.PauseTiming();
        gameSeconds += world->time() - start;
        won += ended && results ? 1 : 0;
        game.reset();
        state.ResumeTiming();
    }
    if (won != static_cast<int>(state.iterations())) state.SkipWithError("the level was not won every time");
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["times_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
