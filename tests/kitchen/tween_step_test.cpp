// A tween's step called straight on a component reaches it exactly when a message by the method's name
// to its object would: while its object is active and until it is destroyed.
#include <gtest/gtest.h>

#include <vector>

#include "kitchen/TweenStep.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

namespace tween_step_test {
namespace {

constexpr char kScreen[] = "TweenStepTest";

class Counter : public engine::Behaviour<Counter> {
public:
    void Step(float value) { values.push_back(value); }
    std::vector<float> values;
};

TEST(TweenStep, TheStepReachesItsComponentOnlyWhileItsObjectIsActiveAndThere) {
    engine::World::RegisterScreen(kScreen, [](engine::World& w) { w.Create("Holder").Add<Counter>(); });
    testing_support::HeadlessGame game;
    game.Load(kScreen);
    engine::Object& holder = game.Get("Holder");
    Counter& counter = holder.Require<Counter>();
    engine::Tween::Value(holder, 0, 1, 1).OnUpdate(TweenStep(counter, &Counter::Step));

    game.Frames(3);
    const std::size_t stepped = counter.values.size();
    EXPECT_GE(stepped, 2u);
    EXPECT_GT(counter.values.back(), counter.values.front());

    // Hidden, as a message would not be delivered.
    holder.SetActive(false);
    game.Frames(3);
    EXPECT_EQ(counter.values.size(), stepped);
    holder.SetActive(true);
    game.Frame();
    EXPECT_GT(counter.values.size(), stepped);

    // A tween that outlives its receiver steps nothing (a call on the destroyed component would be a
    // use after free, which the sanitizers report).
    engine::Object& other = game.world().Create("Other");
    engine::Tween::Value(holder, 0, 1, 1).OnUpdate(TweenStep(other.Add<Counter>(), &Counter::Step));
    game.Frame();
    game.world().Destroy(other);
    game.Frames(3);
}

}  // namespace
}  // namespace tween_step_test
