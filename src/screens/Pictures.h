#pragma once
// A small tool of the screen builders: an object that shows a picture.
#include <string>
#include <string_view>

#include "platform/UI.h"
#include "platform/World.h"

namespace screens {

// A child (or root) object with a sprite renderer of the given picture, size and drawing order.
// (The name and the picture are made into strings once, where they are kept.)
inline engine::Object& Picture(engine::World& w, std::string_view name, engine::Object* parent,
                               std::string_view sprite, engine::Vec2 size, int order, bool active = true) {
    engine::Object& o = w.Create(std::string(name), parent, active);
    auto& picture = o.Add<engine::SpriteRenderer>();
    picture.sprite = sprite;
    picture.size = size;
    picture.sortingOrder = order;
    return o;
}

}  // namespace screens
