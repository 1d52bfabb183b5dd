// The window's side of play: taps in window coordinates through the letterbox, the back key, pause on
// minimise and focus loss, quitting, the frame loop's real frame time, and sound.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "kitchen/AccessVariables.h"
#include "kitchen/PositionController.h"
#include "kitchen/UtensilHandler.h"
#include "menu/SoundManager.h"
#include "platform/Audio.h"
#include "platform/ScrollRect.h"
#include "platform/TextInput.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/sdl/MixerAudio.h"
#include "screens/FirstScreen.h"
#include "screens/WorkStart.h"
#include "sdl/SdlTest.h"
#include "support/HeadlessGame.h"

using engine::Vec2;
using testing_support::HeadlessGame;

namespace {

// Counts the taps delivered to its object, so a test can tell one hit from none or from a double
// delivery.
class Tapped : public engine::Behaviour<Tapped> {
public:
    int taps = 0;
    void OnTap() override { ++taps; }
};

// Makes a tap target whose collider is one unit square. Two of them stood one unit apart meet at
// an edge without overlapping, so a tap at the centre of one can't also belong to its neighbour.
engine::Object& Stand(engine::World& w, const std::string& name, engine::Vec3 at) {
    auto& o = w.Create(name);
    o.SetPosition(at);
    o.Add<engine::Collider2D>().size = {1, 1};
    o.Add<Tapped>();
    return o;
}

// SDL mouse events carry whole pixels, so the position is rounded and can be up to half a window
// pixel off. Tests that compare positions have to allow for that.
SDL_Event Mouse(Uint32 type, Vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(std::lround(window.x));
    e.button.y = static_cast<int>(std::lround(window.y));
    return e;
}

// SDL gives touch positions as fractions of the window, hence the division by its size: x 500 in a
// window 1000 wide becomes 0.5. The finger id is the same in each event, so that press, moves and
// release belong to one finger.
SDL_Event Finger(Uint32 type, Vec2 window, int windowW, int windowH) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = window.x / static_cast<float>(windowW);
    e.tfinger.y = window.y / static_cast<float>(windowH);
    return e;
}

TEST(WindowTaps, ATapAtAColliderInWindowCoordinatesReachesIt) {
    // A window of another shape than the design: the picture is scaled and has bars above and below.
    const int ww = 1000, wh = 700;
    // The 1280 x 720 design is scaled by 1000 / 1280 = 0.78125 to 1000 x 562.5, which leaves bars
    // of (700 - 562.5) / 2 = 68.75 pixels above and below the picture.
    auto window = sdltest::OpenDummyWindow(ww, wh);
    ASSERT_TRUE(window);
    struct Case {
        const char* how;
        bool touch;
    };
    // The window is shared by both cases but each gets a new game, so the tap counts start from
    // zero and the window must follow the world it was attached to last.
    for (Case c : {Case{"mouse", false}, Case{"touch", true}}) {
        HeadlessGame game;
        window->Attach(game.world());
        auto& target = Stand(game.world(), "Target", {-4, 2, 0});
        // The two neighbours catch a wrong mapping: a tap that lands one unit too far left or too
        // low is counted by one of them and not merely lost.
        auto& left = Stand(game.world(), "Left", {-5, 2, 0});
        auto& below = Stand(game.world(), "Below", {-4, 1, 0});
        // Goes from the world to design coordinates and on to window pixels, the reverse of what
        // the window does with an incoming event.
        Vec2 at = window->DesignToWindow(game.world().ui().ScreenPointOf(target));
        // Guards the test itself: if the design and window positions were equal, events passed on
        // without any conversion would also hit the target.
        EXPECT_NE(at.x, game.world().ui().ScreenPointOf(target).x) << "the letterbox scales";
        std::vector<SDL_Event> events =
            c.touch
                ? std::vector<SDL_Event>{Finger(SDL_FINGERDOWN, at, ww, wh), Finger(SDL_FINGERUP, at, ww, wh)}
                : std::vector<SDL_Event>{Mouse(SDL_MOUSEBUTTONDOWN, at), Mouse(SDL_MOUSEBUTTONUP, at)};
        // A press on the bar above the picture is nothing.
        events.push_back(c.touch ? Finger(SDL_FINGERDOWN, {500, 10}, ww, wh)
                                 : Mouse(SDL_MOUSEBUTTONDOWN, {500, 10}));
        // At y 10 the press and its release both lie inside the 68.75 pixel bar, so they have no
        // place in the picture.
        events.push_back(c.touch ? Finger(SDL_FINGERUP, {500, 10}, ww, wh)
                                 : Mouse(SDL_MOUSEBUTTONUP, {500, 10}));
        // Four events go in before a single frame runs, so a press and release that fall between
        // two frames must still add up to one tap.
        for (auto& e : events) window->HandleEvent(e, game.world());
        game.Frame();
        EXPECT_EQ(target.Get<Tapped>()->taps, 1) << c.how;
        EXPECT_EQ(left.Get<Tapped>()->taps, 0) << c.how;
        EXPECT_EQ(below.Get<Tapped>()->taps, 0) << c.how;
        // The press on the bar came last. Had it been taken as a press, or its release been
        // dropped, the pointer could still be down here.
        EXPECT_FALSE(game.world().input().pointerHeld()) << c.how;
    }
}

// Keeps every pause notice in order instead of the latest state, so a repeated notice or a short
// pause and resume shows up too.
class PauseLog : public engine::Behaviour<PauseLog> {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// SDL sends all window changes under one event type and tells them apart by this second code.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Goes through SDL's own queue and PumpEvents, where the other tap tests hand events straight to
// HandleEvent.
TEST(WindowTaps, PushedEventsArriveThroughTheEventQueue) {
    auto window = sdltest::OpenDummyWindow(640, 360);
    ASSERT_TRUE(window);
    HeadlessGame game;
    window->Attach(game.world());
    auto& target = Stand(game.world(), "Target", {3, -2, 0});
    auto& log = target.Add<PauseLog>();
    Vec2 at = window->DesignToWindow(game.world().ui().ScreenPointOf(target));
    // Hidden and shown again within one batch, as a window being made can be: no pause.
    std::vector<SDL_Event> events{WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN),
                                  Mouse(SDL_MOUSEBUTTONDOWN, at), Mouse(SDL_MOUSEBUTTONUP, at)};
    // SDL copies the event into its queue, so the local one need not outlive the call.
    for (auto& e : events) SDL_PushEvent(&e);
    window->PumpEvents(game.world());
    game.Frame();
    EXPECT_EQ(target.Get<Tapped>()->taps, 1);
    // The hide and the show must cancel out before the world is told: even a quick true, false
    // pair in the log would fail here.
    EXPECT_TRUE(log.calls.empty());
    SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&lost);
    window->PumpEvents(game.world());
    // No frame runs between the pump and this check, so the pause has to reach the behaviours
    // during PumpEvents itself.
    EXPECT_EQ(log.calls, std::vector<bool>{true});
}

TEST(WindowEvents, BackKeyPauseAndQuit) {
    auto window = sdltest::OpenDummyWindow(640, 360);
    ASSERT_TRUE(window);
    HeadlessGame game;
    window->Attach(game.world());
    // Sets the key code alone and leaves the scan code at zero, so these keys must be recognised
    // by key code. ABackKeyTappedBetweenTwoFramesIsHeldForOneFrame covers a key known only by its
    // scan code.
    auto key = [](Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    };
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        window->HandleEvent(key(SDL_KEYDOWN, sym), game.world());
        // Key state is read after a frame, as a behaviour would see it; the release below needs a
        // frame of its own in the same way.
        game.Frame();
        EXPECT_TRUE(game.world().input().GetKeyDown(engine::Key::Back)) << sym;
        window->HandleEvent(key(SDL_KEYUP, sym), game.world());
        game.Frame();
        EXPECT_FALSE(game.world().input().GetKey(engine::Key::Back)) << sym;
    }
    // An ordinary letter must not count as the back key.
    window->HandleEvent(key(SDL_KEYDOWN, SDLK_a), game.world());
    game.Frame();
    EXPECT_FALSE(game.world().input().GetKeyDown(engine::Key::Back));

    struct Case {
        Uint8 event;
        bool paused;
    };
    // The rows run in order on one world, each starting from the state the last one left.
    // Minimising and losing focus are separate reasons to pause: after both, restoring the window
    // removes only the first, so the world stays paused until the focus returns.
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},    {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, true},     {SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT_RESTORED, true},  // still without focus
        {SDL_WINDOWEVENT_FOCUS_GAINED, false},
    };
    for (const Case& c : cases) {
        window->HandleEvent(WindowEvent(c.event), game.world());
        EXPECT_EQ(game.world().applicationPaused(), c.paused) << static_cast<int>(c.event);
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window->HandleEvent(quit, game.world());
    // Quitting is a request noted on the world, which is still there to be asked; the frame loop
    // is what acts on it.
    EXPECT_TRUE(game.world().quitRequested());
}

// A user-interface panel that follows a drag: where it was pressed, each move and where it was let go.
class DragLog : public engine::Behaviour<DragLog> {
public:
    // Moves and deltas grow together, so the same index in both describes one drag step. Downs and
    // ups have a count of their own.
    std::vector<Vec2> downs, moves, deltas, ups;
    bool OnPointerDown(const engine::PointerEvent& e) override {
        downs.push_back(e.screen);
        return true;
    }
    bool OnDrag(const engine::PointerEvent& e) override {
        moves.push_back(e.screen);
        deltas.push_back(e.delta);
        return true;
    }
    bool OnPointerUp(const engine::PointerEvent& e) override {
        ups.push_back(e.screen);
        return true;
    }
};

// Sends the same path once by mouse and once by touch, and expects the panel to see the same
// press, three moves and release in design coordinates.
TEST(WindowTaps, DragsByMouseAndTouchArriveInDesignCoordinates) {
    const int ww = 1000, wh = 700;  // scaled to 1000 x 562.5, with bars above and below
    auto window = sdltest::OpenDummyWindow(ww, wh);
    ASSERT_TRUE(window);
    for (bool touch : {false, true}) {
        HeadlessGame game;
        window->Attach(game.world());
        auto& canvas = game.world().Create("Canvas");
        canvas.Add<engine::Canvas>();
        canvas.Add<engine::RectTransform>().size = {1280, 720};
        auto& panel = game.world().Create("Scroll", &canvas);
        panel.Add<engine::RectTransform>().size = {600, 400};
        panel.Add<engine::Image>();
        auto& log = panel.Add<DragLog>();
        // The steps between these points are (-40, 0), (-100, -20) and (-100, -10), all different,
        // so swapped or merged moves would show in the deltas.
        const std::vector<Vec2> path = {{640, 360}, {600, 360}, {500, 340}, {400, 330}};
        std::vector<SDL_Event> events;
        for (size_t i = 0; i < path.size(); ++i) {
            // For example (600, 360) becomes x 600 * 0.78125 = 468.75 and y 68.75 + 281.25 = 350.
            // The mouse event rounds x to 469, which maps back to about 600.3.
            const Vec2 at = window->DesignToWindow(path[i]);
            const Uint32 type = i == 0 ? (touch ? SDL_FINGERDOWN : SDL_MOUSEBUTTONDOWN)
                                       : (touch ? SDL_FINGERMOTION : SDL_MOUSEMOTION);
            if (touch) {
                events.push_back(Finger(type, at, ww, wh));
            } else if (i == 0) {
                events.push_back(Mouse(type, at));
            } else {
                // Motion has its own member in SDL's event union, so Mouse() can't build it. The
                // button state in it stays zero, which means the drag must be known from the
                // earlier press and not from the motion event.
                SDL_Event e{};
                e.type = SDL_MOUSEMOTION;
                e.motion.x = static_cast<int>(std::lround(at.x));
                e.motion.y = static_cast<int>(std::lround(at.y));
                events.push_back(e);
            }
        }
        const Vec2 end = window->DesignToWindow(path.back());
        events.push_back(touch ? Finger(SDL_FINGERUP, end, ww, wh) : Mouse(SDL_MOUSEBUTTONUP, end));
        for (auto& e : events) window->HandleEvent(e, game.world());
        game.Frame();
        const char* how = touch ? "touch" : "mouse";
        ASSERT_EQ(log.downs.size(), 1u) << how;
        // All three moves were handled before one frame, and each must still arrive by itself
        // instead of being folded into the last position.
        ASSERT_EQ(log.moves.size(), 3u) << how;
        ASSERT_EQ(log.ups.size(), 1u) << how;
        // Within the rounding of window pixels, which are larger than design pixels here.
        auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 2.5f && std::abs(a.y - b.y) < 2.5f; };
        EXPECT_TRUE(near(log.downs[0], path[0])) << how;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(near(log.moves[i], path[i + 1])) << how << " move " << i;
            // One window pixel is 1.28 design pixels, so rounding shifts a point by at most 0.64.
            // A delta is taken between two rounded points and can be off by 1.28, still within the
            // 2.5 allowed.
            EXPECT_TRUE(near(log.deltas[i], path[i + 1] - path[i])) << how << " delta " << i;
        }
        EXPECT_TRUE(near(log.ups[0], path.back())) << how;
        // A move without a press is no drag.
        SDL_Event hover{};
        hover.type = SDL_MOUSEMOTION;
        window->HandleEvent(hover, game.world());
        game.Frame();
        EXPECT_EQ(log.moves.size(), 3u) << how;
    }
}

// The content is both the thing scrolled and a button, so one gesture could be taken either way;
// past a drag it must count as scrolling only.
TEST(WindowTaps, AMouseDragScrollsAScrollViewAndIsNoButtonPress) {
    auto window = sdltest::OpenDummyWindow();
    ASSERT_TRUE(window);
    HeadlessGame game;
    window->Attach(game.world());
    auto& canvas = game.world().Create("Canvas");
    canvas.Add<engine::Canvas>();
    auto& view = game.world().Create("View", &canvas);
    view.Add<engine::RectTransform>().size = {600, 200};
    view.Add<engine::Image>();
    auto& scroll = view.Add<engine::ScrollRect>();
    auto& content = game.world().Create("Content", &view);
    // Three times the width of the view, which leaves 1200 units to scroll, far more than the 100
    // dragged below.
    content.Add<engine::RectTransform>().size = {1800, 200};
    content.Add<engine::Image>();
    int presses = 0;
    content.Add<engine::Button>().AddListener([&] { ++presses; });
    scroll.content = &content;
    scroll.horizontal = true;
    // The path drifts down by 5 as it goes left; with vertical scrolling off, that drift must not
    // move the content at all.
    scroll.vertical = false;
    game.Frame();
    // From x 640 to 540 is a drag of -100, the position expected of the content at the end.
    const std::vector<Vec2> path = {{640, 360}, {620, 360}, {580, 362}, {540, 365}};
    window->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, window->DesignToWindow(path[0])), game.world());
    game.Frame();
    for (size_t i = 1; i < path.size(); ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        const Vec2 at = window->DesignToWindow(path[i]);
        e.motion.x = static_cast<int>(std::lround(at.x));
        e.motion.y = static_cast<int>(std::lround(at.y));
        window->HandleEvent(e, game.world());
        // A frame after each move spreads the drag over time as in play, where the other drag test
        // sends everything in one batch.
        game.Frame();
    }
    for (int i = 0; i < 10; ++i) game.Frame();  // held still: no glide after the release
    window->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, window->DesignToWindow(path.back())), game.world());
    game.Frames(30);
    EXPECT_NEAR(content.localPosition().x, -100, 1.5f);
    EXPECT_EQ(content.localPosition().y, 0);
    // The content moved along with the pointer, so the release is still over the button that was
    // pressed. Only the drag keeps it from counting as a click.
    EXPECT_EQ(presses, 0);
}

// Follows the focus of a field both ways: it switches SDL's text input on and off, and the events
// in between edit the text.
TEST(WindowEvents, TextEventsTypeIntoTheFocusedFieldWhileTheSystemTextInputIsOn) {
    auto window = sdltest::OpenDummyWindow();
    ASSERT_TRUE(window);
    HeadlessGame game;
    window->Attach(game.world());
    auto& canvas = game.world().Create("Canvas");
    canvas.Add<engine::Canvas>();
    auto& field = game.world().Create("Field", &canvas);
    field.Add<engine::RectTransform>().size = {400, 80};
    field.Add<engine::Image>();
    auto& input = field.Add<engine::TextInput>();
    input.multiLine = true;
    auto& label = game.world().Create("Text", &field).Add<engine::Text>();
    game.Frame();
    // SDL's text input is brought in line with the focus during PumpEvents, so each change of
    // focus here is followed by a pump before SDL is asked.
    window->PumpEvents(game.world());
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field has the focus";
    game.Tap("Canvas/Field");
    window->PumpEvents(game.world());
    EXPECT_TRUE(SDL_IsTextInputActive());

    auto typed = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a small fixed array. SDL_strlcpy keeps within it and ends it
        // with a zero, cutting off a longer string.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return e;
    };
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    };
    // Step by step: "Café " is typed, the pan is added, backspace takes away the whole pan
    // although it is four bytes in UTF-8, return adds a line break because the field is
    // multi-line, and "ok" follows. All five come before one frame, so their order must be kept.
    for (const SDL_Event& e :
         {typed("Café "), typed("🍳"), key(SDLK_BACKSPACE), key(SDLK_RETURN), typed("ok")})
        window->HandleEvent(e, game.world());
    game.Frame();
    EXPECT_EQ(label.text, "Café \nok");
    input.Unfocus();
    window->PumpEvents(game.world());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// Records, each frame, whether the back key is held.
class BackKeyLog : public engine::Behaviour<BackKeyLog> {
public:
    // One entry in each per frame, read during Update as game code would read the key. Held is the
    // state of the key, pressed only the frame in which it went down.
    std::vector<bool> held, pressed;
    void Update() override {
        held.push_back(world().input().GetKey(engine::Key::Back));
        pressed.push_back(world().input().GetKeyDown(engine::Key::Back));
    }
};

TEST(WindowEvents, ABackKeyTappedBetweenTwoFramesIsHeldForOneFrame) {
    auto window = sdltest::OpenDummyWindow(640, 360);
    ASSERT_TRUE(window);
    HeadlessGame game;
    window->Attach(game.world());
    auto& log = game.world().Create("Log").Add<BackKeyLog>();
    game.Frame();  // its start step
    struct Case {
        const char* how;
        SDL_Keycode sym;
        SDL_Scancode scancode;
    };
    // Escape, and the Android back key as some devices send it: a scan code without a key code.
    for (Case c : {Case{"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
                   Case{"android back", SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK}}) {
        // Drops the entry of the start step, or those of the previous case, so that the lists
        // compared below cover exactly two frames.
        log.held.clear();
        log.pressed.clear();
        // Queues the press and the release together, before any frame has had a chance to see the
        // key down.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = c.sym;
            e.key.keysym.scancode = c.scancode;
            SDL_PushEvent(&e);
        }
        // The first pump takes both events, yet its frame must see the key held; the second frame
        // must see it released. If the release took effect at once, the first frame would miss the
        // key and a quick tap on back would do nothing.
        window->PumpEvents(game.world());
        game.Frame();
        window->PumpEvents(game.world());
        game.Frame();
        EXPECT_EQ(log.held, (std::vector<bool>{true, false})) << c.how;
        EXPECT_EQ(log.pressed, (std::vector<bool>{true, false})) << c.how;
    }
}

TEST(WindowEvents, AnAppSentToTheBackgroundPausesAndComesBack) {
    auto window = sdltest::OpenDummyWindow(640, 360);
    ASSERT_TRUE(window);
    HeadlessGame game;
    window->Attach(game.world());
    auto& log = game.world().Create("Log").Add<PauseLog>();
    // These are application events and come here without any window event, so they must pause and
    // resume the world on their own.
    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}) {
        SDL_Event e{};
        e.type = type;
        window->HandleEvent(e, game.world());
    }
    // Exactly one notice for each event, given while it is handled, since no frame runs in this
    // test.
    EXPECT_EQ(log.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(game.world().applicationPaused());
}

// Ends the loop it measures: the third recorded update asks the world to quit, without which Run
// would not return.
class FrameCounter : public engine::Behaviour<FrameCounter> {
public:
    std::vector<float> steps;
    void Update() override {
        steps.push_back(engine::Time::unscaledDeltaTime());
        if (steps.size() == 3) world().Quit();
    }
};

TEST(WindowLoop, RunsFramesOfTheRealFrameTimeUntilQuit) {
    auto window = sdltest::OpenDummyWindow(640, 360);
    ASSERT_TRUE(window);
    HeadlessGame game;
    auto& counter = game.world().Create("Counter").Add<FrameCounter>();
    // The start step is taken by hand and its entry cleared, so the count to three begins with the
    // first frame of the loop.
    game.world().Step(0);  // its start step
    counter.steps.clear();
    window->Run(game.world());
    ASSERT_EQ(counter.steps.size(), 3u);
    // The first step is left out because no earlier frame of the loop stands behind it to be timed
    // from.
    for (size_t i = 1; i < counter.steps.size(); ++i) {
        // A sixtieth of a second is about 0.0167, so the lower bound leaves room for uneven timing
        // while still failing a loop that doesn't wait. The upper bound is the cap on a single
        // step, which holds however slow the machine is.
        EXPECT_GT(counter.steps[i], 0.005f) << "about a sixtieth of a second between frames";
        EXPECT_LE(counter.steps[i], sdl::kMaxFrameSeconds);
    }
}

// ---------------------------------------------------------------- sound

TEST(Sound, EachNameHasItsOwnShortClipAndMusicLoops) {
    const int rate = 44100;
    const char* names[] = {"ItemClick", "Coin", "Burn", "Serve", "ButtonClick"};
    std::vector<std::vector<float>> clips;
    for (const char* n : names) {
        std::vector<float> c = sdl::SynthesiseClip(n, rate, sdl::ClipKind::Effect);
        EXPECT_EQ(c, sdl::SynthesiseClip(n, rate, sdl::ClipKind::Effect)) << n << ": the same every time";
        // Length in samples over the rate: the bounds of 0.1 and 1 second stand for 4410 and 44100
        // samples.
        float seconds = static_cast<float>(c.size()) / rate;
        EXPECT_GE(seconds, 0.1f) << n;
        EXPECT_LE(seconds, 1.0f) << n;
        float peak = 0;
        for (float s : c) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << n << " is heard";
        EXPECT_LE(peak, 1.0f) << n;
        // Each clip is compared with those before it and added afterwards, so every pair is
        // compared once and none with itself.
        for (auto& other : clips) EXPECT_NE(c, other) << n;
        clips.push_back(std::move(c));
    }
    std::vector<float> music = sdl::SynthesiseClip("Gameplay", rate, sdl::ClipKind::Music);
    EXPECT_GE(music.size(), static_cast<size_t>(2 * rate));
    // When the clip loops, its last sample is followed by its first. With both close to silence
    // there is no jump to hear.
    EXPECT_LT(std::abs(music.front()), 0.02f);
    EXPECT_LT(std::abs(music.back()), 0.02f) << "the loop joins without a click";
}

// The music tracks the sound manager plays, as the first screen gives them.
std::vector<std::string> MusicTracks() {
    // Runs the first screen without a window just to read the names from its sound manager. They
    // are returned as copies, because the game ends with this function.
    HeadlessGame game;
    game.Load(screens::kRunStart);
    const SoundManager& sound = game.Comp<SoundManager>("Engine");
    std::vector<std::string> tracks = sound.IngameClip;
    tracks.insert(tracks.end(), {sound.StoryClip, sound.OuterClip, sound.SplashSound});
    return tracks;
}

// Keeps only the pitches in order. Two tunes that differ in anything else about their notes
// therefore count as the same.
std::vector<int> Pitches(const std::vector<sdl::Note>& notes) {
    std::vector<int> out;
    for (const sdl::Note& n : notes) out.push_back(n.pitch);
    return out;
}

TEST(Sound, EveryEffectAndEveryMusicTrackHasATuneOfItsOwn) {
    const int rate = 44100;
    struct Kind {
        std::vector<std::string> names;
        sdl::ClipKind kind;
        float shortest, longest;  // seconds
    };
    const std::vector<std::string> tracks = MusicTracks();
    // The clips played in the levels plus the three named ones; with three appended by
    // MusicTracks, the sound manager must hold three of the first sort.
    ASSERT_EQ(tracks.size(), 6u);
    const Kind kinds[] = {
        {{SoundManager::kSoundNames.begin(), SoundManager::kSoundNames.end()},
         sdl::ClipKind::Effect,
         0.1f,
         1.0f},
        {tracks, sdl::ClipKind::Music, 2.5f, 8.0f},
    };
    // Shared by both kinds, so a music track is also compared with every effect and not only with
    // the other tracks.
    std::vector<std::pair<std::string, std::vector<int>>> tunes;
    for (const Kind& k : kinds) {
        for (const std::string& name : k.names) {
            const std::vector<float> clip = sdl::SynthesiseClip(name, rate, k.kind);
            const float seconds = static_cast<float>(clip.size()) / rate;
            EXPECT_GE(seconds, k.shortest) << name;
            EXPECT_LE(seconds, k.longest) << name;
            float peak = 0;
            for (float v : clip) peak = std::max(peak, std::abs(v));
            EXPECT_GT(peak, 0.1f) << name << " is heard";
            EXPECT_LE(peak, 1.0f) << name << " is not clipped";
            // Told apart by ear: no two play the same sequence of notes.
            std::vector<int> tune = Pitches(sdl::ClipScore(name, k.kind));
            EXPECT_GE(tune.size(), 2u) << name;
            for (const auto& [other, notes] : tunes)
                EXPECT_NE(tune, notes) << name << " sounds like " << other;
            tunes.emplace_back(name, std::move(tune));
        }
    }
    EXPECT_EQ(tunes.size(), 45u + 6u);
    // The machines' cooking loops: a soft noise each, different from machine to machine, seamless.
    std::vector<std::vector<float>> loops;
    for (int machine : {101, 102, 103, 104, 105, 106, 107, 109, 110, 111}) {
        const std::string name = "Cooking_" + std::to_string(machine);
        std::vector<float> loop = sdl::SynthesiseClip(name, rate, sdl::ClipKind::Ambience);
        // Must stop the test when it fails, since front() and back() below need a clip that isn't
        // empty.
        ASSERT_GE(loop.size(), static_cast<size_t>(rate)) << name;
        float step = 0;  // the largest step from one sample to the next
        for (size_t i = 1; i < loop.size(); ++i) step = std::max(step, std::abs(loop[i] - loop[i - 1]));
        // The join from the last sample back to the first may be no larger than the largest step
        // inside the clip, so it doesn't stand out from the noise around it.
        EXPECT_LE(std::abs(loop.front() - loop.back()), step) << name << " loops without a click";
        float peak = 0;
        for (float v : loop) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.02f) << name;
        EXPECT_LT(peak, 0.5f) << name << " stays soft beside the others";
        for (const auto& other : loops) EXPECT_NE(loop, other) << name;
        loops.push_back(std::move(loop));
    }
}

// The mixer's sound thread held still while this lives: a short clip played meanwhile still sounds when
// looked at, however long a busy machine keeps the test from looking (left to play, it ends within a
// fraction of a second).
class MixingHeld {
public:
    // SDL_mixer opens the device itself, so its id is looked up here: device ids start at 1, and
    // the first one that is playing is taken. If none is, the id stays 0 and nothing is held.
    MixingHeld() {
        for (SDL_AudioDeviceID id = 1; id <= 16 && device_ == 0; ++id)
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
        // SDL doesn't run the audio callback while the device is locked, so no channel moves on.
        // The lock can be taken again by the same thread, which lets the test go on calling the
        // mixer meanwhile.
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~MixingHeld() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    // A copy would unlock the device a second time when it is destroyed.
    MixingHeld(const MixingHeld&) = delete;
    MixingHeld& operator=(const MixingHeld&) = delete;
    // To be asserted before relying on the hold: without a playing device the object exists but
    // stops nothing.
    bool holding() const { return device_ != 0; }

private:
    SDL_AudioDeviceID device_ = 0;
};

// The clips the mixer plays now, by name.
bool Sounding(const sdl::MixerAudio& mixer, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix: "LevelMusic" finds any clip whose name begins with it.
    for (const std::string& name : mixer.Sounding())
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(Sound, TheMusicAndEffectsSettingsDecideWhatTheMixerPlays) {
    // Set before the mixer opens, because SDL chooses its driver when audio starts. The dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<std::string> tracks = MusicTracks();
    struct Case {
        int music, sfx;
    };
    // All four combinations, so that a setting which also silenced the other kind of sound would
    // be found.
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        const std::string setting = "music " + std::to_string(c.music) + ", SFX " + std::to_string(c.sfx);
        std::string why;
        auto mixer = sdl::MixerAudio::Open(&why);
        ASSERT_TRUE(mixer) << why;
        {
            // The game lives in a block of its own and ends while the mixer is still in place, so
            // nothing in it outlives the audio it plays through.
            HeadlessGame game;
            engine::Audio::Use(mixer.get());
            // Written before the screen is loaded, since the sound manager picks the settings up
            // as it starts.
            game.prefs().SetInt("music", c.music);
            game.prefs().SetInt("SFX", c.sfx);
            game.Load(screens::kRunStart);
            game.Frame();  // the sound manager reads the settings
            mixer->SetMusicTracks(tracks);

            // The level's music starts with the level.
            AccessVariables::SetLevel(1);
            game.Load(screens::kWorkStart);
            game.Frame();
            EXPECT_EQ(Sounding(*mixer, "LevelMusic"), c.music == 1) << setting;
            game.Click("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
            game.Advance(0.6);
            // A tap on a stand clicks.
            {
                // The hold spans both the tap and the look at the mixer, and ends before the game
                // is advanced further.
                MixingHeld held;
                ASSERT_TRUE(held.holding());
                game.Tap("Items/3");
                EXPECT_EQ(Sounding(*mixer, "ItemClick"), c.sfx == 1) << setting;
            }
            game.AdvanceUntil(
                [&] { return game.Comp<PositionController>("PositionController").ServePos.empty(); });
            // A cooking pan sizzles.
            game.Tap("Utensils/101");
            auto& pan = game.Comp<UtensilHandler>("Utensils/101");
            game.AdvanceUntil([&] { return pan.isPrepare; });
            EXPECT_EQ(Sounding(*mixer, "Cooking_101"), c.sfx == 1) << setting;
            // Asked again after the effects have played: they must not have stopped the music, nor
            // started it where it is off.
            EXPECT_EQ(Sounding(*mixer, "LevelMusic"), c.music == 1) << setting;
        }
        // The audio was given a plain pointer to the mixer, so it is taken back before the mixer
        // is destroyed. The next case then opens a new one.
        engine::Audio::Use(nullptr);
        mixer.reset();
    }
}

TEST(Sound, MixerPlaysSourcesAndFallsBackWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto mixer = sdl::MixerAudio::Open(&why);
    ASSERT_TRUE(mixer) << why;
    {
        HeadlessGame game;
        engine::Audio::Use(mixer.get());
        auto& o = game.world().Create("Music");
        auto& source = o.Add<engine::AudioSource>();
        source.clip = "Gameplay";
        source.loop = true;
        source.Play();
        // With -1 Mix_Playing counts the busy channels, so one looping source gives exactly 1.
        EXPECT_EQ(Mix_Playing(-1), 1);
        source.SetVolume(0.5f);
        {
            MixingHeld held;
            ASSERT_TRUE(held.holding());
            engine::Audio::PlayClipAtPoint("Coin", {0, 0, 0});
            EXPECT_EQ(Mix_Playing(-1), 2);
        }
        source.Stop();
        // Stopping the source leaves the coin clip alone, and it may still be sounding now that
        // mixing has resumed. Halting every channel makes the count certain.
        Mix_HaltChannel(-1);
        EXPECT_EQ(Mix_Playing(-1), 0);
        source.Play();
        EXPECT_EQ(Mix_Playing(-1), 1) << "plays again after a stop";
        o.SetActive(false);  // a disabled source stops
        EXPECT_EQ(Mix_Playing(-1), 0);
        // "Gameplay" was played twice and "Coin" once, yet there are two clips: one is kept for
        // each name and used again.
        EXPECT_EQ(mixer->clipCount(), 2);
        engine::Audio::Use(nullptr);
    }
    mixer.reset();

    // Changed only after the first mixer is gone, so that the next opening has to start the audio
    // afresh with a driver that doesn't exist.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto fallback = sdl::OpenAudio();
    // Failure to open a device yields a silent audio object and not a null pointer, so the game
    // can run without sound.
    EXPECT_NE(dynamic_cast<engine::HeadlessAudio*>(fallback.get()), nullptr);
    // The environment belongs to the whole process, so a working driver is put back for whatever
    // test runs next.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
