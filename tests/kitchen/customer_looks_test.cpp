// The customers' voices, the coin fly, the level-1 tutorial release and the sprite loop.
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kitchen/CustomerAnimation.h"
#include "kitchen/CustomerFixture.h"

namespace kitchen_test {
namespace {

// Plays short pieces of a level, or one face on its own, and checks what the player hears and
// sees. The level tests share one pattern: load a level, fetch a customer or the coin handler from
// the fixture, trigger the effect, then read flags, counters and sprites back. Some effects are
// triggered directly and some through a tap and the chef's walk, so both the effect and its wiring
// are covered. Timed effects are checked by advancing the game clock, which makes the order of
// triggers, advances and checks matter. The last test needs no level and samples its sprite after
// every frame.
class LooksTest : public CustomerTest {};

TEST_F(LooksTest, TheGreetingPlaysOnceInTheCustomersVoiceWhileEffectsAreOn) {
    // An absent setting means on.
    const std::optional<int> settings[] = {std::nullopt, 1, 0};
    for (const std::optional<int>& sfx : settings) {
        if (sfx)
            game.prefs().SetInt("SFX", *sfx);
        else
            game.prefs().DeleteKey("SFX");
        PlayLevel(1);
        CustomerDown& c = WaitForCustomers(1);
        game.Frame();
        CustomerSound& voice = *c.Cust_Sound;
        // Voice category 1 uses the clips ending in 2, and any other category those ending in 1.
        const std::string clip = c.object().name() + "_Hi_" + (voice.Sound_Category == 1 ? "2" : "1");
        const bool on = !sfx || *sfx == 1;
        // isHappy marks the greeting as spent, not merely as tried. With SFX at 0 it stays false,
        // which is what lets the later call in this pass still play the line.
        EXPECT_EQ(voice.isHappy, on);
        EXPECT_EQ(VoicePlays(clip), on ? 1 : 0);
        voice.Hi_SoundPlay();
        EXPECT_EQ(VoicePlays(clip), on ? 1 : 0);  // once per customer
        EXPECT_FALSE(voice.isOhh || voice.isBye || voice.isAngry);
        if (!on) {
            // Not played is not spent: with the effects back on the line still comes.
            game.prefs().SetInt("SFX", 1);
            voice.Hi_SoundPlay();
            EXPECT_TRUE(voice.isHappy);
            EXPECT_EQ(VoicePlays(clip), 1);
        }
    }
}

TEST_F(LooksTest, BothVoicesComeUp) {
    std::set<int> voices;
    // Fixed seeds keep the draw repeatable. Each pass adds one customer's category, and comparing
    // the whole set also rejects a value other than 0 and 1.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Seed(seed);
        PlayLevel(1);
        voices.insert(WaitForCustomers(1).Cust_Sound->Sound_Category);
    }
    EXPECT_EQ(voices, (std::set<int>{0, 1}));
}

TEST_F(LooksTest, TheCoinOfTheSeatFliesToTheCoinIconAndFades) {
    PlayLevel(2);
    CoinAnimation& coins = Coins();
    const engine::UISystem& ui = game.world().ui();
    // The icon belongs to the UI while the coin is compared by world position, so the icon's
    // screen point is converted to world space first.
    const engine::Vec3 icon = ui.ScreenToWorld(ui.ScreenPointOf(Hud().Coin_Image->object()));
    for (int k = 1; k <= 4; ++k) {
        engine::Object& coin = *coins.Coin(k);
        coins.CoinAnimationHandler(k);
        EXPECT_TRUE(coin.activeSelf());
        // Coins are numbered from 1 but the start and scale tables from 0: coin 4 reads entry 3.
        const auto i = static_cast<std::size_t>(k - 1);
        EXPECT_EQ(coin.localPosition(), CoinAnimation::kCoinStarts[i]) << k;
        const float scale = CoinAnimation::kCoinScales[i];
        EXPECT_EQ(coin.localScale(), engine::Vec3(scale, scale, scale));
        auto& picture = coin.Require<engine::SpriteRenderer>();
        EXPECT_EQ(picture.color.a, 1);
        // Half a second in, the coin must be partly faded; by 1.05 seconds in total it must have
        // arrived and been switched off.
        game.Advance(0.5);
        EXPECT_GT(picture.color.a, 0.2f);
        EXPECT_LT(picture.color.a, 0.8f);
        game.Advance(0.55);
        EXPECT_FALSE(coin.activeSelf()) << k;
        EXPECT_NEAR(coin.position().x, icon.x, 1e-3);
        EXPECT_NEAR(coin.position().y, icon.y, 1e-3);
    }
    // Any other number flies nothing.
    coins.CoinAnimationHandler(0);
    coins.CoinAnimationHandler(5);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(coins.Coin(k)->activeSelf());
}

TEST_F(LooksTest, AServedCustomerFliesTheCoinOfItsSeat) {
    PlayLevel(2);
    CustomerDown& c = WaitForCustomers(1);
    game.Frame();
    Level().dict_Cost[std::to_string(c.OrderID)] = "10";
    Hold(c.OrderID, 0, 10);
    TapCustomer(c);
    WalkAll();
    // Index counts seats from 0 and coins count from 1, so seat 2 flies coin 3. The check follows
    // the walk directly because the coin switches itself off about a second after it starts.
    engine::Object& coin = *Coins().Coin(c.Index + 1);
    EXPECT_TRUE(coin.activeSelf());
    for (int k = 1; k <= 4; ++k) {
        if (k != c.Index + 1) {
            EXPECT_FALSE(Coins().Coin(k)->activeSelf());
        }
    }
}

TEST_F(LooksTest, AtLevel1EveryCoinFlyMovesTheTutorialToStep11) {
    for (int level : {1, 2}) {
        PlayLevel(level);
        MainMenu::tuto_Count = 5;
        Coins().CoinAnimationHandler(1);
        EXPECT_EQ(MainMenu::tuto_Count, level == 1 ? 11 : 5);
        EXPECT_EQ(Probe().tutorials, level == 1 ? 1 : 0);
    }
}

TEST_F(LooksTest, TheLevel1TutorialReleaseFreesTheSeatsOnceNobodyIsLeft) {
    PlayLevel(1);
    StopSpawning();
    CustomerHandler& spawner = Spawner();
    spawner.availableSeatForCustomers.fill(false);
    // Two customers trace the whole rule: the first release goes from 2 to 1 and keeps the seats
    // taken, the second reaches 0 and frees all four, and the third must not push the count below
    // 0.
    spawner.temp_CustomerShownOnScreen = 2;
    Coins().Tutorial_Customer_Swan();
    EXPECT_EQ(spawner.temp_CustomerShownOnScreen, 1);
    EXPECT_EQ(spawner.availableSeatForCustomers, (std::array<bool, 4>{false, false, false, false}));
    EXPECT_FALSE(spawner.canCreateNewCustomer);
    Coins().Tutorial_Customer_Swan();
    EXPECT_EQ(spawner.temp_CustomerShownOnScreen, 0);
    EXPECT_EQ(spawner.availableSeatForCustomers, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_TRUE(spawner.canCreateNewCustomer);
    Coins().Tutorial_Customer_Swan();
    EXPECT_EQ(spawner.temp_CustomerShownOnScreen, 0);
}

TEST(CustomerAnimationLoop, CyclesItsThirteenFramesInThreePhases) {
    testing_support::HeadlessGame game;
    engine::Object& o = game.world().Create("Face");
    o.Add<engine::SpriteRenderer>();
    auto& loop = o.Add<CustomerAnimation>();
    // Each picture's name carries its index, so the sprite name alone tells which frame is
    // showing.
    for (int f = 0; f < 13; ++f) loop.Character[static_cast<std::size_t>(f)] = "Face/" + std::to_string(f);

    // Each change of picture and when it came.
    struct Change {
        int frame;
        double at;
    };
    std::vector<Change> changes;
    std::string shown;
    // One cycle lasts 19.6 seconds, from picture 0 at 2 to its return at 21.6. Stopping at 23 also
    // catches the start of the second cycle.
    while (game.world().time() < 23) {
        game.Frame();
        const std::string& now = o.Require<engine::SpriteRenderer>().sprite;
        if (now != shown) {
            shown = now;
            // Dropping the five characters of "Face/" leaves the index: "Face/12" gives 12.
            changes.push_back({std::stoi(now.substr(5)), game.world().time()});
        }
    }
    // frame, seconds since the loop began (the phases' waits included)
    const Change expected[] = {{0, 2},     {1, 2.1},  {2, 2.2},  {3, 2.3},  {4, 2.4},   {3, 4.4},
                               {4, 5.4},   {3, 6.4},  {0, 8.4},  {1, 8.5},  {2, 8.6},   {5, 11.6},
                               {6, 12.6},  {7, 13.6}, {8, 14.6}, {9, 16.6}, {10, 17.6}, {11, 18.6},
                               {12, 19.6}, {0, 21.6}, {1, 21.7}, {2, 21.8}, {3, 21.9},  {4, 22.0}};
    // The loop below indexes changes by the expected table, so a shorter list must stop the test
    // here. Extra changes at the end are allowed.
    ASSERT_GE(changes.size(), std::size(expected));
    // Each wait ends at the first frame past it: a frame of slack per change.
    constexpr double kSlack = 1.5 / 60;
    // Only the first change is checked against the clock. The later ones are checked by the gap to
    // the one before, since frame overruns add up: 23 waits, each a frame late, would drift by
    // about 0.38 seconds, far beyond the 0.025 allowed.
    EXPECT_NEAR(changes[0].at, expected[0].at, kSlack);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(changes[i].frame, expected[i].frame) << i;
        if (i > 0) {
            EXPECT_NEAR(changes[i].at - changes[i - 1].at, expected[i].at - expected[i - 1].at, kSlack) << i;
        }
    }
}

}  // namespace
}  // namespace kitchen_test
