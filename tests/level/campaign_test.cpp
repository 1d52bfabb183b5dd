// The campaign: a new game played from its first screen through the story and the lessons of levels 1
// to 9, then a scripted player enters the levels one after another through the menu's map, the level prompt
// and the loading screens (buying the machine a level brings through the machine-buy prompt when it is new),
// plays each through taps, buys and uses boosters on the levels it finds hard, takes the continue-by-video
// offer when a customer-count level would be lost, and goes on with Next. Between levels it spends the coins
// beyond what the next level wants on machine and food upgrades in the store. When its coins fall short of
// the boosters a level wants, it replays the level that has paid it best for the time played, as a player
// saving up would.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "ads/AdsFixture.h"
#include "level/LevelFixture.h"
#include "level/TutorialFixture.h"
#include "platform/Random.h"
#include "store/MachinePurchased.h"
#include "support/EarningsBound.h"
#include "support/MapPlayer.h"
#include "support/ScriptedPlayer.h"

namespace level_test {

using testing_support::BoundOf;
using testing_support::EarningsBound;
using testing_support::ScriptedPlayer;
namespace {

// The longest a level may take; the longest counted level has 51 customers.
constexpr double kLevelLimitSeconds = 1800;
// Seconds the level end may take: a running combo bar pays out first (at most 30 seconds).
constexpr double kLevelEndSeconds = 40;

// The levels no play can win without a booster at a new game's prices: no food or machine upgrades, no
// premium ingredients. The customer spawner gives every dish at least customers / dishes customers (at
// best the rest to the dearest); even if every one of them paid the dish's cost with the highest tip
// (20 %) and all of them were paid in one combo (50 % of their costs), the continue reward's 4 customers
// included (at best the 4 dearest of the distribution), the level earnings stay below the goal.
// EarningsBound.h computes these figures from the level table and the price list; the tests below keep
// the table and the computation in step. With the store's upgrades a player can have bought by then
// (every ingredient of these levels is unlocked and every machine owned), no level is ruled out: at the
// dearest prices the upgrades give, each of these levels can pay from 126 % (90) to 191 % (94) of its
// goal (UpgradedPrices, the test further down).
struct Unwinnable {
    int level;
    int goal;
    int most;  // the most its customers can pay, with the continue
    const char* why;
};
constexpr Unwinnable kUnwinnable[] = {
    {76, 1560, 1348, "14 customers, 2 of each of 7 dishes (26 to 62 coins)"},
    {82, 1539, 1461, "13 customers over 2 dishes (27 and 64 coins)"},
    {88, 1880, 1482, "13 customers over 3 dishes (35 to 64 coins)"},
    {89, 1985, 1717, "16 customers over 3 dishes (35 to 64 coins)"},
    {90, 1600, 1066, "12 customers, 4 of each of 3 dishes (27 to 45 coins)"},
    {94, 2040, 2038, "19 customers over 4 dishes (35 to 64 coins)"},
    {99, 1730, 1649, "15 customers, 2 or 3 of each of 7 dishes (27 to 64 coins)"},
    {104, 2280, 2232, "24 customers over 5 dishes (35 to 54 coins)"},
    {105, 3290, 2517, "28 customers over 5 dishes (35 to 54 coins)"},
    {107, 3500, 3148, "32 customers, 8 of each of 4 dishes (40 to 64 coins)"},
    {113, 4100, 3146, "35 customers over 6 dishes (35 to 54 coins)"},
    {115, 5786, 5045, "51 customers over 5 dishes (43 to 64 coins)"},
};

// The levels the scripted player does not win without a booster, although no bound rules them out. Its
// customer-count levels need from 65 % (92) to 97 % (87) of the most their customers can pay, the
// continue's customers included (that is every customer served at once and all in one combo); at the
// customers' shares of dishes, its time-based levels keep the busiest machine cooking for 40 % (78) to
// more than all (102, 112) of the level's time. On these and on the levels above, the player plays with
// Double Profit.
constexpr int kWantABooster[] = {47, 48, 49, 54, 55, 57, 65,  74,  75,  77,  78,  80,  81,  83,  85,  87,
                                 92, 93, 95, 96, 97, 98, 100, 101, 102, 103, 106, 108, 109, 110, 112, 114};
// The levels the player wins only all out: Double Profit and Never Burn from the start, and Fast Cooking
// whenever its earnings fall behind the pace of the goal. With Double Profit alone it fell short of
// them all (76 by 3 %, 90 by 9 %, 97 by 11 %, 102 by 5 %, 105 by 23 %, 107 by 10 %, 112 by 34 %, 113 by
// 12 %). Any level's second and third attempts are played all out too.
constexpr int kAllOut[] = {76, 90, 97, 102, 105, 107, 112, 113};
constexpr int kAttempts = 3;

// The levels that bring a new machine, and what the machine costs before it is owned.
struct NewMachine {
    int level, machine, price;
};
constexpr NewMachine kNewMachines[] = {{2, 104, 250},   {4, 103, 300},  {8, 102, 400},   {12, 105, 600},
                                       {16, 107, 900},  {18, 106, 750}, {26, 108, 1000}, {28, 109, 1200},
                                       {32, 110, 1500}, {82, 111, 2000}};
const NewMachine* NewMachineOf(int level) {
    for (const NewMachine& m : kNewMachines)
        if (m.level == level) return &m;
    return nullptr;
}

bool AllOut(int level) {
    return std::find(std::begin(kAllOut), std::end(kAllOut), level) != std::end(kAllOut);
}

// How the player plays a level: without boosters, with Double Profit, or all out.
enum class Boost { None, DoubleProfit, AllOut };

// The coins an attempt wants in hand before it starts: the boosters of its start, and for an all-out
// attempt the Fast Cooking a hard level has needed (up to eight, 20 seconds each).
int Budget(Boost boost) {
    switch (boost) {
        case Boost::None:
            return 0;
        case Boost::DoubleProfit:
            return AccessVariables::Booster_DoubleProfit_Cost;
        case Boost::AllOut:
            return AccessVariables::Booster_DoubleProfit_Cost + AccessVariables::Booster_NeverBurn_Cost +
                   8 * AccessVariables::Booster_FastCooking_Cost;
    }
    return 0;
}
// Replays for coins before one attempt, at most.
constexpr int kMostReplays = 20;

const Unwinnable* FindingOf(int level) {
    for (const Unwinnable& u : kUnwinnable)
        if (u.level == level) return &u;
    return nullptr;
}

bool WantsABooster(int level) {
    return FindingOf(level) != nullptr ||
           std::find(std::begin(kWantABooster), std::end(kWantABooster), level) != std::end(kWantABooster);
}

struct Outcome {
    bool won = false;
    bool continued = false;  // the continue-by-video reward was taken
    bool boosted = false;    // a booster was used
    int fastCooking = 0;     // Fast Cooking uses
    int earnings = 0;
    int goal = 0;
    double seconds = 0;  // game time from the task prompt's closing to the level end
};

// The new game's lessons, played on the campaign's game.
class NewGame : public LessonPlayer {
public:
    explicit NewGame(testing_support::HeadlessGame& game) : game_(game) {}
    testing_support::HeadlessGame& game() override { return game_; }

private:
    testing_support::HeadlessGame& game_;
};

class CampaignTest : public LevelTest {
protected:
    // The first screen of a fresh save.
    void SetUp() override {
        // The continue offer's video comes from the local SlotNetwork, watched to the end.
        ads_test::ConfigureNetworks(game);
        RegisterScreens();
        game.Load(screens::kFirstScreen);
        ads_test::Order(game, {3});
    }

    // The price of the machine the level brings, when the player does not own it yet; else 0.
    int MachineToBuy(int level) {
        const NewMachine* m = NewMachineOf(level);
        if (m == nullptr || Data().LoadLevelUtensil(std::to_string(m->machine)) == m->machine) return 0;
        return m->price;
    }

    // The start of play, once the task prompt has closed (the booster button shows from then on): Double
    // Profit, and Never Burn for an all-out attempt, bought with the coins earned so far when none is in
    // stock, and used. True when one was.
    bool AtTheStartOfPlay(Boost boost) {
        if (boost == Boost::None) return false;
        const bool doubled = UseBooster("DoubleProfit", Level().isDoubleProfit);
        const bool neverBurn = boost == Boost::AllOut && UseBooster("NeverBurn", Level().isNeverBurn);
        return doubled || neverBurn;
    }
    // Buys the booster when none is in stock and uses it, through the booster panel's buttons; nothing
    // when the coins do not allow. True when it runs.
    bool UseBooster(const std::string& name, const bool& running) {
        const int price = name == "DoubleProfit" ? AccessVariables::Booster_DoubleProfit_Cost
                          : name == "NeverBurn"  ? AccessVariables::Booster_NeverBurn_Cost
                                                 : AccessVariables::Booster_FastCooking_Cost;
        if (Stored(name) == 0 && Stored("TotalCoin") < price) return false;
        const std::string row = "Canvas/Booster_Prompt/Panel/" + name;
        game.Click("Canvas/Booster_Btn_Image");
        if (Stored(name) == 0) {
            game.Click(row);
            game.Click(row + "/SubPrompt/Buy_btn");
        }
        game.Click(row);
        game.Click(row + "/SubPrompt/Use_btn");
        game.AdvanceUntil([this] { return !Hud().Booster_Prompt->activeSelf(); }, 5);
        EXPECT_TRUE(running) << name << " on level " << AccessVariables::LevelValue;
        return running;
    }
    // Behind the pace of the goal: the earnings are below the goal's share of the level played so far
    // (its customers come and gone, or its time), and a tenth more.
    bool Behind(int level) {
        const LevelSetup& row = *LevelSetup::Row(level);
        double done = 1;
        if (row.Level_Finish == level_table::LevelFinish::Total_Customer_Based) {
            if (Level().Total_Customer > 0)
                done = static_cast<double>(Level().Customer_Destroy) / Level().Total_Customer;
        } else if (row.LevelTime && *row.LevelTime > 0) {
            done = 1 - AccessVariables::LevelTime / *row.LevelTime;
        }
        return Hud().LevelEarnings() < AccessVariables::Goal * std::min(1.0, done + 0.1);
    }
    // Plays until the level stops; all out, Fast Cooking is used whenever it is not running and the player
    // is behind. False when the limit came first.
    bool PlayToTheEnd(ScriptedPlayer& player, int level, Boost boost, Outcome& out) {
        for (int f = 0; f < static_cast<int>(kLevelLimitSeconds * 60); ++f) {
            if (!AccessVariables::isGamePlay) return true;
            if (boost == Boost::AllOut && !Level().isFastCooking && !Hud().isPrompt && Behind(level) &&
                UseBooster("FastCooking", Level().isFastCooking))
                ++out.fastCooking;
            player.Act();
            game.Frame();
        }
        return !AccessVariables::isGamePlay;
    }

    // From the menu: the level's button (the machine bought through the machine-buy prompt first, when
    // the level brings one the player does not own), the level prompt's Play button, the loading
    // screens, the task prompt, play (with the continue when a customer-count level would be lost), and
    // the results.
    Outcome PlayFromTheMenu(int level, Boost boost) {
        Outcome out;
        EXPECT_EQ(game.world().screenName(), screens::kMainMenu);
        // Back after "Next", the map has driven on to the next level by itself and opened its gate:
        // when that is not the level to play, its prompt is closed.
        testing_support::SettleMap(game);
        if (game.Comp<MainMenu>("Canvas").ChosenLevel != level) {
            for (const char* close :
                 {"Canvas/LevelPlay_Prompt/Panel/Close_Btn", "Canvas/MachineBuy_Prompt/Panel/Close_Btn"})
                if (game.Find(close)) game.Tap(close);
            game.Advance(0.5);
        }
        // The van drives to the level's button; when it stops, the gate opens the level prompt or, for
        // a machine not owned, the machine-buy prompt, after which the level is chosen again.
        testing_support::ChooseOnMap(game, level);
        if (Active("Canvas/MachineBuy_Prompt")) {
            EXPECT_EQ(game.Comp<engine::Text>("Canvas/MachineBuy_Prompt/Panel/Price_Text").text,
                      std::to_string(MachineToBuy(level)))
                << "level " << level;
            game.Tap("Canvas/MachineBuy_Prompt/Panel/Buy_Btn");
            EXPECT_FALSE(Active("Canvas/MachineBuy_Prompt"))
                << "level " << level << ": the machine is not paid";
            EXPECT_EQ(MachineToBuy(level), 0) << "level " << level;
            testing_support::ChooseOnMap(game, level);
        }
        EXPECT_TRUE(Active("Canvas/LevelPlay_Prompt")) << "level " << level;
        EXPECT_EQ(Levels::levelclick_value, level);
        game.Tap("Canvas/LevelPlay_Prompt/Panel/Play_Btn");
        game.AdvanceUntil([this] { return game.world().screenName() == screens::kWorkStart; }, 5);
        TakeScreen();
        EXPECT_EQ(AccessVariables::LevelValue, level);
        out.goal = AccessVariables::Goal;
        CloseTask();
        out.boosted = AtTheStartOfPlay(boost);
        const double start = game.world().time();
        ScriptedPlayer player(game.world());
        for (;;) {
            if (!PlayToTheEnd(player, level, boost, out)) {
                ADD_FAILURE() << "level " << level << " did not end";
                return out;
            }
            game.AdvanceUntil([this] { return Won() || Failed() || Offered(); }, kLevelEndSeconds);
            if (!Offered() || out.continued || !WouldBeLost()) break;
            // The continue: the video is watched to the end, the reward comes in the next frame, and
            // four more customers come.
            game.Click("Canvas/WatchVideo_Prompt/Panel/WatchVideo_Btn");
            game.AdvanceUntil([this] { return !Offered(); }, 5);
            EXPECT_TRUE(AccessVariables::isGamePlay) << "level " << level;
            out.continued = true;
        }
        if (Offered()) game.Click("Canvas/WatchVideo_Prompt/Panel/No_Btn");
        game.AdvanceUntil([this] { return Won() || Failed(); }, kLevelEndSeconds);
        out.seconds = game.world().time() - start;
        out.earnings = Hud().LevelEarnings();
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
    // The earnings stay below the goal even with the bonus of the combo bar that is still running.
    bool WouldBeLost() {
        const int pending =
            Hud().Combo_Customer > 2
                ? Hud().ComboEarning * testing_support::bound_detail::ComboPercent(Hud().Combo_Customer) / 100
                : 0;
        return Hud().LevelEarnings() + pending < AccessVariables::Goal;
    }

    // Between levels, a visit to the store as a player saving up would make it: the coins beyond what the
    // next level wants (its boosters and its new machine) buy upgrades, the cheapest first, through the
    // store's buttons: machine upgrades of the machines owned, and the first upgrade of each unlocked
    // ingredient (a full repricing gives one factor of the present level, and the factors fall after the
    // first food level, so the later food upgrades would lower the prices a level pays).
    void VisitTheStore(int nextLevel, Boost nextBoost) {
        const int reserve = Budget(nextBoost) + MachineToBuy(nextLevel);
        const std::string store = "Canvas/MachineStore_Prompt/Panel/";
        bool open = false;
        for (;;) {
            const int coins = Stored("TotalCoin");
            std::string best;
            const char* bestTab = nullptr;
            int bestPrice = 0;
            auto consider = [&](const char* tab, const char* list, const char* prefix, std::size_t n,
                                auto wanted) {
                for (std::size_t k = 1; k + 1 < n; ++k) {
                    const std::string path = store + "Carousel/" + list + "/" + prefix + std::to_string(k);
                    engine::Object* o = game.world().Find(path);
                    auto* item = o ? o->Get<MachinePurchased>() : nullptr;
                    if (item == nullptr || item->islocked || !wanted(*item)) continue;
                    if (coins - item->Price < reserve || (bestTab && item->Price >= bestPrice)) continue;
                    best = path, bestTab = tab, bestPrice = item->Price;
                }
            };
            if (!open) {
                if (coins < reserve + kCheapestUpgrade) return;
                game.Click("Canvas/Setting_Prompt/Store_Btn");
                open = true;
            }
            // Each tab's items are filled when the tab opens.
            game.Click(store + "Tabs/Food_Btn1");
            consider("Food", "FoodStore_List", "Food_", MainMenu::FoodID_List.size(),
                     [](const MachinePurchased& i) { return i.UpgradeLevel == 0; });
            game.Click(store + "Tabs/Utensil_Btn1");
            consider("Utensil", "MachineStore_List", "Machine_", MainMenu::MachineID.size(),
                     [](const MachinePurchased& i) { return i.isPurchased && i.UpgradeLevel < 2; });
            if (bestTab == nullptr) break;
            game.Click(store + "Tabs/" + bestTab + "_Btn1");
            game.Click(best + "/Buy_Btn");
            game.Click(store + "Confirmation_Prompt/BG/Buy_Btn");
            EXPECT_EQ(Stored("TotalCoin"), coins - bestPrice) << best;
            ++upgrades_;
        }
        game.Click(store + "Close_Btn");
        game.Advance(0.5);
        EXPECT_FALSE(Active("Canvas/MachineStore_Prompt"));
    }

    // Before an attempt that wants more coins than the player has: the won level that paid best for the
    // time played, without boosters, is replayed until they are there (or the replays run out).
    void SaveUp(int budget) {
        for (int replay = 0; replay < kMostReplays && Stored("TotalCoin") < budget && bestPaying_ != 0;
             ++replay) {
            game.prefs().SetInt("LevelFailed_WatchVideo", 0);
            const Outcome o = PlayFromTheMenu(bestPaying_, Boost::None);
            ++replays_;
            replaySeconds_ += o.seconds;
        }
    }
    // Keeps the best-paying level among those won without boosters.
    void Paid(int level, const Outcome& o) {
        if (!o.won || o.boosted || o.seconds <= 0) return;
        const double rate = o.earnings / o.seconds;
        if (rate > bestRate_) {
            bestRate_ = rate;
            bestPaying_ = level;
        }
    }

    // Plays the levels in turn from the menu; every level must be won, with up to two more attempts.
    void Campaign(int last) {
        engine::Random::Seed(20261218);
        const auto began = std::chrono::steady_clock::now();
        NewGame(game).PlayNewGame();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Stored("TotalLevel_Complete"), 9);
        const double newGameWall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // The menu entered afresh: the title, then the level screen.
        GameData::isNextLevel = false;
        game.Load(screens::kMainMenu);
        game.AdvanceUntil([this] { return Active("Canvas/LevelScreen"); }, 10);
        std::ostringstream lost, continued, again, boosted, allOut;
        int firstTime = 0, withContinue = 0, highestWon = 9;
        double gameSeconds = 0;
        for (int level = 10; level <= last; ++level) {
            const Unwinnable* finding = FindingOf(level);
            Outcome o;
            for (int attempt = 1; attempt <= kAttempts; ++attempt) {
                // Boosters from the level where the booster lesson has been given (9).
                const Boost boost = level < 9                      ? Boost::None
                                    : AllOut(level) || attempt > 1 ? Boost::AllOut
                                    : WantsABooster(level)         ? Boost::DoubleProfit
                                                                   : Boost::None;
                SaveUp(Budget(boost) + MachineToBuy(level));
                // A day between two attempts: the continue offer has a daily limit (six a day), which the
                // daily reward resets and which a campaign in one sitting would soon reach.
                game.prefs().SetInt("LevelFailed_WatchVideo", 0);
                o = PlayFromTheMenu(level, boost);
                gameSeconds += o.seconds;
                Paid(level, o);
                if (o.continued) continued << " " << level;
                if (o.won && boost == Boost::AllOut)
                    allOut << " " << level << " (Fast Cooking " << o.fastCooking << "x)";
                else if (o.won && o.boosted)
                    boosted << " " << level;
                if (o.won && attempt == 1) ++firstTime;
                if (o.won && attempt == 1 && o.continued) ++withContinue;
                if (o.won && attempt > 1) again << " " << level << " (attempt " << attempt << ")";
                if (o.won) break;
            }
            if (o.won) {
                highestWon = level;
                if (level < last) {
                    const int next = level + 1;
                    VisitTheStore(next, next < 9              ? Boost::None
                                        : AllOut(next)        ? Boost::AllOut
                                        : WantsABooster(next) ? Boost::DoubleProfit
                                                              : Boost::None);
                }
                // The finding holds at a new game's prices, that is while nothing is upgraded.
                if (finding != nullptr && !o.boosted && Stored("TotalSpendCoins_Upgrade") == 0)
                    ADD_FAILURE() << "level " << level << " was won without a booster, yet " << finding->why
                                  << " pay at most " << finding->most << " of its goal " << finding->goal;
                continue;
            }
            lost << " " << level << " (" << o.earnings << " of " << o.goal << ")";
            ADD_FAILURE() << "level " << level << " lost: " << o.earnings << " of " << o.goal;
            break;  // the next level stays locked
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        RecordProperty("levels_won_first_time", firstTime);
        RecordProperty("levels_won_first_time_with_the_continue", withContinue);
        RecordProperty("game_seconds", static_cast<int>(gameSeconds));
        RecordProperty("levels_replayed_for_coins", replays_);
        RecordProperty("store_upgrades", upgrades_);
        RecordProperty("wall_seconds", static_cast<int>(wall));
        RecordProperty("new_game_wall_seconds", static_cast<int>(newGameWall));
        EXPECT_EQ(Stored("TotalLevel_Complete"), highestWon);
        EXPECT_EQ(Stored("Mode"), highestWon < 27    ? 0
                                  : highestWon < 50  ? 1
                                  : highestWon < 77  ? 2
                                  : highestWon < 115 ? 3
                                                     : 4);
        std::printf(
            "campaign: the new game to level 9 in %.1f s, then %d of %d levels won at the first attempt (%d "
            "of them with the continue), %.0f s of "
            "play, %d store upgrades and %d replays for coins (%.0f s), in %.1f s\n  won at a later "
            "attempt:%s\n  "
            "continued:%s\n"
            "  won with Double Profit:%s\n  won all out:%s\n  not won:%s\n",
            newGameWall, firstTime, last - 9, withContinue, gameSeconds, upgrades_, replays_, replaySeconds_,
            wall, again.str().c_str(), continued.str().c_str(), boosted.str().c_str(), allOut.str().c_str(),
            lost.str().c_str());
    }

    // The cheapest upgrade the store sells: a food's first at a new game's prices (Potato, 300 coins).
    static constexpr int kCheapestUpgrade = 300;
    int upgrades_ = 0;
    int bestPaying_ = 0;  // the level that paid best for the time played, won without boosters
    double bestRate_ = 0;
    int replays_ = 0;
    double replaySeconds_ = 0;
};

TEST_F(CampaignTest, AScriptedPlayerWinsTheFirstLevelsEnteredThroughTheMenu) {
    Campaign(12);
    EXPECT_EQ(Stored("TotalLevel_Complete"), 12);
    EXPECT_EQ(GameData::LevelArray[12], 1);
    EXPECT_EQ(Levels::levelclick_value, 13);
}

// Every level from 1 to 115, in one run: every level is won, and the levels no play can win without a
// booster are won only with one.
TEST_F(CampaignTest, AScriptedPlayerWinsEveryLevelEnteredThroughTheMenu) { Campaign(115); }

// The table of levels no play can win holds exactly the customer-count levels whose goal lies above
// what their customers can pay, with the figures the computation gives. Time-based levels have no such
// bound: their customers keep coming until the time is up.
TEST(CampaignFindings, TheUnwinnableLevelsAreThoseWhoseGoalLiesAboveWhatTheirCustomersCanPay) {
    std::set<int> above;
    for (int level = 1; level <= Levels::kMapLevels; ++level) {
        const EarningsBound b = BoundOf(level);
        if (b.counted && b.goal > b.bestWithContinue) above.insert(level);
    }
    std::set<int> listed;
    for (const Unwinnable& u : kUnwinnable) {
        listed.insert(u.level);
        const EarningsBound b = BoundOf(u.level);
        EXPECT_EQ(b.goal, u.goal) << "level " << u.level;
        EXPECT_EQ(b.bestWithContinue, u.most) << "level " << u.level;
    }
    EXPECT_EQ(listed, above);
}

// At the dearest prices the store's upgrades give (each ingredient at its first food level, each machine at
// its second), no customer-count level's goal lies above what its customers can pay: the levels of the
// table above can all be won without a booster by a player who has bought the upgrades.
TEST(CampaignFindings, WithTheStoresUpgradesNoLevelIsRuledOut) {
    const Items_Price& upgraded = testing_support::bound_detail::UpgradedPrices();
    for (int level = 1; level <= Levels::kMapLevels; ++level) {
        const EarningsBound b = BoundOf(level, upgraded);
        if (b.counted) {
            EXPECT_LE(b.goal, b.bestWithContinue) << "level " << level;
        }
    }
    // The closest and the widest of the twelve, and level 76's dearest dish: 62 coins, 119 upgraded.
    EXPECT_EQ(BoundOf(90, upgraded).bestWithContinue, 2024);
    EXPECT_EQ(BoundOf(94, upgraded).bestWithContinue, 3887);
    EXPECT_EQ(BoundOf(76).dearest, 62);
    EXPECT_EQ(BoundOf(76, upgraded).dearest, 119);
}

// The looser bound, every customer ordering the level's dearest dish: of the customer-count levels it
// leaves 88, 90, 105 and 113 below the goal even with the continue's customers, and 75, 76, 82, 87, 89,
// 99, 104, 107, 109 and 115 below it without them. The spawner's distribution of the dishes makes the
// table above.
TEST(CampaignFindings, WithEveryCustomerOrderingTheDearestDishFewerLevelsAreRuledOut) {
    std::set<int> never, needContinue;
    for (int level = 1; level <= Levels::kMapLevels; ++level) {
        const EarningsBound b = BoundOf(level);
        if (!b.counted) continue;
        if (b.goal > b.everyDearestWithContinue)
            never.insert(level);
        else if (b.goal > b.everyDearest)
            needContinue.insert(level);
    }
    EXPECT_EQ(never, (std::set<int>{88, 90, 105, 113}));
    EXPECT_EQ(needContinue, (std::set<int>{75, 76, 82, 87, 89, 99, 104, 107, 109, 115}));
}

// The bound itself, on levels whose figures are easy to follow.
TEST(CampaignFindings, TheMostALevelCanPayFollowsItsCustomersDishesTipsAndCombo) {
    // Level 1: 3 customers, fried egg (15 coins), tip 3 each, no combo before level 3.
    EXPECT_EQ(BoundOf(1).best, 3 * 18);
    // Level 22: 11 customers, meat loaf (64 coins): tip 12 each, combo 50 % of 704.
    EXPECT_EQ(BoundOf(22).best, 11 * 76 + 352);
    // Level 90: 12 customers over 5406 (40), 2675 (27) and 272727 (45), 4 each: payments 448, tips
    // 4 * (8 + 5 + 9) = 88, combo 224; the continue brings at best 272727, 272727, 272727, 272727.
    EXPECT_EQ(BoundOf(90).best, 448 + 88 + 224);
    EXPECT_EQ(BoundOf(90).bestWithContinue, 448 + 180 + 88 + 36 + (448 + 180) / 2);
    EXPECT_FALSE(BoundOf(41).counted);
}

}  // namespace
}  // namespace level_test
