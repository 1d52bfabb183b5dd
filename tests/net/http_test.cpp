// The libcurl HTTP client against a real HTTP server on the loopback, plain and TLS.
#include "platform/Http.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/net/CurlHttp.h"
#include "support/HeadlessGame.h"
#include "support/NetFixture.h"

namespace {

using engine::HttpError;
using engine::HttpField;
using engine::HttpReply;
using engine::HttpRequest;
using net_test::PollUntil;

// What the server's echo says it received.
struct Received {
    std::string requestLine;  // "POST /sdk/banner.aspx"
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> fields;
};

Received ParseEcho(const std::string& text) {
    Received r;
    size_t pos = 0;
    int line = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string l = text.substr(pos, nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        if (line == 0) {
            r.requestLine = l;
        } else if (line == 1) {
            r.contentType = l;
        } else {
            size_t sp = l.find(' ');
            r.fields.emplace_back(net_test::Unhex(l.substr(0, sp)), net_test::Unhex(l.substr(sp + 1)));
        }
        ++line;
    }
    return r;
}

class HttpTest : public ::testing::Test {
protected:
    HttpTest() : server({net_test::Python(), (net_test::ScriptFolder() / "http_server.py").string()}) {
        engine::Debug::Clear();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server.port()) + path;
    }
    HttpReply Wait(HttpReply r) {
        PollUntil(client, [&] { return r.done(); });
        return r;
    }

    net_test::ServerProcess server;
    net::CurlHttp client;
};

TEST_F(HttpTest, FormPostsArriveWithTheirPathAndTheirFieldsInOrder) {
    // The ad configuration's three requests, with values that need encoding.
    std::vector<HttpField> form = {{"id", "3f9a c0de&x=1"},   {"AppId", "42+7%"},   {"appver", "1.0.0"},
                                   {"osver", "Linux 6.1"},    {"model", "Desktop"}, {"appname", "Velmorra"},
                                   {"language", "Français ✓"}};
    const std::vector<std::string> paths = {"/sdk/banner.aspx", "/sdk/inter.aspx", "/sdk/reward.aspx"};
    std::vector<HttpReply> replies;
    for (const auto& p : paths) replies.push_back(client.PostForm(Url(p), form));
    EXPECT_EQ(client.inFlight(), 3u);
    PollUntil(client, [&] { return client.inFlight() == 0; });
    for (size_t i = 0; i < paths.size(); ++i) {
        ASSERT_TRUE(replies[i].ok()) << paths[i] << ": " << engine::Describe(replies[i].error());
        Received r = ParseEcho(replies[i].text());
        EXPECT_EQ(r.requestLine, "POST " + paths[i]);
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
        ASSERT_EQ(r.fields.size(), form.size());
        for (size_t f = 0; f < form.size(); ++f) {
            EXPECT_EQ(r.fields[f].first, form[f].name);
            EXPECT_EQ(r.fields[f].second, form[f].value);
        }
    }
    // An empty value and a field name that needs encoding, too.
    HttpReply odd = Wait(client.PostForm(Url("/form"), {{"a b", ""}, {"=", "\n"}}));
    ASSERT_TRUE(odd.ok());
    Received r = ParseEcho(odd.text());
    ASSERT_EQ(r.fields.size(), 2u);
    EXPECT_EQ(r.fields[0], (std::pair<std::string, std::string>{"a b", ""}));
    EXPECT_EQ(r.fields[1], (std::pair<std::string, std::string>{"=", "\n"}));
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(HttpTest, AGetReturnsTheBodyAndStatus) {
    HttpReply r = Wait(client.Get(Url("/text/store-page")));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.status(), 200);
    EXPECT_EQ(r.text(), "store-page");
    HttpReply echo = Wait(client.Get(Url("/android/jsads1.aspx?x=1")));
    ASSERT_TRUE(echo.ok());
    EXPECT_EQ(ParseEcho(echo.text()).requestLine, "GET /android/jsads1.aspx?x=1");
}

TEST_F(HttpTest, RepliesEndInTheOrderTheServerAnswers) {
    // Three requests wait at the server until released, in an order other than the one they were sent in.
    std::map<std::string, HttpReply> held;
    for (std::string name : {"a", "b", "c"}) held[name] = client.Get(Url("/hold/" + name));
    std::vector<std::string> order;
    for (std::string name : {"c", "a", "b"}) {
        HttpReply release = Wait(client.Get(Url("/release/" + name)));
        ASSERT_TRUE(release.ok());
        PollUntil(client, [&] { return held[name].done(); });
        ASSERT_TRUE(held[name].ok()) << name;
        EXPECT_EQ(held[name].text(), name);
        for (auto& [other, reply] : held) {
            if (std::find(order.begin(), order.end(), other) == order.end() && other != name) {
                EXPECT_FALSE(reply.done()) << other << " ended before its release";
            }
        }
        order.push_back(name);
    }
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpTest, EveryFailureEndsItsRequestAndIsLoggedOnce) {
    struct Case {
        std::string path;
        HttpError error;
        double timeout = 30;
        size_t cap = 4096;
    };
    const std::vector<Case> cases = {
        {"/stall", HttpError::TimedOut, 0.5},  // never answers
        {"/cut", HttpError::Transport},        // closes in the middle of the reply
        {"/badstatus", HttpError::BadReply},   // a status line that does not parse
        {"/status/500", HttpError::Status},
        {"/status/404", HttpError::Status},
        {"/size/4097", HttpError::TooLarge},        // one byte over the cap, announced
        {"/chunked/4097", HttpError::TooLarge},     // and without a length
        {"/size/11", HttpError::TooLarge, 30, 10},  // a cap of the request's own
        {"/size/4096", HttpError::None},            // the cap itself is fine
        {"/chunked/4096", HttpError::None},
    };
    std::vector<HttpReply> replies;
    for (const Case& c : cases) {
        HttpRequest q;
        q.url = Url(c.path);
        q.timeoutSeconds = c.timeout;
        q.maxReplyBytes = c.cap;
        replies.push_back(client.Send(q));
    }
    HttpReply refused =
        client.PostForm("http://127.0.0.1:" + std::to_string(net_test::ClosedPort()) + "/sdk/banner.aspx",
                        {{"id", "device-7f3a"}});
    PollUntil(client, [&] { return client.inFlight() == 0; });
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_TRUE(replies[i].done()) << c.path;
        EXPECT_EQ(replies[i].error(), c.error) << c.path << ": " << engine::Describe(replies[i].error());
        EXPECT_EQ(net_test::LogLinesWith(c.path + " failed"), c.error == HttpError::None ? 0 : 1) << c.path;
        if (c.error != HttpError::None) {
            EXPECT_EQ(replies[i].text(), "") << c.path;
        }
    }
    EXPECT_EQ(replies[3].status(), 500);
    EXPECT_EQ(replies[8].text(), std::string(4096, 'x'));
    EXPECT_EQ(net_test::LogLinesWith("/badstatus failed: the server's reply was not HTTP"), 1);
    EXPECT_EQ(refused.error(), HttpError::Refused);
    EXPECT_EQ(net_test::LogLinesWith("HTTP POST http://127.0.0.1:"), 1);
    EXPECT_EQ(net_test::LogLinesWith("/sdk/banner.aspx failed: no connection"), 1);
    EXPECT_EQ(net_test::LogLinesWith("device-7f3a"), 0);  // nothing of the form
}

TEST_F(HttpTest, OnlyHttpsOrTheLoopbackIsUsed) {
    // Refused before any connection is tried (none of these hosts is looked up).
    for (std::string url : {"http://example.org/sdk/banner.aspx", "http://127.0.0.1.example.org/",
                            "http://127.0.0.1@example.org/", "ftp://127.0.0.1/", "file:///etc/passwd",
                            "http://[::2]/", "gopher://localhost/", "no address at all"}) {
        HttpReply r = client.Get(url);
        ASSERT_TRUE(r.done()) << url;
        EXPECT_EQ(r.error(), HttpError::Address) << url;
    }
    EXPECT_EQ(client.inFlight(), 0u);
    EXPECT_EQ(net_test::LogLinesWith("not an address the game uses"), 8);
    // A user name or query in an address is not logged.
    client.Get("http://user:secret@example.org/p?token=secret");
    EXPECT_EQ(net_test::LogLinesWith("secret"), 0);
    EXPECT_EQ(net_test::LogLinesWith("http://example.org/p failed"), 1);
    // Plain http to the loopback is fine, by address or by name.
    EXPECT_TRUE(Wait(client.Get("http://localhost:" + std::to_string(server.port()) + "/text/ok")).ok());
}

// A component that waits in a routine for a reply, the way the game's requests are awaited.
class Waiter : public engine::Behaviour<Waiter> {
public:
    std::string url;
    double timeout = 10;
    HttpReply reply;
    bool resumed = false;
    unsigned long long resumedAt = 0;
    engine::Routine Fetch() {
        HttpRequest q;
        q.url = url;
        q.timeoutSeconds = timeout;
        reply = co_await engine::Http::Client().Send(q);
        resumed = true;
        resumedAt = engine::Time::frameCount();
    }
};

TEST_F(HttpTest, FramesKeepGoingWhileARoutineWaitsForAReply) {
    testing_support::HeadlessGame game;
    engine::Http::Use(&client);  // in place of the harness's fake
    Waiter& held = game.world().Create("Held").Add<Waiter>();
    held.url = Url("/hold/late");
    held.timeout = 600;
    Waiter& stalled = game.world().Create("Stalled").Add<Waiter>();
    stalled.url = Url("/stall");
    stalled.timeout = 1;
    Waiter& quick = game.world().Create("Quick").Add<Waiter>();
    quick.url = Url("/text/quick");
    held.StartCoroutine(held.Fetch());
    quick.StartCoroutine(quick.Fetch());
    // Frames at their pace, a few milliseconds apart, until the condition holds (a failure after a
    // minute).
    auto framesUntil = [&](auto done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < until) {
            game.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };
    ASSERT_TRUE(framesUntil([&] { return quick.resumed; }));
    EXPECT_TRUE(quick.reply.ok());
    EXPECT_EQ(quick.reply.text(), "quick");
    // The server sits on one request until it is let go: frame after frame comes meanwhile (a frame
    // that waited for the network would wait for the request's ten minutes).
    game.Frames(100);
    EXPECT_FALSE(held.resumed);
    // A request that ends by its timeout resumes its routine with the failure.
    stalled.StartCoroutine(stalled.Fetch());
    ASSERT_TRUE(framesUntil([&] { return stalled.resumed; }));
    EXPECT_EQ(stalled.reply.error(), HttpError::TimedOut);
    EXPECT_FALSE(held.resumed);
    EXPECT_TRUE(Wait(client.Get(Url("/release/late"))).ok());
    ASSERT_TRUE(framesUntil([&] { return held.resumed; }));
    engine::Http::Use(nullptr);
    EXPECT_TRUE(held.reply.ok());
    EXPECT_EQ(held.reply.text(), "late");
    EXPECT_LT(quick.resumedAt, stalled.resumedAt);
    EXPECT_LT(stalled.resumedAt, held.resumedAt);
}

class HttpsTest : public ::testing::Test {
protected:
    HttpsTest() : certs(dir.path()) {}
    std::unique_ptr<net_test::ServerProcess> Serve(const std::filesystem::path& cert,
                                                   const std::filesystem::path& key) {
        return std::make_unique<net_test::ServerProcess>(std::vector<std::string>{
            net_test::Python(), (net_test::ScriptFolder() / "http_server.py").string(), "--cert",
            cert.string(), "--key", key.string()});
    }
    static std::string Url(const net_test::ServerProcess& s, const std::string& host,
                           const std::string& path) {
        return "https://" + host + ":" + std::to_string(s.port()) + path;
    }
    HttpReply Wait(net::CurlHttp& client, HttpReply r) {
        PollUntil(client, [&] { return r.done(); });
        return r;
    }

    net_test::TempDir dir;
    net_test::Certificates certs;
};

TEST_F(HttpsTest, TheTestsOwnAuthorityIsTrustedAndNothingElse) {
    auto good = Serve(certs.serverCert, certs.serverKey);
    auto rogue = Serve(certs.rogueCert, certs.rogueKey);
    auto wrong = Serve(certs.wrongCert, certs.wrongKey);
    net::CurlHttp trusting(net::CurlOptions{certs.ca.string()});
    net::CurlHttp system;  // the system's authorities only

    // Signed by the test's CA for this host: a form POST and a GET go through, by address and by name.
    HttpReply post =
        Wait(trusting, trusting.PostForm(Url(*good, "127.0.0.1", "/sdk/inter.aspx"), {{"id", "x"}}));
    ASSERT_TRUE(post.ok()) << engine::Describe(post.error());
    EXPECT_EQ(ParseEcho(post.text()).requestLine, "POST /sdk/inter.aspx");
    EXPECT_TRUE(Wait(trusting, trusting.Get(Url(*good, "localhost", "/text/tls"))).ok());

    engine::Debug::Clear();
    struct Case {
        net::CurlHttp* client;
        std::string url;
    };
    const std::vector<Case> refused = {
        {&trusting, Url(*rogue, "127.0.0.1", "/rogue")},   // self-signed
        {&trusting, Url(*wrong, "127.0.0.1", "/wrong")},   // the CA's, but for another host
        {&system, Url(*good, "127.0.0.1", "/untrusted")},  // the test's CA is not the system's
    };
    for (const Case& c : refused) {
        HttpReply r = Wait(*c.client, c.client->Get(c.url));
        EXPECT_EQ(r.error(), HttpError::Certificate) << c.url << ": " << engine::Describe(r.error());
        EXPECT_EQ(net_test::LogLinesWith(c.url.substr(c.url.rfind('/')) + " failed"), 1) << c.url;
    }
}

}  // namespace
