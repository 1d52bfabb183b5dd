// The kitchen in the window as the player sees it: a seated customer, even over a stand, is what is
// drawn at its face and what a click there reaches; the half-closed shutter leaves every order bubble in
// sight (the closed one hides them); the top row's figure and goal read light on their dark plate, after the
// icon of the level's finish mode and the goal's caption; and the star bar reads as one bar along its
// whole length however little of it is filled.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/CustomerHandler.h"
#include "kitchen/PositionController.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/WorkStart.h"
#include "sdl/PanelLayout.h"
#include "sdl/SdlTest.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Object;
using engine::Vec2;
using testing_support::HeadlessGame;

struct Shot {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // The colour at a design point (origin bottom left; the window has the design's size).
    std::array<int, 3> At(Vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, w - 1);
        const int y = std::clamp(h - 1 - static_cast<int>(p.y), 0, h - 1);
        const uint8_t* q =
            rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {q[0], q[1], q[2]};
    }
    bool Same(const Shot& o, Vec2 p) const {
        const auto a = At(p), b = o.At(p);
        return std::abs(a[0] - b[0]) <= 6 && std::abs(a[1] - b[1]) <= 6 && std::abs(a[2] - b[2]) <= 6;
    }
};

int Brightness(const std::array<int, 3>& c) { return (c[0] + c[1] + c[2]) / 3; }

class KitchenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = sdltest::OpenDummyWindow(1280, 720);
        ASSERT_TRUE(window);
        game = std::make_unique<HeadlessGame>();
        window->Attach(game->world());
    }
    void TearDown() override { game.reset(); }

    // The kitchen of a level as the play command enters it, its task prompt open; its Play button.
    Object& Enter(int level) {
        game->Load(screens::kRunStart);
        for (const char* lesson : {"Tutorial_Level_1", "Tutorial_Level_2", "Tutorial_Level_3",
                                   "Tutorial_Level_4", "Tutorial_Level_9"})
            game->prefs().SetInt(lesson, 1);
        AccessVariables::SetLevel(level);
        game->Load(screens::kBlank);
        auto play = [this]() -> Object* {
            for (const char* path :
                 {"Canvas/LevelTask_Prompt/Panel/Play_Btn", "Canvas/LevelTask_Prompt2/Panel/Play_Btn"})
                if (Object* o = game->Find(path)) return o;
            return nullptr;
        };
        game->AdvanceUntil([&] { return play() != nullptr; }, 10);
        game->Advance(0.5);
        return *play();
    }
    // The same, its task prompt closed by a click on Play.
    void Play(int level) {
        Object& play = Enter(level);
        ClickAt(game->world().ui().ScreenPointOf(play));
        game->Advance(1);
        ASSERT_TRUE(AccessVariables::isGamePlay);
    }
    // A customer on every seat, faded in; nobody else comes.
    std::vector<CustomerDown*> TakeEverySeat() {
        auto& spawner = game->Comp<CustomerHandler>("CustomerController");
        spawner.canCreateNewCustomer = false;
        for (int seat = 0; seat < CustomerHandler::kSeats; ++seat)
            if (!spawner.SeatTaken(seat)) spawner.createCustomer(seat, 0);
        game->Advance(1);
        std::vector<CustomerDown*> out;
        for (Object* o : game->world().FindAllWithTag("customer"))
            if (auto* c = o->Get<CustomerDown>(); c && !c->departed() && !o->destroying()) out.push_back(c);
        return out;
    }
    // A press and a release at a design point, sent through SDL's event queue, then a frame.
    void ClickAt(Vec2 design) {
        const Vec2 at = window->DesignToWindow(design);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(std::lround(at.x));
            e.button.y = static_cast<int>(std::lround(at.y));
            SDL_PushEvent(&e);
        }
        window->PumpEvents(game->world());
        game->Frame();
    }
    Shot Capture() {
        Shot s;
        s.rgba = window->Capture(game->world(), &s.w, &s.h);
        return s;
    }
    // The frame drawn without the given pictures.
    Shot CaptureWithout(const std::vector<engine::SpriteRenderer*>& hidden) {
        for (auto* p : hidden) p->SetEnabled(false);
        Shot s = Capture();
        for (auto* p : hidden) p->SetEnabled(true);
        return s;
    }
    // Where a world picture is drawn on the design screen.
    engine::Rect PictureBox(const Object& o) {
        const engine::UISystem& ui = game->world().ui();
        const engine::Rect r = ui.RectOf(o);
        return {ui.WorldToScreen({r.min.x, r.min.y, 0}), ui.WorldToScreen({r.max.x, r.max.y, 0})};
    }
    // Where a user-interface element is drawn on the design screen.
    engine::Rect UiBox(const Object& o) {
        const engine::UISystem& ui = game->world().ui();
        const engine::Rect r = ui.RectOf(o);
        const engine::Canvas& canvas = *ui.CanvasOf(o);
        return {ui.CanvasToScreen(canvas, {r.min.x, r.min.y, 0}),
                ui.CanvasToScreen(canvas, {r.max.x, r.max.y, 0})};
    }
    static std::vector<engine::SpriteRenderer*> PicturesOf(Object& o) {
        std::vector<engine::SpriteRenderer*> all;
        o.GetAllInChildren(all);
        return all;
    }

    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(KitchenWindow, ASeatedCustomerIsWhatTheWindowShowsAtItsFaceAndWhatAClickThereServesOverAStand) {
    Play(31);
    const std::vector<CustomerDown*> seated = TakeEverySeat();
    ASSERT_EQ(seated.size(), 4u);
    // No stand of any level lies under a customer: the blueberry stand is laid under each face in turn.
    Object& blueberries = game->Get("Items/15");
    for (CustomerDown* c : seated) {
        SCOPED_TRACE("seat " + std::to_string(c->Index));
        Object& figure = *c->object().Find("Customer");
        blueberries.SetPosition(figure.position());
        const Vec2 face = game->world().ui().WorldToScreen(figure.position());
        const Shot shown = Capture();
        // What shows there is the customer: without its figure the point looks otherwise, without the
        // stand's pictures it looks the same.
        EXPECT_FALSE(shown.Same(CaptureWithout({&figure.Require<engine::SpriteRenderer>()}), face));
        EXPECT_TRUE(shown.Same(CaptureWithout(PicturesOf(blueberries)), face));
        // A click there, with the customer's dish in hand, sends the chef to serve it.
        auto& chef = game->Comp<ChefHandler>("chef");
        chef.RightHandValue = c->OrderID;
        auto& queue = game->Comp<PositionController>("PositionController");
        game->audio().Clear();
        ClickAt(face);
        EXPECT_TRUE(queue.IsQueued(c->object()));
        EXPECT_EQ(game->audio().CountOf("ItemClick"), 0);
        chef.RightHandValue = 0;
    }
}

TEST_F(KitchenWindow, TheHalfClosedShutterLeavesEveryOrderBubbleInSightAndTheClosedOneHidesThem) {
    Play(31);
    const std::vector<CustomerDown*> seated = TakeEverySeat();
    ASSERT_EQ(seated.size(), 4u);
    auto& level = game->Comp<AccessVariables>("PositionController");
    auto& door = level.KitchenDoor->Require<engine::SpriteRenderer>();
    // The pixels of the bubbles that the shutter changes.
    auto covered = [&] {
        const Shot with = Capture();
        const Shot without = CaptureWithout({&door});
        int n = 0;
        for (CustomerDown* c : seated) {
            const engine::Rect box = PictureBox(*c->object().Find("Order"));
            for (float y = box.min.y; y < box.max.y; ++y)
                for (float x = box.min.x; x < box.max.x; ++x) n += with.Same(without, {x, y}) ? 0 : 1;
        }
        return n;
    };
    level.KitchenDoorHalfClose();
    game->Advance(1);
    EXPECT_EQ(covered(), 0);
    level.KitchenDoorClose();
    game->Advance(1);
    EXPECT_GT(covered(), 500) << "the closed shutter comes down over the seats";
}

TEST_F(KitchenWindow, TheShutterComingDownNeverHidesTheChefServingAtTheCounter) {
    Play(31);
    TakeEverySeat();
    // The shutter half-closes as the last customer comes, and closes as the level ends.
    auto& level = game->Comp<AccessVariables>("PositionController");
    level.KitchenDoorHalfClose();
    game->Advance(1);
    level.KitchenDoorClose();
    game->Advance(1);
    Object& door = *level.KitchenDoor;
    Object& chef = game->Get("chef");
    bool overlapped = false;
    // The chef where he serves each seat, and on his way there from the stands beside the first seat.
    for (const char* where : {"pos_12", "pos_13", "pos_14", "pos_11"}) {
        SCOPED_TRACE(where);
        const engine::Vec3 serve = game->Get(std::string("ServePositions/") + where).position();
        for (const engine::Vec3 at : {serve, (serve + game->Get("ServePositions/pos_8").position()) * 0.5f}) {
            chef.SetPosition(at);
            const engine::Rect box = PictureBox(*chef.Find("Char_Pos_Front"));
            // Where both the chef and the shutter show when drawn alone, the chef shows, not the shutter:
            // at every point inside his picture (two pixels in from its soft edges).
            auto* shutter = &door.Require<engine::SpriteRenderer>();
            std::vector<engine::SpriteRenderer*> both = PicturesOf(chef);
            both.push_back(shutter);
            const Shot shown = Capture(), chefAlone = CaptureWithout({shutter}),
                       shutterAlone = CaptureWithout(PicturesOf(chef)), floor = CaptureWithout(both);
            auto chefThere = [&](float x, float y) { return !chefAlone.Same(floor, {x, y}); };
            int overlap = 0, hidden = 0;
            for (float y = box.min.y + 2; y < box.max.y - 2; ++y)
                for (float x = box.min.x + 2; x < box.max.x - 2; ++x) {
                    bool within = true;
                    for (float dy = -2; dy <= 2; ++dy)
                        for (float dx = -2; dx <= 2; ++dx) within = within && chefThere(x + dx, y + dy);
                    if (!within || shutterAlone.Same(floor, {x, y})) continue;
                    ++overlap;
                    hidden += shown.Same(shutterAlone, {x, y}) ? 1 : 0;
                }
            overlapped = overlapped || overlap > 100;
            EXPECT_EQ(hidden, 0) << "of the " << overlap << " points where the chef and the shutter meet";
        }
    }
    EXPECT_TRUE(overlapped) << "the chef stands where the closed shutter comes down";
}

TEST_F(KitchenWindow, TheTopRowShowsOneCounterAfterItsModesIconAndTheGoalAfterItsCaptionLightOnDark) {
    struct Case {
        int level;
        const char* icon;
        const char* figure;   // the level's figure, under its task prompt
        const char* counter;  // what takes its place in play: the customers to come or the time left
        const char* goal;
    };
    // Level 2 counts 6 customers for a goal of 35 coins; level 41 gives 180 seconds for 770.
    for (const Case& k :
         {Case{2, "HUD/Customers", "6", "6", "35"}, Case{41, "HUD/Clock", "180", "02:59", "770"}}) {
        SCOPED_TRACE("level " + std::to_string(k.level));
        Object& play = Enter(k.level);
        Object& details = game->Get("Canvas/GameDetails");
        for (const bool playing : {false, true}) {
            SCOPED_TRACE(playing ? "in play" : "under the task prompt");
            if (playing) {
                ClickAt(game->world().ui().ScreenPointOf(play));
                game->Advance(1);
            }
            EXPECT_EQ(game->Comp<engine::Image>("Canvas/GameDetails/ModeIcon").sprite, k.icon);
            const std::vector<sdltest::Drawn> drawn =
                sdltest::ExpectTidyPanel(*window, game->world(), details);
            // Icon, the one counter, caption and goal, in this order from left to right.
            std::vector<const sdltest::Drawn*> items;
            for (const sdltest::Drawn& d : drawn)
                if (d.object != &details && d.object->name() != "Plate") items.push_back(&d);
            std::sort(items.begin(), items.end(),
                      [](auto* a, auto* b) { return a->box.min.x < b->box.min.x; });
            std::vector<std::string> shown;
            for (auto* d : items)
                shown.push_back(d->kind == sdltest::Drawn::Kind::Text ? d->what : d->object->name());
            EXPECT_EQ(shown,
                      (std::vector<std::string>{"ModeIcon", playing ? k.counter : k.figure, "GOAL", k.goal}));
            // Nowhere else does the HUD show what the level counts.
            int icons = 0;
            for (const sdltest::Drawn& d : sdltest::DrawPanel(*window, game->world(), game->Get("Canvas")))
                icons += d.what == k.icon && d.box.max.y > 600 ? 1 : 0;
            EXPECT_EQ(icons, 1);
        }
        // In play, the letters are light and what lies around them dark, on any floor: the counter, the
        // goal and its caption, and the coins.
        const Shot shot = Capture();
        UIManager& hud = *UIManager::Instance;
        Object* counter = k.level == 41 ? &hud.LevelTimer_text->object() : &hud.RemainingCust_Text->object();
        for (Object* label : {counter, details.Child("GoalCaption"), details.Child("Gaol_Text"),
                              &hud.Total_Coin_Text->object()}) {
            ASSERT_TRUE(label->activeInHierarchy()) << label->name();
            const engine::Rect box = UiBox(*label);
            int light = 0, darkest = 255;
            for (float y = box.min.y + 2; y < box.max.y - 2; ++y)
                for (float x = box.min.x; x < box.max.x; ++x) {
                    const int b = Brightness(shot.At({x, y}));
                    light += b > 215 ? 1 : 0;
                    darkest = std::min(darkest, b);
                }
            EXPECT_GT(light, 15) << label->name();
            EXPECT_LT(darkest, 110) << label->name();
        }
        // The plate stays inside the view, clear of the pause button.
        const engine::Rect plate = UiBox(*details.Child("Plate"));
        EXPECT_GT(plate.min.x, UiBox(game->Get("Canvas/Pause_btn")).max.x);
        EXPECT_LE(plate.max.y, 720);
    }
}

TEST_F(KitchenWindow, TheShutterInAnyOfItsPlacesLiesUnderNoFigureOfTheTopRow) {
    Enter(31);
    auto& level = game->Comp<AccessVariables>("PositionController");
    Object& door = *level.KitchenDoor;
    UIManager& hud = *UIManager::Instance;
    // The figures of the top row: the level's plate with all on it, and the coin counter.
    auto expectClear = [&](const char* when) {
        SCOPED_TRACE(when);
        const engine::Rect shutter = PictureBox(door);
        std::vector<sdltest::Drawn> figures = sdltest::DrawPanel(*window, game->world(), *hud.GameDetails);
        for (Object* o : {hud.Coin_Image.get() ? &hud.Coin_Image->object() : nullptr,
                          &hud.Total_Coin_Text->object(), game->Find("Canvas/CoinPlate")})
            for (const sdltest::Drawn& d : sdltest::DrawPanel(*window, game->world(), *o))
                figures.push_back(d);
        EXPECT_GE(figures.size(), 8u);
        for (const sdltest::Drawn& d : figures)
            EXPECT_FALSE(sdltest::Overlapping(d.box, shutter)) << sdltest::Describe(d, game->Get("Canvas"));
    };
    // Each place the shutter passes on its way, a tenth of a second apart.
    auto move = [&](const char* when, const std::function<void()>& act, double seconds) {
        act();
        for (double t = 0; t < seconds; t += 0.1) {
            game->Advance(0.1);
            expectClear(when);
        }
    };
    expectClear("closed, under the task prompt");
    ClickAt(game->world().ui().ScreenPointOf(game->Get("Canvas/LevelTask_Prompt2/Panel/Play_Btn")));
    move(
        "opening", [] {}, 1.6);
    move(
        "half-closing", [&] { level.KitchenDoorHalfClose(); }, 0.8);
    move(
        "opening again, as after a continue",
        [&] { door.Require<engine::Animator>().Play("ShutterHalfopen"); }, 0.8);
    move(
        "half-closing again", [&] { level.KitchenDoorHalfClose(); }, 0.8);
    move(
        "closing", [&] { level.KitchenDoorClose(); }, 0.8);
}

TEST_F(KitchenWindow, TheStarBarReadsAsOneBarAlongItsWholeLengthHoweverLittleOfItIsFilled) {
    Play(31);
    UIManager& hud = *UIManager::Instance;
    Object& bar = hud.fill_bar->object();
    const engine::Rect box = UiBox(bar);
    const float mid = (box.min.y + box.max.y) / 2;
    for (float fill : {0.0f, 0.2f, 0.6f}) {
        SCOPED_TRACE(fill);
        hud.fill_bar->SetFillAmount(fill);
        const Shot shown = Capture();
        // Each point along the bar (between the stars' places) is drawn: hidden, the bar and its track
        // leave the floor there.
        std::vector<engine::Image*> parts = {hud.fill_bar.get(),
                                             &game->Comp<engine::Image>("Canvas/StarBarTrack")};
        for (auto* p : parts) p->SetEnabled(false);
        Object& places = game->Get("Canvas/StarPlaces");
        places.SetActive(false);
        const Shot floor = Capture();
        places.SetActive(true);
        for (auto* p : parts) p->SetEnabled(true);
        for (float t : {0.05f, 0.2f, 0.45f, 0.55f, 0.8f, 0.95f}) {
            const Vec2 at{box.min.x + (box.max.x - box.min.x) * t, mid};
            EXPECT_FALSE(shown.Same(floor, at)) << "at " << t << " of the bar";
        }
        // Filled and not filled look apart: the fill's colour ends where the fill does.
        if (fill > 0) {
            const Vec2 in{box.min.x + (box.max.x - box.min.x) * fill / 2, mid};
            const Vec2 out{box.min.x + (box.max.x - box.min.x) * (fill + 1) / 2, mid};
            EXPECT_GT(Brightness(shown.At(in)), Brightness(shown.At(out)) + 40);
        }
    }
}

}  // namespace
