// A new game played from its first screen on a fresh save as a player follows the lessons: each lesson
// step by a tap where its arrow or ring points (or on its box where a tap anywhere goes on), through the
// hit test, and the levels in between cooked by the scripted player; to the win of level 9, after which
// no lesson sets in again. A second run presses, at every step that waits for one control, every other
// control the screen shows, and nothing happens.
#include <string>
#include <vector>

#include "level/TutorialFixture.h"

namespace level_test {
namespace {

// The lessons' texts in the order a new game shows them.
const std::vector<std::string>& LessonTexts() {
    static const std::vector<std::string> texts = {
        // Level 1.
        "Welcome to the Food van.",
        "Let's make some new recipes.",
        "Here comes a customer who wants a fried Egg.",
        "Now, follow the instructions to make it.",
        "Please wait till it get ready to serve.",
        "Now Serve it to the customer.",
        "Well done..!! you did a great job.",
        "Tap to continue",
        // Level 2.
        "New item added to your kitchen.",
        "Tap on customer to view recipe board. ",
        "You can use both hands to grab food items.",
        "Let's follow me",
        "Now Tap on an Egg.",
        "Thats great !!!",
        "wait till it's preparing.",
        "Now your dish is ready",
        "Your dish is burnt",
        "Now pick it up & put it into trash.",
        "Congrats !\nNow you can start your journey.",
        "Now you have sufficient potato premium cards ",
        // Level 3's prompt, and level 3.
        "Now you have a premium Ingredient. you can use it to earn extra profit.",
        "Shining item indicates that you have a active premium ingredient.",
        "Combo bar makes you earn more profit",
        "Earn more coins by serving continously before combo bar runs out",
        // Level 4.
        "Hi !!\nWelcome again !",
        "Let'me show you some tips.\nFollow Me.",
        "Pick a tomato.",
        "Put it on Chopping board.",
        "Pick an egg.",
        "Tap on the chopping board to pick the item back.",
        "Now Continue..",
        // Level 8's win, and level 9.
        "Now you have sufficient Instant Serve Booster cards ",
        "Tap on the Booster Button.",
        "Now Instant Serve Booster is Activate.",
    };
    return texts;
}

class NewGameTest : public TutorialTest {
protected:
    void SetUp() override {
        RegisterScreens();
        game().Load(screens::kFirstScreen);
    }

    // Every lesson's end is stored, and the machines and cards it gave.
    void ExpectLessonsDone() {
        for (const char* key : {"Tutorial_Level_1", "Tutorial_Level_2", "Tutorial_Level_3",
                                "Tutorial_Level_4", "Tutorial_Level_9", "StoryFinish", "Achivement_1"})
            EXPECT_EQ(Stored(key), 1) << key;
        EXPECT_EQ(Stored("Tutorial_Card"), 22);
        EXPECT_EQ(Stored("LevelUtensil_104"), 104);
        EXPECT_EQ(Stored("TotalLevel_Complete"), 9);
        EXPECT_FALSE(MainMenu::isTutorial);
    }
};

TEST_F(NewGameTest, EveryLessonIsPlayedWhereItsArrowPointsAndNeverTaughtAgainOnceDone) {
    ArrowRun run;
    PlayNewGameByArrow(run);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(run.texts, LessonTexts());
    std::string misdirected;
    for (const std::string& m : run.misdirected) misdirected += "\n  " + m;
    EXPECT_TRUE(run.misdirected.empty())
        << "steps that point elsewhere than at what they wait for:" << misdirected;
    ExpectLessonsDone();
    EXPECT_TRUE(Active(kNextButton));

    // The lessons' levels played again: no step.
    for (int level : {1, 2, 3, 4, 9}) {
        SCOPED_TRACE("level " + std::to_string(level) + " again");
        game().Tap("Canvas/LevelComplete/Panel/LevelComplete_Home_Btn");
        BackToTheMenu();
        testing_support::SettleMap(game());
        if (Active(kLevelPrompt)) game().Tap(std::string(kLevelPrompt) + "/Close_Btn");
        game().Advance(0.5);
        ChooseOnMap(level);
        ASSERT_TRUE(Active(kLevelPrompt));
        EXPECT_FALSE(MainMenu::isTutorial);
        game().Tap(std::string(kLevelPrompt) + "/Play_Btn");
        IntoTheKitchen();
        game().Advance(5);
        EXPECT_FALSE(MainMenu::isTutorial);
        EXPECT_FALSE(OverlayShown());
        FinishLevel();
    }
    // A new start of the program: the title, then the map, with no lesson.
    Restart();
    GameData::isNextLevel = false;
    game().Load(screens::kMainMenu);
    game().AdvanceUntil([this] { return !Active("Canvas/Title_Prompt"); }, 10);
    game().Advance(1);
    EXPECT_TRUE(Active("Canvas/LevelScreen"));
    EXPECT_FALSE(MainMenu::isTutorial);
    EXPECT_FALSE(Hub().Tutorial_Prompt->activeSelf());
}

TEST_F(NewGameTest, AtEveryStepThatWaitsForOneControlEveryOtherControlDoesNothing) {
    ArrowRun run;
    run.pressOthers = true;
    PlayNewGameByArrow(run);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run.texts, LessonTexts());
    ExpectLessonsDone();
    // Among them the machine-buy prompt's BUY and close while the lesson waits for its STORE, the menu
    // bar's controls while it waits for the map, and the results panel's Home while it waits for Next.
    auto pressed = [&run](const std::string& what) {
        return std::find(run.pressed.begin(), run.pressed.end(), what) != run.pressed.end();
    };
    EXPECT_TRUE(pressed("15 Canvas/MachineBuy_Prompt/Panel/Buy_Btn"));
    EXPECT_TRUE(pressed("15 Canvas/MachineBuy_Prompt/Panel/Close_Btn"));
    EXPECT_TRUE(pressed("14 Canvas/Setting_Prompt/Store_Btn"));
    EXPECT_TRUE(pressed("13 Canvas/LevelComplete/Panel/LevelComplete_Home_Btn"));
}

}  // namespace
}  // namespace level_test
