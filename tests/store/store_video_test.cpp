// The store's shortage prompt with its video top-up, played through the local networks: the video
// watched to the end tops the balance up to the price, once; skipped, it pays nothing and the prompt
// stays.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "store/StoreFixture.h"

namespace store_test {
namespace {

using S = StoreHandler;

class StoreVideoTest : public StoreTest {
protected:
    // The machine store with the Water Boiler's machine 2 short of coins, or the premium tab short of
    // caps, its shortage prompt open.
    void ToTheShortage(bool caps) {
        ads_test::ConfigureNetworks(game());
        Own(104);
        OnTheMap(10, caps ? 0 : 850, caps ? 1 : 0);
        ads_test::Order(game(), {4, 3});
        OpenStore();
        if (caps) OpenTab("Primimum");
        const S::Store tab = caps ? S::Store_Primium : S::Store_Utensil;
        game().Click(Item(tab, caps ? 1 : 2) + "/Buy_Btn");
        ASSERT_TRUE(Shown(Prompt("CurrencyPurchase_Prompt")));
    }
};

TEST_F(StoreVideoTest, TheShortageVideoTopsUpOnceThroughTheNetworks) {
    struct Case {
        bool caps;
        const char* counter;
        const char* key;
        int before, after;
    };
    for (const Case& c : {Case{false, "Machine_WV_Counter", "TotalCoin", 850, 1350},
                          Case{true, "PI_WV_Counter", "TotalGems", 1, 3}}) {
        SCOPED_TRACE(c.key);
        NewRun();
        ToTheShortage(c.caps);
        EXPECT_EQ(quorvel_engine::WatchVideo_Reward, c.caps ? 5 : 4);
        game().Click(Prompt("CurrencyPurchase_Prompt/BG/WatchVideo_Btn"));
        game().Advance(1);
        EXPECT_EQ(
            ads_test::Asked(game().ads().journal),
            (std::vector<std::string>{"Zone.RequestInterstitialAd zone-reward", "Zone.ShowAd zone-reward"}));
        EXPECT_EQ(Stored(c.key), c.after);
        EXPECT_EQ(Stored(c.counter), 1);
        EXPECT_FALSE(Shown(Prompt("CurrencyPurchase_Prompt")));
        game().Advance(2);
        EXPECT_EQ(Stored(c.key), c.after);
    }
}

TEST_F(StoreVideoTest, ASkippedShortageVideoPaysNothing) {
    ToTheShortage(false);
    game().ads().zone.Script("zone-reward", {.show = engine::AdShowOutcome::Skipped});
    game().Click(Prompt("CurrencyPurchase_Prompt/BG/WatchVideo_Btn"));
    game().Advance(2);
    EXPECT_EQ(Stored("TotalCoin"), 850);
    EXPECT_EQ(Stored("Machine_WV_Counter"), 0);
    EXPECT_TRUE(Shown(Prompt("CurrencyPurchase_Prompt")));
}

}  // namespace
}  // namespace store_test
