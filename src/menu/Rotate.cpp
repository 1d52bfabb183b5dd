#include "menu/Rotate.h"

#include <cmath>

#include "platform/World.h"

void Rotate::Start() { angle = object().eulerAngles(); }

void Rotate::Update() {
    // Kept within a turn, so that the angle stays exact however long the screen shows.
    angle.y = std::fmod(angle.y + kDegreesPerSecond * engine::Time::deltaTime(), 360.0f);
    object().SetEulerAngles(angle);
}

void ring_child::Update() { object().SetEulerAngles({0, 0, 0}); }
