#pragma once
// Where the kitchen's HUD sits during play, in canvas units from the screen's centre (the screen is
// 1280 x 720). The kitchen keeps its stands and machines; the HUD goes where nothing is to tap at any
// level:
// - the top row, a thin strip along the top edge, above the highest order bubble and stand of any
//   level: the level's plate (its figure, or the counter that takes the figure's place in play, and its
//   goal), the star bar and the coin counter, all right of the shop front, so that the shutter, in any
//   of its places, lies under none of their figures;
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

// The level's plate, dark under white figures over any kitchen floor, starting right of the shop front
// (which ends 324 left of the centre): the icon of the level's finish mode (the icons of the task
// prompt), the level's one counter, then the goal after its caption. The counter is the level's figure
// (customers, seconds or customers that may leave, as the level sets it), until play begins in a level
// that counts its customers still to come or its time left: that count then shows in its place.
inline constexpr engine::Vec3 kGameDetails{-170, kTopRowY, 0};
inline constexpr engine::Vec2 kGameDetailsSize{280, kTopRowHeight};
inline constexpr engine::Vec2 kDetailsPlateSize{280, 40};
inline constexpr engine::Vec3 kFigureIcon{-114, 0, 0};
inline constexpr engine::Vec2 kFigureIconSize{28, 28};
inline constexpr engine::Vec3 kFigure{-52, 0, 0};
inline constexpr engine::Vec2 kFigureSize{84, kTopRowHeight};
inline constexpr engine::Vec3 kGoalCaption{26, 0, 0};
inline constexpr engine::Vec2 kGoalCaptionSize{60, kTopRowHeight};
inline constexpr engine::Vec3 kGoal{98, 0, 0};
inline constexpr engine::Vec2 kGoalSize{80, kTopRowHeight};
inline constexpr int kDetailsFontSize = 24;
inline constexpr int kGoalCaptionFontSize = 18;

inline constexpr engine::Vec3 kStarBar{140, kTopRowY, 0};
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
