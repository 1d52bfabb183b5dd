#pragma once
// The analytics service: custom events (a name and named values: texts, ints, floats, in order), the
// standard game-start event and the performance-reporting switch. Events are sent without waiting for an
// answer; a failure to send is logged once and otherwise ignored.
//
// The program writes the events to a local log file, one JSON object a line (FileAnalytics):
//     {"time":1797580800,"event":"Scene Change","values":{"Scene Name":"MainMenu","time_elapsed":0.25}}
// "time" is the device's clock in seconds since 1970. Tests record them in memory (MemoryAnalytics).
// Without a service installed, Analytics::Service() drops every event.
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, int, float>;
struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};
struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> values;
    // A value by name; null when the event has none of that name.
    const AnalyticsValue* Find(const std::string& name) const;
};

// The standard game-start event's name, as it is written.
inline constexpr const char* kGameStartEvent = "Game Start";

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void CustomEvent(const AnalyticsEvent& event) = 0;
    virtual void GameStart() { CustomEvent({kGameStartEvent, {}}); }
    virtual void SetPerformanceReporting(bool on) = 0;
};

// One line of the log file, without its line break: strings escaped as JSON wants (control characters as
// \u escapes; bytes that are not UTF-8 as U+FFFD), floats that are not finite as null.
std::string AnalyticsJsonLine(const AnalyticsEvent& event, std::time_t time);

// Appends each event to a file as one JSON line. A file grown past `maxBytes` is moved aside to
// "<file>.1" (replacing an older one) before the next line, so the log stays bounded. The log is only
// ever a regular file: a link, a pipe, a device or a folder in its place (or in the older log's) is left
// as it is, said once, and the events are dropped.
class FileAnalytics : public AnalyticsService {
public:
    using Clock = std::function<std::time_t()>;
    explicit FileAnalytics(std::filesystem::path file, Clock clock = {}, size_t maxBytes = 1 << 20);
    void CustomEvent(const AnalyticsEvent& event) override;
    void SetPerformanceReporting(bool on) override { performanceReporting_ = on; }
    bool performanceReporting() const { return performanceReporting_; }
    const std::filesystem::path& path() const { return file_; }

private:
    bool Append(const std::string& line, std::string& error);

    std::filesystem::path file_;
    Clock clock_;
    size_t maxBytes_;
    bool performanceReporting_ = false;
    bool failedOnce_ = false;
};

class MemoryAnalytics : public AnalyticsService {
public:
    void CustomEvent(const AnalyticsEvent& event) override { events.push_back(event); }
    void SetPerformanceReporting(bool on) override { performanceReporting = on; }
    // The events by that name, in order.
    std::vector<AnalyticsEvent> Named(const std::string& name) const;

    std::vector<AnalyticsEvent> events;
    bool performanceReporting = false;
};

class Analytics {
public:
    static void Use(AnalyticsService* service);  // not owned; null: events are dropped
    static AnalyticsService& Service();
};

}  // namespace engine
