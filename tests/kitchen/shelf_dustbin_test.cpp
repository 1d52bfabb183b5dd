// The storage shelf (one slot, store and swap) and the dustbin (pick order, fee, waived fee, the fed
// dishes count), at the chef's arrival and through taps.
#include <string>

#include "kitchen/CustomerFixture.h"

namespace kitchen_test {
namespace {

constexpr int kEgg = 3;
constexpr int kTomato = 2;
constexpr int kDish = 404;
constexpr int kOther = 624;
constexpr int kBurnt = 110;
constexpr int kLevel = 26;  // the stands and the storage shelf

class ShelfDustbinTest : public CustomerTest {
protected:
    StorageHandler& Shelf() { return game.Comp<StorageHandler>("Storage/1001"); }
    DustbinHandler& Bin() { return game.Comp<DustbinHandler>("Dustbin/1000"); }
    engine::Object& StoredPicture() { return *game.Get("Storage/1001").Find("Rect/storeditem"); }
};

TEST_F(ShelfDustbinTest, TheShelfTakesAProductAndSwapsWhatItHolds) {
    struct HandState {
        int right, left, rightCost, leftCost;
    };
    struct Case {
        int stored, storedCost;
        HandState before;
        int storedAfter, storedCostAfter;
        HandState after;
    };
    const Case cases[] = {
        // An empty shelf takes a product, right hand first; raw items and the burnt item stay.
        {0, 0, {kEgg, kDish, 5, 15}, kDish, 15, {kEgg, 0, 5, 0}},
        {0, 0, {kDish, kOther, 15, 20}, kDish, 15, {0, kOther, 0, 20}},
        {0, 0, {kEgg, kTomato, 5, 4}, 0, 0, {kEgg, kTomato, 5, 4}},
        {0, 0, {kBurnt, 0, 15, 0}, 0, 0, {kBurnt, 0, 15, 0}},
        {0, 0, {0, 0, 0, 0}, 0, 0, {0, 0, 0, 0}},
        // A full shelf gives to a free hand (right first) and takes the other hand's item, burnt excepted.
        {kDish, 15, {0, kEgg, 0, 5}, kEgg, 5, {kDish, 0, 15, 0}},
        {kDish, 15, {kBurnt, 0, 9, 0}, 0, 0, {kBurnt, kDish, 9, 15}},
        {kDish, 15, {0, kBurnt, 0, 9}, 0, 0, {kDish, kBurnt, 15, 9}},
        {kDish, 15, {0, 0, 0, 0}, 0, 0, {kDish, 0, 15, 0}},
        {kDish, 15, {kOther, 0, 20, 0}, kOther, 20, {0, kDish, 0, 15}},
        {kDish, 15, {kEgg, kTomato, 5, 4}, kDish, 15, {kEgg, kTomato, 5, 4}},
    };
    PlayLevel(kLevel);
    StorageHandler& shelf = Shelf();
    for (const Case& k : cases) {
        shelf.StorageContainValue = k.stored;
        shelf.StorageContainCost = k.storedCost;
        Hold(k.before.right, k.before.left, k.before.rightCost, k.before.leftCost);
        game.Get("Storage/1001").SendMessage(VELMORRA_METHOD(StorageHandler, StorageStateStart));

        const std::string what = std::to_string(k.stored) + " " + std::to_string(k.before.right) + "/" +
                                 std::to_string(k.before.left);
        EXPECT_EQ(shelf.StorageContainValue, k.storedAfter) << what;
        EXPECT_EQ(shelf.StorageContainCost, k.storedCostAfter) << what;
        EXPECT_EQ(Hands(), std::make_pair(k.after.right, k.after.left)) << what;
        // Each item keeps its own cost, over the shelf too.
        if (k.after.right == k.before.right && k.after.left == k.before.left) {
            EXPECT_EQ(Costs(), std::make_pair(k.before.rightCost, k.before.leftCost)) << what;
        } else {
            EXPECT_EQ(Costs(), std::make_pair(k.after.rightCost, k.after.leftCost)) << what;
        }
        // The picture and its bubble show exactly while the shelf holds an item.
        if (k.storedAfter != k.stored || k.after.right != k.before.right) {
            EXPECT_EQ(StoredPicture().activeSelf(), k.storedAfter != 0) << what;
            EXPECT_EQ(StoredPicture().parent()->activeSelf(), k.storedAfter != 0) << what;
            if (k.storedAfter != 0) {
                EXPECT_EQ(StoredPicture().Require<engine::SpriteRenderer>().sprite,
                          "Food objects/" + std::to_string(k.storedAfter));
            }
        }
        // A hand the shelf filled shows the item's picture; a hand it emptied shows none.
        if (k.after.right != k.before.right) {
            EXPECT_EQ(Held(Chef().RightHand),
                      k.after.right == 0 ? "" : "Food objects/" + std::to_string(k.after.right))
                << what;
        }
        if (k.after.left != k.before.left) {
            EXPECT_EQ(Held(Chef().LeftHand),
                      k.after.left == 0 ? "" : "Food objects/" + std::to_string(k.after.left))
                << what;
        }
    }
}

TEST_F(ShelfDustbinTest, TheShelfStartsEmptyAndItsTapIsAcceptedUnderAPrompt) {
    PlayLevel(kLevel);
    EXPECT_EQ(Shelf().StorageContainValue, 0);
    EXPECT_EQ(Shelf().PosID, 8);
    EXPECT_FALSE(StoredPicture().activeSelf());
    EXPECT_FALSE(StoredPicture().parent()->activeSelf());

    Hud().isPrompt = true;
    game.Tap("Storage/1001");
    EXPECT_EQ(Queue().ServeID, std::vector<int>{1001});
    EXPECT_EQ(Queue().ServePos.back().get(), Queue().ServePosition(8));
    Hud().isPrompt = false;
    Queue().DelayInput = true;
    game.Tap("Storage/1001");
    Queue().DelayInput = false;
    MainMenu::isTutorial = true;
    game.Tap("Storage/1001");
    MainMenu::isTutorial = false;
    EXPECT_EQ(Queue().ServeID.size(), 1u);

    // The chef takes the dish there and puts it on the shelf.
    Hold(kDish, 0, 15);
    WalkAll();
    EXPECT_EQ(Shelf().StorageContainValue, kDish);
    EXPECT_EQ(Hands(), std::make_pair(0, 0));
    EXPECT_TRUE(StoredPicture().activeSelf());
    EXPECT_EQ(Sounds("ItemClick"), 0);  // no sound for the shelf
}

TEST(DustbinFee, AQuarterOfTheCostRoundedUpAndAtLeastOne) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1},  {4, 1},   {5, 2},   {8, 2},
                                         {9, 3}, {15, 4}, {40, 10}, {101, 26}};
    for (const auto& [cost, fee] : cases) EXPECT_EQ(DustbinHandler::Fee(cost), fee) << cost;
}

TEST_F(ShelfDustbinTest, TheDustbinThrowsOneItemAndChargesItsFee) {
    struct Case {
        int right, left, rightCost, leftCost;
        int earnings, combo;
        bool thrownRight;  // which hand goes (when any)
        int fee;
        bool charged;
        bool counted;  // "TotalFeed_Dishes" + 1
    };
    const Case cases[] = {
        {kEgg, kDish, 5, 15, 100, 0, true, 2, true, true},  // a raw ingredient before a product
        {kDish, kEgg, 15, 5, 100, 0, false, 2, true, true},
        {kDish, kBurnt, 15, 8, 100, 0, false, 2, true, false},  // the burnt item first, not counted
        {kDish, kOther, 15, 20, 100, 0, true, 4, true, true},   // alike: the right hand
        {0, kDish, 0, 15, 100, 0, false, 4, true, true},
        {kEgg, 0, 0, 0, 100, 0, true, 1, true, true},     // cost 0: fee 1
        {kEgg, 0, 4, 0, 1, 0, true, 1, false, true},      // earnings 1, fee 1: waived
        {kEgg, 0, 9, 0, 3, 0, true, 3, false, true},      // fee 3 against 3: waived
        {kDish, 0, 40, 0, 2, 100, true, 10, true, true},  // the combo bonus covers it
    };
    PlayLevel(kLevel);
    for (const Case& k : cases) {
        AccessVariables& level = Level();
        level.Recent_Goal = k.earnings;
        Hud().ComboAmount = k.combo;
        Hud().Total_Coin_Text->text = std::to_string(k.earnings + k.combo);
        Chef().itemcost = 7;
        Hold(k.right, k.left, k.rightCost, k.leftCost);
        const int fed = Stored("TotalFeed_Dishes");
        const int sounds = Sounds("ItemDestroy");
        game.Get("Dustbin/1000").SendMessage(VELMORRA_METHOD(DustbinHandler, DustbinStateStart));

        const std::string what = std::to_string(k.right) + "/" + std::to_string(k.left);
        EXPECT_EQ(Hands(), k.thrownRight ? std::make_pair(0, k.left) : std::make_pair(k.right, 0)) << what;
        EXPECT_EQ(Costs(), k.thrownRight ? std::make_pair(0, k.leftCost) : std::make_pair(k.rightCost, 0))
            << what;
        EXPECT_EQ(Held(k.thrownRight ? Chef().RightHand : Chef().LeftHand), "") << what;
        EXPECT_EQ(Bin().deducted, k.fee) << what;
        EXPECT_EQ(Bin().totalLevelCoin, k.earnings + k.combo);
        EXPECT_EQ(level.Recent_Goal, k.charged ? k.earnings - k.fee : k.earnings) << what;
        EXPECT_EQ(Stored("TotalFeed_Dishes"), fed + (k.counted ? 1 : 0)) << what;
        EXPECT_EQ(Sounds("ItemDestroy"), sounds + 1);
        EXPECT_EQ(Chef().itemcost, 0);
        // The coin counter counts down to the new earnings.
        game.Advance(0.25);
        if (k.charged) {
            const int shown = std::stoi(CoinLabel());
            EXPECT_LE(shown, k.earnings + k.combo) << what;
            EXPECT_GE(shown, k.earnings + k.combo - k.fee) << what;
            if (k.fee >= 4) {
                EXPECT_LT(shown, k.earnings + k.combo) << what;  // 102 on its way to 92
                EXPECT_GT(shown, k.earnings + k.combo - k.fee) << what;
            }
        }
        game.Advance(0.3);
        EXPECT_EQ(CoinLabel(), std::to_string(level.Recent_Goal + k.combo)) << what;
    }
}

TEST_F(ShelfDustbinTest, ADustbinVisitWithEmptyHandsChangesNothing) {
    PlayLevel(kLevel);
    Level().Recent_Goal = 50;
    Hold(0, 0);
    game.Get("Dustbin/1000").SendMessage(VELMORRA_METHOD(DustbinHandler, DustbinStateStart));
    EXPECT_EQ(Level().Recent_Goal, 50);
    EXPECT_EQ(Sounds("ItemDestroy"), 0);
    EXPECT_EQ(Stored("TotalFeed_Dishes"), 0);
}

TEST_F(ShelfDustbinTest, TheDustbinTapIsRefusedUnderAPromptAndFollowsTheTutorial) {
    PlayLevel(kLevel);
    Hud().isPrompt = true;
    game.Tap("Dustbin/1000");
    EXPECT_TRUE(Queue().ServeID.empty());
    Hud().isPrompt = false;
    game.Tap("Dustbin/1000");
    EXPECT_EQ(Queue().ServeID, std::vector<int>{1000});
    EXPECT_EQ(Queue().ServePos.back().get(), Queue().ServePosition(6));

    struct Case {
        int level, step;
        bool queued;
        int stepAfter;
    };
    const Case cases[] = {
        {2, 61, true, 62}, {2, 60, false, 60}, {3, 31, true, 31}, {3, 30, false, 30}, {1, 61, false, 61}};
    for (const Case& k : cases) {
        AccessVariables::SetLevel(k.level);  // the tutorial filter reads the level number
        MainMenu::BeginTutorial(k.step);
        const std::size_t before = Queue().ServeID.size();
        game.Tap("Dustbin/1000");
        EXPECT_EQ(Queue().ServeID.size(), before + (k.queued ? 1 : 0)) << k.level << "/" << k.step;
        EXPECT_EQ(MainMenu::tuto_Count, k.stepAfter);
    }
    MainMenu::isTutorial = false;
}

TEST_F(ShelfDustbinTest, TheChefThrowsTheBurntItemAwayAtTheDustbin) {
    PlayLevel(kLevel);
    Level().Recent_Goal = 40;
    Hold(kBurnt, kDish, 12, 15);
    game.Tap("Dustbin/1000");
    WalkAll();
    EXPECT_EQ(Hands(), std::make_pair(0, kDish));
    EXPECT_EQ(Level().Recent_Goal, 37);  // a quarter of the burnt item's own 12
    EXPECT_EQ(Stored("TotalFeed_Dishes"), 0);
    // A second item needs a second visit.
    game.Tap("Dustbin/1000");
    WalkAll();
    EXPECT_EQ(Hands(), std::make_pair(0, 0));
    EXPECT_EQ(Level().Recent_Goal, 33);
    EXPECT_EQ(Stored("TotalFeed_Dishes"), 1);
}

}  // namespace
}  // namespace kitchen_test
