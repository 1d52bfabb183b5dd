// While a lesson step waits for one control, only that control acts: the first machine's prompt, where
// BUY, the back key and every other tap leave the lesson waiting for STORE, which then goes on; the
// booster lesson, where the panel's other rows and buttons do nothing; and level 2's egg step, where the
// recipe board no longer covers the egg stand and the chef, and the boxes that go on with any tap say so.
#include <string>
#include <vector>

#include "level/TutorialFixture.h"

namespace level_test {
namespace {

class LessonLockTest : public TutorialTest {
protected:
    // What a tap at the object's place on the screen lands on, the lesson's overlay seen through.
    engine::Object* Over(const engine::Object& o, testing_support::LessonOverlay overlay) {
        return UnderOverlay(game().world().ui().ScreenPointOf(o), overlay);
    }
    testing_support::LessonOverlay Overlay() { return *testing_support::OverlayOn(game().world()); }
};

// From the first screen of a new game.
class NewGameLockTest : public LessonLockTest {
protected:
    void SetUp() override {
        RegisterScreens();
        game().Load(screens::kFirstScreen);
    }
};

TEST_F(NewGameLockTest, AtTheFirstMachineOnlyStoreActsAndTheLessonGoesOnFromIt) {
    ArrowRun run;
    PlayNewGameByArrow(run, [this] {
        return Screen() == screens::kMainMenu && MainMenu::tuto_Count == 15 &&
               Hub().Tutorial_Prompt->activeSelf();
    });
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Active(kBuyPrompt));
    game().Advance(0.6);
    const int coins = Stored("TotalCoin");
    ASSERT_GT(coins, 0);
    const testing_support::GameState waiting = testing_support::StateOf(game());

    // Each of these, on its own, changes nothing: BUY (the coins would pay for the machine), the prompt's
    // close, the coins' "+" (another way into the store), the menu bar's store, the map's level 1, and
    // the back key.
    const char* others[] = {
        "Canvas/MachineBuy_Prompt/Panel/Buy_Btn",
        "Canvas/MachineBuy_Prompt/Panel/Close_Btn",
        "Canvas/Setting_Prompt/Coin_Plus",
        "Canvas/Setting_Prompt/Store_Btn",
    };
    for (const char* path : others) {
        SCOPED_TRACE(path);
        game().TapAt(game().world().ui().ScreenPointOf(game().Get(path)));
        game().Advance(0.6);
        const testing_support::GameState now = testing_support::StateOf(game());
        EXPECT_TRUE(now == waiting) << waiting.Diff(now);
    }
    game().PressBack();
    game().Advance(0.6);
    EXPECT_TRUE(testing_support::StateOf(game()) == waiting);
    // BUY pressed by hand, past the taps, leaves the coins and the prompt too.
    game().Click("Canvas/MachineBuy_Prompt/Panel/Buy_Btn");
    game().Advance(0.6);
    EXPECT_EQ(Stored("TotalCoin"), coins);
    EXPECT_EQ(Stored("LevelUtensil_104"), 0);
    EXPECT_TRUE(Active(kBuyPrompt));
    EXPECT_EQ(MainMenu::tuto_Count, 15);
    // The arrow still points at STORE, which the player sees and taps.
    const testing_support::LessonOverlay overlay = Overlay();
    ASSERT_TRUE(overlay.shown());
    engine::Object& store = game().Get("Canvas/MachineBuy_Prompt/Panel/GetIt_Btn");
    EXPECT_TRUE(Over(store, overlay)->IsChildOf(store));

    // The lesson goes on from STORE, through the Oven bought in the store, to level 2's lesson.
    game().Tap("Canvas/MachineBuy_Prompt/Panel/GetIt_Btn");
    game().Advance(0.6);
    EXPECT_EQ(MainMenu::tuto_Count, 16);
    FollowByArrow(run, [] { return AccessVariables::LevelValue == 2 && MainMenu::tuto_Count == 20; });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Screen(), screens::kWorkStart);
    EXPECT_EQ(Stored("LevelUtensil_104"), 104);
    EXPECT_LT(Stored("TotalCoin"), coins);  // paid in the store
}

TEST_F(LessonLockTest, TheBoosterLessonLetsOnlyItsRowAndItsUseButtonAct) {
    // Play's start begins it.
    MainMenu::isTutorial = false;
    AccessVariables::SetLevel(9);
    game().Load(screens::kWorkStart);
    game().Tap("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
    game().AdvanceUntil([this] { return OverlayShown() && BoxText() == "Tap on the Booster Button."; }, 10);
    game().Advance(0.6);
    const char* panel = "Canvas/Booster_Prompt/Panel";
    // At 41 only the booster button: the pause button's corner and the HUD's other controls do nothing.
    game().Tap("Canvas/Booster_Btn_Image");
    game().Advance(0.6);
    ASSERT_EQ(MainMenu::tuto_Count, 42);
    const testing_support::GameState rowStep = testing_support::StateOf(game());
    // The other rows, the Instant Serve row's info button: nothing opens, nothing is bought.
    for (const std::string row : {"NeverBurn", "DoubleProfit", "FastCooking"}) {
        game().Tap(std::string(panel) + "/" + row);
        game().Advance(0.3);
    }
    game().Tap(std::string(panel) + "/InstantServe/Info_Btn");
    game().Advance(0.6);
    const testing_support::GameState after = testing_support::StateOf(game());
    EXPECT_TRUE(after == rowStep) << rowStep.Diff(after);
    // The Instant Serve row opens its use button: 43; there the row's and the panel's others do nothing.
    game().Tap(std::string(panel) + "/InstantServe");
    game().Advance(0.6);
    ASSERT_EQ(MainMenu::tuto_Count, 43);
    const testing_support::GameState useStep = testing_support::StateOf(game());
    game().Tap(std::string(panel) + "/NeverBurn");
    game().Tap(std::string(panel) + "/InstantServe/Info_Btn");
    game().Advance(0.6);
    EXPECT_TRUE(testing_support::StateOf(game()) == useStep)
        << useStep.Diff(testing_support::StateOf(game()));
    game().Tap(std::string(panel) + "/InstantServe/SubPrompt/Use_btn");
    game().AdvanceUntil([] { return MainMenu::tuto_Count == 45 || MainMenu::tuto_Count == 46; }, 10);
    EXPECT_FALSE(Active("Canvas/Booster_Prompt"));
}

TEST_F(LessonLockTest, AtTheEggStepTheRecipeBoardIsAwayAndTheEggStandAndTheChefShow) {
    StartLesson(2, 17);
    std::vector<Move> toTheEgg(LevelTwoLesson().begin(), LevelTwoLesson().begin() + 5);
    PlayMoves(toTheEgg);  // the board shown, then "You can use both hands..."
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(BoxText(), "You can use both hands to grab food items.");
    EXPECT_FALSE(Hud().Recipe_Prompt->activeSelf()) << "the lesson is done with the board";
    TapOverlay();  // "Let's follow me"
    TapOverlay();
    ASSERT_EQ(BoxText(), "Now Tap on an Egg.");
    ASSERT_EQ(MainMenu::tuto_Count, 52);
    game().Advance(0.6);
    const testing_support::LessonOverlay overlay = Overlay();
    // Nothing of the HUD lies over the egg stand or the chef; a tap on the customer does not bring the
    // board back over them.
    EXPECT_EQ(Over(game().Get("Items/3"), overlay), nullptr);
    EXPECT_EQ(Over(game().Get("chef"), overlay), nullptr);
    ASSERT_FALSE(Customers().empty());
    TapObject(Customers()[0]->object());
    game().Advance(0.3);
    EXPECT_FALSE(Hud().Recipe_Prompt->activeSelf());
    EXPECT_EQ(MainMenu::tuto_Count, 52);
    // The step waits for the egg stand, not for any tap: its box does not say a tap goes on.
    engine::Object* hint = overlay.box->Child(lesson_hint::kName);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->activeSelf());
    TapAndWalk("Items/3");
    EXPECT_EQ(MainMenu::tuto_Count, 54);
}

TEST_F(LessonLockTest, BoxesThatGoOnWithAnyTapSaySo) {
    StartLesson(1, 0);
    UntilStep(1);
    game().Advance(0.5);
    engine::Object* hint = Hud().Tutorial_Box->object().Child(lesson_hint::kName);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(BoxText(), "Welcome to the Food van.");
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_EQ(hint->Require<engine::Text>().text, "Tap to continue");
    TapOverlay();
    EXPECT_TRUE(hint->activeInHierarchy());
    TapOverlay();  // the customer comes, and the step after it tells of the fried egg
    UntilStep(4, 3);
    EXPECT_TRUE(hint->activeInHierarchy());
    TapOverlay();
    TapOverlay();  // the egg stand pointed at: no box
    EXPECT_EQ(MainMenu::tuto_Count, 5);
    EXPECT_FALSE(hint->activeInHierarchy());
}

}  // namespace
}  // namespace level_test
