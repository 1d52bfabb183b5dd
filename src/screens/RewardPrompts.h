#pragma once
// The menu's achievements prompt and daily reward prompt, built on the menu's "Canvas" for its hub (the
// buttons call the hub's handlers by name):
//   Achivement_Prompt                      the achievements, hidden
//     Panel/List                           the scroll view (AchivementScrollView), its viewport "View"
//       View/Grid/Achivement_1 .. _18      the items (AchivementsHandler), top to bottom
//     Panel/Close_Btn
//   DailyReward_Prompt                     the daily reward (DailyRewards), hidden
//     Panel/Calendar/Day1 .. Day7          the calendar, each day with its tick "Tick"
//     Panel/DayNumber/Day_1 .. Day_10      the digits of the streak's day
//     Panel/Rewards/Reward_1 .. Reward_3   the cards (SetDailyRewardValues), made when it opens
//     Panel/Reward_Cards, Panel/Reward_Other   the cards' two templates, hidden
//     Panel/Close_Btn                      shown once the reward has reached its counter
#include "platform/WorldFwd.h"

class MainMenu;

namespace screens {

inline constexpr int kCalendarDays = 7;

void BuildAchievementsPrompt(engine::World& w, engine::Object& canvas, MainMenu& hub);
void BuildDailyRewardPrompt(engine::World& w, engine::Object& canvas, MainMenu& hub);

}  // namespace screens
