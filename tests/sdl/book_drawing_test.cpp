// The recipe book in the window during a turn: the turning page's back shows only on the corner's side of
// the fold, the page beneath only beyond it, and the page being turned lies flat where the fold has not
// reached.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "menu/BookFixture.h"
#include "menu/PageCurl.h"
#include "sdl/PanelLayout.h"
#include "sdl/SdlTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct Rgb {
    int r, g, b;
    bool Near(int R, int G, int B) const {
        return std::abs(r - R) < 40 && std::abs(g - G) < 40 && std::abs(b - B) < 40;
    }
};

class BookDrawing : public book_test::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        window = sdltest::OpenDummyWindow();
        ASSERT_TRUE(window);
        window->Attach(game.world());
    }

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    void Capture() { rgba = window->Capture(game.world(), &w, &h); }
    Rgb At(Vec2 design) const {
        const int x = static_cast<int>(design.x), y = h - 1 - static_cast<int>(design.y);
        const uint8_t* q =
            rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {q[0], q[1], q[2]};
    }
    // The mouse pressed, moved or let go at a design point, as the window's events bring it; then a frame.
    void Mouse(engine::PointerInput::Kind kind, Vec2 design) {
        const Vec2 at = window->DesignToWindow(design);
        SDL_Event e{};
        if (kind == engine::PointerInput::Kind::Move) {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = static_cast<int>(std::lround(at.x));
            e.motion.y = static_cast<int>(std::lround(at.y));
        } else {
            e.type = kind == engine::PointerInput::Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(std::lround(at.x));
            e.button.y = static_cast<int>(std::lround(at.y));
        }
        window->HandleEvent(e, game.world());
        game.Frame();
    }
    // Design pixels in the book's rectangle.
    Vec2 Local(Vec2 screen) {
        engine::UISystem& ui = game.world().ui();
        const Vec2 canvas = ui.ScreenToCanvas(*ui.CanvasOf(B().BookPanel->object()), screen);
        return B().transformPoint({canvas.x, canvas.y, 0}).xy();
    }

    std::unique_ptr<sdl::Window> window;
};

TEST_F(BookDrawing, DuringATurnThePageBeneathShowsBeyondTheFoldAndTheTurningPageNowhereBeyondItsClip) {
    Book& book = Open();
    // Plain faces, each its own colour: the page lying under the turn green, the turning page's back blue,
    // the next page beneath white; no names, preparations or shadow over them.
    book.bookPages[0] = book.bookPages[1] = book.bookPages[2] = "";
    book.Left->color = {0, 1, 0, 1};
    book.Right->color = {0, 0, 1, 1};
    book.enableShadowEffect = false;
    for (engine::Image* page : {book.Left.get(), book.Right.get(), book.RightNext.get()})
        for (const auto& child : page->object().children()) child->SetActive(false);
    // Dragging the right page's corner with the mouse to the middle of the book, and holding it there.
    const Vec2 corner = game.world().ui().ScreenPointOf(game.Get("RightCorner"));
    Mouse(engine::PointerInput::Kind::Down, corner);
    ASSERT_TRUE(book.pageDragging);
    for (engine::Image* page : {book.Right.get(), book.RightNext.get()})
        for (const auto& child : page->object().children()) child->SetActive(false);
    for (int k = 0; k < 90; ++k) Mouse(engine::PointerInput::Kind::Move, OnScreen({60, -60}));
    ASSERT_TRUE(book.pageDragging);
    ASSERT_LT(book.c.x, 100);
    Capture();

    // The fold: halfway between the corner drawn and the book's corner.
    const page_curl::Geometry g = book.geometry();
    Vec3 t1;
    page_curl::FoldAngle(g, book.c, g.ebr, t1);
    const Vec2 toBook = (g.ebr - book.c).xy();
    const Vec2 mid = ((g.ebr + book.c) * 0.5f).xy();
    // Signed distance from the fold, positive on the book corner's side.
    const float len = std::hypot(toBook.x, toBook.y);
    auto side = [&](Vec2 p) { return ((p.x - mid.x) * toBook.x + (p.y - mid.y) * toBook.y) / len; };

    // Sample points: on the turning page's back near the corner, beneath the fold near the book corner,
    // and on the untouched part of the right page near the spine's top.
    const Vec2 back = book.c.xy() + (t1.xy() - book.c.xy()) * 0.3f + Vec2{0, 6};
    const Vec2 beneath = g.ebr.xy() + Vec2{-12, 8};
    const Vec2 untouched = {20, 150};
    ASSERT_LT(side(back), -4);
    ASSERT_GT(side(beneath), 4);
    ASSERT_LT(side(untouched), -4);
    EXPECT_TRUE(At(OnScreen(back)).Near(0, 0, 255)) << "the turning page's back";
    EXPECT_TRUE(At(OnScreen(beneath)).Near(255, 255, 255)) << "the page beneath";
    EXPECT_TRUE(At(OnScreen(untouched)).Near(0, 255, 0)) << "the page being turned, where it still lies";

    // Nothing blue beyond the fold, anywhere in the window; nothing of the page beneath on the corner's
    // side inside the right page; and nothing green beyond the fold inside the right page.
    int blueBeyond = 0, whiteBefore = 0, greenBeyond = 0, blueSeen = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vec2 s{static_cast<float>(x) + 0.5f, static_cast<float>(h - 1 - y) + 0.5f};
            const Rgb px = At(s);
            const Vec2 p = Local(s);
            const float d = side(p);
            const bool onRightPage = p.x > 0 && p.x < 290 && p.y > -166 && p.y < 166;
            const bool blue = px.b > 200 && px.r < 60 && px.g < 60;
            blueSeen += blue ? 1 : 0;
            if (d > 2 && blue) ++blueBeyond;
            if (onRightPage && d < -2 && px.r > 240 && px.g > 240 && px.b > 240) ++whiteBefore;
            if (onRightPage && d > 2 && px.g > 200 && px.r < 60 && px.b < 60) ++greenBeyond;
        }
    EXPECT_GT(blueSeen, 2000) << "the turning page's back shows";
    EXPECT_EQ(blueBeyond, 0);
    EXPECT_EQ(whiteBefore, 0);
    EXPECT_EQ(greenBeyond, 0);
    EXPECT_TRUE(window->catalogue().unknownPaths().empty());

    // Let go there, nearer the right page's corner than the left's: the page falls back, and the first
    // spread lies open as before.
    Mouse(engine::PointerInput::Kind::Up, OnScreen({60, -60}));
    game.Advance(0.5);
    EXPECT_EQ(book.currentPage, 0);
    EXPECT_FALSE(book.Right->object().activeSelf());
    Capture();
    EXPECT_TRUE(At(OnScreen(back)).Near(255, 255, 255)) << "the open right page, its page 0 plain white";
    int blueLeft = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb px = At({static_cast<float>(x) + 0.5f, static_cast<float>(h - 1 - y) + 0.5f});
            blueLeft += px.b > 200 && px.r < 60 && px.g < 60 ? 1 : 0;
        }
    EXPECT_EQ(blueLeft, 0) << "nothing of the turn stays";
}

// Every spread's names, the tabs and each step of the lesson read cleanly: no text over another or over a
// picture, each on its ribbon, tab or box.
TEST_F(BookDrawing, EverySpreadTheTabsAndTheLessonAreTidy) {
    Book& book = Open(false);
    engine::Object& root = game.Get("RecipeBook");
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE("lesson step " + std::to_string(step));
        book.BookTuto = step;
        book.BookTutorial();
        game.Advance(0.4);
        sdltest::ExpectTidyPanel(*window, game.world(), root);
    }
    book.Tutorial_Prompt->SetActive(false);
    for (int page = 0; page < book.TotalPageCount(); page += 2) {
        SCOPED_TRACE(page);
        book.currentPage = page;
        book.UpdateSprites();
        book.SetRecipeName(page);
        game.Frame();
        sdltest::ExpectTidyPanel(*window, game.world(), root);
    }
}

}  // namespace
