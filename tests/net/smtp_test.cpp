// The libcurl SMTP client against Debian's aiosmtpd on the loopback, with TLS and a login.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/ScriptedSmtp.h"
#include "platform/Log.h"
#include "platform/Mail.h"
#include "platform/net/CurlMail.h"
#include "support/NetFixture.h"

namespace {

using engine::MailError;
using engine::MailMessage;
using engine::MailSend;
using engine::MailServer;
using engine::MailTls;
using net_test::PollUntil;
using net_test::ScriptedSmtp;

constexpr const char* kAccount = "velmorra-feedback";
constexpr const char* kPassword = "pa55-w0rd-ZQX";
constexpr const char* kMailbox = "support@velmorra.test";

class SmtpTest : public ::testing::Test {
protected:
    SmtpTest() : certs(dir.path()), client(net::CurlOptions{certs.ca.string()}) { engine::Debug::Clear(); }
    ~SmtpTest() override {
        // Whatever happened, nothing secret or typed reached the log.
        for (const auto& l : engine::Debug::Lines()) {
            for (std::string_view secret : {std::string_view(kPassword), std::string_view(kAccount),
                                            std::string_view("support@"), std::string_view("127.0.0.1")})
                EXPECT_EQ(l.text.find(secret), std::string::npos) << l.text;
            for (const std::string& typed : typedTexts)
                EXPECT_EQ(l.text.find(typed), std::string::npos) << l.text;
        }
    }

    std::unique_ptr<net_test::ServerProcess> Serve(const std::string& tls = "starttls",
                                                   const std::filesystem::path* cert = nullptr,
                                                   const std::filesystem::path* key = nullptr) {
        return std::make_unique<net_test::ServerProcess>(std::vector<std::string>{
            net_test::Python(), (net_test::ScriptFolder() / "smtp_server.py").string(), "--cert",
            (cert ? *cert : certs.serverCert).string(), "--key", (key ? *key : certs.serverKey).string(),
            "--account", kAccount, "--password", kPassword, "--tls", tls});
    }
    // The scripted server: plain SMTP on the loopback, no login.
    static MailServer Plain(int port) {
        MailServer s = At(port, MailTls::Off);
        s.account.clear();
        s.password.clear();
        return s;
    }
    static MailServer At(int port, MailTls tls = MailTls::StartTls) {
        MailServer s;
        s.host = "127.0.0.1";
        s.port = port;
        s.account = kAccount;
        s.password = kPassword;
        s.tls = tls;
        s.timeoutSeconds = 60;
        return s;
    }
    MailMessage Message(std::string subject, std::string body) {
        typedTexts.push_back(body.substr(0, 12));
        return {kMailbox, kMailbox, std::move(subject), std::move(body)};
    }
    MailSend Wait(MailSend s) {
        PollUntil(client, [&] { return s.done(); });
        return s;
    }

    net_test::TempDir dir;
    net_test::Certificates certs;
    net::CurlMail client;
    std::vector<std::string> typedTexts;
};

TEST_F(SmtpTest, TheMessageArrivesAsTyped) {
    auto server = Serve();
    const std::string longLine(3000, 'w');
    struct Case {
        std::string subject, body, received;  // received: line breaks as CRLF
    };
    const std::vector<Case> cases = {
        {"Velmorra/Android", "Great game, but level 12 is hard.", "Great game, but level 12 is hard."},
        {"Velmorra/Android", "Ünïcödé: crème brûlée 🍮, 寿司, Ελληνικά",
         "Ünïcödé: crème brûlée 🍮, 寿司, Ελληνικά"},
        {"Velmorra/Android", "first\n.\nlast", "first\r\n.\r\nlast"},  // a line of only "." does not end it
        {"Velmorra/Android", ".\n..\n.x", ".\r\n..\r\n.x"},            // dots that open lines, unescaped once
        {"Velmorra/Android", "crlf\r\nlf\nend\r\n", "crlf\r\nlf\r\nend\r\n"},
        {"Velmorra/Android", longLine + "\n" + longLine, longLine + "\r\n" + longLine},
        {"Velmorra/Android", "trailing spaces   \ttab\t\n= signs =3D and =\n",
         "trailing spaces   \ttab\t\r\n= signs =3D and =\r\n"},
        {"Velmorra/Android", "   ", "   "},
        {"Retour · Velmorra/Android — très long sujet qui dépasse une ligne d'en-tête, ✓✓✓", "subject test",
         "subject test"},
    };
    for (const Case& c : cases) {
        MailSend s = Wait(client.Send(At(server->port()), Message(c.subject, c.body)));
        ASSERT_TRUE(s.ok()) << engine::Describe(s.error());
        net_test::ReceivedMail r = net_test::ReadMail(*server);
        EXPECT_EQ(r.from, kMailbox);
        EXPECT_EQ(r.to, std::vector<std::string>{kMailbox});
        EXPECT_EQ(r.login, kAccount);
        EXPECT_EQ(r.subject, c.subject);
        EXPECT_EQ(r.type, "text/plain; charset=UTF-8");
        EXPECT_EQ(r.body, c.received) << c.body.substr(0, 40);
    }
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(SmtpTest, TlsFromTheFirstByteWorksToo) {
    auto server = Serve("implicit");
    MailSend s =
        Wait(client.Send(At(server->port(), MailTls::Implicit), Message("Velmorra/Android", "smtps")));
    ASSERT_TRUE(s.ok()) << engine::Describe(s.error());
    EXPECT_EQ(net_test::ReadMail(*server).body, "smtps");
}

TEST_F(SmtpTest, EveryFailureEndsTheSendAndIsLoggedOnce) {
    auto good = Serve();
    auto rogue = Serve("starttls", &certs.rogueCert, &certs.rogueKey);
    auto plain = Serve("none");
    net_test::SilentListener silent;
    net::CurlMail systemTrust;  // the system's authorities only

    struct Case {
        std::string what;
        net::CurlMail* via;
        MailServer server;
        MailError error;
    };
    MailServer wrongPassword = At(good->port());
    wrongPassword.password = "not-the-password";
    MailServer stalled = At(silent.port());
    stalled.timeoutSeconds = 3;
    MailServer offLoopback = At(good->port(), MailTls::Off);
    offLoopback.host = "mail.velmorra.test";
    MailServer noHost = At(good->port());
    noHost.host = "";
    MailServer badHost = At(good->port());
    badHost.host = "127.0.0.1/x@y";
    const std::vector<Case> cases = {
        {"refused login", &client, wrongPassword, MailError::Login},
        {"closed port", &client, At(net_test::ClosedPort()), MailError::Refused},
        {"stalled server", &client, stalled, MailError::TimedOut},
        {"self-signed certificate", &client, At(rogue->port()), MailError::Certificate},
        {"the test's CA unknown", &systemTrust, At(good->port()), MailError::Certificate},
        {"no STARTTLS offered", &client, At(plain->port()), MailError::Certificate},
        {"no TLS away from the loopback", &client, offLoopback, MailError::NotConfigured},
        {"no host", &client, noHost, MailError::NotConfigured},
        {"not a host name", &client, badHost, MailError::NotConfigured},
    };
    for (const Case& c : cases) {
        size_t before = engine::Debug::Lines().size();
        MailSend s = c.via->Send(c.server, Message("Velmorra/Android", "private feedback text " + c.what));
        if (c.what == "stalled server") {
            // The frames go on meanwhile: poll after poll comes back while the send waits for its timeout.
            for (int poll = 0; poll < 50; ++poll) c.via->Poll();
            EXPECT_FALSE(s.done());
        }
        PollUntil(*c.via, [&] { return s.done(); });
        EXPECT_EQ(s.error(), c.error) << c.what << ": " << engine::Describe(s.error());
        ASSERT_EQ(engine::Debug::Lines().size(), before + 1) << c.what;
        EXPECT_EQ(engine::Debug::Lines().back().text.rfind("mail not sent: ", 0), 0u) << c.what;
    }
    // A sender the server is not told about is refused before anything is sent.
    MailMessage bad = Message("Velmorra/Android", "x");
    bad.from = "a@b\r\nRCPT TO:<c@d>";
    EXPECT_EQ(Wait(client.Send(At(good->port()), bad)).error(), MailError::NotConfigured);
    // No TLS is fine on the loopback (the test server without TLS still wants a login over it).
    MailSend local = Wait(client.Send(At(plain->port(), MailTls::Off), Message("Velmorra/Android", "local")));
    EXPECT_TRUE(local.ok()) << engine::Describe(local.error());
}

TEST_F(SmtpTest, AServerSlowToAnswerTheMessageHoldsUpNoFrame) {
    ScriptedSmtp server(ScriptedSmtp::Mode::HoldsTheMessage);
    MailSend s = client.Send(Plain(server.port()), Message("Velmorra/Android", "slow answer"));
    PollUntil(client, [&] { return server.WaitMessage(0.001) || s.done(); });
    ASSERT_TRUE(server.WaitMessage(0));
    // The whole message is in and the server keeps its answer: poll after poll comes back meanwhile.
    for (int poll = 0; poll < 200; ++poll) client.Poll();
    EXPECT_FALSE(s.done()) << engine::Describe(s.error());
    EXPECT_EQ(client.inFlight(), 1u);
    server.Release();
    EXPECT_TRUE(Wait(s).ok()) << engine::Describe(s.error());
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(SmtpTest, AbandoningGivesUpAtOnceAndTellsTheServerNothingMore) {
    struct Case {
        std::string what;
        ScriptedSmtp::Mode mode;
    };
    const Case cases[] = {
        {"a server that never greets", ScriptedSmtp::Mode::Silent},
        {"a server that keeps its answer to the message", ScriptedSmtp::Mode::HoldsTheMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSmtp server(c.mode);
        // (STARTTLS, as the game's settings have it by default, where the server never greets.) The send's
        // own timeout lies far beyond the test's bounds.
        MailServer to = c.mode == ScriptedSmtp::Mode::Silent ? At(server.port()) : Plain(server.port());
        to.timeoutSeconds = 600;
        MailSend s = client.Send(to, Message("Velmorra/Android", "abandoned text"));
        // Polled until the server has what it waits on: the connection, or the whole message.
        auto waiting = [&] {
            return c.mode == ScriptedSmtp::Mode::Silent ? server.WaitConnected(0.001)
                                                        : server.WaitMessage(0.001);
        };
        PollUntil(client, [&] { return waiting() || s.done(); });
        ASSERT_TRUE(waiting());
        // And on, while the client waits in turn: for the greeting, or for the answer to the message.
        for (int poll = 0; poll < 50 && !s.done(); ++poll) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(s.done());
        const std::vector<std::string> heard = server.lines();
        const size_t before = engine::Debug::Lines().size();

        const auto start = std::chrono::steady_clock::now();
        client.AbandonAll();
        // A bound, not a measure: left to itself the send waits for its timeout, ten minutes here.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 60);
        EXPECT_EQ(s.error(), MailError::Abandoned);
        EXPECT_EQ(client.inFlight(), 0u);
        ASSERT_EQ(engine::Debug::Lines().size(), before + 1);
        EXPECT_EQ(engine::Debug::Lines().back().text, "mail not sent: abandoned as the game quit");
        server.Release();
        EXPECT_TRUE(server.WaitClosed(30));
        // Not a byte more: no end of the message, no QUIT.
        EXPECT_EQ(server.lines(), heard);
    }
    // The client goes on sending; with nothing on its way abandoning says nothing.
    ScriptedSmtp server(ScriptedSmtp::Mode::HoldsTheMessage);
    server.Release();
    MailSend again = Wait(client.Send(Plain(server.port()), Message("Velmorra/Android", "sent again")));
    EXPECT_TRUE(again.ok()) << engine::Describe(again.error());
    const size_t before = engine::Debug::Lines().size();
    client.AbandonAll();
    EXPECT_EQ(engine::Debug::Lines().size(), before);
}

}  // namespace
