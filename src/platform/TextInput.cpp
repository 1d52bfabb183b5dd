/*
 * Edits a UTF-8 string from the frame's text edits while its field has the focus. Typed text and
 * SetText both pass through Insert, which does the filtering and capping, and Show then copies the
 * result to the label. The fields share one focus reference, so giving it to one takes it from
 * another. Update settles the focus before it applies edits.
 */
#include "platform/TextInput.h"

#include "platform/World.h"

namespace engine {
namespace {

Ref<TextInput> g_focus;

// The length of the valid UTF-8 sequence at the start of s, or 0 when it is not one.
size_t SequenceLength(std::string_view s) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    // Checks the bounds as well, so a sequence cut off at the end of s gives 0. s itself must not
    // be empty, as b(0) is read unchecked.
    auto tail = [&](size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    unsigned char c = b(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!tail(1) || !tail(2)) return 0;
        if (c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
        if (c == 0xED && b(1) >= 0xA0) return 0;  // a surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!tail(1) || !tail(2) || !tail(3)) return 0;
        if (c == 0xF0 && b(1) < 0x90) return 0;   // overlong
        if (c == 0xF4 && b(1) >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

int TextInput::CodePoints(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len = SequenceLength(s.substr(i));
        if (len) ++n;
        i += len ? len : 1;
    }
    return n;
}

// A field that is disabled or inactive does not count as focused, even while g_focus still refers
// to it.
TextInput* TextInput::Current() {
    TextInput* f = g_focus.get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

bool TextInput::focused() const { return Current() == this; }

void TextInput::Focus() {
    if (!isActiveAndEnabled() || !interactable || !world().ui().GroupsInteractable(object())) return;
    g_focus = this;
}

void TextInput::Unfocus() {
    if (g_focus.get() == this) g_focus.reset();
}

bool TextInput::OnPointerDown(const PointerEvent&) {
    // Update compares this frame number with the current one to tell a press on this field from a
    // press elsewhere.
    pressedFrame_ = world().frameCount();
    Focus();
    return true;
}

Text* TextInput::Label() const {
    if (Text* t = textComponent.get()) return t;
    Object* child = object().Child("Text");
    return child ? child->Get<Text>() : nullptr;
}

void TextInput::Show() {
    if (Text* t = Label()) {
        t->text = text_;
        t->keepEnd = true;
    }
}

void TextInput::Insert(std::string_view s) {
    // With no cap room is -1, so it neither counts down nor stops the loop. With a cap of 5 and 3
    // code points held it is 2; dropped characters use none of it.
    int room = characterLimit > 0 ? characterLimit - CodePoints(text_) : -1;
    for (size_t i = 0; i < s.size() && room != 0;) {
        size_t len = SequenceLength(s.substr(i));
        if (len == 0) {  // not UTF-8: dropped
            ++i;
            continue;
        }
        char c = s[i];
        bool lineBreak = len == 1 && (c == '\n' || c == '\r');
        bool control = len == 1 && static_cast<unsigned char>(c) < 0x20 && c != '\t' && !lineBreak;
        if (!control && (!lineBreak || multiLine)) {
            text_.append(s.substr(i, len));
            if (room > 0) --room;
        }
        i += len;
    }
}

void TextInput::Backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte: for 0xC3 0xA9 it moves from 0xA9 to
    // 0xC3 and erases both. This relies on Insert storing only whole sequences.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
}

// Does not call the change listeners; only Update does.
void TextInput::SetText(std::string_view utf8) {
    text_.clear();
    Insert(utf8);
    Show();
}

void TextInput::Update() {
    // A press elsewhere in this frame takes the focus away.
    if (focused() && world().input().pointerWentDown() && pressedFrame_ != world().frameCount()) Unfocus();
    if (!focused() || !interactable) return;
    const auto& edits = world().input().textEdits();
    if (edits.empty()) return;
    // Compared after all edits, so a letter typed and erased within one frame notifies nobody.
    std::string before = text_;
    for (const TextEdit& e : edits) {
        if (e.kind == TextEdit::Kind::Backspace)
            Backspace();
        else
            Insert(e.text);
    }
    if (text_ == before) return;
    Show();
    // Iterates over a copy, because a listener that adds another would otherwise change the vector
    // during the loop.
    auto listeners = onChange_;
    for (auto& f : listeners) f(text_);
}

}  // namespace engine
