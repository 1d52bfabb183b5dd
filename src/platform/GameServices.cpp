/*
 * Keeps the best score of each leaderboard in memory, and in a tab-separated file when one is
 * given. A request is first written to the journal, then may throw if the script names it, and
 * only then does its work. Authenticate and ReportScore put that work and the callback into a
 * queue that Poll runs, so sign-in and scores change there and not inside the call. The
 * constructor settles once whether the file may be rewritten, and Save obeys that from then on.
 */
#include "platform/GameServices.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/Log.h"
#include "platform/PlainFile.h"

namespace engine {

GameServices& Social::BuiltIn() {
    static LocalGameServices builtIn;
    return builtIn;
}

namespace {
constexpr std::uintmax_t kMostScoreFileBytes = 1 << 20;
}

LocalGameServices::LocalGameServices(std::filesystem::path scoreFile) : file_(std::move(scoreFile)) {
    RemoveStaleTempFiles(file_);
    // Asked apart from the read, since a link can lead to a file that reads well: its scores are
    // then loaded, but the test below still turns saving off.
    const bool link = KindAt(file_) == PathKind::Link;
    std::string text;
    std::string problem;
    const PlainRead read = ReadPlainFile(file_, kMostScoreFileBytes, text, problem);
    if (read == PlainRead::Read) {
        bool damaged = false;
        for (std::string_view rest = text; !rest.empty();) {
            const size_t lineEnd = rest.find('\n');
            const std::string_view line = rest.substr(0, lineEnd);
            rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);
            const size_t tab = line.find('\t');
            long long score = 0;
            const char* end = line.data() + line.size();
            // The number must run to the end of the line: "a\t12x" stops at the x and is skipped.
            // Negative scores are skipped too, because -1 is how BestScore says there is none.
            if (tab == std::string_view::npos || tab == 0 ||
                std::from_chars(line.data() + tab + 1, end, score).ptr != end || score < 0) {
                damaged = true;
                continue;
            }
            // A new board starts at 0 and repeated lines keep the highest, so 5 followed by 3
            // leaves 5.
            long long& best = best_[std::string(line.substr(0, tab))];
            best = std::max(best, score);
        }
        if (damaged)
            Debug::LogWarning("the leaderboard file has lines that are not scores; they are skipped");
    }
    if (!link && (read == PlainRead::Read || read == PlainRead::Missing)) return;
    // Whatever else is in its place stays as it is, and so does what a link leads to.
    keepsFile_ = false;
    const std::string what = read == PlainRead::Unreadable ? "cannot be read (" + problem + ")"
                             : read == PlainRead::TooLarge ? "is " + problem
                             : read == PlainRead::Missing  ? std::string("is a link to nothing")
                                                           : std::string("is a link to another file");
    Debug::LogWarning("the leaderboard file " + file_.string() + " " + what + "; it is left as it is: " +
                      (read == PlainRead::Read ? "its scores are read, but " : "") +
                      "this run's scores are not kept in it");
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
    // activated_ is read when the answer runs, so an Activate made after this call but before the
    // answer is due still counts.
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
        // Tabs and line breaks are refused because they would break the file's lines: board "a\tb"
        // with 5 would be read back as board a with the number "b\t5", and skipped.
        const bool ok = authenticated_ && !leaderboardId.empty() &&
                        leaderboardId.find_first_of("\t\n\r") == std::string::npos;
        if (ok) {
            auto it = best_.find(leaderboardId);
            // After a board's first score only a higher one rewrites the file; an equal or lower
            // one still answers true.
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
    if (file_.empty() || !keepsFile_) return;
    std::ostringstream text;
    for (const auto& [board, score] : best_) text << board << '\t' << score << '\n';
    // The whole file is written anew from best_, so lines skipped as damaged at loading are gone
    // after the first save.
    const std::string error = WriteFileAtomically(file_, text.str(), {.mode = 0666, .makeFolder = true});
    if (!error.empty())
        Debug::LogWarning("the leaderboard's scores could not be written to " + file_.string() + ": " +
                          error);
}

}  // namespace engine
