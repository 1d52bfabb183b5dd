#include "platform/GameServices.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace engine {

GameServices& Social::BuiltIn() {
    static LocalGameServices builtIn;
    return builtIn;
}

LocalGameServices::LocalGameServices(std::filesystem::path scoreFile) : file_(std::move(scoreFile)) {
    std::ifstream in(file_);
    if (!in) return;  // no scores yet
    std::string line;
    bool damaged = false;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        long long score = 0;
        const char* end = line.data() + line.size();
        if (tab == std::string::npos || tab == 0 ||
            std::from_chars(line.data() + tab + 1, end, score).ptr != end || score < 0) {
            damaged = true;
            continue;
        }
        long long& best = best_[line.substr(0, tab)];
        best = std::max(best, score);
    }
    if (damaged) Debug::LogWarning("the leaderboard file has lines that are not scores; they are skipped");
}

void LocalGameServices::Check(std::string_view call) const {
    if (throwing.count(call)) throw std::runtime_error(std::string(call) + " failed");
}

void LocalGameServices::After(std::function<void()> answer) { queue_.After(latency, std::move(answer)); }

void LocalGameServices::Poll(double now) { queue_.RunDue(now); }

void LocalGameServices::SetDebugLogEnabled(bool enabled) {
    journal_.push_back(enabled ? "SetDebugLogEnabled on" : "SetDebugLogEnabled off");
    Check("SetDebugLogEnabled");
    debugLog_ = enabled;
}

void LocalGameServices::Activate() {
    journal_.push_back("Activate");
    Check("Activate");
    activated_ = true;
}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
    journal_.push_back("Authenticate");
    Check("Authenticate");
    After([this, done = std::move(done)] {
        // Services that were never activated cannot sign anyone in.
        const bool ok = activated_ && signInSucceeds;
        authenticated_ = ok;
        if (done) done(ok);
    });
}

void LocalGameServices::ReportScore(long long score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    journal_.push_back("ReportScore " + leaderboardId + " " + std::to_string(score));
    Check("ReportScore");
    After([this, score, leaderboardId, done = std::move(done)] {
        const bool ok = authenticated_ && !leaderboardId.empty() &&
                        leaderboardId.find_first_of("\t\n\r") == std::string::npos;
        if (ok) {
            auto it = best_.find(leaderboardId);
            if (it == best_.end() || score > it->second) {
                best_[leaderboardId] = score;
                Save();
            }
        }
        if (done) done(ok);
    });
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
    journal_.push_back("ShowLeaderboardUI " + leaderboardId);
    Check("ShowLeaderboardUI");
    shown_.push_back(leaderboardId);
    const long long best = BestScore(leaderboardId);
    Debug::Log("leaderboard: " +
               (best < 0 ? std::string("no score yet") : "best score " + std::to_string(best)));
}

long long LocalGameServices::BestScore(std::string_view leaderboardId) const {
    auto it = best_.find(leaderboardId);
    return it == best_.end() ? -1 : it->second;
}

void LocalGameServices::Save() const {
    if (file_.empty()) return;
    std::ostringstream text;
    for (const auto& [board, score] : best_) text << board << '\t' << score << '\n';
    std::filesystem::path temp = file_;
    temp += ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text.str();
        if (!out.flush()) {
            Debug::LogWarning("the leaderboard's scores could not be written");
            return;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) Debug::LogWarning("the leaderboard's scores could not be written");
}

}  // namespace engine
