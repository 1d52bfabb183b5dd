/*
 * Works out the shape of a turning page from plain points, holding no state between calls. Compute
 * comes first: its Geometry gives the limits and corners that CornerPosition, FoldAngle and
 * CompletesTurn read. A follow point then goes through CornerPosition, and the corner it yields is
 * what FoldAngle expects; the t1 that FoldAngle writes is in turn the input of PageRotation.
 * RectCorners and Inside form a separate pair for testing points against a turned rectangle.
 */
#include "menu/PageCurl.h"

#include <cmath>

namespace page_curl {

using engine::Vec2;
using engine::Vec3;

namespace {

float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

Vec3 Flat(Vec3 p) { return {p.x, p.y, 0}; }

}  // namespace

Geometry Compute(Vec2 size, float s, Vec3 centre, const std::function<Vec3(Vec3)>& toLocal) {
    const float w = size.x, h = size.y;
    const float half = (s * w - 1) * 0.5f;
    Geometry g;
    g.sb = Flat(toLocal(centre + Vec3{0, -0.5f * s * h, 0}));
    g.ebr = Flat(toLocal(centre + Vec3{half, -0.5f * s * h, 0}));
    g.ebl = Flat(toLocal(centre + Vec3{-half, -0.5f * s * h, 0}));
    g.st = Flat(toLocal(centre + Vec3{0, 0.5f * s * h, 0}));
    g.radius1 = Distance(g.sb, g.ebr);
    // Half a page in world units, divided by the scale to give local units: a width of 800 at
    // scale 2 gives half = 799.5 and pw = 399.75.
    const float pw = half / s;
    g.radius2 = std::sqrt(pw * pw + h * h);
    g.clipSize = {pw, h + 0.6f * pw};
    return g;
}

Vec3 CornerPosition(const Geometry& g, Vec3 follow) {
    Vec3 c1 = Flat(follow);
    if (Distance(follow, g.sb) >= g.radius1) {
        const float a = std::atan2(follow.y - g.sb.y, follow.x - g.sb.x);
        c1 = {g.sb.x + g.radius1 * std::cos(a), g.sb.y + g.radius1 * std::sin(a), 0};
    }
    // Tests the point already held by the first limit, not the raw follow point, so the two limits
    // must stay in this order.
    if (Distance(c1, g.st) > g.radius2) {
        const float b = std::atan2(c1.y - g.st.y, c1.x - g.st.x);
        return {g.st.x + g.radius2 * std::cos(b), g.st.y + g.radius2 * std::sin(b), 0};
    }
    return c1;
}

float NormalizeT1X(float t1x, Vec3 corner, Vec3 sb) {
    if ((t1x > sb.x && corner.x < sb.x) || (t1x < sb.x && sb.x < corner.x)) return sb.x;
    return t1x;
}

// The fold is the perpendicular through the midpoint t0, and the formula for x1 needs k at the
// height of the bottom edge. With sb (0,0), k (400,0) and c (0,200), t0 is (200,100), x1 is 200 -
// 50 = 150 and the angle about -116.6.
float FoldAngle(const Geometry& g, Vec3 c, Vec3 k, Vec3& t1) {
    const Vec3 t0{(c.x + k.x) / 2, (c.y + k.y) / 2, 0};
    const float a = std::atan2(k.y - t0.y, k.x - t0.x);
    const float x1 = NormalizeT1X(t0.x - (k.y - t0.y) * std::tan(a), k, g.sb);
    t1 = {x1, g.sb.y, 0};
    return std::atan2(g.sb.y - t0.y, x1 - t0.x) * kRadToDeg;
}

float PageRotation(FlipMode mode, Vec3 c, Vec3 t1) {
    const float a = std::atan2(t1.y - c.y, t1.x - c.x) * kRadToDeg;
    return mode == FlipMode::RightToLeft ? a : a - 180;
}

std::array<Vec2, 4> RectCorners(Vec2 at, Vec2 size, Vec2 pivot, float degrees) {
    const float r = degrees / kRadToDeg;
    const float cs = std::cos(r), sn = std::sin(r);
    const Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
    const Vec2 local[4] = {
        min, {min.x + size.x, min.y}, {min.x + size.x, min.y + size.y}, {min.x, min.y + size.y}};
    std::array<Vec2, 4> out;
    for (int k = 0; k < 4; ++k)
        out[static_cast<std::size_t>(k)] = {at.x + local[k].x * cs - local[k].y * sn,
                                            at.y + local[k].x * sn + local[k].y * cs};
    return out;
}

bool Inside(const std::array<Vec2, 4>& q, Vec2 p) {
    // Inside a convex quadrilateral given counter-clockwise (or clockwise): on one side of every edge.
    int sign = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const Vec2 a = q[k], b = q[(k + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        // A point on an edge's line takes neither side, so points on the border count as inside.
        if (s == 0) continue;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

bool CompletesTurn(FlipMode mode, Vec3 c, const Geometry& g) {
    const float dl = Distance(c, g.ebl), dr = Distance(c, g.ebr);
    const bool fallsBack =
        (dl > dr && mode == FlipMode::RightToLeft) || (dl < dr && mode == FlipMode::LeftToRight);
    return !fallsBack;
}

int TweenSteps(float duration, float stepSeconds) {
    // A small allowance, so that 0.15 s in steps of 0.025 s is 6 steps in single precision too.
    return static_cast<int>(std::floor(duration / stepSeconds + 1e-4f));
}

}  // namespace page_curl
