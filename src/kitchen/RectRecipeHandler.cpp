/*
 * Passes a tap on the recipe bubble to the machine when the ID read from its first icon equals the
 * front of UtensilContainList; with no product waiting the tap does nothing.
 */
#include "kitchen/RectRecipeHandler.h"

#include "kitchen/UtensilHandler.h"
#include "platform/UI.h"

void RectRecipeHandler::Awake() {
    if (engine::Object* machine = object().parent()) utensile = machine->Get<UtensilHandler>();
}

void RectRecipeHandler::OnTap() {
    if (!engine::Present(utensile, "RectRecipeHandler", "UtensilHandler") ||
        utensile->UtensilContainList.empty() || object().childCount() == 0)
        return;
    const auto* icon = object().GetChild(0)->Get<engine::SpriteRenderer>();
    int shown = 0;
    if (icon && machine::PictureId(icon->sprite, shown) && shown == utensile->UtensilContainList.front())
        utensile->RecipeClicked();
}
