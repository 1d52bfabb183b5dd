#pragma once
// Shared by the window tests: windows on SDL's dummy video driver with the software renderer, so they
// run without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/Math.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/Window.h"

namespace sdltest {

// A pixel of a captured picture (0 to 255 a channel).
struct Pixel {
    int r, g, b;
    // The window's empty background, give or take rounding.
    bool IsBackground() const {
        return std::abs(r - sdl::kBackground.r) < 4 && std::abs(g - sdl::kBackground.g) < 4 &&
               std::abs(b - sdl::kBackground.b) < 4;
    }
    // Within 40 of the colour in each channel.
    bool Near(engine::Color c) const {
        return std::abs(r - c.r * 255) < 40 && std::abs(g - c.g * 255) < 40 && std::abs(b - c.b * 255) < 40;
    }
};

inline std::unique_ptr<sdl::Window> OpenDummyWindow(int width = 1280, int height = 720) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::WindowOptions o;
    o.width = width;
    o.height = height;
    o.software = true;
    o.vsync = false;
    o.hidden = true;
    std::string why;
    auto w = sdl::Window::Open(o, &why);
    EXPECT_TRUE(w) << why;
    return w;
}

}  // namespace sdltest
