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
constexpr const char* kNext = "Canvas/LevelComplete/Panel/LevelComplete_Next_Btn";

TEST_F(TutorialTest, LevelOneTeachesTheFirstDishStoresItsEndAndHandsOverToTheMap) {
    StartLesson(1, 0);
    UntilStep(1);  // the spawner shows step 0 once customers may come
    EXPECT_EQ(BoxText(), "Welcome to the Food van.");
    EXPECT_TRUE(OverlayShown() && Blocking() && Hud().Tutorail_Bg->activeSelf());
    EXPECT_FALSE(Hud().Pause_btn->activeSelf());
    game().Advance(0.5);
    const engine::Vec3 rest = Hud().Tutorial_Box->object().localPosition();
    TapOverlay();
    EXPECT_EQ(BoxText(), "Let's make some new recipes.");
    // Each text slides the box in again to the same resting place.
    EXPECT_NE(Hud().Tutorial_Box->object().localPosition(), rest);
    game().Advance(0.5);
    EXPECT_EQ(Hud().Tutorial_Box->object().localPosition(), rest);
    TapOverlay();  // step 2: the scripted customer comes, and a second later step 3 shows
    EXPECT_FALSE(OverlayShown());
    UntilStep(4, 3);
    ASSERT_EQ(Customers().size(), 1u);
    EXPECT_EQ(Customers()[0]->OrderID, 404);
    EXPECT_EQ(BoxText(), "Here comes a customer who wants a fried Egg.");
    TapOverlay();
    EXPECT_EQ(BoxText(), "Now, follow the instructions to make it.");
    TapOverlay();
    // Step 5 points at the egg stand: the box goes, the arrow and the highlight come.
    EXPECT_EQ(MainMenu::tuto_Count, 5);
    EXPECT_FALSE(Hud().Tutorial_Box->object().activeSelf() || Hud().Tutorail_Bg->activeSelf());
    EXPECT_TRUE(Hud().Tutorial_Arrow->activeSelf() && Hud().Tutorial_BlackImage->activeSelf());
    EXPECT_EQ(Hud().Tutorial_Arrow->localPosition(), (engine::Vec3{28, 116, 0}));
    EXPECT_EQ(Hud().Tutorial_Arrow->localRotation(), 270);
    EXPECT_EQ(Hud().Tutorial_BlackImage->localScale(), (engine::Vec3{1.2f, 1.2f, 1.2f}));

    TapAndWalk("Items/3");
    EXPECT_EQ(MainMenu::tuto_Count, 6);
    EXPECT_EQ(Hands(), std::make_pair(3, 0));
    TapAndWalk("Utensils/101");
    EXPECT_EQ(MainMenu::tuto_Count, 8);  // cooking started
    EXPECT_EQ(BoxText(), "Please wait till it get ready to serve.");
    EXPECT_FALSE(Hud().Tutorial_Tap_Btn->activeSelf());
    UntilStep(9, 15);
    TapAndWalk("Utensils/101");
    EXPECT_EQ(MainMenu::tuto_Count, 10);
    EXPECT_EQ(Hands(), std::make_pair(404, 0));
    EXPECT_EQ(BoxText(), "Now Serve it to the customer.");
    TapObject(Customers()[0]->object());
    UntilStep(121, 10);  // the coin animation wrote 11, which shows and leaves 121
    EXPECT_EQ(BoxText(), "Well done..!! you did a great job.");
    EXPECT_GT(Hud().TotalMoney, 0);
    EXPECT_EQ(Stored("Tutorial_Level_1"), 0);
    TapOverlay();
    EXPECT_EQ(BoxText(), "Tap to continue");
    EXPECT_EQ(Stored("StoryFinish"), 0);
    TapOverlay();
    // Step 12 ends the lesson: stored, the pause button back, the seats free.
    EXPECT_FALSE(MainMenu::isTutorial);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Stored("Tutorial_Level_1"), 1);
    EXPECT_EQ(Stored("StoryFinish"), 1);
    EXPECT_TRUE(Hud().Pause_btn->activeSelf());

    // The second customer is served without help.
    game().AdvanceUntil([this] { return !Customers().empty() && Customers()[0]->OrderID == 404; }, 20);
    TapAndWalk("Items/3");
    TapAndWalk("Utensils/101");
    game().Advance(8);
    TapAndWalk("Utensils/101");
    EXPECT_EQ(Hands(), std::make_pair(404, 0));
    TapObject(Customers()[0]->object());
    // The win's panel hands over to the map: step 13 points at Next and lets taps through.
    game().AdvanceUntil([this] { return MainMenu::tuto_Count == 13 && Active(kNext); }, 30);
    EXPECT_TRUE(MainMenu::isTutorial);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(Hud().Tutorial_Arrow->localPosition(), (engine::Vec3{117, -58, 0}));
    game().Tap(kNext);
    EXPECT_EQ(MainMenu::tuto_Count, 14);
    EXPECT_TRUE(Hud().Loading_Screen->activeSelf());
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
            AccessVariables::LevelValue = 9;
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
    EXPECT_EQ(AccessVariables::LevelValue, 1);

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
    EXPECT_EQ(AccessVariables::LevelValue, 2);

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
    EXPECT_EQ(AccessVariables::LevelValue, 8);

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
