// The daily reward's side of the hub: the daily check at the title's end (its rule is data/DailyStreak.h),
// the daily reset of the watch-video counters, and the prompt's close, which offers the free video.
#include <optional>
#include <string>

#include "data/DailyStreak.h"
#include "data/GameData.h"
#include "data/LocalDate.h"
#include "menu/MainMenu.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "shared/SoundManagerInterface.h"

namespace {

constexpr char kLastClaimDate[] = "LastClaimDate";
constexpr char kCurrentDay[] = "Current_Day";
constexpr char kCurrentDayDate[] = "Current_Day_Date";

// The stored day under the key; nothing when it is absent, or unreadable (which is logged).
std::optional<localdate::Date> StoredDay(const char* key, const engine::DeviceServices& device) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(key);
    std::string why;
    if (auto day = localdate::DecodeDay(text, device, &why)) return day;
    // At most 40 characters of the stored text go into the warning, so a long damaged entry does
    // not fill the log.
    const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    engine::Debug::LogWarning(std::string("daily reward: the stored ") + key + " \"" + shown +
                              "\" is not a day (" + why + "); read as none");
    return std::nullopt;
}

}  // namespace

void MainMenu::DailyReward_Handler() {
    const engine::DeviceServices& device = engine::Device::Get();
    const localdate::Date today = localdate::Today(device);
    // An unreadable date enters the rule as none, exactly like an absent one, and an absent day
    // counter enters as 0.
    const daily_streak::Step step =
        daily_streak::Next(StoredDay(kLastClaimDate, device), StoredDay(kCurrentDayDate, device),
                           engine::PlayerPrefs::GetInt(kCurrentDay, 0), today);
    // The counter is stored ahead of both returns below, so a step that carries a day moves it
    // even when no reward is offered.
    if (step.day) engine::PlayerPrefs::SetInt(kCurrentDay, *step.day);
    // On the first start today is stored as the claim date and the handler ends, so neither the
    // prompt nor the counter reset follows.
    if (step.firstStart) {
        PlaySound("PromptIncoming");
        engine::PlayerPrefs::SetString(kLastClaimDate, localdate::EncodeDay(today, device));
        return;
    }
    if (!step.offer) return;
    // The counter's date is written only past the offer check and only with a new day; a step that
    // moves the counter without an offer leaves the old date in place.
    if (step.day) engine::PlayerPrefs::SetString(kCurrentDayDate, localdate::EncodeDay(today, device));
    if (DailyReward_Prompt) DailyReward_Prompt->SetActive(true);
    // The reset hangs on the offer: the video counters go back to 0 whenever the daily prompt is
    // shown by this handler.
    ResetWatchVideo_DataBase();
    PlayClip(DailyReward_Prompt, "Daily_rewards_prompt_In");
    PlaySound("PromptIncoming");
}

void MainMenu::ResetWatchVideo_DataBase() {
    if (!engine::Present(gamedata, "MainMenu", "GameData")) return;
    gamedata->SaveLevelComplete_WatchVideo(0);
    gamedata->SaveLevelFailed_WatchVideo(0);
    gamedata->SaveMachine_WV_Counter(0);
    gamedata->SaveBooster_WV_Counter(0);
    gamedata->SaveCard_WV_Counter(0);
    gamedata->SavePI_WV_Counter(0);
    gamedata->SaveFood_WV_Counter(0);
    gamedata->SaveInGameBooster_IS_WV_Counter(0);
    gamedata->SaveInGameBooster_WV_Counter(0);
}

void MainMenu::Close_DailyReward_Prompt() { CloseDailyReward(true); }

void MainMenu::CloseDailyReward(bool withDelay) {
    PlaySound("CloseButton");
    if (withDelay && DailyReward_Prompt)
        StartCoroutine(VELMORRA_OWN(PromptOutAnim), DailyReward_Prompt.get());
    else
        SetActive(DailyReward_Prompt, false);
    // The call is made at once in both cases. With the delay, the daily prompt is still active at
    // this point, because the coroutine hides it only later.
    watch_video_called();
}
