// The title and the story: the story's pages by their buttons, its typewriter labels, its end into
// level 1 with the lesson; and the whole way from a fresh save's first screen into that level, by taps.
#include <string>

#include "menu/Levels.h"
#include "menu/MenuFixture.h"
#include "menu/StoryHandler.h"

namespace menu_test {
namespace {

constexpr char kStory[] = "Canvas/Story";

std::string Page(int page) { return std::string(kStory) + "/Page" + std::to_string(page); }
std::string NextButton(int page) {
    return Page(page) + (page == 1 ? "/Next_Btn" : "/Next_Btn" + std::to_string(page));
}

class StoryTest : public MenuTest {
protected:
    // A first arrival in the menu, to the story's first page.
    void ToTheStory() {
        EnterMenu();
        game().AdvanceUntil([this] { return Shown(Page(1)) && !Shown("Canvas/Title_Prompt"); }, 10);
    }
    StoryHandler& Story() { return game().Comp<StoryHandler>(kStory); }
    // The page's text written to its end, at once, by a tap on the page.
    void CompleteText(int page) { game().Tap(Page(page) + "/Tap"); }
    // Goes on from the page by its button, writing its text out first where it has one.
    void Next(int page) {
        if (game().Find(Page(page) + "/Tap")) CompleteText(page);
        game().Tap(NextButton(page));
    }
    void ExpectLevelOneWithTheLesson() {
        EXPECT_EQ(Hub().ChosenLevel, 1);
        EXPECT_EQ(Levels::levelclick_value, 1);
        EXPECT_TRUE(MainMenu::isTutorial);
        EXPECT_EQ(MainMenu::tuto_Count, 0);
        EXPECT_FALSE(Shown(kStory));
        EXPECT_TRUE(Shown("Canvas/LoadingScreen"));
        EXPECT_FALSE(game().Comp<SoundManager>("Engine").isstorySound);
        game().AdvanceUntil([this] { return Screen() == screens::kWorkStart; }, 3.2);
        EXPECT_EQ(game().Comp<AccessVariables>("PositionController").Total_Customer, 2)
            << "level 1 as a lesson";
    }
};

TEST_F(StoryTest, ThePagesFollowTheirButtonsAndTheLastStartsLevelOne) {
    ToTheStory();
    EXPECT_EQ(Story().page(), 1);
    EXPECT_EQ(game().Comp<SoundManager>("Engine").bgmSound->clip, "StoryMusic");
    for (int page = 1; page < StoryHandler::kPages; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(Shown(Page(page)));
        Next(page);
        EXPECT_EQ(Story().page(), page + 1);
        EXPECT_FALSE(Shown(Page(page)));
        EXPECT_EQ(game().Comp<engine::Animator>(kStory).currentState(), "Page" + std::to_string(page + 1));
    }
    Next(StoryHandler::kPages);
    ExpectLevelOneWithTheLesson();
}

TEST_F(StoryTest, SkipEndsTheStoryFromAnyPage) {
    for (int page : {1, 3, 7}) {
        SCOPED_TRACE(page);
        NewRun();
        ToTheStory();
        for (int k = 1; k < page; ++k) Next(k);
        if (game().Find(Page(page) + "/Tap")) CompleteText(page);
        game().Tap(Page(page) + "/Skip_Btn");
        ExpectLevelOneWithTheLesson();
    }
}

// Counting the frame in which a label starts as frame 1, the last of its n characters shows in frame
// 4n + 1 and the page's buttons in frame 4n + 2.
TEST_F(StoryTest, ALabelWritesOneCharacterEveryFourFramesThenShowsTheButtons) {
    ToTheStory();
    for (int page = 1; page < 5; ++page) Next(page);
    ASSERT_TRUE(Shown(Page(5)));
    const std::string label = Page(5) + "/Text";
    const std::string full = StoryTextAnim::kSecondText;
    const int n = static_cast<int>(full.size());
    game().Frame();  // frame 1: the label starts
    EXPECT_EQ(Text(label), "");
    game().Frames(3);  // frame 4
    EXPECT_EQ(Text(label), "");
    game().Frame();  // frame 5
    EXPECT_EQ(Text(label), full.substr(0, 1));
    game().Frames(4);  // frame 9
    EXPECT_EQ(Text(label), full.substr(0, 2));
    game().Frames(4 * n - 9);  // frame 4n
    EXPECT_EQ(Text(label), full.substr(0, static_cast<std::size_t>(n - 1)));
    game().Frame();  // frame 4n + 1
    EXPECT_EQ(Text(label), full);
    EXPECT_FALSE(Shown(NextButton(5)));
    EXPECT_FALSE(Shown(Page(5) + "/Skip_Btn"));
    game().Frame();  // frame 4n + 2
    EXPECT_TRUE(Shown(NextButton(5)));
    EXPECT_TRUE(Shown(Page(5) + "/Skip_Btn"));
}

TEST_F(StoryTest, ATapOnThePageWritesTheWholeTextAndShowsTheButtonsAtOnce) {
    ToTheStory();
    game().Frames(10);
    // The first page's next button is "Next_Btn": it writes the first text.
    EXPECT_EQ(game().Comp<StoryTextAnim>(Page(1) + "/Text").strComplete, StoryTextAnim::kFirstText);
    EXPECT_FALSE(Shown(NextButton(1)));
    CompleteText(1);
    EXPECT_EQ(Text(Page(1) + "/Text"), StoryTextAnim::kFirstText);
    EXPECT_TRUE(Shown(NextButton(1)));
    EXPECT_TRUE(Shown(Page(1) + "/Skip_Btn"));
    game().Frames(20);
    EXPECT_EQ(Text(Page(1) + "/Text"), StoryTextAnim::kFirstText);
}

// From a fresh save, by taps only: the first screen, the privacy prompt, the title, the story and the
// loading screen into the kitchen of level 1 with the lesson set.
TEST_F(StoryTest, AFreshSaveGoesFromTheFirstScreenIntoLevelOneByTapsAlone) {
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "every page");
        NewRun();
        game().Load(screens::kFirstScreen);
        game().AdvanceUntil([this] { return Shown("Canvas/PrivacyPolicy_Prompt"); }, 3);
        game().Tap("Canvas/PrivacyPolicy_Prompt/Panel/Accept_Btn");
        game().AdvanceUntil([this] { return Screen() == screens::kMainMenu; }, 1);
        EXPECT_TRUE(Shown("Canvas/Title_Prompt"));
        EXPECT_FALSE(Shown("Canvas/LevelScreen"));
        game().AdvanceUntil([this] { return Shown(Page(1)) && !Shown("Canvas/Title_Prompt"); }, 10);
        if (skip) {
            CompleteText(1);
            game().Tap(Page(1) + "/Skip_Btn");
        } else {
            for (int page = 1; page <= StoryHandler::kPages; ++page) Next(page);
        }
        ExpectLevelOneWithTheLesson();
    }
}

}  // namespace
}  // namespace menu_test
