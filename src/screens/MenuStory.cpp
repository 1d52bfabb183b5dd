// The menu's title, its seven-page story and its loading screen into a level.
#include <string>
#include <utility>
#include <vector>

#include "menu/LoadingScreen.h"
#include "menu/MainMenu.h"
#include "menu/StoryHandler.h"
#include "menu/TitleAnimation.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/MainMenuScreen.h"
#include "screens/UiParts.h"

namespace screens {
namespace {

using namespace ui;

// The method is given as plain text, unlike the VELMORRA_METHOD handlers, so a renamed method is
// not caught where the event is written.
engine::AnimEvent Event(float time, const char* method) { return {time, method, {}}; }

// The title: it grows in ("tittle"), then its own timeline plays the three sounds and decides what
// follows ("title_animation"), and its last event hides it.
void BuildTitle(engine::World& w, Object& canvas, MainMenu& hub, engine::Animator& storyBackdrop) {
    Object& prompt =
        Picture(w, canvas, "Title_Prompt", "Menu/TitleBackground", {0, 0, 0}, kScreen, false).object();
    hub.Title_Prompt = &prompt;
    // The animator sits on this inner element, so the growing moves the logo and pictures while
    // the background behind them keeps its size.
    Object& title = Element(w, prompt, "Title", {0, 0, 0}, kScreen);
    auto& animator = title.Add<engine::Animator>();
    engine::AnimClip grow = ScaleClip("tittle", 0.6f, 0.3f, 1);
    // Set just inside the clip's length of 0.6, so that it is reached before the clip ends.
    grow.events = {Event(0.58f, "AnimationStart")};
    animator.AddState(grow);
    engine::AnimClip show = ScaleClip("title_animation", 2.4f, 1, 1.06f);
    // The last two events also lie inside the clip's 2.4, and AnimationStop comes 0.05 ahead of
    // TitleAnimationFinish. Lengthening or shortening the clip means checking these times.
    show.events = {Event(0.2f, "PuchSound"), Event(0.8f, "BounceSound"), Event(1.5f, "HornSound"),
                   Event(2.3f, "AnimationStop"), Event(2.35f, "TitleAnimationFinish")};
    animator.AddState(show);
    // This is the animator of the story's clouds, which is why the story has to be built before
    // the title.
    title.Add<TitleAnimation>().p_animator = &storyBackdrop;
    title.Add<TitlePage>();
    Label(w, title, "Logo", {0, 110, 0}, {900, 130}, "VELMORRA", 110);
    Label(w, title, "Tagline", {0, 10, 0}, {700, 60}, "THE FOOD VAN", 40);
    Icon(w, title, "Van", "Story/Van", {0, -170, 0}, {260, 200});
    Icon(w, title, "Chef", "Story/Chef", {-260, -170, 0}, {160, 160});
    Icon(w, title, "Cooking", "Story/Cooking", {250, -180, 0}, {130, 130});
}

// One picture of a page. Later entries of a page's list are created later and so lie over earlier
// ones: on page 7 the sparkle comes first and stays behind the chef and the van.
struct StoryPicture {
    const char* sprite;
    Vec3 place;
    Vec2 size;
};

// One page: its pictures, its text (on the pages that have one), its next and skip buttons.
void BuildPage(engine::World& w, Object& story, StoryHandler& handler, int page,
               const std::vector<StoryPicture>& pictures, bool withText) {
    Object& o = Element(w, story, "Page" + std::to_string(page), {0, 0, 0}, kScreen, false);
    // The list is filled in call order, so the pages must be built from 1 upwards: page 3 then
    // sits at index 2.
    handler.Pages.emplace_back(&o);
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const StoryPicture& p = pictures[k];
        Icon(w, o, "Picture_" + std::to_string(k + 1), p.sprite, p.place, p.size);
    }
    // The first page's button has no number; page 4, for example, gets "Next_Btn4".
    const std::string next = page == 1 ? "Next_Btn" : "Next_Btn" + std::to_string(page);
    const engine::MethodName handlers[] = {
        VELMORRA_METHOD(StoryHandler, Page_1_Btn), VELMORRA_METHOD(StoryHandler, Page_2_Btn),
        VELMORRA_METHOD(StoryHandler, Page_3_Btn), VELMORRA_METHOD(StoryHandler, Page_4_Btn),
        VELMORRA_METHOD(StoryHandler, Page_5_Btn), VELMORRA_METHOD(StoryHandler, Page_6_Btn),
        VELMORRA_METHOD(StoryHandler, Page_7_Btn)};
    // Page numbers start at 1 and the table at 0, so page 3 takes handlers[2], Page_3_Btn. The
    // page must be 1 to 7, and an eighth page would need its own entry.
    const engine::MethodName handlerName = handlers[page - 1];
    StoryTextAnim* text = nullptr;
    if (withText) {
        // A tap on the page writes the whole text at once.
        auto& tap = Picture(w, o, "Tap", "", {0, 0, 0}, kScreen);
        // Fully transparent, so the full-screen picture serves only as a tap area. It is created
        // before the text and the buttons, which therefore lie over it and keep their own taps.
        tap.color = {0, 0, 0, 0};
        engine::Text& label = Label(w, o, "Text", {0, -170, 0}, {1040, 150}, "", 30);
        // The component sits on the label's object, and so the tap listener below names that
        // object as its receiver.
        text = &label.object().Add<StoryTextAnim>();
        tap.object().Add<engine::Button>().AddListener(label.object(),
                                                       VELMORRA_METHOD(StoryTextAnim, TextAnimation_Stop));
    }
    Object& nextButton = ui::Button(w, o, next, {470, -300, 0}, {220, 64},
                                    page == StoryHandler::kPages ? "PLAY" : "NEXT", story, handlerName);
    Object& skipButton = ui::Button(w, o, "Skip_Btn", {520, 300, 0}, {170, 56}, "SKIP", story,
                                    VELMORRA_METHOD(StoryHandler, Skip_Btn), {}, 24);
    // On pages with text both buttons start hidden and are handed to StoryTextAnim. Pages without
    // text leave them visible from the start.
    if (text) {
        text->NextBtn = &nextButton;
        text->SkipBtn = &skipButton;
        nextButton.SetActive(false);
        skipButton.SetActive(false);
    }
}

void BuildStory(engine::World& w, Object& canvas, MainMenu& hub, engine::Animator*& backdrop) {
    Object& story = Picture(w, canvas, "Story", "Menu/StoryBackground", {0, 0, 0}, kScreen, false).object();
    hub.Story = &story;
    story.Add<engine::CanvasGroup>();
    auto& pages = story.Add<engine::Animator>();
    // These states belong to the story's root, not to the page objects of the same names, so each
    // fade from 0.3 to 1 is set up for the story as a whole. The loop and the BuildPage calls
    // below must cover the same pages.
    for (int k = 1; k <= StoryHandler::kPages; ++k) {
        engine::AnimClip clip;
        clip.name = "Page" + std::to_string(k);
        clip.length = 0.4f;
        clip.fade = std::make_pair(0.3f, 1.0f);
        pages.AddState(clip);
    }
    auto& handler = story.Add<StoryHandler>();
    handler.S_Animator = &pages;

    // Clouds that drift once the story starts.
    Object& clouds = Icon(w, story, "Backdrop", "Story/Clouds", {0, 250, 0}, {700, 90}).object();
    auto& drift = clouds.Add<engine::Animator>();
    engine::AnimClip driftClip;
    driftClip.name = "Drift";
    driftClip.length = 12;
    driftClip.loop = true;
    // A sweep of 120 units over a length of 12, so 10 units per second.
    driftClip.slide = std::make_pair(Vec3{-60, 0, 0}, Vec3{60, 0, 0});
    drift.AddState(driftClip);
    // Handed out for BuildTitle; the component itself stays with the clouds object.
    backdrop = &drift;

    // Shared by pages 1, 4 and 7, so the van keeps one size throughout the story.
    const Vec2 van{280, 210};
    BuildPage(w, story, handler, 1,
              {{"Story/Sun", {-520, 220, 0}, {120, 120}},
               {"Story/Van", {-130, 70, 0}, van},
               {"Story/Couple", {180, 70, 0}, {220, 220}}},
              true);
    BuildPage(w, story, handler, 2,
              {{"Story/Couple", {-220, 60, 0}, {240, 240}},
               {"Story/Surprise", {-220, 230, 0}, {80, 80}},
               {"Story/Basket", {180, 0, 0}, {220, 220}},
               {"Story/Baby", {180, 110, 0}, {130, 130}}},
              false);
    BuildPage(w, story, handler, 3,
              {{"Story/House", {-260, 40, 0}, {260, 260}}, {"Story/Family", {180, 40, 0}, {300, 260}}},
              false);
    BuildPage(w, story, handler, 4,
              {{"Story/Van", {-230, 40, 0}, van},
               {"Story/Girl", {120, 20, 0}, {170, 170}},
               {"Story/Cooking", {320, 40, 0}, {150, 150}}},
              false);
    // Besides page 1, this is the only page with text.
    BuildPage(w, story, handler, 5,
              {{"Story/Clock", {-170, 80, 0}, {200, 200}}, {"Story/Leaves", {170, 80, 0}, {200, 200}}}, true);
    BuildPage(w, story, handler, 6,
              {{"Story/Girl", {-120, 20, 0}, {220, 220}}, {"Story/Rain", {200, 150, 0}, {160, 160}}}, false);
    BuildPage(w, story, handler, 7,
              {{"Story/Sparkle", {0, 60, 0}, {700, 320}},
               {"Story/Chef", {-170, 30, 0}, {240, 240}},
               {"Story/Van", {190, 30, 0}, van}},
              false);
}

void BuildLoadingScreen(engine::World& w, Object& canvas, MainMenu& hub) {
    Object& screen = Picture(w, canvas, "LoadingScreen", "HUD/Loading", {0, 0, 0}, kScreen, false).object();
    hub.LoadingScreen = &screen;
    auto& loading = screen.Add<::LoadingScreen>();
    // The link runs both ways: the hub holds the screen's object, and the loading component holds
    // the hub.
    loading.mainmenu = &hub;
    loading.Loading_img = &Icon(w, screen, "Loading_img", "Story/Van", {0, 90, 0}, {280, 210});
    loading.Loading_img2 = &Icon(w, screen, "Loading_img2", "Story/Cooking", {0, -60, 0}, {90, 90});
    auto& bar = Icon(w, screen, "Bar", "HUD/LoadingBar", {0, -220, 0}, {640, 28});
    // With a horizontal fill the bar can show part of its width: half filled, 320 of its 640
    // units.
    bar.fillMethod = engine::Image::Fill::Horizontal;
    loading.Bar = &bar;
    loading.LoadingText = &Label(w, screen, "LoadingText", {0, -150, 0}, {1100, 60}, "", 30);
}

}  // namespace

void BuildTitleAndStory(engine::World& w, Object& canvas) {
    MainMenu& hub = canvas.Require<MainMenu>();
    engine::Animator* backdrop = nullptr;
    // The story comes first because it sets backdrop, which the next call dereferences. The order
    // also puts the title over the story and the loading screen over both.
    BuildStory(w, canvas, hub, backdrop);
    BuildTitle(w, canvas, hub, *backdrop);
    BuildLoadingScreen(w, canvas, hub);
}

}  // namespace screens
