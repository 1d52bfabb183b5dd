#pragma once
// The achievements: one row per defined number (1, 3 to 16, 19 to 22; 2, 17 and 18 have none), each
// with where its tiers reached and its progress come from, its tiers (target, caps paid, name) and its
// description, which is a prefix, the tier's target and a suffix (or a whole text per tier).
//
//     const achievements::Definition* row = achievements::Find(5);
//     achievements::Progress p = achievements::Evaluate(*row, gamedata);  // p.reached, p.value
#include <array>

class GameData;

namespace achievements {

// Where the number of tiers reached (k) and the progress shown (c) come from.
enum class Source {
    Counter,     // c is a counter; k the targets at or below it
    Stage,       // the tutorial's achievement: the stage alone; c the lessons done
    Chapter,     // k and c are both the map chapter reached
    StoredTier,  // k is a tier stored by the level's end; c a progress value stored beside it
    Zones,       // one zone per tier: the stars of the tier's zone, reached when all are collected
};

struct Tier {
    int target;
    int reward;  // caps
    const char* name;
};

struct Definition {
    int number;
    int item;  // the position in the list, 1 to 18; 0: not in the list
    Source source;
    int tierCount;  // 4, or 1 for the tutorial's achievement
    // The counter (c) of Counter and StoredTier rows; the stored tier (k) of StoredTier rows.
    long long (*value)(const GameData&);
    int (*storedTier)(const GameData&);
    std::array<Tier, 4> tiers;
    // Description of tier n: prefix + target + suffix[n - 1]; without the target when wholeText.
    const char* prefix;
    std::array<const char*, 4> suffix;
    bool wholeText;
};

struct Progress {
    int reached = 0;      // k
    long long value = 0;  // c
};

// The row of a number; nothing for 2, 17, 18 and numbers outside 1 to 22.
const Definition* Find(int number);
// Every row, in number order.
const std::array<Definition, 19>& All();
// The achievement the list shows at a position (1 to 18); 0 outside.
int NumberAt(int position);

// The stars stored for levels first to last, and the lessons of levels 1 to 3 (0 to 3).
long long StarsOf(const GameData& d, int first, int last);
int TutorialCount(const GameData& d);
// The zone of the level map that a tier of the zones row looks at: its first and last levels.
struct Zone {
    int first, last;
};
Zone ZoneOf(int tier);

// k and c of a row (for the Zones row: of the tier in progress at stage s, given in `stage`).
Progress Evaluate(const Definition& row, const GameData& d, int stage = 0);

}  // namespace achievements
