#pragma once
// Two small parts of the level map: the buildings that pop in one after another on a fresh visit
// (BuildingAnimation), and the end of the machine unlock splash (EventCall, on the splash object, whose
// clip calls StopAnimation at its end): a second later the splash goes and the map chooses its current
// level again.
#include <vector>

#include "platform/Object.h"

class Levels;
class MainMenu;

class BuildingAnimation : public engine::Behaviour<BuildingAnimation> {
public:
    static constexpr float kStepSeconds = 0.03f;
    std::vector<engine::Ref<engine::Object>> Building;
    int i = 0;

    static void Bind(engine::Methods<BuildingAnimation>& m) {
        VELMORRA_BIND(m, BuildingAnimation, BuildingAnim);
    }
    void Start() override;
    // Shows the next building with its clip, and starts itself again 0.03 s later.
    engine::Routine BuildingAnim();
};

class EventCall : public engine::Behaviour<EventCall> {
public:
    engine::Ref<MainMenu> mainmenu;
    engine::Ref<Levels> levels;

    static void Bind(engine::Methods<EventCall>& m) {
        VELMORRA_BIND(m, EventCall, StopAnimation);
        VELMORRA_BIND(m, EventCall, Wait);
    }
    void StopAnimation();
    void Wait();
};
