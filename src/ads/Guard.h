#pragma once
// Calls into the ad networks and the game services are guarded: whatever they throw is dropped, and the
// game goes on as if the call had found nothing.

namespace ads {

template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (...) {
    }
}

}  // namespace ads
