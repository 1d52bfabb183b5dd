// The daily reward's streak rule, from the stored days and today.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "data/DailyStreak.h"

namespace {

using localdate::Date;

TEST(DailyStreak, EachStoredStateGivesItsStep) {
    // Today is a fixed date handed to the rule, so the outcome does not depend on the machine's
    // clock.
    const Date today{2026, 12, 20};
    const Date yesterday{2026, 12, 19};
    const Date lastWeek{2026, 12, 13};
    // An empty `day` expects no new streak day, which differs from 0, the day a first start sets.
    struct Case {
        const char* what;
        std::optional<Date> lastClaim;
        std::optional<Date> movedOn;
        int stored;
        bool firstStart, offer;
        std::optional<int> day;
    };
    // Claimed yesterday with 3 stored gives 4, but once the day has moved on today it gives none.
    // A stored -7 becomes 1, not -6, and INT_MAX stays, since adding 1 would overflow.
    const Case cases[] = {
        {"no claim on record: the streak starts at 0, nothing offered", std::nullopt, std::nullopt, 5, true,
         false, 0},
        {"claimed today: nothing", today, today, 3, false, false, std::nullopt},
        {"a claim after today (the clock set back): nothing", Date{2026, 12, 21}, std::nullopt, 3, false,
         false, std::nullopt},
        {"claimed yesterday: the next day of the streak", yesterday, yesterday, 3, false, true, 4},
        {"claimed yesterday, the day already moved on today: offered again, not counted twice", yesterday,
         today, 4, false, true, std::nullopt},
        {"a longer gap: day 1", lastWeek, lastWeek, 6, false, true, 1},
        {"a stored day below 0 goes on as day 1", yesterday, yesterday, -7, false, true, 1},
        {"the largest day stays the largest", yesterday, yesterday, INT_MAX, false, true, INT_MAX},
    };
    for (const Case& c : cases) {
        const daily_streak::Step step = daily_streak::Next(c.lastClaim, c.movedOn, c.stored, today);
        EXPECT_EQ(step.firstStart, c.firstStart) << c.what;
        EXPECT_EQ(step.offer, c.offer) << c.what;
        // Comparing optionals checks presence as well as value, so a step with a day fails where
        // none is expected.
        EXPECT_EQ(step.day, c.day) << c.what;
    }
    // The day after the year's last day is the streak's next.
    const daily_streak::Step next =
        daily_streak::Next(Date{2026, 12, 31}, Date{2026, 12, 31}, 9, Date{2027, 1, 1});
    EXPECT_TRUE(next.offer);
    // 9 becomes 10 across the change of month and year: neighbouring dates are judged by the
    // calendar, not by their day numbers.
    EXPECT_EQ(next.day, 10);
}

}  // namespace
