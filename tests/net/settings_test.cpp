// Run-time settings: the settings file, the environment that wins over it, and what a bad file reads as.
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/Log.h"
#include "platform/Mail.h"
#include "support/NetFixture.h"

namespace {

using engine::FileSettings;
namespace setting = engine::setting;

FileSettings::Environment Env(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { engine::Debug::Clear(); }
    std::filesystem::path Write(const std::string& text) {
        auto file = dir / "settings.conf";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    net_test::TempDir dir;
};

TEST_F(SettingsTest, TheFileGivesValuesAndTheEnvironmentWins) {
    auto file = Write(
        "# the ad server\n"
        "ad_server = https://ads.example.test/base\n"
        "\n"
        "   app_id=417   \r\n"
        "probe_text = https://store.example.test/app?id=a=b#frag\n"
        "mail_password = file-secret\n"
        "mail_port = 2525\n"
        "mail_tls = off\n");
    FileSettings s(file, Env({{"VELMORRA_APP_ID", "999"},
                              {"VELMORRA_MAIL_PASSWORD", ""},
                              {"VELMORRA_MAILBOX", "box@example.test"},
                              {"VELMORRA_UNRELATED", "x"}}));
    EXPECT_EQ(s.Get(setting::kAdServer), "https://ads.example.test/base");
    EXPECT_EQ(s.Get(setting::kAppId), "999");  // the environment wins
    EXPECT_EQ(s.Get(setting::kProbeText),
              "https://store.example.test/app?id=a=b#frag");                    // taken as it stands
    EXPECT_EQ(s.Find(setting::kMailPassword), std::optional<std::string>(""));  // even when empty
    EXPECT_EQ(s.Get(setting::kMailbox), "box@example.test");                    // or not in the file
    EXPECT_FALSE(s.Has(setting::kStoreUrl));
    EXPECT_EQ(s.Get(setting::kStoreUrl, "fallback"), "fallback");
    EXPECT_EQ(s.GetInt(setting::kMailPort, 3535), 2525);
    EXPECT_FALSE(s.GetBool(setting::kMailTls, true));
    EXPECT_TRUE(engine::Debug::Lines().empty());
    EXPECT_THROW(s.Get("ad_srever"), engine::ProgrammingError);  // a misspelt key is the program's mistake

    engine::MailServer mail = engine::MailServerFromSettings(s);
    EXPECT_EQ(mail.port, 2525);
    EXPECT_EQ(mail.tls, engine::MailTls::Off);
    EXPECT_EQ(mail.password, "");
}

TEST_F(SettingsTest, ABadFileReadsAsNoSettingsAndIsLoggedOnce) {
    struct Case {
        std::string what, text;
    };
    const std::vector<Case> cases = {
        {"a line without =", "ad_server = https://a.test\nmail_password s3cret-value\n"},
        {"an unknown key", "ad_server = https://a.test\nmail_pasword = s3cret-value\n"},
        {"a key twice", "mail_password = s3cret-value\nmail_password = s3cret-value\n"},
        {"not UTF-8", "mail_password = s3cret-value\xff\n"},
        {"a control byte", std::string("mail_password = s3cret-value\0\n", 30)},
        {"too long", "mail_password = s3cret-value\n# " + std::string(70000, 'x') + "\n"},
    };
    for (const Case& c : cases) {
        engine::Debug::Clear();
        FileSettings s(Write(c.text), Env({{"VELMORRA_STORE_URL", "https://store.test"}}));
        EXPECT_FALSE(s.Has(setting::kAdServer)) << c.what;
        EXPECT_FALSE(s.Has(setting::kMailPassword)) << c.what;
        EXPECT_EQ(s.Get(setting::kStoreUrl), "https://store.test") << c.what;  // the environment still counts
        ASSERT_EQ(engine::Debug::Lines().size(), 1u) << c.what;
        EXPECT_EQ(engine::Debug::Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(net_test::LogLinesWith("s3cret"), 0) << c.what;
    }
    engine::Debug::Clear();
    FileSettings missing(dir / "nothing-here.conf", Env({}));
    EXPECT_FALSE(missing.Has(setting::kAdServer));
    EXPECT_EQ(net_test::LogLinesWith("no settings file at"), 1);
}

TEST_F(SettingsTest, TheFileLivesInTheConfigurationFolder) {
    setenv("HOME", "/home/cook", 1);
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-config", 1);
    EXPECT_EQ(engine::SettingsFile(), std::filesystem::path("/tmp/xdg-config/velmorra/settings.conf"));
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(engine::ConfigFolder(), std::filesystem::path("/home/cook/.config/velmorra"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(engine::ConfigFolder(), std::filesystem::path("/home/cook/.config/velmorra"));
    // The process's environment is what the program's settings read.
    setenv("VELMORRA_LEADERBOARD_ID", "board-7", 1);
    FileSettings s(dir / "absent.conf");
    EXPECT_EQ(s.Get(setting::kLeaderboardId), "board-7");
    unsetenv("VELMORRA_LEADERBOARD_ID");
}

TEST_F(SettingsTest, BooleansNumbersAndTheMailSettings) {
    engine::FakeSettings s;
    for (auto [text, value] : std::vector<std::pair<std::string, int>>{{"1", 1},
                                                                       {"TRUE", 1},
                                                                       {" yes ", 1},
                                                                       {"On", 1},
                                                                       {"0", 0},
                                                                       {"false", 0},
                                                                       {"NO", 0},
                                                                       {"off", 0},
                                                                       {"", -1},
                                                                       {"maybe", -1},
                                                                       {"2", -1}}) {
        s.Set(setting::kAdTestMode, text);
        EXPECT_EQ(s.GetBool(setting::kAdTestMode, true), value != 0) << text;
        EXPECT_EQ(s.GetBool(setting::kAdTestMode, false), value == 1) << text;
    }
    // No mail settings: port 3535 and STARTTLS, but nowhere to send to.
    engine::MailServer none = engine::MailServerFromSettings(s);
    EXPECT_EQ(none.port, 3535);
    EXPECT_EQ(none.tls, engine::MailTls::StartTls);
    EXPECT_EQ(engine::mail_detail::Check(none, {"a@b.test", "a@b.test", "s", "t"}),
              engine::MailError::NotConfigured);
    for (auto [text, tls] :
         std::vector<std::pair<std::string, engine::MailTls>>{{"on", engine::MailTls::StartTls},
                                                              {"starttls", engine::MailTls::StartTls},
                                                              {"SMTPS", engine::MailTls::Implicit},
                                                              {"off", engine::MailTls::Off},
                                                              {"bogus", engine::MailTls::StartTls}}) {
        s.Set(setting::kMailTls, text);
        EXPECT_EQ(engine::MailServerFromSettings(s).tls, tls) << text;
    }
    for (auto [text, port] : std::vector<std::pair<std::string, int>>{
             {"587", 587}, {" 465 ", 465}, {"0", 0}, {"65536", 0}, {"25x", 0}, {"", 0}}) {
        s.Set(setting::kMailPort, text);
        EXPECT_EQ(engine::MailServerFromSettings(s).port, port) << text;
    }
}

}  // namespace
