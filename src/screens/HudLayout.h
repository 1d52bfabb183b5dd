#pragma once
// Where the kitchen's HUD sits during play, in canvas units from the screen's centre (the screen is
// 1280 x 720). The kitchen keeps its stands and machines; the HUD goes where nothing is to tap at any
// level:
// - the top row, a thin strip along the top edge, above the highest order bubble and stand of any
//   level: the level's figure and goal, the customer counter or the timer, the star bar and the coin
//   counter;
// - the top-left corner over the shop front's shutter, where nothing is tapped: the pause button, and
//   under it the icons of the running boosters;
// - the combo bar under the top row, left of the cooking line;
// - the bottom-right corner, below where the chef walks and right of the dustbin: the booster
//   button.
#include "platform/Math.h"

namespace screens::hud_layout {

inline constexpr float kTopRowY = 340;
inline constexpr float kTopRowHeight = 36;
inline constexpr float kTopIcon = 34;

// The level's figure (customers, seconds or customers that may leave) and its goal, set by the level,
// on a dark plate between the pause button and the customer counter: the figure after the icon of the
// level's finish mode (the icons of the task prompt), the goal after its caption.
inline constexpr engine::Vec3 kGameDetails{-446, kTopRowY, 0};
inline constexpr engine::Vec2 kGameDetailsSize{240, kTopRowHeight};
inline constexpr engine::Vec2 kDetailsPlateSize{240, 40};
inline constexpr engine::Vec3 kFigureIcon{-100, 0, 0};
inline constexpr engine::Vec2 kFigureIconSize{28, 28};
inline constexpr engine::Vec3 kFigure{-49, 0, 0};
inline constexpr engine::Vec2 kFigureSize{66, kTopRowHeight};
inline constexpr engine::Vec3 kGoalCaption{18, 0, 0};
inline constexpr engine::Vec2 kGoalCaptionSize{60, kTopRowHeight};
inline constexpr engine::Vec3 kGoal{83, 0, 0};
inline constexpr engine::Vec2 kGoalSize{70, kTopRowHeight};
inline constexpr int kDetailsFontSize = 24;
inline constexpr int kGoalCaptionFontSize = 18;

// The customers left or the time left, whichever the level counts: an icon and its label.
inline constexpr engine::Vec3 kCounter{-240, kTopRowY, 0};
inline constexpr engine::Vec2 kCounterSize{180, kTopRowHeight};
inline constexpr engine::Vec3 kCounterIcon{-60, 0, 0};
inline constexpr engine::Vec3 kCounterLabel{30, 0, 0};
inline constexpr engine::Vec2 kCounterLabelSize{120, kTopRowHeight};
inline constexpr engine::Vec3 kCounterPlate{-3, 0, 0};
inline constexpr engine::Vec2 kCounterPlateSize{156, 40};

inline constexpr engine::Vec3 kStarBar{0, kTopRowY, 0};
inline constexpr engine::Vec2 kStarBarSize{260, 22};
inline constexpr float kStarSide = 34;

inline constexpr engine::Vec3 kCoinIcon{430, kTopRowY, 0};
inline constexpr engine::Vec3 kCoinLabel{520, kTopRowY, 0};
inline constexpr engine::Vec2 kCoinLabelSize{140, kTopRowHeight};
// The coin counter's plate, under its icon and label.
inline constexpr engine::Vec3 kCoinPlate{500, kTopRowY, 0};
inline constexpr engine::Vec2 kCoinPlateSize{200, 40};

inline constexpr engine::Vec3 kPauseButton{-604, 328, 0};
inline constexpr engine::Vec2 kPauseButtonSize{56, 56};

// The running boosters' icons, a column under the pause button.
inline constexpr engine::Vec3 kActiveBoosters{-600, 140, 0};
inline constexpr engine::Vec2 kActiveBoostersSize{80, 300};
inline constexpr float kActiveBoosterStep = 74;

inline constexpr engine::Vec3 kCombo{-220, 250, 0};
inline constexpr engine::Vec2 kComboSize{240, 60};

inline constexpr engine::Vec3 kBoosterButton{596, -316, 0};
inline constexpr engine::Vec2 kBoosterButtonSize{64, 64};

}  // namespace screens::hud_layout
