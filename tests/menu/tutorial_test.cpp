// The menu's lesson steps on its overlay: each hint half a second after the handler, for the step that
// is current then, letting taps through to what it points at; the steps that hide the overlay and end a
// lesson.
#include <string>
#include <tuple>

#include "menu/MenuFixture.h"
#include "platform/UI.h"

namespace menu_test {
namespace {

class MenuTutorialTest : public MenuTest {
protected:
    MainMenu& Lesson(int key, int step) {
        game().prefs().SetInt("ispolicy_accept", 1);
        game().prefs().SetInt("StoryFinish", 1);
        MainMenu& hub = EnterMenu(true);
        AccessVariables::LevelValue = key;
        MainMenu::isTutorial = true;
        MainMenu::tuto_Count = step;
        return hub;
    }
    bool Blocking() { return Hub().Tutorial_Prompt->Require<engine::CanvasGroup>().blocksRaycasts; }
};

// Where the hint of a step points.
struct Hint {
    int key, step;
    bool tap;
    const char* text;  // nullptr: no box
    engine::Vec3 arrow;
    float angle;
    bool highlight;
};

TEST_F(MenuTutorialTest, AStepShowsItsHintHalfASecondAfterTheHandlerAndLetsTapsThrough) {
    const Hint hints[] = {
        {1, 14, true, nullptr, {-226, -142, 0}, 226, true},
        {2, 16, true, nullptr, {106, 44, 0}, 197, false},
        {2, 26, false, nullptr, {-204, 170, 0}, 140, true},
        {3,
         30,
         false,
         "Now you have a premium Ingredient. you can use it to earn extra profit.",
         {124, -44, 0},
         212,
         true},
        {8, 38, false, nullptr, {78, -115, 0}, 180, true},
    };
    for (const Hint& h : hints) {
        SCOPED_TRACE(h.step);
        MainMenu& hub = Lesson(h.key, h.step);
        hub.TutorailHandler();
        game().Advance(0.4);
        EXPECT_FALSE(hub.Tutorial_Prompt->activeSelf());
        game().Advance(0.2);
        ASSERT_TRUE(hub.Tutorial_Prompt->activeSelf());
        EXPECT_FALSE(Blocking());
        EXPECT_FALSE(hub.Tutorail_Bg->activeSelf());
        EXPECT_EQ(hub.Tutorial_Tap_Btn->activeSelf(), h.tap);
        EXPECT_EQ(hub.Tutorial_Box->object().activeSelf(), h.text != nullptr);
        if (h.text) {
            EXPECT_EQ(hub.Tutorial_Text->text, h.text);
        }
        EXPECT_EQ(hub.Tutorial_Arrow->localPosition(), h.arrow);
        EXPECT_EQ(hub.Tutorial_Arrow->localRotation(), h.angle);
        EXPECT_EQ(hub.Tutorial_BlackImage->activeSelf(), h.highlight);
        NewRun();
    }

    // The highlight of step 26 sits on the store button's picture, and a tap there goes through the
    // overlay to the store: step 27, shown half a second later at the convert button.
    MainMenu& hub = Lesson(2, 26);
    hub.TutorailHandler();
    game().Advance(0.6);
    EXPECT_EQ(hub.Tutorial_BlackImage->localPosition(), hub.Store_Btn_Image->localPosition());
    game().Tap("Canvas/Setting_Prompt/Store_Btn");
    EXPECT_EQ(MainMenu::tuto_Count, 27);
    EXPECT_FALSE(hub.Tutorial_Prompt->activeSelf());
    game().Advance(0.6);
    EXPECT_TRUE(hub.Tutorial_Prompt->activeSelf());
    EXPECT_EQ(hub.Tutorial_Arrow->localPosition(), (engine::Vec3{78, -115, 0}));
}

TEST_F(MenuTutorialTest, TheHintIsOfTheStepCurrentWhenItShowsAndTheCardLessonsEndStoringTheirStage) {
    MainMenu& hub = Lesson(2, 15);
    hub.TutorailHandler();
    MainMenu::tuto_Count = 16;
    game().Advance(0.6);
    EXPECT_EQ(hub.Tutorial_Arrow->localPosition(), (engine::Vec3{106, 44, 0}));

    // A confirmation open: the overlay goes; the lesson's end keeps the overlay as it is.
    for (const auto& [key, step, card, move] : {std::tuple{2, 29, 11, 2}, std::tuple{8, 40, 22, 8}}) {
        SCOPED_TRACE(step);
        AccessVariables::LevelValue = key;
        MainMenu::tuto_Count = step - 1;
        hub.TutorailHandler();
        game().Advance(0.6);
        EXPECT_FALSE(hub.Tutorial_Prompt->activeSelf());
        EXPECT_TRUE(MainMenu::isTutorial);
        MainMenu::tuto_Count = step;
        hub.TutorailHandler();
        game().Advance(0.6);
        EXPECT_FALSE(MainMenu::isTutorial);
        EXPECT_EQ(Stored("Tutorial_Card"), card);
        EXPECT_EQ(hub.Move_Lev3, move);
        MainMenu::isTutorial = true;
    }
    // No lesson running: nothing shows.
    MainMenu::isTutorial = false;
    MainMenu::tuto_Count = 26;
    AccessVariables::LevelValue = 2;
    hub.TutorailHandler();
    game().Advance(0.6);
    EXPECT_FALSE(hub.Tutorial_Prompt->activeSelf());
}

}  // namespace
}  // namespace menu_test
