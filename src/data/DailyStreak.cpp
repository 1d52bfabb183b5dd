/*
 * Counts the calendar days since the last claim and turns them into at most one move of the
 * streak.
 */
#include "data/DailyStreak.h"

#include <climits>

namespace daily_streak {

Step Next(std::optional<localdate::Date> lastClaim, std::optional<localdate::Date> dayMovedOn, int storedDay,
          localdate::Date today) {
    Step step;
    if (!lastClaim) {
        step.firstStart = true;
        step.day = 0;
        return step;
    }
    const long long days = localdate::DaysBetween(*lastClaim, today);
    if (days <= 0) return step;
    step.offer = true;
    if (dayMovedOn != today) {
        int day = 1;
        // A claim yesterday turns day 4 into 5; a negative stored day restarts at 1, and INT_MAX
        // stays, since adding 1 would overflow.
        if (days == 1) day = storedDay < 0 ? 1 : storedDay == INT_MAX ? INT_MAX : storedDay + 1;
        step.day = day;
    }
    return step;
}

}  // namespace daily_streak
