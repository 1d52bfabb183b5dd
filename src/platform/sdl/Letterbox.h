#pragma once
// Where the design resolution sits inside a window of any size: scaled to fit, centred, with bars on
// the two sides that are left over. Output pixels have their origin top left; design coordinates have
// theirs bottom left.
#include <algorithm>

#include "platform/Math.h"

namespace sdl {

struct Letterbox {
    engine::Vec2 design{1280, 720};
    float x = 0, y = 0;  // top left of the picture, output pixels
    float scale = 1;     // output pixels per design pixel

    static Letterbox Fit(float outputWidth, float outputHeight, engine::Vec2 design) {
        Letterbox b;
        b.design = design;
        if (design.x <= 0 || design.y <= 0 || outputWidth <= 0 || outputHeight <= 0) return b;
        b.scale = std::min(outputWidth / design.x, outputHeight / design.y);
        b.x = (outputWidth - design.x * b.scale) / 2;
        b.y = (outputHeight - design.y * b.scale) / 2;
        return b;
    }
    float width() const { return design.x * scale; }
    float height() const { return design.y * scale; }

    engine::Vec2 ToDesign(float px, float py) const {
        return {(px - x) / scale, design.y - (py - y) / scale};
    }
    engine::Vec2 ToOutput(engine::Vec2 d) const { return {x + d.x * scale, y + (design.y - d.y) * scale}; }
    bool Contains(engine::Vec2 d) const { return d.x >= 0 && d.y >= 0 && d.x <= design.x && d.y <= design.y; }
};

}  // namespace sdl
