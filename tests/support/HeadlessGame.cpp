/*
 * Runs a whole game world without a window and plays it through simulated input. Construction
 * points the engine's global services at this object's fakes and only then builds the world;
 * destruction undoes this in reverse, world first. Most input methods queue an event and step one
 * frame so that the world handles it, while clicks call the button directly. Since the services
 * and screen statics are process-wide, two of these objects alive at once would disturb each
 * other.
 */
#include "support/HeadlessGame.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/TextInput.h"
#include "screens/Screens.h"

namespace testing_support {

// Only a reference to prefs_ is passed on; the member itself is constructed before the other
// constructor's body runs.
HeadlessGame::HeadlessGame(uint64_t seed) : HeadlessGame(seed, prefs_) {}

HeadlessGame::HeadlessGame(uint64_t seed, engine::PrefStore& store) : store_(&store) {
    screens::ResetStatics();
    engine::PlayerPrefs::Use(store_);
    engine::Audio::Use(&audio_);
    engine::Device::Use(&device_);
    engine::Settings::Use(&settings_);
    engine::Http::Use(&http_);
    engine::Mail::Use(&mail_);
    ads_.Install();
    engine::Social::Use(&gameServices_);
    engine::Analytics::Use(&analytics_);
    engine::Random::Seed(seed);
    engine::Debug::Clear();
    world_ = std::make_unique<engine::World>();
    screens::RegisterAll();
}

HeadlessGame::~HeadlessGame() {
    // Reset by hand because members outlive this body: components torn down with the world still
    // find the services installed.
    world_.reset();
    screens::ResetStatics();
    engine::PlayerPrefs::Use(nullptr);
    engine::Audio::Use(nullptr);
    engine::Device::Use(nullptr);
    engine::Settings::Use(nullptr);
    engine::Http::Use(nullptr);
    engine::Mail::Use(nullptr);
    engine::LocalAdNetworks::Uninstall();
    engine::Social::Use(nullptr);
    engine::Analytics::Use(nullptr);
}

void HeadlessGame::Load(std::string_view screen) { world_->LoadScreenNow(std::string(screen)); }

void HeadlessGame::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// Rounds to the nearest frame: 2.0 s gives 120 frames, while 0.005 s (0.3 of a frame) gives none.
void HeadlessGame::Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

// Tests before each frame and once more after the last, so a condition that already holds costs no
// frame, and one met by the final frame still counts.
void HeadlessGame::AdvanceUntil(const std::function<bool()>& condition, double limitSeconds) {
    int limit = static_cast<int>(std::lround(limitSeconds * 60));
    for (int i = 0; i < limit; ++i) {
        if (condition()) return;
        Frame();
    }
    if (!condition()) engine::Fail("condition not reached in " + std::to_string(limitSeconds) + " s");
}

engine::Object& HeadlessGame::Get(std::string_view path) {
    engine::Object* o = world_->Find(path);
    if (!o) engine::Fail("no active object \"" + std::string(path) + "\"");
    return *o;
}

void HeadlessGame::TapAt(engine::Vec2 screen) {
    world_->input().QueuePointer(engine::PointerInput::Kind::Down, screen);
    world_->input().QueuePointer(engine::PointerInput::Kind::Up, screen);
    Frame();
}

void HeadlessGame::Tap(std::string_view path) {
    engine::Object& o = Get(path);
    engine::Vec2 at = world_->ui().ScreenPointOf(o);
    auto* col = o.Get<engine::Collider2D>();
    // Only a collider outside any canvas is checked for cover; for other objects the tap is sent
    // without checking what it reaches.
    if (col && !world_->ui().CanvasOf(o)) {
        engine::Object* hit = world_->ui().WorldHit(at);
        if (hit != &o)
            engine::Fail("a tap on \"" + std::string(path) + "\" would reach " +
                         (hit ? "\"" + hit->name() + "\"" : std::string("nothing")));
    }
    TapAt(at);
}

bool HeadlessGame::TryClick(std::string_view path) {
    engine::Object* o = world_->Find(path);
    if (!o) return false;
    auto* b = o->Get<engine::Button>();
    if (!b || !b->Pressable()) return false;
    // The frame below may destroy the button, so it is held by a Ref and tested again before the
    // press.
    engine::Ref<engine::Button> button(b);
    Frame();  // the press lands in the input step of a frame, before updates
    // The press itself runs between frames' input steps here; it is what a player's tap on it does.
    return button && button->Press();
}

void HeadlessGame::Click(std::string_view path) {
    if (!TryClick(path)) engine::Fail("button \"" + std::string(path) + "\" cannot be pressed");
}

void HeadlessGame::PointerDown(engine::Vec2 screen) {
    world_->input().QueuePointer(engine::PointerInput::Kind::Down, screen);
    Frame();
}

void HeadlessGame::PointerMove(engine::Vec2 screen) {
    world_->input().QueuePointer(engine::PointerInput::Kind::Move, screen);
    Frame();
}

void HeadlessGame::PointerUp(engine::Vec2 screen) {
    world_->input().QueuePointer(engine::PointerInput::Kind::Up, screen);
    Frame();
}

void HeadlessGame::DragAt(engine::Vec2 from, engine::Vec2 to, double seconds) {
    // At least one move, so even a zero-second drag reaches its end. The default 0.25 s gives 15
    // moves, 17 frames with press and release.
    const int moves = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    PointerDown(from);
    for (int i = 1; i <= moves; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / moves));
    PointerUp(to);
}

void HeadlessGame::Drag(std::string_view path, engine::Vec2 delta, double seconds) {
    // The start is read once, so the path stays fixed even if the object follows the pointer.
    engine::Vec2 from = world_->ui().ScreenPointOf(Get(path));
    DragAt(from, from + delta, seconds);
}

void HeadlessGame::Type(std::string_view utf8) {
    if (!engine::TextInput::Current()) engine::Fail("no text field has the focus to type into");
    world_->input().QueueText(std::string(utf8));
    Frame();
}

void HeadlessGame::Backspace() {
    if (!engine::TextInput::Current()) engine::Fail("no text field has the focus for a backspace");
    world_->input().QueueBackspace();
    Frame();
}

void HeadlessGame::PressBack() {
    world_->input().PressKey(engine::Key::Back);
    Frame();
    // Released after the frame, so the key is down throughout that step; no further frame runs
    // here.
    world_->input().ReleaseKey(engine::Key::Back);
}

// Changes the key state without running a frame; the caller steps the world.
void HeadlessGame::HoldBack(bool held) {
    if (held)
        world_->input().PressKey(engine::Key::Back);
    else
        world_->input().ReleaseKey(engine::Key::Back);
}

}  // namespace testing_support
