// Rules of the menu checked against the figures they are made of: the machine-buy prompt's price for each
// machine a level brings, the van's intro drive, the level prompt's premium pictures, and the menu
// video reward's flight.
#include <cmath>
#include <map>
#include <string>

#include "menu/LevelDetailPrompt.h"
#include "menu/MenuFixture.h"
#include "menu/van_handling.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "support/MapPlayer.h"

namespace menu_test {
namespace {

constexpr char kBuyPrompt[] = "Canvas/MachineBuy_Prompt";
constexpr char kLevelPrompt[] = "Canvas/LevelPlay_Prompt";
constexpr double kFrame = testing_support::HeadlessGame::kFrame;

// The in-out cubic ease at a share p of a tween's time.
double InOutCubic(double p) { return p < 0.5 ? 4 * p * p * p : 1 - std::pow(-2 * p + 2, 3) / 2; }

class MenuRulesTest : public MenuTest {};

// The machine-buy prompt asks each machine's own price; that many coins buy it, leaving none, and one
// coin less buys nothing.
TEST_F(MenuRulesTest, TheMachineBuyPromptChargesEachMachinesPrice) {
    struct Case {
        int level;
        int machine;
        int price;
    };
    const Case cases[] = {{2, 104, 250},  {4, 103, 300},   {8, 102, 400},   {12, 105, 600},  {16, 107, 900},
                          {18, 106, 750}, {26, 108, 1000}, {28, 109, 1200}, {32, 110, 1500}, {82, 111, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        NewRun();
        game().prefs().SetInt("TotalCoin", c.price - 1);
        OnTheMapWithEveryLevel();
        ChooseOnMap(c.level);
        ASSERT_TRUE(Shown(kBuyPrompt));
        EXPECT_EQ(Text(std::string(kBuyPrompt) + "/Panel/Price_Text"), std::to_string(c.price));
        game().Tap(std::string(kBuyPrompt) + "/Panel/Buy_Btn");
        EXPECT_TRUE(Shown(kBuyPrompt)) << "a coin short";
        EXPECT_EQ(Stored("TotalCoin"), c.price - 1);
        EXPECT_FALSE(Owned(c.machine));

        game().prefs().SetInt("TotalCoin", c.price);
        game().Tap(std::string(kBuyPrompt) + "/Panel/Buy_Btn");
        EXPECT_FALSE(Shown(kBuyPrompt));
        EXPECT_TRUE(Owned(c.machine));
        EXPECT_EQ(Stored("TotalCoin", -1), 0);
        EXPECT_EQ(Stored("TotalSpendCoins"), c.price);
        game().Advance(1.1);
        EXPECT_EQ(Text("Canvas/Setting_Prompt/Coin_Text"), "0");
        ChooseOnMap(c.level);
        EXPECT_TRUE(Shown(kLevelPrompt)) << "the level is open now";
    }
}

// On the first menu of a run the van drives to the newest open level in 1.5 seconds, eased in and out:
// halfway at 0.75 s, and a sixteenth of the way at a quarter of the time.
TEST_F(MenuRulesTest, TheVansIntroDriveTakesOneAndAHalfSeconds) {
    StorySeen();
    game().Load(screens::kRunStart);
    game().Frame();
    GameData::LevelArray.fill(0);
    for (int i = 0; i < 60; ++i) GameData::LevelArray[static_cast<std::size_t>(i)] = 1;
    for (int m = 101; m <= 111; ++m) game().prefs().SetInt("LevelUtensil_" + std::to_string(m), m);
    quorvel_engine::isReset = true;
    EnterMenu(false);
    PastTheTitle();
    engine::Object& van = game().Get(testing_support::kVan);
    const float from = -350;
    const float to = game().Get(testing_support::MapButton(60)).localPosition().x;
    ASSERT_GT(std::abs(to - from), 1000) << "a long drive";

    // From the first frame the van moves to the frame it stands at the button.
    game().AdvanceUntil([&] { return van.localPosition().x != from; }, 15);
    const double start = game().world().time() - kFrame;
    game().AdvanceUntil([&] { return game().world().time() - start >= 0.375 - 1e-6; }, 1);
    EXPECT_NEAR(van.localPosition().x, from + (to - from) / 16, std::abs(to - from) * 0.01);
    game().AdvanceUntil([&] { return game().world().time() - start >= 0.75 - 1e-6; }, 1);
    EXPECT_NEAR(van.localPosition().x, (from + to) / 2, std::abs(to - from) * 0.01);
    game().AdvanceUntil([&] { return van.localPosition().x == to; }, 3);
    EXPECT_NEAR(game().world().time() - start, 1.5, 1.5 * kFrame);
}

// Each premium picture of the level prompt takes two fifths of its picture's own size and the scale
// 1 - 0.007 x the larger of its new sides.
TEST_F(MenuRulesTest, ThePremiumPicturesAreSizedAndScaledByTheirOwnSize) {
    struct Picture {
        int id;
        engine::Vec2 native;
        engine::Vec2 size;
        float scale;
    };
    // Level 30 offers Apple, Banana, Blueberry, Flour and Milk.
    const Picture pictures[] = {
        {14, {150, 100}, {60, 40}, 1 - 0.007f * 60}, {16, {80, 120}, {32, 48}, 1 - 0.007f * 48},
        {15, {100, 100}, {40, 40}, 1 - 0.007f * 40}, {9, {50, 25}, {20, 10}, 1 - 0.007f * 20},
        {13, {200, 50}, {80, 20}, 1 - 0.007f * 80},
    };
    std::map<std::string, engine::Vec2> native;
    for (const Picture& p : pictures) native["Food objects/" + std::to_string(p.id)] = p.native;
    game().world().ui().nativeSize = [native](std::string_view sprite) {
        const auto it = native.find(std::string(sprite));
        return it == native.end() ? engine::Vec2{100, 100} : it->second;
    };
    OnTheMapWithEveryLevel();
    for (int m = 101; m <= 111; ++m) game().prefs().SetInt("LevelUtensil_" + std::to_string(m), m);
    ChooseOnMap(30);
    ASSERT_TRUE(Shown(kLevelPrompt));
    auto& prompt = Hub().LevelPlay_Prompt->Require<LevelDetailPrompt>();
    for (std::size_t k = 0; k < 5; ++k) {
        const Picture& p = pictures[k];
        SCOPED_TRACE("slot " + std::to_string(k + 1));
        engine::Image& image = *prompt.primium[k].Primium_Image;
        ASSERT_EQ(image.sprite, "Food objects/" + std::to_string(p.id));
        const engine::Vec2 size = image.object().Require<engine::RectTransform>().size;
        EXPECT_FLOAT_EQ(size.x, p.size.x);
        EXPECT_FLOAT_EQ(size.y, p.size.y);
        const engine::Vec3 scale = image.object().localScale();
        EXPECT_FLOAT_EQ(scale.x, p.scale);
        EXPECT_FLOAT_EQ(scale.y, p.scale);
        EXPECT_FLOAT_EQ(scale.z, p.scale);
    }
}

// The menu video's reward grows to twice its size in half a second, then flies to its counter in the
// next half second while it shrinks over 0.7 s; the prompt goes when the flight ends, 1.2 s after the
// claim, and only then does the counter count up.
TEST_F(MenuRulesTest, TheMenuVideoRewardFliesToItsCounterIn1Point2Seconds) {
    constexpr char kReward[] = "Canvas/WatchVideoReward_Prompt";
    game().prefs().SetInt("TotalCoin", 500);
    OnTheMapWithEveryLevel();
    Hub().WatchVideo_Reward(50);
    ASSERT_TRUE(Shown(kReward));
    engine::Object& text = game().Get(std::string(kReward) + "/Panel/WatchVideoReward_Text");
    engine::Object& counter = game().Get("Canvas/Setting_Prompt/Coin_Text");
    const engine::Vec3 home = text.position();
    game().Click(std::string(kReward) + "/Panel/Claim_Btn");
    EXPECT_EQ(Stored("TotalCoin"), 550) << "stored at the claim";

    game().Advance(0.25);
    EXPECT_NEAR(text.localScale().x, 1.5, 1e-3) << "halfway from 1 to 2";
    game().Advance(0.25);
    EXPECT_NEAR(text.localScale().x, 2, 1e-3);
    EXPECT_NEAR(text.position().x, home.x, 1e-3) << "it waits to fly until it has grown";
    EXPECT_NEAR(text.position().y, home.y, 1e-3);
    game().Advance(0.25);
    EXPECT_NEAR(text.localScale().x, 2 - 1.9 * InOutCubic(0.25 / 0.7), 1e-3) << "shrinking from 2 to 0.1";
    game().Advance(0.25);
    EXPECT_NEAR(text.position().x, counter.position().x, 1e-2) << "at its counter after a second";
    EXPECT_NEAR(text.position().y, counter.position().y, 1e-2);
    EXPECT_TRUE(Shown(kReward));
    game().Frames(11);  // 1.183 s
    EXPECT_TRUE(Shown(kReward)) << "still shrinking";
    EXPECT_EQ(Text("Canvas/Setting_Prompt/Coin_Text"), "500");
    game().Frames(3);  // 1.233 s
    EXPECT_FALSE(Shown(kReward));
    game().Advance(1.05);
    EXPECT_EQ(Text("Canvas/Setting_Prompt/Coin_Text"), "550");
}

// The menu lesson's one text, at level 3's prompt, slides its box in from the left, unmirrored; the next
// step hides the box.
TEST_F(MenuRulesTest, TheMenuLessonsBoxSlidesFromTheLeftOnlyWhereItHasAText) {
    OnTheMapWithEveryLevel();
    game().prefs().SetInt("Tutorial_Level_3", 0);
    for (int m = 101; m <= 111; ++m) game().prefs().SetInt("LevelUtensil_" + std::to_string(m), m);
    ChooseOnMap(3);
    ASSERT_TRUE(Shown(kLevelPrompt));
    game().Advance(0.6);
    ASSERT_TRUE(MainMenu::isTutorial);
    ASSERT_EQ(MainMenu::tuto_Count, 30);
    engine::Animation& box = *Hub().Tutorial_Box;
    EXPECT_TRUE(box.object().activeSelf());
    EXPECT_EQ(Hub().Tutorial_Text->text,
              "Now you have a premium Ingredient. you can use it to earn extra profit.");
    EXPECT_EQ(box.currentClip(), "Box_left_to_right");
    EXPECT_EQ(box.object().localScale().x, 1);

    game().Tap(std::string(kLevelPrompt) + "/Panel/Premium/Slot_2");  // the premium potato ticked: 31
    game().Advance(0.6);
    ASSERT_EQ(MainMenu::tuto_Count, 31);
    EXPECT_FALSE(box.object().activeSelf());
}

}  // namespace
}  // namespace menu_test
