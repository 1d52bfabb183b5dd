#pragma once
// The device the game runs on: vibration, screen sleep, reachability, identity, app version, language, the
// local clock, opening addresses; and the platform activity's splash view. The program uses the desktop
// device; tests use a fake they can set and read.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalArea };

// The game's version, as the device reports it for the installed app.
inline constexpr const char* kAppVersion = "1.0.0";

struct LocalDateTime {
    int year, month, day, hour, minute, second;
};

class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual void Vibrate() = 0;
    virtual void SetSleepTimeout(int code) = 0;  // the platform's "never sleep" is -1
    virtual Reachability reachability() const = 0;
    // A random id made once per install.
    virtual std::string deviceUniqueIdentifier() = 0;
    virtual std::string operatingSystem() const = 0;
    virtual std::string deviceModel() const = 0;
    virtual std::string systemLanguage() const = 0;
    virtual std::string productName() const = 0;
    // The installed app's version name.
    virtual std::string appVersion() const = 0;
    virtual std::time_t now() const = 0;
    virtual LocalDateTime LocalTime(std::time_t t) const = 0;
    // Seconds east of UTC of the device's time zone at that instant.
    virtual long UtcOffsetAt(std::time_t t) const = 0;
    virtual bool OpenURL(const std::string& url) = 0;
    // The platform activity's "hideSplashView"; false when the platform has no such view or refused.
    virtual bool HideSplashView() = 0;
};

// Everything settable and recorded, for tests and headless runs.
class FakeDevice : public DeviceServices {
public:
    int vibrations = 0;
    int sleepTimeout = 0;
    Reachability reach = Reachability::ViaLocalArea;
    std::string id = "headless-device";
    std::string os = "Headless OS", model = "Headless", language = "English", product = "Velmorra";
    std::string version = kAppVersion;
    std::time_t clock = 1797580800;  // 2026-12-18 00:00 UTC
    // The zone's offset east of UTC, in seconds: utcOffset before the first change, then each change's
    // offset from its instant on (daylight saving, a trip to another zone). Changes may be added in any
    // order.
    //     device.utcOffset = 3600;                       // Berlin in winter
    //     device.ChangeOffsetAt(1806195600, 7200);       // summer time from 2027-03-28 01:00 UTC on
    long utcOffset = 0;
    struct OffsetChange {
        std::time_t from;
        long offset;
    };
    std::vector<OffsetChange> offsetChanges;
    void ChangeOffsetAt(std::time_t from, long offset) { offsetChanges.push_back({from, offset}); }
    std::vector<std::string> openedUrls;
    int splashHides = 0;
    bool splashFails = false;

    void Vibrate() override { ++vibrations; }
    void SetSleepTimeout(int code) override { sleepTimeout = code; }
    Reachability reachability() const override { return reach; }
    std::string deviceUniqueIdentifier() override { return id; }
    std::string operatingSystem() const override { return os; }
    std::string deviceModel() const override { return model; }
    std::string systemLanguage() const override { return language; }
    std::string productName() const override { return product; }
    std::string appVersion() const override { return version; }
    std::time_t now() const override { return clock; }
    LocalDateTime LocalTime(std::time_t t) const override;
    long UtcOffsetAt(std::time_t t) const override;
    bool OpenURL(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    bool HideSplashView() override {
        ++splashHides;
        return !splashFails;
    }
};

// The desktop: the real clock and time zone, an id kept in the data folder, addresses opened with the
// desktop's opener (never through a shell).
//
// The id is kept in "device-id" (private to the user), and only once `mayKeepId` says so (the player's
// consent; none: at once): until then an id asked for is made for this run alone, and kept at the first
// ask after it.
// A "device-id" that is not a regular file, or a link, is left as it is (said once): its id is read when
// it holds one, else this run's id is not kept.
class DesktopDevice : public DeviceServices {
public:
    explicit DesktopDevice(std::filesystem::path dataFolder, std::function<bool()> mayKeepId = {});
    void Vibrate() override {}
    void SetSleepTimeout(int) override {}
    Reachability reachability() const override { return Reachability::ViaLocalArea; }
    std::string deviceUniqueIdentifier() override;
    std::string operatingSystem() const override;
    std::string deviceModel() const override { return "Desktop"; }
    std::string systemLanguage() const override;
    std::string productName() const override { return "Velmorra"; }
    std::string appVersion() const override { return kAppVersion; }
    std::time_t now() const override { return std::time(nullptr); }
    LocalDateTime LocalTime(std::time_t t) const override;
    long UtcOffsetAt(std::time_t t) const override;
    bool OpenURL(const std::string& url) override;
    bool HideSplashView() override { return false; }

private:
    void ReadId();

    std::filesystem::path folder_;
    std::function<bool()> mayKeepId_;
    std::string id_;
    bool read_ = false;       // the file has been looked at
    bool kept_ = false;       // id_ is the one in the file
    bool leftAlone_ = false;  // the file is not to be written
};

class Device {
public:
    static void Use(DeviceServices* d);  // not owned
    static DeviceServices& Get();
};

// Where the game keeps its files: $XDG_DATA_HOME/velmorra, else ~/.local/share/velmorra.
std::filesystem::path DataFolder();

}  // namespace engine
