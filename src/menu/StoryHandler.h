#pragma once
// The story of the menu: seven pages shown as the animator states "Page1" to "Page7", moved on by each
// page's button; the last page and the skip button start level 1 with the tutorial through the loading
// screen. A story label writes its text one character every four frames.
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

class MainMenu;

// On the story object, MainMenu::Story.
class StoryHandler : public engine::Behaviour<StoryHandler> {
public:
    static constexpr int kPages = 7;

    engine::Ref<engine::Animator> S_Animator;  // states "Page1" to "Page7"
    engine::Ref<MainMenu> mainmenu;
    // The pages' objects, page 1 first; the one of the state playing is shown, the others hidden.
    std::vector<engine::Ref<engine::Object>> Pages;

    static void Bind(engine::Methods<StoryHandler>& m) {
        VELMORRA_BIND(m, StoryHandler, Page_1_Btn);
        VELMORRA_BIND(m, StoryHandler, Page_2_Btn);
        VELMORRA_BIND(m, StoryHandler, Page_3_Btn);
        VELMORRA_BIND(m, StoryHandler, Page_4_Btn);
        VELMORRA_BIND(m, StoryHandler, Page_5_Btn);
        VELMORRA_BIND(m, StoryHandler, Page_6_Btn);
        VELMORRA_BIND(m, StoryHandler, Page_7_Btn);
        VELMORRA_BIND(m, StoryHandler, Skip_Btn);
    }

    void Start() override;

    // Page k's button plays page k + 1; page 7's ends the story, as the skip button does.
    void Page_1_Btn() { PlayPage(2); }
    void Page_2_Btn() { PlayPage(3); }
    void Page_3_Btn() { PlayPage(4); }
    void Page_4_Btn() { PlayPage(5); }
    void Page_5_Btn() { PlayPage(6); }
    void Page_6_Btn() { PlayPage(7); }
    void Page_7_Btn() { EndStory(); }
    void Skip_Btn() { EndStory(); }

    // The page shown now, 1 to 7; 0 before the story starts.
    int page() const { return page_; }

private:
    void PlayPage(int page);
    // Level 1 with the tutorial, through the loading screen.
    void EndStory();

    int page_ = 0;
};

// On a story text label: writes its text one character every four frames, then shows the page's
// buttons.
class StoryTextAnim : public engine::Behaviour<StoryTextAnim> {
public:
    static constexpr char kFirstText[] =
        "It's a very pleasant day. Mr & Mrs.Quillet are going to their daily routine for serving food. But "
        "in the middle of the way they found a baby girl in the basket.";
    static constexpr char kSecondText[] =
        "But time flies and life changes. Mr.Quillet has passed away. Nothing remains same.";
    // The label writes the first text when its next button has this name, the second otherwise.
    static constexpr char kFirstTextButton[] = "Next_Btn";

    engine::Ref<engine::Object> NextBtn;
    engine::Ref<engine::Object> SkipBtn;
    std::string strComplete;  // the whole text
    std::string str;          // written so far
    int i = 0;                // the next character
    int count = 0;            // frames since the last character
    bool iswrite = false;

    static void Bind(engine::Methods<StoryTextAnim>& m) {
        VELMORRA_BIND(m, StoryTextAnim, TextAnimation_Stop);
    }

    // Every activation writes the text afresh.
    void OnEnable() override;
    void Update() override;
    // The whole text and the buttons at once.
    void TextAnimation_Stop();

private:
    void Show(const std::string& text);
    void ShowButtons();
};
