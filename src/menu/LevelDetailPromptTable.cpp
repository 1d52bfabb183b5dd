/*
 * Holds the prompt's figures as a constant table and hands out one row by level number.
 * LevelDetailPrompt::Awake1 asks RowOf for the chosen level, copies the offered ids into its slots
 * and GameData's offer list, and turns the panel, number and goal into text. Nothing is computed
 * from the number or the goal on the way, so a changed figure here changes what the prompt says
 * and nothing else in it. The ids go further: they decide which ingredients can be ticked and
 * which earlier choices survive.
 */
#include "menu/LevelDetailPromptTable.h"

namespace level_prompt {
namespace {

// A row's position is its level and the trailing numbers are only labels, so inserting or removing
// a row shifts all later levels. The count after the ids must equal the ids listed, since the rest
// of the array is zero: {3, 5} with 3 would offer id 0, which IdOf uses for none, and with 1 would
// drop the 5. Too many rows fail to compile, but too few leave zeroed rows at the end. The
// number's unit follows the panel: 21 customers at level 40, 180 seconds at level 41. Level 3 must
// keep id 5, which its lesson gives away.
constexpr Row kTable[kRows] = {
    {{}, 0, Panel::Customers, 3, 30},                      // 1
    {{}, 0, Panel::Customers, 6, 35},                      // 2
    {{3, 5}, 2, Panel::Customers, 6, 40},                  // 3
    {{3, 2}, 2, Panel::Customers, 5, 45},                  // 4
    {{3, 5, 2}, 3, Panel::Customers, 5, 50},               // 5
    {{4, 5, 2}, 3, Panel::Customers, 7, 60},               // 6
    {{4, 5, 2}, 3, Panel::Customers, 7, 70},               // 7
    {{3, 6}, 2, Panel::Customers, 6, 80},                  // 8
    {{3, 6}, 2, Panel::Customers, 6, 85},                  // 9
    {{4, 5, 2}, 3, Panel::Customers, 8, 120},              // 10
    {{4, 5, 2}, 3, Panel::Customers, 8, 160},              // 11
    {{6, 5, 3}, 3, Panel::Customers, 7, 140},              // 12
    {{3}, 1, Panel::Customers, 8, 160},                    // 13
    {{1, 6}, 2, Panel::Customers, 9, 200},                 // 14
    {{6, 5}, 2, Panel::Customers, 8, 190},                 // 15
    {{3, 7, 8}, 3, Panel::Customers, 11, 250},             // 16
    {{3, 7, 8}, 3, Panel::Customers, 12, 260},             // 17
    {{1, 2}, 2, Panel::Customers, 10, 370},                // 18
    {{1, 2}, 2, Panel::Customers, 12, 375},                // 19
    {{10, 4, 7, 8}, 4, Panel::Customers, 8, 240},          // 20
    {{10, 4, 7, 8}, 4, Panel::Customers, 10, 240},         // 21
    {{6, 3}, 2, Panel::Customers, 11, 370},                // 22
    {{6, 3}, 2, Panel::Customers, 10, 320},                // 23
    {{1, 2, 8, 7}, 4, Panel::Customers, 12, 370},          // 24
    {{1, 2, 8, 7}, 4, Panel::Customers, 12, 350},          // 25
    {{2, 6, 3, 4}, 4, Panel::Customers, 10, 360},          // 26
    {{2, 6, 3, 4}, 4, Panel::Customers, 11, 360},          // 27
    {{3, 9}, 2, Panel::Customers, 11, 330},                // 28
    {{3, 9}, 2, Panel::Customers, 11, 400},                // 29
    {{14, 16, 15, 9, 13}, 5, Panel::Customers, 13, 340},   // 30
    {{16, 15, 3}, 3, Panel::Customers, 15, 420},           // 31
    {{10, 13, 17}, 3, Panel::Customers, 16, 450},          // 32
    {{10, 13, 17}, 3, Panel::Customers, 15, 480},          // 33
    {{3, 10, 13, 9}, 4, Panel::Customers, 15, 700},        // 34
    {{3, 10, 13, 9}, 4, Panel::Customers, 14, 720},        // 35
    {{15, 17, 14, 10, 9}, 5, Panel::Customers, 15, 650},   // 36
    {{15, 17, 14, 10, 9}, 5, Panel::Customers, 14, 630},   // 37
    {{15, 17, 3, 18, 13}, 5, Panel::Customers, 18, 850},   // 38
    {{14, 16, 10, 15, 9}, 5, Panel::Customers, 20, 900},   // 39
    {{14, 16, 10, 15, 9}, 5, Panel::Customers, 21, 1050},  // 40
    {{14, 16, 10, 15, 9}, 5, Panel::Time, 180, 770},       // 41
    {{15, 13, 9, 3}, 4, Panel::Time, 210, 830},            // 42
    {{15, 13, 9, 3}, 4, Panel::Time, 180, 680},            // 43
    {{15, 13, 19, 18}, 4, Panel::Time, 230, 900},          // 44
    {{15, 13, 19, 18}, 4, Panel::Time, 220, 950},          // 45
    {{17, 19, 16}, 3, Panel::Time, 230, 1000},             // 46
    {{17, 19, 18}, 3, Panel::Time, 205, 1020},             // 47
    {{3, 10}, 2, Panel::Time, 215, 1050},                  // 48
    {{3, 10}, 2, Panel::Time, 235, 1150},                  // 49
    {{3, 18, 5, 13, 17}, 5, Panel::Time, 230, 1190},       // 50
    {{3, 18, 5, 13, 17}, 5, Panel::Time, 230, 1050},       // 51
    {{10, 5, 19, 15}, 4, Panel::Time, 230, 1120},          // 52
    {{10, 5, 19, 15}, 4, Panel::Time, 180, 810},           // 53
    {{29, 15, 16, 14, 17}, 5, Panel::Time, 230, 1280},     // 54
    {{29, 15, 16, 14, 17}, 5, Panel::Time, 210, 1300},     // 55
    {{14, 18, 19}, 3, Panel::Time, 230, 940},              // 56
    {{14, 18, 19}, 3, Panel::Time, 190, 900},              // 57
    {{3, 13}, 2, Panel::Time, 230, 1090},                  // 58
    {{3, 13}, 2, Panel::Time, 225, 1120},                  // 59
    {{14, 15}, 2, Panel::Time, 230, 1000},                 // 60
    {{14, 16}, 2, Panel::Time, 170, 600},                  // 61
    {{15, 13, 9, 10, 14}, 5, Panel::Time, 200, 680},       // 62
    {{3, 13, 10, 14, 15}, 5, Panel::Time, 160, 480},       // 63
    {{17, 16, 14, 19}, 4, Panel::Time, 230, 1370},         // 64
    {{17, 16, 14, 19}, 4, Panel::Time, 240, 1480},         // 65
    {{14, 15, 16, 3, 10}, 5, Panel::Time, 200, 700},       // 66
    {{14, 15, 16, 3, 10}, 5, Panel::Time, 210, 750},       // 67
    {{3, 13, 9, 15, 17}, 5, Panel::Time, 235, 1080},       // 68
    {{3, 13, 9, 15, 17}, 5, Panel::Time, 195, 950},        // 69
    {{3, 16, 14, 19, 5}, 5, Panel::Time, 245, 1060},       // 70
    {{3, 16, 14, 19, 5}, 5, Panel::Time, 210, 1200},       // 71
    {{3, 13, 9}, 3, Panel::Time, 200, 790},                // 72
    {{3, 13, 9}, 3, Panel::Time, 235, 850},                // 73
    {{16, 14, 5, 3, 13}, 5, Panel::Customers, 18, 1600},   // 74
    {{16, 14, 5, 3, 13}, 5, Panel::Customers, 13, 1400},   // 75
    {{16, 15}, 2, Panel::Customers, 14, 1560},             // 76
    {{16, 15}, 2, Panel::Customers, 11, 1015},             // 77
    {{3, 13, 19}, 3, Panel::Time, 150, 890},               // 78
    {{3, 13, 19}, 3, Panel::Time, 80, 500},                // 79
    {{3, 13, 15, 18}, 4, Panel::Customers, 12, 1010},      // 80
    {{3, 13, 15, 18}, 4, Panel::Customers, 10, 900},       // 81
    {{20, 22, 2}, 3, Panel::Customers, 13, 1539},          // 82
    {{20, 22, 2}, 3, Panel::Time, 150, 800},               // 83
    {{20, 22, 2, 23}, 4, Panel::Time, 170, 1100},          // 84
    {{20, 22, 2, 23}, 4, Panel::Time, 135, 1050},          // 85
    {{20, 22, 2, 26, 21}, 5, Panel::Time, 165, 1360},      // 86
    {{20, 22, 2, 26, 21}, 5, Panel::Customers, 11, 1275},  // 87
    {{20, 24, 2, 1, 25}, 5, Panel::Customers, 13, 1880},   // 88
    {{20, 24, 2, 1, 25}, 5, Panel::Customers, 16, 1985},   // 89
    {{24, 1, 25, 22}, 4, Panel::Customers, 12, 1600},      // 90
    {{24, 1, 25, 22}, 4, Panel::Time, 165, 1300},          // 91
    {{22, 2, 27, 26, 23}, 5, Panel::Customers, 12, 900},   // 92
    {{22, 2, 27, 26, 23}, 5, Panel::Customers, 13, 1120},  // 93
    {{2, 24, 20, 6}, 4, Panel::Customers, 19, 2040},       // 94
    {{2, 24, 20, 6}, 4, Panel::Time, 280, 2040},           // 95
    {{27, 17, 20, 1}, 4, Panel::Time, 330, 2200},          // 96
    {{27, 17, 20, 1}, 4, Panel::Time, 135, 1100},          // 97
    {{20, 1, 21, 25}, 4, Panel::Time, 180, 1200},          // 98
    {{20, 1, 21, 25}, 4, Panel::Customers, 15, 1730},      // 99
    {{17, 22, 6, 24}, 4, Panel::Customers, 23, 1980},      // 100
    {{17, 22, 6, 24}, 4, Panel::Time, 240, 1600},          // 101
    {{2, 17, 22, 24}, 4, Panel::Time, 235, 2300},          // 102
    {{2, 17, 22, 24}, 4, Panel::Time, 130, 800},           // 103
    {{17, 1, 25, 21, 22}, 5, Panel::Customers, 24, 2680},  // 104
    {{17, 1, 25, 21, 22}, 5, Panel::Customers, 28, 3290},  // 105
    {{24, 1, 25, 27, 22}, 5, Panel::Customers, 16, 1690},  // 106
    {{24, 1, 25, 27, 22}, 5, Panel::Customers, 32, 3500},  // 107
    {{27, 21, 17}, 3, Panel::Time, 380, 4420},             // 108
    {{27, 21, 17}, 3, Panel::Customers, 10, 900},          // 109
    {{23, 26, 20}, 3, Panel::Time, 400, 4950},             // 110
    {{23, 26, 20, 6}, 4, Panel::Time, 120, 800},           // 111
    {{27, 17, 22, 24}, 4, Panel::Time, 450, 5200},         // 112
    {{27, 17, 22, 1, 2}, 5, Panel::Customers, 35, 4100},   // 113
    {{23, 17, 21, 20, 2}, 5, Panel::Time, 500, 4830},      // 114
    {{23, 17, 21, 20, 2}, 5, Panel::Customers, 51, 5786},  // 115
    {{22, 2, 27}, 3, Panel::Time, 225, 1120},              // 116
    {{22, 2, 27}, 3, Panel::Time, 225, 1120},              // 117
    {{22, 2, 27}, 3, Panel::Time, 225, 1120},              // 118
    {{6, 2, 26}, 3, Panel::Time, 20, 1000},                // 119
    {{6, 2, 26, 2, 26}, 5, Panel::CustomersLost, 4, 360},  // 120
};

}  // namespace

// Levels count from 1 and the array from 0, so level 1 reads kTable[0] and level 120 reads
// kTable[119]. The range is tested before the index is used; 0 and 121 both give null, and callers
// must check for it, as the prompt does when it has no menu and asks for level 0. The pointer
// leads into the constant table itself, so it stays valid for the whole run, must not be deleted,
// and two calls for one level return the same address.
const Row* RowOf(int level) { return level >= 1 && level <= kRows ? &kTable[level - 1] : nullptr; }

}  // namespace level_prompt
