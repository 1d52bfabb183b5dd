// The menu's lesson steps on its overlay: each hint half a second after the handler, for the step that
// is current then, letting taps through to what it points at; the steps that hide the overlay and end a
// lesson.
#include <string>
#include <tuple>

#include "level/LessonPointer.h"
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
        hub.ChosenLevel = key;
        MainMenu::BeginTutorial(step);
        return hub;
    }
    bool Blocking() { return Hub().Tutorial_Prompt->Require<engine::CanvasGroup>().blocksRaycasts; }
    // The arrow's tip lies on the object's rectangle on the screen.
    bool PointsAt(const std::string& path) {
        const engine::UISystem& ui = game().world().ui();
        const engine::Object& target = game().Get(path);
        const engine::Rect r = ui.RectOf(target);
        const engine::Canvas& c = *ui.CanvasOf(target);
        const engine::Vec2 lo = ui.CanvasToScreen(c, {r.min.x, r.min.y, 0});
        const engine::Vec2 hi = ui.CanvasToScreen(c, {r.max.x, r.max.y, 0});
        const engine::Vec2 tip = lesson::ArrowTip(ui, *Hub().Tutorial_Arrow);
        return tip.x >= lo.x && tip.x <= hi.x && tip.y >= lo.y && tip.y <= hi.y;
    }
};

// Where the hint of a step points: the object named, where this test's screen shows it.
struct Hint {
    int key, step;
    bool tap;
    const char* text;    // nullptr: no box
    const char* target;  // nullptr: not on the screen here
    bool highlight;
};

TEST_F(MenuTutorialTest, AStepShowsItsHintHalfASecondAfterTheHandlerAndLetsTapsThrough) {
    const Hint hints[] = {
        {1, 14, true, nullptr, "Canvas/LevelScreen/Panel/Screen/Levels/Level_2", true},
        {2, 16, true, nullptr, nullptr, false},
        {2, 26, false, nullptr, "Canvas/Setting_Prompt/Store_Btn", true},
        {3, 30, false, "Now you have a premium Ingredient. you can use it to earn extra profit.", nullptr,
         true},
        {8, 38, false, nullptr, nullptr, true},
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
        EXPECT_TRUE(hub.Tutorial_Arrow->activeSelf());
        if (h.target) {
            EXPECT_TRUE(PointsAt(h.target)) << h.target;
        }
        EXPECT_EQ(hub.Tutorial_BlackImage->activeSelf(), h.highlight);
        NewRun();
    }

    // The highlight of step 26 sits on the store button, and a tap there goes through the overlay to the
    // store: step 27, shown half a second later at the convert button.
    MainMenu& hub = Lesson(2, 26);
    hub.TutorailHandler();
    game().Advance(0.6);
    EXPECT_EQ(hub.Tutorial_BlackImage->position().xy(), hub.Store_Btn_Image->position().xy());
    game().Tap("Canvas/Setting_Prompt/Store_Btn");
    EXPECT_EQ(MainMenu::tuto_Count, 27);
    EXPECT_FALSE(hub.Tutorial_Prompt->activeSelf());
    game().Advance(0.6);
    EXPECT_TRUE(hub.Tutorial_Prompt->activeSelf());
    bool pointed = false;
    for (int k = 0; k < 40 && !pointed; ++k) {
        const std::string item = "Canvas/MachineStore_Prompt/Panel/Carousel/PremimumStore_List/Primimum_" +
                                 std::to_string(k) + "/SubPrompt/Convert_Btn";
        if (game().Find(item)) pointed = PointsAt(item);
    }
    EXPECT_TRUE(pointed) << "the arrow points at no convert button";
}

TEST_F(MenuTutorialTest, TheHintIsOfTheStepCurrentWhenItShowsAndTheCardLessonsEndStoringTheirStage) {
    MainMenu& hub = Lesson(2, 15);
    hub.TutorailHandler();
    MainMenu::tuto_Count = 16;
    game().Advance(0.6);
    EXPECT_TRUE(hub.Tutorial_Prompt->activeSelf());
    EXPECT_FALSE(hub.Tutorial_BlackImage->activeSelf()) << "step 16 shows no highlight, step 15 does";

    // A confirmation open: the hint stays, for its CONVERT, which is the one way on (no tap control); the
    // lesson's end keeps the overlay as it is.
    for (const auto& [key, step, card, move] : {std::tuple{2, 29, 11, 2}, std::tuple{8, 40, 22, 8}}) {
        SCOPED_TRACE(step);
        hub.ChosenLevel = key;
        MainMenu::tuto_Count = step - 1;
        hub.TutorailHandler();
        game().Advance(0.6);
        EXPECT_TRUE(hub.Tutorial_Prompt->activeSelf());
        EXPECT_FALSE(hub.Tutorial_Tap_Btn->activeSelf());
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
    hub.ChosenLevel = 2;
    hub.TutorailHandler();
    game().Advance(0.6);
    EXPECT_FALSE(hub.Tutorial_Prompt->activeSelf());
}

}  // namespace
}  // namespace menu_test
