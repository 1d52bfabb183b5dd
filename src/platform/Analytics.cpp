/*
 * Delivers events to the service installed, and for the log turns each one into a JSON line.
 * FileAnalytics::CustomEvent stamps the event with the clock, has AnalyticsJsonLine build the text
 * and passes it to Append, which opens and closes the file for each line and moves a full log
 * aside first. Analytics::Use and Analytics::Service share one pointer, read anew at each call.
 */
#include "platform/Analytics.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/PlainFile.h"

namespace engine {

namespace {

class Dropped : public AnalyticsService {
public:
    void CustomEvent(const AnalyticsEvent&) override {}
    void SetPerformanceReporting(bool) override {}
};

AnalyticsService*& Installed() {
    static AnalyticsService* service = nullptr;
    return service;
}

// The length of the UTF-8 sequence that starts at s[i], or 0 when it is not a well-formed one.
size_t Utf8Length(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // such as 0x82 matches no case and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    unsigned long cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    static constexpr unsigned long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by length: C1 81 would decode to 0x41, which is below kMin[2] and so
    // refused.
    if (cp < kMin[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return n;
}

void Quoted(std::string& out, const std::string& s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = Utf8Length(s, i);
        // Only one byte is skipped, so reading picks up again at the next possible lead byte; a
        // cut-off E2 82 gives two replacements.
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Six characters and the terminator fit in 8. A line break becomes an escape too,
            // which keeps an event on one line.
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out.append(s, i, n);
        }
        i += n;
    }
    out += '"';
}

void Value(std::string& out, const AnalyticsValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) {
        Quoted(out, *s);
    } else if (const auto* i = std::get_if<int>(&v)) {
        out += std::to_string(*i);
    } else {
        const float f = std::get<float>(v);
        if (!std::isfinite(f)) {
            out += "null";
            return;
        }
        char text[32];
        // Nine significant digits are enough to read the same float back: 0.25 stays 0.25, while
        // 0.1f prints as 0.100000001.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
        out += text;
    }
}

}  // namespace

const AnalyticsValue* AnalyticsEvent::Find(const std::string& key) const {
    for (const auto& p : values)
        if (p.name == key) return &p.value;
    return nullptr;
}

std::string AnalyticsJsonLine(const AnalyticsEvent& event, std::time_t time) {
    std::string out = "{\"time\":" + std::to_string(static_cast<long long>(time)) + ",\"event\":";
    Quoted(out, event.name);
    out += ",\"values\":{";
    for (size_t i = 0; i < event.values.size(); ++i) {
        if (i) out += ',';
        Quoted(out, event.values[i].name);
        out += ':';
        Value(out, event.values[i].value);
    }
    out += "}}";
    return out;
}

FileAnalytics::FileAnalytics(std::filesystem::path file, Clock clock, size_t maxBytes)
    : file_(std::move(file)), clock_(std::move(clock)), maxBytes_(maxBytes) {
    // Calling an empty std::function throws, so the default argument is replaced before
    // CustomEvent can use it.
    if (!clock_) clock_ = [] { return std::time(nullptr); };
}

void FileAnalytics::CustomEvent(const AnalyticsEvent& event) {
    std::string error;
    // Append runs for every event, even after a failure, so logging resumes once the file can be
    // written; failedOnce_ is never cleared and limits only the warning.
    if (!Append(AnalyticsJsonLine(event, clock_()) + '\n', error) && !failedOnce_) {
        failedOnce_ = true;
        Debug::LogWarning("analytics events cannot be written to " + file_.string() + " (" + error +
                          "); it is left as it is, and the events are dropped");
    }
}

bool FileAnalytics::Append(const std::string& line, std::string& error) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    int fd = OpenPlainFileToAppend(file_, 0666, error);
    if (fd < 0) return false;
    struct stat info {};
    // The size is checked before the write, so the file can pass maxBytes by less than one line.
    // If fstat fails, the line is appended without a move.
    if (::fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) >= maxBytes_) {
        ::close(fd);
        // Moved aside over an older log, but over nothing else (a link, a pipe, a folder).
        std::filesystem::path old = file_;
        old += ".1";
        if (const PathKind kind = KindAt(old); kind != PathKind::Nothing && kind != PathKind::Regular) {
            error = "the older log's place, " + old.string() + ", holds something that is not a regular file";
            return false;
        }
        if (::rename(file_.c_str(), old.c_str()) != 0) {
            error = std::string("cannot move it aside: ") + std::strerror(errno);
            return false;
        }
        fd = OpenPlainFileToAppend(file_, 0666, error);
        if (fd < 0) return false;
    }
    bool ok = WriteAllTo(fd, line);
    if (!ok) error = std::string("cannot write: ") + std::strerror(errno);
    // close stands first in the test so that it runs after a failed write too; ok then keeps the
    // earlier error.
    if (::close(fd) != 0 && ok) {
        error = std::string("cannot write: ") + std::strerror(errno);
        ok = false;
    }
    return ok;
}

std::vector<AnalyticsEvent> MemoryAnalytics::Named(const std::string& name) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : events)
        if (e.name == name) out.push_back(e);
    return out;
}

void Analytics::Use(AnalyticsService* service) { Installed() = service; }

AnalyticsService& Analytics::Service() {
    // Lives until the program ends, so callers get a valid reference even with no service
    // installed.
    static Dropped dropped;
    AnalyticsService* s = Installed();
    return s ? *s : dropped;
}

}  // namespace engine
