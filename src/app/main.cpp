// Velmorra: starts the game in its window.
//
//     velmorra                                  the window, from the first screen
//     velmorra --headless [STEPS]               runs without a display
//     velmorra --screenshot=FILE [STEPS]        draws without a display and writes FILE (PNG)
//     --level=N                                 starts on the kitchen of level N, a level of the map
//     --screen=NAME                             starts on another screen
//     --seed=N                                  the seed of the random draws (customers, dishes, looks,
//                                               voices, offers); without it each run draws its own, and
//                                               the log names the seed so that the run can be replayed
//
// In headless and screenshot runs the start is followed by steps, in the order given:
//     --frames=N                                N frames of 1/60 s
//     --tap=PATH                                a tap at the active object PATH's place on the screen (in a
//                                               screenshot run through the window's mouse events), then
//                                               the frames of a press and a prompt's closing
//     --end-play=COINS                          play stops now with these earnings, as when the last
//                                               customer has gone (for pictures of the level end)
//     --type=TEXT                               the text typed into the text field that has the focus (tap
//                                               it first), as the keyboard brings it; a line break in
//                                               TEXT is the return key
//     --drag=PATH:DX,DY                         a press at the active object PATH's place, moved by DX, DY
//                                               design pixels (y up) over 30 frames and held there (for
//                                               pictures of a page of the recipe book being turned)
// Without any --frames step the run begins with a stretch of frames of its own (see PlayOptions.h), longer
// headless than for a screenshot. A headless run asked to end (SIGTERM, or Ctrl-C) ends after the frame it
// is in, as the window does when it is closed: the game quits.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/Consent.h"
#include "app/PlayOptions.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/CustomerHandler.h"
#include "level/UIManager.h"
#include "menu/SoundManager.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/GameServices.h"
#include "platform/LocalAdNetworks.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/TextInput.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/CurlMail.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/Window.h"
#include "screens/FirstScreen.h"
#include "screens/Screens.h"
#include "screens/WorkStart.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesAfterTap = 36;  // a button's press and a prompt's closing clip
constexpr int kDragFrames = 30;

using play::Options;
using play::Step;

// A headless run has been asked to end.
volatile std::sig_atomic_t g_endAsked = 0;
void AskToEnd(int) { g_endAsked = 1; }

// The start of the game: the first screen, which hands over to the menu. A start at a later screen (the
// screen asked for, or the kitchen of the chosen level through "Blank", which loads "WorkStart") makes
// the objects that live for the whole run without the first screen's hand-over.
void Start(engine::World& world, const Options& o) {
    if ((o.screen.empty() && !o.levelGiven) || o.screen == screens::kFirstScreen) {
        world.LoadScreenNow(screens::kFirstScreen);
        return;
    }
    world.LoadScreenNow(screens::kRunStart);
    if (!o.screen.empty()) {
        if (o.screen != screens::kRunStart) world.LoadScreenNow(o.screen);
        return;
    }
    AccessVariables::SetLevel(o.level);
    world.LoadScreenNow(screens::kBlank);
}

// Runs the steps; false (with the reason) when one cannot be done.
class Steps {
public:
    Steps(engine::World& world, sdl::Window* window) : world_(world), window_(window) {}

    bool Run(const std::vector<Step>& steps, std::string& why) {
        for (const Step& s : steps) {
            if (world_.quitRequested()) return true;
            switch (s.kind) {
                case Step::Kind::Frames:
                    Frames(s.count);
                    break;
                case Step::Kind::Tap:
                    if (!Tap(s.path, why)) return false;
                    Frames(kFramesAfterTap);
                    break;
                case Step::Kind::EndPlay:
                    if (!EndPlay(s.count, why)) return false;
                    break;
                case Step::Kind::Type:
                    if (!Type(s.path, why)) return false;
                    Frames(1);
                    break;
                case Step::Kind::Drag:
                    if (!Drag(s.path, {static_cast<float>(s.dx), static_cast<float>(s.dy)}, why))
                        return false;
                    break;
            }
        }
        return true;
    }

private:
    void Frames(int n) {
        for (int f = 0; f < n && !world_.quitRequested(); ++f) {
            world_.Step(kFrame);
            if (window_) window_->Present(world_);
            if (g_endAsked) world_.Quit();
        }
    }

    // A press and a release at the object's place: through the window's event handling when there is a
    // window, as a player's mouse would, else straight into the input queue.
    bool Tap(const std::string& path, std::string& why) {
        engine::Object* o = world_.Find(path);
        if (!o) {
            why = "no active object \"" + path + "\" to tap";
            return false;
        }
        engine::Vec2 at = world_.ui().ScreenPointOf(*o);
        if (o->Get<engine::Collider2D>() && !world_.ui().CanvasOf(*o) && world_.ui().WorldHit(at) != o)
            engine::Debug::LogWarning("a tap on \"" + path + "\" reaches another object");
        if (!window_) {
            world_.input().QueuePointer(engine::PointerInput::Kind::Down, at);
            world_.input().QueuePointer(engine::PointerInput::Kind::Up, at);
            return true;
        }
        engine::Vec2 w = window_->DesignToWindow(at);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(w.x);
            e.button.y = static_cast<int>(w.y);
            window_->HandleEvent(e, world_);
        }
        return true;
    }

    // Text into the focused field: through the window's keyboard events when there is a window (text
    // events of at most 31 bytes, cut between characters, and the return key for a line break), else
    // straight into the input queue.
    bool Type(const std::string& text, std::string& why) {
        if (!engine::TextInput::Current()) {
            why = "no text field has the focus to type into (tap one first)";
            return false;
        }
        if (!window_) {
            world_.input().QueueText(text);
            return true;
        }
        for (size_t i = 0; i < text.size();) {
            SDL_Event e{};
            if (text[i] == '\n') {
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = SDLK_RETURN;
                ++i;
            } else {
                size_t n = 0;
                while (i + n < text.size() && text[i + n] != '\n' && n < sizeof e.text.text - 1) ++n;
                while (n > 1 && i + n < text.size() &&
                       (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
                    --n;
                e.type = SDL_TEXTINPUT;
                std::memcpy(e.text.text, text.data() + i, n);
                i += n;
            }
            window_->HandleEvent(e, world_);
        }
        return true;
    }

    // A press at the object's place moved by an offset over some frames, and held: through the window's
    // mouse events when there is a window, else straight into the input queue.
    bool Drag(const std::string& path, engine::Vec2 by, std::string& why) {
        engine::Object* o = world_.Find(path);
        if (!o) {
            why = "no active object \"" + path + "\" to press";
            return false;
        }
        const engine::Vec2 from = world_.ui().ScreenPointOf(*o);
        for (int f = 0; f <= kDragFrames; ++f) {
            const engine::Vec2 at = from + by * (static_cast<float>(f) / kDragFrames);
            if (!window_) {
                world_.input().QueuePointer(
                    f == 0 ? engine::PointerInput::Kind::Down : engine::PointerInput::Kind::Move, at);
            } else {
                const engine::Vec2 w = window_->DesignToWindow(at);
                SDL_Event e{};
                if (f == 0) {
                    e.type = SDL_MOUSEBUTTONDOWN;
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.x = static_cast<int>(w.x);
                    e.button.y = static_cast<int>(w.y);
                } else {
                    e.type = SDL_MOUSEMOTION;
                    e.motion.x = static_cast<int>(w.x);
                    e.motion.y = static_cast<int>(w.y);
                }
                window_->HandleEvent(e, world_);
            }
            Frames(1);
        }
        return true;
    }

    // As when the last customer has gone with these earnings: the spawner seats nobody else and the
    // level end runs.
    bool EndPlay(int coins, std::string& why) {
        engine::Object* controller = world_.Find("PositionController");
        engine::Object* customers = world_.Find("CustomerController");
        auto* level = controller ? controller->Get<AccessVariables>() : nullptr;
        auto* spawner = customers ? customers->Get<CustomerHandler>() : nullptr;
        if (!level || !spawner || !UIManager::Instance || !AccessVariables::isGamePlay) {
            why = "no level in play to end";
            return false;
        }
        level->Recent_Goal = coins;
        level->Tip = 0;
        AccessVariables::SetGamePlay(false);
        spawner->canCreateNewCustomer = false;
        UIManager::Instance->GameOver();
        return true;
    }

    engine::World& world_;
    sdl::Window* window_;
};

// The names of the music tracks that the sound manager plays.
std::vector<std::string> MusicTracks(engine::World& world) {
    std::vector<std::string> tracks;
    if (auto* sound = world.FindObjectOfType<SoundManager>()) {
        tracks = sound->IngameClip;
        for (const std::string* t : {&sound->StoryClip, &sound->OuterClip, &sound->SplashSound})
            if (!t->empty()) tracks.push_back(*t);
    }
    return tracks;
}

int Headless(const Options& o) {
    engine::HeadlessAudio audio;
    engine::Audio::Use(&audio);
    std::signal(SIGTERM, AskToEnd);
    std::signal(SIGINT, AskToEnd);
    int rc = 0;
    {
        engine::World world;
        Start(world, o);
        std::string why;
        if (!Steps(world, nullptr).Run(o.steps, why)) {
            std::fprintf(stderr, "Velmorra: %s\n", why.c_str());
            rc = 1;
        }
        std::printf("Velmorra: %llu frames headless, %zu root objects, %.1f s of game time\n",
                    static_cast<unsigned long long>(world.frameCount()), world.roots().size(), world.time());
        world.Quit();
    }
    engine::Audio::Use(nullptr);
    return rc;
}

int Screenshot(const Options& o) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::WindowOptions wo;
    wo.software = true;
    wo.vsync = false;
    wo.hidden = true;
    std::string why;
    auto window = sdl::Window::Open(wo, &why);
    if (!window) {
        std::fprintf(stderr, "Velmorra: cannot draw a screenshot (%s)\n", why.c_str());
        return 1;
    }
    engine::HeadlessAudio audio;
    engine::Audio::Use(&audio);
    bool ok;
    {
        engine::World world;
        window->Attach(world);
        Start(world, o);
        ok = Steps(world, window.get()).Run(o.steps, why) && window->Screenshot(world, o.screenshot, &why);
        world.Quit();
    }
    engine::Audio::Use(nullptr);
    for (auto& path : window->catalogue().unknownPaths())
        std::fprintf(stderr, "Velmorra: no picture for the sprite \"%s\"\n", path.c_str());
    if (!ok) {
        std::fprintf(stderr, "Velmorra: screenshot not written (%s)\n", why.c_str());
        return 1;
    }
    std::printf("Velmorra: wrote %s\n", o.screenshot.c_str());
    return 0;
}

int Windowed(const Options& o) {
    std::string why;
    auto window = sdl::Window::Open({}, &why);
    if (!window) {
        std::fprintf(stderr,
                     "Velmorra: no display to open a window on (%s); use --headless or --screenshot=FILE\n",
                     why.c_str());
        return 1;
    }
    std::unique_ptr<engine::AudioBackend> audio = sdl::OpenAudio();
    engine::Audio::Use(audio.get());
    {
        engine::World world;
        window->Attach(world);
        Start(world, o);
        // Every clip is made now, before the first frame, so that no sound waits for its making.
        if (auto* mixer = dynamic_cast<sdl::MixerAudio*>(audio.get())) {
            mixer->SetMusicTracks(MusicTracks(world));
            mixer->Prepare({SoundManager::kSoundNames.begin(), SoundManager::kSoundNames.end()});
        }
        window->Run(world);
        world.Quit();
    }
    engine::Audio::Use(nullptr);
    return 0;
}

// The seed of this run: the one asked for, else one from the system's entropy.
uint64_t RunSeed(const Options& o) {
    if (o.seed) return *o.seed;
    std::random_device entropy;
    return (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!play::ParseOptions({argv + 1, argv + argc}, o, error)) {
        std::fprintf(
            stderr,
            "Velmorra: %s\n"
            "usage: velmorra [--headless | --screenshot=FILE] [--level=N | --screen=NAME] "
            "[--seed=N] [--frames=N | --tap=PATH | --type=TEXT | --end-play=COINS | --drag=PATH:DX,DY]...\n",
            error.c_str());
        return 2;
    }
    engine::Debug::SetEcho(true);
    const uint64_t seed = RunSeed(o);
    engine::Random::Seed(seed);
    engine::Debug::Log("Velmorra: random seed " + std::to_string(seed) + " (--seed=" + std::to_string(seed) +
                       " plays this run again)");
    engine::FilePrefs prefs(engine::DataFolder() / "prefs.txt");
    engine::PlayerPrefs::Use(&prefs);
    // The device's id is only kept once the player has consented; only the ad and game services read it.
    engine::DesktopDevice device(engine::DataFolder(), [] { return ads::ConsentGiven(); });
    engine::Device::Use(&device);
    engine::FileSettings settings(engine::SettingsFile());
    engine::Settings::Use(&settings);
    net::CurlHttp http;
    engine::Http::Use(&http);
    net::CurlMail mail;
    engine::Mail::Use(&mail);
    // The ad networks and the game services are our own local ones; the analytics go to a log file. In
    // the window (and its screenshots) a full-screen ad stays until the player closes it; a headless run
    // has nobody to close it, so its ads end by themselves.
    engine::LocalAdNetworks ads;
    if (settings.Has(engine::setting::kZoneRewarded))
        ads.zone.rewardedZones.insert(settings.Get(engine::setting::kZoneRewarded));
    if (settings.Has(engine::setting::kSlotRewardedUnit))
        ads.slot.rewardedUnits.insert(settings.Get(engine::setting::kSlotRewardedUnit));
    ads.screen.waitForPlayer = !o.headless;
    ads.Install();
    engine::LocalGameServices gameServices(engine::DataFolder() / "leaderboard.txt");
    engine::Social::Use(&gameServices);
    engine::FileAnalytics analytics(engine::DataFolder() / "analytics.jsonl",
                                    [&device] { return device.now(); });
    engine::Analytics::Use(&analytics);
    screens::RegisterAll();
    if (!o.screen.empty() && !engine::World::HasScreen(o.screen)) {
        std::fprintf(stderr, "Velmorra: no screen \"%s\"\n", o.screen.c_str());
        return 2;
    }
    int rc = o.headless ? Headless(o) : !o.screenshot.empty() ? Screenshot(o) : Windowed(o);
    // The game has quit: a feedback mail still on its way is given up now, never waited for.
    mail.AbandonAll();
    engine::Analytics::Use(nullptr);
    engine::Social::Use(nullptr);
    engine::LocalAdNetworks::Uninstall();
    engine::Mail::Use(nullptr);
    engine::Http::Use(nullptr);
    engine::Settings::Use(nullptr);
    engine::Device::Use(nullptr);
    engine::PlayerPrefs::Use(nullptr);
    return rc;
}
