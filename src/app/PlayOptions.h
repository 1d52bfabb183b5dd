#pragma once
// The play command's options, read from its arguments. A bad argument is refused with an error that names
// it and says what the option takes.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/Levels.h"

namespace play {

// Frames run when no --frames step is given: headless, and before a screenshot.
inline constexpr int kDefaultHeadlessFrames = 600;
inline constexpr int kDefaultScreenshotFrames = 60;
// The most a --frames or --end-play step takes, and the farthest a --drag moves (design pixels).
inline constexpr int kMostFrames = 10000000;
inline constexpr int kMostCoins = 1000000000;
inline constexpr int kMostDrag = 4000;

struct Step {
    enum class Kind { Frames, Tap, EndPlay, Type, Drag };
    Kind kind = Kind::Frames;
    int count = 0;       // frames, or coins
    std::string path;    // the object tapped or pressed, or the text typed
    int dx = 0, dy = 0;  // how far a drag moves, in design pixels (y up)
};

struct Options {
    bool headless = false;
    std::string screenshot;
    int level = 1;
    bool levelGiven = false;       // --level was given: the run starts on that kitchen
    std::string screen;            // empty: the first screen, or the kitchen of the level given
    std::optional<uint64_t> seed;  // the random draws' seed; without one, each run draws its own
    std::vector<Step> steps;
};

namespace detail {

// The value after `option` (which ends with '='), when `arg` starts with it.
inline bool ValueOf(std::string_view arg, std::string_view option, std::string_view& value) {
    if (!arg.starts_with(option)) return false;
    value = arg.substr(option.size());
    return true;
}

// A decimal number in its one written form: digits without leading zeros, and a '-' only before a
// number below 0 (so neither "01" nor "-0").
template <class T>
bool Written(std::string_view text, T& out) {
    T n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || ptr != end || std::to_string(n) != text) return false;
    out = n;
    return true;
}

// A number from `min` to `max`, written as above.
inline bool Number(std::string_view text, long min, long max, int& out) {
    long n = 0;
    if (!Written(text, n) || n < min || n > max) return false;
    out = static_cast<int>(n);
    return true;
}

inline std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace detail

// Reads the arguments that follow the program's name into `o`. False, with `error` naming the argument or
// value it cannot take, on the first bad one.
inline bool ParseOptions(const std::vector<std::string_view>& args, Options& o, std::string& error) {
    using detail::Number;
    using detail::Quoted;
    using detail::ValueOf;
    for (std::string_view a : args) {
        std::string_view v;
        Step step;
        if (a == "--headless") {
            o.headless = true;
        } else if (ValueOf(a, "--frames=", v)) {
            if (!Number(v, 0, kMostFrames, step.count)) {
                error = "--frames takes a number of frames from 0 to " + std::to_string(kMostFrames) +
                        ", not " + Quoted(v);
                return false;
            }
            o.steps.push_back(step);
        } else if (ValueOf(a, "--tap=", v)) {
            if (v.empty()) {
                error = "--tap takes the path of an object, not an empty one";
                return false;
            }
            step.kind = Step::Kind::Tap;
            step.path = v;
            o.steps.push_back(step);
        } else if (ValueOf(a, "--type=", v)) {
            if (v.empty()) {
                error = "--type takes the text to type, not an empty one";
                return false;
            }
            step.kind = Step::Kind::Type;
            step.path = v;
            o.steps.push_back(step);
        } else if (ValueOf(a, "--end-play=", v)) {
            step.kind = Step::Kind::EndPlay;
            if (!Number(v, 0, kMostCoins, step.count)) {
                error =
                    "--end-play takes coins from 0 to " + std::to_string(kMostCoins) + ", not " + Quoted(v);
                return false;
            }
            o.steps.push_back(step);
        } else if (ValueOf(a, "--drag=", v)) {
            // PATH:DX,DY
            const std::size_t colon = v.rfind(':');
            const std::size_t comma = colon == std::string_view::npos ? colon : v.find(',', colon);
            if (colon == std::string_view::npos || colon == 0 || comma == std::string_view::npos ||
                !Number(v.substr(colon + 1, comma - colon - 1), -kMostDrag, kMostDrag, step.dx) ||
                !Number(v.substr(comma + 1), -kMostDrag, kMostDrag, step.dy)) {
                error =
                    "--drag takes PATH:DX,DY, an object's path and how far to move from it in design pixels "
                    "(each from -" +
                    std::to_string(kMostDrag) + " to " + std::to_string(kMostDrag) + "), not " + Quoted(v);
                return false;
            }
            step.kind = Step::Kind::Drag;
            step.path = v.substr(0, colon);
            o.steps.push_back(step);
        } else if (ValueOf(a, "--screenshot=", v)) {
            if (v.empty()) {
                error = "--screenshot takes a file name, not an empty one";
                return false;
            }
            o.screenshot = v;
        } else if (ValueOf(a, "--level=", v)) {
            if (!Number(v, 1, Levels::kMapLevels, o.level)) {
                error = "--level takes a level of the map, from 1 to " + std::to_string(Levels::kMapLevels) +
                        ", not " + Quoted(v);
                return false;
            }
            o.levelGiven = true;
        } else if (ValueOf(a, "--seed=", v)) {
            uint64_t seed = 0;
            if (!detail::Written(v, seed)) {
                error =
                    "--seed takes a number from 0 to " + std::to_string(UINT64_MAX) + ", not " + Quoted(v);
                return false;
            }
            o.seed = seed;
        } else if (ValueOf(a, "--screen=", v)) {
            if (v.empty()) {
                error = "--screen takes the name of a screen, not an empty one";
                return false;
            }
            o.screen = v;
        } else {
            error = "unknown argument " + Quoted(a);
            return false;
        }
    }
    if (o.headless && !o.screenshot.empty()) {
        error = "--headless draws nothing, so it takes no --screenshot (a screenshot run needs no display)";
        return false;
    }
    bool frames = false;
    for (const Step& s : o.steps) frames = frames || s.kind == Step::Kind::Frames;
    if (!frames) {
        const int count = o.headless ? kDefaultHeadlessFrames : kDefaultScreenshotFrames;
        o.steps.insert(o.steps.begin(), Step{Step::Kind::Frames, count, {}});
    }
    return true;
}

}  // namespace play
