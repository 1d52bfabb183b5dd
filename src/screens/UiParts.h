#pragma once
// Small tools of the screen builders for the user interface: an element with its rectangle, a picture and
// a label in it, a button, and a prompt with its panel. (Names and pictures are taken as views and made
// into strings once, where they are kept.)
#include <string>
#include <string_view>
#include <utility>

#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace screens::ui {

// The engine's names that the tools and the builders using them write bare.
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The screen every builder lays out on, in canvas units.
inline constexpr engine::Vec2 kScreen{1280, 720};
// How long a prompt's panel takes to open or close.
inline constexpr float kClipSeconds = 0.4f;

// A child object with a rectangle of this size at this place in its parent.
inline engine::Object& Element(engine::World& w, engine::Object& parent, std::string_view name,
                               engine::Vec3 place, engine::Vec2 size, bool active = true) {
    engine::Object& o = w.Create(std::string(name), &parent, active);
    o.Add<engine::RectTransform>().size = size;
    o.SetLocalPosition(place);
    return o;
}

inline engine::Image& Picture(engine::World& w, engine::Object& parent, std::string_view name,
                              std::string_view sprite, engine::Vec3 place, engine::Vec2 size,
                              bool active = true) {
    auto& image = Element(w, parent, name, place, size, active).Add<engine::Image>();
    image.sprite = sprite;
    return image;
}

inline engine::Text& Label(engine::World& w, engine::Object& parent, std::string_view name,
                           engine::Vec3 place, engine::Vec2 size, std::string text = "", int fontSize = 28) {
    auto& label = Element(w, parent, name, place, size).Add<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

// A picture that shows and never catches a tap.
inline engine::Image& Icon(engine::World& w, engine::Object& parent, std::string_view name,
                           std::string_view sprite, engine::Vec3 place, engine::Vec2 size,
                           bool active = true) {
    engine::Image& icon = Picture(w, parent, name, sprite, place, size, active);
    icon.raycastTarget = false;
    return icon;
}

// A button with its caption, whose press calls the receiver's method of that name with the argument.
inline engine::Object& Button(engine::World& w, engine::Object& parent, std::string_view name,
                              engine::Vec3 place, engine::Vec2 size, std::string caption,
                              engine::Object& receiver, engine::MethodName method, engine::Arg arg = {},
                              int fontSize = 26) {
    engine::Object& o = Picture(w, parent, name, "HUD/Button", place, size).object();
    o.Add<engine::Button>().AddListener(receiver, method, std::move(arg));
    Label(w, o, "Text", {0, 0, 0}, size, std::move(caption), fontSize);
    return o;
}

// A clip that scales its object uniformly from one size to another.
inline engine::AnimClip ScaleClip(std::string name, float seconds, float from, float to) {
    engine::AnimClip clip;
    clip.name = std::move(name);
    clip.length = seconds;
    clip.scale = std::make_pair(engine::Vec3{from, from, from}, engine::Vec3{to, to, to});
    return clip;
}

// A prompt's close button, "X" at its panel's top right corner.
inline engine::Object& CloseButton(engine::World& w, engine::Object& panel, engine::Vec2 panelSize,
                                   engine::Object& receiver, engine::MethodName method) {
    return Button(w, panel, "Close_Btn", {panelSize.x / 2 - 44, panelSize.y / 2 - 44, 0}, {56, 56}, "X",
                  receiver, method, {}, 28);
}

// ---------------------------------------------------------------- prompts

// What every prompt is made of: a shade over the whole screen that dims what lies behind it, and a solid
// panel on it.
inline constexpr char kPromptShade[] = "HUD/Dim";
inline constexpr char kPromptPanel[] = "HUD/Panel";

// A prompt under `parent`, hidden until it is opened: its root is the shade, its first child the panel
// (named `panelName`, centred). Build a prompt after what it covers: a later sibling is drawn over the
// earlier ones and takes the taps first.
inline engine::Object& Prompt(engine::World& w, engine::Object& parent, std::string_view name,
                              engine::Vec2 panelSize, std::string_view panelName = "Panel",
                              engine::Vec2 screen = kScreen) {
    engine::Object& root = Picture(w, parent, name, kPromptShade, {0, 0, 0}, screen, false).object();
    Picture(w, root, panelName, kPromptPanel, {0, 0, 0}, panelSize);
    return root;
}

inline engine::Object& PromptPanel(engine::Object& prompt) { return *prompt.GetChild(0); }

// The opening and closing clips of a prompt's panel: it grows from `from` of its size (the opening clip
// plays by default) and shrinks back to it.
inline engine::Animation& PanelClips(engine::Object& panel, std::string clipIn, std::string clipOut,
                                     float inSeconds, float outSeconds, float from = 0.6f) {
    auto& clips = panel.Add<engine::Animation>();
    clips.AddClip(ScaleClip(std::move(clipIn), inSeconds, from, 1), true);
    clips.AddClip(ScaleClip(std::move(clipOut), outSeconds, 1, from));
    return clips;
}

// A prompt whose panel plays its opening clip (over `inSeconds`) and its closing clip (over kClipSeconds),
// growing from and shrinking back to `from` of its size; a prompt without clips when `clipIn` is null.
inline engine::Object& ClipPrompt(engine::World& w, engine::Object& parent, std::string_view name,
                                  engine::Vec2 panelSize, const char* clipIn, const char* clipOut,
                                  float inSeconds = kClipSeconds, float from = 0.6f,
                                  std::string_view panelName = "Panel") {
    engine::Object& root = Prompt(w, parent, name, panelSize, panelName, kScreen);
    if (clipIn) PanelClips(PromptPanel(root), clipIn, clipOut, inSeconds, kClipSeconds, from);
    return root;
}

}  // namespace screens::ui
