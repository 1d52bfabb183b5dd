#pragma once
// Draws a world into an SDL renderer: every active sprite renderer under the orthographic camera, by
// sorting layer and order, then every canvas in hierarchy order (images with colour, alpha and fill,
// text labels). Pictures come from the sprite catalogue; glyphs, panels and text are kept as textures
// while they are in use.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>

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

class Painter {
public:
    Painter(SDL_Renderer* renderer, SpriteCatalogue& catalogue, FontFiles fonts = {});
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // One frame of the world into the renderer's current target, placed by the letterbox.
    void Draw(engine::World& world, const Letterbox& box);

    bool hasTextFont() const { return !fonts_.text.empty() && textFontOk_; }
    bool hasEmojiFont() const { return emojiFont_ != nullptr; }
    size_t cachedTextures() const { return text_.size() + panels_.size() + emoji_.size(); }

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
        uint64_t used = 0;
    };

    void DrawWorldSprites(engine::World& world, const Letterbox& box);
    void DrawCanvases(engine::World& world, const Letterbox& box);
    void DrawCanvasObject(engine::World& world, const engine::Canvas& canvas, engine::Object& o,
                          const Letterbox& box);
    void DrawSprite(const std::string& sprite, const Placement& at, engine::Color color, float alpha,
                    engine::Image::Fill fill = engine::Image::Fill::None, float amount = 1);
    void DrawPanel(Picture::Shape shape, const Placement& at, SDL_Color mod, engine::Image::Fill fill,
                   float amount);
    void DrawTexture(SDL_Texture* texture, SDL_Rect src, const Placement& at, SDL_Color mod,
                     engine::Image::Fill fill, float amount);
    void DrawRadial(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const Placement& at,
                    SDL_Color mod, float amount);
    void DrawText(const engine::Text& text, const Placement& at, float alpha, float scaleX, float scaleY,
                  float pixelSize);
    bool Visible(const Placement& at) const;

    Cached* EmojiTexture(const std::string& glyph);
    Cached* PanelTexture(int w, int h, Picture::Shape shape);
    Cached* TextTexture(const std::string& text, int pixelSize, int wrap);
    TTF_Font* TextFont(int pixelSize);
    void Evict();

    SDL_Renderer* renderer_;
    SpriteCatalogue& catalogue_;
    FontFiles fonts_;
    bool ttfReady_ = false;
    bool textFontOk_ = true;
    TTF_Font* emojiFont_ = nullptr;
    std::map<int, TTF_Font*> textFonts_;
    std::map<std::string, Cached, std::less<>> emoji_;
    std::map<uint64_t, Cached> panels_;
    std::map<std::string, Cached, std::less<>> text_;
    SDL_Texture* white_ = nullptr;
    SDL_Rect viewport_{0, 0, 0, 0};
    uint64_t frame_ = 0;
};

}  // namespace sdl
