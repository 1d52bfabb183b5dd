#pragma once
// A clipping mask for the user interface: the children of an object with an enabled RectMask (and their
// children) are drawn only inside the object's rectangle, turned with the object when it is rotated, and
// taps outside the rectangle do not reach them. Masks inside masks clip to their overlap. The mask's own
// object is not clipped by itself: give it no Image, or a clear one, when the frame should not show. A
// padding moves the clip's edges inwards, so that a framed picture's children stay clear of its frame.
//
//     auto& viewport = world.Create("Viewport", &strip);
//     viewport.Add<engine::RectTransform>().size = {1280, 420};
//     viewport.Add<engine::RectMask>();          // the items under it show only in those 1280 x 420
//
//     field.Add<engine::RectMask>().padding = {15, 20};   // clear of the field's rim
//
//     clippingPlane.Add<engine::RectMask>();     // a turned page cut along the plane's edges
//     clippingPlane.SetLocalRotation(-35);
#include <array>

#include "platform/UI.h"

namespace engine {

class RectMask : public Behaviour<RectMask> {
public:
    // How far the clip's left and right edges (x) and its bottom and top edges (y) lie inside the
    // rectangle, in the object's own units (scaled with it).
    Vec2 padding{0, 0};

    // The clip's rectangle before the turn, in the units of the space it lives in.
    Rect Clip() const;
    // The rectangle's corners in the units of the space it lives in (canvas units under a canvas),
    // turned with the object: bottom left, bottom right, top right, top left before the turn.
    std::array<Vec2, 4> Corners() const;
    // Whether a point, in the same units, lies inside the turned rectangle.
    bool Contains(Vec2 point) const;
    // Whether `o` has an enabled mask that keeps the point (in its space's units) from its children.
    static bool ClipsOut(const Object& o, Vec2 point) {
        if (!(o.marks() & kRectMaskMark)) return false;  // never had one
        auto* m = o.Get<RectMask>();
        return m && m->enabled() && !m->Contains(point);
    }
    unsigned objectMarks() const override { return kRectMaskMark; }
};

}  // namespace engine
