#include "platform/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/Log.h"
#include "platform/World.h"

namespace sdl {
namespace {

using engine::Image;
using engine::Vec2;

constexpr uint64_t kKeepFrames = 120;  // a texture not drawn for this long is let go
constexpr int kMaxTexture = 4096;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); }

SDL_Color Mod(engine::Color c, float alpha) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)};
}

engine::Color Times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// How far a point lies inside a rectangle of w by h with corners rounded by radius (negative outside).
float InsideRounded(float px, float py, float w, float h, float radius) {
    float qx = std::max(radius - px, px - (w - radius));
    float qy = std::max(radius - py, py - (h - radius));
    if (qx > 0 && qy > 0) return radius - std::sqrt(qx * qx + qy * qy);
    return std::min({px, py, w - px, h - py});
}

// How far a point lies inside a bar of the given half width around the segment from a to b.
float InsideBar(float px, float py, Vec2 a, Vec2 b, float halfWidth) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float t = engine::Clamp01(((px - a.x) * dx + (py - a.y) * dy) / std::max(1e-6f, dx * dx + dy * dy));
    return halfWidth - std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// A white shape with a soft grey rim (and grey slats or tiles), coloured by the colour modulation when
// drawn.
SDL_Surface* ShapeSurface(int w, int h, Picture::Shape shape) {
    using Shape = Picture::Shape;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), small = std::min(fw, fh);
    const bool capsule = shape == Shape::Round || shape == Shape::Ring;
    const bool flat = shape == Shape::Flat;
    const float radius = capsule ? small / 2 : flat ? 0.0f : std::max(2.0f, std::min(small * 0.22f, 40.0f));
    const float rim = flat ? 0.0f : std::clamp(small * 0.05f, 1.0f, 6.0f);
    const float band = std::max(1.5f, small * 0.12f);  // the ring's width
    const float slat = std::max(4.0f, fh / 8);         // the shutter's slats
    const float tile = std::max(8.0f, fh / 9);         // the floor's tiles
    const float needle = std::max(1.0f, fw * 0.06f);   // the dial hand's half width
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            // Sampled at the pixel's centre.
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float inside = shape == Shape::Needle
                               ? InsideBar(px, py, {fw / 2, fh * 0.1f}, {fw / 2, fh / 2}, needle)
                               : InsideRounded(px, py, fw, fh, radius);
            float coverage = engine::Clamp01(inside + 0.5f);
            float shade = inside < rim ? 0.78f : 1.0f;
            switch (shape) {
                case Shape::Ring:
                    coverage *= 1 - engine::Clamp01(inside - band + 0.5f);
                    shade = 1;
                    break;
                case Shape::Needle:
                    shade = 1;
                    break;
                case Shape::Slats:
                    if (std::fmod(py, slat) > slat * 0.82f) shade = 0.72f;
                    break;
                case Shape::Tiles:
                    if ((static_cast<int>(px / tile) + static_cast<int>(py / tile)) % 2) shade = 0.92f;
                    break;
                default:
                    break;
            }
            uint8_t* p = row + x * 4;
            p[0] = p[1] = p[2] = Channel(shade);
            p[3] = Channel(coverage);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// The rectangle a backed emoji's glyph is drawn in: inset from its panel's, keeping the pivot.
SDL_FRect Inset(const SDL_FRect& r, float share) {
    float w = r.w * share, h = r.h * share;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

SDL_Texture* ToTexture(SDL_Renderer* r, SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// The root canvases, back to front: by sorting order, then hierarchy order.
std::vector<engine::Canvas*> RootCanvases(engine::World& world) {
    std::vector<engine::Canvas*> canvases;
    for (auto& r : world.roots()) {
        if (!r->activeInHierarchy()) continue;
        std::vector<engine::Canvas*> found;
        r->GetAllInChildren(found);
        for (engine::Canvas* c : found)
            if (!c->object().parent() || !c->object().parent()->GetInParent<engine::Canvas>())
                canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](engine::Canvas* a, engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, SpriteCatalogue& catalogue, FontFiles fonts)
    : renderer_(renderer), catalogue_(catalogue), fonts_(std::move(fonts)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) engine::Debug::LogWarning(std::string("text is not drawn: ") + TTF_GetError());
    if (ttfReady_ && !fonts_.emoji.empty()) {
        emojiFont_ = TTF_OpenFont(fonts_.emoji.c_str(), fonts_.emojiStrike);
        if (!emojiFont_)
            engine::Debug::LogWarning("no emoji font (" + fonts_.emoji + "): pictures are drawn as panels");
    }
    SDL_Surface* w = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (w) SDL_FillRect(w, nullptr, SDL_MapRGBA(w->format, 255, 255, 255, 255));
    white_ = ToTexture(renderer_, w);
}

Painter::~Painter() {
    for (auto* m : {&emoji_, &text_})
        for (auto& [k, c] : *m) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : panels_) SDL_DestroyTexture(c.texture);
    if (white_) SDL_DestroyTexture(white_);
    for (auto& [px, f] : textFonts_) TTF_CloseFont(f);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
    if (ttfReady_) TTF_Quit();
}

void Painter::Draw(engine::World& world, const Letterbox& box) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    viewport_ = {static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                 static_cast<int>(std::lround(box.width())), static_cast<int>(std::lround(box.height()))};
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderFillRect(renderer_, &viewport_);
    SDL_RenderSetClipRect(renderer_, &viewport_);
    DrawWorldSprites(world, box);
    DrawCanvases(world, box);
    SDL_RenderSetClipRect(renderer_, nullptr);
    Evict();
}

void Painter::DrawWorldSprites(engine::World& world, const Letterbox& box) {
    engine::UISystem& ui = world.ui();
    std::vector<engine::SpriteRenderer*> all;
    for (auto& r : world.roots()) r->GetAllInChildren(all);
    std::erase_if(all, [&](engine::SpriteRenderer* s) {
        return !s->enabled() || s->object().destroying() || ui.CanvasOf(s->object()) != nullptr;
    });
    std::stable_sort(all.begin(), all.end(), [&](engine::SpriteRenderer* a, engine::SpriteRenderer* b) {
        int la = ui.SortingLayerIndex(a->sortingLayerName), lb = ui.SortingLayerIndex(b->sortingLayerName);
        if (la != lb) return la < lb;
        return a->sortingOrder < b->sortingOrder;
    });
    float unit = ui.screenSize.y / (2 * ui.orthographicSize) * box.scale;  // output pixels per world unit
    for (engine::SpriteRenderer* s : all) {
        if (s->sprite.empty()) continue;  // a renderer without a picture shows nothing
        const engine::Object& o = s->object();
        engine::Vec3 scale = o.lossyScale();
        Vec2 centre = box.ToOutput(ui.WorldToScreen(o.position()));
        float w = s->size.x * std::abs(scale.x) * unit, h = s->size.y * std::abs(scale.y) * unit;
        Placement at{{centre.x - w / 2, centre.y - h / 2, w, h},
                     {centre.x, centre.y},
                     -o.rotation(),
                     s->flipX != (scale.x < 0),
                     s->flipY != (scale.y < 0)};
        DrawSprite(s->sprite, at, s->color, 1);
    }
}

void Painter::DrawCanvases(engine::World& world, const Letterbox& box) {
    for (engine::Canvas* c : RootCanvases(world)) {
        std::function<void(engine::Object&)> visit = [&](engine::Object& o) {
            if (!o.activeInHierarchy() || o.destroying()) return;
            DrawCanvasObject(world, *c, o, box);
            for (auto& ch : o.children()) visit(*ch);
        };
        visit(c->object());
    }
}

void Painter::DrawCanvasObject(engine::World& world, const engine::Canvas& canvas, engine::Object& o,
                               const Letterbox& box) {
    auto* image = o.Get<engine::Image>();
    auto* text = o.Get<engine::Text>();
    auto* sprite = o.Get<engine::SpriteRenderer>();
    bool drawImage = image && image->enabled();
    bool drawText = text && text->enabled() && !text->text.empty();
    bool drawSprite = sprite && sprite->enabled() && !sprite->sprite.empty();
    if (!drawImage && !drawText && !drawSprite) return;
    engine::UISystem& ui = world.ui();
    float alpha = ui.EffectiveAlpha(o);
    if (alpha <= 0) return;

    engine::Rect r = ui.RectOf(o);
    Vec2 tl = box.ToOutput(ui.CanvasToScreen(canvas, {r.min.x, r.max.y, 0}));
    Vec2 br = box.ToOutput(ui.CanvasToScreen(canvas, {r.max.x, r.min.y, 0}));
    Vec2 pivot = box.ToOutput(ui.CanvasToScreen(canvas, o.position()));
    engine::Vec3 scale = o.lossyScale();
    Placement at{
        {tl.x, tl.y, br.x - tl.x, br.y - tl.y}, {pivot.x, pivot.y}, -o.rotation(), scale.x < 0, scale.y < 0};

    if (drawSprite) {
        Placement s = at;
        s.flipX = s.flipX != sprite->flipX;
        s.flipY = s.flipY != sprite->flipY;
        DrawSprite(sprite->sprite, s, sprite->color, alpha);
    }
    if (drawImage) {
        if (image->sprite.empty()) {  // a plain rectangle of its colour
            if (Visible(at))
                DrawTexture(white_, {0, 0, 1, 1}, at, Mod(image->color, alpha), image->fillMethod,
                            image->fillAmount());
        } else {
            DrawSprite(image->sprite, at, image->color, alpha, image->fillMethod, image->fillAmount());
        }
    }
    if (drawText)
        DrawText(*text, at, alpha, std::abs(scale.x), std::abs(scale.y),
                 static_cast<float>(text->fontSize) * canvas.scaleFactor * box.scale);
}

bool Painter::Visible(const Placement& at) const {
    if (at.rect.w <= 0 || at.rect.h <= 0) return false;
    // The rectangle turns about its pivot: test the circle that holds it in every turn.
    float cx = at.rect.x + at.rect.w / 2, cy = at.rect.y + at.rect.h / 2;
    float reach = std::hypot(at.rect.w, at.rect.h) / 2 + std::hypot(cx - at.pivot.x, cy - at.pivot.y);
    if (at.angle == 0) reach = 0;
    return at.rect.x - reach < static_cast<float>(viewport_.x + viewport_.w) &&
           at.rect.x + at.rect.w + reach > static_cast<float>(viewport_.x) &&
           at.rect.y - reach < static_cast<float>(viewport_.y + viewport_.h) &&
           at.rect.y + at.rect.h + reach > static_cast<float>(viewport_.y);
}

void Painter::DrawSprite(const std::string& sprite, const Placement& at, engine::Color color, float alpha,
                         Image::Fill fill, float amount) {
    if (!Visible(at) || color.a * alpha <= 0) return;
    const Picture& picture = catalogue_.Resolve(sprite);
    if (picture.kind == Picture::Kind::Emoji) {
        Placement glyph = at;
        if (picture.backed) {
            DrawPanel(picture.shape, at, Mod(Times(picture.color, color), alpha), fill, amount);
            glyph.rect = Inset(at.rect, picture.shape == Picture::Shape::Round ? 0.74f : 0.82f);
        }
        if (Cached* g = EmojiTexture(picture.glyph)) {
            // Fitted inside the rectangle, keeping the glyph's proportions.
            float k =
                std::min(glyph.rect.w / static_cast<float>(g->w), glyph.rect.h / static_cast<float>(g->h));
            Placement fit = glyph;
            fit.rect.w = static_cast<float>(g->w) * k;
            fit.rect.h = static_cast<float>(g->h) * k;
            fit.rect.x = glyph.rect.x + (glyph.rect.w - fit.rect.w) / 2;
            fit.rect.y = glyph.rect.y + (glyph.rect.h - fit.rect.h) / 2;
            DrawTexture(g->texture, {0, 0, g->w, g->h}, fit, Mod(color, alpha), fill, amount);
            return;
        }
        if (picture.backed) return;  // without the emoji font the panel alone shows
    }
    const Picture& look = picture.kind == Picture::Kind::Panel ? picture : SpriteCatalogue::UnknownPanel();
    DrawPanel(look.shape, at, Mod(Times(look.color, color), alpha), fill, amount);
}

void Painter::DrawPanel(Picture::Shape shape, const Placement& at, SDL_Color mod, Image::Fill fill,
                        float amount) {
    // Panels are made at their drawn size, in steps of 4 pixels past small sizes, so that a panel that
    // grows in a tween does not make a texture every frame.
    auto quantise = [](float v) {
        int px = static_cast<int>(std::lround(v));
        return std::clamp(px < 32 ? px : (px + 2) / 4 * 4, 1, kMaxTexture);
    };
    if (Cached* p = PanelTexture(quantise(at.rect.w), quantise(at.rect.h), shape))
        DrawTexture(p->texture, {0, 0, p->w, p->h}, at, mod, fill, amount);
}

void Painter::DrawTexture(SDL_Texture* texture, SDL_Rect src, const Placement& at, SDL_Color mod,
                          Image::Fill fill, float amount) {
    if (!texture || mod.a == 0) return;
    amount = engine::Clamp01(amount);
    if (fill != Image::Fill::None && amount <= 0) return;
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    if (fill == Image::Fill::Radial && amount < 1) {
        DrawRadial(texture, src, src.w, src.h, at, mod, amount);
        return;
    }
    SDL_FRect dst = at.rect;
    if (fill == Image::Fill::Horizontal && amount < 1) {  // from the left
        dst.w *= amount;
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.w) * amount)));
    } else if (fill == Image::Fill::Vertical && amount < 1) {  // from the bottom
        float cut = dst.h * (1 - amount);
        dst.y += cut;
        dst.h -= cut;
        int keep = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.h) * amount)));
        src.y += src.h - keep;
        src.h = keep;
    }
    SDL_FPoint centre{at.pivot.x - dst.x, at.pivot.y - dst.y};
    int flip = (at.flipX ? SDL_FLIP_HORIZONTAL : 0) | (at.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, at.angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

// A clockwise sweep from twelve o'clock over the share `amount` of the turn: a fan of triangles from the
// centre through the rectangle's corners that the sweep passes.
void Painter::DrawRadial(SDL_Texture* texture, SDL_Rect src, int texW, int texH, const Placement& at,
                         SDL_Color mod, float amount) {
    const float pi = std::numbers::pi_v<float>;
    float hw = at.rect.w / 2, hh = at.rect.h / 2;
    float cx = at.rect.x + hw, cy = at.rect.y + hh;
    float sweep = 2 * pi * amount;
    auto edge = [&](float phi) {
        float dx = std::sin(phi), dy = -std::cos(phi);
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };
    float corner = std::atan2(hw, hh);
    std::vector<SDL_FPoint> rim{edge(0)};
    for (float c : {corner, pi - corner, pi + corner, 2 * pi - corner})
        if (c < sweep) rim.push_back(edge(c));
    rim.push_back(edge(sweep));

    double rad = at.angle * std::numbers::pi / 180;
    float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    auto vertex = [&](SDL_FPoint p) {
        float u = (p.x - at.rect.x) / at.rect.w, v = (p.y - at.rect.y) / at.rect.h;
        if (at.flipX) u = 1 - u;
        if (at.flipY) v = 1 - v;
        float rx = p.x - at.pivot.x, ry = p.y - at.pivot.y;
        SDL_Vertex out;
        out.position = {at.pivot.x + rx * cs - ry * sn, at.pivot.y + rx * sn + ry * cs};
        out.color = mod;
        out.tex_coord = {
            (static_cast<float>(src.x) + u * static_cast<float>(src.w)) / static_cast<float>(texW),
            (static_cast<float>(src.y) + v * static_cast<float>(src.h)) / static_cast<float>(texH)};
        return out;
    };
    std::vector<SDL_Vertex> verts{vertex({cx, cy})};
    for (SDL_FPoint p : rim) verts.push_back(vertex(p));
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Painter::DrawText(const engine::Text& text, const Placement& at, float alpha, float scaleX, float scaleY,
                       float pixelSize) {
    int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
    int wrap = scaleX > 0 ? std::max(0, static_cast<int>(std::lround(at.rect.w / scaleX))) : 0;
    Cached* t = TextTexture(text.text, px, wrap);
    if (!t) return;
    // Centred in the rectangle.
    Placement p = at;
    p.rect.w = static_cast<float>(t->w) * scaleX;
    p.rect.h = static_cast<float>(t->h) * scaleY;
    p.rect.x = at.rect.x + (at.rect.w - p.rect.w) / 2;
    p.rect.y = at.rect.y + (at.rect.h - p.rect.h) / 2;
    if (!Visible(p)) return;
    DrawTexture(t->texture, {0, 0, t->w, t->h}, p, Mod(text.color, alpha), Image::Fill::None, 1);
}

Painter::Cached* Painter::EmojiTexture(const std::string& glyph) {
    auto it = emoji_.find(glyph);
    if (it == emoji_.end()) {
        Cached c;
        if (emojiFont_) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(emojiFont_, glyph.c_str(), {255, 255, 255, 255});
            if (s) {
                c.w = s->w;
                c.h = s->h;
            }
            c.texture = ToTexture(renderer_, s);
        }
        it = emoji_.emplace(glyph, c).first;
    }
    it->second.used = frame_;
    return it->second.texture ? &it->second : nullptr;
}

Painter::Cached* Painter::PanelTexture(int w, int h, Picture::Shape shape) {
    uint64_t key =
        static_cast<uint64_t>(shape) << 48 | static_cast<uint64_t>(w) << 24 | static_cast<uint32_t>(h);
    auto it = panels_.find(key);
    if (it == panels_.end()) {
        Cached c{ToTexture(renderer_, ShapeSurface(w, h, shape)), w, h, 0};
        if (!c.texture) return nullptr;
        it = panels_.emplace(key, c).first;
    }
    it->second.used = frame_;
    return &it->second;
}

TTF_Font* Painter::TextFont(int pixelSize) {
    auto it = textFonts_.find(pixelSize);
    if (it != textFonts_.end()) return it->second;
    if (!ttfReady_ || !textFontOk_) return nullptr;
    TTF_Font* f = TTF_OpenFont(fonts_.text.c_str(), pixelSize);
    if (!f) {
        textFontOk_ = false;
        engine::Debug::LogWarning("no text font (" + fonts_.text + "): text is not drawn");
        return nullptr;
    }
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    textFonts_[pixelSize] = f;
    return f;
}

Painter::Cached* Painter::TextTexture(const std::string& text, int pixelSize, int wrap) {
    std::string key = std::to_string(pixelSize) + ":" + std::to_string(wrap) + ":" + text;
    auto it = text_.find(key);
    if (it == text_.end()) {
        TTF_Font* f = TextFont(pixelSize);
        if (!f) return nullptr;
        SDL_Surface* s =
            TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrap));
        if (!s) return nullptr;
        Cached c{nullptr, s->w, s->h, 0};
        c.texture = ToTexture(renderer_, s);
        if (!c.texture) return nullptr;
        it = text_.emplace(std::move(key), c).first;
    }
    it->second.used = frame_;
    return &it->second;
}

void Painter::Evict() {
    if (frame_ % 60 != 0) return;
    auto old = [&](const Cached& c) { return c.used + kKeepFrames < frame_; };
    for (auto it = text_.begin(); it != text_.end();)
        if (old(it->second)) {
            SDL_DestroyTexture(it->second.texture);
            it = text_.erase(it);
        } else {
            ++it;
        }
    for (auto it = panels_.begin(); it != panels_.end();)
        if (old(it->second)) {
            SDL_DestroyTexture(it->second.texture);
            it = panels_.erase(it);
        } else {
            ++it;
        }
    if (textFonts_.size() > 24) {  // sizes come and go with the layout; keep the set small
        for (auto& [px, f] : textFonts_) TTF_CloseFont(f);
        textFonts_.clear();
        for (auto& [k, c] : text_) SDL_DestroyTexture(c.texture);
        text_.clear();
    }
}

}  // namespace sdl
