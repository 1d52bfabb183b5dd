// A new game played from its first screen on a fresh save, by taps only on what each lesson step points
// at, to the win of level 9; then no lesson sets in again.
#include <string>

#include "level/TutorialFixture.h"

namespace level_test {
namespace {

class NewGameTest : public TutorialTest {
protected:
    void SetUp() override {
        RegisterScreens();
        game().Load(screens::kFirstScreen);
    }
};

TEST_F(NewGameTest, EveryLessonIsTaughtInOrderByTapsAndNeverAgainOnceDone) {
    PlayNewGame();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Active(kNextButton));
    EXPECT_EQ(Stored("TotalLevel_Complete"), 9);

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

}  // namespace
}  // namespace level_test
