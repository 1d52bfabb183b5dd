// Feeds arbitrary bytes to the reader of a stored day ("LastClaimDate") on clocks east and west of UTC,
// one of them changing within the day. Nothing may crash; a day read back is a date of the calendar,
// and writing it again on the same clock reads back the same date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/LocalDate.h"
#include "platform/Device.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static engine::FakeDevice clocks[3];
    static bool made = false;
    if (!made) {
        clocks[0].utcOffset = -12 * 3600;
        clocks[1].utcOffset = 5 * 3600 + 1800;
        clocks[2].utcOffset = 3600;
        clocks[2].ChangeOffsetAt(1806195600, 7200);
        made = true;
    }
    for (const engine::FakeDevice& clock : clocks) {
        std::string why;
        const auto day = localdate::DecodeDay(text, clock, &why);
        Check(day.has_value() == why.empty());
        if (!day) continue;
        Check(*day >= localdate::kFirstDay && *day <= localdate::kLastDay);
        Check(day->month >= 1 && day->month <= 12 && day->day >= 1 && day->day <= 31);
        Check(localdate::DecodeDay(localdate::EncodeDay(*day, clock), clock) == day);
    }
    return 0;
}
