#pragma once
// Keys, pointer presses and typed text as the frame loop sees them. The window (or a test) feeds events in;
// they take effect at the start of the next frame.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

enum class Key { Back, Count };

struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 screen;
};

// One edit of typed text: UTF-8 text to insert (as the window's text events give it, "\n" for the return
// key), or a backspace.
struct TextEdit {
    enum class Kind { Insert, Backspace };
    Kind kind;
    std::string text;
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
    // The key as if it were up: a press now held is not seen again (its release is nothing).
    void Forget(Key k) { down_[Index(k)] = held_[Index(k)] = up_[Index(k)] = false; }
    void ReleaseKey(Key k) { keyEvents_.push_back({k, false}); }
    void QueuePointer(PointerInput::Kind kind, Vec2 screen) { pointerEvents_.push_back({kind, screen}); }
    void QueueText(std::string utf8) { textQueue_.push_back({TextEdit::Kind::Insert, std::move(utf8)}); }
    void QueueBackspace() { textQueue_.push_back({TextEdit::Kind::Backspace, {}}); }
    // The text edits of this frame, in order; the focused text field takes them (see TextInput).
    const std::vector<TextEdit>& textEdits() const { return textEdits_; }
    // Whether a press went down in this frame's input step.
    bool pointerWentDown() const { return pointerWentDown_; }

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
        textEdits_.clear();
        if (!textQueue_.empty()) textEdits_.swap(textQueue_);
    }
    // Moves this frame's pointer events into `out`, which is empty, and tells whether there were any.
    bool TakePointerEvents(std::vector<PointerInput>& out) {
        pointerWentDown_ = false;
        if (pointerEvents_.empty()) return false;
        out.swap(pointerEvents_);
        for (auto& e : out) {
            pointer_ = e.screen;
            if (e.kind == PointerInput::Kind::Down) pointerHeld_ = pointerWentDown_ = true;
            if (e.kind == PointerInput::Kind::Up) pointerHeld_ = false;
        }
        return true;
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
    std::vector<TextEdit> textQueue_, textEdits_;
    Vec2 pointer_;
    bool pointerHeld_ = false;
    bool pointerWentDown_ = false;
};

}  // namespace engine
