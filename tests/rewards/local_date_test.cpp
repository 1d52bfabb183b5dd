// The stored form of a day ("LastClaimDate"): known values, a round trip over the whole calendar in
// zones from UTC-12 to UTC+14, days read in another zone than the one they were stored in, a day whose
// midnight a clock change skips, and the values a damaged save can hold.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "data/LocalDate.h"
#include "platform/Device.h"

namespace {

using localdate::Date;
using localdate::DecodeDay;
using localdate::EncodeDay;

constexpr long kHour = 3600;

engine::FakeDevice Zone(long offset) {
    engine::FakeDevice d;
    d.utcOffset = offset;
    return d;
}

TEST(LocalDate, KnownDaysAreStoredAsTheirTicksWithTheLocalMark) {
    struct Known {
        Date day;
        long offset;
        const char* text;
    };
    const Known known[] = {
        {{2024, 1, 1}, 0, "-8584975396854775808"},
        {{2025, 1, 1}, kHour, "-8584659208854775808"},
        {{2024, 3, 1}, 5 * kHour + 30 * 60, "-8584923754854775808"},
    };
    for (const Known& k : known) {
        const engine::FakeDevice device = Zone(k.offset);
        EXPECT_EQ(EncodeDay(k.day, device), k.text) << localdate::ToString(k.day);
        EXPECT_EQ(DecodeDay(k.text, device), k.day) << k.text;
    }
}

TEST(LocalDate, EveryDayFromTheFirstYearToTheLastReadsBackInItsZone) {
    const long zones[] = {-12 * kHour, -5 * kHour, 0, 5 * kHour + 30 * 60, 14 * kHour};
    for (long offset : zones) {
        const engine::FakeDevice device = Zone(offset);
        int wrong = 0;
        for (int year = 1; year <= 9999; ++year) {
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            for (Date day : {Date{year, 1, 1}, Date{year, 2, leap ? 29 : 28}, Date{year, 12, 31}}) {
                const std::string text = EncodeDay(day, device);
                if (DecodeDay(text, device) != day && ++wrong < 5)
                    ADD_FAILURE() << localdate::ToString(day) << " at " << offset << " s: " << text;
            }
        }
    }
}

TEST(LocalDate, ADayStoredInOneZoneReadsAsTheSameDateInAnother) {
    // From Hawaii to New Zealand's summer: every pair of these clocks.
    const long zones[] = {-10 * kHour,         -5 * kHour, -3 * kHour - 30 * 60, 0,         kHour, 2 * kHour,
                          5 * kHour + 30 * 60, 9 * kHour,  12 * kHour,           13 * kHour};
    for (Date day : {Date{2026, 12, 19}, Date{2028, 2, 29}, Date{1, 1, 1}, Date{9999, 12, 31}})
        for (long stored : zones)
            for (long read : zones)
                EXPECT_EQ(DecodeDay(EncodeDay(day, Zone(stored)), Zone(read)), day)
                    << localdate::ToString(day) << " stored at " << stored << " s, read at " << read << " s";
}

TEST(LocalDate, ADayWhoseMidnightAClockChangeSkipsBeganAtTheChange) {
    // Clocks go from UTC-3 to UTC-2 at local midnight on 2026-11-01: that day began at 03:00 UTC.
    engine::FakeDevice device = Zone(-3 * kHour);
    const std::time_t change = localdate::DaysFromCivil({2026, 11, 1}) * 86400 + 3 * kHour;
    device.ChangeOffsetAt(change, -2 * kHour);
    EXPECT_EQ(localdate::DayStart({2026, 11, 1}, device), change);
    EXPECT_EQ(localdate::DayStart({2026, 11, 2}, device), change + 86400 - kHour);
    for (Date day : {Date{2026, 10, 31}, Date{2026, 11, 1}, Date{2026, 11, 2}})
        EXPECT_EQ(DecodeDay(EncodeDay(day, device), device), day) << localdate::ToString(day);
}

TEST(LocalDate, ADamagedValueIsNoDayAndSaysWhy) {
    const engine::FakeDevice device = Zone(kHour);
    struct Damaged {
        std::string text;
        const char* why;
    };
    const Damaged damaged[] = {
        {"", "not a number"},
        {"yesterday", "not a number"},
        {"-8584975396854775808x", "not a number"},
        {" -8584975396854775808", "not a number"},
        {"+5", "not a number"},
        {"1.5", "not a number"},
        {"-9223372036854775809", "outside the range of a 64-bit number"},
        {"99999999999999999999", "outside the range of a 64-bit number"},
        // Bits 63 and 62 set: no kind of time.
        {std::to_string(-8584975396854775808LL + (1LL << 62)), "bit 62 set on a local time"},
        {"-1", "bit 62 set on a local time"},
        // A local time past 9999-12-31, and ticks of their own past it.
        {std::to_string(static_cast<long long>(3155378976000000000ULL - 9223372036854775808ULL)),
         "ticks past the last day"},
        {"4611686018427387903", "ticks past the last day"},
    };
    for (const Damaged& d : damaged) {
        std::string why;
        EXPECT_EQ(DecodeDay(d.text, device, &why), std::nullopt) << d.text;
        EXPECT_EQ(why, d.why) << d.text;
    }
    // Ticks of their own, UTC (bit 62) or unspecified, read as their date.
    EXPECT_EQ(DecodeDay("638396640000000000", device), (Date{2024, 1, 1}));
    EXPECT_EQ(DecodeDay(std::to_string(638396640000000000LL + (1LL << 62)), device), (Date{2024, 1, 1}));
    EXPECT_EQ(DecodeDay("0", device), (Date{1, 1, 1}));
}

TEST(LocalDate, DaysBetweenCountsCalendarDays) {
    EXPECT_EQ(localdate::DaysBetween({2026, 12, 31}, {2027, 1, 1}), 1);
    EXPECT_EQ(localdate::DaysBetween({2028, 2, 28}, {2028, 3, 1}), 2);
    EXPECT_EQ(localdate::DaysBetween({2027, 2, 28}, {2027, 3, 1}), 1);
    EXPECT_EQ(localdate::DaysBetween({2026, 12, 19}, {2025, 12, 19}), -365);
    EXPECT_EQ(localdate::CivilFromDays(localdate::DaysFromCivil({1600, 2, 29})), (Date{1600, 2, 29}));
}

}  // namespace
