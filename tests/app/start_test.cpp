// The program itself, started on folders of its own: with an odd thing where it keeps a file (a pipe, a
// link to /dev/zero, a folder, a link to a file elsewhere) it is up at once, logs one line and
// leaves the thing untouched; a screenshot replaces only an ordinary file; a start at a level plays
// that level; and each run deals its own customers unless a seed is given, which plays a run again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Prefs.h"
#include "support/OddFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using odd_files::ExpectAsPlaced;
using odd_files::InPlace;
using odd_files::Place;
using odd_files::Placed;
using odd_files::ReadBytes;
using odd_files::TempFolder;
using odd_files::WriteBytes;

struct Outcome {
    bool ended = false;  // false: still running after the deadline, and killed
    int status = -1;     // the exit status
    std::string out, err;

    // The lines of its error output that hold `text`.
    int LinesWith(std::string_view text) const {
        int n = 0;
        for (size_t at = 0; at < err.size();) {
            size_t end = err.find('\n', at);
            if (end == std::string::npos) end = err.size();
            n += std::string_view(err).substr(at, end - at).find(text) != std::string_view::npos;
            at = end + 1;
        }
        return n;
    }
};

// The game's folders, under one temporary folder: its data, its configuration and its home.
struct Home {
    TempFolder tmp;
    fs::path data() const { return tmp.path() / "data" / "velmorra"; }
    fs::path config() const { return tmp.path() / "config" / "velmorra"; }
    fs::path elsewhere() const { return tmp.path() / "elsewhere"; }
};

// Starts the program with these arguments on the home's folders, and waits for it to end, at most
// `deadline` seconds (then it is killed): a bound, not a measure, that leaves room for a sanitised build
// on a loaded machine.
Outcome Start(const Home& home, const std::vector<std::string>& args, double deadline = 60) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view var(*e);
        if (var.starts_with("HOME=") || var.starts_with("XDG_") || var.starts_with("VELMORRA_")) continue;
        env.emplace_back(var);
    }
    env.push_back("HOME=" + (home.tmp.path() / "home").string());
    env.push_back("XDG_DATA_HOME=" + (home.tmp.path() / "data").string());
    env.push_back("XDG_CONFIG_HOME=" + (home.tmp.path() / "config").string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv = {VELMORRA_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (auto& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    Outcome run;
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe: " << std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const auto began = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return run;
    }
    const auto until = began + std::chrono::duration<double>(deadline);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    if (open > 0) ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    for (const pollfd& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    run.ended = open == 0 && WIFEXITED(status);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A save of a player who has accepted the privacy policy: the device's id, the analytics and the scores
// are then all kept.
std::string ConsentSave() { return engine::SerializePrefs({{"ispolicy_accept", 1}}); }

struct FileCase {
    const char* name;
    bool inConfig;            // in the configuration folder, else in the data folder
    std::string linkedBytes;  // what a link to a file elsewhere leads to
    int linesForALink;        // a link to a regular file: read as usual (0), or not written through (1)
};

TEST(Start, WhateverIsInAFilesPlaceTheGameStartsAtOnceSaysSoOnceAndLeavesItAlone) {
    const FileCase files[] = {
        {"settings.conf", true, "store_url = https://store.example.test/velmorra\n", 0},
        {"prefs.txt", false, ConsentSave(), 1},
        {"device-id", false, "", 1},
        {"leaderboard.txt", false, "board\t900\n", 1},
        {"analytics.jsonl", false, "{\"old\":1}\n", 1},
    };
    for (const FileCase& f : files) {
        for (InPlace kind : {InPlace::Pipe, InPlace::LinkToZero, InPlace::Folder, InPlace::LinkToFile}) {
            SCOPED_TRACE(std::string(odd_files::Name(kind)) + " at " + f.name);
            Home home;
            fs::create_directories(home.data());
            fs::create_directories(home.config());
            if (std::string_view(f.name) != "prefs.txt") WriteBytes(home.data() / "prefs.txt", ConsentSave());
            const fs::path file = (f.inConfig ? home.config() : home.data()) / f.name;
            const Placed placed = Place(kind, file, home.elsewhere(), f.linkedBytes);
            const Outcome run = Start(home, {"--headless", "--frames=1"});
            // A start that waits on the file never ends (it is killed at 60 s).
            ASSERT_TRUE(run.ended) << "still running after 60 s:\n" << run.err;
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.LinesWith(file.string()), kind == InPlace::LinkToFile ? f.linesForALink : 1)
                << run.err;
            ExpectAsPlaced(placed);
        }
    }
}

// The device's id is kept only once the player has consented (on the run that consents), and then
// private to the user.
TEST(Start, TheDeviceIdIsKeptOnlyAfterConsent) {
    Home home;
    Outcome run = Start(home, {"--headless", "--frames=1"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(home.data() / "prefs.txt"));
    EXPECT_FALSE(fs::exists(home.data() / "device-id")) << "no id before consent";

    // The privacy prompt shows two seconds after the start; its accept keeps the id at once.
    run = Start(home, {"--headless", "--frames=130", "--tap=Canvas/PrivacyPolicy_Prompt/Panel/Accept_Btn"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat info {};
    ASSERT_EQ(::stat((home.data() / "device-id").c_str(), &info), 0) << run.err;
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string id = ReadBytes(home.data() / "device-id");
    EXPECT_EQ(id.size(), 33u) << id;
    run = Start(home, {"--headless", "--frames=1"});
    EXPECT_EQ(ReadBytes(home.data() / "device-id"), id) << "made once";
}

// A start straight into a level plays that level: a win there is stored as a win of that level.
TEST(Start, TheLevelNamedAtTheStartIsTheOnePlayed) {
    for (const int level : {3, 57}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Home home;
        const Outcome run = Start(home,
                                  {"--headless", "--level=" + std::to_string(level), "--frames=60",
                                   "--tap=Canvas/LevelTask_Prompt2/Panel/Play_Btn", "--frames=300",
                                   "--end-play=100000", "--frames=900"},
                                  120);
        ASSERT_TRUE(run.ended) << run.err;
        ASSERT_EQ(run.status, 0) << run.err;
        const std::optional<engine::PrefMap> save = engine::ParsePrefs(ReadBytes(home.data() / "prefs.txt"));
        ASSERT_TRUE(save) << "no saved game";
        const auto stored = save->find("TotalLevel_Complete");
        ASSERT_NE(stored, save->end()) << "no level won";
        const int* won = std::get_if<int>(&stored->second);
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(*won, level);
    }
}

TEST(Start, AScreenshotReplacesOnlyAPlainFile) {
    Home home;
    const fs::path picture = home.tmp.path() / "shot.png";

    // Headless draws nothing: the two together are refused, and nothing is written.
    for (const auto& args : {std::vector<std::string>{"--headless", "--screenshot=" + picture.string()},
                             std::vector<std::string>{"--screenshot=" + picture.string(), "--headless"}}) {
        const Outcome run = Start(home, args);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.LinesWith("--headless draws nothing, so it takes no --screenshot"), 1) << run.err;
        EXPECT_FALSE(fs::exists(fs::symlink_status(picture)));
    }

    for (InPlace kind : {InPlace::Pipe, InPlace::LinkToZero, InPlace::Folder, InPlace::LinkToFile}) {
        SCOPED_TRACE(odd_files::Name(kind));
        const Placed placed = Place(kind, picture, home.elsewhere(), "an older picture");
        const Outcome run = Start(home, {"--screenshot=" + picture.string(), "--frames=1"});
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.LinesWith("screenshot not written"), 1) << run.err;
        ExpectAsPlaced(placed);
        fs::remove_all(picture);
        fs::remove_all(home.elsewhere());
    }

    WriteBytes(picture, "an older picture");
    const Outcome run = Start(home, {"--screenshot=" + picture.string(), "--frames=1"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(picture).substr(0, 8), "\x89PNG\r\n\x1a\n") << "a plain file is replaced";
}

// The seed that a run's log names, if it names one.
std::optional<uint64_t> SeedOf(const Outcome& run) {
    const std::string_view marker = "random seed ";
    const size_t at = run.err.find(marker);
    if (at == std::string::npos) return std::nullopt;
    uint64_t seed = 0;
    const char* from = run.err.data() + at + marker.size();
    if (std::from_chars(from, run.err.data() + run.err.size(), seed).ec != std::errc()) return std::nullopt;
    return seed;
}

// The kitchen of level 100 twelve seconds into play, with its customers seated, drawn by a run of its
// own: its picture, and the seed the run names.
struct Deal {
    std::string picture;
    std::optional<uint64_t> seed;
};
Deal DealOfLevel100(const std::vector<std::string>& more = {}) {
    Home home;
    const fs::path picture = home.tmp.path() / "kitchen.png";
    std::vector<std::string> args = {"--screenshot=" + picture.string(), "--level=100", "--frames=60",
                                     "--tap=Canvas/LevelTask_Prompt2/Panel/Play_Btn", "--frames=720"};
    args.insert(args.end(), more.begin(), more.end());
    const Outcome run = Start(home, args, 300);
    EXPECT_TRUE(run.ended) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.LinesWith("random seed "), 1) << run.err;
    return {ReadBytes(picture), SeedOf(run)};
}

// Two launches with nothing else changed seat other customers, ordering other dishes; the seed that
// a launch names deals its customers again, look for look.
TEST(Start, EachLaunchDealsItsOwnCustomersAndItsSeedDealsThemAgain) {
    const Deal first = DealOfLevel100();
    const Deal second = DealOfLevel100();
    ASSERT_TRUE(first.seed && second.seed);
    ASSERT_FALSE(first.picture.empty());
    EXPECT_NE(*first.seed, *second.seed);
    EXPECT_NE(first.picture, second.picture) << "the same customers twice";
    const Deal again = DealOfLevel100({"--seed=" + std::to_string(*first.seed)});
    EXPECT_EQ(again.seed, first.seed);
    EXPECT_EQ(again.picture, first.picture) << "the seed of the first launch deals other customers";
}

// A run with a seed given is played the same each time, frame for frame: the same summary, the same
// saved game.
TEST(Start, ARunWithASeedGivenIsPlayedTheSameEachTime) {
    std::vector<std::string> outs, saves;
    for (int run = 0; run < 2; ++run) {
        Home home;
        const Outcome played = Start(home,
                                     {"--headless", "--seed=44", "--level=20", "--frames=60",
                                      "--tap=Canvas/LevelTask_Prompt2/Panel/Play_Btn", "--frames=3600"},
                                     300);
        ASSERT_TRUE(played.ended) << played.err;
        ASSERT_EQ(played.status, 0) << played.err;
        EXPECT_EQ(SeedOf(played), 44u);
        outs.push_back(played.out);
        saves.push_back(ReadBytes(home.data() / "prefs.txt"));
    }
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_EQ(saves[0], saves[1]);
    EXPECT_FALSE(saves[0].empty());
}

}  // namespace
