// The level's life cycle on the HUD: the task prompt for each finish mode and the premium ingredients,
// the start of play, the level timer, pause and resume (button, back key, application pause), and the
// exits through the loading screen to the menu or back into the level.
#include <set>
#include <string>
#include <vector>

#include "level/LevelFixture.h"
#include "level/LoadingScreenGamePlay.h"
#include "platform/Random.h"
#include "support/MapPlayer.h"

namespace level_test {
namespace {

using LevelFinish = level_table::LevelFinish;

constexpr int kCountedLevel = 1;  // 3 customers, goal 30
constexpr int kTimedLevel = 46;   // 230 seconds, goal 1000

TEST_F(LevelTest, TaskPromptTellsTheGoalByFinishMode) {
    struct Case {
        int level;
        const char* panel;
        std::string figure;
        std::string goal;
    };
    // The figure is the count shown large on the panel: 3 customers for the counted level, 230
    // seconds for the timed one. The goal text ends in WITH or WITHIN so that it reads on into
    // that figure.
    const Case cases[] = {
        {kCountedLevel, "Cust_based", "3", "30 COINS WITH"},
        {kTimedLevel, "Time_based", "230", "1000 COINS WITHIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Read before Play because both cases run in one test and the sound count carries over.
        // Only the difference shows that this prompt played the sound once.
        const int incoming = Sounds("PromptIncoming");
        UIManager& hud = Play(c.level);
        const UIManager::LevelTask2& task = hud.LevelTask_Prompt2;
        EXPECT_TRUE(task.Level_Task_Prompt2->activeSelf());
        EXPECT_FALSE(hud.LevelTask_Prompt.Level_Task_Prompt->activeSelf());
        EXPECT_TRUE(hud.isPrompt);
        EXPECT_FALSE(AccessVariables::isGamePlay);
        EXPECT_EQ(Sounds("PromptIncoming"), incoming + 1);
        EXPECT_EQ(task.Notebook_Prompt->currentState(), "In");
        // One comparison covers both directions: the panel named in the case must be active and
        // the other two must not. A prompt showing two panels at once fails here.
        for (const auto* panel : {&task.Cust_based, &task.Time_based, &task.Cust_Lost_based})
            EXPECT_EQ((*panel)->activeSelf(), (*panel)->name() == c.panel) << (*panel)->name();
        // The loop above matches panels by object name, so this pins the name that the timed case
        // relies on.
        EXPECT_EQ(task.Time_based->name(), "Time_based");
        engine::Object& shown = *game.Find(std::string("Canvas/LevelTask_Prompt2/Panel/") + c.panel);
        EXPECT_EQ(shown.GetChild(0)->Require<engine::Text>().text, c.figure);
        EXPECT_EQ(task.Earn_coin->text, c.goal);
        // Nothing of the HUD's play controls shows yet.
        EXPECT_FALSE(hud.Pause_btn->activeSelf());
        EXPECT_FALSE(hud.Booster_Btn_Image->activeSelf());
        EXPECT_FALSE(hud.LevelTimer->activeSelf());
        EXPECT_FALSE(hud.LevelCustomer->activeSelf());
    }
}

// Play itself takes the stock, before the prompt is closed: Primium_3 goes from 1 to 0 and
// Primium_5 from 2 to 1. The stock and the list of added ingredients must therefore be set before
// Play.
TEST_F(LevelTest, PremiumIngredientsShowOnThePromptAndUseOneStockUnitEach) {
    game.prefs().SetInt("Primium_3", 1);
    game.prefs().SetInt("Primium_5", 2);
    game.prefs().SetInt("Primium_1", 0);  // no stock: not used at all
    Data().No_Of_Premium_Ingredients_added = {3, 1, 5};
    UIManager& hud = Play(kCountedLevel);

    const UIManager::LevelTask& task = hud.LevelTask_Prompt;
    ASSERT_TRUE(task.Level_Task_Prompt->activeSelf());
    EXPECT_FALSE(hud.LevelTask_Prompt2.Level_Task_Prompt2->activeSelf());
    EXPECT_TRUE(task.Cust_based->activeSelf());
    EXPECT_EQ(task.Earn_coin->text, "30 COINS WITH");
    EXPECT_EQ(Stored("Primium_3"), 0);
    EXPECT_EQ(Stored("Primium_5"), 1);
    EXPECT_EQ(Stored("Primium_1"), 0);
    // The ingredient without stock is dropped from the list and the rest keep their order, {3, 1,
    // 5} becoming {3, 5}. That is why ingredient 5 takes the second icon below and the third stays
    // hidden.
    EXPECT_EQ(Data().No_Of_Premium_Ingredients_added, (std::vector<int>{3, 5}));

    // Two icons with one divider between them, each sized from its sprite.
    EXPECT_TRUE(task.Premium_Ingredien->activeSelf());
    EXPECT_EQ(task.Premium_Ingredient_1->sprite, "Food objects/3");
    EXPECT_EQ(task.Premium_Ingredient_2->sprite, "Food objects/5");
    EXPECT_EQ(task.Premium_Ingredient_1->object().localPosition(), (engine::Vec3{-47.3f, 1.8f, 0}));
    EXPECT_EQ(task.Premium_Ingredient_2->object().localPosition(), (engine::Vec3{33.6f, -1.3f, 0}));
    EXPECT_FALSE(task.Premium_Ingredient_3->object().activeSelf());
    EXPECT_TRUE(task.divider_1->object().activeSelf());
    EXPECT_EQ(task.divider_1->object().localPosition(), (engine::Vec3{-17.6f, -42.7f, 0}));
    EXPECT_FALSE(task.divider_2->object().activeSelf());
    const engine::Vec2 side = task.Premium_Ingredient_1->object().Require<engine::RectTransform>().size;
    // The longer side sets the scale, so a larger sprite is shrunk more: a longer side of 80 gives
    // 1 - 80 / 200 = 0.6. A side of 200 would shrink the icon to nothing.
    const float expected = 1 - std::max(side.x, side.y) / 200;
    EXPECT_FLOAT_EQ(task.Premium_Ingredient_1->object().localScale().x, expected);

    // The shine of the used ones shows once play begins.
    engine::Object& egg = *game.Find("Items/3");
    EXPECT_FALSE(egg.Child("Shine")->activeSelf());
    CloseTask();
    EXPECT_TRUE(egg.Child("Shine")->activeSelf());
}

TEST_F(LevelTest, ClosingTheTaskPromptBeginsPlayHalfASecondLater) {
    struct Case {
        int level;
        bool booster;
    };
    // Levels on both sides of the booster button's appearance: 1 and 8 play without it, 10 with
    // it. Play runs again for each case, so the HUD reference is taken inside the loop.
    for (const Case& c : {Case{kCountedLevel, false}, Case{8, false}, Case{10, true}}) {
        SCOPED_TRACE(c.level);
        UIManager& hud = Play(c.level);
        const int outgoing = Sounds("PromptOutgoing");
        game.Click("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
        // The two flags change at different moments. isGamePlay turns true with the click, while
        // isPrompt holds until the half second is over, so code that needs play to be really under
        // way must look at both.
        EXPECT_TRUE(AccessVariables::isGamePlay);
        EXPECT_TRUE(hud.isPrompt);
        EXPECT_EQ(Sounds("PromptOutgoing"), outgoing + 1);
        // 0.45 and then 0.1 more seconds bracket the half second: at 0.45 the prompt's object is
        // already gone but isPrompt still holds, and at 0.55 play has begun.
        game.Advance(0.45);
        EXPECT_FALSE(hud.LevelTask_Prompt2.Level_Task_Prompt2->activeSelf());  // its clip has played
        EXPECT_TRUE(hud.isPrompt);
        game.Advance(0.1);
        EXPECT_FALSE(hud.isPrompt);
        EXPECT_EQ(Level().KitchenDoor->Require<engine::Animator>().currentState(), "ShutterOpen 1");
        EXPECT_TRUE(hud.Pause_btn->activeSelf());
        EXPECT_EQ(hud.Booster_Btn_Image->activeSelf(), c.booster);
        EXPECT_TRUE(hud.LevelCustomer->activeSelf());
        EXPECT_EQ(hud.RemainingCust_Text->text, std::to_string(Level().Total_Customer));
        EXPECT_FALSE(hud.LevelTimer->activeSelf());
        // The stands and machines new in this level show their markers.
        for (const engine::Ref<engine::Object>& item : Level().NewItems)
            EXPECT_TRUE(item->Child("ItemUnlock")->activeSelf()) << item->name();
    }
}

TEST_F(LevelTest, LevelNineStartsTheBoosterTutorialUntilItIsStored) {
    UIManager& hud = Play(9);
    CloseTask();
    EXPECT_TRUE(hud.Booster_Btn_Image->activeSelf());
    EXPECT_TRUE(MainMenu::isTutorial);
    EXPECT_EQ(MainMenu::tuto_Count, 41);

    // isTutorial is static and survives the second Play. Without this reset, the flag left by the
    // first run would fail the last check even if no lesson had started.
    MainMenu::isTutorial = false;
    Data().SaveTutorial_Level(9, true);
    Play(9);
    CloseTask();
    EXPECT_FALSE(MainMenu::isTutorial);
}

TEST_F(LevelTest, LevelTimerCountsDownHalfClosesTheDoorOnceAndEndsTheLevel) {
    UIManager& hud = Play(kTimedLevel);
    game.Click("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
    // A second press while the prompt closes starts nothing twice: the timer runs at one speed.
    game.Click("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
    game.Advance(0.5);
    game.Frame();
    EXPECT_TRUE(hud.LevelTimer->activeSelf());
    // 230 seconds is 3:50, and the label drops fractions, so it shows 03:49 as soon as any time
    // has passed. The same rounding down gives 00:29 further on, at just under 29.9 seconds.
    EXPECT_EQ(hud.LevelTimer_text->text, "03:49");
    const float atStart = AccessVariables::LevelTime;
    game.Advance(10);
    // This is also the proof for the double press: two countdowns running together would have
    // taken about 20 seconds off here instead of 10.
    EXPECT_NEAR(AccessVariables::LevelTime, atStart - 10, 0.05);

    // Opening a prompt other than the pause does not stop the timer.
    hud.isPrompt = true;
    hud.IsBooterPrompt = true;
    game.Advance(1);
    EXPECT_NEAR(AccessVariables::LevelTime, atStart - 11, 0.05);
    // Only the flags were raised, with no prompt object behind them, so they are lowered by hand
    // to let the rest of the level run as ordinary play.
    hud.isPrompt = false;
    hud.IsBooterPrompt = false;

    // About 219 seconds are left at this point, so reaching 29.9 takes some 189 more and the limit
    // of 240 leaves room.
    game.AdvanceUntil([] { return AccessVariables::LevelTime < 29.9f; }, 240);
    auto& door = Level().KitchenDoor->Require<engine::Animator>();
    EXPECT_TRUE(Level().isShutter);
    EXPECT_EQ(door.currentState(), "ShutterHalfClose 1");
    EXPECT_EQ(hud.LevelTimer_text->text, "00:29");
    // The door is put back to open by hand while the time is still under the half-close mark. If
    // the closing were triggered again on a later frame, the state would change within the next
    // five seconds.
    door.Play("ShutterOpen 1");
    game.Advance(5);
    EXPECT_EQ(door.currentState(), "ShutterOpen 1");  // once only

    // Roughly 25 seconds remain after the wait above, which the limit of 30 covers.
    game.AdvanceUntil([] { return !AccessVariables::isGamePlay; }, 30);
    EXPECT_TRUE(hud.isTimeFinish);
    EXPECT_FALSE(hud.LevelTimer->activeSelf());
    game.Frame();
    EXPECT_TRUE(game.world().FindAllWithTag("customer").empty());
    EXPECT_EQ(door.currentState(), "ShutterDown 1");
    EXPECT_FALSE(hud.WatchVideo_Prompt->activeSelf());  // a time-based level never offers to continue
    game.Advance(1.1);
    EXPECT_TRUE(hud.LevelFailed->activeSelf());
}

TEST_F(LevelTest, PauseFreezesTheTimerAndTheKitchenUntilResumed) {
    Ads().bannerPriority = {3};
    UIManager& hud = Play(kTimedLevel);
    CloseTask();
    game.Click("Canvas/Pause_btn");
    EXPECT_EQ(game.world().timeScale(), 0);
    EXPECT_TRUE(AccessVariables::isGamePause);
    EXPECT_TRUE(hud.isPrompt);
    EXPECT_TRUE(hud.Pause_Prompt->activeSelf());
    EXPECT_FALSE(hud.Pause_btn->activeSelf());
    EXPECT_FALSE(hud.Booster_Btn_Image->activeSelf());
    EXPECT_TRUE(Ads().is_banner);

    game.Frames(2);
    // The values are read once the pause is in force and compared exactly afterwards, with no
    // tolerance, so even one frame of countdown or one new customer during the 20 seconds fails
    // the test.
    const float time = AccessVariables::LevelTime;
    const int generated = Level().Customer_Genrated;
    game.Advance(20);
    EXPECT_EQ(AccessVariables::LevelTime, time);
    EXPECT_EQ(Level().Customer_Genrated, generated);

    game.Click("Canvas/Pause_Prompt/Panel/Resume_Btn");
    EXPECT_EQ(game.world().timeScale(), 1);
    EXPECT_FALSE(AccessVariables::isGamePause);
    EXPECT_FALSE(hud.isPrompt);
    EXPECT_FALSE(hud.Pause_Prompt->activeSelf());
    EXPECT_TRUE(hud.Pause_btn->activeSelf());
    EXPECT_TRUE(hud.Booster_Btn_Image->activeSelf());  // level 46
    EXPECT_FALSE(Ads().is_banner);
    game.Advance(1);
    // The countdown resumes from the frozen value: the 20 seconds spent in the pause are not
    // caught up, only the one second since resuming is taken off.
    EXPECT_NEAR(AccessVariables::LevelTime, time - 1, 0.05);
}

TEST_F(LevelTest, BackKeyResumesAndClosesTheBoosterPromptUnlessABoosterFlies) {
    UIManager& hud = Play(kTimedLevel);
    CloseTask();
    game.Click("Canvas/Pause_btn");
    game.PressBack();
    EXPECT_FALSE(hud.Pause_Prompt->activeSelf());
    EXPECT_EQ(game.world().timeScale(), 1);

    // A booster prompt with one booster flying in.
    engine::Object& canvas = game.Get("Canvas");
    // The test builds the prompt and the flying booster itself and raises both flags, so the back
    // key meets this state without a real booster purchase. An active FaseCooking_Move is what
    // stands for a booster in flight.
    hud.Booster_Prompt = &game.world().Create("Booster_Prompt", &canvas);
    hud.Booster_Animation.FaseCooking_Move = &game.world().Create("FaseCooking_Move", &canvas);
    hud.isPrompt = hud.IsBooterPrompt = true;
    game.PressBack();
    EXPECT_TRUE(hud.Booster_Prompt->activeSelf());
    EXPECT_TRUE(hud.IsBooterPrompt);

    // Nothing else changes between the two presses, so the flying object alone is what held the
    // prompt open.
    hud.Booster_Animation.FaseCooking_Move->SetActive(false);
    game.PressBack();
    EXPECT_FALSE(hud.Booster_Prompt->activeSelf());
    EXPECT_FALSE(hud.IsBooterPrompt);
    EXPECT_FALSE(hud.isPrompt);

    // While a lesson's hint shows the key does nothing; a lesson that shows nothing and waits for no
    // control leaves it as outside a lesson.
    game.Click("Canvas/Pause_btn");
    // The lesson is switched on only after the pause prompt is open, because the pause button does
    // nothing during a tutorial.
    MainMenu::isTutorial = true;
    hud.Tutorial_Prompt->SetActive(true);
    hud.Tutorial_Arrow->SetActive(true);
    game.PressBack();
    EXPECT_TRUE(hud.Pause_Prompt->activeSelf());
    // Hiding Tutorial_Prompt is enough to give the key back its effect. isTutorial stays true, so
    // the lesson flag by itself does not block it.
    hud.Tutorial_Prompt->SetActive(false);
    game.PressBack();
    EXPECT_FALSE(hud.Pause_Prompt->activeSelf());
}

TEST_F(LevelTest, ApplicationPauseOpensThePausePromptOnlyWithoutAPrompt) {
    UIManager& hud = Play(kCountedLevel);
    game.SetPaused(true);
    game.SetPaused(false);
    EXPECT_FALSE(hud.Pause_Prompt->activeSelf());  // the task prompt is open
    CloseTask();
    game.SetPaused(true);
    EXPECT_TRUE(hud.Pause_Prompt->activeSelf());
    EXPECT_EQ(game.world().timeScale(), 0);
    game.SetPaused(false);  // either direction; a prompt is open now
    EXPECT_TRUE(hud.Pause_Prompt->activeSelf());
}

TEST_F(LevelTest, MenuExitFromThePauseLeavesThroughTheLoadingScreen) {
    Data().No_Of_Premium_Ingredients_added = {3};
    game.prefs().SetInt("Primium_3", 4);
    UIManager& hud = Play(kTimedLevel);
    CloseTask();
    // Set to a nonzero value so that the check for 0 below proves that leaving resets it.
    UIManager::gameovercounter = 1;
    game.Click("Canvas/Pause_btn");
    game.Click("Canvas/Pause_Prompt/Panel/MainMenu_Btn");
    EXPECT_EQ(game.world().timeScale(), 1);
    EXPECT_TRUE(GameData::isNextLevel);
    EXPECT_EQ(UIManager::gameovercounter, 0);
    EXPECT_FALSE(AccessVariables::isGamePause);
    EXPECT_FALSE(hud.isPrompt);
    EXPECT_TRUE(Data().No_Of_Premium_Ingredients_added.empty());
    EXPECT_FALSE(hud.Pause_Prompt->activeSelf());
    ASSERT_TRUE(hud.Loading_Screen->activeSelf());
    EXPECT_FALSE(hud.ComboPrompt->activeSelf());

    auto& loading = hud.Loading_Screen->Require<LoadingScreenGamePlay>();
    game.Frame();  // its first step
    EXPECT_LT(loading.Bar->fillAmount(), 0.01);
    // The hint is picked at random, so the text is looked up among the known tips instead of being
    // compared with one of them.
    bool known = false;
    for (std::string_view tip : LoadingScreenGamePlay::kTips)
        known = known || loading.LoadingText->text == tip;
    EXPECT_TRUE(known) << loading.LoadingText->text;
    // The bar fills in about three seconds, so 1.5 seconds bring it to half. At 2.9 seconds the
    // kitchen is still the current screen, and at 3.0 the menu has replaced it.
    game.Advance(1.5);
    EXPECT_NEAR(loading.Bar->fillAmount(), 0.5, 0.05);
    game.Advance(1.4);
    EXPECT_EQ(game.world().screenName(), screens::kWorkStart);
    game.Advance(0.1);
    EXPECT_EQ(game.world().screenName(), screens::kMainMenu);
}

TEST_F(LevelTest, EveryLoadingHintCanShow) {
    UIManager& hud = Play(kCountedLevel);
    hud.Loading_Screen->SetActive(true);
    auto& loading = hud.Loading_Screen->Require<LoadingScreenGamePlay>();
    std::set<std::string> seen;
    // Repeated picks stand in for a check of the random choice: with 10 tips, for example, the
    // chance that a given one is missed in 200 even picks is 0.9 to the power 200, less than one
    // in a billion.
    for (int i = 0; i < 200; ++i) {
        loading.SetLoadingText();
        seen.insert(loading.LoadingText->text);
    }
    EXPECT_EQ(seen.size(), LoadingScreenGamePlay::kTips.size());
}

TEST_F(LevelTest, ReplayLoadsTheLevelAfreshWithoutPremiumIngredients) {
    Data().No_Of_Premium_Ingredients_added = {3};
    game.prefs().SetInt("Primium_3", 4);
    Win(kCountedLevel, 40);
    MainMenu::isTutorial = false;  // the win hands level 1 over to the tutorial
    UIManager::gameovercounter = 1;
    // The Ref turns false when the HUD it points to is destroyed, which shows that replay really
    // rebuilt the screen. A plain reference could not be tested after the reload, so the new HUD
    // is fetched again below.
    engine::Ref<UIManager> first = &Hud();
    game.Click("Canvas/LevelComplete/Panel/LevelComplete_Replay_Btn");
    game.Frame();
    EXPECT_FALSE(first);
    UIManager& again = game.Comp<UIManager>("Canvas");
    EXPECT_EQ(UIManager::gameovercounter, 0);
    EXPECT_TRUE(again.LevelTask_Prompt2.Level_Task_Prompt2->activeSelf());
    // The stock was 4 and the first attempt took one. A replay that kept the ingredient would have
    // left 2.
    EXPECT_EQ(Stored("Primium_3"), 3);  // used once, by the first attempt only
    EXPECT_EQ(AccessVariables::LevelValue, kCountedLevel);
}

TEST_F(LevelTest, TutorialLimitsTheExits) {
    struct Case {
        const char* button;
        int step;
        bool leaves;
        int stepAfter;
    };
    // Whether a button leaves depends on the lesson step: Home does at 25 and 36 but not at 13,
    // Next at 13 and 25 but not at 20, and Replay not at 25. Leaving moves the lesson on by one
    // step, and a refused click keeps the step.
    const Case cases[] = {
        {"LevelComplete_Home_Btn", 25, true, 26},    {"LevelComplete_Home_Btn", 36, true, 37},
        {"LevelComplete_Home_Btn", 13, false, 13},   {"LevelComplete_Next_Btn", 13, true, 14},
        {"LevelComplete_Next_Btn", 25, true, 26},    {"LevelComplete_Next_Btn", 20, false, 20},
        {"LevelComplete_Replay_Btn", 25, false, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.step));
        Data().SaveTutorial_Level(2, true);
        Data().SaveTutorial_Card(2);
        Win(4, 100);
        MainMenu::BeginTutorial(c.step);
        // Both flags are static and stay set from the case before, so they are cleared ahead of
        // the click. Otherwise a refused exit that follows a successful one would appear to have
        // left.
        GameData::isNextLevel = false;
        GameData::Level_win_Next = false;
        game.Click(std::string("Canvas/LevelComplete/Panel/") + c.button);
        game.Frame();
        // Holds for the leaving cases too, since the loading screen covers the kitchen for about
        // three seconds before the screen changes.
        EXPECT_EQ(game.world().screenName(), screens::kWorkStart);
        EXPECT_EQ(Hud().Loading_Screen->activeSelf(), c.leaves);
        EXPECT_EQ(GameData::isNextLevel, c.leaves);
        EXPECT_EQ(MainMenu::tuto_Count, c.stepAfter);
        // Next always hands the following level to the map.
        EXPECT_EQ(GameData::Level_win_Next, std::string(c.button) == "LevelComplete_Next_Btn");
        MainMenu::isTutorial = false;
    }
    // Outside a tutorial the pause button works, inside it does nothing.
    Play(kCountedLevel);
    CloseTask();
    MainMenu::isTutorial = true;
    game.Click("Canvas/Pause_btn");
    EXPECT_FALSE(Hud().Pause_Prompt->activeSelf());
}

// The menu starts an unlocked level through its prompt's Play button, the loading screen and "Blank".
TEST_F(LevelTest, TheMenuStartsAnUnlockedLevelThroughBlank) {
    // Raised before the menu loads so that the test can follow when it falls: still true right
    // after the Play button, false once the kitchen is reached.
    GameData::isNextLevel = true;
    game.Load(screens::kMainMenu);
    game.Frame();
    // The array is indexed by level minus one, so entry 0 being 1 means level 1 is open and entry
    // 1 being 0 means level 2 is locked.
    ASSERT_EQ(GameData::LevelArray[0], 1);
    ASSERT_EQ(GameData::LevelArray[1], 0);
    // The locked level is tried first, while no prompt is open yet, so a prompt found active
    // afterwards could only come from this tap.
    testing_support::ChooseOnMap(game, 2);
    EXPECT_FALSE(Active("Canvas/LevelPlay_Prompt")) << "level 2 is locked";
    EXPECT_FALSE(Active("Canvas/MachineBuy_Prompt"));

    testing_support::ChooseOnMap(game, 1);
    EXPECT_EQ(Levels::levelclick_value, 1);
    EXPECT_EQ(game.Comp<MainMenu>("Canvas").ChosenLevel, 1);
    game.Click("Canvas/LevelPlay_Prompt/Panel/Play_Btn");
    EXPECT_TRUE(GameData::isNextLevel) << "until the loading screen's end";
    // The limit is the loading screen's three seconds plus a little for the passage through the
    // screen in between.
    game.AdvanceUntil([this] { return game.world().screenName() == screens::kWorkStart; }, 3.2);
    EXPECT_FALSE(GameData::isNextLevel);
    EXPECT_EQ(AccessVariables::LevelValue, 1) << "the kitchen plays the level chosen on the map";
    EXPECT_TRUE(game.Comp<UIManager>("Canvas").LevelTask_Prompt2.Level_Task_Prompt2->activeSelf());
}

}  // namespace
}  // namespace level_test
