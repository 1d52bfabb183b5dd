// A customer's full patience, dish by dish: the base of its dish plus 18, 20 or 26 seconds for a dish of
// one, two or three steps; seated customers wait that long and leave unserved when it has run out.
#include <string>
#include <vector>

#include "kitchen/CustomerFixture.h"

namespace kitchen_test {
namespace {

class PatienceRuleTest : public CustomerTest {};

struct Dish {
    int id;
    int steps;       // the machine steps that make it (a raw-served dish counts as one)
    float patience;  // its base patience plus 18, 20 or 26 seconds
};

struct LevelDishes {
    int level;
    std::vector<Dish> dishes;  // at most four, one a seat
};

TEST_F(PatienceRuleTest, FullPatienceIsTheDishBasePlus18Or20Or26ByItsSteps) {
    const LevelDishes cases[] = {
        {20, {{404, 1, 11 + 18}, {44512, 2, 17 + 20}, {7858305, 3, 36 + 26}, {141454, 3, 32 + 26}}},
        {20, {{624, 1, 13 + 18}, {127361, 2, 25 + 20}}},
        {36, {{14, 1, 5 + 18}, {1818, 1, 17 + 18}, {173233, 3, 38 + 26}, {31727393, 3, 29 + 26}}},
        {36, {{29, 1, 5 + 18}, {1210, 1, 15 + 18}}},
        {84, {{2675, 1, 16 + 18}, {5406, 1, 11 + 18}, {272727, 2, 20 + 20}, {490595, 3, 33 + 26}}},
        {46, {{376105, 2, 21 + 20}, {63731, 2, 31 + 20}, {233411, 2, 22 + 20}}},
    };
    for (const LevelDishes& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayLevel(c.level);
        StopSpawning();
        ASSERT_TRUE(Present().empty()) << "the spawner's first customer comes later";

        std::vector<engine::Ref<CustomerDown>> seated;
        for (std::size_t k = 0; k < c.dishes.size(); ++k) {
            const Dish& d = c.dishes[k];
            Spawner().createCustomer(static_cast<int>(k), d.id);
            CustomerDown* customer = OnSeat(static_cast<int>(k));
            ASSERT_NE(customer, nullptr) << "dish " << d.id;
            EXPECT_FLOAT_EQ(customer->totaltime, d.patience)
                << "dish " << d.id << ", " << d.steps << " steps";
            seated.emplace_back(*customer);
        }
        const double start = game.world().time();

        // Left alone, each customer waits its full patience and leaves at 0.2 seconds left.
        std::vector<double> left(c.dishes.size(), -1);
        while (game.world().time() - start < 70) {
            bool waiting = false;
            for (std::size_t k = 0; k < seated.size(); ++k) {
                if (left[k] < 0 && (!seated[k] || seated[k]->departed()))
                    left[k] = game.world().time() - start;
                waiting = waiting || left[k] < 0;
            }
            if (!waiting) break;
            game.Frame();
        }
        for (std::size_t k = 0; k < c.dishes.size(); ++k) {
            const Dish& d = c.dishes[k];
            EXPECT_NEAR(left[k], d.patience - 0.2, 2.5 / 60) << "dish " << d.id << " left after its patience";
        }
    }
}

}  // namespace
}  // namespace kitchen_test
