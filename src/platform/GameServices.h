#pragma once
// The game services: the player's sign-in, the score report and the leaderboard. Shaped as a social
// service: switch its debug logging, activate it, ask for the local user's authentication (answered later
// through a callback), report a score to a leaderboard, show a leaderboard.
//
// Answers come on the frame thread from Poll, which the world calls once a frame (`World::Step`) with the
// real time; never inside the call. Any call may throw; the game guards its calls.
//
// The program and the tests use LocalGameServices: the sign-in succeeds unless scripted otherwise, each
// leaderboard keeps the player's best score (in a file when given one), and showing a leaderboard writes
// its scores to the debug log. Without services installed, Social gives a built-in LocalGameServices
// without a file.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DueQueue.h"

namespace engine {

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    // Makes these the platform's social service.
    virtual void Activate() = 0;
    // Asks for the local user's sign-in; `done` hears whether it succeeded.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    virtual bool isAuthenticated() const = 0;
    // Reports a score to a leaderboard; `done` (may be empty) hears whether it was taken.
    virtual void ReportScore(long long score, const std::string& leaderboardId,
                             std::function<void(bool)> done) = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
    virtual void Poll(double now) = 0;
};

class LocalGameServices : public GameServices {
public:
    // Scores kept in memory only, or in a file (one "leaderboard<TAB>score" line each). A file that is not
    // a regular one (a pipe, a device, a folder), or a link, is left as it is (said once): the scores of
    // the run are kept in memory only.
    LocalGameServices() = default;
    explicit LocalGameServices(std::filesystem::path scoreFile);

    // The script.
    bool signInSucceeds = true;
    double latency = 0;                           // seconds from a request to its answer
    std::set<std::string, std::less<>> throwing;  // calls that throw ("Authenticate")

    void SetDebugLogEnabled(bool enabled) override;
    void Activate() override;
    void Authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return authenticated_; }
    void ReportScore(long long score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void Poll(double now) override;

    // What was asked, in order: "SetDebugLogEnabled off", "Activate", "Authenticate",
    // "ReportScore <board> <score>", "ShowLeaderboardUI <board>".
    const std::vector<std::string>& journal() const { return journal_; }
    bool activated() const { return activated_; }
    bool debugLog() const { return debugLog_; }
    // The best score taken by a leaderboard; -1 when it has none.
    long long BestScore(std::string_view leaderboardId) const;
    // The leaderboards shown, in order.
    const std::vector<std::string>& shown() const { return shown_; }

private:
    void Check(std::string_view call) const;
    void After(std::function<void()> answer);
    void Save() const;

    std::filesystem::path file_;
    bool keepsFile_ = true;  // false: the file is left as it is
    bool debugLog_ = true;
    bool activated_ = false;
    bool authenticated_ = false;
    std::map<std::string, long long, std::less<>> best_;
    std::vector<std::string> shown_;
    std::vector<std::string> journal_;
    DueQueue queue_;
};

class Social {
public:
    static void Use(GameServices* services) { services_ = services; }  // not owned; null: the built-in ones
    // (Looked up every frame: inline, the built-in ones apart.)
    static GameServices& Services() { return services_ ? *services_ : BuiltIn(); }

private:
    static GameServices& BuiltIn();
    static inline GameServices* services_ = nullptr;
};

}  // namespace engine
