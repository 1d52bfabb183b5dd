#pragma once
// The main menu's recipe book, on the menu's panel MainMenu::RecipeBook: 96 pages in 48 spreads, the left
// page of a spread with a dish's name and picture, the right page with how it is prepared; the last two
// spreads announce dishes to come. The player turns pages by dragging the lower corner of the right page
// to the left (the next spread) or of the left page to the right (the previous one): the page follows the
// finger folded along a line, cut away beyond the fold, with the page beneath showing through, and on
// release completes the turn or falls back in a short stepped tween. Five bookmark tabs, one per zone of
// the game, jump to their zone's pages one page every 0.1 s. The first opening ever teaches the two drag
// directions and the bookmarks in three steps, stored under "isBookTutorial".
//
// The book's pictures, page objects, clips and layout are the screen's (screens::BuildBook). Points of
// the curl are in the local space of the book's rectangle BookPanel; the geometry itself is page_curl::.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/PageCurl.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

using FlipMode = page_curl::FlipMode;

class Book : public engine::Behaviour<Book> {
public:
    // The book's lesson is still to be shown (stored under "isBookTutorial"; the menu reads it on arrival).
    static bool isBookTutorial;
    static void ResetStatics() { isBookTutorial = false; }
    // The lesson is read from the saved game, or shown and done with.
    static void SetBookTutorial(bool pending) { isBookTutorial = pending; }

    // The zones: the first and last page of each tab's zone, and where a tab jumps to (forward). Pages 93
    // to 95 belong to no zone.
    struct Zone {
        int first, last, target;
    };
    static constexpr std::array<Zone, 5> kZones = {
        {{0, 25, -4}, {26, 55, 26}, {56, 67, 56}, {68, 91, 68}, {92, 92, 92}}};
    // The first page of the coming-soon spreads.
    static constexpr int kComingSoonPage = 92;
    // Seconds of a tween, of each of its steps for a drag and for a bookmark, between the pages of a jump
    // and before a released page's tab is chosen.
    static constexpr float kTweenSeconds = 0.15f;
    static constexpr float kDragStepSeconds = 0.025f;
    static constexpr float kBookmarkStepSeconds = 0.1f;
    static constexpr float kJumpPageSeconds = 0.1f;
    static constexpr float kModeTagDelay = 0.1f;
    // Where the two open pages lie after a flip (panel-local).
    static constexpr engine::Vec3 kLeftNextRest{-300, -166, 0};
    static constexpr engine::Vec3 kRightNextRest{-10, -166, 0};
    // The tab labels' looks: the current tab's and the others'.
    static constexpr engine::Color kCurrentText{1, 1, 1, 1};
    static constexpr engine::Color kCurrentOutline{0.553f, 0.008f, 0.067f, 0.502f};
    static constexpr engine::Color kOtherText{0.027f, 0.537f, 0.604f, 1};
    static constexpr engine::Color kOtherOutline{1, 1, 1, 1};

    // One step of the book's lesson: its text, the box's clip and what the arrow points at
    // (lesson::FindTarget's names): the right page's corner, the left page's, a bookmark.
    struct TutorialStep {
        std::string_view text;
        std::string_view clip;
        const char* target;
    };
    static constexpr std::array<TutorialStep, 3> kTutorial = {{
        {"Swipe your finger to turn the page.", "Box_left_to_right",
         "RecipeBook/Book/Pages/BookPanel/RightCorner"},
        {"Swipe in opposite direction for previous page.", "Box_right_to_left",
         "RecipeBook/Book/Pages/BookPanel/LeftCorner"},
        {"Use bookmarks to skip anyzone", "Box_left_to_right", "RecipeBook/Book/Pages/Mode_2"},
    }};

    // ---- Pages (sprites).
    std::vector<std::string> bookPages;              // one per page, numbered from 0
    std::string background, backgroundRight;         // for a missing left or right page
    std::string BookFlat_Right, BookFlat_Left;       // the book body lying flat
    engine::Ref<engine::Image> LeftBase, RightBase;  // the book body's two halves

    // ---- The images of the curl.
    engine::Ref<engine::RectTransform> BookPanel;    // the book's rectangle
    engine::Ref<engine::Image> ClippingPlane;        // clips the turning page
    engine::Ref<engine::Image> NextPageClip;         // clips the page beneath
    engine::Ref<engine::Image> Shadow, ShadowLTR;    // the fold's shadow, right-to-left and left-to-right
    engine::Ref<engine::Image> Left, Right;          // the two faces of the turning page
    engine::Ref<engine::Image> LeftNext, RightNext;  // the two pages lying open

    // ---- Recipe content.
    // One per spread: the dish's name picture, whose sprite name is also its picture's under
    // "BookImages/"; the coming-soon pictures for the last two spreads.
    std::vector<std::string> RecipeName;
    // The children named "Recipe" of RightNext and Left (one child per spread: its preparation), and the
    // child shown on each.
    engine::Ref<engine::Object> RightNext_Recipe, Left_Recipe;
    engine::Ref<engine::Object> RightNext_Recipe_Current, Left_Recipe_Current;
    // The left page's name, dish picture, header and footer; the same on the page being turned.
    engine::Ref<engine::Image> LeftNext_Name, LeftNext_RecipeIcon, LeftNext_Header, LeftNext_Footer;
    engine::Ref<engine::Image> Right_Name, Right_RecipeIcon, Right_Header, Right_Footer;
    engine::Ref<engine::Image> CommingSoonLeftNextPage, CommingSoonRightPage;

    // ---- Bookmark tabs.
    engine::Ref<engine::Image> Mode_1, Mode_2, Mode_3, Mode_4, Mode_5;
    // Each tab's two labels.
    engine::Ref<engine::Text> Mode1_Text1, Mode1_Text2, Mode2_Text1, Mode2_Text2, Mode3_Text1, Mode3_Text2,
        Mode4_Text1, Mode4_Text2, Mode5_Text1, Mode5_Text2;
    std::string Mode_Red, Mode_Blue;  // the current tab's picture, the other tabs'
    engine::Ref<engine::Image> Current_Mode, Prev_Mode;
    engine::Ref<engine::Text> Current_Text1, Current_Text2, Prev_Text1, Prev_Text2;

    // ---- The book's lesson.
    int BookTuto = 0;  // its step, 0 to 3
    engine::Ref<engine::Object> Tutorial_Prompt;
    engine::Ref<engine::Animation> Tutorial_Box;  // clips "Box_left_to_right" and "Box_right_to_left"
    engine::Ref<engine::Object> Tutorial_Arrow;
    engine::Ref<engine::Text> TutoText;

    // ---- State.
    int currentPage = 0;              // even, 0 to 94: the right-hand page of the open spread
    int Target = 0;                   // where a bookmark jump goes
    bool ispageTurn = false;          // a bookmark jump runs
    bool isBookmark_Clicked = false;  // the jump came from a tab: its turns are instant
    bool interactable = true;
    bool enableShadowEffect = true;
    bool istest = false;  // releasing a dragged page does nothing
    // Raised after every flip.
    std::vector<std::function<void()>> OnFlip;

    // ---- The curl (points in BookPanel's space).
    engine::Vec3 sb, st, ebr, ebl;
    float radius1 = 0, radius2 = 0;
    engine::Vec3 f;  // where the dragged corner is heading
    engine::Vec3 c;  // the corner drawn
    FlipMode mode = FlipMode::RightToLeft;
    bool pageDragging = false;
    bool isturnclip = false;  // a tween runs: no drag starts
    float time = 0;           // seconds per tween step

    static void Bind(engine::Methods<Book>& m) {
        VELMORRA_BIND(m, Book, SetModeTag);
        VELMORRA_BIND(m, Book, PageTurn);
        VELMORRA_BIND(m, Book, Moide_1_Btn);
        VELMORRA_BIND(m, Book, Moide_2_Btn);
        VELMORRA_BIND(m, Book, Moide_3_Btn);
        VELMORRA_BIND(m, Book, Moide_4_Btn);
        VELMORRA_BIND(m, Book, Moide_5_Btn);
        VELMORRA_BIND(m, Book, BookTutorial);
        VELMORRA_BIND(m, Book, OnMouseDragRightPage);
        VELMORRA_BIND(m, Book, OnMouseDragLeftPage);
        VELMORRA_BIND(m, Book, OnMouseRelease);
        VELMORRA_BIND(m, Book, Flip);
        VELMORRA_BIND(m, Book, UpdateSprites);
    }

    // Each opening: the first spread, no jump; opened again, the first spread and tab drawn at once.
    void OnEnable() override;
    // The first opening in a visit of the menu: pages, geometry, first spread, first tab, lesson, banner.
    void Start() override;
    // The page drag follows the pointer.
    void Update() override;

    int TotalPageCount() const { return static_cast<int>(bookPages.size()); }
    engine::Vec3 EndBottomLeft() const { return ebl; }
    engine::Vec3 EndBottomRight() const { return ebr; }
    float Height() const;

    // ---- Recipe pictures of the pages, one variant for each way a page comes: what a spread's pages show.
    void SetRecipeName(int index);
    void SetComoningPage_RecipeName(int pageno);
    void SetComoningPageLTR_RecipeName(int pageno);
    void SetComimgPage_Recipe(int pageno);
    void SetRTLRecipe(int pageno);

    // ---- Tabs, jumps, lesson.
    void SetModeTag();
    void Moide_1_Btn() { BookmarkTab(1); }
    void Moide_2_Btn() { BookmarkTab(2); }
    void Moide_3_Btn() { BookmarkTab(3); }
    void Moide_4_Btn() { BookmarkTab(4); }
    void Moide_5_Btn() { BookmarkTab(5); }
    engine::Routine PageTurn();
    void BookTutorial();
    // The tab of a page's zone, 1 to 5; 0 for a page in no zone.
    static int ZoneOf(int page);
    // Tab k (1 to 5) and its two labels.
    engine::Ref<engine::Image>& Tab(int k);
    engine::Ref<engine::Text>& TabText(int k, int line);

    // ---- The curl.
    void OnMouseDragRightPage();
    void OnMouseDragLeftPage();
    void OnMouseRelease();
    void DragRightPageToPoint(engine::Vec3 point);
    void DragLeftPageToPoint(engine::Vec3 point);
    void UpdateBook();
    void UpdateBookRTLToPoint(engine::Vec3 followLocation);
    void UpdateBookLTRToPoint(engine::Vec3 followLocation);
    engine::Vec3 Calc_C_Position(engine::Vec3 followLocation);
    float Calc_T0_T1_Angle(engine::Vec3 c, engine::Vec3 bookCorner, engine::Vec3& t1) const;
    float normalizeT1X(float t1, engine::Vec3 corner, engine::Vec3 sb) const;
    void ReleasePage();
    void TweenForward();
    void TweenBack();
    engine::Routine TweenTo(engine::Vec3 to, float duration, std::function<void()> onFinish);
    void Flip();
    void UpdateSprites();
    // A world point in BookPanel's space, with z = 0; and back.
    engine::Vec3 transformPoint(engine::Vec3 world) const;
    engine::Vec3 PanelToWorld(engine::Vec3 local) const;

    // The curl's geometry as computed at the start.
    page_curl::Geometry geometry() const;

private:
    void CalcCurlCriticalPoints();
    // Both open pages at rest under the book's rectangle, the turning faces and shadows hidden.
    void LayFlat();
    void BookmarkTab(int tab);
    void SwitchTab(int tab);
    // The pointer in BookPanel's space.
    engine::Vec3 PointerInPanel() const;
    // Shows page `pageno`'s name picture (or the coming-soon picture) on one page's group.
    void ShowPageName(int pageno, const engine::Ref<engine::Image>& name,
                      const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Image>& header,
                      const engine::Ref<engine::Image>& footer, const engine::Ref<engine::Image>& comingSoon);
    // Shows one spread's preparation among a "Recipe" object's children, hiding the one shown before.
    static void ShowRecipeChild(const engine::Ref<engine::Object>& recipes,
                                engine::Ref<engine::Object>& shown, int spread);
    const std::string& PageOr(int page, const std::string& missing) const;
    void Banner(bool on) const;
    bool started_ = false;
    // The lesson box's place as the screen built it, from which each step finds where it rests.
    engine::Vec3 boxHome_{};
    bool boxHomeKnown_ = false;
};

// On the object that plays the book's opening clip "Book_Prompt_In": the clip's last event.
class Book_Event : public engine::Behaviour<Book_Event> {
public:
    engine::Ref<Book> book;
    static void Bind(engine::Methods<Book_Event>& m) { VELMORRA_BIND(m, Book_Event, BookAnimation_Complete); }
    // The lesson's first step, when it is still to be shown.
    void BookAnimation_Complete();
};
