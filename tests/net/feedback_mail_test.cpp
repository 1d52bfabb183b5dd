// The feedback form played by taps and typing, its mail sent by the libcurl client to Debian's aiosmtpd
// on the loopback (STARTTLS on the test's own certificate, and a login), or to a plain scripted server
// that keeps its answer to the message until the test lets it go.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "net/ScriptedSmtp.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/TextInput.h"
#include "platform/net/CurlMail.h"
#include "support/NetFixture.h"
#include "support/RateUsFixture.h"

namespace {

using namespace testing_support;
namespace setting = engine::setting;

constexpr const char* kAccount = "velmorra-feedback";
constexpr const char* kPassword = "pa55-w0rd-ZQX";
constexpr const char* kMailbox = "support@velmorra.test";

class FeedbackMailTest : public ::testing::Test {
protected:
    FeedbackMailTest() : certs(dir.path()), client(net::CurlOptions{certs.ca.string()}) {
        engine::Mail::Use(&client);
        game.settings().Set(setting::kMailHost, "127.0.0.1");
        game.settings().Set(setting::kMailAccount, kAccount);
        game.settings().Set(setting::kMailPassword, kPassword);
        game.settings().Set(setting::kMailbox, kMailbox);
        EnterMenuForRating(game);
    }
    ~FeedbackMailTest() override {
        // Whatever happened, nothing secret or typed reached the log.
        for (const auto& l : engine::Debug::Lines()) {
            for (const char* secret : {kPassword, kAccount, "support@", "127.0.0.1"})
                EXPECT_EQ(l.text.find(secret), std::string::npos) << l.text;
            for (const std::string& typed : typedTexts)
                EXPECT_EQ(l.text.find(typed), std::string::npos) << l.text;
        }
        engine::Mail::Use(nullptr);
    }

    std::unique_ptr<net_test::ServerProcess> Serve(const std::filesystem::path& cert,
                                                   const std::filesystem::path& key) {
        return std::make_unique<net_test::ServerProcess>(std::vector<std::string>{
            net_test::Python(), (net_test::ScriptFolder() / "smtp_server.py").string(), "--cert",
            cert.string(), "--key", key.string(), "--account", kAccount, "--password", kPassword, "--tls",
            "starttls"});
    }
    void UsePort(int port) { game.settings().Set(setting::kMailPort, std::to_string(port)); }
    // The scripted server: plain SMTP on the loopback, no login.
    void UsePlain(const net_test::ScriptedSmtp& server) {
        UsePort(server.port());
        game.settings().Set(setting::kMailTls, "off");
        game.settings().values.erase(std::string(setting::kMailAccount));
        game.settings().values.erase(std::string(setting::kMailPassword));
    }

    // Opens the form, types the text into its emptied field and presses submit; then runs the frames
    // until the send has ended.
    void Submit(const std::string& text, int timeoutMilliseconds = 20000) {
        typedTexts.push_back(text.substr(0, 16));
        TypeFeedback(game, "");
        game.Comp<engine::TextInput>(kField).SetText("");
        game.Type(text);
        EXPECT_EQ(Typed(), text.substr(0, 4000));
        game.Comp<rateUs_feedBack>(kForm).timeoutMilliseconds = timeoutMilliseconds;
        game.Tap(kSubmit);
        Run();
    }
    // Frames, a millisecond apart, until the send has ended (a failure after a minute), and two more (its
    // end reaches the form on the next).
    void Run() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (rateUs_feedBack::Sending()) {
            if (std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "the mail is still on its way after a minute";
                break;
            }
            game.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        game.Frames(2);
    }
    std::string Typed() { return game.Comp<engine::Text>(std::string(kField) + "/Text").text; }

    HeadlessGame game;
    net_test::TempDir dir;
    net_test::Certificates certs;
    net::CurlMail client;
    std::vector<std::string> typedTexts;
};

TEST_F(FeedbackMailTest, TheTypedTextArrivesAsTyped) {
    auto server = Serve(certs.serverCert, certs.serverKey);
    UsePort(server->port());
    const std::string longLine(1500, 'w');
    struct Case {
        std::string typed, received;  // received: line breaks as CRLF
    };
    const std::vector<Case> cases = {
        {"Great game, but level 12 is hard.", "Great game, but level 12 is hard."},
        {"Ünïcödé: crème brûlée 🍮, 寿司, Ελληνικά", "Ünïcödé: crème brûlée 🍮, 寿司, Ελληνικά"},
        {"first\n.\nlast", "first\r\n.\r\nlast"},  // a line of only "." does not end the message
        {".\n..\n.x", ".\r\n..\r\n.x"},
        {"crlf\r\nlf\nend", "crlf\r\nlf\r\nend"},
        {longLine + "\n" + longLine, longLine + "\r\n" + longLine},
        {"   ", "   "},
    };
    for (const Case& c : cases) {
        Submit(c.typed);
        EXPECT_FALSE(game.Find(kForm));
        EXPECT_FALSE(game.Find(kPrompt));
        net_test::ReceivedMail r = net_test::ReadMail(*server);
        EXPECT_EQ(r.from, kMailbox);
        EXPECT_EQ(r.to, std::vector<std::string>{kMailbox});
        EXPECT_EQ(r.login, kAccount);
        EXPECT_EQ(r.subject, "Velmorra/Android");
        EXPECT_EQ(r.body, c.received) << c.typed.substr(0, 40);
    }
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(FeedbackMailTest, AMailThatIsNotSentKeepsTheFormAndTheTextAndSaysSo) {
    auto good = Serve(certs.serverCert, certs.serverKey);
    auto rogue = Serve(certs.rogueCert, certs.rogueKey);
    net_test::SilentListener silent;
    struct Case {
        std::string what;
        int port;
        std::string password;
        std::string reason;  // the log's
        int timeoutMilliseconds;
    };
    const std::vector<Case> cases = {
        {"refused login", good->port(), "not-the-password", "the mail server refused the login", 20000},
        {"closed port", net_test::ClosedPort(), kPassword, "no connection to the mail server", 20000},
        {"stalled server", silent.port(), kPassword, "timed out", 2000},
        {"untrusted certificate", rogue->port(), kPassword, "no trusted TLS connection to the mail server",
         20000},
        {"no mail server set", 0, kPassword, "the mail settings are missing or unusable", 20000},
    };
    const std::string notSent = std::string(kForm) + "/BG/notSentText";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.port)
            UsePort(c.port);
        else
            game.settings().values.erase(std::string(setting::kMailHost));
        game.settings().Set(setting::kMailPassword, c.password);
        const size_t before = engine::Debug::Lines().size();
        const std::string typed = "private feedback text: " + c.what;
        Submit(typed, c.timeoutMilliseconds);
        ASSERT_EQ(engine::Debug::Lines().size(), before + 1);
        EXPECT_EQ(engine::Debug::Lines().back().text, "mail not sent: " + c.reason);
        EXPECT_TRUE(game.Find(kForm));
        EXPECT_TRUE(game.Find(kPrompt));
        EXPECT_EQ(Typed(), typed);
        EXPECT_TRUE(game.Find(notSent));
        EXPECT_FALSE(game.Find(std::string(kSubmit) + "/submitText"));
    }

    // Set right, the text still in the form goes out at the next press, and both close.
    game.settings().Set(setting::kMailHost, "127.0.0.1");
    UsePort(good->port());
    game.settings().Set(setting::kMailPassword, kPassword);
    const std::string kept = Typed();
    game.Tap(kSubmit);
    EXPECT_FALSE(game.Find(notSent));
    Run();
    EXPECT_FALSE(game.Find(kForm));
    EXPECT_FALSE(game.Find(kPrompt));
    EXPECT_EQ(net_test::ReadMail(*good).body, kept);
}

TEST_F(FeedbackMailTest, WhileTheServerKeepsItsAnswerTheFramesAndTheDotsGoOn) {
    net_test::ScriptedSmtp server(net_test::ScriptedSmtp::Mode::HoldsTheMessage);
    UsePlain(server);
    typedTexts.push_back("kept waiting");
    TypeFeedback(game, "kept waiting for the answer");
    game.Tap(kSubmit);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!server.WaitMessage(0.001) && std::chrono::steady_clock::now() < until) game.Frame();
    ASSERT_TRUE(server.WaitMessage(0)) << "the message never reached the server";
    // Two seconds of frames while the server keeps its answer: the dots go round, the mail still on its
    // way.
    engine::Text& dots =
        Hub(game).rate_us_Feedback_prompt->Find("BG/rate_submit/submitText")->Require<engine::Text>();
    std::set<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        shown.insert(dots.text);
        game.Frame();
    }
    EXPECT_EQ(shown, (std::set<std::string>{"Submitting.", "Submitting..", "Submitting..."}));
    EXPECT_TRUE(rateUs_feedBack::Sending());
    EXPECT_TRUE(game.Find(kForm));
    server.Release();
    Run();
    EXPECT_FALSE(game.Find(kForm));
    EXPECT_FALSE(game.Find(kPrompt));
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(FeedbackMailTest, AMailSentAfterThePlayerClosedTheFormClosesThePromptToo) {
    // The server keeps its answer to the message until the form has been closed.
    net_test::ScriptedSmtp server(net_test::ScriptedSmtp::Mode::HoldsTheMessage);
    UsePlain(server);
    typedTexts.push_back("closed at once");
    TypeFeedback(game, "closed at once, sent all the same");
    game.Tap(kSubmit);
    ASSERT_TRUE(rateUs_feedBack::Sending());
    // The close does not wait on the mail.
    game.Tap(kFormClose);
    EXPECT_FALSE(game.Find(kForm));
    EXPECT_TRUE(game.Find(kPrompt));
    EXPECT_TRUE(rateUs_feedBack::Sending());
    server.Release();
    Run();
    EXPECT_FALSE(game.Find(kPrompt));
    EXPECT_FALSE(game.Find(kForm));
    const std::vector<std::string> lines = server.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "closed at once, sent all the same"), lines.end());
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

}  // namespace
