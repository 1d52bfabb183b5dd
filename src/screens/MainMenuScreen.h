#pragma once
// The menu screen "MainMenu": its "Canvas" with the hub MainMenu, the rewarded-video caller and the
// unlocked ingredients; the level screen with the level map ("Canvas/LevelScreen/Panel/Screen/Levels/
// Level_" and the number) and its video button; the menu bar with the counters, its buttons and the
// settings drop-down; the title, the story and the loading screen; and the prompts.
//
// Paths a player taps, under "Canvas":
//     Setting_Prompt/Coin_Plus (the store on its machine tab), Setting_Prompt/Store_Btn,
//     Setting_Prompt/Book_Btn, Setting_Prompt/Achivement_Btn, Setting_Prompt/LeaderBoard_Btn,
//     Setting_Prompt/Setting_Btn, Setting_Prompt/Rate_Us_Btn, and in the drop-down Setting_Prompt/BG/
//     Music_Btn, SFX_Btn, Vibration_Btn, Privacy_Btn LevelScreen/LevelScreen_WV                      the
//     menu's video LevelPlay_Prompt/Panel/ Play_Btn, Close_Btn     the level detail prompt
//     MachineBuy_Prompt/Panel/ Buy_Btn, GetIt_Btn, Close_Btn
//     MachineStore_Prompt/Panel/Close_Btn, Achivement_Prompt/Panel/Close_Btn,
//     RecipeBook/Book/Pages/Close_Btn, PrivacyPolicy_Prompt/Panel/Close_Btn,
//     DailyReward_Prompt/Panel/Close_Btn
//     Exit_Prompt/BG/ Yes_Btn, No_Btn, reward_Btn
//     watch_video_prompt/Panel/ Watch_Btn, Close_Btn; WatchVideoReward_Prompt/Panel/Claim_Btn
//     Story/PageN/ Next_Btn (page 1), Next_BtnN (pages 2 to 7), Skip_Btn
//     rate_us_prompt_new/BG/ 1 to 5, Rate_Btn, Later_Btn; rate_us_Feedback_prompt/BG/ InputField,
//     rate_submit, Close_Btn (RateUs.h)
#include "platform/WorldFwd.h"

namespace screens {

inline constexpr char kMainMenu[] = "MainMenu";

void BuildMainMenu(engine::World& world);
void RegisterMainMenu();

// The title, the story and the loading screen, over the canvas's other parts (MenuStory.cpp).
void BuildTitleAndStory(engine::World& world, engine::Object& canvas);

}  // namespace screens
