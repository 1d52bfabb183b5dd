#include "platform/Log.h"

#include <cstdio>
#include <set>

namespace engine {
namespace {
std::vector<LogLine>& Store() {
    static std::vector<LogLine> lines;
    return lines;
}
bool g_echo = false;
constexpr size_t kMaxLines = 20000;

std::set<std::pair<std::string, std::string>, std::less<>>& Reported() {
    static std::set<std::pair<std::string, std::string>, std::less<>> reported;
    return reported;
}

void Write(LogLevel level, std::string_view text) {
    auto& lines = Store();
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back({level, std::string(text)});
    if (g_echo) {
        const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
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
    if (Reported().emplace(std::string(who), std::string(what)).second)
        Debug::LogWarning(std::string(who) + ": no " + std::string(what) +
                          " found; what needs it is skipped");
    return false;
}

void ResetMissingReports() { Reported().clear(); }

void Fail(std::string_view message) {
    Debug::LogError(message);
    throw ProgrammingError(std::string(message));
}

}  // namespace engine
