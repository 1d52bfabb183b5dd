// Velmorra: starts the game. Until the window lands, the program runs the engine's demo screen headless.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "screens/Screens.h"

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::stoi(argv[i] + 9);
    engine::Debug::SetEcho(true);
    engine::FilePrefs prefs(engine::DataFolder() / "prefs.txt");
    engine::PlayerPrefs::Use(&prefs);
    engine::DesktopDevice device(engine::DataFolder());
    engine::Device::Use(&device);
    engine::HeadlessAudio audio;
    engine::Audio::Use(&audio);
    {
        engine::World world;
        screens::RegisterAll();
        world.LoadScreenNow("Demo");
        for (int f = 0; f < frames && !world.quitRequested(); ++f) world.Step(1.0f / 60);
        std::printf("Velmorra engine demo: %d frames headless, %zu root objects, %.1f s of game time\n", frames,
                    world.roots().size(), world.time());
        world.Quit();
    }
    return 0;
}
