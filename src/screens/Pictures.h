#pragma once
// A small tool of the screen builders: an object that shows a picture.
#include <string>

#include "platform/UI.h"
#include "platform/World.h"

namespace screens {

// A child (or root) object with a sprite renderer of the given picture, size and drawing order.
inline engine::Object& Picture(engine::World& w, std::string name, engine::Object* parent, std::string sprite,
                               engine::Vec2 size, int order, bool active = true) {
    engine::Object& o = w.Create(std::move(name), parent, active);
    auto& picture = o.Add<engine::SpriteRenderer>();
    picture.sprite = std::move(sprite);
    picture.size = size;
    picture.sortingOrder = order;
    return o;
}

}  // namespace screens
