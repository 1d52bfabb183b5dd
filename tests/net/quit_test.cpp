// The program itself, run headless, quits with a feedback mail on its way to a loopback server that
// accepts the connection and never says a word: asked to end once the server has the connection, it ends
// at once, says once that the mail was given up, and the server hears nothing more from it (no end of a
// message, no QUIT).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/ScriptedSmtp.h"
#include "platform/Prefs.h"
#include "support/NetFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kTyped = "the oven burns every waffle";
constexpr const char* kForm = "Canvas/rate_us_Feedback_prompt/BG";
constexpr const char* kStars = "Canvas/rate_us_prompt_new/BG";

// The program with its own folders and the mail settings in its environment; its output (standard
// output and error together) is read as it comes.
class Program {
public:
    Program(const fs::path& home, int mailPort, const std::vector<std::string>& args) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string_view v(*e);
            if (v.rfind("XDG_", 0) != 0 && v.rfind("VELMORRA_", 0) != 0) env.emplace_back(v);
        }
        for (std::string v :
             {"XDG_DATA_HOME=" + (home / "data").string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
              std::string("SDL_VIDEODRIVER=dummy"), std::string("VELMORRA_MAIL_HOST=127.0.0.1"),
              "VELMORRA_MAIL_PORT=" + std::to_string(mailPort),
              std::string("VELMORRA_MAILBOX=support@velmorra.test")})
            env.push_back(std::move(v));
        std::vector<std::string> argv = {VELMORRA_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());

        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        auto pointers = [](std::vector<std::string>& v) {
            std::vector<char*> p;
            for (auto& s : v) p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        auto a = pointers(argv);
        auto e = pointers(env);
        const int rc = posix_spawn(&pid_, a[0], &actions, nullptr, a.data(), e.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
        if (rc != 0) throw std::runtime_error("cannot start the program");
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Waits up to `seconds` for the program to end, reading its output meanwhile; whether it ended.
    bool Ended(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            Read(20);
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                status_ = status;
                while (Read(0)) {
                }
                return true;
            }
        }
        return false;
    }
    // Asks the program to end, as a closed window does.
    void AskToEnd() { kill(pid_, SIGTERM); }
    int status() const { return status_; }
    const std::string& output() const { return output_; }

private:
    bool Read(int milliseconds) {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, milliseconds) <= 0) return false;
        char chunk[4096];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return false;
        output_.append(chunk, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = -1;
    std::string output_;
};

int Count(const std::string& text, std::string_view what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ProgramQuit, AMailOnItsWayToASilentServerIsGivenUpAtOnce) {
    net_test::TempDir home;
    {
        // A player past the story and the lessons: the menu's title leads to the map and its bar.
        fs::create_directories(home / "data" / "velmorra");
        engine::FilePrefs save(home / "data" / "velmorra" / "prefs.txt");
        for (const char* key : {"ispolicy_accept", "StoryFinish", "Tutorial_Level_1", "Tutorial_Level_2",
                                "Tutorial_Level_3", "Tutorial_Level_4", "Tutorial_Level_9"})
            save.SetInt(key, 1);
        save.SetInt("Tutorial_Card", 22);
        ASSERT_TRUE(save.Save());
    }
    net_test::ScriptedSmtp server(net_test::ScriptedSmtp::Mode::Silent);
    const std::string stars = kStars;
    const std::string form = kForm;
    Program program(
        home.path(), server.port(),
        {"--headless", "--screen=MainMenu", "--frames=300", "--tap=Canvas/Setting_Prompt/Rate_Us_Btn",
         "--tap=" + stars + "/2", "--tap=" + stars + "/Rate_Btn", "--tap=" + form + "/InputField",
         "--type=" + std::string(kTyped), "--tap=" + form + "/rate_submit", "--frames=10000000"});

    // The mail's connection is made at the press of submit, on a thread of its own; the frames go on
    // (for hours of game time) until the program is asked to end, once the server has the connection.
    ASSERT_TRUE(server.WaitConnected(60)) << program.output();
    program.AskToEnd();
    // A bound, not a measure: the quit takes a fraction of a second; a wait on the server would last as
    // long as the mail's own timeout, many minutes.
    ASSERT_TRUE(program.Ended(60)) << "still running 60 s after it was asked to end\n" << program.output();
    EXPECT_TRUE(WIFEXITED(program.status()) && WEXITSTATUS(program.status()) == 0) << program.output();
    EXPECT_EQ(Count(program.output(), "mail not sent: abandoned as the game quit"), 1) << program.output();
    EXPECT_EQ(Count(program.output(), "mail not sent"), 1) << program.output();
    EXPECT_EQ(program.output().find(kTyped), std::string::npos) << "the feedback text is never logged";
    EXPECT_TRUE(server.WaitClosed(30));
    EXPECT_TRUE(server.lines().empty()) << server.lines().front();
}

}  // namespace
