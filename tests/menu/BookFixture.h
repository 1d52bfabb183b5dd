#pragma once
// The recipe book on a screen of its own: the persistent objects, then a canvas that opens and closes the
// book as the menu does (book on, its opening clip; off), with the book built by screens::BuildBook.
// Pages are turned through the pointer, as a player's finger does it: pressed at a page corner, moved
// frame by frame, released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdEngine.h"
#include "menu/Book.h"
#include "menu/BookContent.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/RecipeBook.h"
#include "screens/Screens.h"
#include "support/HeadlessGame.h"

namespace book_test {

// What the menu does with the book, as far as the book needs it.
class MenuProbe : public engine::Behaviour<MenuProbe> {
public:
    engine::Ref<engine::Object> book;
    int closes = 0;
    static void Bind(engine::Methods<MenuProbe>& m) { VELMORRA_BIND(m, MenuProbe, BookClose); }
    void BookOpen() {
        book->SetActive(true);
        book->GetChild(0)->GetChild(0)->Require<engine::Animation>().Play("Book_Prompt_In");
    }
    void BookClose() {
        ++closes;
        book->SetActive(false);
    }
};

inline constexpr char kScreen[] = "BookFixture";

class BookTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::RegisterScreen(kScreen, [](engine::World& w) {
            engine::Object& canvas = w.Create("Canvas");
            canvas.Add<engine::RectTransform>().size = {1280, 720};
            canvas.Add<engine::Canvas>();
            auto& menu = canvas.Add<MenuProbe>();
            menu.book = &screens::BuildBook(w, canvas);
        });
        game.Load(screens::kFirstScreen);
        game.Frame();
        AdEngine::_instance->bannerPriority = {3};
    }

    // The menu screen with the book, opened, its opening clip played; `lessonDone` stores the lesson as
    // shown before.
    Book& Open(bool lessonDone = true) {
        if (lessonDone) game.prefs().SetInt("isBookTutorial", 0);
        game.Load(kScreen);
        game.Comp<MenuProbe>("Canvas").BookOpen();
        game.Advance(0.5);
        book_ = &game.Comp<Book>("RecipeBook");
        return *book_;
    }
    Book& B() { return *book_; }

    // A point of the book's rectangle on the screen.
    engine::Vec2 OnScreen(engine::Vec2 local) {
        const engine::Vec3 w = B().BookPanel->object().TransformPoint({local.x, local.y, 0});
        engine::UISystem& ui = game.world().ui();
        return ui.CanvasToScreen(*ui.CanvasOf(B().BookPanel->object()), w);
    }
    void Pointer(engine::PointerInput::Kind kind, engine::Vec2 screen) {
        game.world().input().QueuePointer(kind, screen);
        game.Frame();
    }
    // Presses a page corner, moves to a point of the book over the given time, holds there, releases.
    void Drag(bool rightPage, engine::Vec2 to, double seconds = 0.4, double hold = 0.5) {
        const char* corner = rightPage ? "RecipeBook/Book/Pages/BookPanel/RightCorner"
                                       : "RecipeBook/Book/Pages/BookPanel/LeftCorner";
        const engine::Vec2 from = game.world().ui().ScreenPointOf(game.Get(corner));
        Pointer(engine::PointerInput::Kind::Down, from);
        const int frames = static_cast<int>(seconds * 60);
        const engine::Vec2 end = OnScreen(to);
        for (int k = 1; k <= frames; ++k)
            Pointer(engine::PointerInput::Kind::Move, from + (end - from) * (static_cast<float>(k) / frames));
        game.Advance(hold);
        Pointer(engine::PointerInput::Kind::Up, end);
    }
    // A whole turn by hand to the next or the previous spread, and the tween after it.
    void TurnForward() {
        Drag(true, {-260, -120});
        game.Advance(0.5);
    }
    void TurnBack() {
        Drag(false, {260, -120});
        game.Advance(0.5);
    }
    // A tab's press, as the player's tap on it.
    void PressTab(int k) { game.Tap("RecipeBook/Book/Pages/Mode_" + std::to_string(k)); }

    int CurrentTab() {
        for (int k = 1; k <= 5; ++k)
            if (B().Tab(k) == B().Current_Mode) return k;
        return 0;
    }
    // The spread whose preparation a "Recipe" object shows; -1 for none.
    static int Shown(const engine::Ref<engine::Object>& recipes, const engine::Ref<engine::Object>& current) {
        if (!current) return -1;
        for (int k = 0; k < recipes->childCount(); ++k)
            if (recipes->GetChild(k) == current.get()) {
                for (int other = 0; other < recipes->childCount(); ++other)
                    EXPECT_EQ(recipes->GetChild(other)->activeSelf(), other == k) << "only one spread shows";
                return k;
            }
        return -2;
    }
    int Sounds(const char* name) { return game.audio().CountOf(name); }

    testing_support::HeadlessGame game;
    engine::Ref<Book> book_;
};

}  // namespace book_test
