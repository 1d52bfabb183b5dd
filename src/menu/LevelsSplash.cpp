/*
 * Runs the map's opening animations as timed chains: one coroutine restarts itself for each
 * building, and a delayed call ends the splash.
 */
#include "menu/LevelsSplash.h"

#include "data/GameData.h"
#include "menu/Levels.h"
#include "menu/MainMenu.h"
#include "platform/Animation.h"

void BuildingAnimation::Start() {
    i = 0;
    if (GameData::isNextLevel) {
        // Back from a level the buildings stand at once, with no clips and no chain.
        for (auto& b : Building)
            if (b) b->SetActive(true);
        return;
    }
    for (auto& b : Building)
        if (b) b->SetActive(false);
    i = 0;
    StartCoroutine(VELMORRA_OWN(BuildingAnim));
}

engine::Routine BuildingAnimation::BuildingAnim() {
    // Ends the chain: with 3 buildings the fourth run stops here, and an empty list stops the
    // first.
    if (i >= static_cast<int>(Building.size())) co_return;
    if (engine::Object* b = Building[static_cast<std::size_t>(i)].get()) {
        b->SetActive(true);
        if (auto* clip = b->Get<engine::Animation>()) clip->Play();
    }
    i += 1;
    co_await engine::Seconds(kStepSeconds);
    StartCoroutine(VELMORRA_OWN(BuildingAnim));
}

void EventCall::StopAnimation() { Invoke(VELMORRA_OWN(Wait), 1); }

void EventCall::Wait() {
    if (engine::Present(mainmenu, "EventCall", "MainMenu") && mainmenu->MachineUnlock_Splash)
        mainmenu->MachineUnlock_Splash->SetActive(false);
    if (engine::Present(levels, "EventCall", "Levels")) levels->Test();
}
