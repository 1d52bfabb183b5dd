// The preference file: its format, loading a damaged file, failed writes, and a writer killed mid-save.
#include "platform/Prefs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Debug;
using engine::FilePrefs;
using engine::LogLevel;
using engine::PrefMap;
using engine::PrefValue;

// A fresh folder for one test, created on construction and removed with everything in it when the
// object goes out of scope, also when an ASSERT returns early.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the generated characters over the six trailing X's in place, so the
        // pattern has to be a writable string that ends in them.
        std::string pattern = (fs::path(testing::TempDir()) / "velmorra-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        // The overload taking an error_code reports a failed removal there instead of throwing,
        // since an exception leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A file that cannot be opened yields an empty string, not a failure, so callers compare the
// result with bytes they know to be there.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is closed on return, so the bytes are in the file
// before a store or ReadBytes opens it.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Names of files and folders alike, without their path. They are sorted because directory_iterator
// gives no particular order and the tests compare the whole list.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Text for failure messages. A float is shown by its bits because decimal text would hide a NaN's
// payload, and a string by its length because it may hold NULs or thousands of raw bytes.
std::string Describe(const PrefValue& value) {
    if (auto* i = std::get_if<int>(&value)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&value))
        return "float bits " + std::to_string(std::bit_cast<uint32_t>(*f));
    return "string of " + std::to_string(std::get<std::string>(value).size()) + " bytes";
}

// Equal keys, types and values, floats compared by bit pattern (NaN, -0).
testing::AssertionResult SameContents(const PrefMap& expected, const PrefMap& actual) {
    if (expected.size() != actual.size())
        return testing::AssertionFailure()
               << expected.size() << " keys expected, " << actual.size() << " found";
    // Both maps are walked in step, which relies on equal maps iterating in the same order. The
    // size check above keeps `a` from running past its end.
    for (auto e = expected.begin(), a = actual.begin(); e != expected.end(); ++e, ++a) {
        if (e->first != a->first)
            return testing::AssertionFailure() << "key differs after " << e->first.size();
        // The type index is compared first because std::get<float> on a variant holding another
        // type throws. Plain == would not do for floats: -0.0f == 0.0f is true, and a NaN is
        // unequal even to itself.
        const bool same = e->second.index() == a->second.index() &&
                          (std::holds_alternative<float>(e->second)
                               ? std::bit_cast<uint32_t>(std::get<float>(e->second)) ==
                                     std::bit_cast<uint32_t>(std::get<float>(a->second))
                               : e->second == a->second);
        if (!same)
            return testing::AssertionFailure() << "key of " << e->first.size() << " bytes: expected "
                                               << Describe(e->second) << ", found " << Describe(a->second);
    }
    return testing::AssertionSuccess();
}

// Each byte value once, from 0 to 255. The counter is an int because an unsigned char would wrap
// to 0 and never reach 256.
std::string AllBytes() {
    std::string bytes;
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    return bytes;
}

// Contents chosen to trip the file format: separators, line breaks, NULs, percent signs and
// invalid UTF-8 in keys and values, the ends of the int range, and floats that decimal text or ==
// would lose. The number of entries matters to callers that count lines and keys.
PrefMap AwkwardValues() {
    using namespace std::string_literals;
    PrefMap m;
    m.emplace("", "empty key"s);
    m.emplace(" ", 1);
    m.emplace("two words", "two  spaces\tand a tab "s);
    m.emplace("line\nbreak", "\r\n\n"s);
    // The s suffix keeps the embedded NUL. As plain C strings the key would end at "nul" and the
    // value would be empty.
    m.emplace("nul\0inside"s, "\0"s);
    // This value and the next key already look like escapes. If a percent sign were written as it
    // is, "%41" would come back as "A".
    m.emplace("%", "%41%%"s);
    m.emplace("%41", ""s);
    m.emplace("\xff\xfe not utf8", "\xc3\x28"s);
    // The value is written as two literals because a hex escape takes in all hex digits after it:
    // "\xa9e" would be read as one escape too large for a char.
    m.emplace("caf\xc3\xa9",
              "cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
              "e"s);
    m.emplace(AllBytes(), AllBytes());
    m.emplace("long", std::string(5000, 'x') + "\n");
    // The magnitude of INT_MIN does not fit in an int, so a reader that parses the digits first
    // and negates afterwards would overflow here.
    m.emplace("int min", INT_MIN);
    m.emplace("int max", INT_MAX);
    m.emplace("zero", 0);
    m.emplace("minus one", -1);
    // The float entries from here on must come back bit for bit. Negative zero equals zero under
    // ==, the NaNs differ only in sign and payload bits, and one third has no finite decimal form.
    m.emplace("negative zero", -0.0f);
    m.emplace("nan payload", std::bit_cast<float>(0x7fc12345u));
    m.emplace("negative nan", std::bit_cast<float>(0xffc00001u));
    m.emplace("inf", std::numeric_limits<float>::infinity());
    m.emplace("-inf", -std::numeric_limits<float>::infinity());
    m.emplace("denormal", std::numeric_limits<float>::denorm_min());
    m.emplace("max", FLT_MAX);
    m.emplace("third", 1.0f / 3.0f);
    return m;
}

// FNV-1a 64 over `body`, in 16 upper-case hex digits: the footer's checksum.
std::string Checksum(std::string_view body) {
    uint64_t hash = 0xcbf29ce484222325ull;
    // The bytes are taken as unsigned char; a signed char of 0x80 or more would be sign-extended
    // and change the upper bits of the hash too. The product wraps modulo 2^64, as FNV needs.
    for (unsigned char c : body) hash = (hash ^ c) * 0x100000001b3ull;
    // Sixteen digits and the closing NUL. The format pads with zeros on the left, so a small hash
    // still fills all sixteen places.
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(hash));
    return text;
}

// A file of the given entry lines with a footer that is right for them, so that only the entries can be
// at fault.
std::string FileWith(std::string_view entries, size_t count) {
    // The checksum covers the header line and the entries but not the footer. `count` is written
    // as given and not checked against the entries, which lets a caller build a file whose count
    // is wrong.
    std::string body = "velmorra-prefs 1\n" + std::string(entries);
    return body + "end " + std::to_string(count) + " " + Checksum(body) + "\n";
}

// A valid file except that the letters among its checksum digits are in lower case. The case
// depends on the checksum having at least one letter; with digits alone the file would stay valid.
std::string LowerCaseChecksum() {
    const std::string body = "velmorra-prefs 1\nint a 1\n";
    std::string checksum = Checksum(body);
    // tolower is defined for unsigned char values and EOF, so the char is converted before the
    // call.
    for (char& c : checksum) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return body + "end 1 " + checksum + "\n";
}

// Random writes, deletes, clears and copies over a few keys: every read answers as a plain map of the
// same writes would, in the store, in a copy taken along the way and in a store assigned from it; and a
// stamp seen twice, in any of them, names the same values both times.
TEST(PrefStoreTest, ReadsFollowEveryChangeInTheStoreAndItsCopies) {
    // Some keys are prefixes of others, "Coin" of "Coins" and "Level" of "LevelValue", and one is
    // empty, so a lookup that matches only part of a key gives a wrong answer.
    const std::vector<std::string> keys = {"Coins", "Level", "Coin", "", "LevelValue", "Music"};
    // A fixed seed gives the same sequence of changes on each run, so the step number in a failure
    // trace is enough to find the failing change again.
    std::mt19937 rng(3);
    engine::MemoryPrefs store;
    PrefMap model;
    std::map<std::uint64_t, PrefMap> stamps;  // the values each stamp was seen with
    auto check = [&](const engine::PrefStore& s, const PrefMap& m) {
        for (const std::string& k : keys) {
            auto it = m.find(k);
            ASSERT_EQ(s.HasKey(k), it != m.end()) << k;
            // Both pointers are null when the key is missing, and one of them is null when the key
            // holds the other type. A null pointer means the getter must return the default passed
            // to it.
            const int* i = it == m.end() ? nullptr : std::get_if<int>(&it->second);
            const std::string* t = it == m.end() ? nullptr : std::get_if<std::string>(&it->second);
            // The defaults cannot be mistaken for stored values: the ints written are 0 to 4, and
            // the strings all end in "!".
            EXPECT_EQ(s.GetInt(k, -7), i ? *i : -7) << k;
            EXPECT_EQ(s.GetString(k, "none"), t ? *t : "none") << k;
        }
        EXPECT_TRUE(SameContents(s.values(), m));
        // emplace leaves an existing entry as it is, so for a stamp met before, `seen` still holds
        // the contents from the first time and those are compared with the present ones.
        auto [seen, fresh] = stamps.emplace(s.stamp(), m);
        if (!fresh) {
            EXPECT_TRUE(SameContents(seen->second, m)) << "stamp " << s.stamp();
        }
    };
    std::optional<engine::MemoryPrefs> copy;
    PrefMap copyModel;
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(step);
        const std::string& k = keys[rng() % keys.size()];
        // Of ten equal chances, six write an int and one each goes to deleting a key, perhaps
        // clearing, copying and writing a string. Clearing has a further one in eight, about once
        // in 80 steps, so the store has time to fill up between clears.
        switch (rng() % 10) {
            case 0:
                store.DeleteKey(k);
                model.erase(k);
                break;
            case 1:
                if (rng() % 8 == 0) {
                    store.DeleteAll();
                    model.clear();
                }
                break;
            case 2:
                // emplace destroys the earlier copy and builds a new one from the store. Its model
                // is copied at the same moment, and from then on changes go to the store alone.
                copy.emplace(store);
                copyModel = model;
                break;
            case 3:
                store.SetString(k, k + "!");
                model[k] = k + "!";
                break;
            default: {
                // With five values, many writes store what the key already holds, so writes that
                // change nothing are tried as well.
                const int v = static_cast<int>(rng() % 5);
                store.SetInt(k, v);
                model[k] = v;
            }
        }
        check(store, model);
        // The copy is checked after changes to the store, so a write that leaked from one into the
        // other would show at that step.
        if (copy) check(*copy, copyModel);
    }
    // The target has a key of its own before the assignment. "Other" is not among `keys`, but the
    // comparison of all contents in `check` would find it if it survived.
    engine::MemoryPrefs assigned;
    assigned.SetInt("Other", 1);
    assigned = *copy;
    // The source is destroyed before the check, so the assigned store has to stand on its own.
    copy.reset();
    check(assigned, copyModel);
}

TEST(PrefsFormat, RoundTripsEveryTypeAndAwkwardBytes) {
    for (const PrefMap& values : {PrefMap{}, AwkwardValues()}) {
        const std::string text = engine::SerializePrefs(values);
        const auto parsed = engine::ParsePrefs(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_TRUE(SameContents(values, *parsed));
        // Writing the parsed values again must give the same text, so the same contents have one
        // written form.
        EXPECT_EQ(engine::SerializePrefs(*parsed), text);
    }
    // Nothing awkward reaches the file as it is: one line per key plus header and footer.
    const std::string text = engine::SerializePrefs(AwkwardValues());
    // The 23 entries give 25 line breaks. An unescaped line break in a key or value would add to
    // that number.
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), AwkwardValues().size() + 2);
    for (unsigned char c : text) EXPECT_TRUE(c == '\n' || (c >= ' ' && c < 0x7f)) << int(c);
}

TEST(PrefsFormat, ReadsTheWrittenForm) {
    const PrefMap expected{{"a b", 7}, {"f", 1.5f}, {"s", std::string("x%\n")}};
    // Traces the format by hand, independently of SerializePrefs: %20 is the space in "a b",
    // %25%0A is a percent sign and a line break, and 3FC00000 is the bit pattern of 1.5f, with
    // sign 0, exponent 127 and the top mantissa bit set.
    const auto parsed = engine::ParsePrefs(FileWith("int a%20b 7\nfloat f 3FC00000\nstring s x%25%0A\n", 3));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(SameContents(expected, *parsed));
}

TEST(PrefsFormat, RejectsAnythingButACompleteValidFile) {
    const std::string valid = FileWith("int a 1\nstring b x\n", 2);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Rows made by FileWith carry a checksum that is right for their body, so the parser must
    // refuse them for the entry or the count itself. For the leading zero, the header takes 17
    // bytes, so the five bytes from offset 17 are "end 0" and become "end 00". The wrong checksum
    // replaces the last hex digit, which stands just before the final line break, by a different
    // one.
    const Case cases[] = {
        {"empty", ""},
        {"header only", "velmorra-prefs 1\n"},
        {"other version", "velmorra-prefs 2\nend 0 " + Checksum("velmorra-prefs 2\n") + "\n"},
        {"no header", "int a 1\nend 1 " + Checksum("int a 1\n") + "\n"},
        {"wrong count", FileWith("int a 1\n", 2)},
        {"count with a leading zero", FileWith("", 0).replace(17, 5, "end 00")},
        {"wrong checksum",
         valid.substr(0, valid.size() - 2) + (valid[valid.size() - 2] == '0' ? "1\n" : "0\n")},
        {"lower-case checksum", LowerCaseChecksum()},
        {"no final line break", valid.substr(0, valid.size() - 1)},
        {"trailing junk", valid + "x"},
        {"trailing line", valid + "int c 1\n"},
        {"second footer", valid + valid.substr(valid.rfind("end"))},
        {"carriage returns", FileWith("int a 1\r\n", 1)},
        {"unknown type", FileWith("bool a 1\n", 1)},
        {"missing value", FileWith("int a\n", 1)},
        {"extra field", FileWith("int a 1 2\n", 1)},
        {"double space", FileWith("int  a 1\n", 1)},
        {"empty line", FileWith("\n", 0)},
        {"duplicate key", FileWith("int a 1\nint a 1\n", 2)},
        {"duplicate key of another type", FileWith("int a 1\nstring a 1\n", 2)},
        {"keys out of order", FileWith("int b 1\nint a 1\n", 2)},
        {"short escape", FileWith("string a %4\n", 1)},
        {"escape at end of key", FileWith("string a% x\n", 1)},
        {"non-hex escape", FileWith("string a %G0\n", 1)},
        {"lower-case escape", FileWith("string a %0a\n", 1)},
        {"escaped plain byte", FileWith("string a %41\n", 1)},
        {"raw tab", FileWith("string a x\ty\n", 1)},
        {"raw high byte", FileWith("string a \xc3\xa9\n", 1)},
        {"raw NUL", FileWith(std::string("string a x\0y\n", 13), 1)},
        {"int with a fraction", FileWith("int a 1.5\n", 1)},
        {"int with a plus", FileWith("int a +1\n", 1)},
        {"int with a leading zero", FileWith("int a 01\n", 1)},
        {"negative zero int", FileWith("int a -0\n", 1)},
        {"int too big", FileWith("int a 2147483648\n", 1)},
        {"int too small", FileWith("int a -2147483649\n", 1)},
        {"empty int", FileWith("int a \n", 1)},
        {"float too short", FileWith("float a 3FC0000\n", 1)},
        {"float too long", FileWith("float a 3FC000000\n", 1)},
        {"lower-case float", FileWith("float a 3fc00000\n", 1)},
        {"decimal float", FileWith("float a 1.5\n", 1)},
    };
    for (const auto& c : cases) EXPECT_FALSE(engine::ParsePrefs(c.bytes).has_value()) << c.name;
    // If the base file were refused too, the rows derived from it would pass without showing
    // anything.
    EXPECT_TRUE(engine::ParsePrefs(valid).has_value()) << "the cases are built on a valid file";
}

TEST(PrefsFormat, DetectsEveryTruncationAndEveryChangedByte) {
    const PrefMap values{{"counter", 12}, {"ratio", 0.25f}, {"name", std::string("Chef %\n\0x", 9)}};
    const std::string text = engine::SerializePrefs(values);
    // Takes in all proper prefixes, from the empty one to the text without its last line break.
    for (size_t n = 0; n < text.size(); ++n) EXPECT_FALSE(engine::ParsePrefs(text.substr(0, n))) << n;
    for (size_t i = 0; i < text.size(); ++i) {
        // The three masks give a neighbouring character, the other case of a letter, and a byte
        // outside ASCII. The second matters in the checksum: 'A' becomes 'a', which has the same
        // value as a hex digit and must still be refused.
        for (unsigned char flip : {0x01, 0x20, 0x80}) {
            std::string damaged = text;
            damaged[i] = static_cast<char>(damaged[i] ^ flip);
            EXPECT_FALSE(engine::ParsePrefs(damaged)) << "byte " << i << " ^ " << int(flip);
        }
    }
}

TEST(FilePrefsTest, SavesIntoANewFolderAndLoadsBackExactly) {
    TempFolder tmp;
    // Neither "data" nor "velmorra" exists yet, so the first real save has to create both levels.
    const fs::path file = tmp.path() / "data" / "velmorra" / "prefs.dat";
    // The log is shared by the tests in this process, so it is cleared before its lines are
    // counted.
    Debug::Clear();
    {
        FilePrefs prefs(file);
        EXPECT_TRUE(prefs.values().empty());
        EXPECT_TRUE(prefs.Save()) << "nothing to write";
        EXPECT_FALSE(fs::exists(file.parent_path())) << "a store without changes writes nothing";
        for (const auto& [key, value] : AwkwardValues()) {
            // A variant holds one type at a time, so one of the three branches runs for each entry
            // and the value goes in through the setter of its own type.
            if (auto* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
            if (auto* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
            if (auto* s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
        }
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.dirty());
    }
    FilePrefs loaded(file);
    EXPECT_TRUE(SameContents(AwkwardValues(), loaded.values()));
    EXPECT_FALSE(loaded.dirty());
    EXPECT_EQ(NamesIn(file.parent_path()), std::vector<std::string>{"prefs.dat"});
    EXPECT_TRUE(Debug::Lines().empty());

    // A second save over an existing file, with one key removed and one replaced. The count below
    // is therefore one less than before.
    loaded.DeleteKey("zero");
    loaded.SetInt("minus one", 5);
    ASSERT_TRUE(loaded.Save());
    FilePrefs again(file);
    EXPECT_FALSE(again.HasKey("zero"));
    EXPECT_EQ(again.GetInt("minus one"), 5);
    EXPECT_EQ(again.values().size(), AwkwardValues().size() - 1);
}

TEST(FilePrefsTest, KeepsTypesSoAKeyOfAnotherTypeReadsAsTheDefault) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "prefs.dat";
    {
        FilePrefs prefs(file);
        prefs.SetString("n", "5");
        prefs.SetFloat("f", 2.0f);
        prefs.SetInt("i", 4);
        ASSERT_TRUE(prefs.Save());
    }
    FilePrefs prefs(file);
    // The string "5" is not converted to the int 5: the caller's 7 comes back. In the same way the
    // int 4 under "i" does not read as the float 4.0.
    EXPECT_EQ(prefs.GetInt("n", 7), 7);
    EXPECT_EQ(prefs.GetFloat("n", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("n"), "5");
    EXPECT_EQ(prefs.GetInt("f", 3), 3);
    EXPECT_EQ(prefs.GetString("f", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("f"), 2.0f);
    EXPECT_EQ(prefs.GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("i", "none"), "none");
    EXPECT_EQ(prefs.GetInt("i"), 4);
    EXPECT_TRUE(prefs.HasKey("n") && prefs.HasKey("f") && prefs.HasKey("i"));
}

// One warning naming the file and saying where it went; the damaged bytes are kept under that name.
void ExpectSetAside(const fs::path& file, const std::string& bytes, const std::string& label) {
    SCOPED_TRACE(label);
    // An ASSERT returns from this helper alone, and the calling test goes on. It is needed here
    // because the next line indexes the log.
    ASSERT_EQ(Debug::Lines().size(), 1u);
    const auto& line = Debug::Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("set aside"), std::string::npos) << line.text;
    EXPECT_FALSE(fs::exists(file));
    const auto names = NamesIn(file.parent_path());
    // Exactly one name is expected, so the file's folder must hold nothing else when the store is
    // opened.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("prefs.dat.damaged-")) << names[0];
    EXPECT_NE(line.text.find(names[0]), std::string::npos) << line.text;
    EXPECT_EQ(ReadBytes(file.parent_path() / names[0]), bytes);
}

TEST(FilePrefsTest, DamagedFileLoadsEmptyAndIsKeptAside) {
    using namespace std::string_literals;
    const std::string good = engine::SerializePrefs(AwkwardValues());
    // The footer is the last line, and after "end " it has just a number and hex digits, so the
    // last match is its start. Six bytes further on is the end of "end 23", which gives a cut
    // after the count and before the checksum.
    const size_t footer = good.rfind("end ");
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x04);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"cut inside the header", good.substr(0, 8)},
        {"cut after the header", good.substr(0, good.find('\n') + 1)},
        {"cut inside an entry", good.substr(0, good.size() / 3)},
        {"cut before the footer", good.substr(0, footer)},
        {"cut inside the footer", good.substr(0, footer + 6)},
        {"last byte missing", good.substr(0, good.size() - 1)},
        {"flipped byte", flipped},
        {"garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR garbage\xff\xfe"s},
        {"wrong header", "velmorra-prefs 9" + good.substr(good.find('\n'))},
        {"trailing junk", good + "junk"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, because ExpectSetAside expects the damaged file to be alone
        // in it.
        TempFolder tmp;
        const fs::path file = tmp.path() / "prefs.dat";
        WriteBytes(file, c.bytes);
        // Cleared before the store is created, because loading, and the warning it logs, happen in
        // the constructor.
        Debug::Clear();
        FilePrefs prefs(file);
        EXPECT_TRUE(prefs.values().empty()) << c.name;
        EXPECT_FALSE(prefs.dirty()) << c.name;
        ExpectSetAside(file, c.bytes, c.name);
        // The game goes on as on a first run and saves a fresh file.
        prefs.SetInt("Level", 1);
        EXPECT_TRUE(prefs.Save()) << c.name;
        EXPECT_EQ(FilePrefs(file).GetInt("Level"), 1) << c.name;
    }
}

TEST(FilePrefsTest, EachDamagedFileKeepsItsOwnName) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "prefs.dat";
    std::vector<std::string> kept;
    // The rounds follow one another closely, so the names given must differ even if the time in
    // them is the same. Nothing is saved in between: the file has been moved away and the next
    // round writes a new one.
    for (int round = 0; round < 3; ++round) {
        const std::string bytes = "damage " + std::to_string(round);
        WriteBytes(file, bytes);
        Debug::Clear();
        FilePrefs prefs(file);
        EXPECT_TRUE(prefs.values().empty());
        EXPECT_EQ(Debug::Lines().size(), 1u);
        kept.push_back(bytes);
    }
    std::vector<std::string> found;
    for (const auto& name : NamesIn(tmp.path())) found.push_back(ReadBytes(tmp.path() / name));
    std::sort(found.begin(), found.end());
    // `kept` is already in order, from "damage 0" to "damage 2". `found` was sorted by content
    // because the order of the names need not follow the rounds.
    EXPECT_EQ(found, kept);
}

// A file that is there but cannot be read is not damaged: one warning naming the file and the reason; it
// stays as it is, under its name, however often the game saves in this run; the run goes on from memory.
void ExpectLeftAlone(const fs::path& file, const std::string& reason) {
    Debug::Clear();
    FilePrefs prefs(file);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_FALSE(prefs.savesToFile());
    prefs.SetInt("Level", 2);
    prefs.SetString("LevelArray", "AAEC");
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.dirty()) << "the changes stay pending";
    // A further change and a second save after the first was refused. Neither may add a line to
    // the log, which is counted below.
    prefs.SetInt("TotalCoin", 40);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("Level"), 2);
    EXPECT_EQ(prefs.GetInt("TotalCoin"), 40);
    ASSERT_EQ(Debug::Lines().size(), 1u) << "one line, when the file is found";
    const auto& line = Debug::Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("cannot be read"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(reason), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("set aside"), std::string::npos) << line.text;
    EXPECT_EQ(NamesIn(file.parent_path()), std::vector<std::string>{file.filename().string()})
        << "neither set aside nor a temp file left";
}

TEST(FilePrefsUnreadable, AFolderInItsPlaceIsLeftAlone) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "prefs.dat";
    fs::create_directory(file);
    // The file inside shows afterwards that this is still the same folder with its contents, not a
    // new one under the old name.
    WriteBytes(file / "inside", "kept");
    ExpectLeftAlone(file, "not a regular file");
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(ReadBytes(file / "inside"), "kept");
}

// An I/O error on read, made without privileges or a failing disk: our own process memory at address 0,
// which is never mapped, reads as EIO.
TEST(FilePrefsUnreadable, AFileWhoseReadFailsIsLeftAlone) {
    {
        std::ifstream probe("/proc/self/mem", std::ios::binary);
        char c;
        // The test needs a file that opens and then fails to read, so it is skipped where opening
        // fails or where the read succeeds.
        if (!probe || probe.read(&c, 1)) GTEST_SKIP() << "/proc/self/mem does not fail to read here";
    }
    TempFolder tmp;
    const fs::path file = tmp.path() / "prefs.dat";
    // The store is given a link because the failing file lives in /proc. Opening follows the link,
    // while the checks below look at the link itself.
    fs::create_symlink("/proc/self/mem", file);
    ExpectLeftAlone(file, "cannot read: Input/output error");
    // symlink_status describes the link; status would follow it and describe the target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    EXPECT_EQ(fs::read_symlink(file), "/proc/self/mem");
}

TEST(FilePrefsUnreadable, AFileWithoutReadPermissionIsLeftAlone) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "prefs.dat";
    const std::string saved = engine::SerializePrefs({{"Level", 9}, {"TotalCoin", 1200}});
    WriteBytes(file, saved);
    fs::permissions(file, fs::perms::none);
    // Opening the file is the surest test of whether the permission bits apply to this user, since
    // root may read despite them.
    if (std::ifstream(file)) {
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        GTEST_SKIP() << "permission bits do not stop this user's reads (root)";
    }
    ExpectLeftAlone(file, "Permission denied");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::none);
    // Read permission is given back after the check that the store left the bits alone, since
    // ReadBytes could not open the file otherwise.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(file), saved) << "the saved game is still there for the next run";
}

// A damaged file that cannot be moved aside is not written over either. Here its name leaves no room in
// a file name for the ".damaged-<time>" it would be given.
TEST(FilePrefsTest, DamagedFileThatCannotBeSetAsideIsLeftAlone) {
    TempFolder tmp;
    // File names are commonly limited to 255 bytes. 250 fit, but ".damaged-" alone adds 9 and
    // makes 259.
    const fs::path file = tmp.path() / std::string(250, 'p');
    WriteBytes(file, "damaged");
    Debug::Clear();
    FilePrefs prefs(file);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_FALSE(prefs.savesToFile());
    prefs.SetInt("Level", 2);
    EXPECT_FALSE(prefs.Save());
    ASSERT_EQ(Debug::Lines().size(), 1u);
    const std::string& text = Debug::Lines()[0].text;
    EXPECT_NE(text.find("is damaged"), std::string::npos) << text;
    EXPECT_NE(text.find("could not be set aside (File name too long)"), std::string::npos) << text;
    EXPECT_EQ(NamesIn(tmp.path()), std::vector<std::string>{file.filename().string()});
    EXPECT_EQ(ReadBytes(file), "damaged");
}

// The store never writes a file larger than the most it reads; a larger file is damaged and set aside
// without being read.
TEST(FilePrefsTest, FileSizeLimitHoldsForWritingAndReading) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "prefs.dat";
    // An 'x' is written unescaped as one byte, and count and checksum keep their length, so the
    // file size is this overhead plus the length of the pad. That lets the test hit the limit
    // exactly and then pass it by one byte.
    const size_t overhead = engine::SerializePrefs({{"pad", std::string()}}).size();
    const std::string fullPad(FilePrefs::kMaxFileBytes - overhead, 'x');
    {
        FilePrefs prefs(file);
        prefs.SetString("pad", fullPad);
        ASSERT_TRUE(prefs.Save()) << "a file of exactly the most";
        EXPECT_EQ(fs::file_size(file), FilePrefs::kMaxFileBytes);
        Debug::Clear();
        prefs.SetString("pad", fullPad + "x");
        EXPECT_FALSE(prefs.Save()) << "one byte more";
        EXPECT_TRUE(prefs.dirty());
        ASSERT_EQ(Debug::Lines().size(), 1u);
        EXPECT_EQ(Debug::Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(fs::file_size(file), FilePrefs::kMaxFileBytes) << "the last good file stays";
    }
    Debug::Clear();
    EXPECT_EQ(FilePrefs(file).GetString("pad"), fullPad);
    EXPECT_TRUE(Debug::Lines().empty());

    struct Case {
        const char* name;
        std::uintmax_t size;
    };
    const Case cases[] = {
        {"one byte more than the most, a file of ours otherwise", FilePrefs::kMaxFileBytes + 1},
        {"far too large to read whole", std::uintmax_t{1} << 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path big = folder.path() / "prefs.dat";
        // The first case is a well-formed file one byte over the limit. ParsePrefs accepts its
        // bytes, so the size is the one reason left for the store to set it aside.
        if (c.size == FilePrefs::kMaxFileBytes + 1) {
            WriteBytes(big, engine::SerializePrefs({{"pad", fullPad + "x"}}));
            ASSERT_TRUE(engine::ParsePrefs(ReadBytes(big)).has_value());
        } else {
            WriteBytes(big, engine::SerializePrefs({{"Level", 3}}));
            // The second case grows to 2^36 bytes, 64 GiB, so an attempt to load it whole would
            // show as a very slow or failing test.
            fs::resize_file(big, c.size);  // sparse: takes no room on disk
        }
        ASSERT_EQ(fs::file_size(big), c.size);
        Debug::Clear();
        FilePrefs prefs(big);
        EXPECT_TRUE(prefs.values().empty());
        // Moving the large file away has freed the name, so unlike an unreadable file it does not
        // stop this store from saving.
        EXPECT_TRUE(prefs.savesToFile());
        ASSERT_EQ(Debug::Lines().size(), 1u);
        const std::string& text = Debug::Lines()[0].text;
        EXPECT_NE(text.find("larger than " + std::to_string(FilePrefs::kMaxFileBytes)), std::string::npos)
            << text;
        EXPECT_NE(text.find("set aside"), std::string::npos) << text;
        const auto names = NamesIn(folder.path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("prefs.dat.damaged-")) << names[0];
        EXPECT_EQ(fs::file_size(folder.path() / names[0]), c.size);
    }
}

TEST(FilePrefsTest, FailedSaveLogsKeepsChangesAndRetries) {
    struct Case {
        const char* name;
        fs::path relative;  // the store's file, under the test folder
        fs::path obstacle;  // made after the store is created, removed before the retry
        bool obstacleIsFolder;
    };
    const Case cases[] = {
        {"file path is a folder", "prefs.dat", "prefs.dat", true},
        {"parent folder is a file", "sub/prefs.dat", "sub", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const fs::path file = tmp.path() / c.relative;
        const fs::path obstacle = tmp.path() / c.obstacle;
        // The store is created before the obstacle, so loading finds nothing wrong and the save is
        // the first step to fail.
        FilePrefs prefs(file);
        prefs.SetInt("TotalCoin", 250);
        prefs.SetString("LevelArray", "AAEC");
        if (c.obstacleIsFolder) {
            fs::create_directory(obstacle);
            WriteBytes(obstacle / "inside", "x");
        } else {
            WriteBytes(obstacle, "x");
        }
        Debug::Clear();
        EXPECT_FALSE(prefs.Save());
        ASSERT_EQ(Debug::Lines().size(), 1u);
        EXPECT_EQ(Debug::Lines()[0].level, LogLevel::Error);
        EXPECT_NE(Debug::Lines()[0].text.find(file.string()), std::string::npos) << Debug::Lines()[0].text;
        EXPECT_TRUE(prefs.dirty());
        // In both cases the obstacle is the one entry directly under the test folder, so a
        // leftover temp file there would appear as a second name.
        EXPECT_EQ(NamesIn(tmp.path()), std::vector<std::string>{c.obstacle.string()}) << "no temp file left";

        fs::remove_all(obstacle);
        Debug::Clear();
        // No setter is called between the two saves: the retry has to write the changes still
        // pending from the failed one.
        EXPECT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.dirty());
        EXPECT_TRUE(Debug::Lines().empty());
        FilePrefs loaded(file);
        EXPECT_EQ(loaded.GetInt("TotalCoin"), 250);
        EXPECT_EQ(loaded.GetString("LevelArray"), "AAEC");
    }
}

// The payload of generation `n`: a few KB of every kind of byte, its length and contents fixed by `n`.
std::string Payload(int n) {
    // The length lies between 2000 and 5999 bytes. For n = 1, 7919 % 4000 is 3919, which gives
    // 5919 bytes; n = 2 gives 5838. Neighbouring generations differ in length as well as content,
    // so a mix of two does not pass for either.
    std::string payload(2000 + static_cast<size_t>(n) * 7919 % 4000, '\0');
    uint32_t state = static_cast<uint32_t>(n) * 2654435761u + 1;
    for (char& c : payload) {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after a short
        // period. The unsigned arithmetic wraps by definition.
        c = static_cast<char>(state >> 24);
    }
    return payload;
}

// Rewrites the store, one complete generation per save, until killed; says so on `saved` (and closes it)
// once it has saved a first generation of its own.
[[noreturn]] void RewriteForever(const fs::path& file, int saved) {
    FilePrefs prefs(file);
    // Counting goes on from the generation found in the file, so the numbers keep rising across
    // the writers of successive rounds.
    for (int n = prefs.GetInt("counter") + 1;; ++n) {
        prefs.SetInt("counter", n);
        // Both keys are set before the one save, so a complete file has a counter and a payload
        // that belong together.
        prefs.SetString("payload", Payload(n));
        // _exit skips the exit handlers and stream buffers inherited from the test process by
        // fork. The parent sees a normal exit instead of SIGKILL and reports that the writer
        // stopped by itself.
        if (!prefs.Save()) ::_exit(3);
        if (saved >= 0) {
            (void)!::write(saved, "s", 1);
            ::close(saved);
            saved = -1;
        }
    }
}

TEST(FilePrefsTest, WriterKilledAtAnyMomentLeavesACompleteGeneration) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "prefs.dat";
    // The seed differs from run to run to try other moments, and the trace prints it. The same
    // seed repeats the delays, though not the exact point at which the kill lands.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);

    // A new writer each round, killed at a random moment once it has saved a generation of its own
    // (however long a loaded machine keeps it from starting): in the middle of a later save, or between two.
    int last = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            // This does not return, so the child never runs the rest of the test or the TempFolder
            // destructor, which would delete the folder under the parent.
            RewriteForever(file, saved[1]);
        }
        ::close(saved[1]);
        pollfd first{saved[0], POLLIN, 0};
        char byte = 0;
        // The parent has closed its own write end, so if the writer dies before its first save the
        // pipe has no writer left: poll wakes, read returns 0 and `wrote` is false without waiting
        // the full minute.
        const bool wrote = ::poll(&first, 1, 60000) == 1 && ::read(saved[0], &byte, 1) == 1;
        ::close(saved[0]);
        if (wrote) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting collects the child and makes sure it has stopped writing before the file is
        // examined. The checks on `wrote` and `status` come after this, so a failed one leaves no
        // writer running.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(wrote) << "the writer saved nothing within a minute";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        Debug::Clear();
        FilePrefs prefs(file);
        // The message is evaluated when the check fails, and then the log has at least one line to
        // index.
        EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines()[0].text;
        const int counter = prefs.GetInt("counter");
        EXPECT_EQ(prefs.values().size(), 2u);
        // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes
        // twice.
        EXPECT_TRUE(prefs.GetString("payload") == Payload(counter)) << "payload of another generation";
        // At least the generation the writer said it had saved.
        ASSERT_GT(counter, last) << "a saved generation was lost, or an older one came back";
        last = counter;
        // Neither a damaged file set aside nor a cut-off temp file left over.
        const auto names = NamesIn(tmp.path());
        // The names are read after the store above has loaded, so anything a cut-off save left
        // behind must be gone by then.
        EXPECT_TRUE(names == std::vector<std::string>{"prefs.dat"}) << names.size();
    }
}

}  // namespace
