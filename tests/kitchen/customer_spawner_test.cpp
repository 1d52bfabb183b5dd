// The customer spawner: the spread of a level's customers over its dishes, the seats, the spawn pace,
// the seat release queue, the end of a customer-count level and the continue-by-video restart.
#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "kitchen/CustomerFixture.h"

namespace kitchen_test {
namespace {

using Counts = std::vector<int>;

// The other spreads depend on the random draw, so each case runs over 200 seeds and is checked
// against two rules: the counts add up to the budget, and no dish falls below budget / n. Where
// the possible outcomes are few, the whole set is listed too. For 8 over 3 the minimum is 2, which
// leaves 2 customers to hand out, hence {2, 3, 3}, {3, 3, 2} or {2, 4, 2}.
TEST(CustomerSplit, SpreadsTheRemainderByRoundedSharesAndKeepsTheMinimum) {
    struct Case {
        int budget, n;
        std::set<Counts> allowed;  // empty: any spread that sums up and keeps the minimum
    };
    // The last two rows have a minimum of 0: with 3 customers over 4 dishes at least one dish gets
    // nobody, and a budget of 0 must still return one count per dish.
    const Case cases[] = {
        {7, 3, {{2, 3, 2}}},                        // a remainder of 1 always goes to the second dish
        {6, 3, {{2, 2, 2}}},                        // no remainder: every rounding of 0.5 goes to 0
        {8, 3, {{2, 3, 3}, {3, 3, 2}, {2, 4, 2}}},  // by the weights
        {5, 1, {{5}}},                              // one dish gets everyone
        {51, 5, {}},
        {21, 7, {}},
        {35, 6, {}},
        {3, 4, {}},
        {0, 2, {}},
    };
    for (const Case& c : cases)
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            // Seeding afresh for each run makes a failure repeatable from the seed printed with
            // it.
            engine::Random::Seed(seed);
            // Integer division rounds down, so 35 over 6 gives a minimum of 5 and a remainder of 5
            // to spread.
            const int min = c.budget / c.n;
            const Counts counts = CustomerHandler::Split(c.budget, c.n, min);
            ASSERT_EQ(counts.size(), static_cast<std::size_t>(c.n));
            EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), c.budget) << c.budget << "/" << c.n;
            for (int k : counts) EXPECT_GE(k, min) << c.budget << "/" << c.n << " seed " << seed;
            if (!c.allowed.empty()) {
                EXPECT_TRUE(c.allowed.count(counts)) << c.budget << "/" << c.n << " seed " << seed;
            }
        }
}

// The test above shows that no other spread of 8 over 3 turns up; this one shows that none of the
// three is missing. Comparing whole sets catches both a lost outcome and a new one.
TEST(CustomerSplit, EachOfTheThreeSpreadsOfEightOverThreeComesUp) {
    std::set<Counts> seen;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        engine::Random::Seed(seed);
        seen.insert(CustomerHandler::Split(8, 3, 2));
    }
    EXPECT_EQ(seen, (std::set<Counts>{{2, 3, 3}, {3, 3, 2}, {2, 4, 2}}));
}

// A dish that a level can order but the patience table lacks would leave its customer without a
// base time. Walking the whole level table means a new level with an unlisted dish fails here,
// with its level and dish named.
TEST(CustomerPatience, BaseTableCoversEveryOrderDishOfTheLevelTable) {
    for (const LevelSetup& row : LevelSetup::Table())
        for (int dish : row.No_Of_Orders) {
            float seconds = 0;
            EXPECT_TRUE(CustomerHandler::BasePatience(dish, seconds))
                << "level " << row.level << " dish " << dish;
        }
    // The seconds come back through the second argument and the return value tells whether the
    // dish is known. These are base values only: the 11 of dish 404 becomes 29 on a seated
    // customer at level 1.
    float seconds = 0;
    EXPECT_TRUE(CustomerHandler::BasePatience(404, seconds));
    EXPECT_EQ(seconds, 11);
    EXPECT_TRUE(CustomerHandler::BasePatience(29409483, seconds));
    EXPECT_EQ(seconds, 39);
    EXPECT_FALSE(CustomerHandler::BasePatience(3, seconds));
}

class SpawnerTest : public CustomerTest {};

// order_list holds a count per dish, in the order of No_Of_Orders, and shuffle_order_list holds
// the dishes themselves, one entry per customer. The comparison by count relies on the dish ids of
// a level being distinct, since a repeated id would be counted in full for each of its entries.
TEST_F(SpawnerTest, TheShuffledListHoldsOneDishPerCustomerInTheSplitCounts) {
    for (int level : {1, 40, 115}) {
        AccessVariables& access = PlayLevel(level);
        CustomerHandler& spawner = Spawner();
        ASSERT_EQ(spawner.order_list.size(), access.No_Of_Orders.size());
        EXPECT_EQ(std::accumulate(spawner.order_list.begin(), spawner.order_list.end(), 0),
                  access.Total_Customer);
        ASSERT_EQ(spawner.shuffle_order_list.size(), static_cast<std::size_t>(access.Total_Customer));
        for (std::size_t k = 0; k < access.No_Of_Orders.size(); ++k)
            EXPECT_EQ(std::count(spawner.shuffle_order_list.begin(), spawner.shuffle_order_list.end(),
                                 access.No_Of_Orders[k]),
                      spawner.order_list[k])
                << "level " << level;
    }
}

// Levels on both sides of each edge are listed: 20 and 21, then 50 and 51. Set equality over 16
// seeds demands that each target of a band comes up and that no other does.
TEST_F(SpawnerTest, OnScreenTargetDependsOnTheLevelBand) {
    const std::map<int, std::set<int>> bands = {{1, {1, 2}},     {19, {1, 2}},    {20, {1, 2}},
                                                {21, {1, 2, 3}}, {49, {1, 2, 3}}, {50, {1, 2, 3}},
                                                {51, {3, 4}},    {115, {3, 4}}};
    for (const auto& [level, allowed] : bands) {
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            // The seed has to be set before the level starts, because the target is read straight
            // after PlayLevel and is already drawn by then.
            engine::Random::Seed(seed);
            PlayLevel(level);
            seen.insert(Spawner().CustomerShownOnScreen);
        }
        EXPECT_EQ(seen, allowed) << "level " << level;
    }
}

// The three-second wait is not restarted by the prompt. After five seconds under it nobody has
// come, yet two frames after it closes the first customer is there.
TEST_F(SpawnerTest, TheFirstCustomerComesThreeSecondsInOnceNoPromptIsOpen) {
    PlayLevel(1);
    Hud().isPrompt = true;  // the task prompt
    game.Advance(5);
    EXPECT_TRUE(Present().empty());
    EXPECT_FALSE(Spawner().canCreateNewCustomer);
    Hud().isPrompt = false;
    game.Frames(2);
    ASSERT_EQ(Present().size(), 1u);
    game.Frame();  // its start step

    CustomerDown& c = *Present().front();
    EXPECT_EQ(c.OrderID, kFriedEgg);
    EXPECT_TRUE(c.object().CompareTag("customer"));
    // Asking rfind for a match at position 0 is a prefix test. It has to be an ASSERT, because
    // substr(9) and stoi below would throw on a name that is too short or has no number.
    // "Customer_4" yields 4.
    const std::string& name = c.object().name();
    ASSERT_EQ(name.rfind("Customer_", 0), 0u);
    const int k = std::stoi(name.substr(9));
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 6);
    // The seat index is the key to everything that follows: serve position, place, scale and the
    // free flag are all looked up with the same number.
    const auto seat = static_cast<std::size_t>(c.Index);
    EXPECT_EQ(c.PosID, CustomerHandler::kSeatServePositions[seat]);
    EXPECT_EQ(c.object().position(), CustomerHandler::kSeatPlaces[seat]);
    EXPECT_FALSE(Spawner().availableSeatForCustomers[seat]);
    float y = 0;
    // The vertical offset depends on both the seat and the figure, so it is looked up by the name
    // the spawner gave the customer.
    ASSERT_TRUE(CustomerHandler::FigureOffset(c.Index, name, y));
    EXPECT_EQ(c.Customer->localPosition(), engine::Vec3(0, y, 0));
    const float scale = CustomerHandler::kSeatScales[seat];
    EXPECT_EQ(c.Customer->localScale(), engine::Vec3(scale, scale, scale));
    // The order bubble, the tick and the full patience of a fried egg: 11 + 18 seconds.
    EXPECT_EQ(c.Order1->Require<engine::SpriteRenderer>().sprite, "BookImages/404");
    EXPECT_EQ(c.Order1->localScale(), engine::Vec3(0.6f, 0.6f, 0.6f));
    EXPECT_FALSE(c.object().Child("Tick")->activeSelf());
    EXPECT_EQ(c.totaltime, 29);
}

// The full patience is there from the moment the customer is seated: a serve before its first patience
// step still reckons its tip on it.
TEST_F(SpawnerTest, ThePatienceTotalIsSetWhenTheCustomerIsSeated) {
    AccessVariables& level = PlayLevel(1);
    // With the spawner stopped, the customer created by hand is the only one, and the counters at
    // the end can be exact. No frame runs between createCustomer and the serve, so the values
    // checked must come from the seating itself.
    StopSpawning();
    Spawner().createCustomer(1, kFriedEgg);
    CustomerDown* c = OnSeat(1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->totaltime, 29);
    EXPECT_EQ(c->Cust_Wait_time, 29);
    // Prices are stored as text under the dish id. The tip is 20 percent in integer arithmetic: a
    // price of 12 would give 240 / 100 = 2, and the goal would grow by 14.
    const int price = std::stoi(level.dict_cost_temp.at("404"));
    level.isInstantServe = true;
    c->InstantServe();
    EXPECT_EQ(level.Tip, price * 20 / 100);
    EXPECT_EQ(level.Recent_Goal, price + price * 20 / 100);
    game.Advance(1);
    EXPECT_EQ(level.Customer_Destroy, 1);
    EXPECT_EQ(level.Lost_Customer, 0);
}

// An offset exists only for a known pair of seat and figure. The last two rows miss on one side
// each: there is no figure 7, and seats run from 0 to 3.
TEST_F(SpawnerTest, FigureOffsetsBySeatAndTemplate) {
    struct Case {
        int seat;
        const char* name;
        bool known;
        float y;
    };
    const Case cases[] = {{0, "Customer_4", true, 0.32f},  {1, "Customer_1", true, 0.07f},
                          {2, "Customer_3", true, -0.23f}, {3, "Customer_2", true, -0.24f},
                          {3, "Customer_5", true, 0.14f},  {1, "Customer_7", false, 0},
                          {4, "Customer_1", false, 0}};
    for (const Case& c : cases) {
        // No row expects 99, so a lookup that reports success without writing its result is
        // caught.
        float y = 99;
        EXPECT_EQ(CustomerHandler::FigureOffset(c.seat, c.name, y), c.known) << c.seat << " " << c.name;
        if (c.known) {
            EXPECT_EQ(y, c.y) << c.seat << " " << c.name;
        }
    }
}

// The target is at least 3 at this level, so three customers can come in without anyone leaving.
// The third is timed from the first, not from the second, so that a drift in the gaps would add up
// and show.
TEST_F(SpawnerTest, ANewCustomerFollowsSixSecondsAfterTheLastWhileBelowTheTarget) {
    engine::Random::Seed(3);
    PlayLevel(60);  // a target of 3 or 4
    WaitForCustomers(1);
    const double first = game.world().time();
    WaitForCustomers(2);
    EXPECT_NEAR(game.world().time() - first, CustomerHandler::kSpawnGap, 0.05);
    WaitForCustomers(3);
    EXPECT_NEAR(game.world().time() - first, 2 * CustomerHandler::kSpawnGap, 0.05);
}

// One customer leaves from seat 0, and the number still seated decides whether the seat is free at
// once or joins the release queue. At level 60 this isn't a simple threshold: with 2 or 0 left the
// seat is freed, with 1 or 3 left it is queued. A queued departure leaves the target alone; a
// freed one raises it, except where it already stands at 4.
TEST_F(SpawnerTest, DepartureRuleByLevelBandAndCustomersLeft) {
    struct Case {
        int level;
        int present;      // before one leaves
        int target;       // on-screen target before
        int targetAfter;  // and after
        bool freedNow;    // else queued
    };
    // Read {60, 3, 3, 4, true} as: level 60, three seated, target 3; one leaves, two remain, the
    // target becomes 4 and seat 0 is free in the same frame. In {30, 3, 2, 2, false} two remain as
    // well, but the target stays at 2 and seat 0 waits in the queue.
    const Case cases[] = {
        {10, 1, 1, 2, true},
        {10, 2, 2, 2, false},
        {30, 3, 2, 2, false},
        {30, 2, 2, 3, true},
        {30, 1, 1, 3, true},
        {60, 3, 3, 4, true},
        {60, 2, 3, 3, false},
        {60, 1, 4, 4, true},
        {60, 4, 4, 4, false},
        {60, 1, 2, 3, true},
        // At the bands' edges: with one customer left, only the middle band frees the seat at once.
        {19, 2, 2, 2, false},
        {20, 2, 2, 2, false},
        {21, 2, 2, 3, true},
        {49, 2, 2, 3, true},
        {50, 2, 2, 3, true},
        {51, 2, 2, 2, false},
    };
    for (const Case& c : cases) {
        PlayLevel(c.level);
        // Spawning must be off before the seats are filled, or a customer of the spawner's own
        // could change the number present that the row prescribes.
        StopSpawning();
        for (int seat = 0; seat < c.present; ++seat) Seat(seat, 0);
        CustomerHandler& spawner = Spawner();
        // This replaces the target drawn at random by PlayLevel, so it has to come after it.
        spawner.CustomerShownOnScreen = c.target;
        CustomerDown& leaving = *OnSeat(0);
        leaving.Cust_Wait_time = 0.1f;  // out of patience at its next step
        game.Frame();
        EXPECT_TRUE(leaving.departed());
        EXPECT_EQ(spawner.temp_CustomerShownOnScreen, c.present - 1);
        EXPECT_EQ(spawner.CustomerShownOnScreen, c.targetAfter) << c.level << "/" << c.present;
        EXPECT_EQ(spawner.availableSeatForCustomers[0], c.freedNow) << c.level << "/" << c.present;
        EXPECT_EQ(spawner.canCreateNewCustomer, c.freedNow);
        EXPECT_EQ(spawner.CustomerLeftIndex, c.freedNow ? std::vector<int>{} : std::vector<int>{0});
        if (!c.freedNow) {
            // The two steps bracket the release time: 0.1 seconds before it the seat is still
            // taken, 0.1 seconds after it the seat is free and its entry has left the queue.
            game.Advance(CustomerHandler::kSeatRelease - 0.1);
            EXPECT_FALSE(spawner.availableSeatForCustomers[0]);
            game.Advance(0.2);
            EXPECT_TRUE(spawner.availableSeatForCustomers[0]) << c.level << "/" << c.present;
            EXPECT_TRUE(spawner.CustomerLeftIndex.empty());
        }
    }
}

// The queue works through its seats one after another. If each seat had a timer of its own, both
// would be free after 6.1 seconds; here seat 1 needs a second wait. The customer on seat 2 stays
// so that the count never drops to zero, where this level frees a seat at once.
TEST_F(SpawnerTest, QueuedSeatsAreFreedSixSecondsApart) {
    PlayLevel(10);
    StopSpawning();
    for (int seat = 0; seat < 3; ++seat) Seat(seat, 0);
    OnSeat(0)->Cust_Wait_time = 0.1f;
    OnSeat(1)->Cust_Wait_time = 0.1f;
    game.Frame();
    CustomerHandler& spawner = Spawner();
    EXPECT_EQ(spawner.CustomerLeftIndex, (std::vector<int>{0, 1}));
    game.Advance(6.1);
    EXPECT_TRUE(spawner.availableSeatForCustomers[0]);
    EXPECT_FALSE(spawner.availableSeatForCustomers[1]);
    game.Advance(6.1);
    EXPECT_TRUE(spawner.availableSeatForCustomers[1]);
}

// The seat release queue never frees a seat that someone took since.
TEST_F(SpawnerTest, AStaleReleaseNeverFreesASeatTakenSince) {
    game.Comp<GameData>("GameData").SaveTutorial_Level(9, true);  // the booster lesson is behind us
    PlayLevel(9);
    StopSpawning();
    // The customer on seat 0 only keeps the place from emptying, so that the departure from seat 2
    // is queued and not freed at once.
    Seat(0, 0);
    Seat(2, 0);
    OnSeat(2)->Cust_Wait_time = 0.1f;
    game.Frame();
    CustomerHandler& spawner = Spawner();
    // Without a queued entry for seat 2 the rest would prove nothing, so the test stops here if it
    // is absent.
    ASSERT_EQ(spawner.CustomerLeftIndex, std::vector<int>{2});
    // The level-9 tutorial frees seat 2 for its scripted customer, who sits down at once.
    spawner.TutorialHandler();
    EXPECT_TRUE(spawner.availableSeatForCustomers[2]);
    Seat(2, 0);
    game.Advance(CustomerHandler::kSeatRelease + 0.5);
    // Both checks are needed: the empty queue shows that the old entry really came up for release,
    // and the seat flag shows that it was dropped without effect.
    EXPECT_TRUE(spawner.CustomerLeftIndex.empty());
    EXPECT_FALSE(spawner.availableSeatForCustomers[2]) << "a seat freed under its customer";

    // The script frees seat 2 only while nobody sits there.
    spawner.TutorialHandler();
    EXPECT_FALSE(spawner.availableSeatForCustomers[2]);
}

// Clearing the queue must also cancel a wait already under way. Otherwise that wait would run out
// later and free seat 0 under the customer who has just sat down there.
TEST_F(SpawnerTest, FreeingEverySeatEmptiesTheReleaseQueue) {
    PlayLevel(10);
    StopSpawning();
    for (int seat = 0; seat < 3; ++seat) Seat(seat, 0);
    OnSeat(0)->Cust_Wait_time = 0.1f;
    game.Frame();
    CustomerHandler& spawner = Spawner();
    ASSERT_EQ(spawner.CustomerLeftIndex, std::vector<int>{0});
    // The departure frame only queues the seat; generationDelay is set by the frame after it. The
    // extra frame makes FreeAllSeats interrupt a running wait.
    game.Frame();
    ASSERT_TRUE(spawner.generationDelay);
    spawner.FreeAllSeats();
    EXPECT_TRUE(spawner.CustomerLeftIndex.empty());
    EXPECT_FALSE(spawner.generationDelay);
    // Seats 1 and 2 keep their customers; 0 and 3 are free.
    EXPECT_EQ(spawner.availableSeatForCustomers, (std::array<bool, 4>{true, false, false, true}));
    Seat(0, 0);
    game.Advance(CustomerHandler::kSeatRelease + 0.5);
    EXPECT_FALSE(spawner.availableSeatForCustomers[0]);
}

// The level has three customers, each sent away as soon as seated. Play must go on after the first
// two and stop within two frames of the third.
TEST_F(SpawnerTest, ACustomerCountLevelEndsOnceAfterItsLastCustomer) {
    AccessVariables& level = PlayLevel(1);
    for (int served = 0; served < level.Total_Customer; ++served) {
        CustomerDown& c = WaitForCustomers(1);
        c.Cust_Wait_time = 0.1f;
        game.Frame();
        if (served + 1 < level.Total_Customer) {
            EXPECT_TRUE(AccessVariables::isGamePlay);
        }
    }
    EXPECT_EQ(level.Customer_Genrated, 3);
    EXPECT_EQ(level.Customer_Destroy, 3);
    game.Frames(2);
    EXPECT_FALSE(AccessVariables::isGamePlay);
    EXPECT_EQ(Probe().gameovers, 1);
    // Twenty seconds is more than three spawn gaps, time enough for a surplus customer or a second
    // game over to show itself.
    game.Advance(20);
    EXPECT_EQ(Probe().gameovers, 1);
    EXPECT_EQ(level.Customer_Genrated, 3);
}

TEST_F(SpawnerTest, ATimeBasedLevelKeepsTakingDishesFromItsRing) {
    AccessVariables& level = PlayLevel(42);
    ASSERT_EQ(level.Level_Finish, AccessVariables::LevelFinish::Time_Based);
    // This is a copy, so the expected order stays fixed whatever the spawner does with its own
    // list later.
    const std::vector<int> ring = Spawner().shuffle_order_list;
    // Total_Customer grows by one with each customer on a timed level, so its starting value has
    // to be saved before the loop.
    const int pool = level.Total_Customer;
    std::vector<int> orders;
    // Going three past the pool forces the list to wrap: with a ring of 10, the eleventh order
    // must again be ring[0].
    while (static_cast<int>(orders.size()) < pool + 3) {
        CustomerDown& c = WaitForCustomers(1, 40);
        orders.push_back(c.OrderID);
        c.Cust_Wait_time = 0.1f;  // gone, so the next comes
        game.Frame();
    }
    for (std::size_t i = 0; i < orders.size(); ++i) EXPECT_EQ(orders[i], ring[i % ring.size()]) << i;
    EXPECT_EQ(level.Total_Customer, pool + level.Customer_Genrated);
    // The last frame of the loop may already bring in another customer, so this is a lower bound
    // and not an exact count.
    EXPECT_GE(level.Customer_Genrated, pool + 3);
    EXPECT_TRUE(AccessVariables::isGamePlay);
    EXPECT_EQ(Probe().gameovers, 0);
}

TEST_F(SpawnerTest, WatchVideoRestartBringsTheWholeDistributionAgain) {
    AccessVariables& level = PlayLevel(2);
    const std::vector<int> counts = Spawner().order_list;
    while (AccessVariables::isGamePlay) {
        for (CustomerDown* c : Present()) c->Cust_Wait_time = 0.1f;
        game.Frame();
    }
    ASSERT_EQ(Probe().gameovers, 1);
    // The continue reward: four more customers.
    level.Total_Customer += 4;
    AccessVariables::isGamePlay = true;
    Spawner().WatchVideoRestart();
    EXPECT_EQ(Spawner().availableSeatForCustomers, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(Spawner().shuffle_order_list.size(),
              static_cast<std::size_t>(std::accumulate(counts.begin(), counts.end(), 0)));
    int more = 0;
    while (AccessVariables::isGamePlay) {
        // One customer is sent away per frame in which somebody is present, so counting those
        // frames counts customers.
        if (!Present().empty()) {
            ++more;
            Present().front()->Cust_Wait_time = 0.1f;
        }
        game.Frame();
    }
    EXPECT_EQ(more, 4);
    EXPECT_EQ(level.Customer_Destroy, level.Total_Customer);
    EXPECT_EQ(Probe().gameovers, 2);
}

TEST_F(SpawnerTest, CustomerRemoveTakesEveryCustomerButNotTheTemplates) {
    PlayLevel(60);
    WaitForCustomers(3, 40);
    Spawner().CustomerRemove();
    // The removal leaves the handler's own list of three untouched, while the tagged objects are
    // gone from the world after the next frame.
    EXPECT_EQ(Spawner().Customers.size(), 3u);
    game.Frame();
    EXPECT_TRUE(game.world().FindAllWithTag("customer").empty());
    for (const auto& t : Spawner().customer_type) EXPECT_TRUE(t);
}

TEST_F(SpawnerTest, Level1TutorialSeatsOneScriptedCustomerAtSeat2) {
    // The flag must be set before the level starts: it cuts the total from the usual 3 customers
    // to 2 and keeps the seats closed.
    MainMenu::isTutorial = true;
    AccessVariables& level = PlayLevel(1);
    EXPECT_EQ(level.Total_Customer, 2);
    game.Advance(3.1);
    EXPECT_EQ(Probe().tutorials, 1);  // the first tutorial step is shown
    game.Advance(5);
    EXPECT_TRUE(Present().empty());  // every seat taken until the tutorial frees one

    // The test jumps straight to step 2, where TutorialHandler opens the seat for the scripted
    // customer and moves the count on to 3.
    MainMenu::tuto_Count = 2;
    Spawner().TutorialHandler();
    EXPECT_EQ(MainMenu::tuto_Count, 3);
    game.Frame();
    ASSERT_EQ(Present().size(), 1u);
    EXPECT_EQ(Present().front()->Index, CustomerHandler::kTutorialSeat);
    EXPECT_EQ(Present().front()->OrderID, kFriedEgg);
    EXPECT_EQ(Spawner().TutoOrder_ID, 0);
    EXPECT_EQ(Spawner().shuffle_order_list.size(), 2u);  // the scripted order takes none of the list
    game.Advance(1);
    EXPECT_EQ(Probe().tutorials, 2);  // TutoWait
    // Patience stands still through the tutorial.
    EXPECT_EQ(Present().front()->Cust_Wait_time, 29);
}

// After the handler's call seat 2 is the only one in use, so each later customer has to wait until
// it is released again. The first order is the scripted dish 412.
TEST_F(SpawnerTest, Level4TutorialSeatsEveryCustomerAtSeat2) {
    MainMenu::isTutorial = true;
    AccessVariables& level = PlayLevel(4);
    game.Advance(3.1);
    Spawner().TutorialHandler();
    std::set<int> seats;
    std::vector<int> orders;
    // The second condition ends the loop with the last departure, since play may stay on for a
    // frame or so after it.
    while (AccessVariables::isGamePlay && level.Customer_Destroy < level.Total_Customer) {
        if (!Present().empty()) {
            seats.insert(Present().front()->Index);
            orders.push_back(Present().front()->OrderID);
            MainMenu::isTutorial = false;  // the tutorial is over once its scripted customer is seated
            Present().front()->Cust_Wait_time = 0.1f;
        }
        game.Frame();
    }
    EXPECT_EQ(seats, std::set<int>{2});
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(orders.front(), 412);
    EXPECT_EQ(static_cast<int>(orders.size()), level.Total_Customer);
}

// Over a long level with many customers coming and going (served, instant-served, lost) and a continue
// reward in the middle, no seat ever holds two customers and a seated customer's seat is never free; every
// customer is an object of its own at the top of the scene (where the scripted player looks for them).
TEST_F(SpawnerTest, NoTwoCustomersEverShareASeat) {
    for (uint64_t seed : {5u, 11u, 23u}) {
        engine::Random::Seed(seed);
        AccessVariables& level = PlayLevel(115);
        bool continued = false;
        int frames = 0;
        // The cap of 54,000 frames keeps a stuck level from running forever; reaching it fails the
        // check below that play has ended.
        while (frames++ < 60 * 900) {
            // The first end of play is answered with the continue reward, the second one ends the
            // run.
            if (!AccessVariables::isGamePlay) {
                if (continued) break;
                continued = true;
                level.Total_Customer += 4;
                AccessVariables::isGamePlay = true;
                Spawner().WatchVideoRestart();
            }
            std::map<int, int> perSeat;
            for (CustomerDown* c : Present()) {
                ++perSeat[c->Index];
                ASSERT_EQ(c->object().parent(), nullptr) << "seed " << seed << " frame " << frames;
                ASSERT_FALSE(Spawner().availableSeatForCustomers[static_cast<std::size_t>(c->Index)])
                    << "seed " << seed << " frame " << frames;
            }
            for (const auto& [seat, n] : perSeat) ASSERT_EQ(n, 1) << "seat " << seat << " seed " << seed;
            // Now and then a customer is instant-served or runs out of patience early.
            if (frames % 97 == 0 && !Present().empty()) {
                // The instant serve takes the last customer and the patience cut below takes the
                // first, so with several seated they hit different ones. As 97 and 151 share no
                // factor, both fall on the same frame only every 14,647 frames, and departures mix
                // in changing patterns.
                level.isInstantServe = true;
                Present().back()->InstantServe();
            }
            if (frames % 151 == 0 && !Present().empty()) Present().front()->Cust_Wait_time = 0.1f;
            game.Frame();
        }
        EXPECT_TRUE(continued);
        EXPECT_FALSE(AccessVariables::isGamePlay) << "seed " << seed;
        EXPECT_EQ(level.Customer_Destroy, level.Total_Customer);
        // The 55 include the four customers of the continue reward, so 51 belong to the level
        // itself.
        EXPECT_EQ(level.Customer_Genrated, 55);
    }
}

}  // namespace
}  // namespace kitchen_test
