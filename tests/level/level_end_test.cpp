// The level end: a whole level 1 won and failed through taps, the continue-by-video offer and its
// reward, the settlement (once per end of play, however the combo and the offer interleave), an abandoned
// level, and the combo bar with its bonus table and countdown rules.
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelFixture.h"
#include "platform/Random.h"
#include "support/ScriptedPlayer.h"

namespace level_test {

using testing_support::ScriptedPlayer;
namespace {

constexpr const char* kHints[] = {
    "SERVE MORE CUSTOMERS TO EARN MORE MONEY FOR COMPLETE YOUR LEVEL",
    "UPGRADE FOOD ITEMS FOR MORE MONEY TO COMPLETE YOUR LEVEL",
    "UPGRADE KITCHEN APPLIANCES FOR BETTER PERFORMANCE",
    "USE BOOSTERS FOR SERVE MORE CUSTOMERS",
    "USE PREMIUM INGREDIENTS AND GET EXTRA MONEY",
    "SPEND COINS ON UPGRADES FOODS/MACHINES TO COMPLETE YOUR LEVEL",
};

class LevelEndTest : public LevelTest {
protected:
    // No customer comes (every seat taken): a lost customer would end the combo bar.
    void NoCustomers() {
        game.Comp<CustomerHandler>("CustomerController").availableSeatForCustomers.fill(false);
    }
    bool Offered() { return Hud().WatchVideo_Prompt->activeSelf(); }
    bool Failed() { return Hud().LevelFailed->activeSelf(); }
    bool Won() { return Hud().LevelComplete->activeSelf(); }
    // A running combo with these customers and coins paid, the bar at this many seconds.
    void RunCombo(int customers, int earning, float seconds) {
        Hud().ComboTime = seconds;
        Hud().Combo_Customer = customers;
        Hud().ComboEarning = earning;
        Hud().ComboStart();
    }
};

TEST_F(LevelEndTest, LevelOneWonThroughTapsFromTheTaskPromptToTheResults) {
    game.prefs().SetInt("TotalServe_Customer", 50);  // customers served in earlier runs
    Play(1);
    CloseTask();
    ScriptedPlayer player(game.world());
    ASSERT_TRUE(player.PlayToTheEnd(300));
    const int earnings = Level().Recent_Goal;
    const int tip = Level().Tip;
    ASSERT_GE(earnings, 30);
    EXPECT_FALSE(Offered());

    game.Advance(0.5);
    EXPECT_EQ(Level().KitchenDoor->Require<engine::Animator>().currentState(), "ShutterDown 1");
    EXPECT_EQ(Stored("TotalCoin", -1), -1);  // not settled yet
    game.Advance(1.05);
    EXPECT_EQ(Stored("TotalCoin"), 500 + earnings);
    EXPECT_EQ(Stored("Score"), earnings);
    EXPECT_EQ(Stored("Total_EarnCoins_Tips"), tip);
    EXPECT_TRUE(Hud().isPrompt);
    EXPECT_TRUE(Level().dict.empty());
    EXPECT_EQ(Sounds("ChefDance"), 1);
    EXPECT_FALSE(Won());  // the chef dances first
    game.Advance(2.5);
    ASSERT_TRUE(Won());

    WaitForResults();
    EXPECT_EQ(Data().LoadLevelArray()[1], 1);
    EXPECT_EQ(GameData::LevelArray[1], 1);
    EXPECT_GE(Stored("CollectStars_Level1"), 1);
    EXPECT_EQ(Stored("TotalLevel_Complete"), 1);
    EXPECT_EQ(Stored("Mode"), 0);
    EXPECT_EQ(Levels::levelclick_value, 1);
    EXPECT_EQ(Hud().LevelComplete_score_Text->text, std::to_string(earnings - tip));
    EXPECT_EQ(Hud().Tip->text, std::to_string(tip));
    EXPECT_EQ(Hud().ComboText->text, "0");
    EXPECT_EQ(Hud().TotalEarning->text, std::to_string(earnings));
    EXPECT_EQ(Hud().levelComplete_played->text, "1");
    EXPECT_TRUE(Hud().LevelComplete_Replay_Btn->activeSelf());
    EXPECT_EQ(Sounds("LevelComplete"), 1);
    EXPECT_EQ(Sounds("ScoreCounter"), 4);
    // Every customer of the level was served: the record says so, whatever the lifetime count.
    EXPECT_EQ(Stored("ServeCustomer_Level1"), 100);
    EXPECT_EQ(Stored("CompleteLevel_with_AllCustomer"), 1);
    // Level 1 draws no cards; it hands over to the tutorial of level 2.
    for (const UIManager::AchivCard& card : Hud().achivcard) EXPECT_FALSE(card.Card->activeSelf());
    EXPECT_TRUE(MainMenu::isTutorial);
    EXPECT_EQ(MainMenu::tuto_Count, 13);

    // Next leads to the menu through the loading screen.
    game.Click("Canvas/LevelComplete/Panel/LevelComplete_Next_Btn");
    EXPECT_EQ(MainMenu::tuto_Count, 14);
    EXPECT_TRUE(GameData::isNextLevel);
    EXPECT_TRUE(GameData::Level_win_Next);
    game.Advance(3.2);
    EXPECT_EQ(game.world().screenName(), screens::kMainMenu);
    EXPECT_EQ(Stored("TotalCoin"), 500 + earnings);
}

// The scripted player reads its kitchen's machines as they stand: one left behind by its kitchen says so
// instead of reading machines that are gone.
TEST_F(LevelEndTest, AScriptedPlayerWhoseKitchenIsGoneSaysSo) {
    Play(1);
    CloseTask();
    ScriptedPlayer player(game.world());
    player.Act();
    game.Load(screens::kMainMenu);
    EXPECT_THROW(player.Act(), engine::ProgrammingError);
}

TEST_F(LevelEndTest, LevelOneFailedThroughTheClockOffersToContinueThenFails) {
    Data().NeverBurn_LevelList = {4, 5};
    Play(1);
    CloseTask();
    // Nobody is served: the customers leave one after another.
    game.AdvanceUntil([this] { return Offered(); }, 900);
    EXPECT_EQ(Hud().WV_Text->text, "ADD EXTRA 4\nCUSTOMERS");
    game.Advance(5);
    EXPECT_FALSE(Failed());
    EXPECT_EQ(Stored("TotalCoin", -1), -1);

    game.Click("Canvas/WatchVideo_Prompt/Panel/No_Btn");
    EXPECT_FALSE(Offered());
    game.Advance(1.4);
    EXPECT_FALSE(Failed());
    game.Advance(0.2);
    ASSERT_TRUE(Failed());
    EXPECT_EQ(Stored("TotalCoin"), 500 + Level().Recent_Goal);
    EXPECT_EQ(Stored("Score"), Level().Recent_Goal);
    EXPECT_EQ(Hud().levelFailed_played->text, "1");
    EXPECT_EQ(Hud().LevelFailed_score_Text->text, std::to_string(Level().Recent_Goal));
    bool known = false;
    for (const char* hint : kHints) known = known || Hud().levelFailed_Hint->text == hint;
    EXPECT_TRUE(known) << Hud().levelFailed_Hint->text;
    EXPECT_EQ(Sounds("LevelFail"), 1);
    EXPECT_EQ(Sounds("ChefDance"), 0);
    EXPECT_TRUE(Data().NeverBurn_LevelList.empty());
    EXPECT_EQ(Data().LoadLevelArray()[1], 0);
    EXPECT_EQ(Stored("CollectStars_Level1"), 0);

    // The failed panel's menu button leaves through the loading screen.
    game.Click("Canvas/LevelFailed/Panel/MainMenu_Btn");
    EXPECT_TRUE(Hud().Loading_Screen->activeSelf());
}

TEST_F(LevelEndTest, TheOfferShowsOnlyWhenAVideoMayBeOffered) {
    struct Case {
        const char* name;
        int earnings;
        int watchedToday;
        bool tutorial;
        int counter;
        bool offered;
    };
    const Case cases[] = {
        {"one coin short", 29, 0, false, 0, true},      {"five videos today", 29, 5, false, 0, true},
        {"six videos today", 29, 6, false, 0, false},   {"in a tutorial", 29, 0, true, 0, false},
        {"offer taken before", 29, 0, false, 1, false}, {"goal reached", 30, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().SaveTutorial_Level(2, true);
        game.prefs().SetInt("LevelFailed_WatchVideo", c.watchedToday);
        Play(1);
        CloseTask();
        MainMenu::isTutorial = c.tutorial;
        UIManager::gameovercounter = c.counter;
        CustomersGone(c.earnings);
        EXPECT_EQ(Offered(), c.offered);
        game.Advance(1.6);
        EXPECT_EQ(Failed(), !c.offered && c.earnings < 30);
        EXPECT_EQ(UIManager::gameovercounter, c.offered ? c.counter : 0);
        MainMenu::isTutorial = false;
    }
}

TEST_F(LevelEndTest, TheContinueRewardAddsFourCustomersAndAFreshEndOfPlay) {
    Play(1);
    CloseTask();
    game.Advance(4);
    CustomersGone(12);
    ASSERT_TRUE(Offered());
    game.Click("Canvas/WatchVideo_Prompt/Panel/WatchVideo_Btn");
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 3);
    EXPECT_EQ(Stored("LevelFailed_WatchVideo"), 1);
    EXPECT_EQ(UIManager::gameovercounter, 1);
    EXPECT_TRUE(Offered());  // no network has a video: the offer waits

    // The video is watched to the end; the reward comes in a later frame.
    Level().isShutter = true;
    AdEngine::videoRewardReady = true;
    game.Frame();
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 0);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(Level().Total_Customer, 7);
    EXPECT_TRUE(AccessVariables::isGamePlay);
    EXPECT_FALSE(Level().isShutter);
    EXPECT_EQ(Level().KitchenDoor->Require<engine::Animator>().currentState(), "ShutterHalfopen");
    // Customers come again: as soon as a seat frees or the screen has room for one more.
    const int generated = Level().Customer_Genrated;
    game.AdvanceUntil([&] { return Level().Customer_Genrated > generated; }, 90);
    EXPECT_GT(Level().Customer_Genrated, generated);

    // A second reward for the same offer adds nothing.
    quorvel_engine::WatchVideo_Reward = 3;
    AdEngine::videoRewardReady = true;
    game.Frame();
    EXPECT_EQ(Level().Total_Customer, 7);

    // The next end goes straight to the failed panel and settles once.
    CustomersGone(25);
    EXPECT_FALSE(Offered());
    game.Advance(1.6);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(Stored("TotalCoin"), 525);
    EXPECT_EQ(UIManager::gameovercounter, 0);
}

TEST_F(LevelEndTest, ALevelIsSettledOnceHoweverTheComboAndTheOfferInterleave) {
    // A combo of three runs out while the offer waits: its bonus counts, but nothing settles until the
    // player declines.
    Play(3);
    CloseTask();
    RunCombo(3, 100, 30);
    CustomersGone(10);
    ASSERT_TRUE(Offered());
    Hud().ComboTime = 0.05f;
    game.Advance(3);
    EXPECT_EQ(Hud().ComboAmount, 20);
    EXPECT_FALSE(Failed());
    EXPECT_EQ(Stored("TotalCoin", -1), -1);
    game.Click("Canvas/WatchVideo_Prompt/Panel/No_Btn");
    game.Advance(3);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(Stored("TotalCoin"), 530);
    EXPECT_EQ(Stored("Score"), 30);

    // A combo of two ends in the delays before the settlement: one settlement all the same.
    Play(3);
    CloseTask();
    RunCombo(2, 60, 0.7f);
    CustomersGone(50);  // goal 40: a win, no offer
    game.Advance(5);
    EXPECT_TRUE(Won());
    EXPECT_EQ(Stored("TotalCoin"), 580);
    EXPECT_EQ(Stored("Score"), 80);
    EXPECT_EQ(Sounds("ChefDance"), 1);

    // A combo of three running at the end pays before the settlement, which then counts it.
    Play(3);
    CloseTask();
    RunCombo(3, 100, 20);
    CustomersGone(50);
    game.Advance(0.6);
    EXPECT_EQ(Hud().ComboAmount, 20);
    EXPECT_EQ(Stored("TotalCoin"), 580);
    game.Advance(3);
    EXPECT_EQ(Stored("TotalCoin"), 650);
    EXPECT_EQ(Stored("Score"), 150);
    EXPECT_EQ(Hud().Total_Coin_Text->text, "70");
}

TEST_F(LevelEndTest, AnAbandonedLevelPaysNothing) {
    // A time-based level whose time runs out while the loading screen shows.
    Play(46);
    CloseTask();
    AccessVariables::LevelTime = 1;
    Level().Recent_Goal = 2000;
    game.Click("Canvas/Pause_btn");
    game.Click("Canvas/Pause_Prompt/Panel/MainMenu_Btn");
    EXPECT_FALSE(AccessVariables::isGamePlay);
    game.Advance(2.9);
    EXPECT_FALSE(Hud().LevelFailed->activeSelf());
    EXPECT_FALSE(Hud().LevelComplete->activeSelf());
    game.Advance(0.3);
    EXPECT_EQ(game.world().screenName(), screens::kMainMenu);
    EXPECT_EQ(Stored("TotalCoin", -1), -1);
    EXPECT_EQ(Stored("Score", -1), -1);

    // A customer-count level left from the pause, whose end comes after all (the last customer gone
    // while the loading screen shows).
    Play(1);
    CloseTask();
    game.Click("Canvas/Pause_btn");
    game.Click("Canvas/Pause_Prompt/Panel/MainMenu_Btn");
    CustomersGone(40);
    Hud().GameOver();
    game.Advance(2.9);
    EXPECT_EQ(Stored("TotalCoin", -1), -1);
    EXPECT_EQ(Sounds("ChefDance"), 0);
}

// Once the last customer is gone the shutter closes and the results follow; the pause button still shows
// until the settlement, but neither it, the back key nor the game going to the background opens the
// pause, whose menu button would leave the won level unpaid.
TEST_F(LevelEndTest, TheLevelsEndCannotBePausedAndTheWinIsKept) {
    Play(1);
    CloseTask();
    ScriptedPlayer player(game.world());
    ASSERT_TRUE(player.PlayToTheEnd(300));
    const int earnings = Level().Recent_Goal;
    ASSERT_GE(earnings, 30) << "level 1's goal met";
    ASSERT_TRUE(Active("Canvas/Pause_btn"));
    game.Tap("Canvas/Pause_btn");
    EXPECT_FALSE(Active("Canvas/Pause_Prompt"));
    game.PressBack();
    EXPECT_FALSE(Active("Canvas/Pause_Prompt"));
    game.SetPaused(true);
    game.SetPaused(false);
    EXPECT_FALSE(Active("Canvas/Pause_Prompt"));
    EXPECT_FALSE(AccessVariables::isGamePause);

    WaitForResults();
    EXPECT_TRUE(Won());
    EXPECT_EQ(Stored("TotalCoin"), 500 + earnings);
    EXPECT_EQ(Stored("Score"), earnings);
    EXPECT_EQ(Stored("TotalLevel_Complete"), 1);
    EXPECT_EQ(Data().LoadLevelArray()[1], 1) << "level 2 unlocked";
    EXPECT_FALSE(Active("Canvas/Pause_btn"));
}

// The end begins as the last customer goes, before the spawner stops play at its next update: a pause
// tapped in that frame is refused too.
TEST_F(LevelEndTest, ThePauseIsRefusedFromTheFrameTheLastCustomerGoes) {
    Play(1);
    CloseTask();
    ScriptedPlayer player(game.world());
    for (int f = 0; f < 300 * 60 && Level().Customer_Destroy < Level().Total_Customer; ++f) {
        player.Act();
        game.Frame();
    }
    ASSERT_EQ(Level().Customer_Destroy, 3) << "level 1's three customers gone";
    game.Tap("Canvas/Pause_btn");
    EXPECT_FALSE(Active("Canvas/Pause_Prompt"));
    WaitForResults();
    EXPECT_TRUE(Won());
    EXPECT_EQ(Stored("TotalLevel_Complete"), 1);
}

TEST(ComboBonus, PercentByCustomersPaid) {
    const int expected[] = {0, 0, 0, 20, 25, 30, 35, 40, 45, 50, 50, 50};
    for (int n = 0; n < 12; ++n) EXPECT_EQ(UIManager::ComboPercent(n), expected[n]) << n;
}

TEST_F(LevelEndTest, ComboBarPaysItsBonusWhenItRunsOut) {
    struct Case {
        std::vector<int> payments;
        int bonus;
    };
    const Case cases[] = {
        {{20, 30, 50}, 20}, {{20, 30}, 0}, {{100, 100, 100, 100, 100, 100, 100, 100, 200}, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payments.size());
        UIManager& hud = Play(3);
        CloseTask();
        NoCustomers();
        // The first payment starts the bar; each further one adds to it as the kitchen does.
        int paid = 0;
        for (std::size_t k = 0; k < c.payments.size(); ++k) {
            if (k == 0) {
                RunCombo(1, c.payments[0], UIManager::kComboSeconds);
            } else {
                hud.ComboTime += 4;
                ++hud.Combo_Customer;
                hud.ComboEarning += c.payments[k];
            }
            paid += c.payments[k];
            Level().Recent_Goal = paid;
            game.Frame();
        }
        EXPECT_TRUE(hud.ComboPrompt->activeSelf());
        EXPECT_EQ(hud.Combo_Customer_Text->text, std::to_string(c.payments.size()));
        game.AdvanceUntil([&hud] { return !hud.iscombo; }, 31);
        EXPECT_EQ(hud.ComboAmount, c.bonus);
        EXPECT_EQ(hud.TotalMoney, c.bonus);
        EXPECT_EQ(hud.Combo_Bar->fillAmount(), 0);
        if (c.bonus == 0) {
            EXPECT_FALSE(hud.ComboPrompt->activeSelf());  // at once
            EXPECT_EQ(hud.Combo_Customer, 0);
            continue;
        }
        // The coin flies from the bar to the coin counter and fades; the counter shows the earnings.
        EXPECT_TRUE(hud.combo_coin->object().activeSelf());
        game.Advance(0.55);
        EXPECT_EQ(hud.Total_Coin_Text->text, std::to_string(paid + c.bonus));
        EXPECT_EQ(hud.Combo_Customer, 0);
        game.Advance(0.2);
        EXPECT_EQ(hud.combo_coin->object().position(), hud.Coin_Image->object().position());
        game.Advance(0.3);
        EXPECT_FALSE(hud.combo_coin->object().activeSelf());
        EXPECT_FALSE(hud.ComboPrompt->activeSelf());
    }
}

TEST_F(LevelEndTest, ComboBarLengthIsCappedAndStandsStillUnderTheBoosterPromptAndThePause) {
    UIManager& hud = Play(3);
    CloseTask();
    NoCustomers();
    RunCombo(1, 10, UIManager::kComboSeconds);
    game.AdvanceUntil([&hud] { return hud.ComboTime <= 25; }, 10);
    hud.ComboTime += 4;  // a payment at 25 seconds left
    game.Frame();
    EXPECT_NEAR(hud.ComboTime, 29 - 1 / 60.0f, 0.02);
    game.AdvanceUntil([&hud] { return hud.ComboTime <= 28; }, 10);
    hud.ComboTime += 4;  // at 28 seconds left: never past the bar's 30
    game.Frame();
    EXPECT_NEAR(hud.ComboTime, 30 - 1 / 60.0f, 0.001);
    EXPECT_NEAR(hud.Combo_Bar->fillAmount(), 1, 0.001);

    hud.IsBooterPrompt = true;
    const float held = hud.ComboTime;
    game.Advance(5);
    EXPECT_EQ(hud.ComboTime, held);
    hud.IsBooterPrompt = false;
    game.Click("Canvas/Pause_btn");
    const float paused = hud.ComboTime;
    game.Advance(5);
    EXPECT_EQ(hud.ComboTime, paused);
    game.Click("Canvas/Pause_Prompt/Panel/Resume_Btn");
    game.Advance(1);
    EXPECT_LT(hud.ComboTime, paused - 0.9f);
    // One bar at a time: a second start while it runs changes nothing.
    hud.ComboStart();
    game.Advance(1);
    EXPECT_NEAR(hud.ComboTime, paused - 2, 0.05);
}

}  // namespace
}  // namespace level_test
