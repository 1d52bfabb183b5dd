#pragma once
// The daily reward prompt, on MainMenu::DailyReward_Prompt: the calendar, the day number and the three
// reward cards, and the close button shown once a reward has been granted.
//
// The daily check, the cards and their grants are built with the rewards; until then the prompt holds
// its close button.
#include "platform/Object.h"

class DailyRewards : public engine::Behaviour<DailyRewards> {
public:
    engine::Ref<engine::Object> Close;    // the close button
    engine::Ref<engine::Object> Rewards;  // the parent of the three reward cards
};
