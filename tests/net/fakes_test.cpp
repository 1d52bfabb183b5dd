// The HTTP and mail fakes the harness installs: scripted, frame-exact, and failing as the real clients do.
#include <gtest/gtest.h>

#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Mail.h"
#include "support/HeadlessGame.h"
#include "support/NetFixture.h"

namespace {

using engine::HttpError;
using engine::HttpReply;
using testing_support::HeadlessGame;

// Turns each request or mail into one log entry, written only after the co_await resumes, so the
// log's order is the order of the endings and the number after "@" is the frame in which the
// routine went on.
class Asker : public engine::Behaviour<Asker> {
public:
    std::vector<std::string> log;
    // The url is taken by value because the routine outlives the call: callers pass a temporary
    // string, and a reference to it would dangle once the routine is suspended.
    engine::Routine Ask(std::string url) {
        std::vector<engine::HttpField> form = {{"id", "1"}};
        HttpReply r = co_await engine::Http::Client().PostForm(url, form);
        log.push_back(url + (r.ok() ? " ok " + r.text() : " failed") + " @" +
                      std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Mail() {
        engine::MailMessage m{"box@velmorra.test", "box@velmorra.test", "Velmorra/Android", "hello"};
        // The settings are read when the routine runs, so a test must set them before it starts
        // the routine.
        engine::MailServer server = engine::MailServerFromSettings(engine::Settings::Source());
        engine::MailSend s = co_await engine::Mail::Client().Send(server, m);
        log.push_back(std::string("mail ") + (s.ok() ? "sent" : "failed") + " @" +
                      std::to_string(engine::Time::frameCount()));
    }
};

// All four are asked before the first frame, in the order banner, inter, reward, unscripted, with
// delays of 3, 1 and 2 for the scripted ones. The log therefore runs inter @1, unscripted @1,
// reward @2, banner @3; the two that end on frame 1 keep the order in which they were asked.
TEST(Fakes, ScriptedRepliesReachRoutinesOnTheirFrame) {
    HeadlessGame game;
    auto& http = game.http();
    http.Reply("https://ads.test/sdk/banner.aspx", "3#4", 3);
    http.Reply("https://ads.test/sdk/inter.aspx", "6#3~2", 1);
    http.Script("https://ads.test/sdk/reward.aspx", {500, "oops", 2});
    Asker& a = game.world().Create("Engine").Add<Asker>();
    for (std::string path : {"banner", "inter", "reward", "unscripted"})
        a.StartCoroutine(a.Ask("https://ads.test/sdk/" + path + ".aspx"));
    game.Frames(4);
    EXPECT_EQ(a.log, (std::vector<std::string>{"https://ads.test/sdk/inter.aspx ok 6#3~2 @1",
                                               "https://ads.test/sdk/unscripted.aspx failed @1",
                                               "https://ads.test/sdk/reward.aspx failed @2",
                                               "https://ads.test/sdk/banner.aspx ok 3#4 @3"}));
    ASSERT_EQ(http.requests().size(), 4u);
    // Requests are kept in the order of asking, so the first is banner's although its reply comes
    // last.
    EXPECT_EQ(http.requests()[0].request.form[0].name, "id");
    EXPECT_EQ(net_test::LogLinesWith("failed"), 2);  // the 500 and the unreachable one, once each
}

TEST(Fakes, HeldRequestsAndTheRealClientsRules) {
    HeadlessGame game;
    auto& http = game.http();
    http.holdUnscripted = true;
    HttpReply held = engine::Http::Client().Get("http://127.0.0.1:9/probe");
    HttpReply big = engine::Http::Client().Get("http://localhost/big");
    HttpReply plain = engine::Http::Client().Get("http://ads.example.test/sdk/banner.aspx");
    EXPECT_TRUE(plain.done());  // refused at once: plain http off the loopback
    EXPECT_EQ(plain.error(), HttpError::Address);
    game.Frames(100);
    EXPECT_FALSE(held.done());
    EXPECT_EQ(http.inFlight(), 2u);
    http.Answer(0, "jsads");
    // The index is the request's place in the order of asking and does not shift as others end:
    // after 0 is answered, the big one is still 1. Its 4097 bytes are over the client's limit, so
    // an answered request still ends as an error.
    http.Answer(1, std::string(4097, 'x'));
    EXPECT_TRUE(held.ok());
    EXPECT_EQ(held.text(), "jsads");
    EXPECT_EQ(big.error(), HttpError::TooLarge);
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST(Fakes, MailSendsAreRecordedAndEndAsScripted) {
    HeadlessGame game;
    game.settings().Set(engine::setting::kMailHost, "smtp.velmorra.test");
    game.settings().Set(engine::setting::kMailPassword, "pw");
    game.mail().outcome = engine::MailError::None;
    game.mail().afterPolls = 30;
    Asker& a = game.world().Create("Form").Add<Asker>();
    a.StartCoroutine(a.Mail());
    // The send ends after 30 polls and is logged @30, which takes 31 frames to reach.
    game.Frames(31);
    EXPECT_EQ(a.log, std::vector<std::string>{"mail sent @30"});
    ASSERT_EQ(game.mail().sends().size(), 1u);
    EXPECT_EQ(game.mail().sends()[0].server.host, "smtp.velmorra.test");
    // No port is set in this test; 3535 is what the settings yield without one.
    EXPECT_EQ(game.mail().sends()[0].server.port, 3535);
    EXPECT_EQ(game.mail().sends()[0].message.body, "hello");

    // Abandoned, every send still out ends so at once, with one log line for all; one that has ended
    // keeps its end.
    game.mail().hold = true;
    engine::MailServer server;
    server.host = "smtp.velmorra.test";
    const engine::MailMessage message{"a@velmorra.test", "a@velmorra.test", "Velmorra/Android", "x"};
    engine::MailSend first = game.mail().Send(server, message);
    engine::MailSend second = game.mail().Send(server, message);
    // Counted after both sends are out, so the one line more below can only come from abandoning
    // them.
    const size_t lines = engine::Debug::Lines().size();
    game.mail().AbandonAll();
    EXPECT_EQ(first.error(), engine::MailError::Abandoned);
    EXPECT_EQ(second.error(), engine::MailError::Abandoned);
    EXPECT_EQ(game.mail().inFlight(), 0u);
    ASSERT_EQ(engine::Debug::Lines().size(), lines + 1);
    EXPECT_EQ(engine::Debug::Lines().back().text, "mail not sent: abandoned as the game quit");
    // With nothing left in flight, a second call adds no line.
    game.mail().AbandonAll();
    EXPECT_EQ(engine::Debug::Lines().size(), lines + 1);
    // The first mail ended as sent before the abandoning, and its result is not overwritten.
    EXPECT_TRUE(game.mail().sends()[0].result->error == engine::MailError::None);

    // Without the harness, the built-in fakes fail everything, as without a network or settings: a mail
    // without a host at once, a request at the next poll.
    engine::Mail::Use(nullptr);
    engine::Http::Use(nullptr);
    engine::Settings::Use(nullptr);
    // Drops the "mail sent @30" entry, so that only the two failures are compared.
    a.log.clear();
    a.StartCoroutine(a.Mail());
    a.StartCoroutine(a.Ask("https://ads.test/x"));
    game.Frames(2);
    // 31 frames have run by now: the mail fails within its start, @31, and the request one poll
    // later, @32.
    EXPECT_EQ(a.log, (std::vector<std::string>{"mail failed @31", "https://ads.test/x failed @32"}));
}

}  // namespace
