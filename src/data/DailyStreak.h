#pragma once
// The daily reward's streak rule, as a function of the stored days and today. The streak counts local
// calendar dates: "LastClaimDate" names the day of the last claim (or of the first start), "Current_Day"
// is the streak's day offered now, and "Current_Day_Date" the day that day last moved on, so a relaunch
// before the claim offers the same day again instead of counting it twice. The menu reads and writes
// those keys at the title's end (MainMenu::DailyReward_Handler).
#include <optional>

#include "data/LocalDate.h"

namespace daily_streak {

struct Step {
    // No claim on record (a first start, or a stored day that cannot be read): the streak starts from
    // today, as day 0, and nothing is offered.
    bool firstStart = false;
    // The reward is offered today.
    bool offer = false;
    // The streak's day to store now; none when it stays as stored.
    std::optional<int> day;
};

// What today brings: nothing on the day of the last claim or before it (a clock set back); else the reward,
// on the next day of the streak when the last claim was yesterday and on day 1 after a longer gap, the day
// moving on at most once a calendar day.
Step Next(std::optional<localdate::Date> lastClaim, std::optional<localdate::Date> dayMovedOn, int storedDay,
          localdate::Date today);

}  // namespace daily_streak
