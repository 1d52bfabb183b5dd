#pragma once
// The services a benchmark's game runs on without a window: preferences in memory, silent audio, a
// fake device, no settings, HTTP that answers nothing, the local ad networks and game services, analytics
// in memory; so nothing a benchmark plays makes a request. Installed with the shared statics at their start
// values for the benchmark's life, and taken away again (statics reset) at its end.
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/GameServices.h"
#include "platform/Http.h"
#include "platform/LocalAdNetworks.h"
#include "platform/Prefs.h"
#include "platform/Settings.h"
#include "screens/Screens.h"

namespace bench_support {

struct HeadlessServices {
    HeadlessServices() {
        engine::PlayerPrefs::Use(&prefs);
        engine::Audio::Use(&audio);
        engine::Device::Use(&device);
        engine::Settings::Use(&settings);
        engine::Http::Use(&http);
        ads.Install();
        engine::Social::Use(&gameServices);
        engine::Analytics::Use(&analytics);
        screens::ResetStatics();
    }
    ~HeadlessServices() {
        screens::ResetStatics();
        engine::Analytics::Use(nullptr);
        engine::Social::Use(nullptr);
        engine::LocalAdNetworks::Uninstall();
        engine::Http::Use(nullptr);
        engine::Settings::Use(nullptr);
        engine::Audio::Use(nullptr);
        engine::Device::Use(nullptr);
        engine::PlayerPrefs::Use(nullptr);
    }
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    engine::MemoryPrefs prefs;
    engine::HeadlessAudio audio;
    engine::FakeDevice device;
    engine::FakeSettings settings;
    engine::FakeHttp http;
    engine::LocalAdNetworks ads;
    engine::LocalGameServices gameServices;
    engine::MemoryAnalytics analytics;
};

}  // namespace bench_support
