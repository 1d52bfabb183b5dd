// The plain-file reader and writer, and each service that keeps a file (settings, save, device id,
// scores, analytics) faced with an odd thing in that file's place: the call comes back at once, one line
// is logged, the service carries on without the file, and the thing is left untouched. A link to an
// ordinary file is read like the file itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/GameServices.h"
#include "platform/Log.h"
#include "platform/PlainFile.h"
#include "platform/Prefs.h"
#include "platform/Settings.h"
#include "support/OddFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::Debug;
using odd_files::ExpectAsPlaced;
using odd_files::InPlace;
using odd_files::Place;
using odd_files::Placed;
using odd_files::ReadBytes;
using odd_files::TempFolder;
using odd_files::WriteBytes;

// Runs `body`, and ends the test program with a message when it has not returned within half a minute
// (a bound, not a measure, for a loaded machine): what it waits for (a pipe nobody writes to) would never
// come.
template <class Body>
void ReturnsAtOnce(const std::string& what, Body body) {
    // The packaged task carries an exception thrown by the body over to the future, so it does not
    // end the program from the other thread.
    std::packaged_task<void()> task(std::move(body));
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    if (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        std::fprintf(stderr, "%s has not returned within 30 s: it hangs\n", what.c_str());
        std::fflush(stderr);
        // A thread stuck in a system call cannot be joined, and destroying it unjoined would call
        // std::terminate. Leaving at once, without destructors, ends the program with the message
        // above, which is flushed first because _Exit need not do so.
        std::_Exit(1);
    }
    // The join comes before get, since get may rethrow the body's exception, and unwinding past a
    // thread not yet joined would end the program.
    runner.join();
    done.get();
}

// The lines logged since the last Clear that name the file.
int LinesNaming(const fs::path& file) {
    int n = 0;
    // Each line adds 0 or 1 however often it holds the path. The match is on part of the text, so
    // a line about "analytics.jsonl.1" also counts for "analytics.jsonl".
    for (const auto& line : Debug::Lines()) n += line.text.find(file.string()) != std::string::npos;
    return n;
}

// One odd thing to put in a file's place. The bytes matter for a link to a file; the rows of other
// kinds leave them empty.
struct Row {
    InPlace kind;
    std::string targetBytes;  // what a link to a file leads to
};

std::string Trace(const Row& row) { return std::string(odd_files::Name(row.kind)) + " in its place"; }

// ---------------------------------------------------------------- the shared reader and writer

TEST(PlainFile, AWriteReplacesARegularFileAndNothingElse) {
    struct Case {
        std::optional<InPlace> kind;  // nothing: a regular file
        bool replaced;
    };
    const Case cases[] = {{std::nullopt, true},         {InPlace::Pipe, false},
                          {InPlace::LinkToZero, false}, {InPlace::Folder, false},
                          {InPlace::LinkToFile, false}, {InPlace::LinkToNothing, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind ? odd_files::Name(*c.kind) : "a regular file");
        TempFolder tmp;
        const fs::path file = tmp.path() / "kept.txt";
        // Stays empty for the regular file, which is meant to change and so has no earlier state
        // to be compared with.
        std::optional<Placed> placed;
        if (c.kind)
            placed = Place(*c.kind, file, tmp.path() / "elsewhere", "old");
        else
            WriteBytes(file, "old");
        const std::string error = engine::WriteFileAtomically(file, "new\n");
        // The returned text is the only sign of failure: empty for the one case that is replaced,
        // a reason for each of the others.
        EXPECT_EQ(error.empty(), c.replaced) << error;
        if (placed) ExpectAsPlaced(*placed);
        if (c.replaced) {
            EXPECT_EQ(ReadBytes(file), "new\n");
            // Nothing but the file itself may remain, so a temporary file left by the write would
            // show here.
            EXPECT_EQ(odd_files::NamesIn(tmp.path()), std::vector<std::string>{"kept.txt"});
        }
    }
}

// A new file is private to the user unless asked otherwise (less the umask, which the test sets).
TEST(PlainFile, ANewFileHasTheModeAskedForLessTheUmask) {
    TempFolder tmp;
    // A fixed mask makes the modes below exact whatever the user's own is. It belongs to the whole
    // process, so the old one is put back after the writes.
    const mode_t old = ::umask(022);
    ASSERT_EQ(engine::WriteFileAtomically(tmp.path() / "a" / "private", "x", {.makeFolder = true}), "");
    ASSERT_EQ(engine::WriteFileAtomically(tmp.path() / "shared", "x", {.mode = 0666}), "");
    ::umask(old);
    struct stat info {};
    ASSERT_EQ(::stat((tmp.path() / "a" / "private").c_str(), &info), 0);
    // The default mode gives nothing to group or others, so the mask of 022 takes nothing away
    // from it.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((tmp.path() / "shared").c_str(), &info), 0);
    // 0666 less 022 leaves 0644.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_NE(engine::WriteFileAtomically(tmp.path() / "b" / "c", "x"), "") << "no folder made unless asked";
}

// A pipe that a writer holds open but sends nothing down is neither waited on nor read; a file larger
// than the cap is read no further than one byte past it.
TEST(PlainFile, AReadNeitherWaitsNorGoesPastItsCap) {
    TempFolder tmp;
    const fs::path pipe = tmp.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opened for both reading and writing because a nonblocking open for writing alone fails while
    // the pipe has no reader. With this end held open, a blocking read would wait for bytes
    // instead of meeting the end of the file.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    std::string bytes, error;
    ReturnsAtOnce("reading a pipe", [&] {
        EXPECT_EQ(engine::ReadPlainFile(pipe, 100, bytes, error), engine::PlainRead::Unreadable);
    });
    // The reason is the kind of file, so the refusal does not depend on what a read would have
    // returned.
    EXPECT_EQ(error, "not a regular file");
    ::close(writer);

    const fs::path big = tmp.path() / "big";
    // One byte over the first cap and exactly the second: 101 bytes are too large for 100, but a
    // cap of 101 still lets them through, so the cap itself is allowed.
    WriteBytes(big, std::string(101, 'x'));
    EXPECT_EQ(engine::ReadPlainFile(big, 100, bytes, error), engine::PlainRead::TooLarge);
    EXPECT_EQ(error, "larger than 100 bytes");
    EXPECT_EQ(engine::ReadPlainFile(big, 101, bytes, error), engine::PlainRead::Read);
    EXPECT_EQ(bytes, std::string(101, 'x'));
    // A file that is not there has a result of its own, apart from one that is there but cannot be
    // read.
    EXPECT_EQ(engine::ReadPlainFile(tmp.path() / "none", 100, bytes, error), engine::PlainRead::Missing);
}

// ---------------------------------------------------------------- each file the game keeps

TEST(OddFiles, TheSettingsFile) {
    const Row rows[] = {{InPlace::Pipe, {}},
                        {InPlace::LinkToZero, {}},
                        {InPlace::Folder, {}},
                        {InPlace::LinkToFile, "store_url = https://store.example.test/velmorra\n"},
                        {InPlace::LinkToNothing, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Trace(row));
        TempFolder tmp;
        const fs::path file = tmp.path() / "velmorra" / "settings.conf";
        const Placed placed = Place(row.kind, file, tmp.path() / "elsewhere", row.targetBytes);
        // Cleared after the placing and before the service starts, so the lines counted below come
        // from the service alone.
        Debug::Clear();
        // An optional lets the object be built inside the timed thread and still be used here
        // afterwards.
        std::optional<engine::FileSettings> settings;
        ReturnsAtOnce("reading the settings", [&] { settings.emplace(file, nullptr); });
        if (row.kind == InPlace::LinkToFile) {
            EXPECT_EQ(settings->Get(engine::setting::kStoreUrl), "https://store.example.test/velmorra")
                << "read as usual";
            EXPECT_TRUE(Debug::Lines().empty());
        } else {
            EXPECT_FALSE(settings->Has(engine::setting::kStoreUrl));
            // An assertion, because the first line is read by index further down.
            ASSERT_EQ(Debug::Lines().size(), 1u);
            EXPECT_EQ(LinesNaming(file), 1);
            // A link to nothing is reported as a file that is not there, while the pipe, the
            // device link and the folder are reported as not regular files.
            const bool missing = row.kind == InPlace::LinkToNothing;
            EXPECT_NE(
                Debug::Lines()[0].text.find(missing ? "no settings file" : "is not used: not a regular file"),
                std::string::npos)
                << Debug::Lines()[0].text;
        }
        ExpectAsPlaced(placed);
    }
}

TEST(OddFiles, TheSave) {
    // Made with the engine's own writer, so the link's target is a save the loader accepts and not
    // a format copied into the test.
    const std::string save = engine::SerializePrefs({{"Level", 9}, {"TotalCoin", 1200}});
    const Row rows[] = {
        {InPlace::Pipe, {}},         {InPlace::LinkToZero, {}},           {InPlace::Folder, {}},
        {InPlace::LinkToFile, save}, {InPlace::LinkToFile, "not a save"}, {InPlace::LinkToNothing, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Trace(row) + ", leading to \"" + row.targetBytes.substr(0, 10) + "\"");
        TempFolder tmp;
        const fs::path file = tmp.path() / "prefs.txt";
        const Placed placed = Place(row.kind, file, tmp.path() / "elsewhere", row.targetBytes);
        Debug::Clear();
        std::optional<engine::FilePrefs> prefs;
        ReturnsAtOnce("loading the save", [&] { prefs.emplace(file); });
        // Two rows are links to files, so the kind alone does not decide: only the one with real
        // save text gives 9 and 1200, and the others start from 0.
        const bool readAsUsual = row.kind == InPlace::LinkToFile && row.targetBytes == save;
        EXPECT_EQ(prefs->GetInt("Level"), readAsUsual ? 9 : 0);
        EXPECT_EQ(prefs->GetInt("TotalCoin"), readAsUsual ? 1200 : 0);
        // Holds even for the row whose save was read through its link: its values are used, but
        // nothing is written back.
        EXPECT_FALSE(prefs->savesToFile());
        prefs->SetInt("TotalCoin", 1300);
        EXPECT_FALSE(prefs->Save());
        // The second refusal adds no line to the log, which the count below confirms.
        EXPECT_FALSE(prefs->Save());
        EXPECT_EQ(prefs->GetInt("TotalCoin"), 1300) << "the run goes on from memory";
        ASSERT_EQ(Debug::Lines().size(), 1u) << "said once, at the load";
        EXPECT_EQ(LinesNaming(file), 1);
        EXPECT_NE(Debug::Lines()[0].text.find("saves nothing over it"), std::string::npos)
            << Debug::Lines()[0].text;
        ExpectAsPlaced(placed);
        // The row "not a save" has unreadable contents, yet the link that leads to them is not
        // renamed as a damaged file would be.
        for (const std::string& name : odd_files::NamesIn(tmp.path()))
            EXPECT_EQ(name.find(".damaged-"), std::string::npos) << "nothing set aside: " << name;
    }
}

TEST(OddFiles, TheDeviceId) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    const Row rows[] = {{InPlace::Pipe, {}},       {InPlace::LinkToZero, {}},
                        {InPlace::Folder, {}},     {InPlace::LinkToFile, id + "\n"},
                        {InPlace::LinkToFile, ""}, {InPlace::LinkToNothing, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Trace(row) + ", leading to \"" + row.targetBytes + "\"");
        TempFolder tmp;
        const fs::path file = tmp.path() / "device-id";
        const Placed placed = Place(row.kind, file, tmp.path() / "elsewhere", row.targetBytes);
        Debug::Clear();
        // Consent is given from the start, so the device would keep its id if the place allowed
        // it, and the refusal below is due to the odd thing alone.
        engine::DesktopDevice device(tmp.path(), [] { return true; });
        std::string first;
        ReturnsAtOnce("reading the device id", [&] { first = device.deviceUniqueIdentifier(); });
        // Where no id could be read or kept, the second call has to return the one already made,
        // and without logging again.
        EXPECT_EQ(device.deviceUniqueIdentifier(), first) << "one id for the run";
        // An id read through the link can be compared exactly. One made for the run is not known
        // beforehand, so only its length is checked; the link to an empty file belongs here too.
        if (row.targetBytes == id + "\n")
            EXPECT_EQ(first, id) << "read as usual";
        else
            EXPECT_EQ(first.size(), 32u);
        // Holds for each row, even the link whose id was read as usual.
        EXPECT_EQ(Debug::Lines().size(), 1u);
        EXPECT_EQ(LinesNaming(file), 1);
        ExpectAsPlaced(placed);
    }
}

TEST(OddFiles, TheLeaderboard) {
    const Row rows[] = {{InPlace::Pipe, {}},
                        {InPlace::LinkToZero, {}},
                        {InPlace::Folder, {}},
                        {InPlace::LinkToFile, "board\t900\n"},
                        {InPlace::LinkToNothing, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Trace(row));
        TempFolder tmp;
        const fs::path file = tmp.path() / "leaderboard.txt";
        const Placed placed = Place(row.kind, file, tmp.path() / "elsewhere", row.targetBytes);
        Debug::Clear();
        std::optional<engine::LocalGameServices> services;
        ReturnsAtOnce("loading the scores", [&] { services.emplace(file); });
        // -1 stands for a board with no score, which tells it apart from a score of 0.
        EXPECT_EQ(services->BestScore("board"), row.kind == InPlace::LinkToFile ? 900 : -1)
            << "a link is read";
        services->Activate();
        services->Authenticate({});
        services->Poll(0);
        // Both scores beat the 900 behind the link and the second beats the first, so each is a
        // new best to be kept, yet only one line may be logged.
        for (long long score : {1000, 1200}) services->ReportScore(score, "board", {});
        services->Poll(1);
        EXPECT_EQ(services->BestScore("board"), 1200) << "kept for the run";
        EXPECT_EQ(Debug::Lines().size(), 1u);
        EXPECT_EQ(LinesNaming(file), 1);
        ExpectAsPlaced(placed);
    }
}

TEST(OddFiles, TheAnalyticsLog) {
    struct Case {
        Row row;
        bool read;  // someone reads the pipe
    };
    // The pipe comes twice because a reader changes what opening it does: with none, a blocking
    // open for writing waits; with one, it succeeds, and only a check of the file's kind keeps
    // events out.
    const Case cases[] = {{{InPlace::Pipe, {}}, false},
                          {{InPlace::Pipe, {}}, true},
                          {{InPlace::LinkToZero, {}}, false},
                          {{InPlace::Folder, {}}, false},
                          {{InPlace::LinkToFile, "{\"old\":1}\n"}, false},
                          {{InPlace::LinkToNothing, {}}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Trace(c.row) + (c.read ? ", read by someone" : ""));
        TempFolder tmp;
        const fs::path file = tmp.path() / "analytics.jsonl";
        const Placed placed = Place(c.row.kind, file, tmp.path() / "elsewhere", c.row.targetBytes);
        // Opening the read end without blocking returns at once although nobody writes yet.
        const int reader = c.read ? ::open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        Debug::Clear();
        engine::FileAnalytics log(file, [] { return std::time_t{5}; });
        ReturnsAtOnce("writing analytics events", [&] {
            // Three events but one line in the log: the refusal is reported once, not for each
            // event.
            for (int i = 0; i < 3; ++i)
                log.CustomEvent({"Scene Change", {{"Scene Name", std::string("MainMenu")}}});
        });
        EXPECT_EQ(Debug::Lines().size(), 1u);
        EXPECT_EQ(LinesNaming(file), 1);
        if (reader >= 0) {
            char byte;
            // Zero means no writer has the pipe open, and -1 that one does but has sent nothing;
            // only a result of 1 would mean that an event got in.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing sent down the pipe";
            ::close(reader);
        }
        ExpectAsPlaced(placed);
        // Looks at the name itself without following a link, so a link left there, even one
        // leading nowhere, would be seen too.
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp.path() / "analytics.jsonl.1")));
    }
}

// The older log's place is only ever taken by the log itself: anything else there stays, and the log,
// full, takes no more events.
TEST(OddFiles, TheOlderAnalyticsLog) {
    for (InPlace kind : {InPlace::Pipe, InPlace::Folder, InPlace::LinkToFile, InPlace::LinkToNothing}) {
        SCOPED_TRACE(odd_files::Name(kind));
        TempFolder tmp;
        const fs::path file = tmp.path() / "analytics.jsonl";
        const fs::path older = tmp.path() / "analytics.jsonl.1";
        const Placed placed = Place(kind, older, tmp.path() / "elsewhere", "{\"older\":1}\n");
        Debug::Clear();
        // A limit of 100 makes the log fill up within these six events, so it has to turn to the
        // older log's place while the test runs.
        engine::FileAnalytics log(
            file, [] { return std::time_t{5}; }, 100);
        for (int i = 0; i < 6; ++i)
            log.CustomEvent({"Slot Ads Callback", {{"AdUnitID_ANDROID", std::string(40, 'u')}}});
        EXPECT_EQ(Debug::Lines().size(), 1u);
        EXPECT_EQ(LinesNaming(older), 1);
        // The six values alone come to 240 characters, so the bound can only hold if later events
        // were dropped. file_size throws when there is no file, so the log must also have been
        // written.
        EXPECT_LE(fs::file_size(file), 200u) << "the log stays bounded";
        ExpectAsPlaced(placed);
    }
}

// ---------------------------------------------------------------- the device id, before and after consent

TEST(DeviceId, IsKeptOnlyOnceConsentIsGivenPrivateToTheUser) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "data" / "device-id";
    // Captured by reference below, so setting it later changes the answer the same device gets at
    // its next call.
    bool consent = false;
    fs::create_directories(file.parent_path());
    WriteBytes(tmp.path() / "data" / "device-id.tmp-Ab12Cd", "0123");  // a write cut off in a run before
    Debug::Clear();
    std::string id;
    {
        engine::DesktopDevice device(tmp.path() / "data", [&] { return consent; });
        id = device.deviceUniqueIdentifier();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_FALSE(fs::exists(file)) << "not kept before consent";
        consent = true;
        // This second call is what writes the file: the id made before consent is kept as it is,
        // not replaced by a new one.
        EXPECT_EQ(device.deviceUniqueIdentifier(), id) << "the run's id is the one kept";
    }
    EXPECT_EQ(ReadBytes(file), id + "\n");
    // The temporary file left above has gone as well, leaving the id as the only entry in the
    // folder.
    EXPECT_EQ(odd_files::NamesIn(file.parent_path()), std::vector<std::string>{"device-id"});
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(Debug::Lines().empty());

    // A later run reads it; an id kept before it was private becomes so.
    ::chmod(file.c_str(), 0644);
    // Consent is refused here and the kept id is still read, so consent governs the making of the
    // file, not its use.
    engine::DesktopDevice later(tmp.path() / "data", [] { return false; });
    EXPECT_EQ(later.deviceUniqueIdentifier(), id);
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // Reading the id also took away the access that 0644 gave to group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A file that holds no id of ours is replaced by one, once consent is given.
    WriteBytes(file, "not an id\n");
    // An ordinary file with the wrong contents is overwritten, unlike the odd things above, and
    // without a line in the log.
    engine::DesktopDevice again(tmp.path() / "data", [] { return true; });
    const std::string fresh = again.deviceUniqueIdentifier();
    EXPECT_NE(fresh, id);
    // The new id went to the file in the same call that returned it, so a later run would find the
    // same one.
    EXPECT_EQ(ReadBytes(file), fresh + "\n");
    EXPECT_TRUE(Debug::Lines().empty());
}

}  // namespace
