// Drawing one frame of the menu's recipe book in the middle of a turn: the right page's corner held
// halfway across the book, the turning page cut along the fold and the page beneath showing through it,
// drawn by the software renderer at 1280 x 720 on SDL's dummy video driver and shown. The world takes one
// step between frames, outside the measured time (the corner stays where the finger holds it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchWindow.h"
#include "menu/Book.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/RecipeBook.h"
#include "screens/Screens.h"
#include "support/HeadlessGame.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr char kScreen[] = "BookBench";

// What the menu's canvas answers for the book: its close button's "BookClose".
class BookHost : public engine::Behaviour<BookHost> {
public:
    static void Bind(engine::Methods<BookHost>& m) { VELMORRA_BIND(m, BookHost, BookClose); }
    engine::Ref<engine::Object> book;
    void BookClose() {
        if (book) book->SetActive(false);
    }
};

// The menu's canvas with the book on it, opened.
Book& OpenBook(engine::World& world) {
    engine::World::RegisterScreen(kScreen, [](engine::World& w) {
        engine::Object& canvas = w.Create("Canvas");
        canvas.Add<engine::RectTransform>().size = {1280, 720};
        canvas.Add<engine::Canvas>();
        engine::Object& book = screens::BuildBook(w, canvas);
        canvas.Add<BookHost>().book = &book;
        book.SetActive(true);
    });
    world.LoadScreenNow(kScreen);
    for (int i = 0; i < 40; ++i) world.Step(kFrame);  // its opening clip
    return world.Find("RecipeBook")->Require<Book>();
}

void BM_DrawBookMidTurn(benchmark::State& state) {
    auto window = bench_window::Open(state);
    if (!window) return;
    {
        testing_support::HeadlessGame game;
        game.prefs().SetInt("isBookTutorial", 0);
        engine::World* world = &game.world();
        window->Attach(*world);
        world->LoadScreenNow(screens::kFirstScreen);
        world->Step(kFrame);
        Book& book = OpenBook(*world);
        // The finger on the right page's corner, then held halfway across the book.
        engine::UISystem& ui = world->ui();
        engine::Object& panel = book.BookPanel->object();
        const engine::Canvas& canvas = *ui.CanvasOf(panel);
        const auto onScreen = [&](engine::Vec3 local) {
            return ui.CanvasToScreen(canvas, panel.TransformPoint(local));
        };
        world->input().QueuePointer(engine::PointerInput::Kind::Down, onScreen({250, -130, 0}));
        world->Step(kFrame);
        world->input().QueuePointer(engine::PointerInput::Kind::Move, onScreen({-40, -40, 0}));
        for (int i = 0; i < 60; ++i) {
            world->Step(kFrame);
            window->Present(*world);
        }
        if (!book.pageDragging || book.c.x > 0) state.SkipWithError("the page is not held mid-turn");

        for (auto _ : state) {
            window->Present(*world);
            state.PauseTiming();
            world->Step(kFrame);
            state.ResumeTiming();
        }
        state.counters["corner_x"] = book.c.x;
        state.counters["unknown_sprites"] = static_cast<double>(window->catalogue().unknownPaths().size());
    }
    window.reset();
}
BENCHMARK(BM_DrawBookMidTurn)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
