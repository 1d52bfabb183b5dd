// The daily reward's side of the hub: the daily check at the title's end, the daily reset of the
// watch-video counters, and the prompt's close, which offers the free video.
//
// The daily check (the stored day, the streak and when the prompt opens) is built with the rewards;
// until then the title's end finds no reward due and the prompt stays closed.
#include "data/GameData.h"
#include "menu/MainMenu.h"

void MainMenu::DailyReward_Handler() {}

void MainMenu::ResetWatchVideo_DataBase() {
    if (!gamedata) return;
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

void MainMenu::Close_DailyReward_Prompt() {
    PlaySound("CloseButton");
    if (DailyReward_Prompt) StartCoroutine("PromptOutAnim", DailyReward_Prompt.get());
    watch_video_called();
}
