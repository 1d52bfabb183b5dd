#pragma once
// A machine's timer ring on the HUD ("Canvas/ItemsTimer/" followed by the machine ID): green and full
// when a cook starts, running down with it, red while a ready product waits to burn. Its own image and
// three children: 0 the fill, 1 a second image, 2 the pointer.
#include "kitchen/FoundComponent.h"
#include "platform/Object.h"

namespace engine {
class Image;
}  // namespace engine

class ItemsTimerHandler : public engine::Behaviour<ItemsTimerHandler> {
public:
    // Seconds left; written by the machine, counted down by the ring's routine.
    float Timer = 0;

    static void Bind(engine::Methods<ItemsTimerHandler>& m) {
        VELMORRA_BIND(m, ItemsTimerHandler, TimeStart);
        VELMORRA_BIND(m, ItemsTimerHandler, TimerStart);
        VELMORRA_BIND(m, ItemsTimerHandler, TimerStop);
    }

    // Creation step: hidden, the pointer upright.
    void Awake() override;

    void TimerActive();
    void TimerInActive();
    void TimerStart();
    void TimerStop();
    engine::Routine TimeStart();

private:
    void SetPointer(float degrees);
    void SetColour(float alpha);
    FoundComponent<engine::Image> fill_;  // the fill's picture, which the countdown sets every frame
};
