#include "platform/Ref.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace engine::detail {
namespace {

// The table's slots in use or freed (slot 0 included), its room, and the freed slots waiting for reuse.
// Plain memory that nothing destroys.
std::uint32_t gSlots = 1, gCapacity = 1;
std::uint32_t* gFree = nullptr;
std::uint32_t gFreeCount = 0, gFreeCapacity = 0;

std::uint32_t* Grown(std::uint32_t* old, std::uint32_t count, std::uint32_t capacity) {
    auto* grown = static_cast<std::uint32_t*>(std::malloc(capacity * sizeof(std::uint32_t)));
    if (!grown) throw std::bad_alloc();
    if (count) std::memcpy(grown, old, count * sizeof(std::uint32_t));
    return grown;
}

// (The growing of the tables lies apart, so that the common steps, which only take a slot from the
// list or give one back, keep no registers for it.)
[[gnu::noinline]] void GrowGenerations() {
    const std::uint32_t capacity = gCapacity < 1024 ? 1024 : gCapacity * 2;
    std::uint32_t* old = gGenerations;
    gGenerations = Grown(old, gSlots, capacity);
    if (old != gEmptyTable) std::free(old);
    gCapacity = capacity;
}

[[gnu::noinline]] void GrowFree() {
    const std::uint32_t capacity = gFreeCapacity ? gFreeCapacity * 2 : 1024;
    std::uint32_t* old = gFree;
    gFree = Grown(old, gFreeCount, capacity);
    std::free(old);
    gFreeCapacity = capacity;
}

}  // namespace

std::uint32_t NewSlot() {
    if (gFreeCount) return gFree[--gFreeCount];
    if (gSlots == std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    if (gSlots == gCapacity) GrowGenerations();
    gGenerations[gSlots] = 0;
    return gSlots++;
}

void FreeSlot(std::uint32_t slot) {
    // A generation at its end would come round to one that old Refs hold: the slot retires instead.
    if (++gGenerations[slot] == std::numeric_limits<std::uint32_t>::max()) return;
    if (gFreeCount == gFreeCapacity) GrowFree();
    gFree[gFreeCount++] = slot;
}

}  // namespace engine::detail
