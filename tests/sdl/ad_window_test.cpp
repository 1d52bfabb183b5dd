// The local networks' ads in the window: the banner strip and the rewarded video drawn over the game, and
// the video ended by the mouse, a touch or the back key through the window's own events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/LocalAdNetworks.h"
#include "platform/World.h"
#include "sdl/SdlTest.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using testing_support::HeadlessGame;

// Asks the screen for its picture anew on each call, so the part is as it stands after the latest
// frame. A missing name records a failure and gives back a default part, so the test runs on.
engine::AdPicturePart PartOf(HeadlessGame& game, const std::string& name) {
    for (const auto& part : game.ads().screen.Picture(game.world().ui().screenSize))
        if (part.name == name) return part;
    ADD_FAILURE() << "no " << name;
    return {};
}

// The colour of the design pixel at a point (origin bottom left).
SDL_Color PixelAt(sdl::Window& window, engine::World& world, Vec2 at) {
    // The point indexes the picture without scaling or a bounds check, so the capture must have
    // the design's size. Captured rows run from the top: in a 1280 by 720 picture the point (20,
    // 10) is row 709, byte (709 * 1280 + 20) * 4 = 3630160.
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = window.Capture(world, &w, &h);
    const int x = static_cast<int>(at.x), y = h - 1 - static_cast<int>(at.y);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

// A rewarded video of PlacementNetwork on the screen, with what it reported.
struct Video {
    std::shared_ptr<engine::PlacementRewardedVideoAd> ad;
    // Counts rather than flags, so a result reported twice fails the test too.
    int rewarded = 0, refused = 0;
};

// The callbacks keep a raw pointer to the Video, so it lives on the heap, where its address stays
// the same when the owner is handed back. The caller must hold it for as long as the ad can still
// report.
std::unique_ptr<Video> ShowVideo(HeadlessGame& game) {
    auto v = std::make_unique<Video>();
    game.ads().placement.Initialize();
    v->ad = game.ads().placement.CreateRewardedVideo("place-reward");
    v->ad->onRewardSucceeded = [p = v.get()] { ++p->rewarded; };
    v->ad->onRewardFailed = [p = v.get()] { ++p->refused; };
    v->ad->Load();
    game.Frame();
    v->ad->Show();
    return v;
}

TEST(AdWindow, TheBannerStripAndTheVideoAreDrawnOverTheGame) {
    auto window = sdltest::OpenDummyWindow();
    ASSERT_TRUE(window);
    HeadlessGame game;
    window->Attach(game.world());
    game.ads().screen.waitForPlayer = true;
    // A banner strip along the bottom edge.
    game.ads().slot.Initialize("game", true, {});
    game.Frame();
    game.ads().slot.LoadBanner("Banner_Android", {});
    game.Frame();
    game.ads().slot.ShowBanner("Banner_Android", {});
    const engine::AdPicturePart strip = PartOf(game, "AdBanner");
    EXPECT_EQ(strip.min.y, 0);
    // A point just inside the strip's lower left corner, which has to be dark.
    const SDL_Color banner = PixelAt(*window, game.world(), {strip.min.x + 20, strip.min.y + 10});
    EXPECT_LT(banner.r, 60);
    EXPECT_LT(banner.b, 80);
    // The video's card over everything, with its countdown.
    auto video = ShowVideo(game);
    game.Frame();
    const SDL_Color card = PixelAt(*window, game.world(), PartOf(game, "AdCard").min + Vec2{40, 40});
    EXPECT_GT(card.r, 230);
    EXPECT_GT(card.g, 220);
    EXPECT_EQ(PartOf(game, "AdCountdown").text, "Reward in 5 s");
}

TEST(AdWindow, TheVideoEndsByTheMouseATouchOrTheBackKeyAndPaysOnlyAfterItsCountdown) {
    const int ww = 1000, wh = 700;  // another shape than the design: the letterbox scales
    auto window = sdltest::OpenDummyWindow(ww, wh);
    ASSERT_TRUE(window);
    struct Case {
        const char* how;
        double watch;
        int rewarded, refused;
    };
    // How long the video was watched decides the outcome, not how it is closed: 1.5 s outlasts the
    // countdown of 1 s and pays, 0.2 s does not.
    for (Case c : {Case{"mouse", 1.5, 1, 0}, Case{"touch", 0.2, 0, 1}, Case{"back", 0.2, 0, 1}}) {
        SCOPED_TRACE(c.how);
        HeadlessGame game;
        window->Attach(game.world());
        // Keeps the video up once its countdown is over; the mouse case needs this, as it still
        // expects the game held after 1.5 s.
        game.ads().screen.waitForPlayer = true;
        game.ads().screen.videoSeconds = 1;
        auto video = ShowVideo(game);
        game.Advance(c.watch);
        ASSERT_TRUE(game.ads().screen.holdsGame());
        // Events carry window coordinates, so the button's centre is converted from the design's.
        const Vec2 at = window->DesignToWindow(PartOf(game, "AdClose").center());
        std::vector<SDL_Event> events(2);
        if (std::string(c.how) == "back") {
            events[0].type = SDL_KEYDOWN;
            events[1].type = SDL_KEYUP;
            for (auto& e : events) e.key.keysym.sym = SDLK_ESCAPE;
        } else if (std::string(c.how) == "touch") {
            for (int i = 0; i < 2; ++i) {
                events[i].type = i == 0 ? SDL_FINGERDOWN : SDL_FINGERUP;
                events[i].tfinger.fingerId = 1;
                // SDL gives touches as fractions of the window, unlike the mouse's pixels: x = 500
                // of 1000 becomes 0.5.
                events[i].tfinger.x = at.x / static_cast<float>(ww);
                events[i].tfinger.y = at.y / static_cast<float>(wh);
            }
        } else {
            for (int i = 0; i < 2; ++i) {
                events[i].type = i == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                events[i].button.button = SDL_BUTTON_LEFT;
                events[i].button.x = static_cast<int>(at.x);
                events[i].button.y = static_cast<int>(at.y);
            }
        }
        // Press and release are parted by a frame, so that the game meets them in separate frames.
        window->HandleEvent(events[0], game.world());
        game.Frame();
        window->HandleEvent(events[1], game.world());
        game.Frames(3);
        EXPECT_FALSE(game.ads().screen.holdsGame());
        EXPECT_EQ(video->rewarded, c.rewarded);
        EXPECT_EQ(video->refused, c.refused);
        // The key must not stay held once the video it closed is gone.
        EXPECT_FALSE(game.world().input().GetKey(engine::Key::Back));
    }
}

}  // namespace
