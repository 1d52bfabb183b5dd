// The lesson box's slides, mirror and move at the steps that give them, checked against the steps
// themselves.
#include <string>
#include <vector>

#include "level/LevelFixture.h"
#include "level/TutorialFixture.h"
#include "platform/Animation.h"

namespace level_test {
namespace {

class LessonBoxTest : public TutorialTest {
protected:
    engine::Object& Box() { return Hud().Tutorial_Box->object(); }
    std::string Clip() { return Hud().Tutorial_Box->currentClip(); }
    float BoxScaleX() { return Box().localScale().x; }
    float BoxChildScaleX() { return Box().GetChild(0)->localScale().x; }
};

// Level 3's combo steps slide the box in from the right; the second of them mirrors the box and its first
// child, and the box stays mirrored after the lesson.
TEST_F(LessonBoxTest, TheComboStepsSlideFromTheRightAndTheSecondMirrorsTheBox) {
    StartLesson(3, 32);
    const std::vector<Move>& lesson = LevelThreeLesson();
    ASSERT_GE(lesson.size(), 9u);
    // Step 32 slides its box in from the left, unmirrored.
    game().AdvanceUntil([this] { return MainMenu::tuto_Count == 33; }, 30);
    EXPECT_EQ(Clip(), "Box_left_to_right");
    EXPECT_EQ(BoxScaleX(), 1);
    // Up to step 72 shown (the customer served).
    PlayMoves({lesson.begin(), lesson.begin() + 9});
    ASSERT_EQ(MainMenu::tuto_Count, 73);
    EXPECT_TRUE(Box().activeSelf());
    EXPECT_EQ(Clip(), "Box_right_to_left");
    EXPECT_EQ(BoxScaleX(), 1) << "step 72 does not mirror the box";
    EXPECT_EQ(BoxChildScaleX(), 1);

    TapOverlay();  // step 73
    ASSERT_EQ(MainMenu::tuto_Count, 34);
    EXPECT_EQ(BoxText(), "Earn more coins by serving continously before combo bar runs out");
    EXPECT_TRUE(Box().activeSelf());
    EXPECT_EQ(Clip(), "Box_right_to_left");
    EXPECT_EQ(Box().localScale(), engine::Vec3(-1, 1, 1));
    EXPECT_EQ(Box().GetChild(0)->localScale(), engine::Vec3(-1, 1, 1));

    TapOverlay();  // step 34: the lesson ends
    EXPECT_FALSE(MainMenu::isTutorial);
    EXPECT_EQ(BoxScaleX(), -1) << "the box keeps its mirror";
    EXPECT_EQ(BoxChildScaleX(), -1);
}

// Level 9's first step slides the box in from the right; level 4's steps slide it from the left, unmirrored.
TEST_F(LessonBoxTest, TheBoosterButtonStepSlidesFromTheRightAndLevelFoursFromTheLeft) {
    game().prefs().SetInt("Tutorial_Level_1", 1);
    MainMenu::isTutorial = false;
    AccessVariables::SetLevel(9);
    game().Load(screens::kWorkStart);
    game().Tap("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
    game().AdvanceUntil([this] { return MainMenu::tuto_Count == 41 && OverlayShown(); }, 10);
    game().Advance(0.05);
    EXPECT_EQ(BoxText(), "Tap on the Booster Button.");
    EXPECT_EQ(Clip(), "Box_right_to_left");
    EXPECT_EQ(BoxScaleX(), 1);

    Restart();
    StartLesson(4, 81);
    PlayMoves({LevelFourLesson().begin(), LevelFourLesson().begin() + 3});
    EXPECT_EQ(BoxText(), "Pick a tomato.");
    EXPECT_EQ(Clip(), "Box_left_to_right");
    EXPECT_EQ(BoxScaleX(), 1);
}

// On level 2's panel the awarded cards' step slides the box in; the next step hides it and moves it
// straight to its new place (no slide), with the label telling the player to go on.
TEST_F(LessonBoxTest, TheStepAfterTheAwardedCardsMovesTheHiddenBoxWithoutASlide) {
    game().prefs().SetInt("Tutorial_Level_1", 1);
    game().prefs().SetInt("Tutorial_Level_2", 1);
    WinLevel(2, 100);
    ASSERT_EQ(MainMenu::tuto_Count, 25) << "the awarded cards' step has shown";
    EXPECT_EQ(BoxText(), "Now you have sufficient potato premium cards ");
    EXPECT_TRUE(Box().activeSelf());
    EXPECT_EQ(Clip(), "Box_left_to_right");
    const engine::Vec3 before = Box().localPosition();

    TapOverlay();  // step 25
    EXPECT_EQ(MainMenu::tuto_Count, 25);
    EXPECT_EQ(BoxText(), "Click on the next button ");
    EXPECT_FALSE(Box().activeSelf());
    EXPECT_NE(Box().localPosition(), before) << "the box is moved";
    const engine::Vec3 moved = Box().localPosition();
    game().Advance(1);
    EXPECT_EQ(Box().localPosition(), moved) << "put there at once, no slide";
    EXPECT_EQ(BoxScaleX(), 1);
}

}  // namespace
}  // namespace level_test
