// The in-level lessons on the HUD's overlay, played by taps: level 1's lesson to its win, what a tap on
// anything a step does not point at does (nothing), and what a program stopped in a lesson shows on its
// next start.
#include <map>
#include <string>
#include <vector>

#include "level/TutorialFixture.h"

namespace level_test {
namespace {

constexpr const char* kOverlay = "the overlay";

TEST_F(TutorialTest, LevelOneTeachesTheFirstDishStoresItsEndAndHandsOverToTheMap) {
    StartLesson(1, 0);
    PlayLevelOneLesson();
}

// Each in-level lesson played by taps on what its steps point at, its end stored, the rest of the level
// played on to its win.
TEST_F(TutorialTest, EachLessonIsPlayedByTapsOnWhatItsStepsPointAtAndStoredAtItsEnd) {
    struct Lesson {
        int level, firstStep;
        const std::vector<Move>& moves;
    };
    const Lesson lessons[] = {
        {2, 17, LevelTwoLesson()},
        {3, 32, LevelThreeLesson()},
        {4, 81, LevelFourLesson()},
        {9, 41, LevelNineLesson()},
    };
    for (const Lesson& l : lessons) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        for (const char* machine : {"104", "103"}) game().prefs().SetInt(machine, 1);
        const std::string flag = "Tutorial_Level_" + std::to_string(l.level);
        if (l.level == 9) {
            // Play's start begins it.
            MainMenu::isTutorial = false;
            AccessVariables::SetLevel(9);
            game().Load(screens::kWorkStart);
            game().Tap("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
            game().Advance(0.6);
        } else {
            StartLesson(l.level, l.firstStep);
        }
        EXPECT_EQ(Stored(flag), 0);
        PlayMoves(l.moves);
        EXPECT_FALSE(MainMenu::isTutorial);
        EXPECT_FALSE(OverlayShown());
        EXPECT_TRUE(Hud().Pause_btn->activeSelf());
        EXPECT_EQ(Stored(flag), 1);
        if (l.level == 9) {
            EXPECT_EQ(Stored("Achivement_1"), 1);
            EXPECT_EQ(Data().Achivement_1, 1);
        }
        FinishLevel();
        EXPECT_TRUE(Active(kNextButton));
        Restart();
    }
}

// While a step shows its box the back key does nothing. Where level 3's lesson lets the player cook
// alone, nothing of the lesson on the screen, the key closes the recipe board as it does outside a
// lesson, and the lesson goes on.
TEST_F(TutorialTest, TheBackKeyActsAsOutsideALessonWhereNothingOfTheLessonShows) {
    StartLesson(3, 32);
    const std::vector<Move>& lesson = LevelThreeLesson();
    PlayMoves({lesson[0]});
    ASSERT_TRUE(Hud().Tutorial_Box->object().activeInHierarchy());
    game().PressBack();
    game().Advance(0.6);
    EXPECT_EQ(MainMenu::tuto_Count, 33);
    EXPECT_TRUE(Hud().Tutorial_Box->object().activeInHierarchy());

    PlayMoves({lesson[1], lesson[2]});  // the player cooks alone: 71
    ASSERT_FALSE(OverlayShown());
    ASSERT_FALSE(Customers().empty());
    engine::Object* bubble = Customers()[0]->object().Find("Order/Recipe");
    ASSERT_TRUE(bubble && bubble->activeInHierarchy());
    game().TapAt(game().world().ui().ScreenPointOf(*bubble));
    ASSERT_TRUE(Active("Canvas/Recipe_Prompt"));
    game().PressBack();
    EXPECT_FALSE(Active("Canvas/Recipe_Prompt"));
    EXPECT_EQ(MainMenu::tuto_Count, 71);
    PlayMoves(std::vector<Move>(lesson.begin() + 3, lesson.end()));
    EXPECT_EQ(Stored("Tutorial_Level_3"), 1);
}

// At a step, a tap on anything it does not point at changes nothing: no coins, no step, nothing in the
// hands or stored.
// The tap on what it points at, last, shows that the step was live.
struct OffTarget {
    int level;
    int step;
    std::vector<std::string> taps;
    std::string target;
    int after;
};

TEST_F(TutorialTest, ATapOnWhatTheStepDoesNotPointAtChangesNothing) {
    const OffTarget cases[] = {
        {1, 5, {"Utensils/101", "Dustbin/1000", kOverlay}, "Items/3", 6},
        {2, 52, {"Items/5", "Utensils/101", "Utensils/104", "Dustbin/1000", kOverlay}, "Items/3", 54},
        {2, 56, {"Items/3", "Utensils/104", "Dustbin/1000", kOverlay}, "", 56},
        {4, 83, {"Items/3", "Utensils/103", "Utensils/101", "Dustbin/1000", kOverlay}, "Items/2", 84},
        {4, 85, {"Items/2", "Utensils/103", kOverlay}, "Items/3", 86},
        {9, 41, {"Items/3", "Utensils/101", "Dustbin/1000", kOverlay}, "Canvas/Booster_Btn_Image", 42},
    };
    for (const OffTarget& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " step " + std::to_string(c.step));
        // Level 9's lesson starts by itself when play begins.
        if (c.level == 9) {
            AccessVariables::SetLevel(9);
            MainMenu::isTutorial = false;
            game().Load(screens::kWorkStart);
            game().Tap("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
            game().Advance(0.6);
        } else {
            StartLesson(c.level, c.step);
        }
        game().AdvanceUntil([this] { return OverlayShown(); }, 10);
        ASSERT_EQ(MainMenu::tuto_Count, c.step);
        const std::string text = BoxText();
        const int coins = Hud().TotalMoney;
        const auto hands = Hands();
        const engine::PrefMap save = Save();
        for (const std::string& tap : c.taps) {
            SCOPED_TRACE(tap);
            if (tap == kOverlay)
                TapOverlay();
            else
                game().Tap(tap);
            game().Advance(2);
            EXPECT_EQ(MainMenu::tuto_Count, c.step);
            EXPECT_EQ(BoxText(), text);
            EXPECT_EQ(Hud().TotalMoney, coins);
            EXPECT_EQ(Hands(), hands);
            EXPECT_TRUE(Save() == save);
        }
        if (!c.target.empty()) {
            game().Tap(c.target);
            EXPECT_EQ(MainMenu::tuto_Count, c.after);
        }
        Restart();
    }
}

// A program stopped in a lesson keeps only what the lessons stored; its next start resumes by the
// stored progress.
TEST_F(TutorialTest, AProgramStoppedInALessonResumesByWhatTheLessonsStored) {
    game().prefs().SetInt("ispolicy_accept", 1);

    // In level 1's lesson: nothing of it was stored, so the title leads into the story again.
    StartLesson(1, 0);
    UntilStep(1);
    TapOverlay();
    EXPECT_EQ(Stored("StoryFinish"), 0);
    Restart();
    EnterMenuFresh();
    EXPECT_FALSE(MainMenu::isTutorial);
    EXPECT_TRUE(Active("Canvas/Title_Prompt"));
    game().AdvanceUntil([this] { return !Active("Canvas/Title_Prompt"); }, 10);
    EXPECT_TRUE(Active("Canvas/Story"));

    // In level 2's lesson after level 1's: the machine lesson on the map again.
    Restart();
    WinLevel(1, 40);
    game().prefs().SetInt("StoryFinish", 1);
    game().prefs().SetInt("Tutorial_Level_1", 1);
    StartLesson(2, 17);
    game().AdvanceUntil([this] { return OverlayShown(); }, 10);
    EXPECT_EQ(MainMenu::tuto_Count, 19);
    Restart();
    EnterMenuFresh();
    EXPECT_TRUE(MainMenu::isTutorial);
    EXPECT_EQ(MainMenu::tuto_Count, 14);
    EXPECT_EQ(Hub().ChosenLevel, 1);

    // On level 2's panel after its lesson (the potato cards awarded, step 25): the premium card lesson.
    Restart();
    game().prefs().SetInt("Tutorial_Level_2", 1);
    WinLevel(2, 100);
    EXPECT_EQ(MainMenu::tuto_Count, 25);
    EXPECT_EQ(Stored("Tutorial_Card"), 1);
    Restart();
    EnterMenuFresh();
    EXPECT_TRUE(MainMenu::isTutorial);
    EXPECT_EQ(MainMenu::tuto_Count, 26);
    EXPECT_EQ(Hub().ChosenLevel, 2);

    // On level 8's panel after level 3's lesson and the premium cards (step 36): the booster card lesson.
    Restart();
    game().prefs().SetInt("Tutorial_Level_3", 1);
    game().prefs().SetInt("Tutorial_Card", 11);
    WinLevel(8, 400);
    EXPECT_EQ(MainMenu::tuto_Count, 36);
    EXPECT_EQ(Stored("Tutorial_Card"), 2);
    Restart();
    EnterMenuFresh();
    EXPECT_TRUE(MainMenu::isTutorial);
    EXPECT_EQ(MainMenu::tuto_Count, 37);
    EXPECT_EQ(Hub().ChosenLevel, 8);

    // In level 3's lesson (its flag not stored) with the cards done: nothing resumes.
    Restart();
    game().prefs().DeleteKey("Tutorial_Level_3");
    game().prefs().SetInt("Tutorial_Card", 11);
    StartLesson(3, 32);
    game().AdvanceUntil([this] { return OverlayShown(); }, 10);
    EXPECT_EQ(MainMenu::tuto_Count, 33);
    Restart();
    EnterMenuFresh();
    EXPECT_FALSE(MainMenu::isTutorial);
    EXPECT_EQ(MainMenu::tuto_Count, 0);
}

}  // namespace
}  // namespace level_test
