#pragma once
// The geometry of the recipe book's page curl, as plain functions of points in the local space of the
// book's rectangle (only x and y take part; z is kept at 0). A page corner dragged by the finger is kept
// on the book: within one page width of the spine's bottom and within the page's diagonal of the spine's
// top. The fold is the line halfway between the dragged corner and the book's corner it came from; where
// it meets the bottom edge (never across the spine) the turning page is cut, by a rectangle turned along
// the fold, and the page beneath shows through a second rectangle on the other side of the fold.
#include <array>
#include <functional>

#include "platform/Math.h"

namespace page_curl {

// The two directions of a turn: the right page's corner dragged to the left (to the next spread), or the
// left page's corner to the right (to the previous spread).
enum class FlipMode { RightToLeft = 0, LeftToRight = 1 };

inline constexpr float kRadToDeg = 57.29578f;

struct Geometry {
    engine::Vec3 sb;        // the spine's bottom
    engine::Vec3 st;        // the spine's top
    engine::Vec3 ebr;       // the right page's bottom corner
    engine::Vec3 ebl;       // the left page's bottom corner
    float radius1 = 0;      // from the spine's bottom to the right page's corner
    float radius2 = 0;      // the page's diagonal
    engine::Vec2 clipSize;  // of both clipping rectangles and both shadows
};

// The geometry of a book's rectangle of this size whose centre lies at `centre` (world), on a canvas of
// this scale factor; `toLocal` turns a world point into the rectangle's local space.
Geometry Compute(engine::Vec2 size, float scaleFactor, engine::Vec3 centre,
                 const std::function<engine::Vec3(engine::Vec3)>& toLocal);

// The corner point drawn for a follow point: the follow point itself, kept within radius1 of the spine's
// bottom, then within radius2 of the spine's top.
engine::Vec3 CornerPosition(const Geometry& g, engine::Vec3 follow);

// The fold's x on the bottom edge, held at the spine's when it would lie on the other side of it than
// the book corner.
float NormalizeT1X(float t1x, engine::Vec3 bookCorner, engine::Vec3 sb);

// The fold for a corner point dragged from a book corner: t1 (out) is where the fold meets the bottom
// edge; the result is the direction, in degrees, from the midpoint of the corner and the book corner to
// t1.
float FoldAngle(const Geometry& g, engine::Vec3 corner, engine::Vec3 bookCorner, engine::Vec3& t1);

// The turn of the clipping rectangles about the view axis, in degrees, for a fold angle.
inline float ClipRotation(FlipMode mode, float foldAngle) {
    if (mode == FlipMode::RightToLeft) return (foldAngle < -90 ? foldAngle : foldAngle - 180) + 90;
    return (foldAngle < 0 ? foldAngle + 180 : foldAngle) - 90;
}

// The turn of the turning page, in degrees: its bottom edge runs from the corner point toward t1.
float PageRotation(FlipMode mode, engine::Vec3 corner, engine::Vec3 t1);

// The corners of a rectangle of this size and pivot placed with its pivot at `at` and turned by `degrees`
// about it: bottom left, bottom right, top right, top left before the turn.
std::array<engine::Vec2, 4> RectCorners(engine::Vec2 at, engine::Vec2 size, engine::Vec2 pivot,
                                        float degrees);
// Whether a point lies inside such a turned rectangle (corners as RectCorners gives them).
bool Inside(const std::array<engine::Vec2, 4>& corners, engine::Vec2 point);

// Where a released page goes: true when it completes the turn (the corner is nearer the book corner it
// is heading for, or as near), false when it falls back.
bool CompletesTurn(FlipMode mode, engine::Vec3 corner, const Geometry& g);

// The steps of a stepped tween: the whole part of its length over the step's time.
int TweenSteps(float duration, float stepSeconds);

}  // namespace page_curl
