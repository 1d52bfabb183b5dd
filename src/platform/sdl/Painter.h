#pragma once
// Draws a world into an SDL renderer: every active sprite renderer under the orthographic camera, by
// sorting layer and order, then every canvas in hierarchy order (images with colour, alpha and fill,
// a held button's pressed face, text labels with their outlines), then what the ad networks show over the
// game (banner strips, a full-screen ad). Pictures come from the sprite catalogue.
//
// The children of an object with a RectMask are clipped to its rectangle: an upright one by the
// renderer's clip rectangle, a turned one (or the overlap of nested masks, a convex polygon) by cutting
// each textured quad to the polygon and drawing the cut piece as triangles.
//
// Each look (a panel of a shape and colour, an emoji, a text) is made into a texture at the very size
// it is drawn, with its colour in it, and kept while it is drawn: a frame is then mostly plain copies,
// which even the software renderer does fast. A look whose size changes from frame to frame (a prompt
// growing in its clip) is drawn scaled from a texture it already has until its size holds still.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/AdScreen.h"
#include "platform/UI.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SpriteCatalogue.h"

namespace engine {
class World;
}

namespace sdl {

// The design area's colour where nothing is drawn, and the bars around it.
inline constexpr SDL_Color kBackground{38, 44, 56, 255};
inline constexpr SDL_Color kBars{0, 0, 0, 255};

struct FontFiles {
    std::string text = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    int emojiStrike = 109;  // the colour font's one bitmap size; its glyphs are scaled to fit
};

// A surface of w x h pixels (32-bit RGBA) whose colours are the source's averaged over each pixel's
// share of it (a bilinear sample where the source is smaller), multiplied by the tint. Null on failure.
SDL_Surface* Resample(SDL_Surface* source, int w, int h, SDL_Color tint = {255, 255, 255, 255});

class Painter {
public:
    Painter(SDL_Renderer* renderer, SpriteCatalogue& catalogue, FontFiles fonts = {});
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // One frame of the world into the renderer's current target, placed by the letterbox.
    void Draw(engine::World& world, const Letterbox& box);

    // What a frame drew on the canvases, kept when asked (for tests of the screens' layout), in design
    // pixels with the origin bottom left as the user interface counts them, cut to the clip region: each
    // text by its letters (the inked pixels of all its lines, shadow and outline too) and each picture by
    // what it filled (an emoji's glyph as fitted, each small glyph of a scatter, a panel's shape).
    struct Drawn {
        enum class Kind { Text, Picture };
        Kind kind = Kind::Picture;
        const engine::Object* object = nullptr;
        std::string what;    // the text, or the sprite path (empty: a plain rectangle)
        engine::Rect box;    // the letters, or the picture
        engine::Rect frame;  // the object's rectangle as drawn
        int lines = 1;       // a text's lines
        bool glyph = false;  // a picture drawn as an emoji's glyph, not as a shape
        float alpha = 1;
    };
    // Keeps, from the next frame on, what each frame draws (each frame's list replaces the last's).
    void KeepDrawn(bool keep) {
        keepDrawn_ = keep;
        drawn_.clear();
    }
    const std::vector<Drawn>& drawn() const { return drawn_; }

    bool hasTextFont() const { return !fonts_.text.empty() && textFontOk_; }
    bool hasEmojiFont() const { return emojiFont_ != nullptr; }
    // Textures kept now, and how many were made in the last frame.
    size_t cachedTextures() const { return textures_.size(); }
    int texturesMadeLastFrame() const { return madeLastFrame_; }

private:
    // Where a picture goes, in output pixels: its unrotated rectangle, the point it turns about and
    // the turn (degrees, clockwise on the screen).
    struct Placement {
        SDL_FRect rect;
        SDL_FPoint pivot;
        double angle = 0;
        bool flipX = false, flipY = false;
    };
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool opaque = false;  // every pixel fully covered: copied without blending
        uint64_t used = 0;
        SDL_Rect ink{0, 0, 0, 0};  // a text's inked pixels
        int lines = 1;             // a text's lines
    };
    // How a texture is drawn: the colour and alpha laid over it, and its fill.
    struct Paint {
        SDL_Color mod{255, 255, 255, 255};
        engine::Image::Fill fill = engine::Image::Fill::None;
        float amount = 1;
    };

    struct WorldSprite {
        engine::SpriteRenderer* renderer;
        Placement at;
    };
    // The world's pictures back to front, where they go.
    std::vector<WorldSprite> WorldSprites(engine::World& world, const Letterbox& box);
    // Whether a picture hides the whole design area.
    bool Covers(const WorldSprite& sprite);
    void DrawCanvases(engine::World& world, const Letterbox& box);
    // What the ad networks show over the game (AdScreen.h), last.
    void DrawAds(const std::vector<engine::AdPicturePart>& parts, const Letterbox& box);
    // Where an object's rectangle goes, or another rectangle of it (a mask's clip) in its canvas's units.
    Placement PlacementOf(engine::World& world, const engine::Canvas& canvas, const engine::Object& o,
                          const Letterbox& box, const engine::Rect* rect = nullptr) const;
    void DrawCanvasObject(engine::World& world, const engine::Canvas& canvas, engine::Object& o,
                          const Letterbox& box);
    void DrawSprite(const std::string& sprite, const Placement& at, engine::Color color, float alpha,
                    engine::Image::Fill fill = engine::Image::Fill::None, float amount = 1);
    void DrawScatter(const Picture& picture, const Placement& at, engine::Color color, float alpha);
    // A glyph fitted into the rectangle, keeping its proportions; false without the emoji font.
    bool DrawGlyph(const std::string& glyph, const Placement& at, engine::Color tint, float alpha,
                   engine::Image::Fill fill, float amount);
    void DrawPanel(Picture::Shape shape, const Placement& at, engine::Color look, float alpha,
                   engine::Image::Fill fill, float amount);
    // `unit`: output pixels per canvas unit.
    void DrawText(const engine::Text& text, const Placement& at, float alpha, float scaleX, float scaleY,
                  float unit);
    void DrawTexture(const Cached& texture, SDL_Rect src, const Placement& at, const Paint& paint);
    void DrawRadial(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const Placement& at,
                    SDL_Color mod, float amount);
    bool Visible(const Placement& at) const;

    // The clip region: a convex polygon in output pixels, with the whole pixels that hold it. The first
    // is the design area.
    struct Clip {
        std::vector<SDL_FPoint> polygon;
        SDL_Rect bounds{0, 0, 0, 0};
        bool upright = true;  // an axis-aligned rectangle: the renderer's clip rectangle alone does it
    };
    void PushClip(const Placement& at);
    void PopClip();
    void ApplyClip();
    const Clip& clip() const { return clips_.back(); }
    // Triangles (by index) of a texture, cut to a turned clip region when there is one.
    void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                  const std::vector<int>& indices);

    // The texture of a look at a size: the one kept, or one made now (by make(w, h), a surface) when the
    // size held since the last frame or the look has none yet. Null when the look is to be drawn scaled
    // from `fallback` (its latest texture) instead.
    template <class Make>
    const Cached* Sized(const std::string& look, int w, int h, const Cached** fallback, Make&& make);
    // Keeps a surface as a texture; `inked`: with the box of its inked pixels.
    const Cached* Keep(const std::string& key, SDL_Surface* surface, bool inked = false);
    // Notes what is being drawn for the list of drawn boxes: a placed rectangle in output pixels.
    void Note(Drawn::Kind kind, const Placement& at, float alpha, int lines = 1, bool glyph = false);

    SDL_Surface* GlyphSurface(const std::string& glyph);
    const Cached* TextTexture(const std::string& text, int pixelSize, int wrap, SDL_Color color);
    TTF_Font* TextFont(int pixelSize);
    void Evict();

    SDL_Renderer* renderer_;
    SpriteCatalogue& catalogue_;
    FontFiles fonts_;
    bool ttfReady_ = false;
    bool textFontOk_ = true;
    TTF_Font* emojiFont_ = nullptr;
    std::map<int, TTF_Font*> textFonts_;
    struct Glyph {
        SDL_Surface* surface = nullptr;  // at the font's own size, white
        uint64_t used = 0;
    };
    std::unordered_map<std::string, Glyph> glyphs_;
    std::unordered_map<std::string, Cached> textures_;     // by look and size
    std::unordered_map<std::string, std::string> latest_;  // look -> key of its latest texture
    std::unordered_set<std::string> asked_, askedBefore_;  // keys asked for this frame and the last
    int made_ = 0, madeLastFrame_ = 0;
    size_t pixels_ = 0;  // in the kept textures
    SDL_Rect viewport_{0, 0, 0, 0};
    std::vector<Clip> clips_;
    float scale_ = 1;  // output pixels per design pixel, this frame
    uint64_t frame_ = 0;
    bool keepDrawn_ = false;
    std::vector<Drawn> drawn_;
    Letterbox box_;
    const engine::Object* drawing_ = nullptr;  // the canvas object being drawn
    const std::string* drawingWhat_ = nullptr;
    SDL_FRect drawingFrame_{0, 0, 0, 0};
};

}  // namespace sdl
