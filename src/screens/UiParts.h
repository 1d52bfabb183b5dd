#pragma once
// Small tools of the screen builders for the user interface: an element with its rectangle, a picture and
// a label in it. (Names and pictures are taken as views and made into strings once, where they are kept.)
#include <string>
#include <string_view>
#include <utility>

#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace screens::ui {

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
                              engine::Object& receiver, std::string method, engine::Arg arg = {},
                              int fontSize = 26) {
    engine::Object& o = Picture(w, parent, name, "HUD/Button", place, size).object();
    o.Add<engine::Button>().AddListener(receiver, std::move(method), std::move(arg));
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

}  // namespace screens::ui
