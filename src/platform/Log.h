#pragma once
// The debug log: every line the game writes goes through here, so tests can read it back.
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    // Lines written since the last Clear (kept in memory, bounded).
    static const std::vector<LogLine>& Lines();
    static bool Contains(std::string_view fragment);
    static void Clear();
    // Also print each line to stderr (the program turns this on; tests leave it off).
    static void SetEcho(bool echo);
};

// A mistake in the program itself (an unknown method name, a missing object that must exist). It is
// logged and thrown, so a test fails on it and the program stops loudly instead of going on wrongly.
struct ProgrammingError : std::exception {
    explicit ProgrammingError(std::string m) : message(std::move(m)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
};
[[noreturn]] void Fail(std::string_view message);

// Says once in a run that `who` found no `what` and skips what needs it; always returns false. Later
// misses of the same pair stay quiet, so a component that skips every frame writes one line.
bool ReportMissing(std::string_view who, std::string_view what);
// Whether a collaborator that `who` needs is there (a pointer or a Ref); if not, reported as above.
template <class P>
bool Present(const P& collaborator, std::string_view who, std::string_view what) {
    return static_cast<bool>(collaborator) || ReportMissing(who, what);
}
// Forgets which pairs were reported, so the next miss of each is logged again (tests, a new game).
void ResetMissingReports();

}  // namespace engine
