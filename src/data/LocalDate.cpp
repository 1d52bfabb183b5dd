#include "data/LocalDate.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace localdate {
namespace {

constexpr long long kSecondsPerDay = 86400;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * kSecondsPerDay;
// Ticks from 0001-01-01 to 1970-01-01, and of the last tick of 9999-12-31.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
// Bits 0 to 61 hold the ticks. A local day that began before 0001-01-01 UTC (east of Greenwich on the
// first day) is kept as its ticks plus 2^62, so the last day below 2^62 stands for the day before.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;

// The largest offset from UTC a clock may have, with room to spare; and the zones of the world.
constexpr long long kWidestOffset = 16 * 3600;
constexpr long long kFarthestWest = 12 * 3600, kFarthestEast = 14 * 3600;

long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool InRange(long long days) { return days >= DaysFromCivil(kFirstDay) && days <= DaysFromCivil(kLastDay); }

void Say(std::string* why, const char* text) {
    if (why) *why = text;
}

}  // namespace

long long DaysFromCivil(Date d) {
    const long long y = static_cast<long long>(d.year) - (d.month <= 2 ? 1 : 0);
    const long long era = FloorDiv(y, 400);
    const long long yoe = y - era * 400;
    const long long m = d.month;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date CivilFromDays(long long days) {
    const long long z = days + 719468;
    const long long era = FloorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

long long DaysBetween(Date from, Date to) { return DaysFromCivil(to) - DaysFromCivil(from); }

std::string ToString(Date d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

Date Today(const engine::DeviceServices& device) {
    const std::time_t now = device.now();
    return CivilFromDays(FloorDiv(static_cast<long long>(now) + device.UtcOffsetAt(now), kSecondsPerDay));
}

std::time_t DayStart(Date d, const engine::DeviceServices& device) {
    // The first instant whose local time is at or past the date's midnight.
    const long long midnight = DaysFromCivil(d) * kSecondsPerDay;
    long long lo = midnight - kWidestOffset, hi = midnight + kWidestOffset;
    while (lo < hi) {
        const long long mid = lo + FloorDiv(hi - lo, 2);
        const auto t = static_cast<std::time_t>(mid);
        if (mid + device.UtcOffsetAt(t) >= midnight)
            hi = mid;
        else
            lo = mid + 1;
    }
    return static_cast<std::time_t>(lo);
}

std::string EncodeDay(Date d, const engine::DeviceServices& device) {
    std::int64_t ticks = static_cast<std::int64_t>(DayStart(d, device)) * kTicksPerSecond + kUnixEpochTicks;
    if (ticks < 0) ticks += kTicksCeiling;
    const std::uint64_t bits = static_cast<std::uint64_t>(ticks) | kLocalBit;
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<Date> DecodeDay(std::string_view text, const engine::DeviceServices& device, std::string* why) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec == std::errc::invalid_argument || (ec == std::errc() && ptr != end)) {
        Say(why, "not a number");
        return std::nullopt;
    }
    if (ec != std::errc()) {
        Say(why, "outside the range of a 64-bit number");
        return std::nullopt;
    }
    const auto bits = static_cast<std::uint64_t>(value);
    auto ticks = static_cast<std::int64_t>(bits & (kUtcBit - 1));
    if (!(bits & kLocalBit)) {
        // Ticks of their own, UTC or unspecified: their date as it stands.
        if (ticks > kMaxTicks) {
            Say(why, "ticks past the last day");
            return std::nullopt;
        }
        return CivilFromDays(ticks / kTicksPerDay + DaysFromCivil(kFirstDay));
    }
    if (bits & kUtcBit) {
        Say(why, "bit 62 set on a local time");
        return std::nullopt;
    }
    if (ticks > kTicksCeiling - kTicksPerDay)
        ticks -= kTicksCeiling;
    else if (ticks > kMaxTicks) {
        Say(why, "ticks past the last day");
        return std::nullopt;
    }
    const long long utc = FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
    // The day whose midnight, on some clock of the world (UTC-12 to UTC+14), is that instant: it was
    // stored on one of them. The same instant is midnight at UTC-10 to -12 and, a day later, at UTC+12
    // to +14: then the device's own clock decides when it is (about) midnight there, else the day of
    // the clocks from UTC-10 to UTC+13, where people live.
    const long long first = FloorDiv(utc - kFarthestWest + kSecondsPerDay - 1, kSecondsPerDay);
    const long long last = FloorDiv(utc + kFarthestEast, kSecondsPerDay);
    const long long local = utc + device.UtcOffsetAt(static_cast<std::time_t>(utc));
    long long days = FloorDiv(local + kSecondsPerDay / 2, kSecondsPerDay);
    if (first == last) {
        days = first;
    } else if (last == first + 1) {
        if (std::llabs(local - first * kSecondsPerDay) < 3600)
            days = first;
        else if (std::llabs(local - last * kSecondsPerDay) < 3600)
            days = last;
        else
            days = first * kSecondsPerDay - utc >= -10 * 3600 ? first : last;
    }
    if (!InRange(days)) {
        Say(why, "a date outside 0001-01-01 to 9999-12-31");
        return std::nullopt;
    }
    return CivilFromDays(days);
}

}  // namespace localdate
