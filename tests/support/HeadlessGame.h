#pragma once
// The headless game for tests and benchmarks: a fresh world on an in-memory preference store, a seeded
// random generator, recorded sound, a fake device, no settings, HTTP and mail fakes that answer as a test
// scripts them (unscripted requests fail, as without a network), the local ad networks and game services
// with their default scripts, and analytics recorded in memory; every static the screens share is at its
// value at program start (screens::ResetStatics, when the game is made and again when it goes). Build a
// screen by name, tap and click objects by name, advance the clock at 60 frames a second, then read
// objects, fields and stored keys.
//
//     HeadlessGame game;
//     game.Load("WorkStart");
//     game.Tap("Items/3");
//     game.Advance(2.0);
//     EXPECT_EQ(game.prefs().GetInt("TotalCoin"), 530);
#include <string>
#include <string_view>

#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/GameServices.h"
#include "platform/Http.h"
#include "platform/LocalAdNetworks.h"
#include "platform/Mail.h"
#include "platform/Prefs.h"
#include "platform/Settings.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace testing_support {

class HeadlessGame {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit HeadlessGame(uint64_t seed = 1);
    // Keeps the saved game in the given store instead of a fresh in-memory one (a restart test passes
    // a file store).
    HeadlessGame(uint64_t seed, engine::PrefStore& store);
    ~HeadlessGame();

    engine::World& world() { return *world_; }
    engine::PrefStore& prefs() { return *store_; }
    engine::HeadlessAudio& audio() { return audio_; }
    engine::FakeDevice& device() { return device_; }
    engine::FakeSettings& settings() { return settings_; }
    engine::FakeHttp& http() { return http_; }
    engine::FakeMail& mail() { return mail_; }
    engine::LocalAdNetworks& ads() { return ads_; }
    engine::LocalGameServices& gameServices() { return gameServices_; }
    engine::MemoryAnalytics& analytics() { return analytics_; }

    // Builds a screen at once (its creation and start steps run).
    void Load(std::string_view screen);
    // Runs frames: one, n, or as many as the seconds take at 60 a second.
    void Frame() { world_->Step(kFrame); }
    void Frames(int n);
    void Advance(double seconds);
    // Runs frames until the condition holds; fails after the limit.
    void AdvanceUntil(const std::function<bool()>& condition, double limitSeconds = 60);

    // A tap at the object's place on the screen, routed as the player's would be (world colliders first,
    // then the user interface), in the next frame. When the object has a collider, the tap must reach it:
    // anything covering it is a failure.
    void Tap(std::string_view path);
    void TapAt(engine::Vec2 screen);
    // Presses a button by name in the next frame; a button that cannot be pressed (inactive, not
    // interactable, locked by a canvas group) is a failure. TryClick says whether it could.
    void Click(std::string_view path);
    bool TryClick(std::string_view path);
    // A drag as the player's finger makes it, through the real pointer events: a press at the start,
    // one move a frame along a straight line to the end over the given time (at least one frame), and the
    // release in the frame after the last move; so a drag's speed, a glide after it and the notice of its
    // end run as in play. From an object's place on the screen by a screen distance, or between points.
    void Drag(std::string_view path, engine::Vec2 delta, double seconds = 0.25);
    void DragAt(engine::Vec2 from, engine::Vec2 to, double seconds = 0.25);
    // The three steps of a press by hand, one frame each (hold still, then release, for a drag without a
    // glide).
    void PointerDown(engine::Vec2 screen);
    void PointerMove(engine::Vec2 screen);
    void PointerUp(engine::Vec2 screen);
    // Text typed into the focused text field (tap the field first) in the next frame, as the window's
    // text events bring it (UTF-8, "\n" for the return key), and a backspace. No focused field is a
    // failure.
    void Type(std::string_view utf8);
    void Backspace();
    void PressBack();
    void HoldBack(bool held);
    void SetPaused(bool paused) { world_->SetApplicationPaused(paused); }

    // The active object at a path; a missing one is a failure.
    engine::Object& Get(std::string_view path);
    engine::Object* Find(std::string_view path) { return world_->Find(path); }
    template <class T>
    T& Comp(std::string_view path) {
        return Get(path).Require<T>();
    }

private:
    engine::MemoryPrefs prefs_;
    engine::PrefStore* store_ = &prefs_;
    engine::HeadlessAudio audio_;
    engine::FakeDevice device_;
    engine::FakeSettings settings_;
    engine::FakeHttp http_;
    engine::FakeMail mail_;
    // Before the world: the ad objects the world's components hold belong to these networks.
    engine::LocalAdNetworks ads_;
    engine::LocalGameServices gameServices_;
    engine::MemoryAnalytics analytics_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
