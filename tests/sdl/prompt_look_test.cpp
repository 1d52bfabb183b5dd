// Every prompt of the menu, its rewards and rate-us prompts, the ads' prompts and the kitchen's, each
// opened the way the game opens it and drawn in the window: the screen behind dimmed, the panel solid and
// on top of everything else, and its text tidy (see PromptLook.h and PanelLayout.h).
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/AdEngine.h"
#include "data/LevelSetup.h"
#include "data/LocalDate.h"
#include "level/AdLoadingInterface.h"
#include "level/LevelFixture.h"
#include "level/VideoAdCallingInterface.h"
#include "menu/MenuFixture.h"
#include "menu/quorvel_engine.h"
#include "platform/Random.h"
#include "rewards/SetDailyRewardValues.h"
#include "sdl/PanelLayout.h"
#include "sdl/PromptLook.h"
#include "sdl/SdlTest.h"
#include "support/MapPlayer.h"
#include "support/RateUsFixture.h"

namespace {

using sdltest::ExpectSolidPromptOverDimmedScreen;
using sdltest::ExpectTidyPanel;

// A prompt: how it is opened, where it is, its panel and the titles on it.
template <class Fixture>
struct PromptCase {
    // Names the case in the failure trace, since all cases of a table run inside one test.
    const char* what;
    // Brings the game from wherever the caller left it to the prompt being open. It receives the
    // fixture as an argument, so the table can be built in full before any case runs.
    std::function<void(Fixture&)> open;
    std::string root;
    // Path of the panel below the root. Most prompts use the default, while the ones built
    // differently name their own, such as "BG" or "AdPanel".
    std::string panel = "Panel";
    // Paths below the root of the texts that ExpectTidyPanel is to take as titles. It stays empty
    // for a prompt that names none.
    sdltest::Titles titles = {};
};

// Opens one prompt, lets its opening clip run, then checks its look and its layout. A prompt that
// isn't found ends only this function, because a fatal assertion returns from the function it
// stands in, so the caller's loop still goes on to the next case.
template <class Fixture>
void CheckOpen(Fixture& f, testing_support::HeadlessGame& game, const PromptCase<Fixture>& c) {
    SCOPED_TRACE(c.what);
    c.open(f);
    game.Advance(0.7);  // its opening clip
    engine::Object* root = game.Find(c.root);
    ASSERT_NE(root, nullptr) << c.root << " is not open";
    ExpectSolidPromptOverDimmedScreen(*f.window, game.world(), *root, c.panel);
    ExpectTidyPanel(*f.window, game.world(), *root, c.titles);
}

// ---------------------------------------------------------------- the menu

class MenuPrompts : public menu_test::MenuTest {
public:
    using MenuTest::game;
    using MenuTest::Hub;
    // Back from a level: the map with levels 1 to `unlocked` open and every machine owned.
    void OnTheMap(int unlocked = 12) {
        // The unlocking comes after the run's start is loaded and before the menu is entered, so
        // the map is built from the levels and machines set here. Arrive keeps the same order.
        StorySeen();
        game().Load(screens::kRunStart);
        game().Frame();
        Unlock(unlocked, true);
        EnterMenu(true);
        game().Frames(2);
    }
    // A fresh arrival past the title.
    void Arrive(int unlocked, bool ownMachines) {
        StorySeen();
        game().Load(screens::kRunStart);
        game().Frame();
        Unlock(unlocked, ownMachines);
        // Unlike OnTheMap, this sets the reset flag and enters with false, which puts the title in
        // the way. PastTheTitle has to follow before anything on the map can be reached.
        quorvel_engine::isReset = true;
        EnterMenu(false);
        PastTheTitle();
        game().Frame();
    }
    // The daily reward of this day of a streak was taken yesterday.
    void ClaimedYesterday(int day) {
        // Goes through a count of days instead of lowering the day of the month, so the first of a
        // month works too: on 1 May the count less one gives 30 April. Today's date and the saved
        // form both come from the game's own device. Call it before Arrive, so the claim is
        // already saved when the menu opens.
        const engine::DeviceServices& device = game().device();
        const localdate::Date yesterday =
            localdate::CivilFromDays(localdate::DaysFromCivil(localdate::Today(device)) - 1);
        game().prefs().SetInt("Current_Day", day);
        game().prefs().SetString("LastClaimDate", localdate::EncodeDay(yesterday, device));
    }
    // Opens exactly the first `unlocked` levels. The array is cleared first, so a smaller number
    // also closes levels that were open before. Index 0 is level 1: 12 sets indexes 0 to 11. The
    // number must not exceed the array's size. Without ownMachines the saved machines are left as
    // they are, not removed.
    void Unlock(int unlocked, bool ownMachines) {
        GameData::LevelArray.fill(0);
        for (int i = 0; i < unlocked; ++i) GameData::LevelArray[static_cast<std::size_t>(i)] = 1;
        if (ownMachines)
            for (int m = 101; m <= 111; ++m) game().prefs().SetInt("LevelUtensil_" + std::to_string(m), m);
    }
    // Runs one case in a run of its own. The window is attached after NewRun, to the world that
    // game() returns from then on, while the window itself serves all cases of the test.
    void Check(const PromptCase<MenuPrompts>& c) {
        NewRun();
        window->Attach(game().world());
        CheckOpen<MenuPrompts>(*this, game(), c);
    }

    // Public, like the names brought in above, because CheckOpen is a free function and the cases
    // reach the fixture through a plain reference.
    std::unique_ptr<sdl::Window> window;

protected:
    void SetUp() override {
        window = sdltest::OpenDummyWindow();
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        // TearDown also runs when SetUp failed to open a window, hence the check. The catalogue
        // has gathered paths over the whole test, so a missing picture is reported once at the end
        // and not under the case that drew it.
        if (window)
            for (const std::string& p : window->catalogue().unknownPaths())
                ADD_FAILURE() << "no picture for the sprite \"" << p << "\"";
    }
};

using MenuCase = PromptCase<MenuPrompts>;
// Ends with a slash, so a button's name can be appended directly.
constexpr char kBar[] = "Canvas/Setting_Prompt/";

TEST_F(MenuPrompts, EachPromptOfTheMenuIsSolidOverTheDimmedMapAndTidy) {
    const MenuCase cases[] = {
        {"privacy from the settings",
         [](MenuPrompts& f) {
             f.OnTheMap();
             f.game().Tap(std::string(kBar) + "Setting_Btn");
             f.game().Tap(std::string(kBar) + "BG/Privacy_Btn");
         },
         "Canvas/PrivacyPolicy_Prompt",
         "Panel",
         {{"Panel/Title"}}},
        {"exit",
         [](MenuPrompts& f) {
             f.OnTheMap();
             f.game().PressBack();
         },
         "Canvas/Exit_Prompt", "BG"},
        {"level prompt",
         [](MenuPrompts& f) {
             // Level 12 is the last one that OnTheMap opens by default.
             f.OnTheMap();
             testing_support::ChooseOnMap(f.game(), 12);
         },
         "Canvas/LevelPlay_Prompt"},
        {"machine splash",
         [](MenuPrompts& f) {
             // Saved before the arrival, because the splash comes up by itself when the menu opens
             // and no tap asks for it.
             f.game().prefs().SetInt("MachineUnlocked", 12);
             f.Arrive(16, false);
         },
         "Canvas/MachineUnlock_Splash"},
        {"machine-buy",
         [](MenuPrompts& f) {
             // The same arrival as for the splash, but it runs on until the buy prompt appears
             // after it.
             f.game().prefs().SetInt("MachineUnlocked", 12);
             f.Arrive(16, false);
             f.game().AdvanceUntil([&f] { return f.game().Find("Canvas/MachineBuy_Prompt") != nullptr; }, 8);
         },
         "Canvas/MachineBuy_Prompt",
         "Panel",
         {{"Panel/Title"}}},
        {"video offer",
         [](MenuPrompts& f) {
             f.OnTheMap();
             // The ad engine is switched on only once the run's start is loaded, and gets two
             // frames before the offer is asked for.
             AdEngine::_instance->SetEnabled(true);
             f.game().Frames(2);
             f.Hub().watch_video_called();
         },
         "Canvas/watch_video_prompt"},
        {"video reward",
         [](MenuPrompts& f) {
             f.OnTheMap();
             f.Hub().LevelScreen_WatchVideo_Btn();  // the menu asks; with no network, the sorry prompt
             if (AdLoadingInterface::instance) AdLoadingInterface::instance->SorryOk();
             AdEngine::videoRewardReady = true;  // the menu's video, watched to its end
             // No video is played: the flag set above stands in for one watched to its end, and
             // this frame lets the game act on it.
             f.game().Frame();
         },
         "Canvas/WatchVideoReward_Prompt",
         "Panel",
         {{"Panel/Title"}}},
        {"achievements",
         [](MenuPrompts& f) {
             f.OnTheMap();
             f.game().prefs().SetInt("TotalDailyReward_Gems", 12);
             f.game().Tap(std::string(kBar) + "Achivement_Btn");
         },
         "Canvas/Achivement_Prompt",
         "Panel",
         {{"Panel/Title"}}},
        {"daily reward",
         [](MenuPrompts& f) {
             // Day 4 claimed yesterday keeps the streak alive today, so the prompt opens on
             // arrival. This case also checks the day label as a title.
             f.ClaimedYesterday(4);
             f.Arrive(12, true);
         },
         "Canvas/DailyReward_Prompt",
         "Panel",
         {{"Panel/Title"}, {"Panel/DayLabel"}}},
        {"daily reward, a card taken",
         [](MenuPrompts& f) {
             f.ClaimedYesterday(1);
             f.Arrive(12, true);
             f.game().Click("Canvas/DailyReward_Prompt/Panel/Rewards/Reward_2/ChooseBtn");
             // Leaves time for the chosen card to turn before CheckOpen adds its own wait.
             f.game().Advance(2);
         },
         "Canvas/DailyReward_Prompt",
         "Panel",
         {{"Panel/Title"}}},
        {"rate us",
         [](MenuPrompts& f) {
             f.OnTheMap();
             f.game().Tap(testing_support::kRateUsButton);
         },
         testing_support::kPrompt,
         "BG",
         {{"BG/Title"}}},
        {"feedback form",
         [](MenuPrompts& f) {
             f.OnTheMap();
             testing_support::Rate(f.game(), 2);
         },
         testing_support::kForm,
         "BG",
         {{"BG/Title"}}},
        {"ad loading video",
         [](MenuPrompts& f) {
             f.OnTheMap();
             // Raising the event directly shows the prompt without requesting an ad. The other ad
             // prompts below are opened the same way.
             AdEngine::OnLoadingAd.Raise();
         },
         "AdCanvas/AdLoadingPrompt",
         "AdPanel",
         {{"AdPanel/AdTitle"}}},
        {"ad loading",
         [](MenuPrompts& f) {
             f.OnTheMap();
             AdEngine::OnInterLoadingAd.Raise();
         },
         "AdCanvas/AdInterLoadingPrompt",
         "AdPanel",
         {{"AdPanel/AdTitle"}}},
        {"sorry over the rate-us prompt",
         [](MenuPrompts& f) {
             // Two prompts are open at once here: the sorry prompt has to be solid and on top of
             // the rate-us prompt too, not just of the map.
             f.OnTheMap();
             f.game().Tap(testing_support::kRateUsButton);
             AdEngine::OnSorryPrompt.Raise();
         },
         "AdCanvas/AdSorryPrompt",
         "AdPanel",
         {{"AdPanel/AdTitle"}}},
    };
    for (const MenuCase& c : cases) Check(c);
}

// The level prompt's goal, after its caption and its coin, with a clear gap between each: at level 115,
// whose goal of 5786 coins is the greatest, and for every goal of the level table.
TEST_F(MenuPrompts, TheLevelPromptsGoalStandsClearOfItsCoinForEveryGoalUpToTheGreatest) {
    NewRun();
    window->Attach(game().world());
    OnTheMap(115);
    testing_support::ChooseOnMap(game(), 115);
    game().Advance(0.7);
    engine::Object& prompt = game().Get("Canvas/LevelPlay_Prompt");
    auto& goal = game().Comp<engine::Text>("Canvas/LevelPlay_Prompt/Panel/GoalPanel/Goal");
    // Checks the figure the game itself wrote, before the loop below overwrites the label.
    EXPECT_EQ(goal.text, "5786");
    constexpr float kGap = 8;  // design pixels
    // A set, so a goal shared by several levels is drawn and measured only once.
    std::set<std::string> goals{goal.text};
    for (const LevelSetup& row : LevelSetup::Table()) goals.insert(std::to_string(row.Goal));
    for (const std::string& g : goals) {
        SCOPED_TRACE("a goal of " + g);
        // The label is changed on the open prompt, which spares reopening it for every goal. The
        // boxes are measured from the drawing made after this change.
        goal.text = g;
        const std::vector<sdltest::Drawn> drawn = ExpectTidyPanel(*window, game().world(), prompt);
        auto box = [&](const char* part) -> engine::Rect {
            const engine::Object* o = prompt.Find(std::string("Panel/GoalPanel/") + part);
            for (const sdltest::Drawn& d : drawn)
                if (d.object == o) return d.box;
            // A part that wasn't drawn is reported by name, and the empty rectangle lets the
            // remaining checks run.
            ADD_FAILURE() << part << " is not drawn";
            return {};
        };
        const engine::Rect caption = box("Caption"), coin = box("Coin"), number = box("Goal");
        // Measured from right edge to left edge, so an overlap counts as a negative gap and fails.
        // With the caption ending at 300, the coin may start at 308 or later.
        EXPECT_GE(coin.min.x - caption.max.x, kGap) << "from GOAL to the coin";
        EXPECT_GE(number.min.x - coin.max.x, kGap) << "from the coin to the goal";
    }
}

// Each kind of daily reward without a card base shows its picture filling the card's circle.
TEST_F(MenuPrompts, EachDailyRewardsPictureFillsItsCircle) {
    using Kind = SetDailyRewardValues::RewardType;
    std::set<Kind> seen;
    // The cards are random, so runs are repeated with new seeds until four kinds have been seen.
    // Three cards show at most three kinds, so at least two runs are needed; 40 is the limit.
    for (uint64_t seed = 1; seed <= 40 && seen.size() < 4; ++seed) {
        NewRun();
        window->Attach(game().world());
        ClaimedYesterday(3);
        // Seeded right before the arrival, so the same seed deals the same cards each time the
        // test runs.
        engine::Random::Seed(seed);
        Arrive(12, true);
        game().Advance(0.7);
        const engine::Object& rewards = game().Get("Canvas/DailyReward_Prompt/Panel/Rewards");
        const std::vector<sdltest::Drawn> drawn = sdltest::DrawPanel(*window, game().world(), rewards);
        // Returns null for an object that wasn't drawn. The pointer leads into `drawn` and is
        // valid only during this pass of the loop.
        auto boxOf = [&](const engine::Object& o) -> const sdltest::Drawn* {
            for (const sdltest::Drawn& d : drawn)
                if (d.object == &o) return &d;
            return nullptr;
        };
        for (int p = 1; p <= 3; ++p) {
            const engine::Object& card = *rewards.Child("Reward_" + std::to_string(p));
            const Kind kind = card.Get<SetDailyRewardValues>()->reward_type;
            // These two kinds have a card base, so the rule about filling the circle isn't applied
            // to them.
            if (kind == Kind::Primium_cards || kind == Kind::Booster_Cards) continue;
            SCOPED_TRACE(card.Get<SetDailyRewardValues>()->Name->text);
            seen.insert(kind);
            const sdltest::Drawn* circle = boxOf(*card.Child("BG"));
            const sdltest::Drawn* picture = boxOf(*card.Find("Reward_Item/ID"));
            ASSERT_TRUE(circle && picture);
            EXPECT_TRUE(picture->glyph);
            const float across = circle->box.max.x - circle->box.min.x;
            // In a circle 100 wide the picture must be at least 70 wide, and the next check keeps
            // it wholly inside.
            EXPECT_GE(picture->box.max.x - picture->box.min.x, 0.7f * across) << "too small for its circle";
            EXPECT_TRUE(sdltest::Holds(circle->box, picture->box)) << "larger than its circle";
        }
    }
    // Guards against a pass in which some kind never came up and so was never measured.
    EXPECT_EQ(seen.size(), 4u) << "coins, caps, a premium ingredient and a booster";
}

// The first screen's privacy prompt, over the game's name.
TEST_F(MenuPrompts, TheFirstScreensPrivacyPromptIsSolidOverTheDimmedTitle) {
    // Starts without NewRun or the menu helpers: the first screen is loaded directly, and its
    // prompt opens without a tap.
    window->Attach(game().world());
    CheckOpen<MenuPrompts>(*this, game(),
                           MenuCase{"first screen's privacy",
                                    [](MenuPrompts& f) {
                                        f.game().Load(screens::kFirstScreen);
                                        f.game().Advance(2.5);  // the splash, then the prompt
                                    },
                                    "Canvas/PrivacyPolicy_Prompt",
                                    "Panel",
                                    {{"Panel/Title"}}});
}

// ---------------------------------------------------------------- the kitchen

class KitchenPrompts : public level_test::LevelTest {
public:
    using LevelTest::CustomersGone;
    using LevelTest::Data;
    using LevelTest::game;
    using LevelTest::Hud;
    using LevelTest::InPlay;
    using LevelTest::Play;
    using LevelTest::Win;
    std::unique_ptr<sdl::Window> window;

protected:
    void SetUp() override {
        window = sdltest::OpenDummyWindow();
        ASSERT_TRUE(window);
        // Attached before the base class sets up, so the window is already in place for whatever
        // that starts.
        window->Attach(game.world());
        LevelTest::SetUp();
    }
};

using KitchenCase = PromptCase<KitchenPrompts>;
// Used by every kitchen case except the two about boosters, which play kBoosterLevel.
constexpr int kCountedLevel = 12;
constexpr int kBoosterLevel = 10;

// Unlike the menu's cases, these share one game with no new run between them, so saved values and
// flags set by one case are still there for the next. Each case therefore sets what it needs
// itself and starts its level anew.
TEST_F(KitchenPrompts, EachPromptOfTheKitchenIsSolidOverTheDimmedKitchenAndTidy) {
    const KitchenCase cases[] = {
        {"task", [](KitchenPrompts& f) { f.Play(kCountedLevel); }, "Canvas/LevelTask_Prompt2"},
        {"task with premium ingredients",
         [](KitchenPrompts& f) {
             // The saved ingredients 1 and 2 match the list added below, and both are set before
             // the level starts. With them the task appears in LevelTask_Prompt instead of
             // LevelTask_Prompt2.
             f.game.prefs().SetInt("Primium_1", 1);
             f.game.prefs().SetInt("Primium_2", 1);
             f.Data().No_Of_Premium_Ingredients_added = {1, 2};
             f.Play(kCountedLevel);
         },
         "Canvas/LevelTask_Prompt"},
        {"continue offer",
         [](KitchenPrompts& f) {
             f.Data().SaveTutorial_Level(2, true);
             f.InPlay(kCountedLevel);
             f.CustomersGone(1);
         },
         "Canvas/WatchVideo_Prompt"},
        {"sorry over the continue offer",
         [](KitchenPrompts& f) {
             f.Data().SaveTutorial_Level(2, true);
             f.InPlay(kCountedLevel);
             f.CustomersGone(1);
             // Lets the continue offer finish opening, so the sorry prompt comes up over a
             // complete one.
             f.game.Advance(0.7);
             AdEngine::OnSorryPrompt.Raise();
         },
         "AdCanvas/AdSorryPrompt",
         "AdPanel",
         {{"AdPanel/AdTitle"}}},
        {"level failed",
         [](KitchenPrompts& f) {
             f.Data().SaveTutorial_Level(2, true);
             f.InPlay(kCountedLevel);
             f.CustomersGone(1);
             f.game.Advance(0.7);
             // Declining the offer is what leads to the failed prompt, which takes a while to
             // appear, hence the wait below.
             f.game.Click("Canvas/WatchVideo_Prompt/Panel/No_Btn");
             f.game.AdvanceUntil([&f] { return f.Hud().LevelFailed->activeSelf(); }, 5);
         },
         "Canvas/LevelFailed",
         "Panel",
         {{"Panel/Title"}}},
        {"results",
         [](KitchenPrompts& f) { f.Win(kCountedLevel, 400); },
         "Canvas/LevelComplete",
         "Panel",
         {{"Panel/LevelComplete_Text1", "Panel/LevelComplete_Text2"}}},
        {"booster panel",
         [](KitchenPrompts& f) {
             f.InPlay(kBoosterLevel);
             f.game.Click("Canvas/Booster_Btn_Image");
         },
         "Canvas/Booster_Prompt",
         "Panel",
         {{"Panel/Title"}}},
        {"purchase failed",
         [](KitchenPrompts& f) {
             VideoAdCallingInterface::configure = true;
             f.InPlay(kBoosterLevel);
             // Coins and gems are emptied after the level has started and before the purchase, so
             // Buy can't be paid for and the failure prompt opens.
             f.game.prefs().SetInt("TotalCoin", 0);
             f.game.prefs().SetInt("TotalGems", 0);
             f.game.Click("Canvas/Booster_Btn_Image");
             f.game.Advance(0.7);
             // The first click picks the booster, and the second presses the Buy button in that
             // booster's own sub-prompt.
             f.game.Click("Canvas/Booster_Prompt/Panel/NeverBurn");
             f.game.Click("Canvas/Booster_Prompt/Panel/NeverBurn/SubPrompt/Buy_btn");
         },
         "Canvas/PurchaseFail_prompt",
         "Panel",
         {{"Panel/Title"}}},
        // Last: the pause holds the game's time.
        {"pause",
         [](KitchenPrompts& f) {
             f.InPlay(kCountedLevel);
             f.game.Click("Canvas/Pause_btn");
         },
         "Canvas/Pause_Prompt",
         "Panel",
         {{"Panel/Title"}}},
    };
    for (const KitchenCase& c : cases) {
        CheckOpen<KitchenPrompts>(*this, game, c);
        // The game runs on into the next case, so an ad prompt left open would lie over the next
        // prompt. Find may return null when the prompt isn't there, and then there is nothing to
        // hide.
        for (const char* prompt : {"AdCanvas/AdSorryPrompt", "AdCanvas/AdLoadingPrompt"})
            if (engine::Object* o = game.Find(prompt)) o->SetActive(false);
    }
}

}  // namespace
