#pragma once
// A text field the player types into. A tap on it (its object needs a Graphic, usually the field's
// Image) gives it the focus; a press anywhere else, disabling it or Unfocus() takes the focus away. Only
// one field has the focus at a time. While focused it takes the frame's typed text (Input::textEdits: the
// window's text events, any Unicode text in UTF-8) and backspaces, which remove one whole code point.
// Its text is shown in its label: the label's text is always the field's text, so the game may read
// either, and a text taller than the label shows its end, where the typing goes (Text::keepEnd). A length cap
// counts code points; text past it is dropped. Line breaks are kept only in a multi-line field; text that is
// not valid UTF-8 is dropped.
//
//     auto& field = inputObject.Add<engine::TextInput>();
//     field.textComponent = label.Get<engine::Text>();   // "BG/InputField/Text"
//     field.characterLimit = 500;
//     field.multiLine = true;
//     ...
//     game.Tap("Form/BG/InputField");                      // in a test: focus, then type
//     game.Type("Grüße 👋");
//     game.Backspace();
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UI.h"

namespace engine {

class TextInput : public Behaviour<TextInput> {
public:
    Ref<Text> textComponent;  // the label; empty: a Text on the child named "Text", if any
    int characterLimit = 0;   // the most code points; 0: no cap
    bool multiLine = false;
    bool interactable = true;

    const std::string& text() const { return text_; }
    // Sets the text (capped and checked as typed text is) and shows it.
    void SetText(std::string_view utf8);
    bool focused() const;
    void Focus();
    void Unfocus();
    // The field that has the focus now, if any.
    static TextInput* Current();

    // Called with the new text after every change by typing.
    void AddValueChangedListener(std::function<void(const std::string&)> f) {
        onChange_.push_back(std::move(f));
    }

    // Number of code points in UTF-8 text (invalid bytes are not counted).
    static int CodePoints(std::string_view utf8);

    void Start() override { Show(); }
    void Update() override;
    void OnDisable() override { Unfocus(); }
    bool OnPointerDown(const PointerEvent& e) override;

private:
    void Insert(std::string_view utf8);
    void Backspace();
    void Show();
    Text* Label() const;

    std::string text_;
    unsigned long long pressedFrame_ = 0;
    std::vector<std::function<void(const std::string&)>> onChange_;
};

}  // namespace engine
