// The saved game: every key under its stored name with its default, keys built from ids, and the
// unlocked-level array at the start step.
#include "data/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/PlayerPrefsX.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "screens/Screens.h"
#include "support/HeadlessGame.h"

namespace engine {
// Has to be in the namespace of Vec3 for GoogleTest to find it when a VanPos comparison fails.
static void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace {

// The tests work on two places that hold the unlocked levels: the static GameData::LevelArray in
// memory and the "LevelArray" text in the store. Levels and StoredLevels read one each, and both
// are compared with the hand-written Unlocked.
class GameDataTest : public ::testing::Test {
protected:
    // The levels 1 to n unlocked, the rest locked, written out by hand.
    static std::vector<int> Unlocked(int n) {
        // Level n sits at index n - 1, so Unlocked(3) sets indexes 0 to 2. The writes are
        // unchecked, so n must not exceed 120.
        std::vector<int> levels(120, 0);
        for (int i = 0; i < n; ++i) levels[i] = 1;
        return levels;
    }
    static std::vector<int> Levels() { return {GameData::LevelArray.begin(), GameData::LevelArray.end()}; }
    // Decodes the stored text directly and bypasses GameData, so a fault in its loading cannot
    // hide one in its saving. The read status is dropped; a rejected text shows up as an empty
    // array, which matches no Unlocked result.
    static std::vector<int> StoredLevels() {
        return prefsx::DecodeIntArray(engine::PlayerPrefs::GetString("LevelArray")).values;
    }

    // Members are built in the order declared, so game must come first: prefs_ is a reference
    // obtained from it, and data_ is created once the game exists and destroyed before it.
    testing_support::HeadlessGame game;
    engine::PrefStore& prefs_ = game.prefs();
    GameData data_;
};

// Joins a stored name and its default to the pair of GameData methods that use it, so one loop can
// cover them all. A method fits if it has exactly these signatures, including const on the load.
struct IntKey {
    const char* key;
    int absent;
    int (GameData::*load)() const;
    void (GameData::*save)(int);
};

// Pastes the name onto Load and Save but takes the stored key separately, because the two can
// differ: Earn_Value is stored as "EarnValue". A changed key here would mean that existing saves
// are no longer found.
#define KEY(name, key, absent) \
    IntKey { key, absent, &GameData::Load##name, &GameData::Save##name }
// Three defaults are not 0: TotalCoin 500, TotalGems 5 and DoubleProfitCards 100. For these an
// absent key and a stored 0 mean different things.
const IntKey kIntKeys[] = {
    KEY(TotalCoin, "TotalCoin", 500),
    KEY(TotalGems, "TotalGems", 5),
    KEY(NeverBurn, "NeverBurn", 0),
    KEY(FastCooking, "FastCooking", 0),
    KEY(DoubleProfit, "DoubleProfit", 0),
    KEY(InstantServe, "InstantServe", 0),
    KEY(NeverBurnCards, "NeverBurnCards", 0),
    KEY(FastCookingCards, "FastCookingCards", 0),
    KEY(DoubleProfitCards, "DoubleProfitCards", 100),
    KEY(InstantServeCards, "InstantServeCards", 0),
    KEY(TotalLevel_Complete, "TotalLevel_Complete", 0),
    KEY(Mode, "Mode", 0),
    KEY(CompleteLevel_with_AllCustomer, "CompleteLevel_with_AllCustomer", 0),
    KEY(Earn_Value, "EarnValue", 0),
    KEY(EarnCoinValue, "EarnCoinValue", 0),
    KEY(NeverBurnLevel, "NeverBurnLevel", 0),
    KEY(NeverBurnLevelValue, "NeverBurnLevelValue", 0),
    KEY(Score, "Score", 0),
    KEY(LastLevelPlayed, "LastLevelPlayed", 0),
    KEY(MachineUnlocked, "MachineUnlocked", 0),
    KEY(TotalSpendCoins, "TotalSpendCoins", 0),
    KEY(TotalSpendCoins_Upgrade, "TotalSpendCoins_Upgrade", 0),
    KEY(TotalSpend_Gems, "TotalSpend_Gems", 0),
    KEY(TotalServe_Customer, "TotalServe_Customer", 0),
    KEY(TotalLose_Customer, "TotalLose_Customer", 0),
    KEY(TotalFeed_Dishes, "TotalFeed_Dishes", 0),
    KEY(TotalBurn_Dishes, "TotalBurn_Dishes", 0),
    KEY(Total_EarnCoins_Tips, "Total_EarnCoins_Tips", 0),
    KEY(TotalDailyReward_Coins, "TotalDailyReward_Coins", 0),
    KEY(TotalDailyReward_Gems, "TotalDailyReward_Gems", 0),
    KEY(Tutorial_Card, "Tutorial_Card", 0),
    KEY(LevelComplete_WatchVideo, "LevelComplete_WatchVideo", 0),
    KEY(LevelFailed_WatchVideo, "LevelFailed_WatchVideo", 0),
    KEY(Machine_WV_Counter, "Machine_WV_Counter", 0),
    KEY(Food_WV_Counter, "Food_WV_Counter", 0),
    KEY(Booster_WV_Counter, "Booster_WV_Counter", 0),
    KEY(PI_WV_Counter, "PI_WV_Counter", 0),
    KEY(Card_WV_Counter, "Card_WV_Counter", 0),
    KEY(InGameBooster_WV_Counter, "InGameBooster_WV_Counter", 0),
    KEY(InGameBooster_IS_WV_Counter, "InGameBooster_IS_WV_Counter", 0),
};
#undef KEY

TEST_F(GameDataTest, IntKeysReadTheirDefaultWhenAbsentAndWhatWasStored) {
    for (const auto& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        prefs_.DeleteAll();
        // The inner parentheses are required, since a call binds tighter than the .* operator.
        EXPECT_EQ((data_.*k.load)(), k.absent);
        // A stored 0 is read as 0 even where the default is not 0.
        for (int value : {0, -3, 123456}) {
            (data_.*k.save)(value);
            // The store was emptied for this key, so a size of 1 after each save shows that the
            // method wrote its own key, overwrote it on later saves and touched no other.
            EXPECT_EQ(prefs_.values().size(), 1u);
            // 999 is none of the saved values, so a value stored under another name fails here
            // even if the load method reads that same wrong name.
            EXPECT_EQ(engine::PlayerPrefs::GetInt(k.key, 999), value);
            EXPECT_EQ((data_.*k.load)(), value);
        }
    }
    // Written by nothing in the game, read by the achievements.
    EXPECT_EQ(data_.LoadTotal_XP(), 0);
    // Goes straight to the store, as there is a load to check but no matching save to call.
    engine::PlayerPrefs::SetInt("Total_XP", 42);
    EXPECT_EQ(data_.LoadTotal_XP(), 42);
}

TEST_F(GameDataTest, KeysBuiltFromIdsAndLevels) {
    // Cards use the bare id as their key, so "5" is a complete stored name; the other methods put
    // a prefix before the id. The save and load lambdas capture the fixture by reference and so
    // work on the data_ of the running test.
    struct Case {
        const char* key;
        std::function<void(int)> save;
        std::function<int()> load;
    } cases[] = {
        {"5", [&](int v) { data_.SaveCards("5", v); }, [&] { return data_.LoadCards("5"); }},
        {"29", [&](int v) { data_.SaveCards("29", v); }, [&] { return data_.LoadCards("29"); }},
        {"Primium_5", [&](int v) { data_.SavePrimium("5", v); }, [&] { return data_.LoadPrimium("5"); }},
        {"FoodUpgradeLevel_5", [&](int v) { data_.SaveFoodUpgrade_Level("5", v); },
         [&] { return data_.LoadFoodUpgrade_Level("5"); }},
        {"FoodUpgradeLevel_1", [&](int v) { data_.SaveFoodUpgrade_Level("1", v); },
         [&] { return data_.LoadFoodUpgrade_Level("1"); }},
        {"UtensilUpgrade_104", [&](int v) { data_.SaveUtensil_Upgrade("104", v); },
         [&] { return data_.LoadUtensil_Upgrade("104"); }},
        {"UtensilUpgrade_108", [&](int v) { data_.SaveUtensil_Upgrade("108", v); },
         [&] { return data_.LoadUtensil_Upgrade("108"); }},
        {"UtensilUpgrade_111", [&](int v) { data_.SaveUtensil_Upgrade("111", v); },
         [&] { return data_.LoadUtensil_Upgrade("111"); }},
        {"LevelUtensil_101", [&](int v) { data_.SaveLevelUtensil("101", v); },
         [&] { return data_.LoadLevelUtensil("101"); }},
        {"CollectStars_Level7", [&](int v) { data_.SaveCollectStars_Level(7, v); },
         [&] { return data_.LoadCollectStars_Level(7); }},
        {"CollectStars_Level115", [&](int v) { data_.SaveCollectStars_Level(115, v); },
         [&] { return data_.LoadCollectStars_Level(115); }},
        {"ServeCustomer_Level12", [&](int v) { data_.SaveServeCustomer_Level(12, v); },
         [&] { return data_.LoadServeCustomer_Level(12); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        prefs_.DeleteAll();
        // Read before the first save, to pin 0 as the value of an id that has nothing stored.
        EXPECT_EQ(c.load(), 0);
        c.save(3);
        EXPECT_EQ(prefs_.values().size(), 1u);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 3);
        EXPECT_EQ(c.load(), 3);
    }
    // Counts lines of every level over the whole table, so even a mild message about a valid id
    // would fail.
    EXPECT_EQ(engine::Debug::Lines().size(), 0u);
}

TEST_F(GameDataTest, BoolKeysAreStoredAs1Or0) {
    // The names are not uniform: this one has an underscore before the number, as in
    // "Tutorial_Level_7", while the star key above is "CollectStars_Level7" without it.
    struct Case {
        const char* key;
        std::function<void(bool)> save;
        std::function<bool()> load;
    } cases[] = {
        {"StoryFinish", [&](bool v) { data_.SaveStoryFinish(v); }, [&] { return data_.LoadStoryFinish(); }},
        {"Tutorial_Level_7", [&](bool v) { data_.SaveTutorial_Level(7, v); },
         [&] { return data_.LoadTutorial_Level(7); }},
        {"Tutorial_Level_9", [&](bool v) { data_.SaveTutorial_Level(9, v); },
         [&] { return data_.LoadTutorial_Level(9); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        prefs_.DeleteAll();
        EXPECT_FALSE(c.load());
        c.save(true);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 1);
        EXPECT_TRUE(c.load());
        c.save(false);
        // False is written as an explicit 0 and does not remove the key; with the key gone, this
        // would give -1.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 0);
        EXPECT_FALSE(c.load());
        // Any int other than 1 counts as false, so 2 does not read as true.
        engine::PlayerPrefs::SetInt(c.key, 2);
        EXPECT_FALSE(c.load());
    }
}

TEST_F(GameDataTest, VanPos) {
    // Nothing has been stored yet, so this is the default position of GameData, not the zero
    // vector that PlayerPrefsX returns without a default.
    EXPECT_EQ(data_.LoadVanPos(), engine::Vec3(-350, -86, 0));
    // 1.5f is 0x3FC00000 and is stored as 00 00 C0 3F after the float marker 0, which gives the
    // opening "AAAAwD8". The overload that takes a Vec3 has to produce the same layout, as the
    // save below shows.
    data_.SaveVanPos(1.5f, -2, 3);
    EXPECT_EQ(engine::PlayerPrefs::GetString("VanPos"), "AAAAwD8AAADAAABAQA==");
    EXPECT_EQ(data_.LoadVanPos(), engine::Vec3(1.5f, -2, 3));
    data_.SaveVanPos(engine::Vec3{-350, -86, 0});
    EXPECT_EQ(engine::PlayerPrefs::GetString("VanPos"), "AAAAr8MAAKzCAAAAAA==");
}

// A key built from an id that the key does not take would land on another value's key ("TotalCoin"
// as a card id) or on a key nothing reads: it is refused, logged, and writes nothing.
TEST_F(GameDataTest, InvalidIdsAreRefused) {
    // Ids are matched as exact texts, not as parsed numbers: "05", "+5" and "5 " are refused
    // although "5" is accepted. Nor do the card ids form one unbroken range, since 5 and 29 are
    // taken while 12 and 28 are not. For machine upgrades 104 and 111 are taken, while 100 and 112
    // are refused.
    struct Case {
        const char* what;
        std::function<void()> save;
        std::function<int()> load;
        const char* id;
        const char* squatted;  // a key the id would have reached, holding 9 beforehand
    } cases[] = {
        {"card of a key name", [&] { data_.SaveCards("TotalCoin", 3); },
         [&] { return data_.LoadCards("TotalCoin"); }, "TotalCoin", "TotalCoin"},
        {"card of 12", [&] { data_.SaveCards("12", 3); }, [&] { return data_.LoadCards("12"); }, "12", "12"},
        {"card of 28", [&] { data_.SaveCards("28", 3); }, [&] { return data_.LoadCards("28"); }, "28", "28"},
        {"card of 0", [&] { data_.SaveCards("0", 3); }, [&] { return data_.LoadCards("0"); }, "0", "0"},
        {"card of 30", [&] { data_.SaveCards("30", 3); }, [&] { return data_.LoadCards("30"); }, "30", "30"},
        {"card of 05", [&] { data_.SaveCards("05", 3); }, [&] { return data_.LoadCards("05"); }, "05", "05"},
        {"card of -1", [&] { data_.SaveCards("-1", 3); }, [&] { return data_.LoadCards("-1"); }, "-1", "-1"},
        {"card of +5", [&] { data_.SaveCards("+5", 3); }, [&] { return data_.LoadCards("+5"); }, "+5", "+5"},
        {"card of empty", [&] { data_.SaveCards("", 3); }, [&] { return data_.LoadCards(""); }, "", ""},
        {"card of a machine", [&] { data_.SaveCards("101", 3); }, [&] { return data_.LoadCards("101"); },
         "101", "101"},
        {"premium of a machine", [&] { data_.SavePrimium("104", 3); },
         [&] { return data_.LoadPrimium("104"); }, "104", "Primium_104"},
        {"premium of 5 with a space", [&] { data_.SavePrimium("5 ", 3); },
         [&] { return data_.LoadPrimium("5 "); }, "5 ", "Primium_5 "},
        {"food upgrade of 12", [&] { data_.SaveFoodUpgrade_Level("12", 3); },
         [&] { return data_.LoadFoodUpgrade_Level("12"); }, "12", "FoodUpgradeLevel_12"},
        {"machine upgrade of 100", [&] { data_.SaveUtensil_Upgrade("100", 3); },
         [&] { return data_.LoadUtensil_Upgrade("100"); }, "100", "UtensilUpgrade_100"},
        {"machine upgrade of 112", [&] { data_.SaveUtensil_Upgrade("112", 3); },
         [&] { return data_.LoadUtensil_Upgrade("112"); }, "112", "UtensilUpgrade_112"},
        {"machine upgrade of an ingredient", [&] { data_.SaveUtensil_Upgrade("5", 3); },
         [&] { return data_.LoadUtensil_Upgrade("5"); }, "5", "UtensilUpgrade_5"},
        {"machine upgrade of 0104", [&] { data_.SaveUtensil_Upgrade("0104", 3); },
         [&] { return data_.LoadUtensil_Upgrade("0104"); }, "0104", "UtensilUpgrade_0104"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prefs_.DeleteAll();
        // Plants a 9 under the key that the id would have reached. An unchecked save would turn it
        // into 3, and an unchecked load would return 9 where 0 is expected.
        engine::PlayerPrefs::SetInt(c.squatted, 9);
        // A copy of the whole map, so a write to any key shows, not just one to the planted key.
        const engine::PrefMap before = prefs_.values();

        engine::Debug::Clear();
        c.save();
        EXPECT_EQ(prefs_.values(), before);
        // Has to stop the test on failure, because the next check indexes the first line.
        ASSERT_EQ(engine::Debug::Lines().size(), 1u);
        // Searches for the id with its quotes, so "05" is not satisfied by a message about "5",
        // and the trailing space of "5 " has to appear as well.
        EXPECT_NE(engine::Debug::Lines()[0].text.find("\"" + std::string(c.id) + "\""), std::string::npos)
            << engine::Debug::Lines()[0].text;

        // Cleared again so that the single line expected below belongs to the load, which refuses
        // the id on its own account.
        engine::Debug::Clear();
        EXPECT_EQ(c.load(), 0);
        EXPECT_EQ(engine::Debug::Lines().size(), 1u);
    }
}

TEST_F(GameDataTest, FirstStartStoresTheFirstRunArray) {
    // With nothing stored, Start unlocks level 1 and writes the array at once. This is the normal
    // first run, so unlike the repair of a damaged array it logs nothing.
    data_.Start();
    EXPECT_EQ(Levels(), Unlocked(1));
    const std::string stored = engine::PlayerPrefs::GetString("LevelArray");
    EXPECT_EQ(stored, "AQEA" + std::string(638, 'A') + "==");
    EXPECT_EQ(data_.LoadLevelArray(), Unlocked(1));
    EXPECT_EQ(engine::Debug::Lines().size(), 0u);
}

TEST_F(GameDataTest, LaterStartKeepsTheStoredUnlocks) {
    data_.Start();
    // Indexes 1 and 2 are levels 2 and 3, which together with level 1 makes Unlocked(3). The
    // change is in memory until SaveLevelArray writes it.
    GameData::LevelArray[1] = 1;
    GameData::LevelArray[2] = 1;
    data_.SaveLevelArray(GameData::LevelArray);
    const std::string stored = engine::PlayerPrefs::GetString("LevelArray");

    // LevelArray is static, so a second GameData alone could still see the unlocks left in memory.
    // After the reset they have to come from the store.
    screens::ResetStatics();  // a new run over the same store
    GameData next;
    next.Start();
    EXPECT_EQ(Levels(), Unlocked(3));
    // An intact array is taken over as it stands, so the text has to be the same after the second
    // start.
    EXPECT_EQ(engine::PlayerPrefs::GetString("LevelArray"), stored);
    EXPECT_EQ(engine::Debug::Lines().size(), 0u);
}

// A stored array that is not 120 readable ints is rebuilt from the highest level won and stored again.
TEST_F(GameDataTest, UnusableLevelArrayIsRepairedAndStored) {
    std::vector<std::int32_t> five{1, 1, 1, 1, 1};
    // The length of 120 is right, so the float marker is what makes this array unusable.
    std::vector<float> floats(120, 1.0f);
    std::vector<std::int32_t> full(120, 1);
    std::vector<std::int32_t> longer(121, 1);
    // The number unlocked is the highest level won plus one, held between 1 and 120: 7 gives 8,
    // 119 and 120 both give 120, and -4 gives 1. The limit has to apply before one is added or in
    // a wider type, because 2147483647 + 1 overflows an int. The entries of the bad array are
    // ignored: five ones with -4 won still leave a single level unlocked.
    struct Case {
        const char* what;
        std::optional<std::string> text;  // nothing: "LevelArray" holds an int, not a text
        // An absent value counts as 0 levels won, which unlocks level 1.
        std::optional<int> won;           // "TotalLevel_Complete", absent when nothing
        int unlocked;
    } cases[] = {
        {"five entries, level 7 won", prefsx::EncodeIntArray(five), 7, 8},
        {"121 entries, nothing won", prefsx::EncodeIntArray(longer), std::nullopt, 1},
        {"no entries, level 2 won", "AQ==", 2, 3},
        {"not Base64, nothing won", "###", std::nullopt, 1},
        {"not Base64, level 40 won", "AQEAAAA", 40, 41},
        {"float marker, level 119 won", prefsx::EncodeFloatArray(floats), 119, 120},
        {"float marker, level 120 won", prefsx::EncodeFloatArray(floats), 120, 120},
        {"bytes not whole ints, level 500 won", "AQID", 500, 120},
        {"negative level won", prefsx::EncodeIntArray(five), -4, 1},
        {"huge level won", prefsx::EncodeIntArray(five), 2147483647, 120},
        {"stored as an int", std::nullopt, 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prefs_.DeleteAll();
        screens::ResetStatics();
        // Cleared after the other resets and before Start, so the message found at the end of the
        // case belongs to this case and not to the one before.
        engine::Debug::Clear();
        if (c.text) {
            engine::PlayerPrefs::SetString("LevelArray", *c.text);
        } else {
            // Puts a value of another type under the same key; Start has to repair this like a
            // damaged text and must not throw.
            engine::PlayerPrefs::SetInt("LevelArray", 3);
        }
        if (c.won) engine::PlayerPrefs::SetInt("TotalLevel_Complete", *c.won);

        GameData data;
        EXPECT_NO_THROW(data.Start());
        EXPECT_EQ(Levels(), Unlocked(c.unlocked));
        // The repaired array has to reach the store too, otherwise the next run would meet the
        // same damaged value.
        EXPECT_EQ(StoredLevels(), Unlocked(c.unlocked));
        EXPECT_FALSE(engine::Debug::Lines().empty());
    }
    // A readable array of 120 entries, all unlocked, is taken as it is.
    prefs_.DeleteAll();
    // No level is recorded as won here, so a rebuild would unlock one level, and the last table
    // case left six in memory. 120 unlocked levels can therefore come from this text alone.
    engine::PlayerPrefs::SetString("LevelArray", prefsx::EncodeIntArray(full));
    GameData data;
    data.Start();
    EXPECT_EQ(Levels(), Unlocked(120));
}

TEST_F(GameDataTest, EmptyLevelArrayIsNotSaved) {
    data_.Start();
    const std::string stored = engine::PlayerPrefs::GetString("LevelArray");
    // An empty array is refused with a log line and the earlier text stays, so the following load
    // still gives 120 entries.
    data_.SaveLevelArray(std::vector<int>{});
    EXPECT_EQ(engine::PlayerPrefs::GetString("LevelArray"), stored);
    EXPECT_TRUE(engine::Debug::Contains("The Int32 array cannot have 0 entries when setting LevelArray"));
    EXPECT_TRUE(data_.LoadLevelArray().size() == 120u);
}

TEST_F(GameDataTest, StartLoadsTheAchievementStages) {
    // Three different values at the first, a middle and the last stage, so a field loaded from its
    // neighbour's key gives a wrong number.
    engine::PlayerPrefs::SetInt("Achivement_1", 2);
    engine::PlayerPrefs::SetInt("Achivement_13", 1);
    engine::PlayerPrefs::SetInt("Achivement_22", 4);
    data_.Start();
    // The stages are separate members; listing them in order puts stage n at index n - 1 for the
    // loop below.
    const int stages[] = {data_.Achivement_1,  data_.Achivement_2,  data_.Achivement_3,  data_.Achivement_4,
                          data_.Achivement_5,  data_.Achivement_6,  data_.Achivement_7,  data_.Achivement_8,
                          data_.Achivement_9,  data_.Achivement_10, data_.Achivement_11, data_.Achivement_12,
                          data_.Achivement_13, data_.Achivement_14, data_.Achivement_15, data_.Achivement_16,
                          data_.Achivement_17, data_.Achivement_18, data_.Achivement_19, data_.Achivement_20,
                          data_.Achivement_21, data_.Achivement_22};
    for (int n = 1; n <= 22; ++n) {
        SCOPED_TRACE(n);
        // Stages 1, 13 and 22 hold the planted 2, 1 and 4, and the other 19 have no key and read
        // as 0.
        EXPECT_EQ(stages[n - 1], n == 1 ? 2 : n == 13 ? 1 : n == 22 ? 4 : 0);
    }
    // The sum goes from Pending_16 straight to Pending_19, so it has 20 terms against 22 stages.
    const int pending = data_.Pending_1 + data_.Pending_2 + data_.Pending_3 + data_.Pending_4 +
                        data_.Pending_5 + data_.Pending_6 + data_.Pending_7 + data_.Pending_8 +
                        data_.Pending_9 + data_.Pending_10 + data_.Pending_11 + data_.Pending_12 +
                        data_.Pending_13 + data_.Pending_14 + data_.Pending_15 + data_.Pending_16 +
                        data_.Pending_19 + data_.Pending_20 + data_.Pending_21 + data_.Pending_22;
    EXPECT_EQ(pending, 0);
    EXPECT_FALSE(data_.isAchivementClick);
    // Start loads the stages but puts nothing in these lists, even when stages are already stored.
    EXPECT_TRUE(data_.No_Of_Ingredients.empty());
    EXPECT_TRUE(data_.No_Of_Premium_Ingredients_added.empty());
    EXPECT_TRUE(data_.NeverBurn_LevelList.empty());
}

// Start is not called, so nothing has stored the first-run array yet. The load alone reports an
// absent key as an empty array and does not fill in 120 entries.
TEST_F(GameDataTest, LoadLevelArrayIsEmptyWhenAbsent) { EXPECT_TRUE(data_.LoadLevelArray().empty()); }

}  // namespace
