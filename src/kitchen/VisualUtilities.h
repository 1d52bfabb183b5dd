#pragma once
// Small visual helpers a scene may put on its objects: the particle layer of an effect, a dial turned by
// dragging, and a user-interface group that lets taps pass while it is fully opaque.
#include "platform/Math.h"
#include "platform/Object.h"

// Puts the particle effect on its object and those on its direct children into the sorting layer
// "Particle", at kFrontOrder or kBackOrder.
class PartcleLayer : public engine::Behaviour<PartcleLayer> {
public:
    static constexpr int kFrontOrder = 101;
    static constexpr int kBackOrder = 50;
    static constexpr char kLayer[] = "Particle";

    // The one made last.
    static engine::Ref<PartcleLayer> instance;

    static void Bind(engine::Methods<PartcleLayer>& m) {
        VELMORRA_BIND(m, PartcleLayer, ParticleLayerDown);
        VELMORRA_BIND(m, PartcleLayer, ParticleLayerUp);
    }

    void Awake() override;
    void ParticleLayerDown();
    void ParticleLayerUp();

private:
    void SetOrder(int order);
};

// Turns its object about the view axis while the player drags from a point on it: each frame the step is
// the whole distance of the pointer from the drag's start over kPixelsPerDegree, down (clockwise) above the
// start and up below it, applied when it differs from the last step. On a user-interface element the drag
// starts and ends with the element's own pointer-down and pointer-up.
class CircleTouch : public engine::Behaviour<CircleTouch> {
public:
    static constexpr float kPixelsPerDegree = 20;

    bool istouch = false;    // a drag is under way
    bool isStop = false;     // a drag has just ended; cleared on the next frame
    engine::Vec3 Start_Pos;  // the pointer's screen position where the drag began
    float prev = 0;          // the last step applied; kept from one drag to the next

    static void Bind(engine::Methods<CircleTouch>& m) {
        VELMORRA_BIND(m, CircleTouch, CircleTouchStart);
        VELMORRA_BIND(m, CircleTouch, CircleTouchEnd);
    }

    void CircleTouchStart();
    void CircleTouchEnd();
    void Update() override;
    bool OnPointerDown(const engine::PointerEvent& e) override;
    bool OnPointerUp(const engine::PointerEvent& e) override;

private:
    void Begin(engine::Vec2 pointer);
    void End(engine::Vec2 pointer);
    engine::Vec2 Pointer() const;
    void Turn(engine::Vec2 pointer, float sign);
    unsigned long long stopFrame_ = 0;  // the frame in which the last drag ended
};

// Decides once, when made, whether the canvas group on its object catches taps: exactly when its alpha is
// not 1. A fully opaque group lets taps through to what lies behind it.
class IgnoreTransparentArea : public engine::Behaviour<IgnoreTransparentArea> {
public:
    void Awake() override;
};
