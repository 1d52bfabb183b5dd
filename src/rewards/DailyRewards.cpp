/*
 * Sets up the daily reward prompt in Start: it reads the streak day from the preferences, ticks
 * the calendar, shows the day number, draws three kinds and makes the cards from the templates.
 * DrawKinds has to run before MakeCards, which reads the kinds from Value. Each card then draws
 * its own amount and handles its own claim in SetDailyRewardValues.
 */
#include "rewards/DailyRewards.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "rewards/SetDailyRewardValues.h"

namespace {

using RewardType = SetDailyRewardValues::RewardType;

// The two enumerations number the kinds differently (Gems is 1 here and 4 in RewardType), so a
// cast can't replace this switch. An unknown code becomes Null, a card that draws and grants
// nothing.
RewardType TypeOf(int code) {
    switch (code) {
        case DailyRewards::Gems:
            return RewardType::Gems;
        case DailyRewards::Primium_Cards:
            return RewardType::Primium_cards;
        case DailyRewards::Primium_Ingredient:
            return RewardType::Primium;
        case DailyRewards::Booster:
            return RewardType::Booster;
        case DailyRewards::Booster_Cards:
            return RewardType::Booster_Cards;
        case DailyRewards::Coins:
            return RewardType::Coins;
        default:
            return RewardType::Null;
    }
}

constexpr engine::Vec3 kCardPlaces[] = {{-70, -12, 0}, {7, -12, 0}, {85, -12, 0}};

}  // namespace

int DailyRewards::CalendarIndex(int day) const {
    const int days = static_cast<int>(dayset.size());
    if (days == 0) return 0;
    // Widened before the subtraction so that the lowest int can't overflow. Adding days keeps the
    // result from going negative: with seven days, day 8 gives 7 % 7 = 0 and day 0 gives -1 + 7 =
    // 6.
    const long long position = static_cast<long long>(day) - 1;
    return static_cast<int>(((position % days) + days) % days);
}

void DailyRewards::Start() {
    if (Close) Close->SetActive(false);
    Current_Day = engine::PlayerPrefs::GetInt("Current_Day", 0);

    // The calendar: the days of this round before today are ticked.
    const int today = CalendarIndex(Current_Day);
    // Day 0 wraps to the last position, so without the Current_Day test a player with no streak
    // would see all days but the last ticked. Today's own tick is left to the claim.
    for (int k = 0; k < static_cast<int>(dayset.size()); ++k)
        if (dayset[static_cast<size_t>(k)].Tick_Image)
            dayset[static_cast<size_t>(k)].Tick_Image->object().SetActive(Current_Day >= 1 && k < today);

    ShowDayNumber();
    DrawKinds();
    MakeCards();
}

void DailyRewards::ShowDayNumber() {
    if (Days_Image.size() < 10) return;
    const std::string digits = std::to_string(std::max(Current_Day, 0));
    std::vector<engine::Image*> shown;
    std::vector<engine::Ref<engine::Image>*> slots = {&Day_1, &Day_2};
    for (auto& more : Day_More) slots.push_back(&more);
    for (size_t k = 0; k < slots.size(); ++k) {
        engine::Ref<engine::Image>& slot = *slots[k];
        if (!slot) continue;
        const bool show = k < digits.size();
        slot->object().SetActive(show);
        if (!show) continue;
        slot->sprite = Days_Image[static_cast<size_t>(digits[k] - '0')];
        slot->SetNativeSize();
        shown.push_back(slot.get());
    }
    // The digits side by side, centred where Day_1 stands alone.
    float width = 0;
    for (engine::Image* image : shown)
        if (auto* r = image->object().Get<engine::RectTransform>()) width += r->size.x;
    // Widths of 30 and 20 start at x = -25 and put the centres at -10 and 15.
    float x = -width / 2;
    for (engine::Image* image : shown) {
        auto* r = image->object().Get<engine::RectTransform>();
        const float w = r ? r->size.x : 0;
        engine::Vec3 place = image->object().localPosition();
        place.x = x + w / 2;
        image->object().SetLocalPosition(place);
        x += w;
    }
}

void DailyRewards::DrawKinds() {
    Value = {Coins};
    const bool level9 = GameData::LevelArray[8] == 1;
    // Coins is already in the list, so the search rejects it along with repeats. The range must
    // hold at least two other kinds or the loop won't end.
    while (Value.size() < 3) {
        random = engine::Random::Range(1, level9 ? 6 : 4);
        if (std::find(Value.begin(), Value.end(), random) == Value.end()) Value.push_back(random);
    }
}

void DailyRewards::MakeCards() {
    if (!Rewards) return;
    for (size_t p = 0; p < Value.size(); ++p) {
        const int code = Value[p];
        const bool card = code == Primium_Cards || code == Booster_Cards;
        engine::Ref<engine::Object>& original = card ? Reward_Cards : Reward_Other;
        if (!original) continue;
        engine::Object& copy = world().Instantiate(*original, Rewards.get());
        // Set straight after the copy is made, because the card's Start picks its amount and icon
        // by it.
        if (auto* values = copy.Get<SetDailyRewardValues>()) values->reward_type = TypeOf(code);
        auto* clips = copy.Get<engine::Animation>();
        if (!clips) clips = &copy.Add<engine::Animation>();
        if (p < RewardClip.size()) clips->AddClip(RewardClip[p], true);
        copy.SetLocalPosition(kCardPlaces[std::min<size_t>(p, 2)]);
        copy.SetLocalScale({1, 1, 1});
        // The names must differ: Choose_Btn hides the siblings whose name isn't the chosen card's.
        copy.SetName("Reward_" + std::to_string(p + 1));
        copy.SetActive(true);
    }
}
