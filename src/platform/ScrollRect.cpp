/*
 * Moves a content object inside a viewport by drag, glide and spring. AxisOf measures both in the
 * space of the content's parent and yields the content positions at the two ends; the limits,
 * normalised positions and rubber band work from that. A drag places the content from positions
 * saved at its start, while Update samples where it goes; the release turns those samples into a
 * speed, which later Updates use up.
 */
#include "platform/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/World.h"

namespace engine {
namespace {

float& On(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a drag past an end stretches the content: less and less the further it goes.
float RubberDelta(float over, float view) {
    // An empty viewport would divide by zero. With view 100, an over of 100 gives (1 - 1/1.55) *
    // 100, about 35.5; the result approaches view as over grows, and takes the sign of over.
    if (view <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` toward `target` over about `smoothTime` seconds; `speed` is
// carried from call to call.
float SpringTo(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never past the target
        out = target;
        speed = 0;
    }
    return out;
}

}  // namespace

void ScrollRect::AddBeginDragListener(Object& receiver, MethodName method, Arg arg) {
    world().CheckListener(*this, receiver, method);
    namedListeners_.push_back({Ref<Object>(receiver), method});
    onBegin_.push_back(MessageTo(receiver, method, std::move(arg)));
}

void ScrollRect::AddEndDragListener(Object& receiver, MethodName method, Arg arg) {
    world().CheckListener(*this, receiver, method);
    namedListeners_.push_back({Ref<Object>(receiver), method});
    onEnd_.push_back(MessageTo(receiver, method, std::move(arg)));
}

void ScrollRect::ListNamedCalls(std::vector<NamedCall>& out) const {
    ListNamedListeners(namedListeners_, out);
}

void ScrollRect::Notify(const std::vector<std::function<void()>>& listeners) {
    auto copy = listeners;  // a listener may add more
    for (auto& f : copy) f();
}

// ---------------------------------------------------------------- geometry

Vec2 ScrollRect::ContentPosition() const { return content->localPosition().xy(); }

void ScrollRect::SetContentPosition(Vec2 p) {
    Vec3 l = content->localPosition();
    if (l.x != p.x || l.y != p.y) content->SetLocalPosition({p.x, p.y, l.z});
}

bool ScrollRect::AxisOf(int axis, Axis& out) const {
    Object* c = content.get();
    if (!c) return false;
    auto* rect = c->Get<RectTransform>();
    if (!rect) return false;
    const Object& view = viewport ? *viewport : object();
    UISystem& ui = world().ui();
    // The viewport's rectangle in the content's parent's space.
    Rect v = ui.RectOf(view);
    Object* space = c->parent();
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    // The parent may be turned against the viewport, so all four corners are converted and their
    // extent along the axis is used.
    for (Vec2 corner : {v.min, v.max, Vec2{v.min.x, v.max.y}, Vec2{v.max.x, v.min.y}}) {
        Vec3 p = space ? space->InverseTransformPoint({corner.x, corner.y, 0}) : Vec3{corner.x, corner.y, 0};
        lo = std::min(lo, On(p.xy(), axis));
        hi = std::max(hi, On(p.xy(), axis));
    }
    Vec3 s = c->localScale();
    float size = On(rect->size, axis) * std::abs(axis == 0 ? s.x : s.y);
    float pivot = On(rect->pivot, axis);
    float pos = On(ContentPosition(), axis);
    out.viewMin = lo;
    out.view = hi - lo;
    out.size = size;
    out.contentMin = pos - pivot * size;
    if (size >= out.view) {
        // With a window from 0 to 100, size 300 and pivot 0.5, lo is 100 - 150 = -50 (the high
        // edges meet) and hi is 0 + 150 = 150 (the low edges meet).
        out.lo = hi - (1 - pivot) * size;
        out.hi = lo + pivot * size;
    } else {  // smaller than the window: held where its pivot meets the window's same point
        out.lo = out.hi = lo + pivot * out.view;
    }
    return true;
}

Rect ScrollRect::positionRange() const {
    Axis x{}, y{};
    if (!AxisOf(0, x) || !AxisOf(1, y)) return {};
    return {{x.lo, y.lo}, {x.hi, y.hi}};
}

Vec2 ScrollRect::Offset(Vec2 position) const {
    Vec2 off;
    if (movementType == MovementType::Unrestricted) return off;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        Axis a{};
        if (!AxisOf(axis, a)) continue;
        float p = On(position, axis);
        // What to add to get back inside: with ends -50 and 150, a position of 170 gives -20. It
        // stays 0 inside the ends and on an axis switched off.
        On(off, axis) = std::clamp(p, a.lo, a.hi) - p;
    }
    return off;
}

float ScrollRect::NormalizedOn(int axis) const {
    Axis a{};
    if (!AxisOf(axis, a)) return 0;
    if (a.hi - a.lo <= 0.001f) return a.viewMin > a.contentMin ? 1.0f : 0.0f;
    // Counts down from hi, as the content moves low to show its high end: with ends -50 and 150,
    // position 150 gives 0 and position 50 gives 0.5.
    return Clamp01((a.hi - On(ContentPosition(), axis)) / (a.hi - a.lo));
}

void ScrollRect::SetNormalizedOn(int axis, float v) {
    Axis a{};
    if (!AxisOf(axis, a) || a.hi - a.lo <= 0.001f) return;
    Vec2 p = ContentPosition();
    On(p, axis) = a.hi - Clamp01(v) * (a.hi - a.lo);
    SetContentPosition(p);
}

Vec2 ScrollRect::PointerLocal(Vec2 screen) const {
    UISystem& ui = world().ui();
    Vec3 w;
    if (Canvas* c = ui.CanvasOf(object())) {
        Vec2 cp = ui.ScreenToCanvas(*c, screen);
        w = {cp.x, cp.y, 0};
    } else {
        w = ui.ScreenToWorld(screen);
    }
    Object* space = content ? content->parent() : nullptr;
    return (space ? space->InverseTransformPoint(w) : w).xy();
}

// ---------------------------------------------------------------- dragging

bool ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!content || !(horizontal || vertical)) return false;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = PointerLocal(e.pressScreen);  // the content follows the finger from where it went down
    contentStart_ = ContentPosition();
    // It stood still until this frame.
    track_.assign(1, {world().unscaledTime() - world().unscaledDeltaTime(), contentStart_});
    Notify(onBegin_);
    return true;
}

bool ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !content) return false;
    Vec2 d = PointerLocal(e.screen) - pointerStart_;
    Vec2 p = ContentPosition();
    // Counted from the drag's start, not from the last event, so a finger that went past an end
    // and came back finds the same point of the content under it.
    if (horizontal) p.x = contentStart_.x + d.x;
    if (vertical) p.y = contentStart_.y + d.y;
    Vec2 off = Offset(p);
    p = p + off;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            Axis a{};
            // p is at the end by now and off points back inside, so subtracting goes outwards:
            // with the end at 150 and view 100, a drag to 250 has off -100 and lands near 185.5.
            if (On(off, axis) != 0 && AxisOf(axis, a)) On(p, axis) -= RubberDelta(On(off, axis), a.view);
        }
    }
    SetContentPosition(p);
    return true;
}

bool ScrollRect::OnEndDrag(const PointerEvent&) {
    if (!dragging_) return false;
    dragging_ = false;
    // Released at the speed of the last tenth of a second: a finger held still releases without a glide.
    velocity_ = {};
    if (inertia && track_.size() >= 2 && track_.back().time > track_.front().time) {
        const auto &from = track_.front(), &to = track_.back();
        velocity_ = (to.position - from.position) * static_cast<float>(1 / (to.time - from.time));
        if (!horizontal) velocity_.x = 0;
        if (!vertical) velocity_.y = 0;
    }
    track_.clear();
    // Called last, so a speed that a listener sets, or a StopMovement, is not overwritten by the
    // release.
    Notify(onEnd_);
    return true;
}

void ScrollRect::OnDisable() {
    // The drag is cut short without a call to the end listeners; a later OnEndDrag finds no drag
    // and returns false.
    dragging_ = false;
    velocity_ = {};
    track_.clear();
}

// After the frame's drags, the glide and the hold at the ends, and the speed of a drag.
void ScrollRect::Update() {
    if (!content) return;
    float dt = world().unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 p = ContentPosition();
    Vec2 off = Offset(p);
    // A speed set on an axis switched off is dropped here; left in place, it would keep the block
    // below running every frame.
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    if (!dragging_ && (off != Vec2{} || velocity_ != Vec2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? horizontal : vertical)) continue;
            float& v = On(velocity_, axis);
            if (movementType == MovementType::Elastic && On(off, axis) != 0) {
                const float end = On(p, axis) + On(off, axis);
                On(p, axis) = SpringTo(On(p, axis), end, v, elasticity, dt);
                if (std::abs(end - On(p, axis)) < 0.05f) {  // there, to the eye: no endless creeping
                    On(p, axis) = end;
                    v = 0;
                }
            } else if (inertia) {
                // The power of dt makes the decay independent of frame length: at rate 0.25, two
                // half-second frames each halve the speed, just as one full second quarters it.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                On(p, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 back = Offset(p);
            p = p + back;
            if (back.x != 0) velocity_.x = 0;  // a glide stops at the end
            if (back.y != 0) velocity_.y = 0;
        }
        SetContentPosition(p);
    }
    // Sampled per frame, not per drag event, so a finger held still fills the track with one
    // position and releases at speed 0.
    if (dragging_) Track(p);
}

void ScrollRect::Track(Vec2 p) {
    const double now = world().unscaledTime();
    track_.push_back({now, p});
    while (track_.size() > 2 && track_[1].time <= now - kTrackSeconds) track_.erase(track_.begin());
}

}  // namespace engine
