#pragma once
// The tap on a machine's recipe bubble (the machine's child "Rect"): while the bubble shows the waiting
// product (or the burnt item), a tap on it is a tap on the machine.
#include "platform/Object.h"

class UtensilHandler;

class RectRecipeHandler : public engine::Behaviour<RectRecipeHandler> {
public:
    engine::Ref<UtensilHandler> utensile;

    void Awake() override;
    void OnTap() override;
};
