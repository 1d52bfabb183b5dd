// The recipe book: what each spread shows, the tabs and their jumps, the lesson of the first opening, and
// the pages turned by hand in both directions with their tween.
#include <algorithm>
#include <set>

#include "data/FoodID.h"
#include "data/LevelSetup.h"
#include "level/LessonPointer.h"
#include "menu/BookFixture.h"
#include "menu/MenuFixture.h"

namespace {

using book_test::BookTest;
using engine::Vec2;

std::string Dish(int spread) {
    return std::to_string(book_content::kDishes[static_cast<std::size_t>(spread)]);
}

TEST(BookContent, EachDishHasOneSpreadInTheZoneOfTheChapterThatFirstOrdersIt) {
    const std::set<int> all(book_content::kDishes.begin(), book_content::kDishes.end());
    EXPECT_EQ(all.size(), recipes::Dishes().size());
    for (const recipes::FoodDish& d : recipes::Dishes()) EXPECT_TRUE(all.count(d.id)) << d.id;
    // The map's chapters: levels 1-27, 28-50, 51-77, 78-115; a dish first ordered later closes zone 1.
    auto chapter = [](int dish) {
        for (const LevelSetup& row : LevelSetup::Table())
            if (std::find(row.No_Of_Orders.begin(), row.No_Of_Orders.end(), dish) != row.No_Of_Orders.end())
                return row.level < 28 ? 1 : row.level < 51 ? 2 : row.level < 78 ? 3 : row.level < 116 ? 4 : 1;
        return 0;
    };
    for (std::size_t spread = 0; spread < book_content::kDishes.size(); ++spread)
        EXPECT_EQ(Book::ZoneOf(static_cast<int>(spread) * 2), chapter(book_content::kDishes[spread]))
            << spread;
}

TEST_F(BookTest, EachSpreadShowsItsDishAndTheLastTwoAnnounceDishesToCome) {
    Book& book = Open();
    EXPECT_EQ(book.TotalPageCount(), 96);
    EXPECT_EQ(book.Height(), 332);
    struct Case {
        int page;
        bool comingSoon;
    };
    for (const Case k :
         {Case{0, false}, Case{2, false}, Case{26, false}, Case{90, false}, Case{92, true}, Case{94, true}}) {
        book.SetRecipeName(k.page);
        const int spread = k.page / 2;
        EXPECT_EQ(book.CommingSoonLeftNextPage->object().activeSelf(), k.comingSoon) << k.page;
        for (auto* image :
             {&book.LeftNext_Name, &book.LeftNext_RecipeIcon, &book.LeftNext_Header, &book.LeftNext_Footer})
            EXPECT_EQ((*image)->object().activeSelf(), !k.comingSoon) << k.page;
        if (k.comingSoon) {
            const std::string soon(book_content::kComingSoon[static_cast<std::size_t>(spread - 46)]);
            EXPECT_EQ(book.CommingSoonLeftNextPage->sprite, soon);
            EXPECT_EQ(book.LeftNext_RecipeIcon->sprite, soon);
        } else {
            EXPECT_EQ(book.LeftNext_Name->sprite, "BookNames/" + Dish(spread)) << k.page;
            EXPECT_EQ(book.LeftNext_RecipeIcon->sprite, "BookImages/" + Dish(spread)) << k.page;
        }
        EXPECT_EQ(Shown(book.RightNext_Recipe, book.RightNext_Recipe_Current), spread) << k.page;
    }
    // The name picture carries the dish's name.
    book.SetRecipeName(2);
    game.Frame();
    EXPECT_EQ(game.Comp<engine::Text>("BookPanel/LeftNext/LeftNext_Name/Text").text, "ROAST\nPOTATO");
    // Past the table: nothing, and the page beneath a turn of the last spread shows only its background.
    book.SetRecipeName(-2);
    book.SetRecipeName(98);
    EXPECT_EQ(Shown(book.RightNext_Recipe, book.RightNext_Recipe_Current), 1);
    book.SetRecipeName(96);
    EXPECT_EQ(Shown(book.RightNext_Recipe, book.RightNext_Recipe_Current), -1);
    EXPECT_FALSE(book.LeftNext_Name->object().activeSelf());
    EXPECT_FALSE(book.CommingSoonLeftNextPage->object().activeSelf());
    book.SetComoningPage_RecipeName(96);
    EXPECT_FALSE(book.Right_Name->object().activeSelf());
    EXPECT_FALSE(book.CommingSoonRightPage->object().activeSelf());
    book.SetRTLRecipe(96);
    EXPECT_EQ(Shown(book.RightNext_Recipe, book.RightNext_Recipe_Current), 47);
    book.SetComimgPage_Recipe(97);
    EXPECT_EQ(Shown(book.Left_Recipe, book.Left_Recipe_Current), -1);
}

TEST_F(BookTest, TabsJumpToTheirZoneAndABackwardJumpStopsTwoSpreadsIn) {
    Book& book = Open();
    struct Case {
        int from, tab, to;
    };
    const Case cases[] = {{10, 2, 26}, {60, 2, 30}, {94, 4, 72}, {40, 1, 0},
                          {0, 3, 56},  {0, 5, 92},  {80, 3, 60}};
    for (const Case& k : cases) {
        book.currentPage = k.from;
        book.SetModeTag();
        const int turns = Sounds("PageTurn");
        PressTab(k.tab);
        EXPECT_EQ(CurrentTab(), k.tab);
        EXPECT_TRUE(book.ispageTurn || k.from == k.to);
        game.AdvanceUntil([&] { return !book.ispageTurn; }, 10);
        EXPECT_EQ(book.currentPage, k.to) << k.from << " tab " << k.tab;
        EXPECT_EQ(Sounds("PageTurn") - turns, std::abs(k.to - k.from) / 2) << "one turn a page";
        EXPECT_FALSE(book.isBookmark_Clicked);
        EXPECT_EQ(book.LeftNext_Name->sprite,
                  k.to < 92 ? "BookNames/" + Dish(k.to / 2) : book.LeftNext_Name->sprite);
        EXPECT_EQ(Shown(book.RightNext_Recipe, book.RightNext_Recipe_Current), k.to / 2);
    }
    // The current tab, and a tab during a jump, are ignored without a sound.
    const int changes = Sounds("PageChange");
    PressTab(CurrentTab());
    book.currentPage = 0;
    book.SetModeTag();
    PressTab(4);
    game.Frame();
    PressTab(2);
    EXPECT_EQ(CurrentTab(), 4);
    EXPECT_EQ(Sounds("PageChange") - changes, 1);
    game.AdvanceUntil([&] { return !book.ispageTurn; }, 10);
    EXPECT_EQ(book.currentPage, 68);
}

TEST_F(BookTest, EveryFrameOfAJumpShowsOneDishByNamePictureAndPreparation) {
    Book& book = Open();
    // The dish a sprite path ends in ("BookImages/12": 12), 0 for another picture.
    auto dishOf = [](const std::string& sprite) {
        const std::string id = sprite.substr(sprite.rfind('/') + 1);
        return !id.empty() && id.find_first_not_of("0123456789") == std::string::npos ? std::stoi(id) : 0;
    };
    auto nameOf = [](int dish) {
        const recipes::FoodDish* d = recipes::FindDish(dish);
        return d ? std::string(d->boardName) : std::string("?");
    };
    const std::string label = "BookPanel/LeftNext/LeftNext_Name/Text";
    int frames = 0;
    // Forward over three zones, back over two, to the coming-soon spreads and back to the first.
    for (int tab : {4, 2, 5, 3, 1}) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        PressTab(tab);
        for (int f = 0; f < 600 && (book.ispageTurn || f < 2); ++f, ++frames) {
            game.Frame();
            const int spread = book.currentPage / 2;
            SCOPED_TRACE("page " + std::to_string(book.currentPage));
            if (spread >= static_cast<int>(book_content::kDishes.size())) {
                EXPECT_TRUE(book.CommingSoonLeftNextPage->object().activeInHierarchy());
                EXPECT_FALSE(book.LeftNext_Name->object().activeInHierarchy());
                continue;
            }
            const int dish = book_content::kDishes[static_cast<std::size_t>(spread)];
            ASSERT_TRUE(book.LeftNext_Name->object().activeInHierarchy());
            EXPECT_EQ(dishOf(book.LeftNext_RecipeIcon->sprite), dish);
            EXPECT_EQ(game.Comp<engine::Text>(label).text, nameOf(dish)) << "the name of the dish drawn";
            EXPECT_EQ(Shown(book.RightNext_Recipe, book.RightNext_Recipe_Current), spread);
            EXPECT_FALSE(book.Right->object().activeInHierarchy()) << "a jump's turns draw no curl";
        }
        EXPECT_FALSE(book.ispageTurn);
    }
    EXPECT_GT(frames, 5 * 12) << "a turn every 0.1 s";
}

TEST_F(BookTest, TheTabsLookShowsTheCurrentZone) {
    Book& book = Open();
    EXPECT_EQ(book.Mode_1->sprite, "Book/TabRed");
    PressTab(3);
    game.AdvanceUntil([&] { return !book.ispageTurn; }, 10);
    EXPECT_EQ(book.Mode_3->sprite, "Book/TabRed");
    EXPECT_EQ(book.Mode_1->sprite, "Book/TabBlue");
    // The current tab's labels are white outlined in a dark, half-clear red; the tab left is teal
    // outlined in white.
    const engine::Color white{1, 1, 1, 1};
    const engine::Color darkRed{0.553f, 0.008f, 0.067f, 0.502f};
    const engine::Color teal{0.027f, 0.537f, 0.604f, 1};
    for (const engine::Ref<engine::Text>* label : {&book.Mode3_Text1, &book.Mode3_Text2}) {
        EXPECT_EQ((*label)->color, white);
        EXPECT_TRUE((*label)->outline);
        EXPECT_EQ((*label)->outlineColor, darkRed);
    }
    for (const engine::Ref<engine::Text>* label : {&book.Mode1_Text1, &book.Mode1_Text2}) {
        EXPECT_EQ((*label)->color, teal);
        EXPECT_EQ((*label)->outlineColor, white);
    }
    EXPECT_EQ(book.Prev_Mode, book.Mode_1);
    // Turned by hand into the next zone, the page takes its zone's tab.
    book.currentPage = 66;
    book.UpdateSprites();
    TurnForward();
    EXPECT_EQ(book.currentPage, 68);
    EXPECT_EQ(CurrentTab(), 4);
    // Pages outside every zone keep the tab.
    book.currentPage = 94;
    book.SetModeTag();
    EXPECT_EQ(CurrentTab(), 4);
}

TEST_F(BookTest, ADragTurnsToTheNextSpreadAndBackAndAShortOneFallsBack) {
    Book& book = Open();
    std::vector<int> flips;
    book.OnFlip.push_back([&] { flips.push_back(book.currentPage); });
    TurnForward();
    EXPECT_EQ(book.currentPage, 2);
    EXPECT_EQ(flips, std::vector<int>{2});
    EXPECT_EQ(book.LeftNext_Name->sprite, "BookNames/" + Dish(1));
    EXPECT_EQ(Shown(book.RightNext_Recipe, book.RightNext_Recipe_Current), 1);
    EXPECT_EQ(book.LeftNext->sprite, book.bookPages[1]);
    EXPECT_EQ(book.RightNext->sprite, book.bookPages[2]);
    EXPECT_FALSE(book.Left->object().activeSelf());
    EXPECT_FALSE(book.Right->object().activeSelf());
    EXPECT_EQ(book.LeftNext->object().localPosition(), Book::kLeftNextRest);
    EXPECT_EQ(book.RightNext->object().localPosition(), Book::kRightNextRest);
    EXPECT_EQ(book.RightNext->object().parent(), &book.BookPanel->object());

    TurnForward();
    EXPECT_EQ(book.currentPage, 4);
    TurnBack();
    EXPECT_EQ(book.currentPage, 2);
    EXPECT_EQ(book.LeftNext_Name->sprite, "BookNames/" + Dish(1));
    EXPECT_EQ(flips, (std::vector<int>{2, 4, 2}));

    // Released near where it started: the page falls back.
    Drag(true, {270, -150}, 0.1, 0.3);
    game.Advance(0.5);
    EXPECT_EQ(book.currentPage, 2);
    EXPECT_FALSE(book.pageDragging);
    EXPECT_FALSE(book.isturnclip);
    EXPECT_EQ(Shown(book.RightNext_Recipe, book.RightNext_Recipe_Current), 1);
    Drag(false, {-270, -150}, 0.1, 0.3);
    game.Advance(0.5);
    EXPECT_EQ(book.currentPage, 2);
    EXPECT_EQ(book.LeftNext_Name->sprite, "BookNames/" + Dish(1));
    EXPECT_EQ(flips.size(), 3u);

    // On the first spread the left page does not turn, only sounds.
    book.currentPage = 0;
    const int turns = Sounds("PageTurn");
    Drag(false, {260, -120});
    EXPECT_FALSE(book.pageDragging);
    EXPECT_EQ(Sounds("PageTurn") - turns, 1);
}

TEST_F(BookTest, AReleasedPageIsDrawnFiveTimesOnItsWayAndNoDragStartsMeanwhile) {
    Book& book = Open();
    const Vec2 corner = game.world().ui().ScreenPointOf(game.Get("RightCorner"));
    Pointer(engine::PointerInput::Kind::Down, corner);
    ASSERT_TRUE(book.pageDragging);
    for (int k = 0; k < 30; ++k) Pointer(engine::PointerInput::Kind::Move, OnScreen({-200, -100}));
    // The corner follows the finger smoothly, a sixth of the way each frame at 60 a second.
    const engine::Vec3 before = book.f;
    Pointer(engine::PointerInput::Kind::Move, OnScreen({-200, 60}));
    EXPECT_NEAR(book.f.y, before.y + (60 - before.y) / 6.0f, 0.01f);
    const double released = game.world().time();
    double flipped = 0;
    engine::Vec3 atFlip;
    book.OnFlip.push_back([&] {
        flipped = game.world().time();
        atFlip = book.f;
    });
    const engine::Vec3 from = book.f;
    Pointer(engine::PointerInput::Kind::Up, OnScreen({-200, 60}));
    EXPECT_FALSE(book.pageDragging);
    EXPECT_TRUE(book.isturnclip);
    // A press meanwhile starts nothing.
    Pointer(engine::PointerInput::Kind::Down, corner);
    EXPECT_FALSE(book.pageDragging);
    Pointer(engine::PointerInput::Kind::Up, corner);
    game.AdvanceUntil([&] { return flipped > 0; }, 1);
    // Five steps of 0.025 s (each waits for the frame that reaches it).
    EXPECT_GE(flipped - released, 0.125 - 1e-6);
    EXPECT_LT(flipped - released, 0.2);
    EXPECT_EQ(book.currentPage, 2);
    EXPECT_FALSE(book.isturnclip);
    // Drawn five times, each a sixth of the way to the left corner, then flipped.
    const engine::Vec3 expected = from + (book.ebl - from) * (5.0f / 6);
    EXPECT_NEAR(atFlip.x, expected.x, 0.01f);
    EXPECT_NEAR(atFlip.y, expected.y, 0.01f);
}

TEST_F(BookTest, TheLastSpreadLetsGoPastTheMiddleAndNeverTurnsPastItsEnd) {
    Book& book = Open();
    book.currentPage = 94;
    book.UpdateSprites();
    book.SetRecipeName(94);
    // Dragged left: once the corner heads between x = 140 and 100 the drag lets go by itself and falls
    // back.
    const Vec2 corner = game.world().ui().ScreenPointOf(game.Get("RightCorner"));
    Pointer(engine::PointerInput::Kind::Down, corner);
    ASSERT_TRUE(book.pageDragging);
    EXPECT_EQ(book.RightNext->sprite, book.backgroundRight) << "no page 96";
    EXPECT_FALSE(book.Right_Name->object().activeSelf()) << "the page beneath is the background";
    for (int k = 0; k < 60 && book.pageDragging; ++k)
        Pointer(engine::PointerInput::Kind::Move, OnScreen({60, -100}));
    EXPECT_FALSE(book.pageDragging);
    EXPECT_GT(book.f.x, 100);
    Pointer(engine::PointerInput::Kind::Up, OnScreen({60, -100}));
    game.Advance(0.5);
    EXPECT_EQ(book.currentPage, 94);
    EXPECT_EQ(Shown(book.RightNext_Recipe, book.RightNext_Recipe_Current), 47);
    // A flip of the last spread stays there.
    book.mode = FlipMode::RightToLeft;
    book.Flip();
    EXPECT_EQ(book.currentPage, 94);
    EXPECT_EQ(book.RightNext->sprite, book.bookPages[94]);
}

TEST_F(BookTest, TheFirstOpeningTeachesBothDirectionsAndTheBookmarks) {
    Book& book = Open(false);
    // The arrow's tip lies on the object's rectangle on the screen.
    auto ArrowOn = [&](const char* path) {
        const engine::UISystem& ui = game.world().ui();
        const engine::Object& target = game.Get(path);
        const engine::Rect r = ui.RectOf(target);
        const engine::Canvas& c = *ui.CanvasOf(target);
        const Vec2 lo = ui.CanvasToScreen(c, {r.min.x, r.min.y, 0});
        const Vec2 hi = ui.CanvasToScreen(c, {r.max.x, r.max.y, 0});
        const Vec2 tip = lesson::ArrowTip(ui, *book.Tutorial_Arrow);
        return tip.x >= lo.x && tip.x <= hi.x && tip.y >= lo.y && tip.y <= hi.y;
    };
    EXPECT_TRUE(Book::isBookTutorial);
    EXPECT_EQ(game.prefs().GetInt("isBookTutorial", -1), 1);
    EXPECT_FALSE(AdEngine::_instance->is_banner) << "no banner over the lesson";
    // The opening clip's end shows the first step.
    EXPECT_EQ(book.BookTuto, 1);
    ASSERT_TRUE(book.Tutorial_Prompt->activeSelf());
    EXPECT_EQ(book.TutoText->text, "Swipe your finger to turn the page.");
    EXPECT_TRUE(ArrowOn("RecipeBook/Book/Pages/BookPanel/RightCorner")) << "the arrow is on the right corner";
    EXPECT_TRUE(book.Tutorial_Box->IsPlaying("Box_left_to_right"));

    // Step 1: tabs do nothing; the right page turns, and the lesson moves on.
    PressTab(3);
    EXPECT_EQ(CurrentTab(), 1);
    TurnForward();
    EXPECT_EQ(book.currentPage, 2);
    EXPECT_EQ(book.BookTuto, 2);
    EXPECT_EQ(book.TutoText->text, "Swipe in opposite direction for previous page.");
    EXPECT_TRUE(ArrowOn("RecipeBook/Book/Pages/BookPanel/LeftCorner")) << "the arrow is on the left corner";
    // Step 2: only the left page.
    Drag(true, {-260, -120});
    EXPECT_FALSE(book.isturnclip);
    game.Advance(0.5);
    EXPECT_EQ(book.currentPage, 2);
    TurnBack();
    EXPECT_EQ(book.currentPage, 0);
    EXPECT_EQ(book.BookTuto, 3);
    EXPECT_EQ(book.TutoText->text, "Use bookmarks to skip anyzone");
    EXPECT_TRUE(ArrowOn("RecipeBook/Book/Pages/Mode_2")) << "the arrow is on a bookmark";
    // Step 3: no drag; tab 1 is the current one; another tab ends the lesson for good.
    Drag(true, {-260, -120});
    game.Advance(0.5);
    EXPECT_EQ(book.currentPage, 0);
    PressTab(1);
    EXPECT_TRUE(Book::isBookTutorial);
    PressTab(2);
    EXPECT_FALSE(Book::isBookTutorial);
    EXPECT_FALSE(book.Tutorial_Prompt->activeSelf());
    EXPECT_EQ(game.prefs().GetInt("isBookTutorial", -1), 0);
    game.AdvanceUntil([&] { return !book.ispageTurn; }, 10);
    EXPECT_EQ(book.currentPage, 26);

    // The next visit: no lesson, and the banner shows.
    Open(false);
    EXPECT_FALSE(Book::isBookTutorial);
    EXPECT_TRUE(AdEngine::_instance->is_banner);
    EXPECT_EQ(B().BookTuto, 0);
    EXPECT_FALSE(B().Tutorial_Prompt->activeSelf());
    TurnForward();
    EXPECT_EQ(B().currentPage, 2);
}

TEST_F(BookTest, EachOpeningShowsTheFirstSpreadAndItsTabAndNothingOfAnUnfinishedTurn) {
    Book& book = Open();
    PressTab(2);
    game.AdvanceUntil([&] { return !book.ispageTurn; }, 10);
    ASSERT_EQ(book.currentPage, 26);
    // Closed in the middle of a released page's tween.
    Drag(true, {-260, -120});
    ASSERT_TRUE(book.isturnclip);
    game.Click("RecipeBook/Book/Pages/Close_Btn");
    EXPECT_EQ(game.Comp<book_test::MenuProbe>("Canvas").closes, 1);
    game.Advance(1);

    game.Comp<book_test::MenuProbe>("Canvas").BookOpen();
    EXPECT_EQ(book.currentPage, 0);
    EXPECT_FALSE(book.ispageTurn);
    EXPECT_FALSE(book.isBookmark_Clicked);
    EXPECT_FALSE(book.isturnclip);
    EXPECT_FALSE(book.Right->object().activeSelf());
    EXPECT_EQ(book.LeftNext_Name->sprite, "BookNames/" + Dish(0));
    EXPECT_EQ(Shown(book.RightNext_Recipe, book.RightNext_Recipe_Current), 0);
    EXPECT_EQ(book.RightNext->sprite, book.bookPages[0]);
    EXPECT_EQ(CurrentTab(), 1);
    game.Advance(0.5);
    TurnForward();
    EXPECT_EQ(book.currentPage, 2);
}

// The book on the menu: its bar button opens it with its clip, its close button puts it away.
class MenuBookTest : public menu_test::MenuTest {};

TEST_F(MenuBookTest, TheMenuOpensTheBookWithItsLessonAndItsCloseButtonPutsItAway) {
    StorySeen();
    EnterMenu(true);
    game().Frames(2);
    AdEngine::_instance->bannerPriority = {3};
    game().Tap("Canvas/Setting_Prompt/Book_Btn");
    game().Advance(0.6);
    ASSERT_TRUE(Shown("Canvas/RecipeBook"));
    EXPECT_FALSE(Shown("Canvas/LevelScreen"));
    Book& book = game().Comp<Book>("Canvas/RecipeBook");
    EXPECT_EQ(Hub().RecipeBook.get(), &book.object());
    EXPECT_EQ(Hub().BookTutorial_Prompt.get(), book.Tutorial_Prompt.get());
    // The first opening ever: the lesson's first step when the clip ends, and no banner over it.
    EXPECT_TRUE(Book::isBookTutorial);
    EXPECT_EQ(book.BookTuto, 1);
    EXPECT_TRUE(book.Tutorial_Prompt->activeSelf());
    EXPECT_FALSE(AdEngine::_instance->is_banner);
    EXPECT_EQ(book.LeftNext_Name->sprite, "BookNames/" + Dish(0));

    game().Click("Canvas/RecipeBook/Book/Pages/Close_Btn");
    game().Advance(0.6);
    EXPECT_FALSE(Shown("Canvas/RecipeBook"));
    EXPECT_FALSE(book.Tutorial_Prompt->activeSelf());
    EXPECT_TRUE(Shown("Canvas/LevelScreen"));
    EXPECT_EQ(Sounds("CloseButton"), 1);
}

}  // namespace
