/*
 * Supplies the device services: a settable fake, and a desktop version built on the system clock,
 * environment and files. Device::Get hands out whichever was put in use, or a shared FakeDevice
 * when none was. Most desktop answers are computed afresh on each call; the id is the exception,
 * read from its file at the first request and then held in memory, with flags deciding whether it
 * may still be written.
 */
#include "platform/Device.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string_view>
#include <thread>

#include "platform/Log.h"
#include "platform/PlainFile.h"

// POSIX leaves this declaration to the program; OpenURL passes it on so that the opener inherits
// the environment.
extern char** environ;

namespace engine {
namespace {
DeviceServices* g_device = nullptr;

LocalDateTime FromTm(const std::tm& tm) {
    // tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
}  // namespace

void Device::Use(DeviceServices* d) { g_device = d; }
DeviceServices& Device::Get() {
    static FakeDevice fallback;
    return g_device ? *g_device : fallback;
}

// The change with the latest instant not after t wins, whatever the order of the list; of two at
// the same instant, the one added last. With utcOffset 3600 and a change to 7200 at 1806195600,
// one second earlier still gives 3600.
long FakeDevice::UtcOffsetAt(std::time_t t) const {
    long offset = utcOffset;
    std::time_t latest = 0;
    // Needed because latest starts at 0: without it a change dated before 1970 would never be
    // taken.
    bool any = false;
    for (const OffsetChange& c : offsetChanges)
        if (c.from <= t && (!any || c.from >= latest)) {
            offset = c.offset;
            latest = c.from;
            any = true;
        }
    return offset;
}

LocalDateTime FakeDevice::LocalTime(std::time_t t) const {
    // Shifting first and then splitting as UTC gives the fake zone's wall clock, whatever zone the
    // host is in.
    std::time_t shifted = t + UtcOffsetAt(t);
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    return FromTm(tm);
}

std::filesystem::path DataFolder() {
    // A variable that is set but empty counts as not set.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "velmorra";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "velmorra";
    return std::filesystem::current_path() / ".velmorra";
}

DesktopDevice::DesktopDevice(std::filesystem::path folder, std::function<bool()> mayKeepId)
    : folder_(std::move(folder)), mayKeepId_(std::move(mayKeepId)) {}

namespace {
constexpr size_t kIdLength = 32;
constexpr std::uintmax_t kMostIdFileBytes = 4096;

// The id on the first line of the file's text, when it is one of ours: 32 lower-case hex digits.
std::optional<std::string> IdIn(std::string_view text) {
    // Without a line break find gives npos, and substr then takes the whole text.
    const std::string_view line = text.substr(0, text.find('\n'));
    if (line.size() != kIdLength) return std::nullopt;
    for (char c : line)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return std::string(line);
}
}  // namespace

// Runs once, before an id is made. It ends in one of three states: an id was found (kept_), the
// file must not be written (leftAlone_), or neither, which lets a new id be written later. A link
// that leads to a valid id sets both flags.
void DesktopDevice::ReadId() {
    read_ = true;
    const auto file = folder_ / "device-id";
    RemoveStaleTempFiles(file);
    const bool link = KindAt(file) == PathKind::Link;
    std::string text;
    std::string problem;
    const PlainRead read = ReadPlainFile(file, kMostIdFileBytes, text, problem);
    if (read == PlainRead::Read) {
        if (auto id = IdIn(text)) {
            id_ = std::move(*id);
            kept_ = true;
        }
    }
    // A missing file, or a regular one without a valid id, also leaves here with kept_ false, so a
    // new id may take its place.
    if (read != PlainRead::Unreadable && !link) {
        // Kept before it was private to the user: it is now.
        struct stat info {};
        // The mask picks the group and other bits: 0644 & 077 is 044, so that file becomes 0600,
        // while one at 0600 is not touched.
        if (kept_ && ::lstat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
            ::chmod(file.c_str(), 0600);
        return;
    }
    leftAlone_ = true;
    const std::string what = read == PlainRead::Unreadable ? "cannot be read (" + problem + ")"
                             : read == PlainRead::Missing  ? std::string("is a link to nothing")
                                                           : std::string("is a link to another file");
    Debug::LogWarning(
        "the device id file " + file.string() + " " + what + "; it is left as it is" +
        (kept_ ? ": its id is read, and nothing is written over it" : ": this run's id is not kept"));
}

// The id is made at most once per object and stays the same for the run, even when it cannot be
// written.
std::string DesktopDevice::deviceUniqueIdentifier() {
    if (!read_) ReadId();
    if (id_.empty()) {
        std::random_device rd;
        static const char* hex = "0123456789abcdef";
        for (size_t i = 0; i < kIdLength; ++i) id_ += hex[rd() % 16];
    }
    // Tested on each call until the id is kept or the file is left alone, so consent given later
    // in the run stores the id already in use. An empty mayKeepId counts as consent.
    if (!kept_ && !leftAlone_ && (!mayKeepId_ || mayKeepId_())) {
        const auto file = folder_ / "device-id";
        const std::string error = WriteFileAtomically(file, id_ + "\n", {.mode = 0600, .makeFolder = true});
        if (error.empty()) {
            kept_ = true;
        } else {
            leftAlone_ = true;  // said once; the id of this run is not kept
            Debug::LogWarning("could not keep the device id in " + file.string() + ": " + error);
        }
    }
    return id_;
}

std::string DesktopDevice::operatingSystem() const {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string DesktopDevice::systemLanguage() const {
    const char* lang = std::getenv("LANG");
    std::string l = lang ? lang : "";
    // Only the start is compared, so "de_AT.UTF-8" gives German; an unset or other language falls
    // through to English.
    if (l.rfind("de", 0) == 0) return "German";
    if (l.rfind("fr", 0) == 0) return "French";
    if (l.rfind("es", 0) == 0) return "Spanish";
    return "English";
}

// The system's zone rules (TZ, else /etc/localtime), daylight saving included; read afresh each time,
// since localtime_r alone may keep the zone it found first.
LocalDateTime DesktopDevice::LocalTime(std::time_t t) const {
    tzset();
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm);
}

long DesktopDevice::UtcOffsetAt(std::time_t t) const {
    tzset();
    std::tm tm{};
    localtime_r(&t, &tm);
    // Seconds east of UTC with daylight saving included, the same sign as FakeDevice uses.
    return tm.tm_gmtoff;
}

bool DesktopDevice::OpenURL(const std::string& url) {
    // The prefix test is case-sensitive, and also means the argument can never be taken for an
    // option of the opener.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Debug::LogWarning("not opening an address that is not a web address");
        return false;
    }
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    // The address is passed as one argument with no shell to interpret it. Success means the
    // opener was started, not that a page was shown.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Debug::LogWarning("could not open " + url);
        return false;
    }
    // The opener may outlive this call by seconds; a detached waiter collects it so no zombie is left.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
