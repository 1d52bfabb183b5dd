// The array preference encoding: exact stored texts, exact log texts, and reads of damaged values.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/PlayerPrefsX.h"
#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Vec3;
// anywhere else a failed comparison would not use it. Being static, it does not clash with a
// function of the same signature in another test file of the same program.
static void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace {

using Bytes = std::vector<std::uint8_t>;

// GoogleTest builds a new fixture object for each test, so prefs_ starts empty every time. The log
// is reached through static calls and outlives the fixture, which is why SetUp clears it.
class EncodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(&prefs_);
        engine::Debug::Clear();
    }
    // TearDown runs before prefs_ is destroyed, so the static interface is not left pointing at a
    // dead store.
    void TearDown() override { engine::PlayerPrefs::Use(nullptr); }
    // Adds each comparison as 0 or 1, so lines of any other level leave the count unchanged.
    static int ErrorLines() {
        int n = 0;
        for (const auto& line : engine::Debug::Lines()) n += line.level == engine::LogLevel::Error;
        return n;
    }
    engine::MemoryPrefs prefs_;
};

// Stored texts that players' devices already hold: each encodes from, and decodes to, the bytes given.
TEST(Base64, KnownValuesEncodeAndDecodeToTheirBytes) {
    // 120 ints take 1 + 120 * 4 = 481 bytes. "AQEA" holds the first three (1, 1, 0); the other 478
    // zero bytes give 159 full groups, or 636 letters, plus two letters and "==" for the last
    // byte. That makes 4 + 638 + 2 = 644 characters.
    const std::string firstRun = "AQEA" + std::string(638, 'A') + "==";
    Bytes firstRunBytes(481, 0);
    // Byte 0 is the type marker for ints, and byte 1 is the low byte of the first int, since
    // values are stored low byte first.
    firstRunBytes[0] = 1;
    firstRunBytes[1] = 1;
    struct Case {
        const char* what;
        Bytes bytes;
        std::string text;
    } cases[] = {
        {"int array 1, 0, 258", {0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x01, 0, 0}, "AQEAAAAAAAAAAgEAAA=="},
        {"int -2", {0x01, 0xFE, 0xFF, 0xFF, 0xFF}, "Af7///8="},
        {"3-vector (-350, -86, 0)",
         {0x00, 0, 0, 0xAF, 0xC3, 0, 0, 0xAC, 0xC2, 0, 0, 0, 0},
         "AAAAr8MAAKzCAAAAAA=="},
        {"first-run level array", firstRunBytes, firstRun},
        {"empty int array", {0x01}, "AQ=="},
        {"two bytes", {0x01, 0x02}, "AQI="},
        {"no bytes", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::Base64Encode(c.bytes), c.text);
        auto decoded = engine::Base64Decode(c.text);
        // Leaves the test when nothing was decoded, because the next line dereferences the
        // optional.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, c.bytes);
    }
    EXPECT_EQ(firstRun.size(), 644u);
}

// Ties the typed encoders to the raw bytes above: a marker of 1 for ints or 0 for floats, then
// four bytes per value, low byte first. 258 is 0x0102 and so becomes 02 01 00 00.
TEST(Base64, TypedArraysEncodeToTheStoredForm) {
    const std::vector<std::int32_t> ints{1, 0, 258};
    EXPECT_EQ(prefsx::EncodeIntArray(ints), "AQEAAAAAAAAAAgEAAA==");
    const std::vector<std::int32_t> minusTwo{-2};
    EXPECT_EQ(prefsx::EncodeIntArray(minusTwo), "Af7///8=");
    // -350 is 0xC3AF0000 as a float, stored as 00 00 AF C3, and -86 is 0xC2AC0000, stored as 00 00
    // AC C2.
    const std::vector<float> van{-350, -86, 0};
    EXPECT_EQ(prefsx::EncodeFloatArray(van), "AAAAr8MAAKzCAAAAAA==");
    std::vector<std::int32_t> firstRun(120, 0);
    firstRun[0] = 1;
    EXPECT_EQ(prefsx::EncodeIntArray(firstRun), "AQEA" + std::string(638, 'A') + "==");
}

TEST(Base64, RejectsEverythingButStrictStandardText) {
    // Several of these are four characters long, so a length check alone would let them through:
    // "AB=C" has data after padding, "AQ-_" uses the URL alphabet and "AQ*=" has a foreign
    // character. "Zm9v" by itself is valid; the trailing line break is what makes the last one
    // fail.
    for (const char* text : {"A", "AB", "ABC", "AB=", "A===", "====", "AB=C", "=AAA",
                             "AQ==AQ==", "AQ\n==", "AQ ==", "AQ-_", "AQ*=", "Zm9v\r\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::Base64Decode(text).has_value());
    }
    // A byte outside ASCII is not part of the alphabet either.
    EXPECT_FALSE(engine::Base64Decode(std::string("AQ\xC3\xA9")).has_value());
}

TEST(Base64, TypedArraysRoundTripEveryBitPattern) {
    // The limits and -1 exercise the sign bit, and 0x01020304 has four different bytes, so a byte
    // lost or swapped on one side shows. A swap made on both sides would cancel out here; the
    // fixed texts above catch that.
    const std::vector<std::int32_t> ints{
        0,         1, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
        0x01020304};
    auto readInts = prefsx::DecodeIntArray(prefsx::EncodeIntArray(ints));
    ASSERT_TRUE(readInts.ok());
    EXPECT_EQ(readInts.values, ints);

    const std::vector<float> floats{0.0f,
                                    -0.0f,
                                    1.5f,
                                    -350.0f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::infinity()};
    auto readFloats = prefsx::DecodeFloatArray(prefsx::EncodeFloatArray(floats));
    ASSERT_TRUE(readFloats.ok());
    ASSERT_EQ(readFloats.values.size(), floats.size());
    // Compares bits because -0.0f == 0.0f is true, so a lost sign would go unnoticed with a plain
    // float comparison.
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(readFloats.values[i]),
                  std::bit_cast<std::uint32_t>(floats[i]));
}

// Reads of a stored "LevelArray" text: the values, why nothing was read, and the one log line.
TEST_F(EncodingTest, IntArrayReadsOfStoredTexts) {
    // Encoded below as a well-formed array with the float marker, so the marker is the sole reason
    // for its rejection. "AQID", by contrast, decodes to 1, 2, 3: a correct int marker followed by
    // two bytes, which is not a whole number of ints.
    const std::vector<float> floats{1, 2};
    struct Case {
        const char* what;
        std::optional<std::string> stored;  // nothing: the key is absent
        prefsx::ReadStatus status;
        std::vector<std::int32_t> values;
        const char* log;  // the error line expected, or nullptr for none
    } cases[] = {
        {"absent", std::nullopt, prefsx::ReadStatus::Absent, {}, nullptr},
        {"three ints", "AQEAAAAAAAAAAgEAAA==", prefsx::ReadStatus::Ok, {1, 0, 258}, nullptr},
        {"type byte alone", "AQ==", prefsx::ReadStatus::Ok, {}, nullptr},
        {"float array",
         prefsx::EncodeFloatArray(floats),
         prefsx::ReadStatus::WrongType,
         {},
         "LevelArray is not a Int32 array"},
        {"type byte and 2 bytes",
         "AQID",
         prefsx::ReadStatus::WrongLength,
         {},
         "Corrupt preference file for LevelArray"},
        {"no bytes", "", prefsx::ReadStatus::WrongLength, {}, "Corrupt preference file for LevelArray"},
        {"not Base64",
         "level array!",
         prefsx::ReadStatus::NotBase64,
         {},
         "Corrupt preference file for LevelArray"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prefs_.DeleteAll();
        engine::Debug::Clear();
        // An absent key is produced by writing nothing after DeleteAll, which differs from storing
        // a text without content.
        if (c.stored) engine::PlayerPrefs::SetString("LevelArray", *c.stored);

        auto read = PlayerPrefsX::ReadIntArray("LevelArray");
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.values, c.values);
        if (c.log) {
            ASSERT_EQ(ErrorLines(), 1);
            EXPECT_EQ(engine::Debug::Lines().back().text, c.log);
        } else {
            EXPECT_EQ(ErrorLines(), 0);
        }
        // Stands after the log checks, so whatever this second read logs is not counted. It
        // returns values without a status, so a caller sees the same empty array for an absent key
        // and for a damaged one.
        EXPECT_EQ(PlayerPrefsX::GetIntArray("LevelArray"), c.values);
        // A rejected value is left in the store as it was.
        if (c.stored) {
            EXPECT_EQ(engine::PlayerPrefs::GetString("LevelArray"), *c.stored);
        }
    }
}

TEST_F(EncodingTest, EmptyIntArrayIsNotWritten) {
    const std::vector<std::int32_t> earlier{1, 1, 0};
    ASSERT_TRUE(PlayerPrefsX::SetIntArray("LevelArray", earlier));
    const std::string stored = engine::PlayerPrefs::GetString("LevelArray");

    // The refused write has to leave the earlier array in place, not clear the key, as the last
    // two checks confirm.
    EXPECT_FALSE(PlayerPrefsX::SetIntArray("LevelArray", std::vector<std::int32_t>{}));
    ASSERT_EQ(ErrorLines(), 1);
    EXPECT_EQ(engine::Debug::Lines().back().text,
              "The Int32 array cannot have 0 entries when setting LevelArray");
    EXPECT_EQ(engine::PlayerPrefs::GetString("LevelArray"), stored);
    EXPECT_EQ(PlayerPrefsX::GetIntArray("LevelArray"), earlier);
}

TEST_F(EncodingTest, Vector3Reads) {
    // Differs from (0, 0, 0) in every component, so the table can tell the caller's default from
    // the zero vector.
    const engine::Vec3 fallback{7, 8, 9};
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        engine::Vec3 read;         // GetVector3(key)
        // The default is used for an absent key alone. A key that exists but is damaged or too
        // short reads as (0, 0, 0) even when a default is passed; with four floats the first three
        // are taken and the fourth is ignored.
        engine::Vec3 withDefault;  // GetVector3(key, fallback)
        const char* log;
    } cases[] = {
        {"absent", std::nullopt, {0, 0, 0}, fallback, nullptr},
        {"three floats", "AAAAr8MAAKzCAAAAAA==", {-350, -86, 0}, {-350, -86, 0}, nullptr},
        {"two floats", prefsx::EncodeFloatArray(std::vector<float>{1, 2}), {0, 0, 0}, {0, 0, 0}, nullptr},
        {"four floats",
         prefsx::EncodeFloatArray(std::vector<float>{1, 2, 3, 4}),
         {1, 2, 3},
         {1, 2, 3},
         nullptr},
        {"int array", "AQEAAAAAAAAAAgEAAA==", {0, 0, 0}, {0, 0, 0}, "VanPos is not a Float array"},
        {"not Base64", "(1, 2, 3)", {0, 0, 0}, {0, 0, 0}, "Corrupt preference file for VanPos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prefs_.DeleteAll();
        engine::Debug::Clear();
        if (c.stored) engine::PlayerPrefs::SetString("VanPos", *c.stored);
        EXPECT_EQ(PlayerPrefsX::GetVector3("VanPos"), c.read);
        EXPECT_EQ(PlayerPrefsX::GetVector3("VanPos", fallback), c.withDefault);
        if (c.log) {
            // Looks at the last line without counting, since both reads above go through the
            // damaged value and each may log.
            EXPECT_EQ(engine::Debug::Lines().back().text, c.log);
        } else {
            EXPECT_EQ(ErrorLines(), 0);
        }
    }
}

TEST_F(EncodingTest, Vector3WritesTheFloatArray) {
    EXPECT_TRUE(PlayerPrefsX::SetVector3("VanPos", {-350, -86, 0}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("VanPos"), "AAAAr8MAAKzCAAAAAA==");
    // 13 bytes fill five groups of three, the last one padded, hence 5 * 4 = 20 characters.
    EXPECT_EQ(engine::PlayerPrefs::GetString("VanPos").size(), 20u);
}

TEST_F(EncodingTest, BoolsAreTheInts1And0) {
    EXPECT_TRUE(PlayerPrefsX::SetBool("RateUs", true));
    // The default of -1 is neither stored form, so a missing key cannot pass for true or false.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RateUs", -1), 1);
    EXPECT_TRUE(PlayerPrefsX::GetBool("RateUs"));
    EXPECT_TRUE(PlayerPrefsX::SetBool("RateUs", false));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RateUs", -1), 0);

    struct Case {
        const char* what;
        std::optional<int> stored;
        // Exactly 1 reads as true; 2 and -1 read as false. The default matters for an absent key
        // alone, so a stored 0 stays false even when the default is true.
        bool read, readDefaultTrue;
    } cases[] = {
        {"absent", std::nullopt, false, true},
        {"1", 1, true, true},
        {"0", 0, false, false},
        {"2", 2, false, false},
        {"-1", -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prefs_.DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetInt("isBookTutorial", *c.stored);
        EXPECT_EQ(PlayerPrefsX::GetBool("isBookTutorial"), c.read);
        EXPECT_EQ(PlayerPrefsX::GetBool("isBookTutorial", true), c.readDefaultTrue);
    }
}

}  // namespace
