/*
 * Draws a frame with an SDL renderer: the world's sprites, then the canvases, then the ads, all
 * inside the letterboxed viewport. Each thing becomes a Placement in output pixels, then a texture
 * from the cache textures_ (made on first need), and ends in DrawTexture. Masks push regions onto
 * clips_, whose top entry governs visibility and cutting. Draw sets up the frame number, the
 * viewport and the bottom clip before anything is drawn, and evicts last, because pointers to
 * cached textures are in use until then.
 */
#include "platform/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/AdNetworks.h"
#include "platform/Log.h"
#include "platform/RectMask.h"
#include "platform/World.h"

namespace sdl {
namespace {

using engine::Image;
using engine::Vec2;

// Evict looks at this every 60 frames, so an unused texture goes 121 to 180 frames after it was
// last drawn.
constexpr uint64_t kKeepFrames = 120;             // a texture not drawn for this long is let go
// Counted in pixels; at four bytes each this comes to 96 MiB.
constexpr size_t kMaxPixels = 24u * 1024 * 1024;  // kept textures beyond this let the least used go
constexpr int kMaxTexture = 4096;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); }

SDL_Color Rgba(engine::Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// A picture's own colour (with its alpha) under a renderer's colour (without).
engine::Color Tinted(engine::Color own, engine::Color tint) {
    // The tint's alpha is left out because callers pass it on separately, to be applied when the
    // texture is drawn.
    return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a};
}

// A sliver of 0.3 pixels still gets a texture one pixel wide, and anything over the limit is
// stretched from a texture of the largest size.
int Pixels(float v) { return std::clamp(static_cast<int>(std::lround(v)), 1, kMaxTexture); }

// A look's name: its kind, colour and what it shows.
std::string LookKey(char kind, SDL_Color c, std::string_view what) {
    // Holds the kind, eight hex digits, the colon and the closing zero, eleven characters in all.
    // An opaque orange glyph begins "Gff8000ff:".
    char head[16];
    std::snprintf(head, sizeof head, "%c%02x%02x%02x%02x:", kind, c.r, c.g, c.b, c.a);
    std::string key = head;
    key += what;
    return key;
}

std::string SizedKey(const std::string& look, int w, int h) {
    return look + "@" + std::to_string(w) + "x" + std::to_string(h);
}

// How far a point lies inside a rectangle of w by h with corners rounded by radius (negative outside).
float InsideRounded(float px, float py, float w, float h, float radius) {
    // Above zero when the point is within a radius of the left or right side. Only where both qx
    // and qy are positive does the corner's circle decide: in a box of 100 by 40 with radius 10,
    // the point (2, 2) gives 10 - 11.3 = -1.3, just outside, while (50, 3) is simply 3 from the
    // top.
    float qx = std::max(radius - px, px - (w - radius));
    float qy = std::max(radius - py, py - (h - radius));
    if (qx > 0 && qy > 0) return radius - std::sqrt(qx * qx + qy * qy);
    return std::min({px, py, w - px, h - py});
}

// How far a point lies inside a bar of the given half width around the segment from a to b.
float InsideBar(float px, float py, Vec2 a, Vec2 b, float halfWidth) {
    float dx = b.x - a.x, dy = b.y - a.y;
    // The nearest point of the segment, as a share of its length. Clamping it rounds the bar's
    // ends, and the lower bound on the divisor covers a segment of no length.
    float t = engine::Clamp01(((px - a.x) * dx + (py - a.y) * dy) / std::max(1e-6f, dx * dx + dy * dy));
    return halfWidth - std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// A shape in the colour, with a soft darker rim (and darker slats or tiles).
SDL_Surface* ShapeSurface(int w, int h, Picture::Shape shape, SDL_Color colour) {
    using Shape = Picture::Shape;
    // The format fixes the bytes in memory as red, green, blue, alpha on any machine, which the
    // writes through p rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), small = std::min(fw, fh);
    const bool capsule = shape == Shape::Round || shape == Shape::Ring;
    const bool flat = shape == Shape::Flat || shape == Shape::Floor;
    // Round and Ring get half the short side, which makes a circle or a pill. Others take 22% of
    // it within 2 to 40 pixels, so a side of 100 gives corners of 22.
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
            // The needle fills only the upper half, from near the top edge to the middle, so
            // turning the picture about its middle swings it like a clock hand.
            float inside = shape == Shape::Needle
                               ? InsideBar(px, py, {fw / 2, fh * 0.1f}, {fw / 2, fh / 2}, needle)
                           : shape == Shape::Floor ? 1.0f
                                                   : InsideRounded(px, py, fw, fh, radius);
            // Spreads the edge over one pixel: a centre half a pixel inside is fully covered, one
            // on the edge half, one half a pixel outside not at all. The outermost pixels of a
            // flat shape have their centres 0.5 inside and so come out solid, which DrawPanel
            // counts on.
            float coverage = engine::Clamp01(inside + 0.5f);
            float shade = inside < rim ? 0.78f : 1.0f;
            switch (shape) {
                case Shape::Ring:
                    // Takes away what lies deeper than the band, with the same soft edge, and
                    // leaves the middle clear.
                    coverage *= 1 - engine::Clamp01(inside - band + 0.5f);
                    shade = 1;
                    break;
                case Shape::Needle:
                    shade = 1;
                    break;
                case Shape::Slats:
                    // The lowest 18% of each slat is dark: at a height of 160, slats are 20 pixels
                    // and darken beyond 16.4.
                    if (std::fmod(py, slat) > slat * 0.82f) shade = 0.72f;
                    break;
                case Shape::Tiles:
                case Shape::Floor:
                    // An odd sum of column and row picks every other tile, as on a chessboard.
                    if ((static_cast<int>(px / tile) + static_cast<int>(py / tile)) % 2) shade = 0.92f;
                    break;
                default:
                    break;
            }
            uint8_t* p = row + x * 4;
            p[0] = static_cast<uint8_t>(std::lround(shade * colour.r));
            p[1] = static_cast<uint8_t>(std::lround(shade * colour.g));
            p[2] = static_cast<uint8_t>(std::lround(shade * colour.b));
            p[3] = static_cast<uint8_t>(std::lround(coverage * colour.a));
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// Where the last `lines` lines of a text begin (0 when it has no more).
size_t LastLinesStart(const std::string& text, int lines) {
    // Walks back one newline per line wanted. For "a\nb\nc" and two lines it finds the newlines at
    // 3 and 1 and returns 2, the start of "b\nc". A newline at the very end counts as closing an
    // empty last line.
    size_t from = text.size();
    for (int k = 0; k < lines; ++k) {
        // Also keeps from - 1 below from wrapping round.
        if (from == 0) return 0;
        from = text.rfind('\n', from - 1);
        if (from == std::string::npos) return 0;
    }
    return from + 1;
}

// The rectangle a backed emoji's glyph is drawn in: inset from its panel's, keeping the pivot.
SDL_FRect Inset(const SDL_FRect& r, float share) {
    float w = r.w * share, h = r.h * share;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// A rectangle of the given size fitted in another, centred.
SDL_FRect Fit(const SDL_FRect& r, float w, float h) {
    // The tighter of the two ratios, so the proportions are kept and neither side sticks out.
    float k = std::min(r.w / w, r.h / h);
    return {r.x + (r.w - w * k) / 2, r.y + (r.h - h * k) / 2, w * k, h * k};
}

// Whether every pixel of a 32-bit surface is fully covered.
bool Opaque(SDL_Surface* s) {
    // Without an alpha channel there is nothing to see through.
    if (!s->format->Amask) return true;
    SDL_LockSurface(s);
    bool all = true;
    for (int y = 0; y < s->h && all; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) +
                                                          static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & s->format->Amask) != s->format->Amask) {
                all = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return all;
}

// The box of the pixels of a 32-bit surface that show (a quarter covered or more); empty when none does.
SDL_Rect Inked(SDL_Surface* s) {
    if (!s->format->Amask) return {0, 0, s->w, s->h};
    // With 8-bit alpha the threshold is 63, so the faint fringe of smoothed letters doesn't widen
    // the box.
    const Uint32 mask = s->format->Amask, threshold = (mask >> s->format->Ashift) / 4;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) +
                                                          static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (((row[x] & mask) >> s->format->Ashift) >= threshold) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    SDL_UnlockSurface(s);
    // x1 is still at its starting value when no pixel passed the threshold.
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The weights of the source pixels that make up each of n output pixels along one axis of m source
// pixels: each output pixel's share of the source, or a blend of the two nearest where it is smaller.
struct Tap {
    // One source pixel and its share in an output pixel; the shares of one output pixel add up to
    // 1.
    int index;
    float weight;
};
std::vector<std::vector<Tap>> Taps(int m, int n) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(n));
    const float step = static_cast<float>(m) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        auto& t = taps[static_cast<size_t>(i)];
        if (step <= 1) {  // magnified: between the two nearest
            // Pixel centres are matched, not edges. From 2 pixels to 4, output pixel 1 lies at
            // 0.25 and takes 0.75 of pixel 0 and 0.25 of pixel 1.
            float centre = (static_cast<float>(i) + 0.5f) * step - 0.5f;
            // The first and last output pixels can lie beyond the outer centres; clamping makes
            // them repeat the border pixel.
            int a = std::clamp(static_cast<int>(std::floor(centre)), 0, m - 1);
            int b = std::min(a + 1, m - 1);
            float f = std::clamp(centre - static_cast<float>(a), 0.0f, 1.0f);
            t.push_back({a, 1 - f});
            if (b != a) t.push_back({b, f});
            continue;
        }
        float from = static_cast<float>(i) * step, to = from + step;
        for (int j = static_cast<int>(std::floor(from)); j < static_cast<int>(std::ceil(to)) && j < m; ++j) {
            // The length of source pixel j that falls within this output pixel. From 3 pixels to 2
            // the step is 1.5, so output pixel 0 takes 1/1.5 of pixel 0 and 0.5/1.5 of pixel 1.
            float w = std::min(to, static_cast<float>(j + 1)) - std::max(from, static_cast<float>(j));
            if (w > 0) t.push_back({j, w / step});
        }
    }
    return taps;
}

// The corners of a placed rectangle in output pixels, turned about its pivot: clockwise on the screen.
std::vector<SDL_FPoint> Corners(const SDL_FRect& r, SDL_FPoint pivot, double angle) {
    // The angle is in degrees, and as y grows downwards a positive one turns clockwise. The
    // corners come out as top left, top right, bottom right, bottom left of the unturned
    // rectangle; DrawTexture pairs its texture coordinates with that order.
    double rad = angle * std::numbers::pi / 180;
    float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    std::vector<SDL_FPoint> out;
    for (SDL_FPoint p : {SDL_FPoint{r.x, r.y}, SDL_FPoint{r.x + r.w, r.y}, SDL_FPoint{r.x + r.w, r.y + r.h},
                         SDL_FPoint{r.x, r.y + r.h}}) {
        float dx = p.x - pivot.x, dy = p.y - pivot.y;
        out.push_back({pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs});
    }
    return out;
}

// Twice the signed area of a polygon (positive when its corners run clockwise on the screen).
float Area2(const std::vector<SDL_FPoint>& p) {
    // For the unit square (0,0), (1,0), (1,1), (0,1) the terms add up to 2.
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const SDL_FPoint &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

// The part of a convex polygon (vertices with texture coordinates) inside a convex clip polygon, by
// cutting it along each edge of the clip in turn.
std::vector<SDL_Vertex> Cut(std::vector<SDL_Vertex> subject, const std::vector<SDL_FPoint>& clip) {
    // Makes the inside of each edge the positive side whichever way the clip polygon runs.
    const float turn = Area2(clip) < 0 ? -1.0f : 1.0f;
    std::vector<SDL_Vertex> next;
    for (size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        SDL_FPoint a = clip[e], b = clip[(e + 1) % clip.size()];
        auto side = [&](const SDL_Vertex& v) {
            // The cross product of the edge and the way to the vertex: zero on the edge's line,
            // positive inside, and larger the farther away.
            return turn * ((b.x - a.x) * (v.position.y - a.y) - (b.y - a.y) * (v.position.x - a.x));
        };
        next.clear();
        for (size_t i = 0; i < subject.size(); ++i) {
            const SDL_Vertex& p = subject[i];
            const SDL_Vertex& q = subject[(i + 1) % subject.size()];
            float sp = side(p), sq = side(q);
            if (sp >= 0) next.push_back(p);
            // The edge from p to q crosses the line. The signs differ, so the divisor below can't
            // be zero; with sp = 3 and sq = -1 the crossing lies at t = 0.75.
            if ((sp >= 0) != (sq >= 0)) {
                float t = sp / (sp - sq);
                // The colour is copied from p, not blended. That is enough because callers give
                // all the vertices of a shape one colour.
                SDL_Vertex m = p;
                m.position = {p.position.x + (q.position.x - p.position.x) * t,
                              p.position.y + (q.position.y - p.position.y) * t};
                m.tex_coord = {p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t,
                               p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t};
                next.push_back(m);
            }
        }
        subject.swap(next);
    }
    return subject;
}

// The same cutting for bare points, with a colour and texture coordinates that are thrown away
// afterwards.
std::vector<SDL_FPoint> Cut(const std::vector<SDL_FPoint>& subject, const std::vector<SDL_FPoint>& clip) {
    std::vector<SDL_Vertex> v;
    for (SDL_FPoint p : subject) v.push_back({p, {255, 255, 255, 255}, {0, 0}});
    std::vector<SDL_FPoint> out;
    for (const SDL_Vertex& x : Cut(std::move(v), clip)) out.push_back(x.position);
    return out;
}

// Whether a polygon is an axis-aligned rectangle (within a hundredth of a pixel).
bool Upright(const std::vector<SDL_FPoint>& p) {
    // Cutting through a corner leaves the same point twice, so repeats are dropped before the
    // corners are counted. A rectangle with an extra point along a side counts as turned, which
    // still draws correctly but by the slower path of cutting triangles.
    auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    std::vector<SDL_FPoint> corners;
    for (SDL_FPoint q : p)
        if (corners.empty() || !near(q.x, corners.back().x) || !near(q.y, corners.back().y))
            corners.push_back(q);
    if (corners.size() > 1 && near(corners.front().x, corners.back().x) &&
        near(corners.front().y, corners.back().y))
        corners.pop_back();
    if (corners.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        const SDL_FPoint &a = corners[i], &b = corners[(i + 1) % 4];
        if (!near(a.x, b.x) && !near(a.y, b.y)) return false;
    }
    return true;
}

}  // namespace

// Scales a surface to w by h and multiplies it by the tint, in two passes, one per axis. The
// source stays as it was and the caller owns the result, which is null on bad sizes or when a
// surface can't be made.
SDL_Surface* Resample(SDL_Surface* source, int w, int h, SDL_Color tint) {
    if (!source || w <= 0 || h <= 0) return nullptr;
    // Converted first so that the loops can count on four bytes per pixel in a fixed order.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    const auto across = Taps(src->w, w), down = Taps(src->h, h);
    // Across first, in premultiplied colour, then down.
    std::vector<float> rows(static_cast<size_t>(src->h) * static_cast<size_t>(w) * 4);
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        const uint8_t* in = static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(y) * src->pitch;
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : across[static_cast<size_t>(x)]) {
                const uint8_t* p = in + t.index * 4;
                // Each pixel's colour counts by its alpha as well as its weight. Otherwise the
                // hidden colour of clear pixels would bleed into the edges of the picture.
                float a = static_cast<float>(p[3]) * t.weight;
                acc[0] += static_cast<float>(p[0]) * a;
                acc[1] += static_cast<float>(p[1]) * a;
                acc[2] += static_cast<float>(p[2]) * a;
                acc[3] += a;
            }
            std::copy(acc, acc + 4, rows.begin() + (static_cast<ptrdiff_t>(y) * w + x) * 4);
        }
    }
    SDL_UnlockSurface(src);
    const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f, ta = tint.a / 255.0f;
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y) {
        uint8_t* o = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : down[static_cast<size_t>(y)]) {
                const float* p = rows.data() + (static_cast<ptrdiff_t>(t.index) * w + x) * 4;
                for (int k = 0; k < 4; ++k) acc[k] += p[k] * t.weight;
            }
            uint8_t* q = o + x * 4;
            const float a = acc[3];
            // Dividing by the summed alpha undoes the premultiplying: red 200 at alpha 128 is held
            // as 25600 and comes back as 200. A pixel with no alpha has no colour to recover.
            q[0] = a > 0 ? Channel(acc[0] / a / 255 * tr) : 0;
            q[1] = a > 0 ? Channel(acc[1] / a / 255 * tg) : 0;
            q[2] = a > 0 ? Channel(acc[2] / a / 255 * tb) : 0;
            q[3] = Channel(a / 255 * ta);
        }
    }
    SDL_UnlockSurface(out);
    SDL_FreeSurface(src);
    return out;
}

// Failures here are not fatal. Without SDL_ttf no text is drawn, and without the emoji font panels
// stand in for the glyphs.
Painter::Painter(SDL_Renderer* renderer, SpriteCatalogue& catalogue, FontFiles fonts)
    : renderer_(renderer), catalogue_(catalogue), fonts_(std::move(fonts)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) engine::Debug::LogWarning(std::string("text is not drawn: ") + TTF_GetError());
    if (ttfReady_ && !fonts_.emoji.empty()) {
        // Opened at a single size, from which Resample scales glyphs to what is needed.
        emojiFont_ = TTF_OpenFont(fonts_.emoji.c_str(), fonts_.emojiStrike);
        if (!emojiFont_)
            engine::Debug::LogWarning("no emoji font (" + fonts_.emoji + "): pictures are drawn as panels");
    }
}

// The renderer must still exist, as destroying it would also destroy the textures freed here.
// Fonts have to be closed before TTF_Quit.
Painter::~Painter() {
    for (auto& [k, c] : textures_) SDL_DestroyTexture(c.texture);
    for (auto& [k, g] : glyphs_) SDL_FreeSurface(g.surface);
    for (auto& [px, f] : textFonts_) TTF_CloseFont(f);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
    if (ttfReady_) TTF_Quit();
}

void Painter::Draw(engine::World& world, const Letterbox& box) {
    // Raised before anything is drawn, so textures used in this frame carry a newer number than
    // the rest and Evict can spare them.
    ++frame_;
    if (keepDrawn_) drawn_.clear();
    box_ = box;
    // Keeps the sizes asked for in the previous frame, by which Sized tells a settled size from a
    // moving one.
    askedBefore_.swap(asked_);
    asked_.clear();
    made_ = 0;
    scale_ = box.scale;
    // Covers, the bars and the bottom clip all read the viewport, so it is set ahead of them.
    viewport_ = {static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                 static_cast<int>(std::lround(box.width())), static_cast<int>(std::lround(box.height()))};
    std::vector<WorldSprite> sprites = WorldSprites(world, box);
    // The clip is lifted because the bars lie outside the viewport.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    // Sprites are sorted from back to front, so the first is the one at the very back. When it
    // covers everything, filling the area beneath it would be wasted work.
    if (!sprites.empty() && Covers(sprites.front())) {
        // The first picture hides the whole design area: only the bars around it need their colour.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        const SDL_Rect& v = viewport_;
        // Top, bottom, left, right. A design of 1280 by 720 in an output of 1280 by 800 gives two
        // bars 40 high, and the side bars have no width and are skipped.
        const SDL_Rect bars[] = {{0, 0, w, v.y},
                                 {0, v.y + v.h, w, h - v.y - v.h},
                                 {0, v.y, v.x, v.h},
                                 {v.x + v.w, v.y, w - v.x - v.w, v.h}};
        for (const SDL_Rect& r : bars)
            if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
    } else {
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        SDL_RenderFillRect(renderer_, &viewport_);
    }
    const float vx = static_cast<float>(viewport_.x), vy = static_cast<float>(viewport_.y);
    const float vw = static_cast<float>(viewport_.w), vh = static_cast<float>(viewport_.h);
    // The bottom of the clip stack is the viewport itself, so later masks can only narrow it.
    clips_.assign(1, {{{vx, vy}, {vx + vw, vy}, {vx + vw, vy + vh}, {vx, vy + vh}}, viewport_, true});
    SDL_RenderSetClipRect(renderer_, &viewport_);
    for (const WorldSprite& s : sprites) DrawSprite(s.renderer->sprite, s.at, s.renderer->color, 1);
    DrawCanvases(world, box);
    DrawAds(engine::AdNetworks::Screen().Picture(world.ui().screenSize), box);
    SDL_RenderSetClipRect(renderer_, nullptr);
    madeLastFrame_ = made_;
    Evict();
}

// Collects the sprites that stand in the world, sorts them from back to front and works out where
// each lands in output pixels.
std::vector<Painter::WorldSprite> Painter::WorldSprites(engine::World& world, const Letterbox& box) {
    engine::UISystem& ui = world.ui();
    std::vector<engine::SpriteRenderer*> all;
    for (auto& r : world.roots()) r->GetAllInChildren(all);
    // Sprites under a canvas are left to DrawCanvases, which would otherwise draw them a second
    // time.
    std::erase_if(all, [&](engine::SpriteRenderer* s) {
        return !s->enabled() || s->sprite.empty() || s->object().destroying() ||
               ui.CanvasOf(s->object()) != nullptr;
    });
    // Stable, so sprites that neither lie under the other keep the order of the hierarchy and
    // don't flicker from frame to frame.
    std::stable_sort(all.begin(), all.end(), [&](engine::SpriteRenderer* a, engine::SpriteRenderer* b) {
        return ui.DrawnUnder(*a, *b);
    });
    // orthographicSize is half the height in view. A screen 720 high with size 5 gives 72 design
    // pixels per unit, or 108 at a box scale of 1.5.
    float unit = ui.screenSize.y / (2 * ui.orthographicSize) * box.scale;  // output pixels per world unit
    std::vector<WorldSprite> out;
    out.reserve(all.size());
    for (engine::SpriteRenderer* s : all) {
        const engine::Object& o = s->object();
        engine::Vec3 scale = o.lossyScale();
        Vec2 q = o.squash();
        scale = {scale.x * q.x, scale.y * q.y, scale.z};
        Vec2 centre = box.ToOutput(ui.WorldToScreen(o.position()));
        // Sizes are taken without sign, since a negative scale is passed on as a flip.
        float w = s->size.x * std::abs(scale.x) * unit, h = s->size.y * std::abs(scale.y) * unit;
        // The rotation changes sign because y points up in the world and down in the output. A
        // flipped renderer with a negative scale is mirrored twice, which cancels out.
        out.push_back({s,
                       {{centre.x - w / 2, centre.y - h / 2, w, h},
                        {centre.x, centre.y},
                        -o.rotation(),
                        s->flipX != (scale.x < 0),
                        s->flipY != (scale.y < 0)}});
    }
    return out;
}

// Whether a sprite surely hides the whole viewport: an unturned, fully opaque panel without
// rounded corners, at least as large as the viewport. A no only costs the ordinary fill of the
// background.
bool Painter::Covers(const WorldSprite& s) {
    const Picture& p = catalogue_.Resolve(s.renderer->sprite);
    const SDL_FRect& r = s.at.rect;
    const SDL_Rect& v = viewport_;
    return p.kind == Picture::Kind::Panel &&
           (p.shape == Picture::Shape::Floor || p.shape == Picture::Shape::Flat) && p.color.a >= 1 &&
           s.renderer->color.a >= 1 && s.at.angle == 0 && r.x <= static_cast<float>(v.x) &&
           r.y <= static_cast<float>(v.y) && r.x + r.w >= static_cast<float>(v.x + v.w) &&
           r.y + r.h >= static_cast<float>(v.y + v.h);
}

void Painter::DrawCanvases(engine::World& world, const Letterbox& box) {
    // The root canvases, back to front: by sorting order, then hierarchy order.
    std::vector<engine::Canvas*> canvases;
    world.ui().TopCanvases(canvases);
    for (engine::Canvas* c : canvases) {
        // A std::function so that the lambda can call itself for the children.
        std::function<void(engine::Object&)> visit = [&](engine::Object& o) {
            // Leaving here skips the children too, so a hidden object hides all that is under it.
            if (!o.activeInHierarchy() || o.destroying()) return;
            // An object is drawn before its children, which therefore lie on top of it.
            DrawCanvasObject(world, *c, o, box);
            if (o.childCount() == 0) return;
            auto* mask = o.Get<engine::RectMask>();
            const bool masked = mask && mask->enabled();
            // The mask cuts the children but not the object's own picture, which is already drawn.
            if (masked) {
                const engine::Rect clip = mask->Clip();
                PushClip(PlacementOf(world, *c, o, box, &clip));
            }
            for (auto& ch : o.children()) visit(*ch);
            // Tests the flag from before the visit, so each push has its pop.
            if (masked) PopClip();
        };
        visit(c->object());
    }
}

// Turns an object's rectangle, or the given one in its place, into output pixels. The rectangle is
// placed as if unturned; the angle and pivot go along with it and are applied when it is drawn.
Painter::Placement Painter::PlacementOf(engine::World& world, const engine::Canvas& canvas,
                                        const engine::Object& o, const Letterbox& box,
                                        const engine::Rect* rect) const {
    engine::UISystem& ui = world.ui();
    engine::Rect r = rect ? *rect : ui.RectOf(o);
    // Canvas coordinates have y upwards, so the top left corner is made of the least x and the
    // greatest y.
    Vec2 tl = box.ToOutput(ui.CanvasToScreen(canvas, {r.min.x, r.max.y, 0}));
    Vec2 br = box.ToOutput(ui.CanvasToScreen(canvas, {r.max.x, r.min.y, 0}));
    Vec2 pivot = box.ToOutput(ui.CanvasToScreen(canvas, o.position()));
    engine::Vec3 scale = o.lossyScale();
    Vec2 q = o.squash();
    return {{tl.x, tl.y, br.x - tl.x, br.y - tl.y},
            {pivot.x, pivot.y},
            -o.rotation(),
            scale.x * q.x < 0,
            scale.y * q.y < 0};
}

// Narrows the clip region to a placed rectangle. An entry is pushed even when nothing is left of
// the region, so that PopClip stays in step.
void Painter::PushClip(const Placement& at) {
    Clip next;
    // The mask is cut by the region already in force, so nested masks show only what they have in
    // common.
    next.polygon = Cut(Corners(at.rect, at.pivot, at.angle), clip().polygon);
    if (next.polygon.size() >= 3) {
        float x0 = next.polygon[0].x, x1 = x0, y0 = next.polygon[0].y, y1 = y0;
        for (SDL_FPoint p : next.polygon) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        next.upright = Upright(next.polygon);
        // An upright region clips to its nearest whole pixels; a turned one's pixels hold all of it.
        int ix0 = static_cast<int>(next.upright ? std::lround(x0) : std::floor(x0));
        int iy0 = static_cast<int>(next.upright ? std::lround(y0) : std::floor(y0));
        int ix1 = static_cast<int>(next.upright ? std::lround(x1) : std::ceil(x1));
        int iy1 = static_cast<int>(next.upright ? std::lround(y1) : std::ceil(y1));
        SDL_Rect whole{ix0, iy0, ix1 - ix0, iy1 - iy0};
        if (!SDL_IntersectRect(&whole, &clip().bounds, &next.bounds)) next.bounds = {0, 0, 0, 0};
    } else {
        next.polygon.clear();
    }
    clips_.push_back(std::move(next));
    ApplyClip();
}

void Painter::PopClip() {
    // The viewport at the bottom stays, so clip() has an entry to return.
    if (clips_.size() > 1) clips_.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    // An empty region draws nothing (Visible refuses everything); the renderer would read an empty clip
    // rectangle as none.
    if (clip().bounds.w > 0 && clip().bounds.h > 0) SDL_RenderSetClipRect(renderer_, &clip().bounds);
}

// Draws triangles within the clip region. The renderer can clip to upright rectangles only, so
// under a turned region each triangle is cut to the polygon first.
void Painter::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                       const std::vector<int>& indices) {
    if (clip().upright) {
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    std::vector<SDL_Vertex> cut;
    std::vector<int> fan;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::vector<SDL_Vertex> piece =
            Cut({vertices[static_cast<size_t>(indices[i])], vertices[static_cast<size_t>(indices[i + 1])],
                 vertices[static_cast<size_t>(indices[i + 2])]},
                clip().polygon);
        if (piece.size() < 3) continue;
        // Indices of this piece count from where its vertices will start in the shared list.
        const int base = static_cast<int>(cut.size());
        // A triangle cut by a convex region stays convex, so a fan from its first corner fills it:
        // four corners give (0, 1, 2) and (0, 2, 3).
        for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k)
            fan.insert(fan.end(), {base, base + k, base + k + 1});
        cut.insert(cut.end(), piece.begin(), piece.end());
    }
    if (!fan.empty())
        SDL_RenderGeometry(renderer_, texture, cut.data(), static_cast<int>(cut.size()), fan.data(),
                           static_cast<int>(fan.size()));
}

// Draws whatever an object shows on its canvas: its sprite first, its image over that, and its
// text on top.
void Painter::DrawCanvasObject(engine::World& world, const engine::Canvas& canvas, engine::Object& o,
                               const Letterbox& box) {
    auto* image = o.Get<engine::Image>();
    auto* text = o.Get<engine::Text>();
    auto* sprite = o.Get<engine::SpriteRenderer>();
    bool drawImage = image && image->enabled();
    bool drawText = text && text->enabled() && !text->text.empty();
    bool drawSprite = sprite && sprite->enabled() && !sprite->sprite.empty();
    // Most of the work lies below, so objects that show nothing leave before their placement is
    // worked out.
    if (!drawImage && !drawText && !drawSprite) return;
    engine::UISystem& ui = world.ui();
    float alpha = ui.EffectiveAlpha(o);
    if (alpha <= 0) return;

    const Placement at = PlacementOf(world, canvas, o, box);
    engine::Vec3 scale = o.lossyScale();
    Vec2 q = o.squash();
    // Tells Note whose picture is being drawn. It is cleared at the end, which keeps world sprites
    // and ads out of the record.
    drawing_ = &o;
    drawingFrame_ = at.rect;

    if (drawSprite) {
        Placement s = at;
        // The placement already holds the flip from a negative scale; a flip of the sprite's own
        // reverses it.
        s.flipX = s.flipX != sprite->flipX;
        s.flipY = s.flipY != sprite->flipY;
        drawingWhat_ = &sprite->sprite;
        DrawSprite(sprite->sprite, s, sprite->color, alpha);
    }
    if (drawImage) {
        const std::string& face = image->shownSprite();
        drawingWhat_ = &face;
        if (face.empty())  // a plain rectangle of its colour
            DrawPanel(Picture::Shape::Flat, at, {image->color.r, image->color.g, image->color.b, 1},
                      image->color.a * alpha, image->fillMethod, image->fillAmount());
        else
            DrawSprite(face, at, image->color, alpha, image->fillMethod, image->fillAmount());
    }
    if (drawText) {
        drawingWhat_ = &text->text;
        // The scale goes along separately because the text texture is made at the unscaled font
        // size and stretched when drawn.
        DrawText(*text, at, alpha, std::abs(scale.x * q.x), std::abs(scale.y * q.y),
                 canvas.scaleFactor * box.scale);
    }
    drawing_ = nullptr;
    drawingWhat_ = nullptr;
}

// Records what was drawn, and where, in design coordinates, for as long as keepDrawn_ is set. The
// box is what remains inside the clip region's bounds, while the frame is the object's whole
// rectangle, neither turned nor cut.
void Painter::Note(Drawn::Kind kind, const Placement& at, float alpha, int lines, bool glyph) {
    if (!keepDrawn_ || drawing_ == nullptr) return;
    // The upright box that holds the rectangle in its turn, cut to the clip region.
    auto bounds = [](const std::vector<SDL_FPoint>& corners) {
        SDL_FRect r{corners[0].x, corners[0].y, 0, 0};
        float x1 = r.x, y1 = r.y;
        for (SDL_FPoint p : corners) {
            r.x = std::min(r.x, p.x);
            r.y = std::min(r.y, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        r.w = x1 - r.x;
        r.h = y1 - r.y;
        return r;
    };
    SDL_FRect r = bounds(Corners(at.rect, at.pivot, at.angle));
    const SDL_Rect& c = clip().bounds;
    const float x0 = std::max(r.x, static_cast<float>(c.x)), y0 = std::max(r.y, static_cast<float>(c.y));
    const float x1 = std::min(r.x + r.w, static_cast<float>(c.x + c.w));
    const float y1 = std::min(r.y + r.h, static_cast<float>(c.y + c.h));
    // What is clipped away completely is not recorded.
    if (x1 <= x0 || y1 <= y0) return;
    auto design = [this](float left, float top, float right, float bottom) {
        // Design coordinates have y upwards, so the lower left output corner becomes the minimum
        // and the upper right one the maximum.
        return engine::Rect{box_.ToDesign(left, bottom), box_.ToDesign(right, top)};
    };
    Drawn d;
    d.kind = kind;
    d.object = drawing_;
    if (drawingWhat_) d.what = *drawingWhat_;
    d.box = design(x0, y0, x1, y1);
    const SDL_FRect& f = drawingFrame_;
    d.frame = design(f.x, f.y, f.x + f.w, f.y + f.h);
    d.lines = lines;
    d.glyph = glyph;
    d.alpha = alpha;
    drawn_.push_back(std::move(d));
}

bool Painter::Visible(const Placement& at) const {
    const SDL_Rect& v = clip().bounds;
    // An empty clip region refuses everything here. ApplyClip leaves the renderer's clip as it was
    // in that case, so drawing must go through this test.
    if (at.rect.w <= 0 || at.rect.h <= 0 || v.w <= 0 || v.h <= 0) return false;
    // The rectangle turns about its pivot: test the circle that holds it in every turn.
    float cx = at.rect.x + at.rect.w / 2, cy = at.rect.y + at.rect.h / 2;
    // Half the diagonal plus the distance from the centre to the pivot. A rectangle of 60 by 80
    // turned about its own centre reaches 50.
    float reach = std::hypot(at.rect.w, at.rect.h) / 2 + std::hypot(cx - at.pivot.x, cy - at.pivot.y);
    if (at.angle == 0) reach = 0;
    return at.rect.x - reach < static_cast<float>(v.x + v.w) &&
           at.rect.x + at.rect.w + reach > static_cast<float>(v.x) &&
           at.rect.y - reach < static_cast<float>(v.y + v.h) &&
           at.rect.y + at.rect.h + reach > static_cast<float>(v.y);
}

// Draws a sprite by what the catalogue says of its name: a scatter of glyphs, an emoji with or
// without a panel behind it, or a panel.
void Painter::DrawSprite(const std::string& sprite, const Placement& at, engine::Color color, float alpha,
                         Image::Fill fill, float amount) {
    if (!Visible(at) || color.a * alpha <= 0) return;
    const Picture& picture = catalogue_.Resolve(sprite);
    if (picture.kind == Picture::Kind::Scatter) {
        // A scatter takes no fill, so the amount has no effect on it.
        DrawScatter(picture, at, color, alpha);
        return;
    }
    if (picture.kind == Picture::Kind::Emoji) {
        Placement glyph = at;
        if (picture.backed) {
            DrawPanel(picture.shape, at, Tinted(picture.color, color), color.a * alpha, fill, amount);
            // The glyph is smaller on a round panel, whose corners are missing: 74 of 100 pixels
            // against 82 on the other shapes.
            glyph.rect = Inset(at.rect, picture.shape == Picture::Shape::Round ? 0.74f : 0.82f);
        }
        if (DrawGlyph(picture.glyph, glyph, color, alpha, fill, amount)) return;
        if (picture.backed) return;  // without the emoji font the panel alone shows
    }
    // An emoji without backing that could not be drawn also ends up here and shows as the unknown
    // panel.
    const Picture& look = picture.kind == Picture::Kind::Panel ? picture : SpriteCatalogue::UnknownPanel();
    DrawPanel(look.shape, at, Tinted(look.color, color), color.a * alpha, fill, amount);
}

// Small copies of the glyph over the rectangle, each at its own place, size and strength; the same
// rectangle always gets the same scatter.
void Painter::DrawScatter(const Picture& picture, const Placement& at, engine::Color color, float alpha) {
    // Glyphs are about a third of the short side, up to 64 design pixels. At scale 1 a square of
    // 300 gets a side of 64 and 90000 / (64 * 64 * 3) = 7 copies.
    const float side = std::clamp(std::min(at.rect.w, at.rect.h) * 0.34f, 6.0f, 64.0f * scale_);
    const int count = std::clamp(static_cast<int>(at.rect.w * at.rect.h / (side * side * 3)), 3, 14);
    // Seeded from the size alone, so the pattern doesn't change while the rectangle moves.
    uint32_t seed = static_cast<uint32_t>(std::lround(at.rect.w)) * 2654435761u ^
                    static_cast<uint32_t>(std::lround(at.rect.h)) * 40503u;
    auto next = [&seed] {  // xorshift, to [0, 1)
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return static_cast<float>(seed % 10000) / 10000.0f;
    };
    for (int i = 0; i < count; ++i) {
        const float size = side * (0.55f + 0.45f * next());
        // Keeps the pivot and angle of the whole rectangle, so the copies turn together with it.
        Placement p = at;
        p.rect = {at.rect.x + (at.rect.w - size) * next(), at.rect.y + (at.rect.h - size) * next(), size,
                  size};
        const float strength = 0.55f + 0.45f * next();
        // If one copy can't be drawn the rest are given up as well.
        if (!DrawGlyph(picture.glyph, p, color, alpha * strength, Image::Fill::None, 1)) return;
    }
}

// Draws an emoji at its own proportions within the rectangle. False means there is nothing to draw
// it with, so the caller may show something else; a glyph that is merely out of view counts as
// done.
bool Painter::DrawGlyph(const std::string& glyph, const Placement& at, engine::Color tint, float alpha,
                        Image::Fill fill, float amount) {
    SDL_Surface* strike = GlyphSurface(glyph);
    if (!strike) return false;
    Placement fit = at;
    fit.rect = Fit(at.rect, static_cast<float>(strike->w), static_cast<float>(strike->h));
    if (!Visible(fit)) return true;
    Note(Drawn::Kind::Picture, fit, tint.a * alpha, 1, true);
    // The texture holds the tint but not the alpha, so a fading glyph uses the same one
    // throughout.
    SDL_Color rgb = Rgba({tint.r, tint.g, tint.b, 1});
    const std::string look = LookKey('G', rgb, glyph);
    const Cached* fallback = nullptr;
    const Cached* t = Sized(look, Pixels(fit.rect.w), Pixels(fit.rect.h), &fallback,
                            [&](int w, int h) { return Resample(strike, w, h, rgb); });
    // While the size is changing, t is null and an older size of the same look is stretched in its
    // place.
    const Cached* use = t ? t : fallback;
    if (!use) return false;
    DrawTexture(*use, {0, 0, use->w, use->h}, fit, {{255, 255, 255, Channel(tint.a * alpha)}, fill, amount});
    return true;
}

void Painter::DrawPanel(Picture::Shape shape, const Placement& at, engine::Color look, float alpha,
                        Image::Fill fill, float amount) {
    // The look's colour and alpha are in the texture; the renderer's and the groups' alpha are laid
    // over it. A shape that covers its whole rectangle is made opaque and takes its alpha at drawing,
    // which copies much faster.
    const bool whole = shape == Picture::Shape::Flat || shape == Picture::Shape::Floor;
    if (whole) {
        alpha *= look.a;
        look.a = 1;
    }
    if (!Visible(at) || look.a * alpha <= 0) return;
    Note(Drawn::Kind::Picture, at, look.a * alpha);
    SDL_Color rgba = Rgba(look);
    // The leading letter keeps panels, glyphs and texts apart in the one cache.
    const std::string key = LookKey('P', rgba, std::to_string(static_cast<int>(shape)));
    const Cached* fallback = nullptr;
    const Cached* t = Sized(key, Pixels(at.rect.w), Pixels(at.rect.h), &fallback,
                            [&](int w, int h) { return ShapeSurface(w, h, shape, rgba); });
    const Cached* use = t ? t : fallback;
    if (use) DrawTexture(*use, {0, 0, use->w, use->h}, at, {{255, 255, 255, Channel(alpha)}, fill, amount});
}

// Finds the texture of a look at a size, or makes it. A new size is made only if it was also asked
// for in the previous frame or nothing older exists; otherwise null is returned and fallback gets
// the latest size. A panel going 100, 110, 120, 120 is made at 100, stretched from that for two
// frames, and made at 120 in the fourth. This spares a new texture for each frame of an animation.
template <class Make>
const Painter::Cached* Painter::Sized(const std::string& look, int w, int h, const Cached** fallback,
                                      Make&& make) {
    std::string key = SizedKey(look, w, h);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.used = frame_;
        // Copies the key, so it has to come before the move on the next line.
        latest_[look] = key;
        asked_.insert(std::move(key));
        return &it->second;
    }
    auto latest = latest_.find(look);
    // The latest size may have been evicted since, so the key is looked up again rather than
    // trusted to exist.
    auto older = latest == latest_.end() ? textures_.end() : textures_.find(latest->second);
    const bool held = askedBefore_.count(key) != 0;
    asked_.insert(key);
    if (!held && older != textures_.end()) {  // the size is on the move: scaled from the latest
        // Marks the borrowed texture as used; otherwise it could be evicted in the middle of a
        // long animation.
        older->second.used = frame_;
        *fallback = &older->second;
        return nullptr;
    }
    const Cached* made = Keep(key, make(w, h));
    if (made)
        latest_[look] = key;
    else if (older != textures_.end())
        *fallback = &older->second;
    return made;
}

// Turns a surface into a cached texture and frees the surface, whether or not that works. The
// pointer returned stays in use while further textures are added, so textures_ must be a container
// that doesn't move its elements on insertion.
const Painter::Cached* Painter::Keep(const std::string& key, SDL_Surface* surface, bool inked) {
    if (!surface) return nullptr;
    Cached c;
    c.w = surface->w;
    c.h = surface->h;
    // Searching for the visible pixels takes a pass over the surface, so it is done only for text,
    // where the letters' box is needed.
    c.ink = inked ? Inked(surface) : SDL_Rect{0, 0, c.w, c.h};
    c.opaque = Opaque(surface);
    if (c.opaque) {  // without an alpha channel: copied as it is, or blended by one alpha for all
        SDL_Surface* solid = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
        // If the conversion fails, the surface with its alpha channel is used as it is.
        if (solid) {
            SDL_FreeSurface(surface);
            surface = solid;
        }
    }
    c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!c.texture) return nullptr;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    c.used = frame_;
    ++made_;
    // drop in Evict subtracts the same product, which keeps the total true.
    pixels_ += static_cast<size_t>(c.w) * static_cast<size_t>(c.h);
    return &(textures_[key] = c);
}

// Puts part of a texture on the screen with its colour, alpha, fill, turn and flips. It picks the
// simplest call that can do it: a plain copy, a turned copy, or triangles for radial fills and
// turned clip regions.
void Painter::DrawTexture(const Cached& t, SDL_Rect src, const Placement& at, const Paint& paint) {
    SDL_Texture* texture = t.texture;
    const SDL_Color mod = paint.mod;
    if (!texture || mod.a == 0) return;
    const float amount = engine::Clamp01(paint.amount);
    if (paint.fill != Image::Fill::None && amount <= 0) return;
    // These settings stay with the texture, which many objects may share, so each draw sets them
    // again.
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    // An opaque picture at full alpha looks the same when copied without blending, which is
    // quicker.
    SDL_SetTextureBlendMode(texture, t.opaque && mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (paint.fill == Image::Fill::Radial && amount < 1) {
        DrawRadial(texture, src, t.w, t.h, at, mod, amount);
        return;
    }
    SDL_FRect dst = at.rect;
    if (paint.fill == Image::Fill::Horizontal && amount < 1) {  // from the left
        // The target and the source shrink by the same share, so the picture is uncovered, not
        // squeezed: at 0.25, a quarter of the texture fills a quarter of the width.
        dst.w *= amount;
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.w) * amount)));
    } else if (paint.fill == Image::Fill::Vertical && amount < 1) {  // from the bottom
        float cut = dst.h * (1 - amount);
        // y points down, so keeping the bottom part means moving the top edge.
        dst.y += cut;
        dst.h -= cut;
        int keep = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.h) * amount)));
        src.y += src.h - keep;
        src.h = keep;
    }
    if (!clip().upright) {  // cut to the turned clip region: the quad as two triangles
        if (clip().bounds.w <= 0) return;
        const float tw = static_cast<float>(t.w), th = static_cast<float>(t.h);
        float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw;
        float v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
        if (at.flipX) std::swap(u0, u1);
        if (at.flipY) std::swap(v0, v1);
        // Taken from dst after the fill has cut it, about the pivot of the whole picture.
        std::vector<SDL_FPoint> corners = Corners(dst, at.pivot, at.angle);
        const SDL_FPoint uv[] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        std::vector<SDL_Vertex> quad;
        for (size_t i = 0; i < 4; ++i) quad.push_back({corners[i], mod, uv[i]});
        // The colour and alpha travel in the vertices here, so the texture's own are set to
        // neutral and can't count twice.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        Geometry(texture, quad, {0, 1, 2, 0, 2, 3});
        return;
    }
    if (at.angle == 0 && !at.flipX && !at.flipY) {
        // At its own size it is copied pixel for pixel, on whole pixels.
        if (std::lround(dst.w) == src.w && std::lround(dst.h) == src.h) {
            // Rounding the place as well as the size avoids the blur of pixels that straddle two
            // positions.
            SDL_Rect whole{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), src.w,
                           src.h};
            SDL_RenderCopy(renderer_, texture, &src, &whole);
        } else {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        }
        return;
    }
    // SDL wants the centre relative to the target's corner. It is worked out from the cut target,
    // so a partly filled bar still turns about the object's pivot.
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
    // The point where a ray from the centre, at an angle clockwise from straight up, meets the
    // rectangle. The nearer of the vertical and the horizontal side counts; a ray parallel to one
    // of them gets a huge distance instead of a division by zero.
    auto edge = [&](float phi) {
        float dx = std::sin(phi), dy = -std::cos(phi);
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };
    // The angle of the top right corner, 45 degrees for a square. The other three follow by
    // symmetry, in the order in which the sweep meets them.
    float corner = std::atan2(hw, hh);
    std::vector<SDL_FPoint> rim{edge(0)};
    for (float c : {corner, pi - corner, pi + corner, 2 * pi - corner})
        if (c < sweep) rim.push_back(edge(c));
    // For a square at 0.25 the rim is the middle of the top, the top right corner and the middle
    // of the right side, which makes two triangles.
    rim.push_back(edge(sweep));

    double rad = at.angle * std::numbers::pi / 180;
    float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    auto vertex = [&](SDL_FPoint p) {
        // Texture coordinates come from the unturned point, and only the position is turned, so
        // the picture turns with its shape.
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
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Geometry(texture, verts, indices);
}

// Draws the parts of the ads in the order given, each with its panel under its text. They are
// placed in design coordinates, so no canvas is involved.
void Painter::DrawAds(const std::vector<engine::AdPicturePart>& parts, const Letterbox& box) {
    for (const engine::AdPicturePart& part : parts) {
        Placement at;
        // The top of a part is its greatest y, measured down from the top of the design.
        at.rect = {box.x + part.min.x * box.scale, box.y + (box.design.y - part.max.y) * box.scale,
                   (part.max.x - part.min.x) * box.scale, (part.max.y - part.min.y) * box.scale};
        at.pivot = {at.rect.x + at.rect.w / 2, at.rect.y + at.rect.h / 2};
        if (part.fill.a > 0)
            DrawPanel(part.rounded ? Picture::Shape::Rounded : Picture::Shape::Flat, at,
                      {part.fill.r, part.fill.g, part.fill.b, 1}, part.fill.a, Image::Fill::None, 1);
        if (part.text.empty()) continue;
        // A temporary text, so that labels go through the same wrapping and shadow as other text.
        engine::Text label;
        label.text = part.text;
        label.fontSize = part.fontSize;
        label.color = part.textColor;
        DrawText(label, at, 1, 1, 1, box.scale);
    }
}

// Draws wrapped text centred in the rectangle, with an outline or, for light letters, a shadow
// beneath. unit is the number of output pixels per unit of font size. The object's scale stretches
// the finished texture, so text that grows and shrinks by scale needs no new one.
void Painter::DrawText(const engine::Text& text, const Placement& at, float alpha, float scaleX, float scaleY,
                       float unit) {
    const float pixelSize = static_cast<float>(text.fontSize) * unit;
    int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
    // The width is measured in the texture's own pixels, before stretching: a rectangle 300 wide
    // at scale 1.5 wraps at 200.
    int wrap = scaleX > 0 ? std::max(0, static_cast<int>(std::lround(at.rect.w / scaleX))) : 0;
    const engine::Color& c = text.color;
    // A text kept to its end is drawn from the first of the lines that can still reach into the
    // rectangle: the ones before them would be cut away, and thousands of lines make no picture.
    std::string tail;
    if (text.keepEnd && scaleY > 0)
        if (TTF_Font* f = TextFont(px)) {
            const float skip = static_cast<float>(std::max(1, TTF_FontLineSkip(f))) * scaleY;
            // One line more than fits, to cover a line that is partly in view: 100 pixels with a
            // skip of 20 gives six. Wrapping can only add lines, so these are enough to fill the
            // rectangle.
            const size_t from = LastLinesStart(text.text, static_cast<int>(std::ceil(at.rect.h / skip)) + 1);
            if (from > 0) tail = text.text.substr(from);
        }
    const std::string& shown = tail.empty() ? text.text : tail;
    const Cached* t = TextTexture(shown, px, wrap, Rgba({c.r, c.g, c.b, 1}));
    if (!t) return;
    // Centred in the rectangle; one kept to its end and taller than the rectangle ends at its bottom.
    Placement p = at;
    p.rect.w = static_cast<float>(t->w) * scaleX;
    p.rect.h = static_cast<float>(t->h) * scaleY;
    p.rect.x = at.rect.x + (at.rect.w - p.rect.w) / 2;
    p.rect.y = at.rect.y + (at.rect.h - p.rect.h) / 2;
    if (text.keepEnd && p.rect.h > at.rect.h) p.rect.y = at.rect.y + at.rect.h - p.rect.h;
    if (!Visible(p)) return;
    const Uint8 a = Channel(c.a * alpha);
    // The letters' box, with the shadow or outline drawn about them.
    SDL_FRect ink{p.rect.x + static_cast<float>(t->ink.x) * scaleX,
                  p.rect.y + static_cast<float>(t->ink.y) * scaleY, static_cast<float>(t->ink.w) * scaleX,
                  static_cast<float>(t->ink.h) * scaleY};
    if (text.outline) {
        // Four copies in the outline's colour, moved by its distance (canvas units, y up) each way.
        const engine::Color& oc = text.outlineColor;
        // The same letters in another colour are a texture of their own, and t has to remain valid
        // while it is made.
        if (const Cached* o = TextTexture(shown, px, wrap, Rgba({oc.r, oc.g, oc.b, 1}))) {
            double rad = p.angle * std::numbers::pi / 180;
            float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
            const float dx = text.outlineDistance.x * unit * scaleX,
                        dy = -text.outlineDistance.y * unit * scaleY;
            const float reach = std::hypot(dx, dy);
            // The box grows by the diagonal distance on every side, which holds the copies however
            // the text is turned.
            ink = {ink.x - reach, ink.y - reach, ink.w + 2 * reach, ink.h + 2 * reach};
            for (Vec2 d : {Vec2{dx, dy}, Vec2{dx, -dy}, Vec2{-dx, dy}, Vec2{-dx, -dy}}) {
                Placement copy = p;
                // The shift is turned with the text, and the pivot moves by the same amount, so
                // each copy is displaced without changing its angle.
                const float ox = d.x * cs - d.y * sn, oy = d.x * sn + d.y * cs;
                copy.rect.x += ox;
                copy.rect.y += oy;
                copy.pivot.x += ox;
                copy.pivot.y += oy;
                DrawTexture(*o, {0, 0, o->w, o->h}, copy, {{255, 255, 255, Channel(oc.a * c.a * alpha)}});
            }
        }
    } else if (0.30f * c.r + 0.59f * c.g + 0.11f * c.b > 0.6f) {
        // Light letters get a soft dark shadow, so they read on light floors and panels alike.
        if (const Cached* s = TextTexture(shown, px, wrap, {20, 20, 30, 255})) {
            Placement shadow = p;
            // An eighteenth of the font size, so 36 pixels give a shadow of 2. Unlike the outline
            // it falls to the lower right of the screen even when the text is turned.
            const float offset = std::max(1.0f, pixelSize / 18);
            ink.w += offset;
            ink.h += offset;
            shadow.rect.x += offset;
            shadow.rect.y += offset;
            shadow.pivot.x += offset;
            shadow.pivot.y += offset;
            DrawTexture(*s, {0, 0, s->w, s->h}, shadow, {{255, 255, 255, Channel(c.a * alpha * 0.7f)}});
        }
    }
    // Text of nothing but blanks has no visible pixels and is not recorded.
    if (t->ink.w > 0) {
        Placement letters = p;
        letters.rect = ink;
        Note(Drawn::Kind::Text, letters, c.a * alpha, t->lines);
    }
    // The letters come last, over their outline or shadow.
    DrawTexture(*t, {0, 0, t->w, t->h}, p, {{255, 255, 255, a}});
}

// The glyph as the font renders it, kept for scaling. The surface belongs to glyphs_, so callers
// must not free it. A failure is kept as null too, which saves trying again in each frame.
SDL_Surface* Painter::GlyphSurface(const std::string& glyph) {
    auto it = glyphs_.find(glyph);
    if (it == glyphs_.end()) {
        Glyph g;
        if (emojiFont_) g.surface = TTF_RenderUTF8_Blended(emojiFont_, glyph.c_str(), {255, 255, 255, 255});
        it = glyphs_.emplace(glyph, g).first;
    }
    it->second.used = frame_;
    return it->second.surface;
}

// The text font at a pixel size, opened on first use. After one failure no further size is tried,
// so the warning appears once.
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

const Painter::Cached* Painter::TextTexture(const std::string& text, int pixelSize, int wrap,
                                            SDL_Color color) {
    // Everything that changes the picture is in the key: colour, size, wrap width and the text
    // itself. The wrap is the one asked for, before it is widened below, so the next lookup finds
    // the same entry.
    std::string key =
        LookKey('T', color, std::to_string(pixelSize) + ":" + std::to_string(wrap) + ":" + text);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.used = frame_;
        return &it->second;
    }
    TTF_Font* f = TextFont(pixelSize);
    if (!f) return nullptr;
    color.a = 255;
    // Lines break between words only: a word wider than the rectangle stands out of it, whole.
    if (wrap > 0) {
        // Measures each word and raises the width to the widest: with a wrap of 80 and a word of
        // 120, the text wraps at 120.
        size_t from = 0;
        while (from < text.size()) {
            size_t to = text.find_first_of(" \n", from);
            if (to == std::string::npos) to = text.size();
            int w = 0, h = 0;
            if (to > from && TTF_SizeUTF8(f, text.substr(from, to - from).c_str(), &w, &h) == 0)
                wrap = std::max(wrap, w);
            from = to + 1;
        }
    }
    const Cached* made =
        Keep(key, TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color, static_cast<Uint32>(wrap)), true);
    if (!made) return nullptr;
    // Every line after the first adds a line skip to the font's height.
    Cached& kept = textures_.at(key);
    const float skip = static_cast<float>(std::max(1, TTF_FontLineSkip(f)));
    // A height of 92 with a font height of 32 and a skip of 30 gives 1 + 60 / 30 = 3 lines.
    kept.lines =
        1 + std::max(0, static_cast<int>(std::lround(static_cast<float>(kept.h - TTF_FontHeight(f)) / skip)));
    return &kept;
}

// Lets go of textures, glyphs and fonts that are no longer needed. It runs after the frame is
// drawn, when no pointer to them is held any more.
void Painter::Evict() {
    auto drop = [&](auto it) {
        SDL_DestroyTexture(it->second.texture);
        pixels_ -= static_cast<size_t>(it->second.w) * static_cast<size_t>(it->second.h);
        return textures_.erase(it);
    };
    // The full sweep is done only once in 60 frames. Its test adds to the older frame number
    // instead of subtracting from the newer, which would wrap below zero in the first frames.
    if (frame_ % 60 == 0) {
        for (auto it = textures_.begin(); it != textures_.end();)
            it = it->second.used + kKeepFrames < frame_ ? drop(it) : std::next(it);
        for (auto it = glyphs_.begin(); it != glyphs_.end();)
            if (it->second.used + kKeepFrames < frame_) {
                SDL_FreeSurface(it->second.surface);
                it = glyphs_.erase(it);
            } else {
                ++it;
            }
        // Forgets the latest sizes whose textures have gone, so that latest_ doesn't grow without
        // end.
        std::erase_if(latest_, [&](const auto& e) { return textures_.find(e.second) == textures_.end(); });
    }
    // Past the limit, the textures drawn longest ago go first (never one of this frame's).
    while (pixels_ > kMaxPixels) {
        auto oldest = textures_.end();
        for (auto it = textures_.begin(); it != textures_.end(); ++it)
            if (it->second.used < frame_ &&
                (oldest == textures_.end() || it->second.used < oldest->second.used))
                oldest = it;
        // All that remains was drawn in this frame, so the total may stay over the limit until the
        // next.
        if (oldest == textures_.end()) break;
        drop(oldest);
    }
    // Closing the fonts doesn't touch texts already drawn, which live on as textures; TextFont
    // opens a size again when a new text needs it.
    if (textFonts_.size() > 24) {  // sizes come and go with the layout; keep the set small
        for (auto& [px, f] : textFonts_) TTF_CloseFont(f);
        textFonts_.clear();
    }
}

}  // namespace sdl
