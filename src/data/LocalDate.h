#pragma once
// Local calendar dates on the device's clock, and the stored form of a day that the daily reward keeps
// ("LastClaimDate").
//
// A stored day is a signed 64-bit integer written in decimal: bits 0 to 61 hold the instant at which
// the local day began, in UTC, as ticks of 100 ns since 0001-01-01 00:00 UTC (proleptic Gregorian); bit
// 62 is 0 and bit 63 is 1 (a local time), so the text is negative. A day whose midnight was skipped by
// a clock change began at the change. The day is read back as the date whose midnight that instant is
// on some clock of the world (UTC-12 to UTC+14), so a day stored in one time zone reads as the same
// date in any other; where two dates fit (a day stored at UTC+12 to +14 and the day before stored at
// UTC-10 to -12 look alike), the device's own clock decides when it shows about midnight at that
// instant, else the day of the clocks from UTC-10 to UTC+13. A value with bit 63 clear holds ticks of its own
// (bit 62: UTC or unspecified) and reads as their date.
//
//     const localdate::Date today = localdate::Today(engine::Device::Get());
//     PlayerPrefs::SetString("LastClaimDate", localdate::EncodeDay(today, engine::Device::Get()));
//     auto back = localdate::DecodeDay(PlayerPrefs::GetString("LastClaimDate"), device);  // == today
#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Device.h"

namespace localdate {

struct Date {
    int year = 1, month = 1, day = 1;
    auto operator<=>(const Date&) const = default;
};

inline constexpr Date kFirstDay{1, 1, 1};
inline constexpr Date kLastDay{9999, 12, 31};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long DaysFromCivil(Date d);
Date CivilFromDays(long long days);
// Whole calendar days from one date to another (negative when `to` is earlier).
long long DaysBetween(Date from, Date to);
std::string ToString(Date d);  // "2026-12-18"

// Today's date on the device's clock, in its time zone now.
Date Today(const engine::DeviceServices& device);
// The instant (seconds since 1970 UTC) at which the device's local day began.
std::time_t DayStart(Date d, const engine::DeviceServices& device);

// The stored form of a local day (a date from 0001-01-01 to 9999-12-31).
std::string EncodeDay(Date d, const engine::DeviceServices& device);
// The day a stored text names; nothing when the text is not a signed 64-bit decimal number or is not
// a day (bit 62 set on a local time, ticks or a date outside the calendar's range), with the reason.
std::optional<Date> DecodeDay(std::string_view text, const engine::DeviceServices& device,
                              std::string* why = nullptr);

}  // namespace localdate
