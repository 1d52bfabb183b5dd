#pragma once
// The window the drawing benchmarks draw in: SDL's dummy video driver, the software renderer, no vsync,
// hidden, 1280 x 720.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/Window.h"

namespace bench_window {

inline sdl::WindowOptions Options() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::WindowOptions options;
    options.software = true;
    options.vsync = false;
    options.hidden = true;
    return options;
}

// The window, or nothing with the benchmark marked skipped and why.
inline std::unique_ptr<sdl::Window> Open(benchmark::State& state) {
    std::string why;
    auto window = sdl::Window::Open(Options(), &why);
    if (!window) state.SkipWithError(("no window: " + why).c_str());
    return window;
}

}  // namespace bench_window
