// A headless run against a real ad-configuration server on the loopback, through the libcurl client:
// nothing before consent; then the probe and the three form POSTs with their fields in order, the three
// lists filled as their replies come in (in another order than asked: the server holds two of them until
// the test lets each go), the networks initialised in the order the replies arrive, and a "Scene Change"
// for every screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "AdsFixture.h"
#include "kitchen/AccessVariables.h"
#include "platform/net/CurlHttp.h"
#include "screens/MainMenuScreen.h"
#include "screens/WorkStart.h"
#include "support/NetFixture.h"

namespace {

using ads_test::AdsTest;
using ::testing::ElementsAre;

// One request as the server logged it: method, path, and the form fields in order.
struct Logged {
    std::string method, path;
    std::vector<std::pair<std::string, std::string>> fields;
};

Logged ParseLogged(const std::string& line) {
    Logged l;
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos <= line.size()) {
        const size_t sp = line.find(' ', pos);
        words.push_back(line.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos));
        if (sp == std::string::npos) break;
        pos = sp + 1;
    }
    if (words.size() < 3 || words[0] != "REQUEST") return l;
    l.method = words[1];
    l.path = words[2];
    for (size_t i = 3; i < words.size(); ++i) {
        const size_t eq = words[i].find('=');
        l.fields.emplace_back(net_test::Unhex(words[i].substr(0, eq)),
                              net_test::Unhex(words[i].substr(eq + 1)));
    }
    return l;
}

class ServerRunTest : public AdsTest {
protected:
    ServerRunTest()
        : server({net_test::Python(), (net_test::ScriptFolder() / "http_server.py").string(), "--log",
                  "--reply=/sdk/banner.aspx=3#4", "--reply=/sdk/inter.aspx=4#6#3~2",
                  "--reply=/sdk/reward.aspx=1#6#5#3",
                  "--reply=/android/jsads1.aspx=https://store.example/velmorra",
                  // The interstitial's and the banner's replies wait until the test lets them go.
                  "--hold=/sdk/inter.aspx=inter", "--hold=/sdk/banner.aspx=banner"}) {
        engine::Http::Use(&client);
        ads_test::Configure(game.settings(), "http://127.0.0.1:" + std::to_string(server.port()));
    }
    ~ServerRunTest() override { engine::Http::Use(nullptr); }

    // Frames at 60 a second of game time, a few milliseconds of real time apart, until the condition holds.
    bool RunUntil(const std::function<bool()>& done, double realSeconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            game.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Lets the server send a held reply.
    void Release(const std::string& name) {
        net::CurlHttp releaser;
        engine::HttpReply r =
            releaser.Get("http://127.0.0.1:" + std::to_string(server.port()) + "/release/" + name);
        net_test::PollUntil(releaser, [&] { return r.done(); });
        ASSERT_TRUE(r.ok()) << "the server did not let the reply to " << name << " go";
    }

    net_test::ServerProcess server;
    net::CurlHttp client;
};

TEST_F(ServerRunTest, StartUpConsentTheThreeListsAndTheNetworksInOrder) {
    StartAtSplash();
    game.AdvanceUntil([this] { return game.Find(kAcceptButton) != nullptr; }, 5);  // the privacy prompt
    EXPECT_FALSE(server.ReadLine(0.2).has_value());                                // nothing before consent
    EXPECT_TRUE(game.ads().journal.empty());

    game.Tap(kAcceptButton);
    // The rewarded list's reply first, then the interstitial's, the banner's last.
    ASSERT_TRUE(RunUntil([&] { return !Ads().videoadPriority.empty(); }));
    EXPECT_TRUE(Ads().fulladPriority.empty());
    ASSERT_NO_FATAL_FAILURE(Release("inter"));
    ASSERT_TRUE(RunUntil([&] { return !Ads().fulladPriority.empty(); }));
    EXPECT_TRUE(Ads().bannerPriority.empty());
    ASSERT_NO_FATAL_FAILURE(Release("banner"));
    ASSERT_TRUE(RunUntil([&] { return !Ads().bannerPriority.empty(); }));
    EXPECT_EQ(Ads().bannerPriority, (std::vector<int>{3, 4}));
    EXPECT_EQ(Ads().fulladPriority, (std::vector<int>{4, 6, 3}));
    EXPECT_EQ(Ads().fulladType, 2);
    EXPECT_EQ(Ads().videoadPriority, (std::vector<int>{6, 3}));
    EXPECT_EQ(client.inFlight(), 0u);
    EXPECT_TRUE(Ads().probeMatched);
    // The rewarded reply came first (PlacementNetwork, SlotNetwork), then the interstitial's (ZoneNetwork);
    // the banner's needed nothing more.
    EXPECT_THAT(game.ads().journal, ElementsAre("Placement.Initialize", "Slot.Initialize game-7 test=on",
                                                "Zone.Configure app-9 zone-inter,zone-banner,zone-reward"));
    EXPECT_EQ(Ads().bannerId, 3);
    EXPECT_EQ(Ads().fullAdId, 4);
    EXPECT_EQ(Ads().rewardAdId, 6);

    // What the server received: the probe and the three forms, each field in order.
    std::map<std::string, Logged> received;
    for (int i = 0; i < 4; ++i) {
        auto line = server.ReadLine(30);
        ASSERT_TRUE(line.has_value());
        Logged l = ParseLogged(*line);
        received[l.path] = l;
    }
    EXPECT_EQ(received["/android/jsads1.aspx"].method, "GET");
    const std::vector<std::pair<std::string, std::string>> form = {
        {"id", "headless-device"}, {"AppId", "42"},         {"appver", "1.0.0"},    {"osver", "Headless OS"},
        {"model", "Headless"},     {"appname", "Velmorra"}, {"language", "English"}};
    for (const char* path : {"/sdk/banner.aspx", "/sdk/inter.aspx", "/sdk/reward.aspx"}) {
        EXPECT_EQ(received[path].method, "POST") << path;
        EXPECT_EQ(received[path].fields, form) << path;
    }
    EXPECT_FALSE(server.ReadLine(0.2).has_value());  // and nothing else

    // The screens after the consent are each a "Scene Change": the menu the accept button led to, then a
    // level through its loading screen.
    game.AdvanceUntil([this] { return game.world().screenName() == screens::kMainMenu; }, 10);
    ASSERT_EQ(game.world().screenName(), screens::kMainMenu);
    AccessVariables::SetLevel(1);
    game.Load(screens::kBlank);
    ASSERT_TRUE(RunUntil([&] { return game.world().screenName() == screens::kWorkStart; }));
    std::vector<std::string> scenes;
    for (const auto& e : game.analytics().Named("Scene Change"))
        scenes.push_back(std::get<std::string>(*e.Find("Scene Name")));
    EXPECT_THAT(scenes, ElementsAre(screens::kMainMenu, screens::kBlank, screens::kWorkStart));
}

}  // namespace
