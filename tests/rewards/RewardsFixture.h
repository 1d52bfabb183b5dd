#pragma once
// The menu's rewards played headless: launches of the game on one save, each at a local time on a
// clock of its own (a time zone, and a clock change in it), entered the way a player past the story
// enters the menu (the title, then the level screen and the daily check).
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "data/GameData.h"
#include "data/LocalDate.h"
#include "menu/MainMenu.h"
#include "platform/Prefs.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/Screens.h"
#include "support/HeadlessGame.h"

namespace rewards_test {

constexpr long kHour = 3600;

// A clock: its offset east of UTC, and from an instant on (0: never) another.
struct Clock {
    long offset = 0;
    std::time_t changeAt = 0;
    long after = 0;
};

// The UTC instant of a local time on the clock.
inline std::time_t At(const Clock& clock, localdate::Date date, int hour, int minute = 0) {
    const long long local = localdate::DaysFromCivil(date) * 86400 + hour * kHour + minute * 60;
    auto offsetAt = [&](long long t) {
        return clock.changeAt != 0 && t >= clock.changeAt ? clock.after : clock.offset;
    };
    long long t = local - clock.offset;
    t = local - offsetAt(t);
    return static_cast<std::time_t>(t);
}

class RewardsTest : public ::testing::Test {
protected:
    // A launch of the game at a local time on the clock, through the title to the level screen.
    void Launch(const Clock& clock, localdate::Date date, int hour, int minute = 0) {
        game_.reset();
        game_ = std::make_unique<testing_support::HeadlessGame>(seed_++, store_);
        engine::FakeDevice& device = game_->device();
        device.utcOffset = clock.offset;
        if (clock.changeAt != 0) device.ChangeOffsetAt(clock.changeAt, clock.after);
        device.clock = At(clock, date, hour, minute);
        store_.SetInt("ispolicy_accept", 1);
        store_.SetInt("StoryFinish", 1);
        for (int level : {1, 2, 3, 4, 9}) store_.SetInt("Tutorial_Level_" + std::to_string(level), 1);
        store_.SetInt("Tutorial_Card", 22);
        game().Load(screens::kRunStart);
        game().Frame();
        if (unlocked > 0) GameData::LevelArray = gamedata::UnlockedUpTo(unlocked);
        GameData::isNextLevel = false;
        game().Load(screens::kMainMenu);
        game().AdvanceUntil([this] { return !Shown("Canvas/Title_Prompt"); }, 10);
        game().Frame();  // the prompt's set-up
    }
    // Chooses a card of the daily reward and waits until its amount has reached its counter.
    void Claim(int card = 1) {
        game().Click("Canvas/DailyReward_Prompt/Panel/Rewards/Reward_" + std::to_string(card) + "/ChooseBtn");
        game().Advance(2);
    }

    bool Shown(const std::string& path) { return game().Find(path) != nullptr; }
    bool PromptShown() { return Shown("Canvas/DailyReward_Prompt"); }
    int Stored(const std::string& key, int absent = 0) { return store_.GetInt(key, absent); }
    std::optional<localdate::Date> LastClaim() {
        return localdate::DecodeDay(store_.GetString("LastClaimDate"), game().device());
    }
    MainMenu& Hub() { return game().Comp<MainMenu>("Canvas"); }
    GameData& Data() { return game().Comp<GameData>("GameData"); }

    testing_support::HeadlessGame& game() { return *game_; }
    engine::MemoryPrefs& store() { return store_; }
    // Levels 1 to this one unlocked at each launch (0: as the save has them).
    int unlocked = 0;

private:
    engine::MemoryPrefs store_;
    uint64_t seed_ = 1;
    std::unique_ptr<testing_support::HeadlessGame> game_;
};

}  // namespace rewards_test
