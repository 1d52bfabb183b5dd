#pragma once
// The saved game: one save and one load per stored key, each load giving the key's default when the key
// is absent, plus the state the menu, the level and the achievements hand to each other.
//
// Every accessor is generated from the key lists below, so a key, its default and its pair of operations
// are written in one place. A balance, stock or counter that goes up or down changes through Wallet
// (data/Wallet.h), which keeps it within 0 .. the largest int and refuses a spend it does not cover.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

// Plain int keys: X(operation suffix, stored key, value when absent).
#define GAMEDATA_INT_KEYS(X)                                               \
    /* balances and stocks */                                              \
    X(TotalCoin, "TotalCoin", 500)                                         \
    X(TotalGems, "TotalGems", 5)                                           \
    X(NeverBurn, "NeverBurn", 0)                                           \
    X(FastCooking, "FastCooking", 0)                                       \
    X(DoubleProfit, "DoubleProfit", 0)                                     \
    X(InstantServe, "InstantServe", 0)                                     \
    X(NeverBurnCards, "NeverBurnCards", 0)                                 \
    X(FastCookingCards, "FastCookingCards", 0)                             \
    X(DoubleProfitCards, "DoubleProfitCards", 100)                         \
    X(InstantServeCards, "InstantServeCards", 0)                           \
    /* levels and progress */                                              \
    X(TotalLevel_Complete, "TotalLevel_Complete", 0)                       \
    X(Mode, "Mode", 0)                                                     \
    X(CompleteLevel_with_AllCustomer, "CompleteLevel_with_AllCustomer", 0) \
    X(Earn_Value, "EarnValue", 0)                                          \
    X(EarnCoinValue, "EarnCoinValue", 0)                                   \
    X(NeverBurnLevel, "NeverBurnLevel", 0)                                 \
    X(NeverBurnLevelValue, "NeverBurnLevelValue", 0)                       \
    X(Score, "Score", 0)                                                   \
    X(LastLevelPlayed, "LastLevelPlayed", 0)                               \
    X(MachineUnlocked, "MachineUnlocked", 0)                               \
    /* lifetime statistics */                                              \
    X(TotalSpendCoins, "TotalSpendCoins", 0)                               \
    X(TotalSpendCoins_Upgrade, "TotalSpendCoins_Upgrade", 0)               \
    X(TotalSpend_Gems, "TotalSpend_Gems", 0)                               \
    X(TotalServe_Customer, "TotalServe_Customer", 0)                       \
    X(TotalLose_Customer, "TotalLose_Customer", 0)                         \
    X(TotalFeed_Dishes, "TotalFeed_Dishes", 0)                             \
    X(TotalBurn_Dishes, "TotalBurn_Dishes", 0)                             \
    X(Total_EarnCoins_Tips, "Total_EarnCoins_Tips", 0)                     \
    X(TotalDailyReward_Coins, "TotalDailyReward_Coins", 0)                 \
    X(TotalDailyReward_Gems, "TotalDailyReward_Gems", 0)                   \
    /* tutorial */                                                         \
    X(Tutorial_Card, "Tutorial_Card", 0)                                   \
    /* daily watch-video counters */                                       \
    X(LevelComplete_WatchVideo, "LevelComplete_WatchVideo", 0)             \
    X(LevelFailed_WatchVideo, "LevelFailed_WatchVideo", 0)                 \
    X(Machine_WV_Counter, "Machine_WV_Counter", 0)                         \
    X(Food_WV_Counter, "Food_WV_Counter", 0)                               \
    X(Booster_WV_Counter, "Booster_WV_Counter", 0)                         \
    X(PI_WV_Counter, "PI_WV_Counter", 0)                                   \
    X(Card_WV_Counter, "Card_WV_Counter", 0)                               \
    X(InGameBooster_WV_Counter, "InGameBooster_WV_Counter", 0)             \
    X(InGameBooster_IS_WV_Counter, "InGameBooster_IS_WV_Counter", 0)

// Int keys that are only read (nothing in the game writes them).
#define GAMEDATA_READ_ONLY_INT_KEYS(X) X(Total_XP, "Total_XP", 0)

// Int keys made of a prefix and an ingredient or machine id passed as decimal text:
// X(operation suffix, key prefix, which ids it takes). The card count has no prefix.
#define GAMEDATA_ID_KEYS(X)                                                 \
    X(Cards, "", gamedata::IdKind::Ingredient)                              \
    X(Primium, "Primium_", gamedata::IdKind::Ingredient)                    \
    X(FoodUpgrade_Level, "FoodUpgradeLevel_", gamedata::IdKind::Ingredient) \
    X(Utensil_Upgrade, "UtensilUpgrade_", gamedata::IdKind::Machine)        \
    X(LevelUtensil, "LevelUtensil_", gamedata::IdKind::Any)

// Int keys made of a prefix and a 1-based level number: X(operation suffix, key prefix).
#define GAMEDATA_LEVEL_KEYS(X)                  \
    X(CollectStars_Level, "CollectStars_Level") \
    X(ServeCustomer_Level, "ServeCustomer_Level")

// Bool keys (stored as the int 1 or 0), all false when absent: X(operation suffix, stored key).
#define GAMEDATA_BOOL_KEYS(X) X(StoryFinish, "StoryFinish")

// Bool keys made of a prefix and a level number: X(operation suffix, key prefix).
#define GAMEDATA_LEVEL_BOOL_KEYS(X) X(Tutorial_Level, "Tutorial_Level_")

// The achievement numbers, in the order their stages and pending flags are declared.
// clang-format off
#define GAMEDATA_ACHIEVEMENTS(X) \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) \
    X(19) X(20) X(21) X(22)
#define GAMEDATA_PENDING(X) \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) \
    X(21) X(22) X(19) X(20)
// clang-format on

namespace gamedata {

// Which ids a key built from an id accepts.
enum class IdKind { Ingredient, Machine, Any };

inline constexpr int kLevelCount = 120;
inline constexpr char kLevelArrayKey[] = "LevelArray";
inline constexpr engine::Vec3 kVanPosDefault{-350, -86, 0};

bool IsIngredientId(int id);  // 1 to 29 without 12 and 28
bool IsMachineId(int id);     // 101 to 111
// The id of a decimal text with no sign and no leading zeros, when it names an id of that kind.
std::optional<int> ParseId(std::string_view text, IdKind kind);

// The unlocked-level array: levels 1 to `unlocked` unlocked (clamped to 1..120), the rest locked.
std::array<int, kLevelCount> UnlockedUpTo(int unlocked);

}  // namespace gamedata

// The component on the object "GameData", which lives as long as the program.
class GameData : public engine::Behaviour<GameData> {
public:
    // Process-wide state; not stored, except through "LevelArray". Each changes only through its setter
    // below (and the reset).
    static std::array<int, gamedata::kLevelCount> LevelArray;  // entry i: 1 = level i + 1 unlocked
    static bool isNextLevel;     // the next arrival in the menu comes back from a level
    static bool Level_win_Next;  // Next was pressed after a win: the map opens the current level's prompt
    // Brings the statics back to their values at program start (all 0 / false).
    static void ResetStatics();
    // The unlocked levels become `levels`.
    static void SetLevelArray(const std::array<int, gamedata::kLevelCount>& levels);
    // Level `number` (1-based) is unlocked; a number outside the levels changes nothing.
    static void UnlockLevel(int number);
    // The menu is left for a level, or entered back from one.
    static void SetBackFromLevel(bool back);
    // Next is pressed on a won level's panel, or the map has opened the prompt it asked for.
    static void SetLevelWinNext(bool next);

    GameData() = default;

    // The start step: loads the achievement stages and the unlocked levels, storing the first-run array
    // when there is none. A stored array that cannot be used (not 120 entries of a readable int array)
    // is rebuilt from "TotalLevel_Complete" and stored again.
    void Start() override;

#define GAMEDATA_DECLARE_INT(name, key, absent) \
    void Save##name(int value);                 \
    int Load##name() const;
    GAMEDATA_INT_KEYS(GAMEDATA_DECLARE_INT)
#undef GAMEDATA_DECLARE_INT

#define GAMEDATA_DECLARE_READ_ONLY(name, key, absent) int Load##name() const;
    GAMEDATA_READ_ONLY_INT_KEYS(GAMEDATA_DECLARE_READ_ONLY)
#undef GAMEDATA_DECLARE_READ_ONLY

    // An id that the key does not take is refused with a log line: nothing is written, and the load
    // gives the key's default.
#define GAMEDATA_DECLARE_ID(name, prefix, kind)      \
    void Save##name(std::string_view id, int value); \
    int Load##name(std::string_view id) const;
    GAMEDATA_ID_KEYS(GAMEDATA_DECLARE_ID)
#undef GAMEDATA_DECLARE_ID

#define GAMEDATA_DECLARE_LEVEL(name, prefix) \
    void Save##name(int level, int value);   \
    int Load##name(int level) const;
    GAMEDATA_LEVEL_KEYS(GAMEDATA_DECLARE_LEVEL)
#undef GAMEDATA_DECLARE_LEVEL

#define GAMEDATA_DECLARE_BOOL(name, key) \
    void Save##name(bool value);         \
    bool Load##name() const;
    GAMEDATA_BOOL_KEYS(GAMEDATA_DECLARE_BOOL)
#undef GAMEDATA_DECLARE_BOOL

#define GAMEDATA_DECLARE_LEVEL_BOOL(name, prefix) \
    void Save##name(int level, bool value);       \
    bool Load##name(int level) const;
    GAMEDATA_LEVEL_BOOL_KEYS(GAMEDATA_DECLARE_LEVEL_BOOL)
#undef GAMEDATA_DECLARE_LEVEL_BOOL

    // "LevelArray": empty when the key is absent or its value cannot be read.
    void SaveLevelArray(std::span<const int> levels);
    std::vector<int> LoadLevelArray() const;

    // "VanPos": (-350, -86, 0) when absent.
    void SaveVanPos(engine::Vec3 position);
    void SaveVanPos(float x, float y, float z);
    engine::Vec3 LoadVanPos() const;

    // In-memory state, in declaration order.
    std::vector<int> No_Of_Ingredients;                // premium ingredients the level prompt offers
    std::vector<int> No_Of_Premium_Ingredients_added;  // premium ingredients chosen for the next level
    std::vector<int> NeverBurn_LevelList;              // levels of the current never-burn streak

#define GAMEDATA_DECLARE_STAGE(n) int Achivement_##n = 0;
    GAMEDATA_ACHIEVEMENTS(GAMEDATA_DECLARE_STAGE)
#undef GAMEDATA_DECLARE_STAGE

#define GAMEDATA_DECLARE_PENDING(n) int Pending_##n = 0;
    GAMEDATA_PENDING(GAMEDATA_DECLARE_PENDING)
#undef GAMEDATA_DECLARE_PENDING
    // The achievements reached whose reward is not yet claimed, over every kind.
    int PendingCount() const;

    bool isAchivementClick = false;

private:
    void LoadLevels();
};
