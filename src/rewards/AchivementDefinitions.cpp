/*
 * Holds the fixed table of achievements and turns saved game data into the tiers reached and the
 * progress to show. Evaluate picks its reading by the row's source: it calls the loaders that the
 * row carries as function pointers, or sums stars and lessons itself. Callers get rows by number
 * through Find, or turn a list position into a number through NumberAt. Nothing here writes to the
 * game data, and row pointers stay valid while the program runs because the table is static and
 * constant.
 */
#include "rewards/AchivementDefinitions.h"

#include <algorithm>

#include "data/GameData.h"

namespace achievements {
namespace {

// The loader is a template argument, so each one yields its own plain function whose address fits
// Definition::value. A pointer to a member function could not be stored there. The int result
// widens to long long.
template <int (GameData::*Load)() const>
long long Stat(const GameData& d) {
    return (d.*Load)();
}
// The same wrapper with an int result, the signature that Definition::storedTier needs.
template <int (GameData::*Load)() const>
int StatTier(const GameData& d) {
    return (d.*Load)();
}
// The upper end follows LevelArray, so added levels count at once, while the row's targets stay as
// written.
long long AllStars(const GameData& d) { return StarsOf(d, 1, static_cast<int>(GameData::LevelArray.size())); }

// Caps for tiers 1 to 4 of each row built through Tiers; the tutorial's row states its own 20.
constexpr std::array<int, 4> kRewards{5, 8, 10, 15};

// Four tiers paying the usual caps.
constexpr std::array<Tier, 4> Tiers(std::array<int, 4> targets, std::array<const char*, 4> names) {
    return {Tier{targets[0], kRewards[0], names[0]}, Tier{targets[1], kRewards[1], names[1]},
            Tier{targets[2], kRewards[2], names[2]}, Tier{targets[3], kRewards[3], names[3]}};
}
constexpr std::array<const char*, 4> Same(const char* suffix) { return {suffix, suffix, suffix, suffix}; }

// A row whose tiers are reached by a counter: description prefix + T + suffix.
Definition Counted(int number, int item, long long (*counter)(const GameData&), std::array<int, 4> targets,
                   std::array<const char*, 4> names, const char* prefix, const char* suffix) {
    return {number,       item, Source::Counter, 4, counter, nullptr, Tiers(targets, names), prefix,
            Same(suffix), false};
}

// The number also selects the handler's stage and pending fields and its save key, so renumbering
// a row would detach it from stored progress; item alone sets its place in the list. Targets of
// counter rows must rise, since tiers are claimed in order while Evaluate just counts the targets
// met. Row 1 repeats its tier to fill the array, though its tierCount is 1. Row 6's targets are
// whole zone totals and must change together with kZones.
const std::array<Definition, 19> kRows = {
    Definition{1,
               1,
               Source::Stage,
               1,
               nullptr,
               nullptr,
               {Tier{4, 20, "NEW IN THE TOWN"}, Tier{4, 20, "NEW IN THE TOWN"},
                Tier{4, 20, "NEW IN THE TOWN"}, Tier{4, 20, "NEW IN THE TOWN"}},
               "",
               Same("COMPLETE TUTORIAL"),
               true},
    Definition{
        3,
        3,
        Source::Chapter,
        4,
        &Stat<&GameData::LoadMode>,
        nullptr,
        Tiers({1, 2, 3, 4}, {"THE LOVE FOR COOKING", "GETTING KNOWN", "GETTING FAMOUS", "HIGHLY POPULAR"}),
        "",
        {"COMPLETE ZONE 1", "COMPLETE ZONE 2", "COMPLETE ZONE 3", "COMPLETE ZONE 4"},
        true},
    Counted(4, 4, &AllStars, {50, 120, 230, 330},
            {"STAR BORN", "STAR GATHERER", "STAR AGGREGATOR", "STAR ACHIVIST"}, "COLLECT ", " STARS"),
    Counted(5, 5, &Stat<&GameData::LoadTotalSpendCoins>, {2500, 10000, 30000, 75000},
            {"SPENDER", "GREAT SPENDER", "BE EXTRAVAGANT", "SPEND THRIFT"}, "SPEND ", " COINS"),
    Definition{6,
               6,
               Source::Zones,
               4,
               nullptr,
               nullptr,
               Tiers({81, 69, 81, 114}, {"APPRENTICE", "TALENTED CHEF", "EXECUTIVE CHEF", "HEAD CHEF"}),
               "COLLECT ",
               {" STARS IN 1 MODE", " STARS IN 2 MODE", " STARS IN 3 MODE", " STARS IN 4 MODE"},
               false},
    Counted(7, 7, &Stat<&GameData::LoadCompleteLevel_with_AllCustomer>, {5, 20, 50, 90},
            {"HAPPY CUSTOMERS", "REGULAR CUSTOMERS", "TRY TO HAPPY CUSTOMERS", "WINNERS"}, "COMPLETE ",
            " LEVELS WITHOUT LOSSING CUSTOMER"),
    Counted(8, 8, &Stat<&GameData::LoadTotalServe_Customer>, {1, 250, 1000, 2000},
            {"NEW WAITER", "EXPERIENCED WAITER 1", "EXPERIENCED WAITER 2", "PROFESSIONAL WAITER"}, "SERVE ",
            " CLIENTS"),
    Counted(9, 9, &Stat<&GameData::LoadScore>, {1000, 10000, 50000, 100000},
            {"BE IN THE RACE", "GETTING COINS", "KILO COINS", "MILLIONAIRE"}, "EARN ", " COINS"),
    Counted(10, 10, &Stat<&GameData::LoadTotal_EarnCoins_Tips>, {100, 750, 2000, 5000},
            {"TIPPED WAGE", "EXTRA INCOME", "TIPPED MASTER", "SPEEDY SERVICE"}, "EARN ", " COINS IN TIP"),
    Definition{11, 11, Source::StoredTier, 4, &Stat<&GameData::LoadEarnCoinValue>,
               &StatTier<&GameData::LoadEarn_Value>,
               Tiers({1000, 5000, 25000, 500000},
                     {"BE THE HARD WORKER", "BE THE ACHIEVER", "BE ENERGETIC", "BE THE SPARK PLUG"}),
               "EARN EXTRA ", Same(" COINS THAN THE TARGET SCORE"), false},
    Counted(12, 12, &Stat<&GameData::LoadTotalSpend_Gems>, {10, 100, 500, 1000},
            {"CAP SPENDER", "GREAT CAP SPENDER", "BE EXTRAVAGANT FOR CAPS", "CAP SPEND THRIFT"}, "SPEND ",
            " CAPS"),
    Counted(13, 13, &Stat<&GameData::LoadTotalSpendCoins_Upgrade>, {2500, 12500, 25000, 75000},
            {"INVEST0R", "UPGRADE IT ALL", "SMART INVESTOR", "EXECUTIVE UPGRADE"}, "SPEND ",
            " COINS ON UPGRADE"),
    Counted(14, 14, &Stat<&GameData::LoadTotalFeed_Dishes>, {25, 250, 1100, 2200},
            {"BE KIND", "BE THOUGHTFUL", "BE HUMANITARIAN", "BE COMPASSIONATE"}, "THROW ", " ITEMS IN TRASH"),
    Counted(15, 15, &Stat<&GameData::LoadTotalBurn_Dishes>, {50, 250, 750, 1200},
            {"GOING IN WRONG WAY", "CHEF IN WRONG WAY", "MASTER IN WRONG WAY", "PROFESSIONAL IN WRONG WAY"},
            "BURN ", " DISHES"),
    Counted(16, 16, &Stat<&GameData::LoadTotalLose_Customer>, {25, 200, 500, 800},
            {"TRY HARD", "TRY MORE HARD", "TRY HARD AS MUCH AS YOU CAN", "LET THEM GO"}, "LOOSE ",
            " CLIENTS"),
    Definition{19, 17, Source::StoredTier, 4, &Stat<&GameData::LoadNeverBurnLevelValue>,
               &StatTier<&GameData::LoadNeverBurnLevel>,
               Tiers({3, 11, 21, 41}, {"HAPPY CHEF", "GREAT CHEF", "MASTER CHEF", "SUPER MASTER CHEF"}),
               "FINISH ", Same(" LEVEL IN ROW WITHOUT BURNING A DISH"), false},
    Counted(20, 18, &Stat<&GameData::LoadTotalDailyReward_Coins>, {1000, 7500, 15000, 25000},
            {"DAILY BONUS EARNINGS", "FEELING LUCKY", "GETTING WHAT YOU DESERVE",
             "MASTER OF DAILY BONUS EARNING"},
            "GET ", " COINS JUST FROM DAILY REWARD"),
    Counted(21, 2, &Stat<&GameData::LoadTotalDailyReward_Gems>, {10, 50, 100, 250},
            {"BE REGULAR", "MAKE YOUR ROUTINE", "SHOW YOUR PRESENCE", "COME DAILY"}, "GETTING ",
            " CAPS FROM DAILY REWARD"),
    Counted(22, 0, &Stat<&GameData::LoadTotal_XP>, {5, 10, 15, 20},
            {"SMART UPGRADING 1", "SMART UPGRADING 2", "SMART UPGRADING 3", "SMART UPGRADING 4"}, "RECIVE ",
            " XP POINT FROM A SINGLE UPGRADE"),
};

// Both ends are included, and a last of 0 means the end of LevelArray. At three stars a level, 1
// to 27 gives the target 81 and 28 to 50 gives 69.
constexpr Zone kZones[] = {{1, 27}, {28, 50}, {51, 77}, {78, 0}};

}  // namespace

const std::array<Definition, 19>& All() { return kRows; }

// Searches by number and not by index, because the numbers have gaps: number 19 sits at index 15.
// The caller must test for null.
const Definition* Find(int number) {
    for (const Definition& row : kRows)
        if (row.number == number) return &row;
    return nullptr;
}

// List order differs from number order: position 2 gives 21 and position 17 gives 19. The test for
// position >= 1 keeps 0 from matching the row whose item is 0, which is not listed.
int NumberAt(int position) {
    for (const Definition& row : kRows)
        if (row.item == position && position >= 1) return row.number;
    return 0;
}

// Both ends are included; a first above last gives 0.
long long StarsOf(const GameData& d, int first, int last) {
    long long sum = 0;
    for (int level = first; level <= last; ++level) sum += d.LoadCollectStars_Level(level);
    return sum;
}

// Lesson 1 is the gate: without it the count is 0 whatever else is stored. Lesson 3 counts as all
// three even when lesson 2 is not stored.
int TutorialCount(const GameData& d) {
    if (!d.LoadTutorial_Level(1)) return 0;
    if (d.LoadTutorial_Level(3)) return 3;
    return d.LoadTutorial_Level(2) ? 2 : 1;
}

// Tiers outside 1 to 4 take the nearest zone, which keeps the index inside the table.
Zone ZoneOf(int tier) {
    Zone z = kZones[std::clamp(tier, 1, 4) - 1];
    // Changes the local copy, so the table keeps its 0 and the size is read anew on each call.
    if (z.last == 0) z.last = static_cast<int>(GameData::LevelArray.size());
    return z;
}

// For Stage and Zones rows reached stays 0, so the caller must decide from the stage and the
// value. Their function pointers are null and are not called here.
Progress Evaluate(const Definition& row, const GameData& d, int stage) {
    Progress p;
    switch (row.source) {
        case Source::Stage:
            p.value = TutorialCount(d);
            break;
        case Source::Chapter:
            p.value = row.value(d);
            p.reached = static_cast<int>(p.value);
            break;
        case Source::StoredTier:
            p.value = row.value(d);
            p.reached = row.storedTier(d);
            break;
        case Source::Zones: {
            // A stage counts claimed tiers, so the tier in progress is one above it: stage 1 looks
            // at zone 2. Stage 4, with all claimed, stays on zone 4.
            const Zone z = ZoneOf(std::clamp(stage, 0, 3) + 1);
            p.value = StarsOf(d, z.first, z.last);
            break;
        }
        case Source::Counter:
            p.value = row.value(d);
            // With 130 stars and the targets 50, 120, 230 and 330, two targets are met and reached
            // is 2.
            for (int n = 0; n < row.tierCount; ++n)
                if (row.tiers[static_cast<size_t>(n)].target <= p.value) ++p.reached;
            break;
    }
    return p;
}

}  // namespace achievements
