// What the window draws: pictures where their objects are, in sorting order, canvases over the world,
// fills, canvas-group alpha and text; the sprite catalogue; the PNG files of screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/UI.h"
#include "platform/World.h"
#include "platform/sdl/Png.h"
#include "sdl/SdlTest.h"
#include "support/HeadlessGame.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using testing_support::HeadlessGame;

namespace {

struct Pixel {
    int r, g, b;
    bool IsBackground() const {
        return std::abs(r - sdl::kBackground.r) < 4 && std::abs(g - sdl::kBackground.g) < 4 &&
               std::abs(b - sdl::kBackground.b) < 4;
    }
};

struct Shot {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // At a design point (origin bottom left).
    Pixel At(Vec2 p) const {
        int x = static_cast<int>(p.x), y = h - 1 - static_cast<int>(p.y);
        const uint8_t* q =
            rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {q[0], q[1], q[2]};
    }
};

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
    w.ui().sortingLayers = {"Default", "Front"};
    WorldSprite(w, "Tomato", "Food Object Without Shadow/2", {-4, 2, 0}, {2, 2});
    auto& front = WorldSprite(w, "FrontRed", "Test/Unknown", {3, 1, 0}, {2, 2}, {1, 0, 0, 1});
    front.sortingLayerName = "Front";
    auto& back = WorldSprite(w, "BackBlue", "Test/Unknown", {3, 1, 0}, {3, 3}, {0, 0, 1, 1});
    back.sortingOrder = 50;  // a higher order on a lower layer stays behind
    WorldSprite(w, "Under", "Test/Unknown", {0, -2, 0}, {1, 1}, {1, 1, 1, 1});
    WorldSprite(w, "Tilted", "Test/Unknown", {-2, -3, 0}, {2, 0.2f})
        .object()
        .SetLocalRotation(45);  // a turn to the left

    auto& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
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
    Vec2 ScreenOf(const std::string& path) { return game.world().ui().ScreenPointOf(game.Get(path)); }

    HeadlessGame game;
    std::unique_ptr<sdl::Window> window;
    Shot shot;
};

TEST_F(Drawing, PicturesAppearWhereTheirObjectsAre) {
    Pixel tomato = shot.At(ScreenOf("Tomato"));
    EXPECT_FALSE(tomato.IsBackground());
    EXPECT_GT(tomato.r, 150) << "the emoji is drawn in colour";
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
    Pixel back = shot.At(panels + Vec2{90, 0});  // only the larger blue panel reaches here
    EXPECT_GT(back.b, 150);
    EXPECT_LT(back.r, 60);

    Pixel cover = shot.At(ScreenOf("Under"));
    EXPECT_GT(cover.r, 200);
    EXPECT_LT(cover.g, 60) << "the canvas is drawn over the world";
    EXPECT_GT(cover.b, 200);

    struct Case {
        const char* object;
        Vec2 offset;
        bool drawn;
    };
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
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> png(static_cast<size_t>(f.tellg()));
    f.seekg(0);
    f.read(reinterpret_cast<char*>(png.data()), static_cast<std::streamsize>(png.size()));
    f.close();
    std::remove(path.c_str());
    ASSERT_GT(png.size(), 33u);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature, signature + 8, png.begin()));

    // Walk the chunks, checking each one's CRC, and gather the image data.
    auto be32 = [&](size_t at) {
        return static_cast<uint32_t>(png[at]) << 24 | static_cast<uint32_t>(png[at + 1]) << 16 |
               static_cast<uint32_t>(png[at + 2]) << 8 | png[at + 3];
    };
    std::vector<uint8_t> z;
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t len = be32(at);
        ASSERT_LE(at + 12 + len, png.size());
        types.emplace_back(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        EXPECT_EQ(be32(at + 8 + len), sdl::Crc32(png.data() + at + 4, len + 4)) << types.back();
        if (types.back() == "IHDR") {
            EXPECT_EQ(be32(at + 8), 1280u);
            EXPECT_EQ(be32(at + 12), 720u);
        }
        if (types.back() == "IDAT")
            z.insert(z.end(), png.begin() + static_cast<long>(at) + 8,
                     png.begin() + static_cast<long>(at) + 8 + len);
        at += 12 + len;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    // Stored deflate blocks: header, length and its complement, the bytes; then the Adler-32.
    std::vector<uint8_t> raw;
    size_t at = 2;
    for (bool last = false; !last;) {
        ASSERT_LE(at + 5, z.size());
        last = z[at] & 1;
        EXPECT_EQ(z[at] >> 1, 0) << "stored block";
        unsigned len = z[at + 1] | z[at + 2] << 8, nlen = z[at + 3] | z[at + 4] << 8;
        EXPECT_EQ(len ^ 0xFFFFu, nlen);
        raw.insert(raw.end(), z.begin() + static_cast<long>(at) + 5,
                   z.begin() + static_cast<long>(at) + 5 + len);
        at += 5 + len;
    }
    ASSERT_EQ(at + 4, z.size());
    uint32_t adler = static_cast<uint32_t>(z[at]) << 24 | static_cast<uint32_t>(z[at + 1]) << 16 |
                     static_cast<uint32_t>(z[at + 2]) << 8 | z[at + 3];
    EXPECT_EQ(adler, sdl::Adler32(raw.data(), raw.size()));
    ASSERT_EQ(raw.size(), (1280u * 4 + 1) * 720);
    for (size_t y = 0; y < 720; y += 97) {
        EXPECT_EQ(raw[y * (1280 * 4 + 1)], 0) << "filter type";
        EXPECT_TRUE(std::equal(shot.rgba.begin() + static_cast<long>(y * 1280 * 4),
                               shot.rgba.begin() + static_cast<long>((y + 1) * 1280 * 4),
                               raw.begin() + static_cast<long>(y * (1280 * 4 + 1) + 1)));
    }
}

TEST(Png, ChecksumsMatchTheirKnownValues) {
    std::string digits = "123456789", wiki = "Wikipedia";
    EXPECT_EQ(sdl::Crc32(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 0xCBF43926u);
    EXPECT_EQ(sdl::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
    EXPECT_FALSE(sdl::WritePng("/nonexistent-folder/x.png", 1, 1, {0, 0, 0, 255}));
    EXPECT_FALSE(sdl::WritePng(::testing::TempDir() + "bad.png", 2, 2, {0, 0, 0, 255}));  // too few bytes
}

TEST(Catalogue, KnowsItsTableAndRemembersEachUnknownPathOnce) {
    sdl::SpriteCatalogue c;
    c.AddFamily("Test Family", {{"7", "🍋"}});
    c.Add("Panels/Blue", sdl::Picture::Panel({0, 0, 1, 1}, {300, 80}));
    EXPECT_TRUE(c.Knows("Food objects/3"));
    EXPECT_EQ(c.Resolve("Test Family/7").kind, sdl::Picture::Kind::Emoji);
    EXPECT_EQ(c.Resolve("Test Family/7").glyph, "🍋");
    EXPECT_EQ(c.Resolve("Panels/Blue").nativeSize, (Vec2{300, 80}));
    EXPECT_TRUE(c.unknownPaths().empty());
    EXPECT_EQ(c.Resolve("Test Family/8").kind, sdl::Picture::Kind::Panel);
    c.Resolve("Test Family/8");
    c.Resolve("Nothing");
    EXPECT_EQ(c.unknownPaths(), (std::set<std::string, std::less<>>{"Nothing", "Test Family/8"}));
}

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
