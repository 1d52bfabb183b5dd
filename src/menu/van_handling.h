#pragma once
// The map van: the food van on the level map (the object "VAN", a child of the map's object with
// Levels). It is placed when the map is made (at its start place on the first menu of a run, else where
// it last headed, with the strip scrolled to it), makes a short intro drive to the newest level on a
// fresh visit, and drives to a chosen level at a speed by the trip's length, so that trips take about
// the same time; a long trip ends in a fast run. The strip cannot be scrolled while it drives; when it
// arrives it tells the map. VanSound, on the same object, sounds the horn from the driving clips.
#include <string>

#include "platform/Animation.h"
#include "platform/Object.h"

class GameData;
class Levels;
namespace engine {
class ScrollRect;
}

class van_handling : public engine::Behaviour<van_handling> {
public:
    // The van's place on the first menu of a run, and the content offset that keeps it in view.
    static constexpr engine::Vec3 kStart{-350, -86, 0};
    static constexpr float kContentLimit = 2389;
    static constexpr float kIntroSeconds = 1.5f;
    // The fast run takes the last stretch of a long drive.
    static constexpr float kFastRunDistance = 500;

    // Where the last drive headed; kept across menu visits within a run.
    static engine::Vec3 Vanpos;
    static void ResetStatics();
    // The drive heads for `pos`: as it starts, and again as it ends.
    static void SetVanpos(const engine::Vec3& pos);

    engine::Vec3 target_pos;
    bool isMove = false;
    bool isForword = false;
    float Speed = 0;
    engine::AnimClip Forword, Backword, ForwordHighSpeed, BackwordHighSpeed;
    engine::Ref<GameData> gamedata;
    bool isposUpdate = false;
    engine::Ref<engine::ScrollRect> scrollrect;
    engine::Ref<engine::Object> ScreenPos;
    bool isVanRunning = false;
    bool fastRun = false;

    static void Bind(engine::Methods<van_handling>& m) {
        VELMORRA_BIND(m, van_handling, UpdateVanMovement);
        VELMORRA_BIND(m, van_handling, ScreenMovement);
        VELMORRA_BIND(m, van_handling, VanMovementComplete);
        VELMORRA_BIND(m, van_handling, VanMovementComplete1);
        VELMORRA_BIND(m, van_handling, Skate);
    }

    // Placement.
    void Awake() override;
    // The drive, while isMove.
    void Update() override;

    // The intro drive to the button of the map's current level, content and van together.
    void VanTest(Levels& levels);
    void UpdateVanMovement(float x);
    void ScreenMovement(float x);
    void VanMovementComplete();
    void VanMovementComplete1();
    void Skate();

private:
    void PlayClip(const engine::AnimClip& clip);
    engine::Animation* Clips() const;
};

// The horn of the driving clips: on the 4th of their events and every 3rd after it.
class VanSound : public engine::Behaviour<VanSound> {
public:
    int count = 0;
    static void Bind(engine::Methods<VanSound>& m) { VELMORRA_BIND(m, VanSound, Van_Sound); }
    void Van_Sound();
};
