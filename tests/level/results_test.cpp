// A won level: the stars for a table of goals and earnings, the HUD star bar, the progress written at a
// win (next level, map chapter, blinking map level, extra-coin tier), the never-burn streak, the reward
// cards and the level-complete video.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelFixture.h"
#include "platform/Random.h"

namespace level_test {
namespace {

class ResultsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The tutorials are behind this player: no win hands over to one.
        Data().SaveTutorial_Level(2, true);
        Data().SaveTutorial_Level(3, true);
        Data().SaveTutorial_Level(9, true);
        Data().SaveTutorial_Card(2);
    }
    int PanelStars() {
        int n = 0;
        for (const auto* star :
             {&Hud().LevelComplete_Star_1, &Hud().LevelComplete_Star_2, &Hud().LevelComplete_Star_3})
            n += (*star)->activeSelf() ? 1 : 0;
        return n;
    }
    int HudStars() {
        int n = 0;
        for (const auto* star : {&Hud().star1, &Hud().star2, &Hud().star3})
            n += (*star)->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<const UIManager::AchivCard*> ShownCards() {
        std::vector<const UIManager::AchivCard*> out;
        for (const UIManager::AchivCard& card : Hud().achivcard)
            if (card.Card->activeSelf()) out.push_back(&card);
        return out;
    }
};

TEST_F(ResultsTest, StarsFollowTheThresholdsOfTheLevelsOwnGoal) {
    struct Case {
        int level;
        int goal;
        int earnings;
        int stars;
    };
    // Each level's thresholds come from its own goal, never from the level played before it.
    const Case cases[] = {
        {94, 2040, 2448, 3},  // 120 %
        {1, 30, 42, 2},       // 140 % of a goal up to 1000
        {95, 2040, 2447, 2},  // 119 %
        {1, 30, 41, 1},       // 136 %
        {40, 1050, 1260, 2},  // 120 % of a goal from 1001 to 1500
        {47, 1020, 1326, 3},  // 130 %
        {5, 50, 85, 3},       // 170 %
        {96, 2200, 2419, 1},  // 109 %
        {12, 140, 140, 1},    // the goal exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " earnings " + std::to_string(c.earnings));
        game.prefs().DeleteKey("CollectStars_Level" + std::to_string(c.level));
        Win(c.level, c.earnings);
        ASSERT_EQ(AccessVariables::Goal, c.goal);
        EXPECT_EQ(PanelStars(), c.stars);
        EXPECT_EQ(HudStars(), c.stars);
        EXPECT_EQ(Stored("CollectStars_Level" + std::to_string(c.level)), c.stars);
    }
}

TEST(StarTable, TheGoalPicksTheThresholdsUpTo1000And1500Included) {
    using P = std::array<int, 3>;
    const std::pair<int, P> cases[] = {
        {1, {100, 140, 170}},    {999, {100, 140, 170}},  {1000, {100, 140, 170}}, {1001, {100, 120, 130}},
        {1499, {100, 120, 130}}, {1500, {100, 120, 130}}, {1501, {100, 110, 120}}, {5786, {100, 110, 120}},
    };
    for (const auto& [goal, percentages] : cases)
        EXPECT_EQ(UIManager::StarPercentages(goal), percentages) << goal;
}

TEST_F(ResultsTest, EachStarComesAtItsThresholdExactlyAndNotACoinBefore) {
    struct Case {
        int level;
        int earnings;
        int stars;
    };
    const Case cases[] = {
        // Level 1, goal 30: thresholds 30, 42 and 51 coins.
        {1, 30, 1},
        {1, 31, 1},
        {1, 41, 1},
        {1, 42, 2},
        {1, 43, 2},
        {1, 50, 2},
        {1, 51, 3},
        {1, 52, 3},
        // Level 2, goal 35: the third star at 59.5 coins.
        {2, 59, 2},
        {2, 60, 3},
        // Level 46, goal 1000 (the last goal of the first band): 1400 and 1700.
        {46, 1399, 1},
        {46, 1400, 2},
        {46, 1699, 2},
        {46, 1700, 3},
        // Level 80, goal 1010 (the second band): 1212 and 1313.
        {80, 1211, 1},
        {80, 1212, 2},
        {80, 1312, 2},
        {80, 1313, 3},
        // Level 82, goal 1539 (the third band): 1692.9 and 1846.8.
        {82, 1692, 1},
        {82, 1693, 2},
        {82, 1846, 2},
        {82, 1847, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " earnings " + std::to_string(c.earnings));
        game.prefs().DeleteKey("CollectStars_Level" + std::to_string(c.level));
        Win(c.level, c.earnings);
        EXPECT_EQ(PanelStars(), c.stars);
        EXPECT_EQ(HudStars(), c.stars);
        EXPECT_EQ(Stored("CollectStars_Level" + std::to_string(c.level)), c.stars);
    }
    // A coin short of the goal shows no star on the HUD (the level is not won).
    for (const auto& [earnings, stars] : {std::pair{29, 0}, std::pair{30, 1}}) {
        Play(1);
        CloseTask();
        Level().Recent_Goal = earnings;
        Hud().Cust_UpdateCoins();
        game.Advance(0.55);
        EXPECT_EQ(HudStars(), stars) << earnings;
    }
}

TEST_F(ResultsTest, TheBestStarCountIsKept) {
    Win(5, 85);
    EXPECT_EQ(Stored("CollectStars_Level5"), 3);
    Win(5, 50);
    EXPECT_EQ(PanelStars(), 1);
    EXPECT_EQ(Stored("CollectStars_Level5"), 3);
    Win(6, 90);  // 150 % of 60: two stars
    Win(6, 102);
    EXPECT_EQ(Stored("CollectStars_Level6"), 3);
}

TEST_F(ResultsTest, HudStarBarFillsByThirdsAndShowsTheStarsReached) {
    struct Case {
        int earnings;
        float fill;
        int stars;
    };
    // Level 1: goal 30, thresholds 30, 42 and 51 coins.
    const Case cases[] = {{15, 0.165f, 0}, {30, 0.33f, 1}, {42, 0.66f, 2}, {51, 0.99f, 3}, {60, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earnings);
        UIManager& hud = Play(1);
        CloseTask();
        const int stars = Sounds("LevelStar");
        Level().Recent_Goal = c.earnings;
        hud.Cust_UpdateCoins();
        game.Advance(0.55);
        EXPECT_EQ(hud.Total_Coin_Text->text, std::to_string(c.earnings));
        EXPECT_EQ(HudStars(), c.stars);
        EXPECT_EQ(Sounds("LevelStar"), stars + (c.stars > 0 ? 1 : 0));
        game.Advance(1.05);
        EXPECT_NEAR(hud.fill_bar->fillAmount(), c.fill, 0.001);
    }
}

TEST_F(ResultsTest, AWinUnlocksTheNextLevelAndMovesTheMapOn) {
    struct Case {
        int level;
        int clickBefore;
        int clickAfter;
        int mode;
    };
    const Case cases[] = {
        {3, 0, 1, 0},        // the map had no current level
        {26, 26, 27, 0},     // the level chosen on the map: the next one blinks
        {27, 27, 28, 1},     // the first win of level 27 opens the second chapter
        {115, 115, 115, 4},  // the last map level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Levels::levelclick_value = c.clickBefore;
        Win(c.level, 100000);
        EXPECT_EQ(GameData::LevelArray[static_cast<std::size_t>(c.level)], 1);
        EXPECT_EQ(Data().LoadLevelArray()[static_cast<std::size_t>(c.level)], 1);
        EXPECT_EQ(Levels::levelclick_value, c.clickAfter);
        EXPECT_EQ(Stored("TotalLevel_Complete"), c.level);
        EXPECT_EQ(Stored("Mode"), c.mode);
    }
    // A lower level won later leaves the highest one and the chapter.
    Win(4, 1000);
    EXPECT_EQ(Stored("TotalLevel_Complete"), 115);
    EXPECT_EQ(Stored("Mode"), 4);
}

TEST_F(ResultsTest, ExtraCoinTierRisesOneStepPerWin) {
    struct Case {
        int tier;
        int surplus;
        int tierAfter;
    };
    const Case cases[] = {{0, 999, 0},   {0, 1000, 1},   {0, 5000, 1},   {1, 4999, 1},  {1, 5000, 2},
                          {2, 25000, 3}, {3, 499999, 3}, {3, 500000, 4}, {4, 900000, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tier) + " " + std::to_string(c.surplus));
        game.prefs().SetInt("EarnValue", c.tier);
        Win(2, 35 + c.surplus);
        EXPECT_EQ(Stored("EarnCoinValue"), c.surplus);
        EXPECT_EQ(Stored("EarnValue"), c.tier == c.tierAfter ? c.tier : c.tierAfter);
    }
}

TEST_F(ResultsTest, NeverBurnStreakCountsConsecutiveLevels) {
    struct Case {
        int level;
        bool burnt;
        int count;
        int tier;
        std::vector<int> list;
    };
    const Case cases[] = {
        {4, false, 0, 0, {4}},       {5, false, 2, 0, {4, 5}},
        {6, false, 3, 1, {4, 5, 6}}, {3, false, 2, 1, {}},  // 6 then 3: the streak breaks
        {7, false, 0, 1, {7}},       {8, true, 0, 1, {}},   // a burnt dish in the level breaks it too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        CloseTask();
        Level().isDishBurn = c.burnt;
        EndPlay(1000);
        WaitForResults();
        EXPECT_EQ(Stored("NeverBurnLevelValue"), c.count);
        EXPECT_EQ(Stored("NeverBurnLevel"), c.tier);
        EXPECT_EQ(Data().NeverBurn_LevelList, c.list);
    }
    // A failed level breaks it as well.
    Win(9, 1000);
    EXPECT_EQ(Data().NeverBurn_LevelList, (std::vector<int>{9}));
    Play(10);
    CloseTask();
    EndPlay(1);
    game.Advance(2);
    ASSERT_TRUE(Hud().LevelFailed->activeSelf());
    EXPECT_TRUE(Data().NeverBurn_LevelList.empty());
}

TEST(NeverBurnCount, WalksTheListUntilItBreaks) {
    struct Case {
        std::vector<int> list;
        int count;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{}, 0, {}},
        {{4}, 0, {4}},
        {{4, 5}, 2, {4, 5}},
        {{4, 5, 7}, 1, {}},
        {{1, 2, 3, 4, 5}, 5, {1, 2, 3, 4, 5}},
    };
    for (Case c : cases) {
        EXPECT_EQ(UIManager::NeverBurnCount(c.list), c.count);
        EXPECT_EQ(c.list, c.after);
    }
}

// The sparkles and the confetti over the panel only show: a player's tap reaches the buttons under them.
TEST_F(ResultsTest, ThePanelsButtonsTakeATapThroughTheSparkles) {
    for (const char* button :
         {"LevelComplete_Home_Btn", "LevelComplete_Next_Btn", "LevelComplete_Replay_Btn"}) {
        SCOPED_TRACE(button);
        Win(5, 100000);
        ASSERT_TRUE(Hud().LevelComplete_Particle_Continue->activeSelf());
        const engine::Ref<UIManager> hud(&Hud());
        game.Tap(std::string("Canvas/LevelComplete/Panel/") + button);
        if (std::string(button) == "LevelComplete_Replay_Btn")
            EXPECT_FALSE(hud) << "the level is loaded again";
        else
            EXPECT_TRUE(hud->Loading_Screen->activeSelf());
        game.Frame();
    }
}

TEST_F(ResultsTest, CountUpsEndOnTheExactAmounts) {
    Play(12);
    CloseTask();
    Hud().ComboAmount = 37;
    EndPlay(263, 21);
    game.AdvanceUntil([this] { return Hud().LevelComplete->activeSelf(); }, 10);
    EXPECT_FALSE(Hud().LevelComplete_score_Text->object().activeSelf());
    EXPECT_FALSE(Hud().LevelComplete_Next_Btn->activeSelf());
    // The earnings row counts up by 8 % a frame: 19 a frame up to 242.
    game.AdvanceUntil([this] { return Hud().LevelComplete_score_Text->object().activeSelf(); }, 5);
    std::vector<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        shown.push_back(Hud().LevelComplete_score_Text->text);
        game.Frame();
    }
    EXPECT_EQ(shown[0], "19");
    EXPECT_EQ(shown[1], "38");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "242"), shown.end());
    WaitForResults();
    EXPECT_EQ(Hud().LevelComplete_score_Text->text, "242");
    EXPECT_EQ(Hud().Tip->text, "21");
    EXPECT_EQ(Hud().ComboText->text, "37");
    EXPECT_EQ(Hud().TotalEarning->text, "300");
    EXPECT_EQ(Stored("TotalCoin"), 800);
    EXPECT_EQ(Stored("Total_EarnCoins_Tips"), 21);
}

TEST_F(ResultsTest, RewardCardsComeFromTheLevelsIngredients) {
    // One ingredient drawn every time: one card with the number of draws.
    Play(12);
    CloseTask();
    Level().Card_List = {"7"};
    EndPlay(1000);  // three stars: four or five draws
    WaitForResults();
    std::vector<const UIManager::AchivCard*> cards = ShownCards();
    ASSERT_EQ(cards.size(), 1u);
    const int draws = Stored("7");
    EXPECT_TRUE(draws == 4 || draws == 5) << draws;
    EXPECT_EQ(cards[0]->cardAmount->text, std::to_string(draws));
    EXPECT_EQ(cards[0]->CardIcon->sprite, "Food objects/7");
    EXPECT_EQ(cards[0]->Card->localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(cards[0]->CardParticle->activeSelf());
    const engine::Vec2 side = cards[0]->CardIcon->object().Require<engine::RectTransform>().size;
    EXPECT_FLOAT_EQ(cards[0]->CardIcon->object().localScale().x, 1 - std::max(side.x, side.y) / 100);
    EXPECT_EQ(Sounds("LevelCompleteCard"), 1);

    // Several ingredients: one card each, in the order of their first draw, laid out by their number.
    const std::map<std::size_t, std::vector<float>> slots = {
        {1, {0}}, {2, {-23, 47}}, {3, {-70, 0, 70}}, {4, {-111, -41, 29, 99}}, {5, {-140, -70, 0, 70, 140}}};
    const std::map<std::size_t, int> dividers = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}};
    std::map<std::size_t, int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Seed(seed);
        game.prefs().DeleteAll();
        Data().SaveTutorial_Level(2, true);
        Data().SaveTutorial_Card(2);
        Play(12);
        CloseTask();
        Level().Card_List = {"1", "2", "3", "4", "5", "6", "7", "8"};
        EndPlay(1000);
        WaitForResults();
        cards = ShownCards();
        int total = 0, stored = 0;
        for (std::size_t k = 0; k < cards.size(); ++k) {
            EXPECT_EQ(cards[k]->Card->localPosition().x, slots.at(cards.size())[k]);
            total += std::stoi(cards[k]->cardAmount->text);
        }
        for (const std::string& id : Level().Card_List) stored += Stored(id);
        EXPECT_TRUE(total == 4 || total == 5) << total;
        EXPECT_EQ(stored, total);
        int shownDividers = 0;
        for (const UIManager::Divider& d : Hud().divider)
            shownDividers += d.div->object().activeSelf() ? 1 : 0;
        EXPECT_EQ(shownDividers, dividers.at(cards.size()));
        ++seen[cards.size()];
    }
    EXPECT_GE(seen.size(), 2u);
}

TEST_F(ResultsTest, TutorialCardsReplaceTheDraws) {
    // The level-2 tutorial's potatoes.
    game.prefs().DeleteKey("Tutorial_Card");
    game.prefs().SetInt("5", 3);
    Win(2, 100);
    EXPECT_TRUE(MainMenu::isTutorial);
    // Step 24, then three seconds later the awarded cards' hint, which leaves 25 for the Next button.
    EXPECT_EQ(MainMenu::tuto_Count, 25);
    EXPECT_EQ(Hud().Tutorial_Text->text, "Now you have sufficient potato premium cards ");
    std::vector<const UIManager::AchivCard*> cards = ShownCards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->CardIcon->sprite, "Food objects/5");
    EXPECT_EQ(cards[0]->cardAmount->text, "48");
    EXPECT_EQ(Stored("5"), 48);
    EXPECT_EQ(Stored("Tutorial_Card"), 1);
    EXPECT_FALSE(Hud().LevelComplete_WV->activeSelf());  // no video during a tutorial

    // The Instant Serve cards of step 36.
    MainMenu::isTutorial = false;
    game.prefs().SetInt("Tutorial_Card", 11);
    MainMenu::tuto_Count = 36;
    Win(5, 100);
    cards = ShownCards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->CardIcon->sprite, "Boosters/Boosters_1001");
    EXPECT_EQ(cards[0]->cardAmount->text, "50");
    EXPECT_EQ(Stored("InstantServeCards"), 50);
    EXPECT_EQ(Stored("Tutorial_Card"), 2);
}

TEST_F(ResultsTest, LevelCompleteVideoPaysATenthOnceAndWithinTheDailyLimit) {
    Win(12, 255);
    ASSERT_TRUE(Hud().LevelComplete_WV->activeSelf());
    const int balance = Stored("TotalCoin");
    EXPECT_EQ(balance, 755);
    game.Click("Canvas/LevelComplete/Panel/LevelComplete_WV");
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 2);
    EXPECT_EQ(Stored("LevelComplete_WatchVideo"), 1);

    AdEngine::videoRewardReady = true;
    game.Frame();
    EXPECT_FALSE(Hud().LevelComplete_WV->activeSelf());
    EXPECT_EQ(Stored("TotalCoin"), balance + 25);
    EXPECT_EQ(Hud().Levelcomplete_counterWV, 1);
    game.Advance(0.5);
    const int midway = std::stoi(Hud().TotalEarning->text);
    EXPECT_GT(midway, 255);
    EXPECT_LT(midway, 280);
    game.Advance(0.6);
    EXPECT_EQ(Hud().TotalEarning->text, "280");
    EXPECT_FALSE(Hud().LevelComplete_WV->activeSelf());

    // A second reward in the same attempt pays nothing.
    quorvel_engine::WatchVideo_Reward = 2;
    AdEngine::videoRewardReady = true;
    game.Frame();
    EXPECT_EQ(Stored("TotalCoin"), balance + 25);

    // Four videos today: the button stays hidden until the daily reset.
    game.prefs().SetInt("LevelComplete_WatchVideo", 4);
    Win(12, 255);
    EXPECT_FALSE(Hud().LevelComplete_WV->activeSelf());
    game.prefs().SetInt("LevelComplete_WatchVideo", 3);
    Win(12, 255);
    EXPECT_TRUE(Hud().LevelComplete_WV->activeSelf());
}

// Each play shows the stars it earned; the level keeps the best of all its plays.
TEST_F(ResultsTest, TheStarsKeptAreTheBestOfAllPlays) {
    // Level 5, goal 50: one star from 50 coins, two from 70 (140 %), three from 85 (170 %).
    const int earningsFor[] = {0, 60, 75, 90};
    struct Case {
        std::vector<int> plays;  // the stars of each play, in order
        std::vector<int> kept;   // the stored stars after each
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}}, {{3, 2, 1}, {3, 3, 3}}, {{3, 1}, {3, 3}}, {{2, 1, 2}, {2, 2, 2}},
        {{2, 3, 2}, {2, 3, 3}}, {{1, 1, 3}, {1, 1, 3}}, {{3, 3}, {3, 3}},
    };
    for (const Case& c : cases) {
        std::string plays;
        for (int p : c.plays) plays += std::to_string(p);
        SCOPED_TRACE("plays of " + plays + " stars");
        game.prefs().DeleteKey("CollectStars_Level5");
        for (std::size_t k = 0; k < c.plays.size(); ++k) {
            Win(5, earningsFor[c.plays[k]]);
            ASSERT_EQ(AccessVariables::Goal, 50);
            EXPECT_EQ(PanelStars(), c.plays[k]) << "play " << k + 1;
            EXPECT_EQ(Stored("CollectStars_Level5"), c.kept[k]) << "play " << k + 1;
        }
    }
}

}  // namespace
}  // namespace level_test
