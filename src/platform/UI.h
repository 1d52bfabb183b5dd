#pragma once
// The user-interface model and the 2D scene's pictures and colliders: rectangle transforms, canvases,
// canvas groups, images, text labels, buttons, sprite renderers and colliders; and the
// system that turns screen points into taps on world colliders first, then on the user interface.
//
// Scroll views, clipping masks and text fields have headers of their own (ScrollRect.h, RectMask.h,
// TextInput.h).
//
// Coordinates: the screen is the design resolution (1280 x 720 by default), origin bottom left. World
// objects are seen by an orthographic camera; user-interface objects live under a Canvas whose units are
// design pixels divided by the canvas scale factor, with (0, 0) at the screen's centre.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Input.h"
#include "platform/Object.h"

namespace engine {

class RectTransform : public Behaviour<RectTransform> {
public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition() const { return object().localPosition().xy(); }
    void SetAnchoredPosition(Vec2 p) {
        Vec3 l = object().localPosition();
        object().SetLocalPosition({p.x, p.y, l.z});
    }
};

class UISystem;

class Canvas : public Behaviour<Canvas> {
public:
    Canvas() = default;
    // A copy (an instantiated object) registers itself afresh.
    Canvas(const Canvas& o) : Behaviour(o), scaleFactor(o.scaleFactor), sortingOrder(o.sortingOrder) {}
    ~Canvas() override;
    float scaleFactor = 1;
    int sortingOrder = 0;
    void Awake() override;

private:
    friend class UISystem;
    UISystem* system_ = nullptr;  // the system whose list of canvases holds it
};

class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool ignoreParentGroups = false;
};

// The marks (Object::marks) the hit test skips objects by: a Graphic that catches taps, a RectMask.
inline constexpr unsigned kGraphicMark = 1, kRectMaskMark = 2;

class Graphic;

// Whether a graphic catches taps: reads and writes as a bool, and a change marks the graphic's object
// again, so that the hit test passes over objects whose graphics catch none.
class TapFlag {
public:
    explicit TapFlag(Graphic& owner) : owner_(owner) {}
    TapFlag(const TapFlag&) = delete;
    TapFlag& operator=(bool on);
    TapFlag& operator=(const TapFlag& o) { return *this = o.on_; }
    operator bool() const { return on_; }

private:
    Graphic& owner_;
    bool on_ = true;
};

// What is drawn on the user interface and can catch a tap.
class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& o) : Component(o), color(o.color) { raycastTarget = o.raycastTarget; }
    Color color;
    TapFlag raycastTarget{*this};
    unsigned objectMarks() const override { return raycastTarget ? kGraphicMark : 0; }
};

class Image : public Behaviour<Image, Graphic> {
public:
    enum class Fill { None, Horizontal, Vertical, Radial };
    std::string sprite;
    // The sprite drawn now: the pressed face of the button on this object while it is held down (when it
    // has one), else `sprite`.
    const std::string& shownSprite() const;
    Fill fillMethod = Fill::None;
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = Clamp01(f); }
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

private:
    float fill_ = 1;
};

class Text : public Behaviour<Text, Graphic> {
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 28;
    // Taller than its rectangle, the text shows its middle; kept to its end, its last line sits at the
    // rectangle's bottom and its first lines go out at the top (a text field's label: the line being
    // typed stays in view).
    bool keepEnd = false;
    // An outline: the letters drawn four times in outlineColor beneath the text, moved by
    // (±outlineDistance.x, ±outlineDistance.y) canvas units.
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.5f};
    Vec2 outlineDistance{1, -1};
};

// A picture's sprite and a label's text, set where the picture or the label may be missing (a part that a
// screen does not build, or one destroyed since); on an object, the picture is the object's Image.
inline void SetSprite(Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}
inline void SetSprite(const Ref<Image>& image, const std::string& sprite) { SetSprite(image.get(), sprite); }
inline void SetSprite(Object* o, const std::string& sprite) {
    SetSprite(o ? o->Get<Image>() : nullptr, sprite);
}
inline void SetSprite(const Ref<Object>& o, const std::string& sprite) { SetSprite(o.get(), sprite); }
inline void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}
inline void SetText(const Ref<Text>& label, const std::string& text) { SetText(label.get(), text); }

// Sizes a picture for its sprite: the sprite's own size, then two fifths of it (the art is drawn at 2.5
// times the size it shows). The picture's rectangle, or null when it has none.
RectTransform* SetArtSize(Image& image);

class SpriteRenderer : public Behaviour<SpriteRenderer> {
public:
    std::string sprite;
    Color color;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false, flipY = false;
    Vec2 size{1, 1};  // world units at scale 1
};

class ParticleRenderer : public Behaviour<ParticleRenderer> {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

class Button : public Behaviour<Button> {
public:
    bool interactable = true;
    // The face shown by the Image on this object while the button is held down; empty: no change.
    std::string pressedSprite;
    // Held down now: pressed by the pointer, which is still over it, and not dragging.
    bool held() const { return held_; }
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    // Calls the named method, with its argument, on the receiver's components.
    void AddListener(Object& receiver, MethodName method, Arg arg = {});
    void RemoveAllListeners() {
        listeners_.clear();
        namedListeners_.clear();
    }
    void ListNamedCalls(std::vector<NamedCall>& out) const override;
    unsigned objectMarks() const override { return kNamedCallsMark; }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Whether a press would reach the listeners now (active, interactable, not locked by a canvas group).
    bool Pressable() const;
    // Calls the listeners when pressable; returns whether it did.
    bool Press();

    void OnDisable() override { held_ = false; }

private:
    friend class UISystem;
    std::vector<std::function<void()>> listeners_;
    // The listeners added by receiver and method name.
    std::vector<NamedListener> namedListeners_;
    bool held_ = false;
};

// A collider's trigger flag: reads and writes as a bool, and every change of one is counted, so that
// the trigger system looks for triggers again only when some flag or the set of colliders changed.
class TriggerFlag {
public:
    TriggerFlag(bool on = false) : on_(on) { changes_ += on ? 1 : 0; }
    TriggerFlag(const TriggerFlag& o) : TriggerFlag(o.on_) {}
    TriggerFlag& operator=(bool on) {
        if (on != on_) {
            on_ = on;
            ++changes_;
        }
        return *this;
    }
    TriggerFlag& operator=(const TriggerFlag& o) { return *this = o.on_; }
    operator bool() const { return on_; }
    static unsigned long long changes() { return changes_; }

private:
    bool on_;
    static inline unsigned long long changes_ = 0;
};

// A tap and trigger area: a box (size) or a circle (radius), centred on the object plus offset, in the
// space the object lives in (world units, or canvas units under a canvas).
class Collider2D : public Behaviour<Collider2D> {
public:
    enum class Shape { Box, Circle };
    Collider2D() = default;
    // A copy (an instantiated object) registers itself afresh.
    Collider2D(const Collider2D& o)
        : Behaviour(o),
          shape(o.shape),
          size(o.size),
          offset(o.offset),
          radius(o.radius),
          isTrigger(o.isTrigger) {}
    ~Collider2D() override;
    Shape shape = Shape::Box;
    Vec2 size{1, 1};
    Vec2 offset;
    float radius = 0.5f;
    TriggerFlag isTrigger;
    bool Contains(Vec2 point) const;
    bool registered() const { return system_ != nullptr; }
    bool Overlaps(const Collider2D& other) const;
    void OnEnable() override;

private:
    friend class UISystem;
    UISystem* system_ = nullptr;  // the system whose list holds it, at slot_
    size_t slot_ = 0;
};

struct Rect {
    Vec2 min, max;
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vec2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

class UISystem {
public:
    explicit UISystem(World& world) : world_(world) {}
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    Vec2 screenSize{1280, 720};
    Vec3 cameraPosition{0, 0, -10};
    float orthographicSize = 5;  // half the height of the view in world units
    // Sorting layers from back to front; an unknown name sorts as the first.
    std::vector<std::string> sortingLayers{"Default"};
    int SortingLayerIndex(std::string_view name) const;
    // Whether a is drawn under b by their sorting layers and orders alone (pictures alike in both are
    // drawn in the tree's order).
    bool DrawnUnder(const SpriteRenderer& a, const SpriteRenderer& b) const;
    // A sprite's own size in canvas units (the window's picture catalogue sets this).
    std::function<Vec2(std::string_view)> nativeSize = [](std::string_view) { return Vec2{100, 100}; };

    Vec2 WorldToScreen(Vec3 p) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    // The canvas an object is drawn on, if it is part of the user interface.
    Canvas* CanvasOf(const Object& o) const;
    Vec2 CanvasToScreen(const Canvas& c, Vec3 p) const;
    Vec2 ScreenToCanvas(const Canvas& c, Vec2 screen) const;
    // Where an object is on the screen (its centre).
    Vec2 ScreenPointOf(const Object& o) const;
    // The object's rectangle in its own space's units (world, or canvas), before its rotation (which
    // turns it about the object's position); its turns about x and y narrow it.
    Rect RectOf(const Object& o) const;
    // A screen point in the local space of a rectangle (relative to its pivot); false when the object
    // is not on a canvas.
    bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) const;

    // Effective canvas-group state of an object: alpha, taps blocked, interactable.
    float EffectiveAlpha(const Object& o) const;
    bool BlocksRaycasts(const Object& o) const;
    bool GroupsInteractable(const Object& o) const;

    // The world collider that a tap at a screen point reaches: the one seen on top there, by the pictures
    // it shows (UI.cpp tells how); and the topmost user-interface element.
    Object* WorldHit(Vec2 screen) const;
    Object* UIHit(Vec2 screen) const;
    // While set, a press on the user interface reaches the element it lands on only when this lets that
    // element through (a lesson step that waits for one control holds back the others); a press held
    // back reaches nothing. Taps on world colliders are not held back.
    std::function<bool(const Object&)> tapLock;

    // (Every frame, most with none: inline up to the first event.)
    void ProcessPointer(const std::vector<PointerInput>& events) {
        if (!events.empty()) ProcessEvents(events);
    }
    // Trigger areas against the colliders they overlap: enter and exit steps. Only triggers are paired,
    // and only with colliders near them (a sweep along x over the bounds), so the cost follows the
    // triggers and what they touch, not the square of the scene. (Every frame, most on screens without
    // a trigger where no collider came or went: inline up to the tests that tell so.)
    void UpdateTriggers() {
        if (colliderHoles_ || listChanges_ != listChangesSeen_ ||
            TriggerFlag::changes() != flagChangesSeen_ || flagged_ != 0 || !touching_.empty())
            StepTriggers();
    }
    void RegisterCollider(Collider2D& c);
    void UnregisterCollider(Collider2D& c);
    void RegisterCanvas(Canvas& c);
    void UnregisterCanvas(Canvas& c);

    // The canvases on active objects with no canvas above them, in the order they are drawn (by sorting
    // order, equal ones in the order of the scene's tree).
    void TopCanvases(std::vector<Canvas*>& out) const;

private:
    void ProcessEvents(const std::vector<PointerInput>& events);
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    template <class F>
    void Bubble(Object* from, F&& f);

    void CompactColliders();
    void StepTriggers();

    World& world_;
    // In the order they registered; a destroyed one leaves a hole until the next compaction.
    std::vector<Collider2D*> colliders_;
    bool colliderHoles_ = false;
    // How many colliders are flagged as triggers, counted again after a flag or the list changed.
    size_t flagged_ = 0;
    unsigned long long listChanges_ = 0, listChangesSeen_ = 0, flagChangesSeen_ = 0;
    std::vector<Canvas*> canvases_;  // every canvas that woke and lives
    // The working lists of a walk over the top canvases, kept for the next one (a tap takes a few).
    mutable std::vector<std::pair<std::vector<size_t>, Canvas*>> placed_;
    mutable std::vector<Canvas*> hitCanvases_;
    struct Touch {
        Ref<Collider2D> first, second;  // the trigger first (of two triggers, the lower address)
    };
    std::vector<Touch> touching_;
    // The sweep's working lists, kept between frames (the order along x changes little).
    struct Swept {
        Rect box;
        unsigned slot;
        bool trigger;
    };
    struct SlotPair {
        unsigned first, second;
        auto operator<=>(const SlotPair&) const = default;
    };
    std::vector<Swept> sweep_;          // the colliders that are on, in order along x
    std::vector<unsigned> sweepOrder_;  // their slots, for the next frame
    std::vector<unsigned char> sweepListed_;
    // The bounds in the sweep's order, one list per edge, read four at a time.
    std::vector<float> edges_[4];
    std::vector<std::int32_t> triggerLanes_;
    std::vector<unsigned> met_;  // those one box meets, by place in the sweep
    std::vector<SlotPair> pairs_, pairsWere_;
    std::vector<unsigned char> pairKept_, pairFresh_;
    std::vector<Touch> touchingNext_;
    Ref<Object> pressed_;
    Ref<Object> dragTarget_;
    Ref<Button> heldButton_;
    Vec2 lastPointer_, pressPoint_;
    bool dragging_ = false;   // the press has moved past the drag threshold
    bool dragTaken_ = false;  // and a component began a drag with it
};

}  // namespace engine
