#pragma once
// Shared by the window tests: windows on SDL's dummy video driver with the software renderer, so they
// run without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/Window.h"

namespace sdltest {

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
