/*
 * Shrinks the object's rectangle by the scaled padding and handles its turn about the object's
 * position: Corners turns the rectangle forwards, while Contains turns the point back and tests it
 * against the unturned rectangle.
 */
#include "platform/RectMask.h"

#include <cmath>
#include <numbers>

#include "platform/World.h"

namespace engine {

Rect RectMask::Clip() const {
    Rect r = world().ui().RectOf(object());
    const Vec3 s = object().lossyScale();
    const Vec2 q = object().squash();
    // The absolute values keep a mirrored object's padding pointing inwards: padding 15 at scale
    // -2 and squash 1 insets by 30.
    const Vec2 inset{padding.x * std::abs(s.x * q.x), padding.y * std::abs(s.y * q.y)};
    return {r.min + inset, r.max - inset};
}

std::array<Vec2, 4> RectMask::Corners() const {
    Rect r = Clip();
    Vec2 c = object().position().xy();
    float rad = object().rotation() * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    auto turn = [&](Vec2 p) {
        Vec2 d = p - c;
        return Vec2{c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
    };
    return {turn(r.min), turn({r.max.x, r.min.y}), turn(r.max), turn({r.min.x, r.max.y})};
}

bool RectMask::Contains(Vec2 p) const {
    Rect r = Clip();
    Vec2 c = object().position().xy();
    float rad = -object().rotation() * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vec2 d = p - c;
    return r.Contains({c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs});
}

}  // namespace engine
