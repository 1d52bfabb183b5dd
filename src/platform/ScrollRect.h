#pragma once
// A scroll view that the player drags: a content object moved inside a viewport, horizontally and/or
// vertically, that keeps gliding after a flick (its speed decaying) and is held at the ends.
//
// The content is a child of the viewport (or of the scroll view's own object when no viewport is set) and
// has a RectTransform; its position is its local position. An instantiated copy of a scroll view still
// points at the original's content and viewport: set them afresh. The viewport's rectangle is the window it
// is seen through: put a RectMask on it to clip the content, and an Image (a clear one will do) on it so that
// presses between the items reach the scroll view. Presses on items inside (buttons) still drag the view:
// a press that moves past the drag threshold is a drag, and a drag the view took is no button press.
//
// Positions are kept inside the ends after every frame, when not dragging: at once (Clamped), by a quick
// spring (Elastic: a drag past an end stretches, then springs back), or not at all (Unrestricted). This
// holds for positions that the game sets itself too: keep those inside the ends.
//
// The normalised position is 0 at the left or bottom end (the content's left or bottom edge on the
// viewport's) and 1 at the right or top end, on each axis; a content no larger than the viewport along an
// axis has no scrolling there (its position stays put by its pivot).
//
// Disabling the component locks it: drags no longer reach it and a glide stops. Listeners hear a drag
// begin and end (the end when the pointer lifts; a glide may go on after it).
//
//     auto& view = strip.Add<engine::ScrollRect>();
//     view.content = &mapContent;               // a child of `strip`, 6058 units wide
//     view.horizontal = true;
//     view.vertical = false;
//     view.AddEndDragListener(carousel, VELMORRA_METHOD(Carousel, SetScrollPosition));
//     view.SetHorizontalNormalizedPosition(0.5f);
//     view.SetEnabled(false);                   // locked while the van drives
#include <functional>
#include <string>
#include <vector>

#include "platform/UI.h"

namespace engine {

class ScrollRect : public Behaviour<ScrollRect> {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<Object> content;
    Ref<Object> viewport;  // empty: this object
    bool horizontal = false, vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;          // Elastic: about how long (seconds) the spring back takes
    bool inertia = true;              // glide on after a drag, at the speed of its last tenth of a second
    float decelerationRate = 0.135f;  // the share of its speed a glide keeps after one second

    // The content's speed now, in its parent's units a second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition() const { return {NormalizedOn(0), NormalizedOn(1)}; }
    void SetNormalizedPosition(Vec2 n) {
        SetNormalizedOn(0, n.x);
        SetNormalizedOn(1, n.y);
    }
    float horizontalNormalizedPosition() const { return NormalizedOn(0); }
    float verticalNormalizedPosition() const { return NormalizedOn(1); }
    // Clamped to 0..1; nothing happens along an axis without scrolling.
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }

    // The content positions (its local x and y) between the two ends, lowest first.
    Rect positionRange() const;

    void AddBeginDragListener(std::function<void()> f) { onBegin_.push_back(std::move(f)); }
    void AddEndDragListener(std::function<void()> f) { onEnd_.push_back(std::move(f)); }
    // Calls the named method on the receiver's components, as a button's listener does.
    void AddBeginDragListener(Object& receiver, MethodName method, Arg arg = {});
    void AddEndDragListener(Object& receiver, MethodName method, Arg arg = {});
    void ListNamedCalls(std::vector<NamedCall>& out) const override;
    unsigned objectMarks() const override { return kNamedCallsMark; }

    void Update() override;
    void OnDisable() override;
    bool OnBeginDrag(const PointerEvent& e) override;
    bool OnDrag(const PointerEvent& e) override;
    bool OnEndDrag(const PointerEvent& e) override;

private:
    struct Axis {
        float lo, hi;         // content positions at the two ends
        float viewMin, view;  // the viewport's low edge and length
        float contentMin, size;
    };
    bool AxisOf(int axis, Axis& out) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float v);
    // How far a content position lies outside the ends, per axis (what would bring it back).
    Vec2 Offset(Vec2 position) const;
    Vec2 PointerLocal(Vec2 screen) const;
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 p);
    static void Notify(const std::vector<std::function<void()>>& listeners);

    void Track(Vec2 position);

    struct Sample {
        double time;
        Vec2 position;
    };
    static constexpr double kTrackSeconds = 0.1;
    Vec2 velocity_, pointerStart_, contentStart_;
    std::vector<Sample> track_;  // where a drag had the content lately
    bool dragging_ = false;
    std::vector<std::function<void()>> onBegin_, onEnd_;
    // The receivers and methods of the listeners added by name, for the screen's check.
    std::vector<NamedListener> namedListeners_;
};

}  // namespace engine
