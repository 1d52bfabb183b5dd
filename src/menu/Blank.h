#pragma once
// The loader of the screen "Blank", through which the menu enters a level: as soon as the screen has
// started it loads the kitchen screen "WorkStart".
#include "platform/Object.h"

class blank : public engine::Behaviour<blank> {
public:
    void Start() override;
};
