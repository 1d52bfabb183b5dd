/*
 * Keeps the log lines in memory and echoes them to stderr on request. The three log calls go
 * through Write, which appends to one static vector that Lines, Contains and Clear also use.
 * ReportMissing keeps a second static store, of callers and what each found missing, so a repeated
 * miss is logged once.
 */
#include "platform/Log.h"

#include <cstdio>
#include <map>
#include <set>

namespace engine {
namespace {
std::vector<LogLine>& Store() {
    static std::vector<LogLine> lines;
    return lines;
}
bool g_echo = false;
constexpr size_t kMaxLines = 20000;

// What each caller found missing and has said so, by caller.
std::map<std::string, std::set<std::string, std::less<>>, std::less<>>& Reported() {
    static std::map<std::string, std::set<std::string, std::less<>>, std::less<>> reported;
    return reported;
}

void Write(LogLevel level, std::string_view text) {
    auto& lines = Store();
    // A full store drops its oldest half before the append: at 20000 lines the first 10000 go and
    // the new one becomes number 10001. The costly shift is thus rare, but Contains no longer
    // finds the dropped lines.
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back({level, std::string(text)});
    if (g_echo) {
        const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
const std::vector<LogLine>& Debug::Lines() { return Store(); }
bool Debug::Contains(std::string_view fragment) {
    for (const auto& l : Store())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}
void Debug::Clear() { Store().clear(); }
void Debug::SetEcho(bool echo) { g_echo = echo; }

bool ReportMissing(std::string_view who, std::string_view what) {
    // (A miss already reported is looked up without making a string: a component may miss every frame.)
    auto& reported = Reported();
    auto caller = reported.find(who);
    if (caller == reported.end())
        caller = reported.emplace(std::string(who), std::set<std::string, std::less<>>{}).first;
    if (caller->second.contains(what)) return false;
    caller->second.emplace(what);
    Debug::LogWarning(std::string(who) + ": no " + std::string(what) + " found; what needs it is skipped");
    return false;
}

void ResetMissingReports() { Reported().clear(); }

void Fail(std::string_view message) {
    // Logged before the throw, so the line stays even when a caller catches the exception.
    Debug::LogError(message);
    throw ProgrammingError(std::string(message));
}

}  // namespace engine
