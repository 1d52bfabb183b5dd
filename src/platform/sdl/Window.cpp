#include "platform/sdl/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"
#include "platform/TextInput.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/sdl/Png.h"

namespace sdl {
namespace {

// The video drivers that put a window on a real display, in SDL's order of preference. The ones that
// draw nowhere (offscreen, dummy) are left out: asked for by name through SDL_VIDEODRIVER only.
std::string DisplayDrivers() {
    bool wayland = std::getenv("WAYLAND_DISPLAY") || std::getenv("XDG_RUNTIME_DIR");
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        std::string_view name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "wayland" && !wayland) continue;  // it would only complain that there is no session
        if (!list.empty()) list += ",";
        list += name;
    }
    return list;
}

bool IsBackKey(const SDL_Keysym& k) {
    return k.sym == SDLK_ESCAPE || k.sym == SDLK_AC_BACK || k.scancode == SDL_SCANCODE_AC_BACK;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<Window> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!std::getenv("SDL_VIDEODRIVER")) {
        std::string drivers = DisplayDrivers();
        if (drivers.empty()) return fail("no display");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());

    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : 0);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        std::string why = std::string("no window: ") + SDL_GetError();
        w.reset();
        return fail(why);
    }
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    Uint32 sync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!options.software)
        w->renderer_ =
            SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | sync);
    if (!w->renderer_) {
        std::string why = std::string("no renderer: ") + SDL_GetError();
        w.reset();
        return fail(why);
    }
    SDL_RendererInfo info;
    // The software renderer claims display sync but does not wait for it: the frame loop keeps time then.
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
        w->vsync_ = options.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
                    !(info.flags & SDL_RENDERER_SOFTWARE);
    w->painter_ = std::make_unique<Painter>(w->renderer_, *w->catalogue_, options.fonts);
    return w;
}

Window::~Window() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::Attach(engine::World& world) {
    design_ = world.ui().screenSize;
    std::weak_ptr<SpriteCatalogue> catalogue = catalogue_;
    world.ui().nativeSize = [catalogue](std::string_view path) {
        auto c = catalogue.lock();
        return c ? c->Resolve(path).nativeSize : engine::Vec2{100, 100};
    };
}

// ---------------------------------------------------------------- geometry

Letterbox Window::letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h), design_);
}

float Window::PixelsPerPoint() const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

engine::Vec2 Window::WindowToDesign(float x, float y) const {
    float k = PixelsPerPoint();
    return letterbox().ToDesign(x * k, y * k);
}

engine::Vec2 Window::DesignToWindow(engine::Vec2 design) const {
    float k = PixelsPerPoint();
    engine::Vec2 o = letterbox().ToOutput(design);
    return {o.x / k, o.y / k};
}

// ---------------------------------------------------------------- events

void Window::ReleaseBackIfDue(engine::World& world) {
    if (!backReleaseDue_ || (backPressedAt_ && *backPressedAt_ == world.frameCount())) return;
    world.input().ReleaseKey(engine::Key::Back);
    backReleaseDue_ = false;
    backPressedAt_.reset();
}

void Window::PumpEvents(engine::World& world) {
    ReleaseBackIfDue(world);
    // The pause state is settled once for the whole batch: a window that is hidden and shown again
    // within it (as some drivers do while the window is made) has not been away.
    batching_ = true;
    SDL_Event e;
    while (!world.quitRequested() && SDL_PollEvent(&e)) HandleEvent(e, world);
    batching_ = false;
    UpdatePause(world);
    UpdateTextInput();
}

void Window::UpdateTextInput() {
    // The system's text input (and its on-screen keyboard or input method) is on while a field has the
    // focus.
    const bool want = engine::TextInput::Current() != nullptr;
    if (want == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::HandleEvent(const SDL_Event& e, engine::World& world) {
    using Kind = engine::PointerInput::Kind;
    engine::Input& input = world.input();
    ReleaseBackIfDue(world);
    switch (e.type) {
        case SDL_QUIT:
            world.Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    world.Quit();
                    break;
                default:
                    break;
            }
            UpdatePause(world);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            UpdatePause(world);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            UpdatePause(world);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && IsBackKey(e.key.keysym)) {
                input.PressKey(engine::Key::Back);
                backPressedAt_ = world.frameCount();
            }
            // Editing keys of a text field, held ones repeating.
            if (e.key.keysym.sym == SDLK_BACKSPACE) input.QueueBackspace();
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.QueueText("\n");
            break;
        case SDL_TEXTINPUT:
            input.QueueText(e.text.text);
            break;
        case SDL_KEYUP:
            // A press and release between two frames still holds the key for one frame, so that the
            // game, which reads it once a frame, sees it.
            if (IsBackKey(e.key.keysym)) {
                if (backPressedAt_ && *backPressedAt_ == world.frameCount()) {
                    backReleaseDue_ = true;
                } else {
                    input.ReleaseKey(engine::Key::Back);
                    backPressedAt_.reset();
                }
            }
            break;
        // The mouse; presses that SDL makes up from touches come as finger events too and are skipped here.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger_) {
                engine::Vec2 p =
                    WindowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (letterbox().Contains(p)) {  // a press on the bars is nothing
                    mouseHeld_ = true;
                    input.QueuePointer(Kind::Down, p);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseHeld_)
                input.QueuePointer(Kind::Move, WindowToDesign(static_cast<float>(e.motion.x),
                                                              static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseHeld_) {
                mouseHeld_ = false;
                input.QueuePointer(
                    Kind::Up, WindowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        // Touches: the first finger down is the pointer until it lifts. Positions are shares of the window.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            engine::Vec2 p =
                WindowToDesign(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            if (e.type == SDL_FINGERDOWN) {
                if (finger_ || mouseHeld_ || !letterbox().Contains(p)) break;
                finger_ = e.tfinger.fingerId;
                input.QueuePointer(Kind::Down, p);
            } else if (finger_ && *finger_ == e.tfinger.fingerId) {
                input.QueuePointer(e.type == SDL_FINGERUP ? Kind::Up : Kind::Move, p);
                if (e.type == SDL_FINGERUP) finger_.reset();
            }
            break;
        }
        default:
            break;
    }
}

void Window::UpdatePause(engine::World& world) {
    if (batching_ || world.quitRequested()) return;
    bool paused = minimised_ || !focused_ || background_;
    if (paused != world.applicationPaused()) world.SetApplicationPaused(paused);
}

// ---------------------------------------------------------------- frames

void Window::Present(engine::World& world) {
    design_ = world.ui().screenSize;
    painter_->Draw(world, letterbox());
    SDL_RenderPresent(renderer_);
}

void Window::Run(engine::World& world) {
    Attach(world);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!world.quitRequested()) {
        PumpEvents(world);
        if (world.quitRequested()) break;
        if (world.applicationPaused()) {  // nothing runs while the game is away; wait for the next event
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double seconds = static_cast<double>(now - last) / frequency;
        last = now;
        world.Step(static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(kMaxFrameSeconds))));
        if (world.quitRequested()) break;
        Present(world);
        if (!vsync_) {  // no display sync to wait for: keep to about 60 frames a second
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
    }
}

std::vector<uint8_t> Window::Capture(engine::World& world, int* width, int* height) {
    design_ = world.ui().screenSize;
    int w = static_cast<int>(std::lround(design_.x)), h = static_cast<int>(std::lround(design_.y));
    std::vector<uint8_t> pixels;
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        engine::Debug::LogError(std::string("screenshot: no drawing target: ") + SDL_GetError());
        if (target) SDL_DestroyTexture(target);
        return pixels;
    }
    // Drawn twice: in the first frame that shows a picture, it may still be drawn scaled from another
    // of its look (see Painter); the second shows every picture as it stays.
    const Letterbox box = Letterbox::Fit(static_cast<float>(w), static_cast<float>(h), design_);
    painter_->Draw(world, box);
    painter_->Draw(world, box);
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        engine::Debug::LogError(std::string("screenshot: pixels not read: ") + SDL_GetError());
        pixels.clear();
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    if (width) *width = pixels.empty() ? 0 : w;
    if (height) *height = pixels.empty() ? 0 : h;
    return pixels;
}

bool Window::Screenshot(engine::World& world, const std::string& path, std::string* error) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = Capture(world, &w, &h);
    if (pixels.empty()) {
        if (error) *error = "nothing drawn";
        return false;
    }
    return WritePng(path, w, h, pixels, error);
}

}  // namespace sdl
