#pragma once
// The services a benchmark's game runs on without a window: preferences in memory, silent audio, a
// fake device. Installed with the shared statics at their start values for the benchmark's life, and
// taken away again (statics reset) at its end.
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "screens/Screens.h"

namespace bench_support {

struct HeadlessServices {
    HeadlessServices() {
        engine::PlayerPrefs::Use(&prefs);
        engine::Audio::Use(&audio);
        engine::Device::Use(&device);
        screens::ResetStatics();
    }
    ~HeadlessServices() {
        screens::ResetStatics();
        engine::Audio::Use(nullptr);
        engine::Device::Use(nullptr);
        engine::PlayerPrefs::Use(nullptr);
    }
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    engine::MemoryPrefs prefs;
    engine::HeadlessAudio audio;
    engine::FakeDevice device;
};

}  // namespace bench_support
