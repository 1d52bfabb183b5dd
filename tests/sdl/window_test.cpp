// The window's side of play: taps in window coordinates through the letterbox, the back key, pause on
// minimise and focus loss, quitting, the frame loop's real frame time, and sound.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/sdl/MixerAudio.h"
#include "sdl/SdlTest.h"
#include "support/HeadlessGame.h"

using engine::Vec2;
using testing_support::HeadlessGame;

namespace {

class Tapped : public engine::Behaviour<Tapped> {
public:
    int taps = 0;
    void OnTap() override { ++taps; }
};

engine::Object& Stand(engine::World& w, const std::string& name, engine::Vec3 at) {
    auto& o = w.Create(name);
    o.SetPosition(at);
    o.Add<engine::Collider2D>().size = {1, 1};
    o.Add<Tapped>();
    return o;
}

SDL_Event Mouse(Uint32 type, Vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(std::lround(window.x));
    e.button.y = static_cast<int>(std::lround(window.y));
    return e;
}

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
    auto window = sdltest::OpenDummyWindow(ww, wh);
    ASSERT_TRUE(window);
    struct Case {
        const char* how;
        bool touch;
    };
    for (Case c : {Case{"mouse", false}, Case{"touch", true}}) {
        HeadlessGame game;
        window->Attach(game.world());
        auto& target = Stand(game.world(), "Target", {-4, 2, 0});
        auto& left = Stand(game.world(), "Left", {-5, 2, 0});
        auto& below = Stand(game.world(), "Below", {-4, 1, 0});
        Vec2 at = window->DesignToWindow(game.world().ui().ScreenPointOf(target));
        EXPECT_NE(at.x, game.world().ui().ScreenPointOf(target).x) << "the letterbox scales";
        std::vector<SDL_Event> events =
            c.touch
                ? std::vector<SDL_Event>{Finger(SDL_FINGERDOWN, at, ww, wh), Finger(SDL_FINGERUP, at, ww, wh)}
                : std::vector<SDL_Event>{Mouse(SDL_MOUSEBUTTONDOWN, at), Mouse(SDL_MOUSEBUTTONUP, at)};
        // A press on the bar above the picture is nothing.
        events.push_back(c.touch ? Finger(SDL_FINGERDOWN, {500, 10}, ww, wh)
                                 : Mouse(SDL_MOUSEBUTTONDOWN, {500, 10}));
        events.push_back(c.touch ? Finger(SDL_FINGERUP, {500, 10}, ww, wh)
                                 : Mouse(SDL_MOUSEBUTTONUP, {500, 10}));
        for (auto& e : events) window->HandleEvent(e, game.world());
        game.Frame();
        EXPECT_EQ(target.Get<Tapped>()->taps, 1) << c.how;
        EXPECT_EQ(left.Get<Tapped>()->taps, 0) << c.how;
        EXPECT_EQ(below.Get<Tapped>()->taps, 0) << c.how;
        EXPECT_FALSE(game.world().input().pointerHeld()) << c.how;
    }
}

class PauseLog : public engine::Behaviour<PauseLog> {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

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
    for (auto& e : events) SDL_PushEvent(&e);
    window->PumpEvents(game.world());
    game.Frame();
    EXPECT_EQ(target.Get<Tapped>()->taps, 1);
    EXPECT_TRUE(log.calls.empty());
    SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&lost);
    window->PumpEvents(game.world());
    EXPECT_EQ(log.calls, std::vector<bool>{true});
}

TEST(WindowEvents, BackKeyPauseAndQuit) {
    auto window = sdltest::OpenDummyWindow(640, 360);
    ASSERT_TRUE(window);
    HeadlessGame game;
    window->Attach(game.world());
    auto key = [](Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    };
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        window->HandleEvent(key(SDL_KEYDOWN, sym), game.world());
        game.Frame();
        EXPECT_TRUE(game.world().input().GetKeyDown(engine::Key::Back)) << sym;
        window->HandleEvent(key(SDL_KEYUP, sym), game.world());
        game.Frame();
        EXPECT_FALSE(game.world().input().GetKey(engine::Key::Back)) << sym;
    }
    window->HandleEvent(key(SDL_KEYDOWN, SDLK_a), game.world());
    game.Frame();
    EXPECT_FALSE(game.world().input().GetKeyDown(engine::Key::Back));

    struct Case {
        Uint8 event;
        bool paused;
    };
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
    EXPECT_TRUE(game.world().quitRequested());
}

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
    game.world().Step(0);  // its start step
    counter.steps.clear();
    window->Run(game.world());
    ASSERT_EQ(counter.steps.size(), 3u);
    for (size_t i = 1; i < counter.steps.size(); ++i) {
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
        std::vector<float> c = sdl::SynthesiseClip(n, rate, false);
        EXPECT_EQ(c, sdl::SynthesiseClip(n, rate, false)) << n << ": the same every time";
        float seconds = static_cast<float>(c.size()) / rate;
        EXPECT_GE(seconds, 0.1f) << n;
        EXPECT_LE(seconds, 1.0f) << n;
        float peak = 0;
        for (float s : c) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << n << " is heard";
        EXPECT_LE(peak, 1.0f) << n;
        for (auto& other : clips) EXPECT_NE(c, other) << n;
        clips.push_back(std::move(c));
    }
    std::vector<float> music = sdl::SynthesiseClip("Gameplay", rate, true);
    EXPECT_GE(music.size(), static_cast<size_t>(2 * rate));
    EXPECT_LT(std::abs(music.front()), 0.02f);
    EXPECT_LT(std::abs(music.back()), 0.02f) << "the loop joins without a click";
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
        EXPECT_EQ(Mix_Playing(-1), 1);
        source.SetVolume(0.5f);
        engine::Audio::PlayClipAtPoint("Coin", {0, 0, 0});
        EXPECT_EQ(Mix_Playing(-1), 2);
        source.Stop();
        Mix_HaltChannel(-1);
        EXPECT_EQ(Mix_Playing(-1), 0);
        source.Play();
        EXPECT_EQ(Mix_Playing(-1), 1) << "plays again after a stop";
        o.SetActive(false);  // a disabled source stops
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_EQ(mixer->clipCount(), 2);
        engine::Audio::Use(nullptr);
    }
    mixer.reset();

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto fallback = sdl::OpenAudio();
    EXPECT_NE(dynamic_cast<engine::HeadlessAudio*>(fallback.get()), nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
