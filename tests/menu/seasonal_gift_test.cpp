// The seasonal gift screen, played by taps, and the two components that turn and hold screen objects.
#include <gtest/gtest.h>

#include <cmath>

#include "menu/Rotate.h"
#include "menu/SantaHandler.h"
#include "platform/UI.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/SeasonalGift.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::HeadlessGame;

class SeasonalGiftTest : public ::testing::Test {
protected:
    SeasonalGiftTest() {
        game.Load(screens::kRunStart);
        game.prefs().SetInt("TotalCoin", 700);
        game.Load(screens::kSeasonalGift);
    }

    HeadlessGame game;
};

TEST_F(SeasonalGiftTest, TheGiftBringerArrivesCallsOutAndWaitsByTheBox) {
    EXPECT_TRUE(game.Find("Canvas/Santa"));
    EXPECT_FALSE(game.Find("Canvas/Santa2"));
    game.AdvanceUntil([&] { return game.Find("Canvas/Santa2") != nullptr; }, 5);
    EXPECT_FALSE(game.Find("Canvas/Santa"));
    EXPECT_TRUE(game.Find("Canvas/Santa2/Santa_Box"));
    EXPECT_FALSE(game.Find("Canvas/Santa2/Santa_Gift"));
    game.Advance(1);
    // Once on the way in, once as the second stage begins.
    EXPECT_EQ(game.audio().CountOf("HOHOHO"), 2);
    EXPECT_EQ(game.audio().CountOf("MachineSplash"), 0);
}

TEST_F(SeasonalGiftTest, TheBoxPaysOnceHoweverOftenItIsPressedAndTheMenuFollowsTwoSecondsLater) {
    game.AdvanceUntil([&] { return game.Find("Canvas/Santa2/Santa_Box") != nullptr; }, 5);
    game.Tap("Canvas/Santa2/Santa_Box");
    EXPECT_EQ(game.prefs().GetInt("TotalCoin"), 3200);
    EXPECT_TRUE(game.prefs().HasKey("isSantaCome"));
    EXPECT_EQ(game.prefs().GetInt("isSantaCome", -1), 0);
    EXPECT_TRUE(game.Find("Canvas/Santa2/Santa_Gift"));
    EXPECT_EQ(game.Comp<engine::Image>("Canvas/Santa2/Santa_Box").sprite, "Santa/BoxOpen");
    EXPECT_EQ(game.audio().CountOf("MachineSplash"), 1);

    // Pressed again and again within the two seconds: nothing more.
    for (int press = 0; press < 5; ++press) {
        game.Frames(10);
        game.Tap("Canvas/Santa2/Santa_Box");
    }
    EXPECT_EQ(game.prefs().GetInt("TotalCoin"), 3200);
    EXPECT_EQ(game.audio().CountOf("MachineSplash"), 1);

    // Two seconds after the first press, the menu.
    int frames = 5 * 11;
    while (game.world().screenName() == screens::kSeasonalGift && frames < 600) {
        game.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(game.world().screenName(), screens::kMainMenu);
    game.Advance(3);
    EXPECT_EQ(game.world().screenName(), screens::kMainMenu);
    EXPECT_EQ(game.prefs().GetInt("TotalCoin"), 3200);
}

TEST_F(SeasonalGiftTest, ARotatingObjectTurnsAboutTheVerticalAxisAndARingChildStaysUpright) {
    engine::Object& spinner = game.world().Create("Spinner");
    spinner.SetEulerAngles({10, 20, 30});
    spinner.Add<Rotate>();
    engine::Object& ring = game.world().Create("Ring", &spinner);
    ring.SetLocalPosition({0, -2, 0});
    ring.Add<ring_child>();
    game.Advance(1);
    const engine::Vec3 a = spinner.eulerAngles();
    EXPECT_NEAR(a.x, 10, 1e-3);
    EXPECT_NEAR(a.y, 120, 1e-3);
    EXPECT_NEAR(a.z, 30, 1e-3);
    EXPECT_NEAR(spinner.squash().x, std::cos(120 * 3.14159265f / 180), 1e-4);
    const engine::Vec3 r = ring.eulerAngles();
    EXPECT_NEAR(r.x, 0, 1e-3);
    EXPECT_NEAR(r.y, 0, 1e-3);
    EXPECT_NEAR(r.z, 0, 1e-3);
    EXPECT_NEAR(ring.squash().x, 1, 1e-5);
    // Round and round: the angle stays within one turn, the held angles stay.
    game.Advance(59);
    EXPECT_NEAR(spinner.eulerAngles().y, 260, 0.05);  // 20 + 100 x 60, less 16 turns
    EXPECT_NEAR(spinner.eulerAngles().x, 10, 1e-3);

    // The gift screen's ornaments turn and their bells hang upright.
    engine::Object& ornament = game.Get("Canvas/Ornament_Left");
    EXPECT_LT(ornament.squash().x, 0.999f);
    EXPECT_NEAR(game.Get("Canvas/Ornament_Left/Bell").squash().x, 1, 1e-5);
}

}  // namespace
