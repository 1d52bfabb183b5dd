#include "platform/Device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace engine {
namespace {
DeviceServices* g_device = nullptr;

LocalDateTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
}  // namespace

void Device::Use(DeviceServices* d) { g_device = d; }
DeviceServices& Device::Get() {
    static FakeDevice fallback;
    return g_device ? *g_device : fallback;
}

long FakeDevice::UtcOffsetAt(std::time_t t) const {
    long offset = utcOffset;
    std::time_t latest = 0;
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
    std::time_t shifted = t + UtcOffsetAt(t);
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    return FromTm(tm);
}

std::filesystem::path DataFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "velmorra";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "velmorra";
    return std::filesystem::current_path() / ".velmorra";
}

DesktopDevice::DesktopDevice(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string DesktopDevice::deviceUniqueIdentifier() {
    if (!id_.empty()) return id_;
    auto file = folder_ / "device-id";
    std::ifstream in(file);
    std::string line;
    if (in && std::getline(in, line) && line.size() == 32) return id_ = line;
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id_ += hex[rd() % 16];
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::ofstream out(file, std::ios::trunc);
    out << id_ << "\n";
    if (!out) Debug::LogWarning("could not keep the device id in " + file.string());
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
    return tm.tm_gmtoff;
}

bool DesktopDevice::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Debug::LogWarning("not opening an address that is not a web address");
        return false;
    }
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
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
