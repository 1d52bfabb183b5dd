// Rules of a level checked against the figures they are made of: the stars kept for a level over its
// plays, and the lesson box's slides, mirror and move at the steps that give them.
#include <string>
#include <vector>

#include "level/LevelFixture.h"
#include "level/TutorialFixture.h"
#include "platform/Animation.h"

namespace level_test {
namespace {

class StarsKeptTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The lessons are behind this player: no win hands over to one.
        Data().SaveTutorial_Level(2, true);
        Data().SaveTutorial_Level(3, true);
        Data().SaveTutorial_Level(9, true);
        Data().SaveTutorial_Card(2);
    }
    int PanelStars() {
        int n = 0;
        for (const auto* star :
             {&Hud().LevelComplete_Star_1, &Hud().LevelComplete_Star_2, &Hud().LevelComplete_Star_3})
            n += (*star)->activeSelf() ? 1 : 0;
        return n;
    }
};

// Each play shows the stars it earned; the level keeps the best of all its plays.
TEST_F(StarsKeptTest, TheStarsKeptAreTheBestOfAllPlays) {
    // Level 5, goal 50: one star from 50 coins, two from 70 (140 %), three from 85 (170 %).
    const int earningsFor[] = {0, 60, 75, 90};
    struct Case {
        std::vector<int> plays;  // the stars of each play, in order
        std::vector<int> kept;   // the stored stars after each
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}}, {{3, 2, 1}, {3, 3, 3}}, {{3, 1}, {3, 3}}, {{2, 1, 2}, {2, 2, 2}},
        {{2, 3, 2}, {2, 3, 3}}, {{1, 1, 3}, {1, 1, 3}}, {{3, 3}, {3, 3}},
    };
    for (const Case& c : cases) {
        std::string plays;
        for (int p : c.plays) plays += std::to_string(p);
        SCOPED_TRACE("plays of " + plays + " stars");
        game.prefs().DeleteKey("CollectStars_Level5");
        for (std::size_t k = 0; k < c.plays.size(); ++k) {
            Win(5, earningsFor[c.plays[k]]);
            ASSERT_EQ(AccessVariables::Goal, 50);
            EXPECT_EQ(PanelStars(), c.plays[k]) << "play " << k + 1;
            EXPECT_EQ(Stored("CollectStars_Level5"), c.kept[k]) << "play " << k + 1;
        }
    }
}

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
    AccessVariables::LevelValue = 9;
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
