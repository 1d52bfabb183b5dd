// What the window draws of masks, outlines, sibling order and turns about the vertical axis: children of a
// masked rectangle only inside it (upright, turned, nested), outlined letters, the later sibling on top and
// a squashed picture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "platform/RectMask.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "sdl/SdlTest.h"
#include "support/HeadlessGame.h"

using engine::Color;
using engine::Object;
using engine::Vec2;
using testing_support::HeadlessGame;

namespace {

using sdltest::Pixel;

class Clipping : public ::testing::Test {
protected:
    void SetUp() override {
        window = sdltest::OpenDummyWindow();
        ASSERT_TRUE(window);
        window->Attach(game.world());
        canvas = &game.world().Create("Canvas");
        canvas->Add<engine::Canvas>();
    }
    Object& Ui(Object& parent, const std::string& name, Vec2 at, Vec2 size, const Color* color = nullptr) {
        Object& o = game.world().Create(name, &parent);
        o.SetLocalPosition({at.x, at.y, 0});
        o.Add<engine::RectTransform>().size = size;
        if (color) o.Add<engine::Image>().color = *color;
        return o;
    }
    void Capture() {
        game.Frame();
        rgba = window->Capture(game.world(), &w, &h);
        ASSERT_EQ(w, 1280);
    }
    // At a canvas point (the canvas's centre is the screen's).
    Pixel At(Vec2 c) const {
        int x = static_cast<int>(c.x + 640), y = h - 1 - static_cast<int>(c.y + 360);
        const uint8_t* q =
            rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {q[0], q[1], q[2]};
    }
    // Every 5th canvas point of the screen farther than 2 units from the edge that `inside` draws (its
    // signed distance, positive inside): checked to be drawn or not.
    void ExpectDrawnOnlyWhere(const std::function<float(Vec2)>& inside, const char* what) {
        int wrong = 0, drawn = 0;
        for (float x = -630; x < 630; x += 5)
            for (float y = -350; y < 350; y += 5) {
                float d = inside({x, y});
                if (std::abs(d) < 2) continue;
                bool shows = !At({x, y}).IsBackground();
                drawn += shows;
                if (shows != (d > 0) && ++wrong <= 5)
                    ADD_FAILURE() << what << ": at " << x << "," << y << (shows ? " drawn" : " not drawn");
            }
        EXPECT_EQ(wrong, 0) << what;
        EXPECT_GT(drawn, 100) << what;
    }

    HeadlessGame game;
    std::unique_ptr<sdl::Window> window;
    Object* canvas = nullptr;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
};

// Signed distance inside an upright rectangle.
float InRect(Vec2 p, Vec2 centre, Vec2 size) {
    return std::min(size.x / 2 - std::abs(p.x - centre.x), size.y / 2 - std::abs(p.y - centre.y));
}

TEST_F(Clipping, ChildrenOfAMaskedRectangleDrawOnlyInsideItAndNestedMasksOverlap) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    Object& view = Ui(*canvas, "View", {-200, 0}, {200, 200});
    view.Add<engine::RectMask>();
    Ui(view, "Big", {0, 0}, {600, 600}, &red);
    Object& inner = Ui(view, "Inner", {100, 100}, {200, 200});
    inner.Add<engine::RectMask>();
    Ui(inner, "Blue", {0, 0}, {400, 400}, &blue);
    Ui(*canvas, "Free", {300, 0}, {100, 100}, &green);  // after the masks: not clipped
    // A padded mask, at one and a half times its size: 200 x 100 less 30 and 20 each side, scaled, is
    // 210 x 90.
    Object& padded = Ui(*canvas, "Padded", {300, 200}, {200, 100});
    padded.SetLocalScale({1.5f, 1.5f, 1});
    padded.Add<engine::RectMask>().padding = {30, 20};
    Ui(padded, "Red", {0, 0}, {600, 600}, &red);
    Capture();
    ExpectDrawnOnlyWhere(
        [](Vec2 p) {
            return std::max({InRect(p, {-200, 0}, {200, 200}), InRect(p, {300, 0}, {100, 100}),
                             InRect(p, {300, 200}, {210, 90})});
        },
        "upright");
    EXPECT_GT(At({-150, 50}).b, 200) << "the overlap of both masks shows the inner child";
    EXPECT_GT(At({-250, 50}).r, 200) << "the outer mask alone shows the outer child";
    EXPECT_GT(At({300, 0}).g, 200);
    // Taps in the padding do not reach the padded mask's child either.
    auto hit = [&](Vec2 c) { return game.world().ui().UIHit({c.x + 640, c.y + 360}); };
    EXPECT_EQ(hit({300, 200}), padded.Child("Red"));
    EXPECT_EQ(hit({300 + 120, 200}), nullptr) << "in the left and right padding";
    EXPECT_EQ(hit({300, 200 - 60}), nullptr) << "in the bottom and top padding";
}

TEST_F(Clipping, ATurnedMaskCutsTexturedQuadsToItsPolygon) {
    const Color yellow{1, 1, 0, 1}, white{1, 1, 1, 1};
    // An upright frame holding a plane turned 30 degrees: children show where both hold them.
    Object& frame = Ui(*canvas, "Frame", {0, 0}, {300, 400});
    frame.Add<engine::RectMask>();
    Object& plane = Ui(frame, "Plane", {0, 0}, {520, 120});
    plane.Add<engine::RectMask>();
    plane.SetLocalRotation(30);
    Ui(plane, "Page", {0, 0}, {900, 900}, &yellow);
    auto* ring = Ui(plane, "Ring", {60, 0}, {300, 300}, &white).Get<engine::Image>();
    ring->fillMethod = engine::Image::Fill::Radial;  // triangles of its own, cut too
    ring->SetFillAmount(0.6f);
    auto& tomato = *Ui(plane, "Tomato", {-120, 0}, {200, 200}, &white).Get<engine::Image>();
    tomato.sprite = "Food Object Without Shadow/2";  // an emoji's glyph
    Capture();
    const float c = std::cos(std::numbers::pi_v<float> / 6), s = std::sin(std::numbers::pi_v<float> / 6);
    ExpectDrawnOnlyWhere(
        [&](Vec2 p) {
            Vec2 local{p.x * c + p.y * s, -p.x * s + p.y * c};  // into the plane's own axes
            return std::min(InRect(p, {0, 0}, {300, 400}), InRect(local, {0, 0}, {520, 120}));
        },
        "turned");
    // The plane's bottom edge runs from its centre down to the right: just inside it, yellow page; just
    // outside it, nothing.
    Vec2 edgeIn = Vec2{s * 57, -c * 57}, edgeOut = Vec2{s * 63, -c * 63};
    EXPECT_GT(At(edgeIn).r, 200);
    EXPECT_TRUE(At(edgeOut).IsBackground());
}

TEST_F(Clipping, OutlinedTextShowsItsOutlineColour) {
    for (bool outlined : {false, true}) {
        Object& o = Ui(*canvas, outlined ? "Outlined" : "Plain", {0, outlined ? 100.0f : -100.0f}, {400, 80});
        auto& t = o.Add<engine::Text>();
        t.text = "Velmorra";
        t.fontSize = 40;
        t.outline = outlined;
        t.outlineColor = {1, 0, 0, 1};
        t.outlineDistance = {2, -2};
    }
    Capture();
    auto count = [&](float y, auto&& test) {
        int n = 0;
        for (float x = -200; x < 200; ++x)
            for (float dy = -40; dy < 40; ++dy) n += test(At({x, y + dy}));
        return n;
    };
    auto red = [](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    auto white = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(count(100, red), 150) << "the outline";
    EXPECT_GT(count(100, white), 100) << "the letters over it";
    EXPECT_EQ(count(-100, red), 0);
}

TEST_F(Clipping, TheLastSiblingIsDrawnOnTopAndATurnAboutYNarrowsAPicture) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    Ui(*canvas, "Red", {-200, 0}, {100, 100}, &red);
    Ui(*canvas, "Blue", {-200, 0}, {100, 100}, &blue).SetAsFirstSibling();
    Object& turned = Ui(*canvas, "Turned", {200, 0}, {200, 100}, &green);
    turned.SetEulerAngles({0, 60, 0});
    Capture();
    EXPECT_GT(At({-200, 0}).r, 200) << "blue moved first, under red";
    EXPECT_GT(At({240, 0}).g, 200);
    EXPECT_TRUE(At({260, 0}).IsBackground()) << "200 wide at cos 60 is 100 wide";
}

}  // namespace
