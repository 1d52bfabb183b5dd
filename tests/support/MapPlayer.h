#pragma once
// The level map played as a player plays it: the strip scrolled to a level's button, a tap on it, the
// van's drive there and the machine gate half a second after the van stops.
#include <algorithm>
#include <string>

#include "menu/Levels.h"
#include "menu/van_handling.h"
#include "platform/Animation.h"
#include "platform/ScrollRect.h"
#include "support/HeadlessGame.h"

namespace testing_support {

inline constexpr char kMapView[] = "Canvas/LevelScreen/Panel";
inline constexpr char kVan[] = "Canvas/LevelScreen/Panel/Screen/Levels/VAN";

inline std::string MapButton(int level) {
    return std::string("Canvas/") + Levels::kButtonPath + std::to_string(level);
}

// Scrolls the strip so that the level's button stands in the middle of the screen, or as near as the
// strip's ends allow.
inline void ShowOnMap(HeadlessGame& game, int level) {
    engine::Object& button = game.Get(MapButton(level));
    auto& view = game.Comp<engine::ScrollRect>(kMapView);
    const engine::Rect range = view.positionRange();
    view.content->SetLocalPosition({std::clamp(-button.localPosition().x, range.min.x, range.max.x), 0, 0});
    view.StopMovement();
}

// Lets the map come to rest: the intro drive or a drive done, the machine splash gone, and no machine
// gate still to come.
inline void SettleMap(HeadlessGame& game, double limitSeconds = 10) {
    auto& van = game.Comp<van_handling>(kVan);
    auto& levels = game.Comp<Levels>("Canvas/LevelScreen/Panel/Screen/Levels");
    game.AdvanceUntil(
        [&] {
            auto* clips = van.object().Get<engine::Animation>();
            engine::Object* splash = game.Find("Canvas/MachineUnlock_Splash");
            return !van.isMove && !(clips && clips->isPlaying()) && splash == nullptr &&
                   !levels.IsInvoking(VELMORRA_METHOD(Levels, wait));
        },
        limitSeconds);
}

// Taps the level's button where it shows, then waits for the van to arrive and for the machine gate.
inline void ChooseOnMap(HeadlessGame& game, int level) {
    ShowOnMap(game, level);
    game.Tap(MapButton(level));
    auto& van = game.Comp<van_handling>(kVan);
    game.AdvanceUntil([&van] { return !van.isMove; }, 5);
    game.Advance(Levels::kGateDelay + 0.05);
}

}  // namespace testing_support
