// The tap queue and the chef's walk: one walk target per arrival, a queued customer served at the next
// arrival wherever it happens, shelf taps under an open prompt, the walking speed, and the chef standing
// still while the level is out of play or input is locked.
#include <gtest/gtest.h>

#include <string>

#include "kitchen/CustomerDown.h"
#include "kitchen/GettingPos.h"
#include "kitchen/KitchenFixture.h"

namespace kitchen_test {
namespace {

constexpr int kOmelette = 404;
constexpr int kSeatPos = 12;

// A customer whose serving the test can count: it takes the dish out of the chef's right hand.
class ServedCustomer : public CustomerDown {
public:
    int served = 0;
    void CustomerDestroy() override {
        ++served;
        ChefHandler& chef = engine::Find("chef")->Require<ChefHandler>();
        if (chef.RightHandValue == OrderID) {
            chef.RightHandValue = 0;
            chef.RightHand_ItemCost = 0;
        }
    }
};

class ChefQueueTest : public KitchenTest {
protected:
    // A customer waiting for the dish in the chef's right hand, queued as its tap does.
    engine::Object& QueueCustomer() {
        engine::Object& customer = game.world().Create("Customer_1");
        customer.SetTag("customer");
        game.world().Create("Tick", &customer);  // shown by its tap
        auto& down = customer.Add<ServedCustomer>();
        down.OrderID = kOmelette;
        down.PosID = kSeatPos;
        down.isOrderServed = true;
        Queue().QueueTapTarget(*Queue().ServePosition(kSeatPos), customer);
        return customer;
    }
};

TEST_F(ChefQueueTest, AStandArrivalServesTheQueuedCustomerAndTheSeatArrivalPicksUp) {
    Play(4);
    Chef().RightHandValue = kOmelette;
    game.Tap("Items/3");
    engine::Object& customer = QueueCustomer();
    auto& down = customer.Require<ServedCustomer>();

    WalkOne();  // at the egg stand
    EXPECT_EQ(Chef().object().position(), ServePlace(1));
    EXPECT_EQ(down.served, 1);
    EXPECT_FALSE(down.isOrderServed);
    EXPECT_FALSE(customer.Child("Tick")->activeSelf());
    EXPECT_TRUE(Queue().ServeCustomer.empty());
    // No tap ID was taken: no egg, and the stand's tick still shows.
    EXPECT_EQ(Hands(), std::make_pair(0, 0));
    EXPECT_EQ(Queue().ServeID, std::vector<int>{3});
    EXPECT_TRUE(game.Get("Items/3").Child("Tick")->activeSelf());

    WalkOne();  // at the seat
    EXPECT_EQ(Chef().object().position(), ServePlace(kSeatPos));
    EXPECT_EQ(Hands(), std::make_pair(3, 0));
    EXPECT_FALSE(game.Get("Items/3").Child("Tick")->activeSelf());
    EXPECT_EQ(down.served, 1);
}

TEST_F(ChefQueueTest, ACustomerGoneBeforeTheArrivalIsDroppedAndServedByNobody) {
    Play(4);
    Chef().RightHandValue = kOmelette;
    game.Tap("Items/3");
    engine::Object& customer = QueueCustomer();
    game.world().Destroy(customer);
    game.Frame();
    ASSERT_FALSE(Queue().ServeCustomer.front());

    WalkOne();
    EXPECT_TRUE(Queue().ServeCustomer.empty());
    EXPECT_EQ(Hands(), std::make_pair(kOmelette, 0));  // nobody served, no egg taken
    EXPECT_EQ(Queue().ServeID, std::vector<int>{3});
    WalkOne();
    EXPECT_EQ(Hands(), std::make_pair(kOmelette, 3));
}

TEST_F(ChefQueueTest, ACustomerIsQueuedOnceHoweverOftenItsWalkIsQueued) {
    Play(4);
    engine::Object& customer = QueueCustomer();
    Queue().QueueTapTarget(*Queue().ServePosition(kSeatPos), customer);
    EXPECT_EQ(Queue().ServePos.size(), 2u);
    EXPECT_EQ(Queue().ServeCustomer.size(), 1u);
}

TEST_F(ChefQueueTest, UnderAnOpenPromptTheShelfIsStillReachedAfterTheStand) {
    Play(26);  // stands and the storage shelf
    auto& shelf = game.Get("Storage/1001").Add<CallProbe>();
    game.Tap("Items/3");
    Hud().isPrompt = true;
    game.Tap("Items/2");  // refused under the prompt
    EXPECT_EQ(Queue().ServeID, std::vector<int>{3});
    // The shelf's tap is accepted under a prompt: it queues serve position 8 with the shelf's tap ID.
    Queue().QueueTapTarget(*Queue().ServePosition(8), PositionController::kStorageTapId);

    WalkOne();
    EXPECT_EQ(Hands(), std::make_pair(3, 0));
    EXPECT_TRUE(shelf.calls.empty());
    WalkOne();
    EXPECT_EQ(Chef().object().position(), ServePlace(8));
    EXPECT_EQ(shelf.CountOf("StorageStateStart"), 1);
    EXPECT_TRUE(Hud().isPrompt);
}

TEST_F(ChefQueueTest, WalksAtNineUnitsASecondAndLandsOnTheTarget) {
    Play(4);
    const engine::Vec3 start = Chef().object().position();
    EXPECT_EQ(start, engine::Vec3(3.0f, -2.3f, 0));
    game.Tap("Items/3");  // the tap's frame is the first step
    game.Frames(9);
    EXPECT_NEAR((Chef().object().position() - start).magnitude(), 10 * 9.0f / 60, 1e-4);
    WalkAll();
    EXPECT_EQ(Chef().object().position(), ServePlace(1));
}

TEST_F(ChefQueueTest, StopsAtOnceWhenPlayStopsAndWalksOnWhenItResumes) {
    Play(4);
    game.Tap("Items/3");
    game.Frames(5);
    EXPECT_EQ(Chef().Current_pos->name(), "Char_Pos_Back");
    EXPECT_FALSE(Chef().isIdle);

    AccessVariables::isGamePlay = false;
    game.Frame();
    const engine::Vec3 stopped = Chef().object().position();
    EXPECT_EQ(Chef().Current_pos->name(), "Char_Pos_Front");
    EXPECT_FALSE(Chef().Char_Pos_Back->activeSelf());
    EXPECT_EQ(Chef().Char_Pos_Front->Require<engine::Animator>().GetFloat("Front"), ChefHandler::FrontIdle);
    game.Advance(2);
    EXPECT_EQ(Chef().object().position(), stopped);
    EXPECT_EQ(Queue().ServePos.size(), 1u);
    EXPECT_EQ(Queue().ServeID, std::vector<int>{3});

    AccessVariables::isGamePlay = true;
    WalkAll();
    EXPECT_EQ(Hands(), std::make_pair(3, 0));
}

TEST_F(ChefQueueTest, LockedInputStopsTapsAndTheChef) {
    Play(4);
    Queue().DelayInput = true;
    game.Tap("Items/3");
    EXPECT_TRUE(Queue().ServePos.empty());
    EXPECT_EQ(game.audio().CountOf("ItemClick"), 0);
    Queue().QueueTapTarget(*Queue().ServePosition(1), 3);
    const engine::Vec3 start = Chef().object().position();
    game.Advance(2);
    EXPECT_EQ(Chef().object().position(), start);
    EXPECT_EQ(Hands(), std::make_pair(0, 0));
    Queue().DelayInput = false;
    WalkAll();
    EXPECT_EQ(Hands(), std::make_pair(3, 0));
}

TEST_F(ChefQueueTest, AWalkTargetThatIsGoneCountsAsReachedWhereTheChefStands) {
    Play(4);
    engine::Object& spot = game.world().Create("Spot");
    spot.SetPosition({-3, 0, 0});
    Queue().QueueTapTarget(spot, 0);
    game.Tap("Items/3");
    game.world().Destroy(spot);
    WalkAll();
    EXPECT_EQ(Hands(), std::make_pair(3, 0));
}

class PlainWalkTargetTest : public ChefQueueTest {
protected:
    engine::Object& Spot() {
        engine::Object& spot = game.world().Create("FloorSpot");
        spot.SetPosition({1.0f, -3.0f, 0});
        spot.Add<engine::Collider2D>().size = {0.6f, 0.6f};
        spot.Add<GettingPos>();
        engine::Object& mark = game.world().Create("Mark", &spot);
        mark.Add<engine::SpriteRenderer>().SetEnabled(false);
        return spot;
    }
};

TEST_F(PlainWalkTargetTest, ATapLightsItAndSendsTheChefThereToDoNothing) {
    Play(4);
    engine::Object& spot = Spot();
    game.Tap("FloorSpot");
    EXPECT_TRUE(spot.Child("Mark")->Require<engine::SpriteRenderer>().enabled());
    ASSERT_EQ(Queue().ServePos.size(), 1u);
    EXPECT_EQ(Queue().ServePos.front().get(), &spot);
    EXPECT_EQ(Queue().ServeID, std::vector<int>{0});
    WalkAll();
    EXPECT_EQ(Chef().object().position(), spot.position());
    EXPECT_EQ(Hands(), std::make_pair(0, 0));
}

TEST_F(PlainWalkTargetTest, IgnoredUnderAPromptAndDuringTheTutorial) {
    Play(4);
    engine::Object& spot = Spot();
    Hud().isPrompt = true;
    game.Tap("FloorSpot");
    Hud().isPrompt = false;
    MainMenu::isTutorial = true;
    game.Tap("FloorSpot");
    EXPECT_TRUE(Queue().ServePos.empty());
    EXPECT_FALSE(spot.Child("Mark")->Require<engine::SpriteRenderer>().enabled());
}

}  // namespace
}  // namespace kitchen_test
