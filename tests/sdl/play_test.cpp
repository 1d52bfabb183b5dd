// The game in the window, played through SDL's events on the dummy video driver: the kitchen of level 1
// as the play command starts it (the persistent objects, then "Blank", which loads "WorkStart"), the task
// prompt closed by a click on its Play button, the egg stand and the pan drawn where the screen builder
// put them, a tap at a stand's place reaching that stand, a whole serve by taps and the coin label after
// it, the recipe board over the kitchen, the pause on focus loss and the back key that resumes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/ItemHandler.h"
#include "kitchen/PositionController.h"
#include "kitchen/UtensilHandler.h"
#include "level/RecipeHandler.h"
#include "level/UIManager.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/WorkStart.h"
#include "sdl/SdlTest.h"
#include "support/HeadlessGame.h"

using engine::Vec2;
using testing_support::HeadlessGame;

namespace {

constexpr int kFriedEgg = 404;

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
    bool Differs(const Rgb& o) const {
        return std::abs(r - o.r) > 6 || std::abs(g - o.g) > 6 || std::abs(b - o.b) > 6;
    }
    bool Near(engine::Color c) const {
        return std::abs(r - c.r * 255) < 40 && std::abs(g - c.g * 255) < 40 && std::abs(b - c.b * 255) < 40;
    }
};

struct Shot {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // At a design point (origin bottom left).
    Rgb At(Vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, w - 1);
        const int y = std::clamp(h - 1 - static_cast<int>(p.y), 0, h - 1);
        const uint8_t* q =
            rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {q[0], q[1], q[2]};
    }
};

// A rectangle in design pixels, origin bottom left.
struct Box {
    Vec2 min, max;
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Box Grown(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
    float Area() const { return (max.x - min.x) * (max.y - min.y); }
};

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // Another shape than the design: the picture is scaled and letterboxed.
        window = sdltest::OpenDummyWindow(1100, 700);
        ASSERT_TRUE(window);
        game = std::make_unique<HeadlessGame>();
        window->Attach(game->world());
    }
    void TearDown() override { game.reset(); }

    // The start of the play command: the persistent objects, then the kitchen of the level through
    // "Blank", until the task prompt shows its Play button.
    void Start(int level) {
        game->Load(screens::kRunStart);
        AccessVariables::SetLevel(level);
        game->Load(screens::kBlank);
        game->AdvanceUntil([this] { return PlayButton() != nullptr; }, 10);
        game->Advance(0.5);  // the prompt's opening clip
    }
    engine::Object* PlayButton() {
        for (const char* path :
             {"Canvas/LevelTask_Prompt/Panel/Play_Btn", "Canvas/LevelTask_Prompt2/Panel/Play_Btn"})
            if (engine::Object* o = game->Find(path)) return o;
        return nullptr;
    }
    // Closes the task prompt with a click on its Play button and lets play begin.
    void ClosePrompt() {
        engine::Object* play = PlayButton();
        ASSERT_NE(play, nullptr);
        Click(*play);
        game->Advance(1);
        ASSERT_FALSE(UIManager::Instance->isPrompt);
        ASSERT_TRUE(AccessVariables::isGamePlay);
    }

    // A press and a release at the object's place on the screen, sent as window events through SDL's
    // event queue, then a frame.
    void Click(engine::Object& o, bool touch = false) { ClickAt(game->world().ui().ScreenPointOf(o), touch); }
    // The same at a place of the design screen.
    void ClickAt(Vec2 design, bool touch = false) {
        const Vec2 at = window->DesignToWindow(design);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window->sdlWindow(), &ww, &wh);
        for (bool down : {true, false}) {
            SDL_Event e{};
            if (touch) {
                e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
                e.tfinger.fingerId = 3;
                e.tfinger.x = at.x / static_cast<float>(ww);
                e.tfinger.y = at.y / static_cast<float>(wh);
            } else {
                e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<int>(std::lround(at.x));
                e.button.y = static_cast<int>(std::lround(at.y));
            }
            SDL_PushEvent(&e);
        }
        window->PumpEvents(game->world());
        game->Frame();
    }
    // A tap on a kitchen object, which must be the topmost collider at its place.
    void Tap(engine::Object& o) {
        ASSERT_EQ(game->world().ui().WorldHit(game->world().ui().ScreenPointOf(o)), &o) << o.name();
        Click(o);
    }

    Shot Capture() {
        Shot s;
        s.rgba = window->Capture(game->world(), &s.w, &s.h);
        EXPECT_EQ(s.w, 1280);
        return s;
    }
    // Where a world picture is drawn, in design pixels.
    Box PictureBox(engine::Object& o) {
        const engine::UISystem& ui = game->world().ui();
        const auto& picture = o.Require<engine::SpriteRenderer>();
        const float unit = ui.screenSize.y / (2 * ui.orthographicSize);
        const engine::Vec3 scale = o.lossyScale();
        const Vec2 half{picture.size.x * std::abs(scale.x) * unit / 2,
                        picture.size.y * std::abs(scale.y) * unit / 2};
        const Vec2 centre = ui.ScreenPointOf(o);
        return {centre - half, centre + half};
    }
    // The design pixels of the area whose colour differs between two pictures.
    static int Differing(const Shot& a, const Shot& b, const Box& area, bool inside) {
        int n = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                if (area.Contains(p) == inside && a.At(p).Differs(b.At(p))) ++n;
            }
        return n;
    }
    // Where a user-interface element is drawn, in design pixels.
    Box UiBox(engine::Object& o) {
        const engine::UISystem& ui = game->world().ui();
        const engine::Rect r = ui.RectOf(o);
        const engine::Canvas& canvas = *ui.CanvasOf(o);
        return {ui.CanvasToScreen(canvas, {r.min.x, r.min.y, 0}),
                ui.CanvasToScreen(canvas, {r.max.x, r.max.y, 0})};
    }
    std::vector<CustomerDown*> Waiting() {
        std::vector<CustomerDown*> out;
        for (engine::Object* o : game->world().FindAllWithTag("customer"))
            if (auto* c = o->Get<CustomerDown>(); c && !c->departed() && !o->destroying()) out.push_back(c);
        return out;
    }
    PositionController& Queue() { return game->Comp<PositionController>("PositionController"); }

    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(WindowPlay, AfterTheTaskPromptLevel1ShowsTheEggStandAndThePanWhereTheScreenPutThem) {
    Start(1);
    const Shot prompt = Capture();
    ClosePrompt();
    const Shot shown = Capture();
    for (const char* path : {"Items/3", "Utensils/101"}) {
        engine::Object& o = game->Get(path);
        const Box box = PictureBox(o);
        ASSERT_GT(box.Area(), 1500) << path;
        // Its own picture: what the frame loses without it is inside its box, and much of the box.
        auto& picture = o.Require<engine::SpriteRenderer>();
        picture.SetEnabled(false);
        const Shot without = Capture();
        picture.SetEnabled(true);
        EXPECT_GT(Differing(shown, without, box, true), box.Area() / 5) << path;
        EXPECT_EQ(Differing(shown, without, box.Grown(1), false), 0) << path << " is drawn elsewhere too";
        // The task prompt's dimming lay over it, and is gone.
        const Vec2 centre = game->world().ui().ScreenPointOf(o);
        EXPECT_LT(prompt.At(centre).Sum(), shown.At(centre).Sum() * 3 / 4) << path;
    }
    // The pan stands in its steel housing: the housing's colour between its rim and the pan.
    const Box pan = PictureBox(game->Get("Utensils/101"));
    const Vec2 housing{pan.min.x + (pan.max.x - pan.min.x) * 0.08f, (pan.min.y + pan.max.y) / 2};
    EXPECT_TRUE(shown.At(housing).Near(window->catalogue().Resolve("Food objects/101").color));
    EXPECT_TRUE(window->catalogue().unknownPaths().empty());
}

TEST_F(WindowPlay, ATapAtAStandsPlaceInTheWindowReachesThatStand) {
    Start(1);
    ClosePrompt();
    engine::Object& stand = game->Get("Items/3");
    engine::Object* walkTarget = Queue().ServePosition(stand.Require<ItemHandler>().PosID);
    ASSERT_NE(walkTarget, nullptr);
    auto& chef = game->Comp<ChefHandler>("chef");
    auto eggs = [&chef] {
        return (chef.RightHandValue == AccessVariables::Egg ? 1 : 0) +
               (chef.LeftHandValue == AccessVariables::Egg ? 1 : 0);
    };
    // A click, then a touch: each sends the chef to the stand for one more egg.
    for (bool touch : {false, true}) {
        const char* how = touch ? "touch" : "mouse";
        game->audio().Clear();
        const int held = eggs();
        Click(stand, touch);
        EXPECT_EQ(game->audio().CountOf("ItemClick"), 1) << how;
        if (!touch) {  // the chef is elsewhere: the stand is marked, and he walks there
            EXPECT_TRUE(stand.Child("Tick")->activeSelf());
            ASSERT_EQ(Queue().ServePos.size(), 1u);
            EXPECT_EQ(Queue().ServePos.back().get(), walkTarget);
        }
        game->AdvanceUntil([this] { return Queue().ServePos.empty(); }, 10);
        EXPECT_EQ(eggs(), held + 1) << how;
    }
    // A click beside every stand and machine, on the bare floor, reaches none of them.
    game->audio().Clear();
    const Vec2 floor = game->world().ui().ScreenPointOf(stand) + Vec2{0, 120};
    ASSERT_EQ(game->world().ui().WorldHit(floor), nullptr);
    ClickAt(floor);
    EXPECT_EQ(game->audio().CountOf("ItemClick"), 0);
    EXPECT_TRUE(Queue().ServePos.empty());
}

TEST_F(WindowPlay, AfterAServeByTapsTheCoinLabelShowsTheCoins) {
    Start(1);
    ClosePrompt();
    UIManager& hud = *UIManager::Instance;
    ASSERT_TRUE(hud.Total_Coin_Text);
    engine::Object& label = hud.Total_Coin_Text->object();
    const engine::Rect r = game->world().ui().RectOf(label);
    const engine::Canvas& canvas = *game->world().ui().CanvasOf(label);
    const Box labelBox{game->world().ui().CanvasToScreen(canvas, {r.min.x, r.min.y, 0}),
                       game->world().ui().CanvasToScreen(canvas, {r.max.x, r.max.y, 0})};
    const Shot before = Capture();
    EXPECT_EQ(hud.Total_Coin_Text->text, "0");

    // The first customer orders a fried egg: the egg from its stand, into the pan, out of it cooked,
    // to the customer.
    game->AdvanceUntil([this] { return !Waiting().empty(); }, 30);
    CustomerDown& customer = *Waiting().front();
    ASSERT_EQ(customer.OrderID, kFriedEgg);
    engine::Ref<engine::Object> customerObject = &customer.object();
    auto& chef = game->Comp<ChefHandler>("chef");
    auto& pan = game->Comp<UtensilHandler>("Utensils/101");
    Tap(game->Get("Items/3"));
    game->AdvanceUntil([&] { return Queue().ServePos.empty(); }, 10);
    ASSERT_EQ(chef.RightHandValue + chef.LeftHandValue, AccessVariables::Egg);
    Tap(game->Get("Utensils/101"));
    game->AdvanceUntil([&] { return pan.isPrepare; }, 10);
    game->AdvanceUntil([&] { return !pan.isPrepare; }, 30);
    ASSERT_EQ(pan.UtensilContainList, std::vector<int>{kFriedEgg});
    Tap(game->Get("Utensils/101"));
    game->AdvanceUntil([&] { return Queue().ServePos.empty(); }, 10);
    ASSERT_TRUE(chef.RightHandValue == kFriedEgg || chef.LeftHandValue == kFriedEgg);
    ASSERT_TRUE(customerObject);
    Tap(*customerObject);
    auto& level = game->Comp<AccessVariables>("PositionController");
    game->AdvanceUntil([&] { return level.Recent_Goal > 0; }, 10);
    game->Advance(2);  // the coins fly to the counter, which counts up

    const int coins = level.Recent_Goal + hud.ComboAmount;
    EXPECT_GT(coins, 0);
    EXPECT_EQ(hud.Total_Coin_Text->text, std::to_string(coins));
    // The label is drawn anew with its figure: its area has changed, and only light letters changed it.
    const Shot after = Capture();
    EXPECT_GT(Differing(before, after, labelBox, true), 20);
    int lit = 0;
    for (float y = labelBox.min.y; y < labelBox.max.y; ++y)
        for (float x = labelBox.min.x; x < labelBox.max.x; ++x)
            lit += after.At({x, y}).Sum() > 3 * 220 ? 1 : 0;
    EXPECT_GT(lit, 20) << "the figure's letters";
    EXPECT_TRUE(window->catalogue().unknownPaths().empty());
}

TEST_F(WindowPlay, ATapOnACustomerDrawsTheRecipeBoardOverTheKitchenUntilItsCloseButton) {
    Start(1);
    ClosePrompt();
    game->AdvanceUntil([this] { return !Waiting().empty(); }, 30);
    game->Advance(1);  // the fade-in
    CustomerDown& customer = *Waiting().front();
    ASSERT_EQ(customer.OrderID, kFriedEgg);
    UIManager& hud = *UIManager::Instance;
    engine::Object& board = *hud.Recipe_Prompt;
    const Shot kitchen = Capture();
    Tap(customer.object());
    ASSERT_TRUE(board.activeSelf());
    const Shot shown = Capture();

    // The board's own colour over the kitchen, at a place of it that shows nothing else.
    const Box area = UiBox(board);
    const engine::Color colour = window->catalogue().Resolve("HUD/RecipeBoard").color;
    const Vec2 bare{area.min.x + 40, area.min.y + 30};
    EXPECT_TRUE(shown.At(bare).Near(colour));
    EXPECT_FALSE(kitchen.At(bare).Near(colour));
    // The egg, the pan and the fried egg of the first row, each drawn inside its own box only.
    const RecipeHandler::Set1& row = board.Require<RecipeHandler>().block[0].set1;
    for (engine::Image* picture : {row.Item[0].get(), row.Machine_Image.get(), row.Recipe_Image.get()}) {
        const Box box = UiBox(picture->object());
        ASSERT_GT(box.Area(), 600) << picture->object().name();
        picture->SetEnabled(false);
        const Shot without = Capture();
        picture->SetEnabled(true);
        EXPECT_GT(Differing(shown, without, box, true), box.Area() / 5) << picture->object().name();
        EXPECT_EQ(Differing(shown, without, box.Grown(1), false), 0) << picture->object().name();
    }

    // The close button, clicked in the window, takes the board away.
    Click(*board.Child("Close_Btn"));
    EXPECT_FALSE(board.activeSelf());
    EXPECT_FALSE(Capture().At(bare).Near(colour));
    EXPECT_TRUE(window->catalogue().unknownPaths().empty());
}

TEST_F(WindowPlay, FocusLossPausesTheLevelAndTheBackKeyResumesIt) {
    Start(1);
    ClosePrompt();
    UIManager& hud = *UIManager::Instance;
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    window->PumpEvents(game->world());
    game->Frame();
    EXPECT_TRUE(game->world().applicationPaused());
    EXPECT_TRUE(hud.Pause_Prompt->activeSelf());
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&gained);
    window->PumpEvents(game->world());
    game->Advance(0.5);
    EXPECT_FALSE(game->world().applicationPaused());
    ASSERT_TRUE(hud.Pause_Prompt->activeSelf()) << "the pause prompt waits for the player";
    // Escape, pressed and let go between two frames.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
    }
    window->PumpEvents(game->world());
    game->Frame();
    window->PumpEvents(game->world());
    game->Advance(1);
    EXPECT_FALSE(hud.Pause_Prompt->activeSelf());
    EXPECT_FALSE(hud.isPrompt);
}

}  // namespace
