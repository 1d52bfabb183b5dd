// The store's strips as a player steps them: the arrows, tapped where they are drawn, reach every item of
// every tab one at a time and stop at the ends; the centred item's button acts at the first tap; taps that
// come while the strip still glides each count; a tap on an item wins over a step under way. And the menu
// bar's counters, which count along with the store's while it is open.
#include <cmath>
#include <string>
#include <vector>

#include "ads/AdEngine.h"
#include "ads/VideoAdCalling.h"
#include "store/StoreFixture.h"

namespace store_test {
namespace {

using S = StoreHandler;

class StripTest : public StoreTest {
protected:
    const std::string kPrev = std::string(kPanel) + "/Prev_Btn";  // ">" on the right
    const std::string kNext = std::string(kPanel) + "/Next_Btn";  // "<" on the left

    // A tap where the button is drawn, through the hit test: the button is what is on top there.
    void TapWhereDrawn(const std::string& path) {
        engine::Object& button = game().Get(path);
        const engine::Vec2 at = game().world().ui().ScreenPointOf(button);
        engine::Object* hit = game().world().ui().UIHit(at);
        ASSERT_TRUE(hit == &button || (hit && hit->parent() == &button))
            << "a tap on " << path << " reaches " << (hit ? hit->name() : std::string("nothing"));
        game().TapAt(at);
    }
    void TapArrow(const std::string& arrow) { TapWhereDrawn(arrow); }
    // The list index of the item drawn in the middle of the strip, -1 when none is.
    int Centred(S::Store tab) {
        const float middle = game().world().ui().ScreenPointOf(game().Get(kCarousel)).x;
        engine::Object& list = game().Get(ListOf(tab));
        int found = -1;
        for (int k = 0; k < list.childCount(); ++k) {
            engine::Object* item = list.GetChild(k);
            if (item->activeInHierarchy() &&
                std::abs(game().world().ui().ScreenPointOf(*item).x - middle) < 0.5f)
                found = k;
        }
        return found;
    }
};

struct Tab {
    const char* button;
    S::Store store;
    int last;  // the last real item: the lists hold a hidden entry at each end
};
const Tab kTabs[] = {{"Utensil", S::Store_Utensil, 11},
                     {"Primimum", S::Store_Primium, 27},
                     {"Food", S::Store_Food, 27},
                     {"Booster", S::Store_Boosters, 4},
                     {"Cards", S::Store_Cards, 27}};

TEST_F(StripTest, TheArrowsReachEveryItemOfEveryTabAndStopAtTheEnds) {
    OnTheMap(40);
    OpenStore();
    for (const Tab& tab : kTabs) {
        SCOPED_TRACE(tab.button);
        if (tab.store != S::Store_Utensil) OpenTab(tab.button);
        game().Advance(0.5);
        // "<" down to the first item, whatever the strip opened on.
        for (int i = 0; i < tab.last; ++i) {
            TapArrow(kNext);
            game().Advance(1.2);
        }
        ASSERT_EQ(Centred(tab.store), 1);
        game().audio().Clear();
        std::vector<int> seen, expected;
        for (int k = 2; k <= tab.last; ++k) {
            TapArrow(kPrev);
            game().Advance(1.2);
            seen.push_back(Centred(tab.store));
            expected.push_back(k);
        }
        // At the last item a step further is refused; its sound still plays.
        TapArrow(kPrev);
        game().Advance(1.2);
        seen.push_back(Centred(tab.store));
        expected.push_back(tab.last);
        EXPECT_EQ(Sounds("BackButton"), tab.last);
        for (int k = tab.last - 1; k >= 1; --k) {
            TapArrow(kNext);
            game().Advance(1.2);
            seen.push_back(Centred(tab.store));
            expected.push_back(k);
        }
        EXPECT_EQ(seen, expected);
        // The centred item is the zoomed one, its description showing.
        EXPECT_GT(ItemOf(tab.store, 1).object().localScale().x, 0.95f);
    }
}

// The store as a player meets it: opened from the menu bar, a tab opened by its button comes to rest with
// an item in the middle, and that item's GO (premium ingredients, boosters) or BUY opens its prompt at the
// first tap; so does the item an arrow brings to the middle, and the one a drag brings there.
TEST_F(StripTest, TheCentredItemsButtonActsAtTheFirstTapOnEveryTab) {
    struct Case {
        const char* button;
        S::Store store;
        const char* press;  // the button of the centred item
        // What it opens, with coins aplenty: on item 2, where the tab opens; on item 3, which ">" brings;
        // on item 1, which a drag to the right past it springs back to.
        const char *opened, *stepped, *dragged;
    };
    const char* buy = "Confirmation_Prompt";
    const char* noCards = "CardPurchase_Prompt";
    const Case cases[] = {
        {"Utensil", S::Store_Utensil, "Buy_Btn", buy, buy, buy},
        {"Primimum", S::Store_Primium, "SubPrompt/Convert_Btn", noCards, noCards, noCards},
        {"Food", S::Store_Food, "Buy_Btn", buy, buy, buy},
        // Instant Serve and Never Burn without cards; Double Profit with the 100 cards a new game has.
        {"Booster", S::Store_Boosters, "SubPrompt/Convert_Btn", "BoosterPurchase_Prompt",
         "CardConfirmation_Prompt", "BoosterPurchase_Prompt"},
        {"Cards", S::Store_Cards, "Buy_Btn", buy, buy, buy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        NewRun();
        for (const int machine : {104, 103}) Own(machine);
        OnTheMap(40, 50000);
        game().Tap("Canvas/Setting_Prompt/Store_Btn");
        game().Advance(1);
        if (c.store != S::Store_Utensil) game().Tap(std::string(kPanel) + "/Tabs/" + c.button + "_Btn1");
        const struct {
            int item;
            const char* prompt;
        } stops[] = {{2, c.opened}, {3, c.stepped}, {1, c.dragged}};
        for (const auto& stop : stops) {
            SCOPED_TRACE(stop.item);
            if (stop.item == 3) TapArrow(kPrev);
            if (stop.item == 1) game().Drag(Item(c.store, 3), {320, 0}, 0.5);
            // The item's zoom, and on the premium and booster tabs its card row sliding out.
            game().Advance(2);
            ASSERT_EQ(Centred(c.store), stop.item);
            const std::string prompt = Prompt(stop.prompt);
            ASSERT_FALSE(Shown(prompt));
            TapWhereDrawn(Item(c.store, stop.item) + "/" + c.press);
            game().Advance(0.5);
            ASSERT_TRUE(Shown(prompt)) << "the first tap on " << c.press;
            game().Tap(prompt + "/BG/Close_Btn");
            game().Advance(0.5);
        }
    }
}

// Taps of an arrow that come before the strip has come to rest each move it one more item.
TEST_F(StripTest, ArrowTapsDuringAGlideEachCount) {
    struct Case {
        const char* what;
        double gap;              // seconds between taps
        std::vector<int> steps;  // +1 ">" (the next item), -1 "<"
        int from, to;            // the centred item before and after
    };
    const Case cases[] = {
        {"five quick taps", 0.2, {1, 1, 1, 1, 1}, 3, 8},
        {"five taps 0.4 s apart", 0.4, {1, 1, 1, 1, 1}, 3, 8},
        {"five taps 0.7 s apart", 0.7, {1, 1, 1, 1, 1}, 3, 8},
        {"five taps back, 0.7 s apart", 0.7, {-1, -1, -1, -1, -1}, 9, 4},
        {"three on and one back", 0.3, {1, 1, 1, -1}, 10, 12},
        {"past the last item", 0.3, {1, 1, 1, 1, 1}, 25, 27},
        {"past the first item", 0.3, {-1, -1, -1, -1}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        OnTheMap(40);
        OpenStore();
        OpenTab("Food");
        Carousel().SetItem_in_Center(c.from);
        game().Advance(1);
        ASSERT_EQ(Centred(S::Store_Food), c.from);
        for (const int step : c.steps) {
            TapArrow(step > 0 ? kPrev : kNext);
            game().Advance(c.gap);
        }
        game().Advance(3);
        EXPECT_EQ(Centred(S::Store_Food), c.to);
        EXPECT_GT(ItemOf(S::Store_Food, c.to).object().localScale().x, 0.95f);
    }
}

// A tap on an item while an arrow's step still glides centres that item.
TEST_F(StripTest, ATapOnAnItemWinsOverAStepUnderWay) {
    OnTheMap(40);
    OpenStore();
    OpenTab("Cards");
    game().Tap(Item(S::Store_Cards, 6) + "/Locked");
    game().Advance(2);
    TapArrow(kPrev);
    game().Advance(0.1);
    game().Tap(Item(S::Store_Cards, 4) + "/Locked");
    game().Advance(3);
    EXPECT_EQ(Centred(S::Store_Cards), 4);
}

// The menu bar stays in sight over the store: its coins and caps count along with the store's.
TEST_F(StripTest, TheMenuBarsCountersFollowWhatIsSpentAndWonInTheStore) {
    struct Case {
        const char* what;
        const char* tab;
        S::Store store;
        int k;
        int coins, caps;
        bool video;  // a video tops the balance up (else a purchase)
        int coinsAfter, capsAfter;
    };
    const Case cases[] = {
        {"a food upgrade", "Food", S::Store_Food, 1, 2000, 5, false, 500, 5},
        {"a card pack", "Cards", S::Store_Cards, 1, 500, 5, false, 370, 5},
        {"a premium egg", "Primimum", S::Store_Primium, 1, 500, 5, false, 500, 2},
        {"instant serve", "Booster", S::Store_Boosters, 2, 500, 5, false, 500, 4},
        {"missing coins from a video", "Cards", S::Store_Cards, 1, 100, 5, true, 130, 5},
        {"caps from a video", "Primimum", S::Store_Primium, 1, 500, 0, true, 500, 2},
    };
    const std::string bar = "Canvas/Setting_Prompt/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        OnTheMap(40, c.coins, c.caps);
        VideoAdCalling::is_reward_btn = true;
        game().Frame();
        OpenStore();
        OpenTab(c.tab);
        EXPECT_EQ(Text(bar + "Coin_Text"), std::to_string(c.coins));
        game().Click(Item(c.store, c.k) + "/Buy_Btn");
        if (c.video) {
            game().Click(Prompt("CurrencyPurchase_Prompt/BG/WatchVideo_Btn"));
            AdEngine::videoRewardReady = true;
            game().Frame();
        } else {
            game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
        }
        ASSERT_EQ(Stored("TotalCoin"), c.coinsAfter);
        ASSERT_EQ(Stored("TotalGems"), c.capsAfter);
        game().Advance(1.3);
        EXPECT_TRUE(Shown(kStore));
        EXPECT_EQ(Text(bar + "Coin_Text"), std::to_string(c.coinsAfter));
        EXPECT_EQ(Text(bar + "Gems_Text"), std::to_string(c.capsAfter));
        EXPECT_EQ(Text(std::string(kPanel) + "/TotalCoins"), std::to_string(c.coinsAfter));
        EXPECT_EQ(Text(std::string(kPanel) + "/TotalGems"), std::to_string(c.capsAfter));
    }
}

// The level's new machine bought in the store closes it at once: the bar shows what is left.
TEST_F(StripTest, TheMenuBarShowsWhatIsLeftAfterTheNewMachineIsBoughtInTheStore) {
    OnTheMap(1, 1000);
    ChooseOnMap(2);  // the oven's level: the machine-buy prompt
    ASSERT_TRUE(Shown("Canvas/MachineBuy_Prompt"));
    game().Tap("Canvas/MachineBuy_Prompt/Panel/GetIt_Btn");
    game().Advance(1);
    ASSERT_TRUE(Shown(kStore));
    game().Click(Item(S::Store_Utensil, 2) + "/Buy_Btn");
    game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
    EXPECT_EQ(Stored("LevelUtensil_104"), 104);
    EXPECT_FALSE(Shown(kStore));
    game().Advance(1.3);
    EXPECT_EQ(Text("Canvas/Setting_Prompt/Coin_Text"), "750");
}

}  // namespace
}  // namespace store_test
