/*
 * Runs a machine's countdown ring, shrinking the fill and turning the pointer each frame until the
 * time is used up or play ends. TimerStart shows the ring and starts TimeStart, which reads Timer
 * once as the full length, so the machine must write Timer first. TimerStop hides the ring and
 * ends the routine.
 */
#include "kitchen/ItemsTimerHandler.h"

#include <cstddef>

#include "kitchen/AccessVariables.h"
#include "kitchen/UIManagerInterface.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace {
constexpr std::size_t kFill = 0;
constexpr std::size_t kPointer = 2;
constexpr int kChildImages = 3;

bool BoosterPanelOpen() {
    return UIManagerInterface::Instance && UIManagerInterface::Instance->IsBooterPrompt;
}
}  // namespace

void ItemsTimerHandler::Awake() {
    TimerInActive();
    SetPointer(360);
}

void ItemsTimerHandler::SetColour(float alpha) {
    auto paint = [alpha](engine::Object& o) {
        if (auto* image = o.Get<engine::Image>()) image->color = {1, 1, 1, alpha};
    };
    paint(object());
    for (int i = 0; i < kChildImages && i < object().childCount(); ++i) paint(*object().GetChild(i));
}

void ItemsTimerHandler::SetPointer(float degrees) {
    const auto& parts = object().children();
    if (kPointer < parts.size()) parts[kPointer]->SetLocalRotation(degrees);
}

void ItemsTimerHandler::TimerInActive() {
    if (auto* image = object().Get<engine::Image>()) image->SetEnabled(false);
    SetColour(0);
}

void ItemsTimerHandler::TimerActive() {
    if (auto* image = object().Get<engine::Image>()) image->SetEnabled(true);
    SetColour(1);
}

void ItemsTimerHandler::TimerStart() {
    TimerActive();
    StartCoroutine(VELMORRA_OWN(TimeStart));
}

void ItemsTimerHandler::TimerStop() {
    TimerInActive();
    StopCoroutine(VELMORRA_OWN(TimeStart));
}

engine::Routine ItemsTimerHandler::TimeStart() {
    // The full length stays fixed while Timer falls: started at 8 with 6 left, the fill is 0.75
    // and the pointer stands at 270 degrees.
    const float total = Timer;
    TimerActive();
    SetPointer(360);
    while (Timer > 0 && AccessVariables::isGamePlay) {
        // With the booster panel open the frame passes uncounted, so the ring stands still and
        // goes on afterwards from the same place.
        if (!BoosterPanelOpen()) {
            Timer -= engine::Time::deltaTime();
            const auto& parts = object().children();
            if (kFill < parts.size())
                if (auto* fill = fill_.On(parts[kFill].get())) fill->SetFillAmount(Timer / total);
            SetPointer(Timer / total * 360);
        }
        co_await engine::NextFrame();
    }
    TimerInActive();
}
