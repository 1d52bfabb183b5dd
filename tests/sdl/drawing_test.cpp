// What the window draws: pictures where their objects are, in sorting order, canvases over the world,
// fills, canvas-group alpha and text; the sprite catalogue; the PNG files of screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/RectMask.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/Png.h"
#include "sdl/SdlTest.h"
#include "support/HeadlessGame.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using testing_support::HeadlessGame;

namespace {

using sdltest::Pixel;

// Checks the window's drawing by reading back pixels, and the PNG code by decoding what it wrote.
// The fixture loads one fixed screen into a headless game, runs a frame and captures it into a
// Shot, and the tests then look up objects by name and compare pixels at offsets from their screen
// points. Shot holds rows from top to bottom while its lookup takes points from the bottom left,
// so row and y run opposite ways. ReadPng yields the same type, which lets a decoded file be
// compared byte for byte with a capture. The later tests need no fixture and drive the painter,
// PNG writer and sprite catalogue directly.
struct Shot {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // At a design point (origin bottom left).
    Pixel At(Vec2 p) const {
        // Needs 0 <= p.x < w and 0 <= p.y < h, as nothing is clamped. At 1280 x 720 the point {20,
        // 700} is column 20 of row 720 - 1 - 700 = 19.
        int x = static_cast<int>(p.x), y = h - 1 - static_cast<int>(p.y);
        const uint8_t* q =
            rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {q[0], q[1], q[2]};
    }
};

// A PNG file's picture as 8-bit RGBA rows, top to bottom, as SDL_image reads it; nothing when it is not one.
std::optional<Shot> ReadPng(const std::vector<uint8_t>& png) {
    // The final 1 makes SDL_image close the memory reader itself, whether or not the load
    // succeeds. The reader only points at the bytes of png, so they must stay alive until this
    // returns.
    SDL_Surface* read = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!read) return std::nullopt;
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which is what Shot
    // and the encoder's input use.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the null check, so the source surface does not leak when the conversion
    // fails.
    SDL_FreeSurface(read);
    if (!rgba) return std::nullopt;
    Shot shot;
    shot.w = rgba->w;
    shot.h = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because a surface's pitch may be larger than w * 4; one
        // block copy would take the padding in with the pixels.
        const uint8_t* from =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        shot.rgba.insert(shot.rgba.end(), from, from + row);
    }
    SDL_FreeSurface(rgba);
    return shot;
}

// Creates an object with a sprite at a world position, size in world units. It returns the
// component, not the object, so that callers can go on to set its layer, order or, through
// object(), its rotation.
engine::SpriteRenderer& WorldSprite(engine::World& w, const std::string& name, const std::string& sprite,
                                    Vec3 at, Vec2 size, Color color = {}) {
    auto& o = w.Create(name);
    o.SetPosition(at);
    auto& s = o.Add<engine::SpriteRenderer>();
    s.sprite = sprite;
    s.size = size;
    s.color = color;
    return s;
}

// The canvas counterpart of WorldSprite: the position is relative to the parent and the size is in
// canvas units. The RectTransform carries that size, and the returned Image lets callers add a
// fill or a sprite path.
engine::Image& UiImage(engine::World& w, engine::Object& parent, const std::string& name, Vec2 at, Vec2 size,
                       Color color) {
    auto& o = w.Create(name, &parent);
    o.SetLocalPosition({at.x, at.y, 0});
    o.Add<engine::RectTransform>().size = size;
    auto& i = o.Add<engine::Image>();
    i.color = color;
    return i;
}

// The test screen: world sprites (an emoji, two overlapping panels on different layers, one under the
// canvas), then a canvas with a half bar, a quarter ring, a hidden group and a label.
void BuildScreen(engine::World& w) {
    // Later names in this list are drawn over earlier ones, and the layer decides before
    // sortingOrder does.
    w.ui().sortingLayers = {"Default", "Front"};
    WorldSprite(w, "Tomato", "Food Object Without Shadow/2", {-4, 2, 0}, {2, 2});
    auto& front = WorldSprite(w, "FrontRed", "Test/Unknown", {3, 1, 0}, {2, 2}, {1, 0, 0, 1});
    // Both panels share the centre {3, 1}. Red reaches 1 unit from it and blue 1.5, so the centre
    // shows which is on top while a ring of blue stays visible around the red.
    front.sortingLayerName = "Front";
    auto& back = WorldSprite(w, "BackBlue", "Test/Unknown", {3, 1, 0}, {3, 3}, {0, 0, 1, 1});
    back.sortingOrder = 50;  // a higher order on a lower layer stays behind
    WorldSprite(w, "Under", "Test/Unknown", {0, -2, 0}, {1, 1}, {1, 1, 1, 1});
    WorldSprite(w, "Tilted", "Test/Unknown", {-2, -3, 0}, {2, 0.2f})
        .object()
        .SetLocalRotation(45);  // a turn to the left

    auto& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
    // Canvas positions count from the screen's centre and WorldToScreen from its bottom left
    // corner, so half of 1280 x 720 is taken off to put the cover exactly over "Under".
    auto& cover = UiImage(w, canvas, "Cover", w.ui().WorldToScreen({0, -2, 0}) - Vec2{640, 360}, {40, 40},
                          {1, 0, 1, 1});
    (void)cover;
    auto& bar = UiImage(w, canvas, "Bar", {-300, -250}, {200, 40}, {0, 1, 0, 1});
    bar.fillMethod = engine::Image::Fill::Horizontal;
    bar.SetFillAmount(0.5f);
    auto& ring = UiImage(w, canvas, "Ring", {300, -250}, {100, 100}, {1, 1, 0, 1});
    ring.fillMethod = engine::Image::Fill::Radial;
    ring.SetFillAmount(0.25f);
    auto& group = w.Create("Hidden", &canvas);
    // The alpha sits on the parent only; the image below is opaque white, so it can stay unseen
    // only if the group's alpha reaches its children.
    group.Add<engine::CanvasGroup>().alpha = 0;
    UiImage(w, group, "HiddenImage", {0, 250}, {100, 100}, {1, 1, 1, 1});
    auto& label = w.Create("Label", &canvas);
    label.SetLocalPosition({0, 150, 0});
    label.Add<engine::RectTransform>().size = {400, 60};
    auto& t = label.Add<engine::Text>();
    t.text = "Velmorra";
    t.fontSize = 40;
}

class Drawing : public ::testing::Test {
protected:
    // The order matters: the screen must be registered before Load asks for it by name, and a
    // frame runs before the capture. A failed ASSERT here makes GoogleTest skip the test's body,
    // so tests may take the window and a 1280 x 720 shot for granted.
    void SetUp() override {
        window = sdltest::OpenDummyWindow();
        ASSERT_TRUE(window);
        engine::World::RegisterScreen("SdlTest", [](engine::World& w) { BuildScreen(w); });
        window->Attach(game.world());
        game.Load("SdlTest");
        game.Frame();
        shot.rgba = window->Capture(game.world(), &shot.w, &shot.h);
        ASSERT_EQ(shot.w, 1280);
        ASSERT_EQ(shot.h, 720);
    }
    // Gives a point in the coordinates Shot::At takes, for world sprites and canvas objects alike.
    Vec2 ScreenOf(const std::string& path) { return game.world().ui().ScreenPointOf(game.Get(path)); }

    // Members are destroyed in reverse order, so the window goes first, while the world it is
    // attached to still exists.
    HeadlessGame game;
    std::unique_ptr<sdl::Window> window;
    Shot shot;
};

TEST_F(Drawing, PicturesAppearWhereTheirObjectsAre) {
    Pixel tomato = shot.At(ScreenOf("Tomato"));
    EXPECT_FALSE(tomato.IsBackground());
    EXPECT_GT(tomato.r, 150) << "the emoji is drawn in colour";
    // White or grey would pass the red check alone; the gap to green is what shows that the glyph
    // kept its colour.
    EXPECT_GT(tomato.r, tomato.g + 60);
    // Two world units to the side of the tomato there is nothing.
    EXPECT_TRUE(shot.At(ScreenOf("Tomato") + Vec2{0, -150}).IsBackground());
    EXPECT_TRUE(shot.At({20, 700}).IsBackground());
}

TEST_F(Drawing, OrderLayersCanvasFillsAlphaAndText) {
    Vec2 panels = ScreenOf("FrontRed");
    Pixel front = shot.At(panels);
    EXPECT_GT(front.r, 150);
    EXPECT_LT(front.b, 60) << "the front layer covers the higher order behind it";
    // 90 pixels to the right is past the red panel's edge at 1 world unit but still within the
    // blue one's 1.5.
    Pixel back = shot.At(panels + Vec2{90, 0});  // only the larger blue panel reaches here
    EXPECT_GT(back.b, 150);
    EXPECT_LT(back.r, 60);

    // The sprite below is white and the cover magenta, so a low green value tells them apart:
    // white would give a high one.
    Pixel cover = shot.At(ScreenOf("Under"));
    EXPECT_GT(cover.r, 200);
    EXPECT_LT(cover.g, 60) << "the canvas is drawn over the world";
    EXPECT_GT(cover.b, 200);

    struct Case {
        const char* object;
        Vec2 offset;
        bool drawn;
    };
    // Offsets are in pixels from the object's centre, y upwards. The tilted bar runs at 45
    // degrees, so {35, 35} lies on its axis, about 49 pixels out, while {50, 0} is about 35 pixels
    // off the axis, well beyond its thin side.
    const Case cases[] = {
        {"Bar", {-50, 0}, true},   // the filled left half
        {"Bar", {50, 0}, false},   // the empty right half
        {"Ring", {25, 25}, true},  // the first quarter clockwise from twelve o'clock
        {"Ring", {-25, -25}, false},    {"Ring", {25, -25}, false},
        {"HiddenImage", {0, 0}, false},  // under a group at alpha 0
        {"Tilted", {35, 35}, true},      // from lower left to upper right
        {"Tilted", {-35, 35}, false},   {"Tilted", {50, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!shot.At(ScreenOf(c.object) + c.offset).IsBackground(), c.drawn)
            << c.object << " " << c.offset.x << "," << c.offset.y;

    // Counts near-white pixels in the label's 400 x 60 rectangle. The lower bound shows that
    // letters are there; the upper one, 12000 of 24000, rules out a filled block.
    int lit = 0;
    Vec2 label = ScreenOf("Label");
    for (int dx = -200; dx < 200; ++dx)
        for (int dy = -30; dy < 30; ++dy) {
            Pixel p = shot.At(label + Vec2{static_cast<float>(dx), static_cast<float>(dy)});
            if (p.r > 200 && p.g > 200 && p.b > 200) ++lit;
        }
    EXPECT_GT(lit, 200) << "the label's letters";
    EXPECT_LT(lit, 400 * 60 / 2);
}

// Adds a wrapped text, a fitted emoji and a masked picture to the loaded screen, captures again,
// and compares the boxes the painter reports with the pixels or with the known geometry.
TEST_F(Drawing, KeptBoxesAreTheLettersAndPicturesAsDrawn) {
    engine::World& w = game.world();
    engine::Object& canvas = game.Get("Canvas");
    engine::Object& wrapped = w.Create("Wrapped", &canvas);
    wrapped.SetLocalPosition({-400, 0, 0});
    wrapped.Add<engine::RectTransform>().size = {120, 120};
    wrapped.Add<engine::Text>().text = "two lines";
    UiImage(w, canvas, "Star", {400, 0}, {200, 50}, {1, 1, 1, 1}).sprite = "HUD/Star";
    engine::Object& mask = w.Create("Mask", &canvas);
    mask.SetLocalPosition({0, -100, 0});
    mask.Add<engine::RectTransform>().size = {100, 100};
    mask.Add<engine::RectMask>();
    UiImage(w, mask, "Cut", {50, 0}, {100, 40}, {1, 1, 1, 1});

    // Keeping must be switched on before the capture, since the list is filled while drawing. The
    // new capture replaces the fixture's shot, so boxes and pixels come from the same drawing.
    window->painter().KeepDrawn(true);
    shot.rgba = window->Capture(w, &shot.w, &shot.h);
    // Looks up by object name and returns the first match, or null when nothing was kept for it.
    // The result points into the painter's list, so the test draws nothing more while it uses one.
    auto find = [&](const std::string& name) -> const sdl::Painter::Drawn* {
        for (const sdl::Painter::Drawn& d : window->painter().drawn())
            if (d.object->name() == name) return &d;
        return nullptr;
    };
    EXPECT_EQ(find("HiddenImage"), nullptr) << "nothing shows of it";

    // The label's box is its drawn pixels (the blue panel behind its right end left out), not its
    // rectangle.
    const sdl::Painter::Drawn* label = find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kind, sdl::Painter::Drawn::Kind::Text);
    EXPECT_EQ(label->what, "Velmorra");
    EXPECT_EQ(label->lines, 1);
    // Starts inside out, so the first lit pixel sets both corners; if none is lit, the huge values
    // make the comparisons below fail.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    // The blue panel is 3 wide around x = 3, so its left edge is at world x 1.5. The scan stops
    // there, because past it a pixel that is not background may be the panel and not a letter.
    const float blue = game.world().ui().WorldToScreen({1.5f, 0, 0}).x;
    for (float x = label->frame.min.x; x < std::min(label->frame.max.x, blue); ++x)
        for (float y = label->frame.min.y; y < label->frame.max.y; ++y)
            if (!shot.At({x + 0.5f, y + 0.5f}).IsBackground()) {
                lo = {std::min(lo.x, x), std::min(lo.y, y)};
                // The upper corner is exclusive: a last lit pixel starting at x ends at x + 1, the
                // same way the box counts its edges.
                hi = {std::max(hi.x, x + 1), std::max(hi.y, y + 1)};
            }
    EXPECT_NEAR(label->box.min.x, lo.x, 2);
    EXPECT_NEAR(label->box.max.x, hi.x, 2);
    EXPECT_NEAR(label->box.min.y, lo.y, 2);
    EXPECT_NEAR(label->box.max.y, hi.y, 2);
    EXPECT_LT(label->box.max.x - label->box.min.x, 300) << "narrower than its rectangle of 400";

    const sdl::Painter::Drawn* two = find("Wrapped");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->lines, 2);
    // An emoji fitted to its rectangle, by its glyph; a masked picture cut to the mask.
    const sdl::Painter::Drawn* star = find("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->glyph);
    // The rectangle is 200 x 50, and the glyph keeps its proportions: it fills the height of 50
    // and stays about as wide as it is high.
    EXPECT_LE(star->box.max.x - star->box.min.x, 60);
    EXPECT_NEAR(star->box.max.y - star->box.min.y, 50, 1);
    const sdl::Painter::Drawn* cut = find("Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->glyph);
    // The picture is 100 wide, centred 50 right of the mask's centre, so it spans 0 to 100 from
    // there while the mask ends at 50. The box stops at the mask's edge; the frame keeps the whole
    // rectangle's edge at 100.
    EXPECT_NEAR(cut->box.max.x, ScreenOf("Mask").x + 50, 1);
    EXPECT_NEAR(cut->frame.max.x, ScreenOf("Mask").x + 100, 1);
}

// Four sprites of the screen share the unknown path, yet it is listed once; known paths and the
// images given no path add nothing.
TEST_F(Drawing, UnknownSpritePathsAreReported) {
    const auto& unknown = window->catalogue().unknownPaths();
    EXPECT_EQ(unknown.count("Test/Unknown"), 1u);
    EXPECT_EQ(unknown.count("Food Object Without Shadow/2"), 0u);
    EXPECT_EQ(unknown.size(), 1u);
}

TEST_F(Drawing, ScreenshotIsAPngOfTheCapturedPicture) {
    std::string path = ::testing::TempDir() + "velmorra_sdl_drawing.png";
    std::string why;
    ASSERT_TRUE(window->Screenshot(game.world(), path, &why)) << why;
    std::ifstream f(path, std::ios::binary);
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    f.close();
    // Removed before the checks, so a failing one does not leave the file in the temporary folder.
    std::remove(path.c_str());
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Fatal on purpose: the comparison below reads eight bytes from png and needs them to be
    // there.
    ASSERT_GT(png.size(), sizeof signature);
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    const std::optional<Shot> back = ReadPng(png);
    ASSERT_TRUE(back) << SDL_GetError();
    EXPECT_EQ(back->w, 1280);
    EXPECT_EQ(back->h, 720);
    // No frame has run since the fixture's capture, so the screenshot must show the same picture.
    EXPECT_TRUE(back->rgba == shot.rgba) << "the captured picture, pixel for pixel";
    // The raw picture is 1280 x 720 x 4 = 3686400 bytes, so the file must stay below 460800.
    EXPECT_LT(png.size(), shot.rgba.size() / 8) << "compressed";
}

// Follows the painter's texture count through three phases: first showing, a size that changes
// from frame to frame, and rest. A texture is made for a new size only once that size holds still,
// which keeps an animation from making one per step.
TEST(Painter, MakesATextureOncePerLookAndSizeAndNoneForEachStepOfAGrowth) {
    auto window = sdltest::OpenDummyWindow();
    ASSERT_TRUE(window);
    HeadlessGame game;
    window->Attach(game.world());
    auto& canvas = game.world().Create("Canvas");
    canvas.Add<engine::Canvas>();
    auto& panel = game.world().Create("Panel", &canvas);
    panel.Add<engine::RectTransform>().size = {400, 300};
    panel.Add<engine::Image>().sprite = "HUD/Panel";
    sdl::Painter& painter = window->painter();
    game.Frame();
    window->Present(game.world());
    EXPECT_EQ(painter.texturesMadeLastFrame(), 1) << "the panel at its size";
    const size_t kept = painter.cachedTextures();
    // It grows as a prompt does when it opens: drawn scaled from the texture it has.
    for (int step = 1; step <= 20; ++step) {
        // Runs from 0.52 at step 1 to 0.9 at step 20, a different size each time. The jump from
        // full size down to 0.52 must not make a texture either.
        const float k = 0.5f + 0.02f * static_cast<float>(step);  // to 0.9 of its size
        panel.SetLocalScale({k, k, k});
        game.Frame();
        window->Present(game.world());
        EXPECT_EQ(painter.texturesMadeLastFrame(), 0) << step;
    }
    EXPECT_EQ(painter.cachedTextures(), kept);
    // At rest it gets a texture of its new size, once.
    std::vector<int> made;
    // The scale stays at 0.9 from the last step. The first frame with an unchanged size makes the
    // sharp texture, and the next two reuse it.
    for (int f = 0; f < 3; ++f) {
        game.Frame();
        window->Present(game.world());
        made.push_back(painter.texturesMadeLastFrame());
    }
    EXPECT_EQ(made, (std::vector<int>{1, 0, 0}));
}

// Shrinks a tiny picture whose averages can be worked out by hand, to check that colours are
// weighted by alpha, that alpha itself is a plain average, and that the tint is multiplied in.
TEST(Painter, ResamplesByEachPixelsShareOfTheSource) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(src, nullptr);
    // Left half opaque red, right half: a transparent pixel (whose colour must not bleed) and opaque blue.
    const uint8_t pixels[2][4][4] = {{{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 0}, {0, 0, 255, 255}},
                                     {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 0}, {0, 0, 255, 255}}};
    // Each row is 4 pixels of 4 bytes, 16 in all, and starts at a multiple of the pitch, which may
    // be larger.
    for (int y = 0; y < 2; ++y)
        std::memcpy(static_cast<uint8_t*>(src->pixels) + y * src->pitch, pixels[y], 16);
    SDL_Surface* out = sdl::Resample(src, 2, 1, {255, 255, 255, 255});
    ASSERT_NE(out, nullptr);
    const auto* p = static_cast<const uint8_t*>(out->pixels);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{255, 0, 0, 255}));
    // This pixel covers two transparent green and two opaque blue ones. Alpha is 255 * 2 / 4 =
    // 127.5, rounded to 128; weighted by alpha, only blue counts, so it stays a full 255 with no
    // green.
    EXPECT_EQ((std::vector<int>{p[4], p[5], p[6], p[7]}), (std::vector<int>{0, 0, 255, 128}));
    SDL_FreeSurface(out);
    SDL_Surface* tinted = sdl::Resample(src, 1, 1, {128, 255, 255, 255});
    ASSERT_NE(tinted, nullptr);
    const auto* q = static_cast<const uint8_t*>(tinted->pixels);
    // All eight source pixels fall into one: four opaque red, two opaque blue, two transparent. Of
    // the six that count, red has 4/6, which is 170, and the tint of 128 brings it to about 85;
    // blue has 2/6, also 85. Alpha is 255 * 6 / 8, about 191.
    EXPECT_NEAR(q[0], 255 * 2 / 3 / 2, 2) << "red, two thirds of the cover, halved by the tint";
    EXPECT_NEAR(q[2], 255 / 3, 2);
    EXPECT_NEAR(q[3], 191, 1) << "three quarters covered";
    SDL_FreeSurface(tinted);
    SDL_FreeSurface(src);
}

// Every pixel comes back as written, the colour of a transparent one too, at odd sizes and on pictures
// that do not compress.
TEST(Png, PixelsComeBackAsWritten) {
    struct Case {
        const char* name;
        int w, h;
    };
    const Case cases[] = {{"one pixel", 1, 1}, {"an odd width", 3, 5}, {"one row", 97, 1}, {"noise", 61, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rgba(static_cast<size_t>(c.w) * static_cast<size_t>(c.h) * 4);
        uint32_t seed = 2024u + static_cast<uint32_t>(c.w);
        for (uint8_t& b : rgba) {
            // A fixed seed for each width gives the same noise on each run, so a failure can be
            // repeated. Unsigned overflow wraps as intended, and the top byte is taken because the
            // low bits of such a generator repeat quickly.
            seed = seed * 1103515245u + 12345u;
            b = static_cast<uint8_t>(seed >> 24);
        }
        // An encoder that multiplied colour by alpha, or cleared transparent pixels, would lose
        // these three values. In the one-pixel case this is the whole picture.
        rgba[0] = 200, rgba[1] = 10, rgba[2] = 90, rgba[3] = 0;  // transparent, with a colour of its own
        std::string error;
        const std::vector<uint8_t> png = sdl::EncodePng(c.w, c.h, rgba, &error);
        ASSERT_FALSE(png.empty()) << error;
        const std::optional<Shot> back = ReadPng(png);
        ASSERT_TRUE(back) << SDL_GetError();
        EXPECT_EQ(back->w, c.w);
        EXPECT_EQ(back->h, c.h);
        EXPECT_TRUE(back->rgba == rgba);
    }
}

TEST(Png, AWrongSizeOrAMissingFolderWritesNothing) {
    const std::string folder = ::testing::TempDir();
    struct Case {
        const char* name;
        std::string path;
        int w, h;
        std::vector<uint8_t> rgba;
        const char* says;
    };
    // The 2 x 2 case needs 16 bytes and gets 4. With a width of 0 the empty buffer does match the
    // 0 bytes expected, so a count of bytes alone would let it through; the dimensions have to be
    // checked themselves.
    const Case cases[] = {
        {"no such folder", "/nonexistent-folder/x.png", 1, 1, {0, 0, 0, 255}, "/nonexistent-folder/x.png: "},
        {"too few bytes", folder + "velmorra-bad.png", 2, 2, {0, 0, 0, 255}, "bad image size"},
        {"no width", folder + "velmorra-bad.png", 0, 1, {}, "bad image size"},
        {"a negative height", folder + "velmorra-bad.png", 1, -1, {}, "bad image size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(sdl::WritePng(c.path, c.w, c.h, c.rgba, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // A refused write must not even create the file, so bad input leaves nothing to clean up.
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

// A file size limit set on this process for one scope: writes past it fail (EFBIG, with SIGXFSZ ignored)
// as they would on a disk that fills up, for root as for anyone, with no mount needed.
class FileSizeLimit {
public:
    // Changes state of the whole process, so nothing else should be writing files during the
    // scope. A limit above the hard one makes setrlimit fail, which callers see through set().
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit is lowered: by default SIGXFSZ ends the process, whereas
        // ignored it lets the write return EFBIG.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit moves. The hard limit stays, as an unprivileged process could not
        // raise it again and the destructor could not restore the old state.
        limit.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Undoes the steps in reverse: the limit is lifted first, so the signal's old handling is
    // never back while the low limit still holds.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool set() const { return set_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
    bool set_ = false;
};

// Sorted because a directory iterator gives entries in no fixed order, and the result is compared
// with an exact list.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Reads raw bytes, white space included. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A screenshot written where the disk fills up part way, or before its first byte, leaves the picture that
// was there (or none) and no temporary file; one that fits replaces the old picture whole.
TEST(Png, AFullDiskLeavesNoCutOffPicture) {
    namespace fs = std::filesystem;
    std::vector<uint8_t> rgba(64 * 64 * 4);
    // The product is shifted first and then cut to its low byte: i = 1 gives 7919 >> 3 = 989,
    // stored as 221. The varied bytes keep the PNG from shrinking to almost nothing, so half its
    // size is a real point part way through.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7919 >> 3);
    // Encoded up front for two uses: its size sets where the cases run out of room, and its bytes
    // are what a successful write must leave in the file.
    const std::vector<uint8_t> png = sdl::EncodePng(64, 64, rgba);
    const std::string expected(png.begin(), png.end());
    struct Case {
        const char* name;
        bool oldPicture;
        rlim_t room;  // bytes a file may grow to; RLIM_INFINITY for no limit
    };
    const Case cases[] = {
        {"full part way, over an old picture", true, png.size() / 2},
        {"full part way, no picture before", false, png.size() / 2},
        {"full from the first byte", false, 0},
        {"room for all but the last byte", true, png.size() - 1},
        {"room to spare, over an old picture", true, RLIM_INFINITY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = (fs::path(::testing::TempDir()) / "velmorra-png-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so folder must be a modifiable
        // string; each case gets an empty folder of its own.
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        const fs::path path = fs::path(folder) / "shot.png";
        // Written before the limit is set, or the limit would cut this file too.
        if (c.oldPicture) std::ofstream(path, std::ios::binary) << "the old picture";
        std::string error;
        bool written;
        {
            // Held only around the write, so the limit is gone before the checks below report
            // anything. If the ASSERT returns early, the destructor still restores it.
            FileSizeLimit limit(c.room);
            ASSERT_TRUE(limit.set());
            written = sdl::WritePng(path.string(), 64, 64, rgba, &error);
        }
        // Each finite room in the table is smaller than the PNG, the closest by a single byte, so
        // only the unlimited case can succeed.
        const bool fits = c.room == RLIM_INFINITY;
        EXPECT_EQ(written, fits) << error;
        EXPECT_EQ(NamesIn(folder),
                  fits || c.oldPicture ? std::vector<std::string>{"shot.png"} : std::vector<std::string>{})
            << "no temporary file left";
        if (fits) {
            EXPECT_EQ(ReadAll(path), expected);
        } else {
            // The message must name the picture asked for, so that a caller can tell which file
            // was not written, followed by the system's text for EFBIG.
            EXPECT_NE(error.find(path.string()), std::string::npos) << error;
            EXPECT_NE(error.find("cannot write: File too large"), std::string::npos) << error;
            if (c.oldPicture) {
                EXPECT_EQ(ReadAll(path), "the old picture");
            }
        }
        fs::remove_all(folder);
    }
}

// A family's keys are joined to its name with a slash, so key "7" is found as "Test Family/7".
// Resolve always has an answer: an unknown path gives a panel and is remembered.
TEST(Catalogue, KnowsItsTableAndRemembersEachUnknownPathOnce) {
    sdl::SpriteCatalogue c;
    c.AddFamily("Test Family", {{"7", "🍋"}});
    c.Add("Panels/Blue", sdl::Picture::Panel({0, 0, 1, 1}, {300, 80}));
    // Known without having been added here, so a new catalogue already holds a table of its own.
    EXPECT_TRUE(c.Knows("Food objects/3"));
    EXPECT_EQ(c.Resolve("Test Family/7").kind, sdl::Picture::Kind::Emoji);
    EXPECT_EQ(c.Resolve("Test Family/7").glyph, "🍋");
    EXPECT_EQ(c.Resolve("Panels/Blue").nativeSize, (Vec2{300, 80}));
    // Checked before the first unknown lookup: neither Knows nor resolving a known path may record
    // anything.
    EXPECT_TRUE(c.unknownPaths().empty());
    EXPECT_EQ(c.Resolve("Test Family/8").kind, sdl::Picture::Kind::Panel);
    // The second lookup of the same path; the set compared below must still hold it once.
    c.Resolve("Test Family/8");
    c.Resolve("Nothing");
    EXPECT_EQ(c.unknownPaths(), (std::set<std::string, std::less<>>{"Nothing", "Test Family/8"}));
}

// Follows a native size from the catalogue through the attached window into the world, where
// SetNativeSize writes it to the object's RectTransform. No frame is run, so the size must be
// there without any drawing.
TEST(Catalogue, GivesTheWorldItsNativeSizes) {
    HeadlessGame game;
    auto window = sdltest::OpenDummyWindow();
    ASSERT_TRUE(window);
    window->catalogue().Add("Panels/Wide", sdl::Picture::Panel({1, 1, 1, 1}, {320, 90}));
    window->Attach(game.world());
    auto& o = game.world().Create("Panel");
    o.Add<engine::RectTransform>();
    auto& image = o.Add<engine::Image>();
    image.sprite = "Panels/Wide";
    image.SetNativeSize();
    EXPECT_EQ(o.Get<engine::RectTransform>()->size, (Vec2{320, 90}));
}

}  // namespace
