// The debug components: what each writes to the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "data/DebugComponents.h"
#include "platform/UI.h"
#include "support/HeadlessGame.h"

using testing_support::HeadlessGame;

namespace {

// The texts of the log's lines from index `from` on.
std::vector<std::string> LogTexts(size_t from = 0) {
    // The log is reached through static calls, not through a game, yet the tests count its lines
    // from 0: they rely on a new HeadlessGame starting with an empty log.
    std::vector<std::string> out;
    const auto& lines = engine::Debug::Lines();
    for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].text);
    return out;
}

// Runs a component's start step on an object of its own.
template <class T>
T& Started(HeadlessGame& game, std::string name = "Debug") {
    // The start step runs in the frame, not in Add. A test that needs other field values sets them
    // between the two, so it cannot use this helper.
    T& c = game.world().Create(std::move(name)).template Add<T>();
    game.Frame();
    return c;
}

// Gives each test a data folder of its own by way of XDG_DATA_HOME, which belongs to the whole
// process and so has to be put back afterwards.
class SaveDataTest : public ::testing::Test {
protected:
    // The process id and the test's name keep runs side by side out of each other's folder, and
    // clearing it first drops what an earlier run with the same id may have left. The variable is
    // set before the test body builds its game.
    void SetUp() override {
        if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
        root_ = std::filesystem::temp_directory_path() /
                ("velmorra-savedata-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "velmorra");
        ASSERT_EQ(setenv("XDG_DATA_HOME", root_.c_str(), 1), 0);
    }
    // A variable that was unset is removed again rather than set to an empty text, which is why
    // `saved_` is optional.
    void TearDown() override {
        if (saved_)
            setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(root_);
    }
    // Binary mode, so that line ends and the byte order mark reach the file exactly as given. The
    // stream closes on return, so the bytes are written out before a component reads them.
    void Write(const std::string& bytes) {
        std::ofstream out(root_ / "velmorra" / "LocalSaveData.txt", std::ios::binary);
        out << bytes;
    }
    // Ends with a slash because it is compared with `filePath` as text, where the slash counts.
    std::string folder() const { return (root_ / "velmorra").string() + "/"; }

    std::filesystem::path root_;
    std::optional<std::string> saved_;
};

TEST_F(SaveDataTest, LogsEachLineUpToAndWithTheEndMarker) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> lines;  // after the "filePath" line
    };
    // A blank line is still logged, as the prefix with its trailing space, while a carriage return
    // at a line's end and a leading byte order mark are dropped. A space after the marker makes it
    // an ordinary line, so reading goes on to the next one.
    const Case cases[] = {
        {"marker ends the reading",
         "first\nsecond line\n###Vorn###\nafter the marker\n",
         {"currentLineB first", "currentLineB second line", "currentLineB ###Vorn###"}},
        {"blank lines and windows line ends",
         "\r\none\r\n###Vorn###\r\n",
         {"currentLineB ", "currentLineB one", "currentLineB ###Vorn###"}},
        {"byte order mark", "\xEF\xBB\xBF###Vorn###", {"currentLineB ###Vorn###"}},
        {"marker must be the whole line",
         "###Vorn### \n###Vorn###\n",
         {"currentLineB ###Vorn### ", "currentLineB ###Vorn###"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game;
        // Written before the component is started, since the start step is what reads the file.
        Write(c.file);
        auto& save = Started<SaveData>(game);
        EXPECT_EQ(save.filePath, folder());
        std::vector<std::string> want = {"filePath " + folder()};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(LogTexts(), want);
        for (auto& l : engine::Debug::Lines()) EXPECT_EQ(l.level, engine::LogLevel::Info);
    }
}

TEST_F(SaveDataTest, AFileWithoutTheMarkerEndsAtItsEndWithOneWarning) {
    // With or without a last line end, the file gives the same two lines: the final "\n" does not
    // add an empty third one.
    for (std::string file : {"a\nb\n", "a\nb", ""}) {
        SCOPED_TRACE(file);
        HeadlessGame game;
        Write(file);
        Started<SaveData>(game);
        auto texts = LogTexts();
        // Cuts off the "filePath" line in front and the warning at the end. For the empty file the
        // log holds just those two, so nothing is left between them.
        std::vector<std::string> lines(texts.begin() + 1, texts.end() - 1);
        const std::vector<std::string> want =
            file.empty() ? std::vector<std::string>{}
                         : std::vector<std::string>{"currentLineB a", "currentLineB b"};
        EXPECT_EQ(lines, want);
        EXPECT_EQ(engine::Debug::Lines().back().level, engine::LogLevel::Warning);
        EXPECT_NE(texts.back().find("###Vorn###"), std::string::npos);
    }
}

TEST_F(SaveDataTest, AMissingFileLogsOneLineAndNothingElseHappens) {
    // The fixture has made the folder but no file is written, so only the file is missing.
    HeadlessGame game;
    auto& save = Started<SaveData>(game);
    auto texts = LogTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "filePath " + folder());
    EXPECT_EQ(engine::Debug::Lines()[1].level, engine::LogLevel::Warning);
    EXPECT_NE(texts[1].find("LocalSaveData.txt"), std::string::npos);
    // Three more frames add no line: the read is not tried again after it has failed.
    game.Frames(3);  // the object goes on as usual
    EXPECT_TRUE(save.object().activeSelf());
    EXPECT_EQ(LogTexts().size(), 2u);
}

TEST_F(SaveDataTest, TheFileNameIsMadeOfItsFields) {
    HeadlessGame game;
    std::ofstream(root_ / "velmorra" / "Other.log") << "x\n###Vorn###\n";
    // Added by hand instead of through Started, because the name's fields must be set before the
    // frame that runs the start step.
    auto& save = game.world().Create("Debug").Add<SaveData>();
    save.fileNameLocal = "Other";
    save.fileExt = ".log";
    game.Frame();
    // Index 1 skips the "filePath" line, which names the folder and not the file.
    EXPECT_EQ(LogTexts(1), (std::vector<std::string>{"currentLineB x", "currentLineB ###Vorn###"}));
}

TEST(DebugComponents, TestSetsItsIdsAtStartAndSwapsThemOnATap) {
    HeadlessGame game;
    auto& object = game.world().Create("Pan");
    object.Add<engine::Collider2D>();
    auto& test = object.Add<::Test>();  // the component, not the test fixture base
    // Still 0 here: the ids are set by the start step, not when the component is added.
    EXPECT_EQ(test.frypanid, 0);
    game.Frame();
    EXPECT_EQ(test.frypanid, 1);
    EXPECT_EQ(test.boilerid, 2);
    game.Tap("Pan");
    EXPECT_EQ(test.frypanid, 2);
    EXPECT_EQ(test.boilerid, 1);
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST(DebugComponents, TestScriptRemovesTheFourthTokenWhereverItOccurs) {
    struct Case {
        std::string slab;
        std::optional<std::string> logged;  // nothing logged when absent
    };
    // The fourth non-empty part is found first, then its text is cut everywhere while the # signs
    // stay. In "ab#b#c#b#e" that part is "b", so "ab" loses its b too and "a##c##e" remains.
    // "a#b##c#" has only three non-empty parts, so it is left alone.
    const Case cases[] = {
        {"A1#B2#C3#D4", "SlabItem A1#B2#C3#"},
        {"a#b#c#d#e", "SlabItem a#b#c##e"},
        {"x#y#z#x", "SlabItem #y#z#"},           // every occurrence goes
        {"ab#b#c#b#e", "SlabItem a##c##e"},      // inside other tokens too
        {"##a##b#c#d#", "SlabItem ##a##b#c##"},  // empty parts are not counted
        {"a#b#c", std::nullopt},
        {"a#b##c#", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slab);
        HeadlessGame game;
        auto& script = game.world().Create("Slab").Add<TestScript>();
        script.SlabItem = c.slab;
        game.Frame();
        if (c.logged) {
            EXPECT_EQ(LogTexts(), std::vector<std::string>{*c.logged});
            // The field itself is rewritten, not just the text that is logged.
            EXPECT_EQ("SlabItem " + script.SlabItem, *c.logged);
        } else {
            EXPECT_TRUE(LogTexts().empty());
            EXPECT_EQ(script.SlabItem, c.slab);
        }
    }
    HeadlessGame game;
    // SlabItem is not set here, so this checks the component's own default text.
    Started<TestScript>(game);  // the default holds four tokens
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"SlabItem A1#B2#C3#"});
}

TEST(DebugComponents, ListFetchLogsItsFourItemsInOrder) {
    HeadlessGame game;
    Started<ListFetch>(game);
    // Four items give six lines, because each of the two with ID 3 is followed by a line with its
    // cost alone.
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"ID 3 Cost 30", "cost 30", "ID 4 Cost 40", "ID 3 Cost 30",
                                                    "cost 30", "ID 6 Cost 60"}));
    game.Frames(2);  // once, at the start step
    EXPECT_EQ(LogTexts().size(), 6u);
}

TEST(DebugComponents, ListTestComparesByCost) {
    // `same` shares only its cost with `cheap`, so a result of 0 shows that the ID takes no part.
    const ListTest cheap(3, 30), dear(6, 60), same(4, 30);
    // The result is the difference of the costs, 30 - 60 = -30, not just a sign.
    EXPECT_EQ(cheap.CompareTo(&dear), -30);
    EXPECT_EQ(dear.CompareTo(&cheap), 30);
    EXPECT_EQ(cheap.CompareTo(&same), 0);
    // Compared with null an item counts as the greater, so null would sort first.
    EXPECT_EQ(cheap.CompareTo(nullptr), 1);
}

}  // namespace
