/*
 * Turns taps into entries of the chef's queue and reads object names as tap IDs. Both
 * QueueTapTarget forms append the walk target first, then what to do there, and finish in
 * AfterAppend.
 */
#include "kitchen/PositionController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/World.h"

void PositionController::QueueTapTarget(engine::Object& walkTarget, int tapId) {
    const bool wasClick = isclick;
    ServePos.emplace_back(walkTarget);
    ServeID.push_back(tapId);
    AfterAppend(wasClick);
}

void PositionController::QueueTapTarget(engine::Object& walkTarget, engine::Object& customer) {
    const bool wasClick = isclick;
    ServePos.emplace_back(walkTarget);
    if (!IsQueued(customer)) ServeCustomer.emplace_back(customer);
    AfterAppend(wasClick);
}

void PositionController::AfterAppend(bool wasClick) {
    // A new walking pose is asked for only when the chef had nowhere to go; a tap during a walk
    // leaves the present pose alone.
    if (wasClick) return;
    isclick = true;
    isDirectionChange = true;
}

engine::Object* PositionController::ServePosition(int posId) const {
    return engine::Find("ServePositions/pos_" + std::to_string(posId));
}

bool PositionController::IsQueued(const engine::Object& customer) const {
    return std::any_of(ServeCustomer.begin(), ServeCustomer.end(),
                       [&](const engine::Ref<engine::Object>& c) { return c.get() == &customer; });
}

PositionController* PositionController::Find() {
    if (!engine::World::exists()) return nullptr;
    engine::Object* o = engine::Find("PositionController");
    return o ? o->Get<PositionController>() : nullptr;
}

namespace kitchen {

std::optional<int> ParseTapId(std::string_view name) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // One number has one spelling: "0" passes, "03" does not.
    if (name.size() > 1 && name.front() == '0') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // Digits too large for an int, such as "99999999999", end here as a range error and give no
    // ID.
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return value;
}

std::optional<int> TapIdOf(const engine::Object& object) { return ParseTapId(object.name()); }

}  // namespace kitchen
