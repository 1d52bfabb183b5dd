// The test kitchen played through taps: its chef walks at 5 units a second to what is tapped, carries up
// to two items, drops them by turns, and serves an omelette from his right hand; the tap queue holds one
// tap ID only, the last tap's. The game's kitchen screen carries none of it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kitchen/KitchenFixture.h"
#include "kitchen/PositionController.h"
#include "kitchen/prototype/ChefService.h"
#include "kitchen/prototype/PrototypeKitchen.h"
#include "kitchen/prototype/PrototypePlaces.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

namespace prototype_test {
namespace {

using engine::Object;

class PrototypeKitchenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::RegisterScreen(prototype::kPrototypeKitchen, prototype::BuildPrototypeKitchen);
        game.Load(prototype::kPrototypeKitchen);
    }

    ChefService& Chef() { return game.Comp<ChefService>("chef"); }
    PositionController& Queue() { return game.Comp<PositionController>("PositionController"); }
    Object& ServePlace(int n) { return game.Get("ServePositions/pos_" + std::to_string(n)); }
    void WalkAll() {
        game.AdvanceUntil([this] { return Queue().ServePos.empty(); }, 10);
    }
    // A tap, then the walk to everything queued.
    void TapAndWalk(const std::string& path) {
        game.Tap(path);
        WalkAll();
    }
    // The picture a hand display shows; empty when its renderer is off.
    static std::string Shown(const engine::Ref<Object>& display) {
        const auto& picture = display->Require<engine::SpriteRenderer>();
        return picture.enabled() ? picture.sprite : std::string();
    }
    // Where the chef stands counts as on a place within a hundred-thousandth of a unit.
    static void ExpectAt(engine::Vec3 at, engine::Vec3 place) { EXPECT_LT((at - place).magnitude(), 1e-5f); }
    static std::string Picture(int item) {
        const char* names[] = {"", "egg", "burger", "corn"};
        return item == 0 ? std::string() : std::string("Prototype/") + names[item];
    }

    testing_support::HeadlessGame game;
};

TEST_F(PrototypeKitchenTest, TheChefWalksToATappedStandAtFiveUnitsASecondAndTakesItsItem) {
    ChefService& chef = Chef();
    EXPECT_EQ(Shown(chef.ItemInHand1), "");
    EXPECT_EQ(Shown(chef.ItemInHand2), "");
    EXPECT_EQ(chef.setHandPos1, SetHandPos1::Empty);
    EXPECT_EQ(chef.setHandPos2, SetHandPos1::Empty);
    EXPECT_EQ(chef.Hand, 0);

    const engine::Vec3 start = chef.object().position();
    game.Tap("egg");  // the chef takes his first step in the frame of the tap
    ASSERT_EQ(Queue().ServePos.size(), 1u);
    EXPECT_EQ(Queue().ServePos.front().get(), &ServePlace(6));
    EXPECT_EQ(Queue().WhichItemClickID, ChefService::kEgg);
    game.Frames(14);
    EXPECT_NEAR((chef.object().position() - start).magnitude(), 15 * 5.0f / 60, 1e-4);

    WalkAll();
    ExpectAt(chef.object().position(), ServePlace(6).position());
    EXPECT_EQ(chef.ItemInHand2Value, ChefService::kEgg);
    EXPECT_EQ(chef.setHandPos2, SetHandPos1::Full);
    EXPECT_EQ(Shown(chef.ItemInHand2), Picture(ChefService::kEgg));
    EXPECT_EQ(chef.ItemInHand1Value, 0);
    EXPECT_EQ(Shown(chef.ItemInHand1), "");
    EXPECT_EQ(Queue().WhichItemClickID, 0);
    EXPECT_TRUE(Queue().isclick);

    // He stands there once the queue is empty.
    game.Advance(0.5);
    ExpectAt(chef.object().position(), ServePlace(6).position());
}

TEST_F(PrototypeKitchenTest, AnArrivalSwitchesOffTheSecondPictureOfItsTarget) {
    Object& stands = ServePlace(6);
    auto& own = stands.Add<engine::SpriteRenderer>();
    Object& mark = game.world().Create("Mark", &stands);
    auto& second = mark.Add<engine::SpriteRenderer>();
    auto& third = game.world().Create("Glow", &mark).Add<engine::SpriteRenderer>();
    auto& lone = ServePlace(5).Add<engine::SpriteRenderer>();  // the drop place's only picture

    TapAndWalk("egg");
    EXPECT_TRUE(own.enabled());
    EXPECT_FALSE(second.enabled());
    EXPECT_TRUE(third.enabled());
    TapAndWalk("DropPlace");
    EXPECT_TRUE(lone.enabled());
}

TEST_F(PrototypeKitchenTest, EachPlaceQueuesItsWalkTargetAndMakesItsIdTheQueuesOne) {
    struct TapCase {
        const char* path;
        int servePosition;
        int id;
    };
    const TapCase cases[] = {
        {"egg", 6, ChefService::kEgg},
        {"burger", 6, ChefService::kBurger},
        {"corn", 6, ChefService::kCorn},
        {"DropPlace", 5, ChefService::kDrop},
        {"Frypan", prototype::kFrypanPos, ChefService::kFrypan},
        {"Boiler", prototype::kBoilerPos, ChefService::kBoiler},
        {"Customer2", prototype::kCustomerPos, ChefService::kCustomer},
    };
    std::size_t queued = 0;
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.path);
        Queue().isclick = false;  // the chef stands still until a tap asks him to walk
        game.Tap(c.path);
        ASSERT_EQ(Queue().ServePos.size(), ++queued);
        EXPECT_EQ(Queue().ServePos.back().get(), &ServePlace(c.servePosition));
        EXPECT_EQ(Queue().WhichItemClickID, c.id);
        EXPECT_TRUE(Queue().isclick);
    }
    // Only the kitchen's walk targets and its one ID are used: no tap IDs, no customers.
    EXPECT_TRUE(Queue().ServeID.empty());
    EXPECT_TRUE(Queue().ServeCustomer.empty());

    // A stand of another name queues the ID 0, which its arrival logs.
    WalkAll();
    Object& bread = game.world().Create("bread");
    bread.SetPosition({6, -4, 0});
    bread.Add<engine::Collider2D>();
    bread.Add<PickItem>();
    engine::Debug::Clear();
    game.Tap("bread");
    EXPECT_EQ(Queue().WhichItemClickID, 0);
    WalkAll();
    EXPECT_TRUE(engine::Debug::Contains("pc.WhichItemClickID_0= 0"));
    EXPECT_EQ(Chef().setHandPos2, SetHandPos1::Empty);
}

TEST_F(PrototypeKitchenTest, AMachinePlaceStartsCookingOnlyFromNull) {
    auto& frypan = game.Comp<OrderPlace>("Frypan");
    auto& boiler = game.Comp<OrderPlace>("Boiler");
    EXPECT_EQ(frypan.utensil, OrderPlace::Utensils::Null);
    game.Tap("Frypan");
    EXPECT_EQ(frypan.utensil, OrderPlace::Utensils::CookingStart);
    boiler.utensil = OrderPlace::Utensils::CookingStop;
    game.Tap("Boiler");
    EXPECT_EQ(boiler.utensil, OrderPlace::Utensils::CookingStop);
    WalkAll();  // both arrivals reach the places without a fault
    EXPECT_EQ(frypan.utensil, OrderPlace::Utensils::CookingStart);
}

// Taps in order; a tap marked `queued` is made without waiting, the others each wait for the chef to reach
// everything queued.
struct Step {
    const char* path;
    bool queued = false;
};
struct HandsCase {
    const char* what;
    std::vector<Step> steps;
    int right, left, hand, id;
    const char* logged;  // a log line the arrivals write, or null
};

void PrintTo(const HandsCase& c, std::ostream* os) { *os << c.what; }

class PrototypeHandsTest : public PrototypeKitchenTest, public ::testing::WithParamInterface<HandsCase> {};

TEST_P(PrototypeHandsTest, ArrivalsFollowTheHandRulesAndTheOneTapId) {
    const HandsCase& c = GetParam();
    for (const Step& s : c.steps) {
        if (s.queued)
            game.Tap(s.path);
        else
            TapAndWalk(s.path);
    }
    WalkAll();
    const ChefService& chef = Chef();
    EXPECT_EQ(chef.ItemInHand2Value, c.right);
    EXPECT_EQ(chef.ItemInHand1Value, c.left);
    EXPECT_EQ(chef.Hand, c.hand);
    EXPECT_EQ(Queue().WhichItemClickID, c.id);
    // Each hand's state and display follow its value.
    EXPECT_EQ(chef.setHandPos2, c.right ? SetHandPos1::Full : SetHandPos1::Empty);
    EXPECT_EQ(chef.setHandPos1, c.left ? SetHandPos1::Full : SetHandPos1::Empty);
    EXPECT_EQ(Shown(chef.ItemInHand2), Picture(c.right));
    EXPECT_EQ(Shown(chef.ItemInHand1), Picture(c.left));
    if (c.logged) {
        EXPECT_TRUE(engine::Debug::Contains(c.logged)) << c.logged;
    }
}

constexpr int E = ChefService::kEgg, B = ChefService::kBurger, C = ChefService::kCorn;

INSTANTIATE_TEST_SUITE_P(
    Taps, PrototypeHandsTest,
    ::testing::Values(
        HandsCase{"ThreeEggsFillRightThenLeftAndTheThirdKeepsItsId",
                  {{"egg"}, {"egg"}, {"egg"}},
                  E,
                  E,
                  0,
                  E,
                  nullptr},
        HandsCase{"ADropWithBothFullEmptiesTheRightFirst",
                  {{"egg"}, {"burger"}, {"DropPlace"}},
                  0,
                  B,
                  1,
                  0,
                  nullptr},
        HandsCase{"TheNextDropEmptiesTheLeft",
                  {{"egg"}, {"burger"}, {"DropPlace"}, {"DropPlace"}},
                  0,
                  0,
                  0,
                  0,
                  nullptr},
        HandsCase{"BothFullAgainTheLeftGoesNext",
                  {{"egg"}, {"burger"}, {"DropPlace"}, {"corn"}, {"DropPlace"}},
                  C,
                  0,
                  0,
                  0,
                  nullptr},
        HandsCase{"OnlyTheRightHandFull", {{"corn"}, {"DropPlace"}}, 0, 0, 0, 0, nullptr},
        HandsCase{"ADropWithEmptyHandsKeepsItsId", {{"DropPlace"}}, 0, 0, 0, ChefService::kDrop, nullptr},
        HandsCase{"AStandReachedAfterADropTapDrops",
                  {{"egg"}, {"Frypan"}, {"corn", true}, {"DropPlace", true}},
                  0,
                  0,
                  0,
                  0,
                  "pc.WhichItemClickID_0= 0"},
        HandsCase{"TapsQueuedTogetherPickOnceThenLogTheZero",
                  {{"burger", true}, {"burger", true}, {"burger", true}},
                  B,
                  0,
                  0,
                  0,
                  "pc.WhichItemClickID_0= 0"},
        HandsCase{"TheFrypanArrivalClearsTheId", {{"Frypan"}}, 0, 0, 0, 0, nullptr},
        HandsCase{"TheBoilerIdStaysForEveryLaterArrival",
                  {{"egg", true}, {"Boiler", true}},
                  0,
                  0,
                  0,
                  ChefService::kBoiler,
                  nullptr},
        HandsCase{"TheCustomerIdStays", {{"egg"}, {"Customer2"}}, E, 0, 0, ChefService::kCustomer, nullptr}),
    [](const ::testing::TestParamInfo<HandsCase>& info) { return std::string(info.param.what); });

TEST_F(PrototypeKitchenTest, TheCustomerTakesAnOmeletteFromTheRightHandWhichStaysFull) {
    Object& order = game.Get("Customer2/order");
    Object& omelette = game.Get("Customer2/order/omelette");
    Object& fries = game.world().Create("fries", &order);
    fries.SetTag("fries");
    ChefService& chef = Chef();

    // Without an omelette in the right hand the customer takes nothing.
    TapAndWalk("egg");
    TapAndWalk("Customer2");
    EXPECT_FALSE(engine::Debug::Contains("omlette in right hand"));
    EXPECT_TRUE(order.activeSelf());
    EXPECT_TRUE(omelette.activeSelf());

    // The right hand holds an omelette.
    chef.ItemInHand2->SetTag("omelette");
    TapAndWalk("Customer2");
    EXPECT_TRUE(engine::Debug::Contains("omlette in right hand"));
    EXPECT_TRUE(engine::Debug::Contains("tag match"));
    EXPECT_FALSE(omelette.activeSelf());
    EXPECT_TRUE(fries.activeSelf());
    EXPECT_FALSE(order.activeSelf());
    EXPECT_EQ(Shown(chef.ItemInHand2), "");
    EXPECT_EQ(chef.setHandPos2, SetHandPos1::Full);
    EXPECT_EQ(chef.ItemInHand2Value, ChefService::kEgg);
    EXPECT_EQ(Queue().WhichItemClickID, ChefService::kCustomer);
}

TEST_F(PrototypeKitchenTest, ACustomerPlaceWithoutACustomerServesNobody) {
    game.Get("Customer2").SetTag("Untagged");
    game.world().Destroy(game.Get("Customer2/order"));
    game.world().Create("Customer3").Add<ServeItems>();  // finds no customer when made
    game.Frame();
    auto& serve = game.Comp<ServeItems>("Customer3");
    EXPECT_FALSE(serve.customer);
    Chef().ItemInHand2->SetTag("omelette");
    serve.ChefReachedCust();
    game.Comp<ServeItems>("Customer2").ChefReachedCust();  // its customer has no order now
    EXPECT_TRUE(engine::Debug::Contains("omlette in right hand"));
    EXPECT_FALSE(engine::Debug::Contains("tag match"));
}

TEST_F(PrototypeKitchenTest, MissingWalkTargetsNeitherQueueNorStopTheChef) {
    // A place whose serve position is not there takes no tap.
    game.world().Destroy(ServePlace(5));
    game.Frame();
    game.Tap("DropPlace");
    EXPECT_TRUE(Queue().ServePos.empty());
    EXPECT_EQ(Queue().WhichItemClickID, 0);
    EXPECT_TRUE(engine::Debug::Contains("\"DropPlace\" has no serve position 5"));

    // A walk target that goes while queued is reached where the chef stands.
    game.Tap("egg");
    game.world().Destroy(ServePlace(6));
    game.Frame();  // gone at the end of this frame
    const engine::Vec3 there = Chef().object().position();
    WalkAll();
    EXPECT_EQ(Chef().object().position(), there);
    EXPECT_EQ(Chef().ItemInHand2Value, ChefService::kEgg);
}

TEST_F(PrototypeKitchenTest, TheBakedItemRoutineShowsTheThirdPictureAfterTenSeconds) {
    struct BakeCase {
        const char* place;
        bool showsSecond;
    };
    for (const BakeCase& c : {BakeCase{"Frypan", true}, BakeCase{"Boiler", false}}) {
        SCOPED_TRACE(c.place);
        auto& place = game.Comp<OrderPlace>(c.place);
        auto& picture = place.object().Require<engine::SpriteRenderer>();
        picture.sprite = c.showsSecond ? place.Sprite_2 : place.Sprite_1;
        const std::string before = picture.sprite;
        place.StartCoroutine(VELMORRA_METHOD(OrderPlace, BakedItem));
        game.Advance(9.9);
        EXPECT_EQ(picture.sprite, before);
        game.Advance(0.2);
        EXPECT_EQ(picture.sprite, c.showsSecond ? place.Sprite_3 : before);
    }
}

// How many components of a kind the world holds, on active and inactive objects.
template <class T>
std::size_t CountOf(const engine::World& w) {
    std::size_t n = 0;
    for (const auto& root : w.roots()) {
        std::vector<T*> found;
        root->GetAllInChildren(found, true);
        n += found.size();
    }
    return n;
}

using kitchen_test::KitchenTest;

// The kitchen screen of the game carries none of the test kitchen's components.
TEST_F(KitchenTest, TheKitchenScreenCarriesNoTestKitchenComponent) {
    Play(4);
    const engine::World& w = game.world();
    ASSERT_EQ(CountOf<PositionController>(w), 1u);
    EXPECT_EQ(CountOf<ChefService>(w), 0u);
    EXPECT_EQ(CountOf<PickItem>(w), 0u);
    EXPECT_EQ(CountOf<DropItm>(w), 0u);
    EXPECT_EQ(CountOf<OrderPlace>(w), 0u);
    EXPECT_EQ(CountOf<ServeItems>(w), 0u);
    EXPECT_EQ(CountOf<Items>(w), 0u);
}

}  // namespace
}  // namespace prototype_test
