#pragma once
// Keys and pointer presses as the frame loop sees them. The window (or a test) feeds events in; they take
// effect at the start of the next frame.
#include <vector>

#include "platform/Math.h"

namespace engine {

enum class Key { Back, Count };

struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 screen;
};

class Input {
public:
    // Pressed during this frame / held down now / released during this frame.
    bool GetKeyDown(Key k) const { return down_[Index(k)]; }
    bool GetKey(Key k) const { return held_[Index(k)]; }
    bool GetKeyUp(Key k) const { return up_[Index(k)]; }
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }

    void PressKey(Key k) { keyEvents_.push_back({k, true}); }
    void ReleaseKey(Key k) { keyEvents_.push_back({k, false}); }
    void QueuePointer(PointerInput::Kind kind, Vec2 screen) { pointerEvents_.push_back({kind, screen}); }

    // The frame loop's side.
    void BeginFrame() {
        for (int i = 0; i < static_cast<int>(Key::Count); ++i) down_[i] = up_[i] = false;
        for (auto& e : keyEvents_) {
            int i = Index(e.key);
            if (e.down && !held_[i]) down_[i] = true;
            if (!e.down && held_[i]) up_[i] = true;
            held_[i] = e.down;
        }
        keyEvents_.clear();
    }
    std::vector<PointerInput> TakePointerEvents() {
        std::vector<PointerInput> out;
        out.swap(pointerEvents_);
        for (auto& e : out) {
            pointer_ = e.screen;
            if (e.kind == PointerInput::Kind::Down) pointerHeld_ = true;
            if (e.kind == PointerInput::Kind::Up) pointerHeld_ = false;
        }
        return out;
    }

private:
    struct KeyEvent {
        Key key;
        bool down;
    };
    static int Index(Key k) { return static_cast<int>(k); }
    bool down_[static_cast<int>(Key::Count)] = {};
    bool held_[static_cast<int>(Key::Count)] = {};
    bool up_[static_cast<int>(Key::Count)] = {};
    std::vector<KeyEvent> keyEvents_;
    std::vector<PointerInput> pointerEvents_;
    Vec2 pointer_;
    bool pointerHeld_ = false;
};

}  // namespace engine
