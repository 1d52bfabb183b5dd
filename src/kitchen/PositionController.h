#pragma once
// The level's tap queue, on the kitchen object "PositionController" beside AccessVariables. Every tap on a
// kitchen object becomes a walk target here; the chef walks to the targets one after the other and, on
// each arrival, either serves the first queued customer or takes the first queued tap ID.
//
// Tap IDs: 0 a plain walk target, 1 to 29 an ingredient stand, 101 to 111 a machine, kDustbinTapId the
// dustbin, kStorageTapId the storage shelf. A customer tap queues the customer instead of a tap ID.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Object.h"

class PositionController : public engine::Behaviour<PositionController> {
public:
    static constexpr int kDustbinTapId = 1000;
    static constexpr int kStorageTapId = 1001;

    // Set while the chef has somewhere to go; every arrival clears it and sets it again, so it stays set
    // in play.
    bool isclick = true;
    std::vector<engine::Ref<engine::Object>> ServePos;       // walk targets, in tap order
    std::vector<engine::Ref<engine::Object>> ServeCustomer;  // customers to serve, in tap order
    std::vector<int> ServeID;                                // tap IDs, in tap order
    // The tap ID taken at the last arrival, until the arrival's dispatch has run; 0 when none.
    int WhichItemClickID = 0;
    // The input lock: while set the kitchen ignores every tap and the chef stands where he is. Nothing
    // in the kitchen writes it; the scene leaves it clear.
    bool DelayInput = false;
    // Set when the chef is to choose his walking pose at his next walking step.
    bool isDirectionChange = false;

    // The queue step every kitchen tap handler performs: the walk target, then the tap ID or the customer.
    // A customer already waiting in the queue is not queued a second time (its walk target still is).
    void QueueTapTarget(engine::Object& walkTarget, int tapId);
    void QueueTapTarget(engine::Object& walkTarget, engine::Object& customer);
    // "ServePositions/pos_" + n; null when absent.
    engine::Object* ServePosition(int posId) const;
    // Whether the customer is waiting in ServeCustomer.
    bool IsQueued(const engine::Object& customer) const;

    // The queue of the kitchen screen being played; null when there is none.
    static PositionController* Find();

private:
    void AfterAppend(bool wasClick);
};

namespace kitchen {
// A kitchen object's name read as a tap ID: decimal digits only, the whole name, no leading zero; nothing
// for any other name ("3", "101" and "1000" are tap IDs; "03", "3a", " 3", "-3", "", "Tick" are not).
std::optional<int> ParseTapId(std::string_view name);
// The tap ID of a stand, machine, dustbin or shelf object: its name read as above.
std::optional<int> TapIdOf(const engine::Object& object);
}  // namespace kitchen
