// One frame of a busy screen: 1,000 active objects each with an updating component, 1,000 waiting
// routines and 200 running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "DemoScene.h"
#include "platform/Prefs.h"
#include "platform/Tween.h"
#include "platform/World.h"

static void BM_FrameOfBusyScreen(benchmark::State& state) {
    engine::MemoryPrefs prefs;
    engine::PlayerPrefs::Use(&prefs);
    engine::World world;
    bench::BuildDemo({1000, 1000, 200});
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
    bench::BuildDemo({items, items, items / 5});
    world.Step(1.0f / 60);  // start steps
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["tweens"] = world.tweens().count();
    state.counters["per_item"] = benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::PlayerPrefs::Use(nullptr);
}
// The item counts of the scaling figures, each repeated nine times.
static void ItemCounts(benchmark::internal::Benchmark* b) {
    for (int items : {100, 1000, 10000, 100000}) b->Arg(items);
    b->Repetitions(9)->DisplayAggregatesOnly(true);
}
BENCHMARK(BM_FrameScaling)->Apply(ItemCounts)->Unit(benchmark::kMicrosecond);

// The floor under the scaling figure, without the engine: a walk of virtual updates over components
// laid out as the world lays them out (64 bytes each, in order), each turning an angle of its own and
// writing it where it is kept. "Apart" writes it into an object of the world's size of its own, as a
// spinner does; "kept" writes it into the component itself. The frame's memory at 100,000 items is what
// the two differ by.
namespace {
struct BareObject {
    alignas(16) char head[36];
    float rotation;
    char rest[sizeof(engine::Object) - 40];
};
struct BareComponent {
    virtual ~BareComponent() = default;
    virtual void Update(float dt) = 0;
    BareObject* object = nullptr;
    float angle = 0, kept = 0;
    char rest[40];
};
static_assert(sizeof(BareComponent) == 64);
template <bool Apart>
struct BareSpinner final : BareComponent {
    void Update(float dt) override {
        angle += 90 * dt;
        if (angle >= 360) angle -= 360;
        (Apart ? object->rotation : kept) = angle;
    }
};
}  // namespace

template <bool Apart>
static void BM_BareWalkScaling(benchmark::State& state) {
    const auto items = static_cast<size_t>(state.range(0));
    std::vector<BareObject> objects(items);
    std::vector<BareSpinner<Apart>> components(items);
    std::vector<BareComponent*> walk;
    for (size_t i = 0; i < items; ++i) {
        components[i].object = &objects[i];
        walk.push_back(&components[i]);
    }
    for (auto _ : state) {
        for (BareComponent* c : walk) c->Update(1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(items),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(BM_BareWalkScaling, true)->Name("BM_BareWalkScaling/apart")->Apply(ItemCounts);
BENCHMARK_TEMPLATE(BM_BareWalkScaling, false)->Name("BM_BareWalkScaling/kept")->Apply(ItemCounts);
