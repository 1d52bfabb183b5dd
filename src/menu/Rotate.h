#pragma once
// Two small components that keep screen objects moving or upright.
#include "platform/Object.h"

// Spins its object about the world's vertical axis, 100 degrees a second, holding the other two angles
// it had when it started.
class Rotate : public engine::Behaviour<Rotate> {
public:
    static constexpr float kDegreesPerSecond = 100;
    engine::Vec3 angle;  // the world Euler angles (x, y, z), taken at the start step

    void Start() override;
    void Update() override;
};

// Holds its object's world angles at zero, upright whatever its parent does. Made after the components
// that turn its parents, so that it follows their turn in the same frame.
class ring_child : public engine::Behaviour<ring_child> {
public:
    void Update() override;
};
