#pragma once
// The menu's rate-us prompt and feedback form reached as a player reaches them: the menu entered as
// from a level (the level screen on show, nothing over it), its rate-us button, the stars, the rate
// button, the form's text field.
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "menu/MainMenu.h"
#include "menu/rateUs_feedBack.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "support/HeadlessGame.h"

namespace testing_support {

inline constexpr char kRateUsButton[] = "Canvas/Setting_Prompt/Rate_Us_Btn";
inline constexpr char kPrompt[] = "Canvas/rate_us_prompt_new";
inline constexpr char kForm[] = "Canvas/rate_us_Feedback_prompt";
inline constexpr char kField[] = "Canvas/rate_us_Feedback_prompt/BG/InputField";
inline constexpr char kSubmit[] = "Canvas/rate_us_Feedback_prompt/BG/rate_submit";
inline constexpr char kFormClose[] = "Canvas/rate_us_Feedback_prompt/BG/Close_Btn";

// The objects kept for the whole run (once), then the menu as from a level.
inline void EnterMenuForRating(HeadlessGame& game) {
    if (!game.Find("Engine")) {
        game.Load(screens::kRunStart);
        game.Frame();
    }
    GameData::isNextLevel = true;
    game.Load(screens::kMainMenu);
    game.Frames(2);
}

inline MainMenu& Hub(HeadlessGame& game) { return game.Comp<MainMenu>("Canvas"); }

// The prompt opened, `stars` tapped (0: none) and the rate button pressed, as a player's taps.
inline void Rate(HeadlessGame& game, int stars) {
    if (!game.Find(kPrompt)) game.Tap(kRateUsButton);
    if (stars > 0) game.Tap(std::string(kPrompt) + "/BG/" + std::to_string(stars));
    game.Tap(std::string(kPrompt) + "/BG/Rate_Btn");
}

// The form reached with two stars, the text typed into its field.
inline void TypeFeedback(HeadlessGame& game, std::string_view text) {
    if (!game.Find(kForm)) Rate(game, 2);
    game.Tap(kField);
    if (!text.empty()) game.Type(text);
}

}  // namespace testing_support
