#pragma once
// Run-time settings: the addresses, ids and accounts of the services the game talks to. None of them is
// written in the code; a fresh install has none, and every service then stays off.
//
// They come from one file, `settings.conf` in the game's configuration folder ($XDG_CONFIG_HOME/velmorra/,
// else ~/.config/velmorra/), and from the environment, which wins: a variable that is set (even empty)
// replaces the file's value. The file holds `key = value` lines; blank lines and lines starting with "#"
// are skipped; white space around key and value is dropped, the value is the rest of the line, taken as
// it stands (no quotes, no escapes). A file that cannot be read, is not a regular file (a pipe, a device,
// a folder; a link to a regular file is read as usual), is longer than 64 KiB, is not UTF-8 text, or
// holds a line that is not a known `key = value` is logged once and reads as no settings at all; a
// missing file is logged once too. Values are never logged.
//
//   key                      environment                       what it is
//   ad_server                VELMORRA_AD_SERVER                base address of the ad-configuration server
//   app_id                   VELMORRA_APP_ID                   the game's number on that server ("AppId")
//   probe_url                VELMORRA_PROBE_URL                the probe page's address
//   probe_text               VELMORRA_PROBE_TEXT               the text the probe page is compared with
//   ad_test_mode             VELMORRA_AD_TEST_MODE             the ad networks' test mode (on/off)
//   slot_game_id             VELMORRA_SLOT_GAME_ID             SlotNetwork game id
//   slot_banner_unit         VELMORRA_SLOT_BANNER_UNIT         SlotNetwork banner unit id
//   slot_interstitial_unit   VELMORRA_SLOT_INTERSTITIAL_UNIT   SlotNetwork interstitial unit id
//   slot_rewarded_unit       VELMORRA_SLOT_REWARDED_UNIT       SlotNetwork rewarded unit id
//   zone_app_id              VELMORRA_ZONE_APP_ID              ZoneNetwork application id
//   zone_interstitial        VELMORRA_ZONE_INTERSTITIAL        ZoneNetwork interstitial zone
//   zone_banner              VELMORRA_ZONE_BANNER              ZoneNetwork banner-view zone
//   zone_rewarded            VELMORRA_ZONE_REWARDED            ZoneNetwork rewarded (currency) zone
//   placement_interstitial   VELMORRA_PLACEMENT_INTERSTITIAL   PlacementNetwork interstitial placement id
//   placement_rewarded       VELMORRA_PLACEMENT_REWARDED       PlacementNetwork rewarded placement id
//   leaderboard_id           VELMORRA_LEADERBOARD_ID           the game services' leaderboard
//   store_url                VELMORRA_STORE_URL                the game's page in the app store
//   mail_host                VELMORRA_MAIL_HOST                SMTP server host name
//   mail_port                VELMORRA_MAIL_PORT                SMTP server port (3535 when not set)
//   mail_account             VELMORRA_MAIL_ACCOUNT             SMTP account's user name (secret)
//   mail_password            VELMORRA_MAIL_PASSWORD            SMTP account's password (secret)
//   mail_tls                 VELMORRA_MAIL_TLS                 on (STARTTLS, the default), smtps, or off
//   mailbox                  VELMORRA_MAILBOX                  the feedback mailbox (sender and recipient)
//
// Booleans read "1", "true", "yes", "on" as true and "0", "false", "no", "off" as false (any case).
// The program installs FileSettings; tests use FakeSettings. Without one installed, Settings::Source()
// is an empty FakeSettings: no settings.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace setting {
inline constexpr std::string_view kAdServer = "ad_server";
inline constexpr std::string_view kAppId = "app_id";
inline constexpr std::string_view kProbeUrl = "probe_url";
inline constexpr std::string_view kProbeText = "probe_text";
inline constexpr std::string_view kAdTestMode = "ad_test_mode";
inline constexpr std::string_view kSlotGameId = "slot_game_id";
inline constexpr std::string_view kSlotBannerUnit = "slot_banner_unit";
inline constexpr std::string_view kSlotInterstitialUnit = "slot_interstitial_unit";
inline constexpr std::string_view kSlotRewardedUnit = "slot_rewarded_unit";
inline constexpr std::string_view kZoneAppId = "zone_app_id";
inline constexpr std::string_view kZoneInterstitial = "zone_interstitial";
inline constexpr std::string_view kZoneBanner = "zone_banner";
inline constexpr std::string_view kZoneRewarded = "zone_rewarded";
inline constexpr std::string_view kPlacementInterstitial = "placement_interstitial";
inline constexpr std::string_view kPlacementRewarded = "placement_rewarded";
inline constexpr std::string_view kLeaderboardId = "leaderboard_id";
inline constexpr std::string_view kStoreUrl = "store_url";
inline constexpr std::string_view kMailHost = "mail_host";
inline constexpr std::string_view kMailPort = "mail_port";
inline constexpr std::string_view kMailAccount = "mail_account";
inline constexpr std::string_view kMailPassword = "mail_password";
inline constexpr std::string_view kMailTls = "mail_tls";
inline constexpr std::string_view kMailbox = "mailbox";

inline constexpr std::string_view kAll[] = {kAdServer,
                                            kAppId,
                                            kProbeUrl,
                                            kProbeText,
                                            kAdTestMode,
                                            kSlotGameId,
                                            kSlotBannerUnit,
                                            kSlotInterstitialUnit,
                                            kSlotRewardedUnit,
                                            kZoneAppId,
                                            kZoneInterstitial,
                                            kZoneBanner,
                                            kZoneRewarded,
                                            kPlacementInterstitial,
                                            kPlacementRewarded,
                                            kLeaderboardId,
                                            kStoreUrl,
                                            kMailHost,
                                            kMailPort,
                                            kMailAccount,
                                            kMailPassword,
                                            kMailTls,
                                            kMailbox};

bool IsKnown(std::string_view key);
// "ad_server" -> "VELMORRA_AD_SERVER".
std::string EnvironmentName(std::string_view key);
}  // namespace setting

class SettingsSource {
public:
    virtual ~SettingsSource() = default;
    // The value of a key, or nothing when it is not set.
    virtual std::optional<std::string> Find(std::string_view key) const = 0;

    bool Has(std::string_view key) const { return Find(key).has_value(); }
    std::string Get(std::string_view key, std::string_view fallback = {}) const;
    // A value that is not a boolean, or not a whole number in range, reads as the fallback.
    bool GetBool(std::string_view key, bool fallback) const;
    long GetInt(std::string_view key, long fallback) const;
};

// The settings file and the environment (see above), both read once when made.
class FileSettings : public SettingsSource {
public:
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    explicit FileSettings(std::filesystem::path file);  // the process's environment
    FileSettings(std::filesystem::path file, Environment env);
    std::optional<std::string> Find(std::string_view key) const override;
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

// The file format: the key-value pairs of a whole file, or nothing (with the reason) when it is not one.
std::optional<std::map<std::string, std::string, std::less<>>> ParseSettings(std::string_view text,
                                                                             std::string* why = nullptr);

// Settings a test sets.
class FakeSettings : public SettingsSource {
public:
    std::map<std::string, std::string, std::less<>> values;
    void Set(std::string_view key, std::string value) { values[std::string(key)] = std::move(value); }
    std::optional<std::string> Find(std::string_view key) const override;
};

class Settings {
public:
    static void Use(const SettingsSource* source);  // not owned; null goes back to no settings
    static const SettingsSource& Source();
    static std::string Get(std::string_view key, std::string_view fallback = {}) {
        return Source().Get(key, fallback);
    }
};

// The game's configuration folder: $XDG_CONFIG_HOME/velmorra, else ~/.config/velmorra.
std::filesystem::path ConfigFolder();
// The settings file in it.
std::filesystem::path SettingsFile();

}  // namespace engine
