/*
 * Places the van on the level map and moves it along x in two separate ways. VanTest runs timed
 * tweens that shift van and strip, while Update steps the van towards target_pos at Speed as long
 * as isMove is set. Vanpos links menu visits: Update writes it and Awake reads it. target_pos,
 * Speed and isForword must be ready when isMove is set, as Update uses them from the first driven
 * frame.
 */
#include "menu/van_handling.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "menu/Levels.h"
#include "menu/SoundManager.h"
#include "menu/quorvel_engine.h"
#include "platform/Log.h"
#include "platform/ScrollRect.h"
#include "platform/Tween.h"
#include "platform/World.h"

engine::Vec3 van_handling::Vanpos = van_handling::kStart;

void van_handling::ResetStatics() { Vanpos = kStart; }

void van_handling::SetVanpos(const engine::Vec3& pos) { Vanpos = pos; }

engine::Animation* van_handling::Clips() const { return object().Get<engine::Animation>(); }

void van_handling::PlayClip(const engine::AnimClip& clip) {
    // Without an Animation or a clip name, whatever was playing goes on. A clip is added on its
    // first use; later calls just play it.
    engine::Animation* clips = Clips();
    if (clips == nullptr || clip.name.empty()) return;
    if (!clips->HasClip(clip.name)) clips->AddClip(clip);
    clips->Play(clip.name);
}

void van_handling::Awake() {
    isMove = false;
    if (engine::Object* data = engine::Find("GameData")) gamedata = data->Get<GameData>();
    // The reset flag works once: it is cleared here, so the next Awake goes by Vanpos again. The
    // strip is not scrolled on this path.
    if (quorvel_engine::isReset) {
        quorvel_engine::SetReset(false);
        object().SetLocalPosition(kStart);
        return;
    }
    object().SetLocalPosition(Vanpos);
    if (!engine::Present(ScreenPos, "van_handling", "map content")) return;
    const engine::Vec3 van = object().localPosition();
    const engine::Vec3 content = ScreenPos->localPosition();
    // With content at x 0 and the van at 1000, a is 0 - 1350 + 150 = -1200. Beyond either limit x
    // stops at the limit and y and z become 0.
    const float a = content.x - (van.x + 350) + 150;
    if (a > kContentLimit)
        ScreenPos->SetLocalPosition({kContentLimit, 0, 0});
    else if (a < -kContentLimit)
        ScreenPos->SetLocalPosition({-kContentLimit, 0, 0});
    else
        ScreenPos->SetLocalPosition({a, content.y - (van.y + 86), content.z - van.z});
}

void van_handling::VanTest(Levels& levels) {
    engine::Object* button = levels.ButtonOf(levels.index);
    if (button == nullptr) return;
    const engine::Vec3 b = button->localPosition();
    PlayClip(Forword);
    if (engine::Present(ScreenPos, "van_handling", "map content")) {
        const float from = ScreenPos->localPosition().x;
        const float a = std::clamp(from - (b.x + 350) + 150, -kContentLimit, kContentLimit);
        // Same length and easing as the van's tween below, which keeps strip and van in step.
        engine::Tween::Value(object(), from, a, kIntroSeconds)
            .SetEase(engine::Ease::InOutCubic)
            .OnUpdate(object(), VELMORRA_OWN(ScreenMovement))
            .OnComplete(object(), VELMORRA_OWN(VanMovementComplete1));
    }
    engine::Tween::Value(object(), object().localPosition().x, b.x, kIntroSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(object(), VELMORRA_OWN(UpdateVanMovement))
        .OnComplete(object(), VELMORRA_OWN(VanMovementComplete));
}

void van_handling::UpdateVanMovement(float x) {
    const engine::Vec3 p = object().localPosition();
    object().SetLocalPosition({x, p.y, p.z});
}

void van_handling::ScreenMovement(float x) {
    if (engine::Present(ScreenPos, "van_handling", "map content")) ScreenPos->SetLocalPosition({x, 0, 0});
}

void van_handling::VanMovementComplete() {
    if (engine::Animation* clips = Clips()) clips->Stop();
}

void van_handling::VanMovementComplete1() {}

void van_handling::Update() {
    if (!isMove) return;
    engine::Vec3 p = object().localPosition();
    // The exact comparison works because the last step lands on target_pos.x itself: with 3 left
    // and a step of 5, the van moves 3. The arrival code then runs on the next frame.
    if (p.x != target_pos.x) {
        const float step = Speed * world().deltaTime();
        const float left = target_pos.x - p.x;
        p.x = std::abs(left) <= step ? target_pos.x : p.x + (left > 0 ? step : -step);
        object().SetLocalPosition(p);
        if (Levels::isMinDis && std::abs(target_pos.x - p.x) <= kFastRunDistance && !fastRun) {
            fastRun = true;
            PlayClip(isForword ? ForwordHighSpeed : BackwordHighSpeed);
        }
        if (!isVanRunning) {
            isVanRunning = true;
            PlayClip(isForword ? Forword : Backword);
            // Stored on the first driven frame, so that a menu left in mid-drive finds the van at
            // its destination next time, unless a reset is due.
            SetVanpos({target_pos.x, p.y, p.z});
        }
        return;
    }
    isMove = false;
    if (engine::Object* parent = object().parent())
        if (auto* levels = parent->Get<Levels>(); engine::Present(levels, "van_handling", "Levels"))
            levels->VanStoped();
    if (isposUpdate && engine::Present(gamedata, "van_handling", "GameData"))
        gamedata->SaveVanPos(object().localPosition());
    SetVanpos({target_pos.x, p.y, p.z});
    if (engine::Animation* clips = Clips()) clips->Stop();
    if (engine::Present(scrollrect, "van_handling", "ScrollRect")) scrollrect->SetEnabled(true);
    isVanRunning = false;
    fastRun = false;
}

void van_handling::Skate() {
    engine::Animation* clips = Clips();
    if (clips == nullptr) return;
    clips->AddClip(ForwordHighSpeed, true);
    clips->Play(ForwordHighSpeed.name);
    engine::Debug::Log("Skate....." + ForwordHighSpeed.name);
}

void VanSound::Van_Sound() {
    // Calls 1 to 3 raise count to 3; call 4 sounds the horn and leaves count at 1, not 0, so the
    // next horns come on calls 7 and 10.
    if (count == 3) {
        PlaySound("Horn");
        count = 0;
    }
    count += 1;
}
