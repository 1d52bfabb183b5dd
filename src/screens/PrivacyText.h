#pragma once
// What the privacy prompts of the first screen and of the menu say.
namespace screens {

inline constexpr char kPrivacyText[] =
    "Velmorra keeps your progress on this device only. Once you accept, the game may ask its ad server "
    "which ads to show and may sign you in to the leaderboard; nothing is sent before. You can read this "
    "again in the menu's settings.";

}  // namespace screens
