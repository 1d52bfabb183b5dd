// The chef's hands at the stands: what a tap on a stand does to the hands when the chef arrives, the
// item costs and held pictures that come with it, and the raw-served dishes' item costs.
#include <gtest/gtest.h>

#include <string>

#include "data/Items_Price.h"
#include "kitchen/KitchenFixture.h"

namespace kitchen_test {
namespace {

constexpr int kEggPrice = 5;
constexpr int kTomatoPrice = 3;
constexpr int kPan = 101;
constexpr int kOmelette = 404;

std::string Picture(int id) { return "Food Object Without Shadow/" + std::to_string(id); }

struct HandCase {
    const char* what;
    int right, left;  // hands before the tap
    int stand;
    int rightAfter, leftAfter;
};

class ChefHandsTest : public KitchenTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(ChefHandsTest, StandArrivalFollowsTheHandRules) {
    const HandCase& c = GetParam();
    Play(4);  // stands 1, 2, 3 and 5
    ChefHandler& chef = Chef();
    // What the hands hold before: items that carry a cost of their own and show their pictures.
    auto hold = [&](engine::Ref<engine::Object>& holder, int& value, int& cost, int item) {
        value = item;
        cost = item == 0 ? 0 : 100 + item;
        holder->Require<engine::SpriteRenderer>().sprite = item == 0 ? "" : Picture(item);
        holder->Require<engine::SpriteRenderer>().SetEnabled(item != 0);
    };
    hold(chef.RightHand, chef.RightHandValue, chef.RightHand_ItemCost, c.right);
    hold(chef.LeftHand, chef.LeftHandValue, chef.LeftHand_ItemCost, c.left);

    game.Tap("Items/" + std::to_string(c.stand));
    EXPECT_TRUE(game.Get("Items/" + std::to_string(c.stand)).Child("Tick")->activeSelf());
    WalkAll();

    EXPECT_EQ(Hands(), std::make_pair(c.rightAfter, c.leftAfter));
    const int price = c.stand == 3 ? kEggPrice : c.stand == 2 ? kTomatoPrice : 1;
    // A hand that took the stand's item carries its price; one that kept its item keeps its cost; an
    // emptied hand carries nothing and shows nothing.
    auto expectHand = [&](const char* hand, const engine::Ref<engine::Object>& holder, int before, int after,
                          int cost) {
        SCOPED_TRACE(hand);
        if (after == 0) {
            EXPECT_EQ(cost, 0);
            EXPECT_EQ(Held(holder), "");
        } else {
            EXPECT_EQ(cost, after == before ? 100 + after : price);
            EXPECT_EQ(Held(holder), Picture(after));
        }
    };
    expectHand("right", chef.RightHand, c.right, c.rightAfter, chef.RightHand_ItemCost);
    expectHand("left", chef.LeftHand, c.left, c.leftAfter, chef.LeftHand_ItemCost);
    // The arrival hid the tick mark, whatever the hands did.
    EXPECT_FALSE(game.Find("Items/" + std::to_string(c.stand))->Child("Tick")->activeSelf());
    EXPECT_EQ(Queue().WhichItemClickID, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ChefHandsTest,
    ::testing::Values(HandCase{"EmptyHandsFillTheRight", 0, 0, 3, 3, 0},
                      HandCase{"SecondOfTheSameGoesLeft", 3, 0, 3, 3, 3},
                      HandCase{"BothHoldingItPutBothBack", 3, 3, 3, 0, 0},
                      HandCase{"EmptyRightTakesASecondOne", 0, 3, 3, 3, 3},
                      HandCase{"EmptyRightBeforeEmptyLeft", 0, 0, 2, 2, 0},
                      HandCase{"BusyRightFillsTheLeft", kOmelette, 0, 2, kOmelette, 2},
                      HandCase{"FullHandsPutBackTheLeftOne", 3, 2, 2, 3, 0},
                      HandCase{"FullHandsPutBackTheRightOneFirst", 2, 3, 2, 0, 3},
                      HandCase{"FullHandsPutBackTheRawOneBesideAProduct", kOmelette, 3, 3, kOmelette, 0},
                      HandCase{"FullHandsWithoutItChangeNothing", 3, 2, 5, 3, 2}),
    [](const ::testing::TestParamInfo<HandCase>& info) { return std::string(info.param.what); });

TEST_F(KitchenTest, ThreeTapsOnOneStandGiveTwoAndPutBothBack) {
    Play(4);
    game.Tap("Items/3");
    WalkOne();
    EXPECT_EQ(Hands(), std::make_pair(3, 0));
    EXPECT_EQ(Chef().RightHand_ItemCost, kEggPrice);
    // The chef stands at the stand now: each further tap is an arrival in the frame of the tap.
    game.Tap("Items/3");
    EXPECT_EQ(Hands(), std::make_pair(3, 3));
    EXPECT_EQ(Chef().LeftHand_ItemCost, kEggPrice);
    game.Tap("Items/3");
    EXPECT_EQ(Hands(), std::make_pair(0, 0));
    EXPECT_EQ(Chef().RightHand_ItemCost + Chef().LeftHand_ItemCost, 0);
    EXPECT_EQ(Held(Chef().RightHand) + Held(Chef().LeftHand), "");
    EXPECT_TRUE(Queue().ServeID.empty());
    EXPECT_TRUE(Queue().ServePos.empty());
}

TEST_F(KitchenTest, TheFirstOfTwoArrivalsHidesTheTick) {
    Play(4);
    game.Tap("Items/3");
    game.Tap("Items/3");
    WalkOne();
    EXPECT_FALSE(game.Get("Items/3").Child("Tick")->activeSelf());
    EXPECT_EQ(Queue().ServeID, std::vector<int>{3});
}

TEST_F(KitchenTest, AnIngredientCarriesItsCurrentPrice) {
    game.prefs().SetInt("FoodUpgradeLevel_3", 1);  // egg at food level 1: ceil(5 * 1.8) = 9
    Play(4);
    game.Tap("Items/3");
    WalkAll();
    EXPECT_EQ(Chef().RightHand_ItemCost, 9);
    EXPECT_EQ(Chef().itemcost, 9);
}

TEST_F(KitchenTest, RawServedDishesGetTheirItemCostOnce) {
    AccessVariables& level = Play(30);  // stands 14 (apple) and 16 (banana)
    const auto& prices = game.Get("GameData").Child("ItemPrice")->Require<Items_Price>();
    // The apple stand gives the apple its entry when it starts; the banana gets its entry at pick-up.
    EXPECT_EQ(level.dict_Cost.at("14"), std::to_string(prices.Apple_Price));
    EXPECT_EQ(level.dict_Cost.count("16"), 0u);
    game.Tap("Items/16");
    WalkAll();
    EXPECT_EQ(level.dict_Cost.at("16"), std::to_string(prices.Bnana_Price));
    // An entry already there stays as it is.
    level.dict_Cost["14"] = "99";
    game.Tap("Items/14");
    WalkAll();
    EXPECT_EQ(Hands(), std::make_pair(16, 14));
    EXPECT_EQ(level.dict_Cost.at("14"), "99");
    EXPECT_EQ(Chef().LeftHand_ItemCost, prices.Apple_Price);
}

TEST_F(KitchenTest, TheDonutStandGivesTheDonutItsEntry) {
    AccessVariables& level = Play(36);
    const auto& prices = game.Get("GameData").Child("ItemPrice")->Require<Items_Price>();
    EXPECT_EQ(level.dict_Cost.at("29"), std::to_string(prices.Donut_Price));
}

TEST_F(KitchenTest, MachineArrivalSendsTheMachineItsMessage) {
    Play(4);
    auto& probe = game.Get("Utensils/101").Add<CallProbe>();
    engine::Object& tick = *game.Get("Utensils/101").Child("Tick");
    tick.SetActive(true);  // as the machine's tap shows it
    Queue().QueueTapTarget(*Queue().ServePosition(4), kPan);
    WalkAll();
    ASSERT_EQ(probe.CountOf("UtensilStateStart"), 1);
    EXPECT_EQ(probe.calls.front().second, 0);
    EXPECT_FALSE(tick.activeSelf());
    EXPECT_EQ(Queue().WhichItemClickID, 0);
}

TEST_F(KitchenTest, ArrivalAtAMachineTheLevelHidesSendsNothing) {
    Play(1);  // the Pan only: the Water Boiler 102 is hidden
    Queue().QueueTapTarget(*Queue().ServePosition(5), 102);
    WalkAll();  // no receiver, no failure
    EXPECT_EQ(Hands(), std::make_pair(0, 0));
    EXPECT_EQ(Queue().WhichItemClickID, 0);
}

TEST_F(KitchenTest, DustbinAndShelfArrivalsSendTheirMessages) {
    Play(26);  // the storage shelf is shown
    auto& bin = game.Get("Dustbin/1000").Add<CallProbe>();
    auto& shelf = game.Get("Storage/1001").Add<CallProbe>();
    Queue().QueueTapTarget(*Queue().ServePosition(6), PositionController::kDustbinTapId);
    Queue().QueueTapTarget(*Queue().ServePosition(8), PositionController::kStorageTapId);
    WalkOne();
    EXPECT_EQ(bin.CountOf("DustbinStateStart"), 1);
    EXPECT_TRUE(shelf.calls.empty());
    WalkOne();
    EXPECT_EQ(shelf.CountOf("StorageStateStart"), 1);
    EXPECT_EQ(bin.calls.size(), 1u);
}

}  // namespace
}  // namespace kitchen_test
