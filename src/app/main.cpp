// Velmorra: starts the game in its window.
//
//     velmorra                                  the window, on the kitchen of level 1
//     velmorra --headless [--frames=N]          runs N frames without a display
//     velmorra --screenshot=FILE [--frames=N]   draws N frames without a display and writes FILE (PNG)
//     --level=N                                 the kitchen of level N (1 to 120)
//     --screen=NAME                             starts on another screen instead of the kitchen
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "data/AccessVariables.h"
#include "data/LevelSetup.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/Window.h"
#include "screens/FirstScreen.h"
#include "screens/Screens.h"
#include "screens/WorkStart.h"

namespace {

struct Options {
    bool headless = false;
    std::string screenshot;
    int frames = -1;
    int level = 1;
    std::string screen;  // empty: the kitchen of the level
};

// Lets the player tap the kitchen's stands and machines as soon as a kitchen is on the screen: the
// frame after it loads, the level is marked as running. This stands in for the task prompt that starts
// the level, until that prompt exists.
class PlayStandIn : public engine::Behaviour<PlayStandIn> {
public:
    void OnScreenLoaded(const std::string& screen) override { armed_ = screen == screens::kWorkStart; }
    void Update() override {
        if (!armed_) return;
        armed_ = false;
        AccessVariables::isGamePlay = true;
    }

private:
    bool armed_ = false;
};

// The start of the game: the first screen's objects that live for the whole run, then the kitchen of the
// chosen level through "Blank" (which loads "WorkStart"), or the screen asked for.
void Start(engine::World& world, const Options& o) {
    world.LoadScreenNow(screens::kFirstScreen);
    auto& standIn = world.Create("PlayStandIn");
    world.DontDestroyOnLoad(standIn);
    standIn.Add<PlayStandIn>();
    if (!o.screen.empty()) {
        if (o.screen != screens::kFirstScreen) world.LoadScreenNow(o.screen);
        return;
    }
    AccessVariables::LevelValue = o.level;
    world.LoadScreenNow(screens::kBlank);
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--headless") == 0) {
            o.headless = true;
        } else if (std::strncmp(a, "--frames=", 9) == 0) {
            char* end = nullptr;
            long n = std::strtol(a + 9, &end, 10);
            if (*end || n < 0 || n > 10000000) return false;
            o.frames = static_cast<int>(n);
        } else if (std::strncmp(a, "--screenshot=", 13) == 0 && a[13]) {
            o.screenshot = a + 13;
        } else if (std::strncmp(a, "--level=", 8) == 0) {
            char* end = nullptr;
            long n = std::strtol(a + 8, &end, 10);
            if (end == a + 8 || *end || n < level_table::kFirstLevel || n > level_table::kLastLevel)
                return false;
            o.level = static_cast<int>(n);
        } else if (std::strncmp(a, "--screen=", 9) == 0 && a[9]) {
            o.screen = a + 9;
        } else {
            return false;
        }
    }
    return true;
}

int Headless(const Options& o) {
    int frames = o.frames < 0 ? 600 : o.frames;
    engine::HeadlessAudio audio;
    engine::Audio::Use(&audio);
    engine::World world;
    Start(world, o);
    for (int f = 0; f < frames && !world.quitRequested(); ++f) world.Step(1.0f / 60);
    std::printf("Velmorra: %d frames headless, %zu root objects, %.1f s of game time\n", frames,
                world.roots().size(), world.time());
    world.Quit();
    engine::Audio::Use(nullptr);
    return 0;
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
        int frames = o.frames < 0 ? 60 : o.frames;
        for (int f = 0; f < frames && !world.quitRequested(); ++f) {
            world.Step(1.0f / 60);
            window->Present(world);
        }
        ok = window->Screenshot(world, o.screenshot, &why);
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
        window->Run(world);
        world.Quit();
    }
    engine::Audio::Use(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: velmorra [--headless | --screenshot=FILE] [--frames=N] [--level=N | --screen=NAME]\n");
        return 2;
    }
    engine::Debug::SetEcho(true);
    engine::FilePrefs prefs(engine::DataFolder() / "prefs.txt");
    engine::PlayerPrefs::Use(&prefs);
    engine::DesktopDevice device(engine::DataFolder());
    engine::Device::Use(&device);
    screens::RegisterAll();
    if (!o.screen.empty() && !engine::World::HasScreen(o.screen)) {
        std::fprintf(stderr, "Velmorra: no screen \"%s\"\n", o.screen.c_str());
        return 2;
    }
    int rc = o.headless ? Headless(o) : !o.screenshot.empty() ? Screenshot(o) : Windowed(o);
    engine::Device::Use(nullptr);
    engine::PlayerPrefs::Use(nullptr);
    return rc;
}
