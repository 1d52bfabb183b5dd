#pragma once
// Steps the kitchen benchmarks share: putting a loaded level in play and keeping its machines cooking.
#include <string>

#include "data/LevelSetup.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/UtensilHandler.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/KitchenChef.h"
#include "screens/KitchenMachines.h"
#include "screens/WorkStart.h"

namespace kitchen_bench {

inline constexpr float kFrame = 1.0f / 60;
inline constexpr float kForever = 1e9f;

// The task prompt's Play button, then its closing: the level is in play.
inline void StartPlay(engine::World& world) {
    for (const char* prompt :
         {"Canvas/LevelTask_Prompt/Panel/Play_Btn", "Canvas/LevelTask_Prompt2/Panel/Play_Btn"})
        if (engine::Object* play = world.Find(prompt)) play->Require<engine::Button>().Press();
    for (int i = 0; i < 36; ++i) world.Step(kFrame);
}

// Loads the kitchen of a level with its chef and machines in full (building them twice makes nothing
// twice) and puts it in play.
inline void LoadKitchen(engine::World& world, int level) {
    engine::World::RegisterScreen(screens::kWorkStart, [](engine::World& w) {
        screens::BuildWorkStart(w);
        screens::BuildChef(w);
        screens::BuildMachines(w);
    });
    world.LoadScreenNow(screens::kRunStart);
    world.Step(kFrame);
    AccessVariables::SetLevel(level);
    world.LoadScreenNow(screens::kWorkStart);
    world.Step(kFrame);
    StartPlay(world);
}

// Starts a cook that never ends on every machine shown in the kitchen; returns how many.
inline int CookEverywhere(engine::World& world) {
    ChefHandler& chef = world.Find("chef")->Require<ChefHandler>();
    int machines = 0;
    for (int id : level_table::kMachines) {
        engine::Object* machine = world.Find("Utensils/" + std::to_string(id));
        if (!machine) continue;  // not in this level's kitchen
        auto& handler = machine->Require<UtensilHandler>();
        handler.ItemIsThisForNot = {"3"};
        handler.ProcessingTime = kForever;  // the cook takes these seconds over, with the egg's own
        chef.RightHandValue = AccessVariables::Egg;
        machine->SendMessage(VELMORRA_METHOD(UtensilHandler, UtensilStateStart), 0);
        ++machines;
    }
    chef.RightHandValue = 0;
    return machines;
}

}  // namespace kitchen_bench
