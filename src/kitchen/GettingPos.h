#pragma once
// A plain walk target: a tap on its object sends the chef there and lights the object up; nothing is
// dealt with on arrival.
#include "platform/Object.h"

class PositionController;

class GettingPos : public engine::Behaviour<GettingPos> {
public:
    engine::Ref<PositionController> pc;  // the tap queue, found on "PositionController"

    void Awake() override;
    void OnTap() override;
};
