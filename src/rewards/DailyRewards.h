#pragma once
// The daily reward prompt, on MainMenu::DailyReward_Prompt: the calendar of ticked days, the streak's
// day number, and the three reward cards (coins first, then two other kinds drawn at random), made
// from the two templates when the prompt first opens. The close button shows once a reward has flown
// to its counter.
//
// The calendar holds dayset.size() days; a longer streak wraps round it (day 8 of a seven-day calendar
// is its first day again). The day number shows every digit: Day_1 the first, Day_2 the second, and the
// images of Day_More the rest, from left to right.
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

class DailyRewards : public engine::Behaviour<DailyRewards> {
public:
    // The kind codes.
    static constexpr int Gems = 1, Primium_Cards = 2, Primium_Ingredient = 3, Booster = 4, Booster_Cards = 5,
                         Coins = 6;

    struct DaySet {
        engine::Ref<engine::Image> Tick_Image;
    };

    engine::Ref<engine::Object> Reward_Cards;  // template of the premium and booster cards
    engine::Ref<engine::Object> Reward_Other;  // template of the other kinds
    engine::Ref<engine::Object> Rewards;       // the parent of the three reward cards
    engine::Ref<engine::Object> Close;         // the close button
    std::vector<DaySet> dayset;
    engine::Ref<engine::Image> Day_1, Day_2;
    std::vector<engine::Ref<engine::Image>> Day_More;
    int Current_Day = 0;
    std::vector<std::string> Days_Image;       // the sprites of the digits 0 to 9
    std::vector<engine::AnimClip> RewardClip;  // the claim clip of each card position
    int random = 0;
    std::vector<int> Value;  // the kind codes offered, in card order

    // The set-up, when the prompt first opens.
    void Start() override;

    // The calendar position of a streak day (1 is the first position), wrapping round the calendar.
    int CalendarIndex(int day) const;

private:
    void ShowDayNumber();
    void DrawKinds();
    void MakeCards();
};
