// The ad configuration: what is sent and when (only after consent, only with an ad server configured),
// the three requests and their replies, and the networks each kind of ad initialises, in order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "AdsFixture.h"
#include "ads/Consent.h"
#include "ads/Guard.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "screens/MainMenuScreen.h"

namespace {

using ads_test::AdsTest;
using engine::HttpError;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A device whose operating-system description cannot be read.
class BrokenDevice : public engine::FakeDevice {
public:
    // Throwing here, part of the way through the device description, lets the test tell the fields
    // read before this call from those that come after it.
    std::string operatingSystem() const override { throw std::runtime_error("no OS description"); }
};

TEST_F(AdsTest, NothingLeavesTheMachineBeforeConsent) {
    ads_test::Configure(game.settings());
    StartAtSplash();
    // The splash hands over after 2 s, so 10 s leave the prompt open for a long while. Finding the
    // accept button below proves that the game really is waiting for an answer and has not merely
    // failed to start.
    game.Advance(10);  // the splash, then the privacy prompt waiting
    ASSERT_TRUE(game.Find(kAcceptButton));
    EXPECT_THAT(Requests(), IsEmpty());
    EXPECT_THAT(game.ads().journal, IsEmpty());
    EXPECT_THAT(game.gameServices().journal(), IsEmpty());
    EXPECT_THAT(game.analytics().events, IsEmpty());
    // Sign-in and score are called directly, so the empty journal shows that the calls themselves
    // check the consent, not just that the game has not made them yet. The extra frame gives
    // anything queued a chance to appear.
    EXPECT_FALSE(Ads().Login());
    Ads().ReportScore(500);
    game.Frame();
    EXPECT_THAT(game.gameServices().journal(), IsEmpty());
    // The device is described on the machine only.
    EXPECT_EQ(Ads().deviceId, "headless-device");

    // The accept button stores the consent: in the same frame the probe, the sign-in and the three
    // configuration requests go out, before the menu has loaded.
    Accept();
    EXPECT_EQ(game.world().screenName(), screens::kFirstScreen);
    // ElementsAre fixes the order too: the probe, then banner, interstitial and rewarded. Later
    // tests rely on it when they take request 0 as the probe and 1 to 3 as the configuration
    // requests.
    EXPECT_THAT(
        Requests(),
        ElementsAre(std::string("GET ") + ads_test::kProbe, std::string("POST ") + ads_test::kBanner,
                    std::string("POST ") + ads_test::kInter, std::string("POST ") + ads_test::kReward));
    // The score of 500 reported before the consent does not turn up here: a report made too early
    // is dropped, not kept for later.
    EXPECT_THAT(game.gameServices().journal(),
                ElementsAre("SetDebugLogEnabled off", "Activate", "Authenticate"));
    game.Advance(5);
    EXPECT_EQ(game.world().screenName(), screens::kMainMenu);
    EXPECT_EQ(game.http().requests().size(), 4u);  // never asked again
}

TEST_F(AdsTest, WithConsentStoredEverythingGoesOutAtStart) {
    ads_test::Configure(game.settings());
    ads_test::StoreConsent(game.prefs());
    // The reply is the same text that Configure stores as kProbeText, which is what makes
    // probeMatched true below.
    game.http().Reply(ads_test::kProbe, "https://store.example/velmorra");
    StartAtSplash();
    // The test runs no frame of its own between the load and this count; the frame further down is
    // for the answers, which set probeMatched and is_login.
    EXPECT_EQ(Requests().size(), 4u);
    EXPECT_EQ(game.device().sleepTimeout, -1);  // the screen never dims while the game runs
    game.Frame();
    EXPECT_TRUE(Ads().probeMatched);
    EXPECT_TRUE(Ads().is_login);
}

TEST_F(AdsTest, WithoutAnAdServerNothingIsSent) {
    // The consent is stored so that its absence cannot be the reason for the silence. No setting
    // is configured at all, which is why not even the probe goes out.
    ads_test::StoreConsent(game.prefs());
    Start();
    game.Advance(5);
    EXPECT_THAT(Requests(), IsEmpty());
    EXPECT_THAT(game.ads().journal, IsEmpty());
    EXPECT_TRUE(Ads().bannerPriority.empty());
    EXPECT_TRUE(Ads().fulladPriority.empty());
    EXPECT_TRUE(Ads().videoadPriority.empty());
    EXPECT_TRUE(engine::Debug::Contains("no ad server is configured"));
}

TEST_F(AdsTest, PlainHttpAwayFromTheLoopbackIsRefused) {
    ads_test::Configure(game.settings(), "http://ads.example");
    ads_test::StoreConsent(game.prefs());
    // A usable reply is scripted, so the empty banner list below comes from the address being
    // refused and not from a server with nothing to say.
    game.http().Reply("http://ads.example/sdk/banner.aspx", "3#4");
    Start();
    game.Advance(1);
    // The probe is covered as well, because Configure builds its URL from the same plain http
    // server. A request may be recorded here, but it has to end with the address error.
    for (const auto& r : game.http().requests())
        EXPECT_EQ(r.result->error, HttpError::Address) << r.request.url;
    EXPECT_TRUE(Ads().bannerPriority.empty());
    EXPECT_THAT(game.ads().journal, IsEmpty());
}

TEST(AdServerAddress, OneWithAQueryOrAFragmentIsRefusedWithALine) {
    for (const char* server :
         {"https://ads.example/base?key=1", "https://ads.example/base#key=1", "https://ads.example/?key=1"}) {
        // Each address needs a game of its own, so this is a plain TEST that does the fixture's
        // static resets by hand, before each game and once after the loop. The log is cleared too,
        // or the line from one address would satisfy the check for the next.
        screens::ResetStatics();
        engine::Debug::Clear();
        testing_support::HeadlessGame game;
        ads_test::Configure(game.settings(), server);
        ads_test::StoreConsent(game.prefs());
        game.Load(screens::kRunStart);
        game.Advance(1);
        for (const auto& r : game.http().requests())  // the probe is a setting of its own
            EXPECT_EQ(r.request.method, engine::HttpRequest::Method::Get) << server;  // no POST /base
        EXPECT_TRUE(AdEngine::_instance->bannerPriority.empty()) << server;
        EXPECT_TRUE(engine::Debug::Contains("the ad server address holds a '?' or a '#'")) << server;
    }
    screens::ResetStatics();
}

TEST_F(AdsTest, TheRequestsDescribeTheDeviceInTheirFieldOrder) {
    ads_test::Configure(game.settings());
    ads_test::StoreConsent(game.prefs());
    Start();
    // A vector of pairs, not a map, so that the comparison also covers the order of the fields and
    // any sent twice.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"id", "headless-device"}, {"AppId", "42"},         {"appver", "1.0.0"},    {"osver", "Headless OS"},
        {"model", "Headless"},     {"appname", "Velmorra"}, {"language", "English"}};
    ASSERT_EQ(game.http().requests().size(), 4u);
    // Request 0 is the probe, which is not one of the configuration forms, so the loop starts at
    // 1.
    for (size_t i = 1; i < 4; ++i) {
        std::vector<std::pair<std::string, std::string>> form;
        for (const auto& f : game.http().requests()[i].request.form) form.emplace_back(f.name, f.value);
        EXPECT_EQ(form, expected) << game.http().requests()[i].request.url;
    }
}

TEST(AdDeviceDescription, AFailingGetterLeavesTheRestEmptyAndTheRequestsStillGo) {
    screens::ResetStatics();
    testing_support::HeadlessGame game;
    BrokenDevice device;
    // This has to come before the load, since the description has already been read by the time
    // the load returns.
    engine::Device::Use(&device);
    ads_test::Configure(game.settings());
    ads_test::StoreConsent(game.prefs());
    game.Load(screens::kFirstScreen);
    AdEngine& ads = *AdEngine::_instance;
    EXPECT_EQ(ads.versionName, "1.0.0");
    EXPECT_EQ(ads.language, "English");
    // The first throw ends the whole reading, not just one field. Version and language were read
    // before it; model, device id and app name stay empty although BrokenDevice overrides nothing
    // but the operating system.
    for (const std::string* rest : {&ads.osVersion, &ads.model, &ads.deviceId, &ads.appname})
        EXPECT_EQ(*rest, "");
    ASSERT_EQ(game.http().requests().size(), 4u);
    const auto& form = game.http().requests()[1].request.form;
    // A field without a value is still sent, so the form keeps its seven fields and osver its
    // place at index 3.
    ASSERT_EQ(form.size(), 7u);
    EXPECT_EQ(form[3].name, "osver");
    EXPECT_EQ(form[3].value, "");
    screens::ResetStatics();
}

// One kind's reply and what it comes to: the list, the current code, and for interstitials the type.
struct ReplyCase {
    const char* kind;  // "banner", "inter", "reward"
    std::string body;
    std::vector<int> list;
    // Expected even when the list is empty: 3 if the reply gave no code at all, but 1 if it gave
    // codes and none was kept, as "2#5" does for rewarded ads.
    int current;
    // An interstitial reply without a readable type after '~' is dropped whole, so "3#4#6" and
    // "4#3~x" give no list and type 1. In "4~3~2" the list ends at the first '~' and the type
    // follows the last. "~2" sets the type although it has no list.
    int type = 1;
    HttpError error = HttpError::None;
};

TEST(AdReplies, EachReplyIsParsedAndFilteredToTheKindsNetworks) {
    const std::string tooLong = std::string(4095, '3') + "#3";  // 4 KiB + 1
    // Reading stops at the first piece that is not a code: "3#x#4" gives just 3, and
    // "99999999999#4" gives nothing. A valid code that the kind does not use is skipped instead,
    // so "-3#4" still gives 4. Repeated codes are kept, as in "3#3#3".
    const std::vector<ReplyCase> cases = {
        {"banner", "3#x#4", {3}, 3},
        {"banner", "3#4", {3, 4}, 3},
        {"banner", "4#6#3", {4, 3}, 4},
        {"banner", "", {}, 3},
        {"banner", "#", {}, 3},
        {"banner", "3#3#3", {3, 3, 3}, 3},
        {"banner", "-3#4", {4}, 4},
        {"banner", "99999999999#4", {}, 3},
        {"banner", tooLong, {}, 3, 1, HttpError::TooLarge},
        {"banner", "3#4", {}, 3, 1, HttpError::Refused},
        {"banner",
         "3#\xff\xfe"
         "4#4",
         {3},
         3},
        {"reward", "1#4#5#6", {4, 6}, 4},
        {"reward", "2#5", {}, 1},
        {"reward", " 4 # 6\r\n", {4, 6}, 4},
        {"reward", "4#4#3", {4, 4, 3}, 4},
        {"reward", "", {}, 3},
        {"reward", "\x80\x81#6", {}, 3},
        {"inter", "6#3~2", {6, 3}, 6, 2},
        {"inter", "4#3#6~1", {4, 3, 6}, 4, 1},
        {"inter", "3#4#6", {}, 3, 1},
        {"inter", "4#3~x", {}, 3, 1},
        {"inter", "4~3~2", {4}, 4, 2},
        {"inter", "5#1~2", {}, 1, 2},
        {"inter", "~2", {}, 3, 2},
        {"inter", "3#4~\xfe", {}, 3, 1},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " reply \"" + c.body.substr(0, 20) + "\"");
        screens::ResetStatics();
        testing_support::HeadlessGame game;
        ads_test::Configure(game.settings());
        ads_test::StoreConsent(game.prefs());
        const std::string url = std::string(c.kind) == "banner"  ? ads_test::kBanner
                                : std::string(c.kind) == "inter" ? ads_test::kInter
                                                                 : ads_test::kReward;
        // Just the refusal is scripted as an error. TooLarge is left out on purpose, because the
        // length of the body itself has to bring it about.
        game.http().Script(
            url, {200, c.body, 1, c.error == HttpError::Refused ? HttpError::Refused : HttpError::None});
        game.Load(screens::kFirstScreen);
        game.Frames(3);
        AdEngine& ads = *AdEngine::_instance;
        if (std::string(c.kind) == "banner") {
            EXPECT_EQ(ads.bannerPriority, c.list);
            EXPECT_EQ(ads.bannerId, c.current);
        } else if (std::string(c.kind) == "inter") {
            EXPECT_EQ(ads.fulladPriority, c.list);
            EXPECT_EQ(ads.fullAdId, c.current);
            EXPECT_EQ(ads.fulladType, c.type);
        } else {
            EXPECT_EQ(ads.videoadPriority, c.list);
            EXPECT_EQ(ads.rewardAdId, c.current);
        }
        if (c.error != HttpError::None) {
            // Request 1 is the banner's, so this check fits just banner rows, as both rows with an
            // error are. An error row for another kind would need index 2 or 3.
            EXPECT_EQ(game.http().requests()[1].result->error, c.error);
        }
        screens::ResetStatics();
    }
}

TEST_F(AdsTest, EachKindSetsUpItsNetworksWhenItsOwnReplyArrives) {
    ads_test::Configure(game.settings());
    ads_test::StoreConsent(game.prefs());
    // The replies come in at frames 1, 3 and 5, in a different order from the requests, so each
    // kind is seen to act on its own reply without waiting for the others.
    game.http().Reply(ads_test::kReward, "6#3", 1);
    game.http().Reply(ads_test::kBanner, "4#3", 3);
    game.http().Reply(ads_test::kInter, "4#6#3~1", 5);
    Start();
    game.Frame();
    EXPECT_EQ(Ads().videoadPriority, (std::vector<int>{6, 3}));
    EXPECT_TRUE(Ads().bannerPriority.empty());
    // The set-up follows the order of the list: 6 is PlacementNetwork and 3 is SlotNetwork.
    // ZoneNetwork, code 4, is in neither entry and waits for the banner reply.
    EXPECT_THAT(game.ads().journal, ElementsAre("Placement.Initialize", "Slot.Initialize game-7 test=on"));
    EXPECT_TRUE(Ads().placementNet && Ads().slotNet && !Ads().zoneNet);
    game.Frames(2);
    EXPECT_EQ(Ads().bannerPriority, (std::vector<int>{4, 3}));
    EXPECT_EQ(Ads().bannerId, 4);
    EXPECT_EQ(game.ads().journal.back(), "Zone.Configure app-9 zone-inter,zone-banner,zone-reward");
    game.Frames(2);
    // Every network the interstitial list needs is up already: nothing is asked twice.
    EXPECT_EQ(Ads().fulladPriority, (std::vector<int>{4, 6, 3}));
    EXPECT_EQ(Ads().fullAdId, 4);
    EXPECT_EQ(game.ads().journal.size(), 3u);
    EXPECT_TRUE(SlotAds::AdsManager::isInitializeAds);
    EXPECT_TRUE(AdEngine::is_Zone_Configured);
    EXPECT_TRUE(Ads().zoneNet && Ads().placementNet && Ads().slotNet);
}

TEST_F(AdsTest, ZoneNetworkIsConfiguredOnceWithThePlayersChoiceOnly) {
    ads_test::Configure(game.settings());
    ads_test::StoreConsent(game.prefs());
    // Two seconds is far longer than the four frames run below, so the interstitial and rewarded
    // replies both name network 4 while its first configuration is still under way.
    game.ads().zone.configureLatency = 2;
    game.http().Reply(ads_test::kBanner, "4", 1);
    game.http().Reply(ads_test::kInter, "4~1", 2);
    game.http().Reply(ads_test::kReward, "4#3", 3);
    Start();
    game.Frames(4);
    EXPECT_THAT(game.ads().journal, ElementsAre("Zone.Configure app-9 zone-inter,zone-banner,zone-reward",
                                                "Slot.Initialize game-7 test=on"));
    EXPECT_FALSE(AdEngine::is_Zone_Configured);  // still configuring
    engine::ZoneNetwork& zone = game.ads().zone;
    // One handler for each event: a second subscription would have every answer of the network
    // handled twice.
    EXPECT_EQ(zone.OnConfigurationCompleted.size(), 1u);
    EXPECT_EQ(zone.OnRequestInterstitial.size(), 1u);
    EXPECT_EQ(zone.OnAdViewLoaded.size(), 1u);
    const engine::ZoneAppOptions& options = game.ads().zone.appOptions();
    EXPECT_TRUE(options.allOrientations);
    EXPECT_TRUE(options.gdprRequired);
    EXPECT_EQ(options.gdprConsentString, "1");
    EXPECT_TRUE(options.testMode);  // the test mode stays on unless the setting turns it off
    game.Advance(2);
    EXPECT_TRUE(AdEngine::is_Zone_Configured);
}

TEST_F(AdsTest, ALostZoneConfigurationIsNotAskedAgain) {
    ads_test::Configure(game.settings());
    ads_test::StoreConsent(game.prefs());
    game.ads().zone.configureFails = true;
    game.http().Reply(ads_test::kBanner, "4", 1);
    // This second reply names network 4 again two frames after the first one did, so a retry after
    // the failure would add a second Configure line to the journal.
    game.http().Reply(ads_test::kInter, "4~1", 3);
    Start();
    game.Frames(5);
    EXPECT_FALSE(AdEngine::is_Zone_Configured);
    EXPECT_THAT(game.ads().journal, ElementsAre("Zone.Configure app-9 zone-inter,zone-banner,zone-reward"));
}

TEST_F(AdsTest, ANetworkThatThrowsLeavesTheOthersToBeInitialised) {
    ads_test::Configure(game.settings());
    ads_test::StoreConsent(game.prefs());
    game.ads().zone.throwing.insert("Configure");
    game.ads().placement.throwing.insert("Initialize");
    // The network that works comes last in the list, so it is reached only if both exceptions
    // before it were caught one by one. The journal records a call even when it throws.
    game.http().Reply(ads_test::kInter, "4#6#3~1", 1);
    Start();
    game.Frames(2);
    EXPECT_THAT(game.ads().journal, ElementsAre("Zone.Configure app-9 zone-inter,zone-banner,zone-reward",
                                                "Placement.Initialize", "Slot.Initialize game-7 test=on"));
    // A set-up that failed does not move the choice on: the first code of the list stays current.
    EXPECT_EQ(Ads().fullAdId, 4);
    // Each failure is logged, with what the game was doing.
    EXPECT_TRUE(engine::Debug::Contains("ZoneNetwork's configuration failed: Configure failed"));
    EXPECT_TRUE(engine::Debug::Contains("PlacementNetwork's set-up failed: Initialize failed"));
}

TEST(AdGuard, AMistakeOfTheGameItselfIsNotSwallowed) {
    engine::Debug::Clear();
    // A ProgrammingError has to pass through Guarded so that a bug in the game fails loudly. Other
    // exceptions stop there and leave a log line, even a thrown int, which has no message to add.
    EXPECT_THROW(ads::Guarded("a call", [] { throw engine::ProgrammingError("no method \"Foo\""); }),
                 engine::ProgrammingError);
    EXPECT_NO_THROW(ads::Guarded("a call", [] { throw std::runtime_error("offline"); }));
    EXPECT_NO_THROW(ads::Guarded("another call", [] { throw 7; }));
    EXPECT_TRUE(engine::Debug::Contains("a call failed: offline"));
    EXPECT_TRUE(engine::Debug::Contains("another call failed"));
}

// The consent is asked every frame until it is given: each answer follows the store in use, through
// every kind of change to it.
TEST(Consent, FollowsEveryChangeOfTheStoreInUse) {
    const std::string key(ads::kConsentKey);
    // The second store holds the consent from the start, so switching between the two must change
    // the answer without any write taking place.
    engine::MemoryPrefs a, b;
    b.SetInt(key, 1);
    engine::PlayerPrefs::Use(&a);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool given;
    };
    // The steps build on each other, each starting from the stores as the one before left them, so
    // their order matters. Assigning b to a changes the values while a stays in use, with no
    // setter called, and an answer remembered by the store's address would be out of date. Consent
    // stored as the text "1" does not count, since the key must hold a number.
    const Step steps[] = {
        {"nothing stored", [] {}, false},
        {"stored true", [&] { a.SetInt(key, 1); }, true},
        {"stored false", [&] { a.SetInt(key, 0); }, false},
        {"true again", [&] { a.SetInt(key, 1); }, true},
        {"key deleted", [&] { a.DeleteKey(key); }, false},
        {"true, then all deleted",
         [&] {
             a.SetInt(key, 1);
             a.DeleteAll();
         },
         false},
        {"another store in use", [&] { engine::PlayerPrefs::Use(&b); }, true},
        {"the first store back", [&] { engine::PlayerPrefs::Use(&a); }, false},
        {"the first assigned the other's values", [&] { a = b; }, true},
        {"stored as text", [&] { a.SetString(key, "1"); }, false},
    };
    for (const Step& s : steps) {
        s.change();
        // Asking after each step gives a remembered answer the chance to go stale at the next one.
        EXPECT_EQ(ads::ConsentGiven(), s.given) << s.what;
    }
    // Both stores are locals, so they must be taken out of use before they are destroyed, or
    // PlayerPrefs would keep a dangling pointer.
    engine::PlayerPrefs::Use(nullptr);
}

}  // namespace
