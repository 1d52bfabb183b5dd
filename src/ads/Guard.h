#pragma once
// Calls into the ad networks and the game services are guarded: what they throw is logged, and the game
// goes on as if the call had found nothing; `what` names the call in the log line. A mistake in the game
// itself is not theirs: it goes on up.
#include <exception>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace ads {

template <class F>
void Guarded(std::string_view what, F&& call) {
    try {
        call();
    } catch (const engine::ProgrammingError&) {
        throw;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string(what) + " failed: " + e.what());
    } catch (...) {
        engine::Debug::LogWarning(std::string(what) + " failed");
    }
}

}  // namespace ads
