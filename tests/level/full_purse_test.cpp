// A player whose totals stand at the largest int: a level won on such a save keeps every total at the top
// instead of wrapping to a negative balance, from the level end through the cards, the video bonus and
// the way back to the menu.
#include <string>

#include "level/LevelFixture.h"
#include "support/ScriptedPlayer.h"

namespace level_test {
namespace {

constexpr int kMax = 2147483647;  // the largest int, written out

class FullPurseTest : public LevelTest {};

TEST_F(FullPurseTest, LevelOneWonOnTheLargestCoinTotalKeepsIt) {
    game.prefs().SetInt("TotalCoin", kMax);
    game.prefs().SetInt("Score", kMax - 1);
    game.prefs().SetInt("Total_EarnCoins_Tips", kMax);
    game.prefs().SetInt("TotalServe_Customer", kMax - 2);
    game.prefs().SetInt("CompleteLevel_with_AllCustomer", kMax);
    Play(1);
    CloseTask();
    testing_support::ScriptedPlayer player(game.world());
    ASSERT_TRUE(player.PlayToTheEnd(300));
    ASSERT_GE(Level().Recent_Goal, 30);
    game.Advance(4);
    ASSERT_TRUE(Hud().LevelComplete->activeSelf());
    EXPECT_EQ(Stored("TotalCoin"), kMax);
    EXPECT_EQ(Stored("Score"), kMax);
    EXPECT_EQ(Stored("Total_EarnCoins_Tips"), kMax);
    EXPECT_EQ(Stored("TotalServe_Customer"), kMax);
    EXPECT_EQ(Stored("CompleteLevel_with_AllCustomer"), kMax);
    EXPECT_EQ(Stored("TotalLevel_Complete"), 1);

    WaitForResults();
    game.Click("Canvas/LevelComplete/Panel/LevelComplete_Next_Btn");
    game.Advance(3.2);
    ASSERT_EQ(game.world().screenName(), screens::kMainMenu);
    game.Advance(3);
    EXPECT_EQ(Stored("TotalCoin"), kMax);
    EXPECT_EQ(game.Comp<MainMenu>("Canvas").Coin_Text->text, "2147483647");
}

TEST_F(FullPurseTest, CardsAndTheVideoBonusStopAtTheTop) {
    Data().SaveTutorial_Level(2, true);
    Data().SaveTutorial_Level(3, true);
    Data().SaveTutorial_Level(9, true);
    Data().SaveTutorial_Card(2);
    game.prefs().SetInt("TotalCoin", kMax - 300);
    game.prefs().SetInt("7", kMax - 2);
    game.prefs().SetInt("LevelComplete_WatchVideo", 0);
    Play(12);
    CloseTask();
    Level().Card_List = {"7"};
    EndPlay(1000);  // three stars: four or five cards, all of ingredient 7
    WaitForResults();
    EXPECT_EQ(Stored("TotalCoin"), kMax);
    EXPECT_EQ(Stored("7"), kMax);

    ASSERT_TRUE(Hud().LevelComplete_WV->activeSelf());
    game.Click("Canvas/LevelComplete/Panel/LevelComplete_WV");
    AdEngine::videoRewardReady = true;
    game.Frame();
    game.Advance(1.2);
    EXPECT_EQ(Stored("TotalCoin"), kMax);
    EXPECT_EQ(Hud().TotalEarning->text, "1100");
}

}  // namespace
}  // namespace level_test
