/*
 * Keeps the player's progress in the platform's preferences and holds the level unlock state and
 * two screen flags in statics shared by all instances. Most Save and Load pairs are generated by
 * expanding key lists, and those keyed by an id first pass it through IdKey. Start keeps the
 * object across screen changes, reads the achievement stages and then has LoadLevels fill
 * LevelArray from storage. The setters for the statics change memory only; LevelArray reaches
 * storage through SaveLevelArray.
 */
#include "data/GameData.h"

#include <algorithm>
#include <charconv>

#include "data/PlayerPrefsX.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/World.h"

namespace gamedata {

// The range has two holes, 12 and 28. Product ids such as 404 lie above it and are not ingredients
// here.
bool IsIngredientId(int id) { return id >= 1 && id <= 29 && id != 12 && id != 28; }
bool IsMachineId(int id) { return id >= 101 && id <= 111; }

// Accepts one spelling per ingredient or machine id, so two texts can't lead to two keys for the
// same thing: "7" passes, while "07", "+7" and " 7" don't. The limit of three characters also
// keeps the number far from overflowing an int.
std::optional<int> ParseId(std::string_view text, IdKind kind) {
    if (text.empty() || text.size() > 3 || text[0] == '0') return std::nullopt;
    int id = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character that is no digit and still reports success, so "12a"
    // would read as 12 without the check that the whole text was used.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    switch (kind) {
        case IdKind::Ingredient:
            return IsIngredientId(id) ? std::optional<int>(id) : std::nullopt;
        case IdKind::Machine:
            return IsMachineId(id) ? std::optional<int>(id) : std::nullopt;
        case IdKind::Any:
            return id;
    }
    // Reached only by a kind that the switch has no case for.
    return std::nullopt;
}

// Entry i stands for level i + 1, so 3 sets entries 0 to 2 to 1 and leaves the rest 0. The clamp
// keeps level 1 open for 0 or a negative number and stops the fill at the end of the array for a
// number past the last level.
std::array<int, kLevelCount> UnlockedUpTo(int unlocked) {
    std::array<int, kLevelCount> levels{};
    const int n = std::clamp(unlocked, 1, kLevelCount);
    std::fill(levels.begin(), levels.begin() + n, 1);
    return levels;
}

}  // namespace gamedata

namespace {

// The number follows the prefix directly and is not range checked, so each distinct level number
// gets its own key.
std::string WithNumber(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

// The key for an id, or nothing (after logging) when the key does not take that id.
std::optional<std::string> IdKey(std::string_view prefix, std::string_view id, gamedata::IdKind kind) {
    // For Any the id goes into the key unchecked, whatever its text.
    if (kind == gamedata::IdKind::Any || gamedata::ParseId(id, kind))
        return std::string(prefix) + std::string(id);
    constexpr std::size_t kShown = 32;  // the id may be any text; keep the line short
    std::string shown(id.substr(0, kShown));
    if (id.size() > kShown) shown += "...";
    // With an empty prefix the key is the bare id, so the message needs another name for it.
    const std::string which = prefix.empty() ? "the card count" : "\"" + std::string(prefix) + "\" + id";
    const char* kindName = kind == gamedata::IdKind::Ingredient ? "an ingredient" : "a machine";
    engine::Debug::LogWarning("GameData: " + which + " refused for \"" + shown + "\", which is not " +
                              kindName + " id");
    // Without a key the generated Save writes nothing and the generated Load returns 0.
    return std::nullopt;
}

}  // namespace

std::array<int, gamedata::kLevelCount> GameData::LevelArray{};
bool GameData::isNextLevel = false;
bool GameData::Level_win_Next = false;

// Statics outlive any single object, so they need an explicit reset. Afterwards even level 1 is
// locked, until LoadLevels opens it again; the stored preferences are not touched.
void GameData::ResetStatics() {
    LevelArray.fill(0);
    isNextLevel = false;
    Level_win_Next = false;
}

void GameData::SetLevelArray(const std::array<int, gamedata::kLevelCount>& levels) { LevelArray = levels; }

// Levels count from 1: number 1 sets entry 0, and a number outside the range is ignored. The
// unlock lasts beyond this run only if SaveLevelArray is called as well.
void GameData::UnlockLevel(int number) {
    if (number < 1 || number > gamedata::kLevelCount) return;
    std::array<int, gamedata::kLevelCount> levels = LevelArray;
    levels[static_cast<std::size_t>(number - 1)] = 1;
    SetLevelArray(levels);
}

void GameData::SetBackFromLevel(bool back) { isNextLevel = back; }

void GameData::SetLevelWinNext(bool next) { Level_win_Next = next; }

// Each entry of the key list becomes one Save and Load pair, so both sides use the same key. The
// third argument is what Load returns while the key has never been stored.
#define GAMEDATA_DEFINE_INT(name, key, absent)                                        \
    void GameData::Save##name(int value) { engine::PlayerPrefs::SetInt(key, value); } \
    int GameData::Load##name() const { return engine::PlayerPrefs::GetInt(key, absent); }
GAMEDATA_INT_KEYS(GAMEDATA_DEFINE_INT)
#undef GAMEDATA_DEFINE_INT

#define GAMEDATA_DEFINE_READ_ONLY(name, key, absent) \
    int GameData::Load##name() const { return engine::PlayerPrefs::GetInt(key, absent); }
GAMEDATA_READ_ONLY_INT_KEYS(GAMEDATA_DEFINE_READ_ONLY)
#undef GAMEDATA_DEFINE_READ_ONLY

#define GAMEDATA_DEFINE_ID(name, prefix, kind)                                            \
    void GameData::Save##name(std::string_view id, int value) {                           \
        if (auto key = IdKey(prefix, id, kind)) engine::PlayerPrefs::SetInt(*key, value); \
    }                                                                                     \
    int GameData::Load##name(std::string_view id) const {                                 \
        auto key = IdKey(prefix, id, kind);                                               \
        return key ? engine::PlayerPrefs::GetInt(*key, 0) : 0;                            \
    }
GAMEDATA_ID_KEYS(GAMEDATA_DEFINE_ID)
#undef GAMEDATA_DEFINE_ID

#define GAMEDATA_DEFINE_LEVEL(name, prefix)                               \
    void GameData::Save##name(int level, int value) {                     \
        engine::PlayerPrefs::SetInt(WithNumber(prefix, level), value);    \
    }                                                                     \
    int GameData::Load##name(int level) const {                           \
        return engine::PlayerPrefs::GetInt(WithNumber(prefix, level), 0); \
    }
GAMEDATA_LEVEL_KEYS(GAMEDATA_DEFINE_LEVEL)
#undef GAMEDATA_DEFINE_LEVEL

#define GAMEDATA_DEFINE_BOOL(name, key)                                          \
    void GameData::Save##name(bool value) { PlayerPrefsX::SetBool(key, value); } \
    bool GameData::Load##name() const { return PlayerPrefsX::GetBool(key); }
GAMEDATA_BOOL_KEYS(GAMEDATA_DEFINE_BOOL)
#undef GAMEDATA_DEFINE_BOOL

#define GAMEDATA_DEFINE_LEVEL_BOOL(name, prefix)                 \
    void GameData::Save##name(int level, bool value) {           \
        PlayerPrefsX::SetBool(WithNumber(prefix, level), value); \
    }                                                            \
    bool GameData::Load##name(int level) const { return PlayerPrefsX::GetBool(WithNumber(prefix, level)); }
GAMEDATA_LEVEL_BOOL_KEYS(GAMEDATA_DEFINE_LEVEL_BOOL)
#undef GAMEDATA_DEFINE_LEVEL_BOOL

void GameData::SaveLevelArray(std::span<const int> levels) {
    // Stores the span at whatever length it has, but LoadLevels takes back only an array of
    // exactly kLevelCount entries.
    PlayerPrefsX::SetIntArray(gamedata::kLevelArrayKey, levels);
}
// Returns the stored entries as they are, without the length check of LoadLevels, so a caller must
// check the size before indexing.
std::vector<int> GameData::LoadLevelArray() const {
    return PlayerPrefsX::GetIntArray(gamedata::kLevelArrayKey);
}

// The three-float overload forwards here, which leaves a single place that writes the key.
void GameData::SaveVanPos(engine::Vec3 position) { PlayerPrefsX::SetVector3("VanPos", position); }
void GameData::SaveVanPos(float x, float y, float z) { SaveVanPos(engine::Vec3{x, y, z}); }
engine::Vec3 GameData::LoadVanPos() const {
    return PlayerPrefsX::GetVector3("VanPos", gamedata::kVanPosDefault);
}

void GameData::Start() {
    // Survive every later screen change.
    if (attached()) world().DontDestroyOnLoad(object());
// The field name and the preference key are both built from n, so they must keep the same
// spelling; changing the key text would make stored stages read as 0.
#define GAMEDATA_LOAD_STAGE(n) Achivement_##n = engine::PlayerPrefs::GetInt("Achivement_" #n, 0);
    GAMEDATA_ACHIEVEMENTS(GAMEDATA_LOAD_STAGE)
#undef GAMEDATA_LOAD_STAGE
    LoadLevels();
}

// Leaves LevelArray filled on each path: from a usable stored array, with level 1 alone on a first
// run, or rebuilt from the number of levels won.
void GameData::LoadLevels() {
    SetLevelArray(gamedata::UnlockedUpTo(1));
    // A missing key means a first run, which is normal and stores the starting state without a
    // warning. A key that exists but can't be used goes on to the rebuild below.
    if (!engine::PlayerPrefs::HasKey(gamedata::kLevelArrayKey)) {
        SaveLevelArray(LevelArray);
        return;
    }
    auto read = PlayerPrefsX::ReadIntArray(gamedata::kLevelArrayKey);
    // The size must match exactly because the copy goes into a fixed array: a longer one would
    // write past its end, and a shorter one would leave the last levels locked.
    if (read.ok() && read.values.size() == LevelArray.size()) {
        std::array<int, gamedata::kLevelCount> stored{};
        std::copy(read.values.begin(), read.values.end(), stored.begin());
        SetLevelArray(stored);
        return;
    }
    // Every level map, win and reward indexes all 120 entries: rebuild from the highest level won.
    const int won = std::clamp(LoadTotalLevel_Complete(), 0, gamedata::kLevelCount);
    // The level after the last one won is open too: 7 won opens levels 1 to 8. With all 120 won
    // the sum is 121, which UnlockedUpTo clamps back to 120. Clamping won beforehand also keeps
    // the addition from overflowing on an extreme stored value.
    SetLevelArray(gamedata::UnlockedUpTo(won + 1));
    engine::Debug::LogWarning("GameData: the stored LevelArray could not be used (" +
                              std::to_string(read.values.size()) + " entries read); levels 1 to " +
                              std::to_string(std::min(won + 1, gamedata::kLevelCount)) + " unlocked again");
    // Storing the rebuilt array lets the next start read a full one instead of rebuilding and
    // warning again.
    SaveLevelArray(LevelArray);
}

// Adds up the Pending_ fields named in the GAMEDATA_PENDING list, so a new field counts only once
// it is in that list.
int GameData::PendingCount() const {
    int sum = 0;
#define GAMEDATA_ADD_PENDING(n) sum += Pending_##n;
    GAMEDATA_PENDING(GAMEDATA_ADD_PENDING)
#undef GAMEDATA_ADD_PENDING
    return sum;
}
