#pragma once
// The game's window: a resizable SDL2 window whose picture is the design resolution, scaled to fit and
// letterboxed; the frame loop stepped with the real frame time; mouse and touch as taps in design
// coordinates (drags too: a press, its moves and its release), typed text (the system's text input,
// on while a text field has the focus), backspace and return for text fields, Escape and the Android back
// key as the back key (held for at least one frame),
// minimise, focus loss and the background as application pause, closing as quit; and screenshots to PNG
// files (with the dummy video driver too).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/SpriteCatalogue.h"

namespace engine {
class World;
}

namespace sdl {

struct WindowOptions {
    std::string title = "Velmorra";
    int width = 1280, height = 720;
    bool software = false;  // the software renderer (screenshots and tests)
    bool vsync = true;
    bool hidden = false;
    FontFiles fonts;
};

// The longest frame the world is stepped by; a longer pause (a dragged window, a breakpoint) counts as this.
inline constexpr float kMaxFrameSeconds = 1.0f / 15;

class Window {
public:
    // Opens the window, or returns null with the reason. Unless SDL_VIDEODRIVER says otherwise, only the
    // drivers that show a real window are tried, so a machine without a display gets null.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {}, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Gives the world the pictures' own sizes (for Image::SetNativeSize).
    void Attach(engine::World& world);

    // Hands every pending window event to the world. Pause follows where the batch ends: a window hidden
    // and shown again within one batch has not been away.
    void PumpEvents(engine::World& world);
    // One event.
    void HandleEvent(const SDL_Event& event, engine::World& world);
    // Draws the world and shows it.
    void Present(engine::World& world);
    // Runs frames until the world quits: events, a step of the real frame time, drawing.
    void Run(engine::World& world);

    // The world drawn at the design resolution, as RGBA rows top to bottom.
    std::vector<uint8_t> Capture(engine::World& world, int* width, int* height);
    // The same, written to a PNG file.
    bool Screenshot(engine::World& world, const std::string& path, std::string* error = nullptr);

    // Where the design picture sits in the window now, in output pixels.
    Letterbox letterbox() const;
    // Window coordinates (as mouse events give them) to design coordinates and back.
    engine::Vec2 WindowToDesign(float x, float y) const;
    engine::Vec2 DesignToWindow(engine::Vec2 design) const;

    SpriteCatalogue& catalogue() { return *catalogue_; }
    Painter& painter() { return *painter_; }
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    Window() = default;
    void UpdatePause(engine::World& world);
    void UpdateTextInput();
    void ReleaseBackIfDue(engine::World& world);
    float PixelsPerPoint() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    engine::Vec2 design_{1280, 720};
    std::shared_ptr<SpriteCatalogue> catalogue_ = std::make_shared<SpriteCatalogue>();
    std::unique_ptr<Painter> painter_;
    bool mouseHeld_ = false;
    std::optional<SDL_FingerID> finger_;
    bool minimised_ = false, focused_ = true, background_ = false;
    bool batching_ = false;
    std::optional<unsigned long long> backPressedAt_;  // the frame count when the back key went down
    bool backReleaseDue_ = false;
};

}  // namespace sdl
