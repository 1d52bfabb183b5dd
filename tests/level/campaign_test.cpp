// The campaign: a scripted player, on a save that is past the tutorials, enters the levels one after
// another through the menu's map and the loading screens, plays each through taps and wins it, and goes
// on with Next.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "level/LevelFixture.h"
#include "level/ScriptedPlayer.h"
#include "platform/Random.h"

namespace level_test {
namespace {

// The longest a level may take; the longest counted level has 51 customers.
constexpr double kLevelLimitSeconds = 1800;

struct Outcome {
    bool won = false;
    int earnings = 0;
    int goal = 0;
    double seconds = 0;
};

class CampaignTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        for (int level : {2, 3, 4, 9}) Data().SaveTutorial_Level(level, true);
        Data().SaveTutorial_Card(2);
    }

    // From the menu: the level's button, the loading screens, the task prompt, play, and the results.
    Outcome PlayFromTheMenu(int level) {
        Outcome out;
        EXPECT_EQ(game.world().screenName(), screens::kMainMenu);
        game.Click("Canvas/LevelScreen/Panel/Screen/Levels/Level_" + std::to_string(level));
        game.AdvanceUntil([this] { return game.world().screenName() == screens::kWorkStart; }, 5);
        TakeScreen();
        EXPECT_EQ(AccessVariables::LevelValue, level);
        out.goal = AccessVariables::Goal;
        CloseTask();
        const double start = game.world().time();
        ScriptedPlayer player(game.world());
        if (!player.PlayToTheEnd(kLevelLimitSeconds)) return out;
        // The level end: either panel, or the offer (declined: the player plays each level once).
        game.AdvanceUntil([this] { return Won() || Failed() || Offered(); }, 10);
        out.earnings = Hud().LevelEarnings();
        out.seconds = game.world().time() - start;
        if (Offered()) game.Click("Canvas/WatchVideo_Prompt/Panel/No_Btn");
        game.AdvanceUntil([this] { return Won() || Failed(); }, 10);
        out.won = Won();
        if (out.won) {
            WaitForResults();
            game.Click("Canvas/LevelComplete/Panel/LevelComplete_Next_Btn");
        } else {
            game.Click("Canvas/LevelFailed/Panel/MainMenu_Btn");
        }
        game.AdvanceUntil([this] { return game.world().screenName() == screens::kMainMenu; }, 5);
        game.Frame();
        return out;
    }
    // The screen the menu loaded is the level's: keeps its HUD and level state at hand.
    void TakeScreen() {
        hud_ = &game.Comp<UIManager>("Canvas");
        level_ = &game.Comp<AccessVariables>("PositionController");
    }
    bool Won() { return Hud().LevelComplete->activeSelf(); }
    bool Failed() { return Hud().LevelFailed->activeSelf(); }
    bool Offered() { return Hud().WatchVideo_Prompt->activeSelf(); }

    // Plays the levels in turn from the menu, each until it is won (four attempts at most).
    void Campaign(int last) {
        engine::Random::Seed(20261218);
        game.Load(screens::kMainMenu);
        game.Frame();
        const auto began = std::chrono::steady_clock::now();
        std::ostringstream lost;
        int won = 0;
        double gameSeconds = 0;
        for (int level = 1; level <= last; ++level) {
            const Outcome o = PlayFromTheMenu(level);
            gameSeconds += o.seconds;
            if (o.won) {
                ++won;
                continue;
            }
            lost << " " << level << " (" << o.earnings << " of " << o.goal << ")";
            bool again = false;
            for (int attempt = 0; attempt < 3 && !again; ++attempt) again = PlayFromTheMenu(level).won;
            if (!again) {
                ADD_FAILURE() << "level " << level << " not won in four attempts";
                break;
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        RecordProperty("levels_won_first_time", won);
        RecordProperty("game_seconds", static_cast<int>(gameSeconds));
        RecordProperty("wall_seconds", static_cast<int>(wall));
        EXPECT_EQ(won, last) << "lost at the first attempt:" << lost.str();
        EXPECT_EQ(Stored("TotalLevel_Complete"), last);
        EXPECT_EQ(GameData::LevelArray[static_cast<std::size_t>(last)], 1);
        EXPECT_EQ(Levels::levelclick_value, last + 1);
        std::printf("campaign: %d of %d won at the first attempt, %.0f s of play in %.1f s%s\n", won, last,
                    gameSeconds, wall, lost.str().c_str());
    }
};

TEST_F(CampaignTest, AScriptedPlayerWinsTheFirstLevelsEnteredThroughTheMenu) {
    Campaign(12);
    EXPECT_EQ(Stored("Mode"), 0);
}

// At the prices of a new game, without food or machine upgrades, premium ingredients or boosters, the
// goals of levels 88, 90, 105 and 113 lie above what their customers can pay even if every one of them
// ordered the dearest dish with the highest tip and all of them paid into one combo, the continue
// reward's four customers included; those of levels 75, 76, 82, 87, 89, 99, 104, 107, 109 and 115 lie
// above it without those four. The whole campaign needs the store and the booster panel.
TEST_F(CampaignTest, DISABLED_AScriptedPlayerWinsEveryLevelEnteredThroughTheMenu) {
    Campaign(115);
    EXPECT_EQ(Stored("Mode"), 4);
}

}  // namespace
}  // namespace level_test
