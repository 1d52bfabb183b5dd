/*
 * Puts particle effects in front or behind, turns an object by dragging, and sets whether a canvas
 * group catches taps. The dial can be driven by pointer events on its own element or by
 * CircleTouchStart and CircleTouchEnd; both ways meet in Begin and End, which record the drag's
 * state and leave the rotation alone. The turning happens in Update, which reads the pointer
 * afresh while istouch is set and hands it to Turn.
 */
#include "kitchen/VisualUtilities.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace {

std::string Describe(engine::Vec3 p) {
    // Three floats near their largest value need more than 95 characters; snprintf then cuts the
    // text short instead of writing past the buffer.
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

}  // namespace

// ---------------------------------------------------------------- particle layer

engine::Ref<PartcleLayer> PartcleLayer::instance;

void PartcleLayer::Awake() {
    instance = this;
    SetOrder(kFrontOrder);
}

void PartcleLayer::ParticleLayerDown() {
    const engine::Object* parent = object().parent();
    engine::Debug::Log("Particle Name " + (parent ? parent->name() : std::string()));
    SetOrder(kBackOrder);
}

void PartcleLayer::ParticleLayerUp() { SetOrder(kFrontOrder); }

void PartcleLayer::SetOrder(int order) {
    auto apply = [order](const engine::Object& o) {
        // An object without a particle effect is left as it is.
        if (auto* renderer = o.Get<engine::ParticleRenderer>()) {
            renderer->sortingOrder = order;
            renderer->sortingLayerName = kLayer;
        }
    };
    apply(object());
    for (int i = 0; i < object().childCount(); ++i) apply(*object().GetChild(i));
}

// ---------------------------------------------------------------- dial

engine::Vec2 CircleTouch::Pointer() const { return world().input().pointerPosition(); }

void CircleTouch::CircleTouchStart() { Begin(Pointer()); }

void CircleTouch::CircleTouchEnd() { End(Pointer()); }

bool CircleTouch::OnPointerDown(const engine::PointerEvent& e) {
    Begin(e.screen);
    return true;
}

bool CircleTouch::OnPointerUp(const engine::PointerEvent& e) {
    End(e.screen);
    return true;
}

void CircleTouch::Begin(engine::Vec2 pointer) {
    istouch = true;
    Start_Pos = {pointer.x, pointer.y, 0};
    engine::Debug::Log("Start Pos " + Describe(Start_Pos));
}

void CircleTouch::End(engine::Vec2 pointer) {
    istouch = false;
    isStop = true;
    // Noting the frame keeps isStop set through an Update still to come in this one: after a drag
    // that ended in frame 100, an idle Update clears it from frame 101 on.
    stopFrame_ = world().frameCount();
    engine::Debug::Log("End Pos " + Describe({pointer.x, pointer.y, 0}));
}

void CircleTouch::Update() {
    if (!istouch) {
        if (world().frameCount() > stopFrame_) isStop = false;
        return;
    }
    // A pointer level with the start turns nothing, however far sideways it has moved.
    if (const engine::Vec2 p = Pointer(); p.y > Start_Pos.y) Turn(p, -1);
    if (const engine::Vec2 p = Pointer(); p.y < Start_Pos.y) Turn(p, +1);
}

void CircleTouch::Turn(engine::Vec2 pointer, float sign) {
    // A distance has no sign, so the caller gives the direction. A pointer 100 pixels straight
    // above the start gives d = 5 and a turn of -5; held still there, the next frame finds d equal
    // to prev and adds nothing.
    const float d = (engine::Vec3{pointer.x, pointer.y, 0} - Start_Pos).magnitude() / kPixelsPerDegree;
    if (d == prev) return;
    object().SetLocalRotation(object().localRotation() + sign * d);
    prev = d;
}

// ---------------------------------------------------------------- tap-through group

void IgnoreTransparentArea::Awake() {
    auto* group = object().Get<engine::CanvasGroup>();
    if (group == nullptr) {
        engine::Debug::LogWarning("\"" + object().name() + "\" has no canvas group to set");
        return;
    }
    // The comparison is exact, so a group at alpha 0.99 still catches taps.
    group->blocksRaycasts = group->alpha != 1;
}
