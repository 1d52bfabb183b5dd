// The local ad networks, game services and analytics: answers as scripted, on time, on the poll, never
// to a listener that has gone; the analytics log's lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>

#include "platform/Analytics.h"
#include "platform/Event.h"
#include "platform/GameServices.h"
#include "platform/LocalAdNetworks.h"

namespace {

using engine::AdFill;
using engine::AdScript;
using engine::AdShowOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The callbacks log to one list, so the final check covers who was called, with which value and in
// which order, over both raises.
TEST(Event, CallbacksRunInOrderAndMayUnsubscribeWhileRaised) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    // Captured by reference because the first callback is subscribed before the second one's token
    // exists. It gets its real value below, before anything is raised.
    engine::Subscription second = 0;
    e.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Unsubscribe(second);  // the second is not called any more, in this raise either
    });
    second = e.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    // Stands behind the one removed during the raise, so it also shows that the removal does not
    // make the raise skip the next callback.
    const engine::Subscription third =
        e.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });
    e.Raise(1);
    // The result tells whether the subscription was still there: true for the first removal, false
    // for the repeat.
    EXPECT_TRUE(e.Unsubscribe(third));
    EXPECT_FALSE(e.Unsubscribe(third));
    e.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first 1", "third 1", "first 2"));
}

// Records what a SlotNetwork tells it.
struct SlotRecorder : engine::SlotInitializationListener, engine::SlotLoadListener, engine::SlotShowListener {
    // One list for all three listener roles, so a test can check the order across initialisation,
    // loads and shows.
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("init"); }
    // Only the message is kept. The error code is left unnamed here and in the other failure
    // callbacks, so these tests do not check it.
    void OnInitializationFailed(engine::SlotInitializationError, const std::string& m) override {
        heard.push_back("init failed: " + m);
    }
    void OnSlotAdsAdLoaded(const std::string& u) override { heard.push_back("loaded " + u); }
    void OnSlotAdsFailedToLoad(const std::string& u, engine::SlotLoadError, const std::string& m) override {
        heard.push_back("not loaded " + u + ": " + m);
    }
    void OnSlotAdsShowFailure(const std::string& u, engine::SlotShowError, const std::string& m) override {
        heard.push_back("show failed " + u + ": " + m);
    }
    void OnSlotAdsShowStart(const std::string& u) override { heard.push_back("start " + u); }
    void OnSlotAdsShowClick(const std::string& u) override { heard.push_back("click " + u); }
    void OnSlotAdsShowComplete(const std::string& u, engine::SlotShowCompletionState s) override {
        heard.push_back("complete " + u + " " +
                        (s == engine::SlotShowCompletionState::Completed ? "completed"
                         : s == engine::SlotShowCompletionState::Skipped ? "skipped"
                                                                         : "unknown"));
    }
};

// Poll takes the time on a running clock in seconds, not the step since the last poll, and a
// latency counts from the time of the poll before the request.
TEST(LocalSlotNetwork, AnswersAsScriptedAfterTheirLatencyOnThePoll) {
    engine::LocalSlotNetwork slot;
    auto rec = std::make_shared<SlotRecorder>();
    slot.Initialize("game-1", true, rec);
    EXPECT_THAT(rec->heard, IsEmpty());  // never inside the call
    slot.Poll(0.016);
    EXPECT_TRUE(slot.isInitialized());
    // Requested after the poll at 0.016 with a latency of 0.5, the load is due at 0.516: the poll
    // at 0.5 is too early, the one at 0.52 delivers it.
    slot.Script("late",
                {.fill = AdFill::Fill, .latency = 0.5, .show = AdShowOutcome::Skipped, .showSeconds = 3});
    slot.Script("empty", {.fill = AdFill::NoFill});
    slot.Load("late", rec);
    slot.Load("empty", rec);
    slot.Poll(0.032);
    slot.Poll(0.5);
    EXPECT_THAT(rec->heard, ElementsAre("init", "not loaded empty: no fill"));
    slot.Poll(0.52);
    EXPECT_EQ(rec->heard.back(), "loaded late");
    slot.Show("late", rec);
    slot.Show("late", rec);  // the ad was used up by the first show
    slot.Poll(0.54);
    // Shown at 0.52 for 3 seconds, the ad cannot be over before 3.52, so 3.5 falls short and 3.6
    // is past the end.
    slot.Poll(3.5);
    slot.Poll(3.6);
    // The second show's failure arrives while the first ad is still running, hence its place
    // between that ad's start and its completion.
    EXPECT_THAT(rec->heard, ElementsAre("init", "not loaded empty: no fill", "loaded late", "start late",
                                        "show failed late: no ad loaded", "complete late skipped"));
    // The journal holds the calls as they were made, the failing second show included, and none of
    // the answers.
    EXPECT_THAT(slot.journal(), ElementsAre("Slot.Initialize game-1 test=on", "Slot.Load late",
                                            "Slot.Load empty", "Slot.Show late", "Slot.Show late"));
}

TEST(LocalSlotNetwork, ListenersThatHaveGoneHearNothingAndRepeatsAndThrowsAreScriptable) {
    engine::LocalSlotNetwork slot;
    auto keep = std::make_shared<SlotRecorder>();
    slot.Initialize("", false, keep);  // no game id: the initialisation fails
    slot.Poll(0);
    EXPECT_THAT(keep->heard, ElementsAre("init failed: no game id"));
    // A load before a successful initialisation does not throw; its failure comes to the listener
    // on the next poll like other answers.
    slot.Load("unit", keep);
    slot.Poll(0.1);
    EXPECT_EQ(keep->heard.back(), "not loaded unit: not initialised");

    // A failed initialisation is not final: the same network accepts a second try with a game id.
    slot.Initialize("game-1", false, keep);
    slot.Poll(0.2);
    // Units without a script of their own follow the default one, so each load of "unit" from here
    // on is answered twice.
    slot.defaultScript.answers = 2;
    {
        // The block's end drops the test's only handle on this recorder before the poll at which
        // its load would be answered.
        auto gone = std::make_shared<SlotRecorder>();
        slot.Load("unit", gone);
    }
    slot.Load("unit", keep);
    slot.Poll(0.3);
    // Both come from the one load made with this recorder, answered twice.
    EXPECT_EQ(std::count(keep->heard.begin(), keep->heard.end(), "loaded unit"), 2);
    // The set takes method names. A listed method throws from the call itself instead of reporting
    // to the listener.
    slot.throwing.insert("Show");
    EXPECT_THROW(slot.Show("unit", keep), engine::AdNetworkError);
}

TEST(LocalSlotNetwork, TheBannerLoadsThenShowsAndHidesKeptOrDestroyed) {
    engine::LocalSlotNetwork slot;
    auto rec = std::make_shared<SlotRecorder>();
    std::vector<std::string> heard;
    // Banner loads take callbacks, the first for success and the second for failure. Nothing is
    // initialised yet, so this one fails on the next poll.
    slot.LoadBanner("banner",
                    {[&] { heard.push_back("loaded"); }, [&](const std::string& m) { heard.push_back(m); }});
    slot.Poll(0);
    slot.Initialize("game-1", true, rec);
    slot.Poll(0.1);
    slot.Script("banner", {.fill = AdFill::Fill, .latency = 0.2});
    // The failure callback is left empty, which is allowed. Asked for at 0.1 with a latency of
    // 0.2, the banner is due at 0.3, so the poll at 0.35 delivers it.
    slot.LoadBanner("banner", {[&] { heard.push_back("loaded"); }, {}});
    slot.ShowBanner("banner", {});  // not loaded yet: nothing shows
    EXPECT_FALSE(slot.bannerShown());
    slot.Poll(0.35);
    EXPECT_THAT(heard, ElementsAre("not initialised", "loaded"));
    // The middle one of the three callbacks hears of the hiding; the others are left empty.
    slot.ShowBanner("banner", {{}, [&] { heard.push_back("hidden"); }, {}});
    EXPECT_TRUE(slot.bannerShown());
    // The argument says whether the banner is destroyed as well: false keeps it loaded, so it
    // could be shown again, while true below unloads it at once, without a poll.
    slot.HideBanner(false);
    slot.Poll(0.4);
    EXPECT_EQ(heard.back(), "hidden");
    EXPECT_TRUE(slot.isBannerLoaded());
    slot.HideBanner(true);
    EXPECT_FALSE(slot.isBannerLoaded());
}

// The world's poll reaches the networks in use: those of a set installed whole, a network put in beside
// them, the next set installed; never those of a set installed before.
TEST(AdNetworks, ThePollReachesTheNetworksInUse) {
    engine::LocalAdNetworks first, second;
    engine::LocalSlotNetwork own;
    auto rec = std::make_shared<SlotRecorder>();
    // Each case installs something and names the one slot network that the shared poll must then
    // reach.
    struct Case {
        const char* inUse;
        std::function<void()> install;
        const engine::LocalSlotNetwork* polled;
    };
    const Case cases[] = {
        {"the first set", [&] { first.Install(); }, &first.slot},
        {"a slot network beside the first set's others",
         [&] { engine::AdNetworks::Use(&own, &first.zone, &first.placement, &first.screen); }, &own},
        {"the second set", [&] { second.Install(); }, &second.slot},
        {"the first set again", [&] { first.Install(); }, &first.slot},
    };
    // The clock runs on through all the cases and is not reset, so time does not go backwards for
    // a network that is installed a second time.
    double now = 0;
    for (const Case& c : cases) {
        c.install();
        // Gives every slot network an answer to deliver. Those not polled keep theirs waiting,
        // which is how the check below tells them apart.
        for (engine::LocalSlotNetwork* slot : {&first.slot, &own, &second.slot})
            slot->Initialize("game-1", true, rec);
        engine::AdNetworks::Poll(now += 0.1);
        // Checked both ways: the network in use has nothing left pending, and the other two still
        // have something.
        for (const engine::LocalSlotNetwork* slot : {&first.slot, &own, &second.slot})
            EXPECT_EQ(slot->pending() == 0, slot == c.polled) << c.inUse;
    }
    // The installed networks are locals of this test, so they must be taken out before they go out
    // of scope; the installation is shared by the whole program.
    engine::LocalAdNetworks::Uninstall();
}

// The ad screen takes its own presses out of the frame's list, each from its press to its release, and
// leaves the game the rest in their order: around a banner strip, and around a full-screen ad that its
// button closes part-way through the list.
TEST(LocalAdScreen, TakesItsOwnPressesAndLeavesTheRestInOrder) {
    using Kind = engine::PointerInput::Kind;
    // The two points differ in x, 300 and 900, and x is all that the event texts below show of a
    // position.
    const engine::Vec2 size{1280, 720}, a{300, 400}, b{900, 500};
    engine::LocalAdScreen screen;
    // Looks a part up by name in the picture as laid out for this size, so the presses land on the
    // buttons wherever the layout puts them. A missing part fails the test and yields the origin.
    auto centreOf = [&](std::string_view name) {
        for (const engine::AdPicturePart& p : screen.Picture(size))
            if (p.name == name) return p.center();
        ADD_FAILURE() << "no " << name;
        return engine::Vec2{};
    };
    auto said = [&](const std::vector<engine::PointerInput>& events) {
        std::vector<std::string> out;
        for (const engine::PointerInput& e : events)
            out.push_back(std::string(e.kind == Kind::Down   ? "down"
                                      : e.kind == Kind::Move ? "move"
                                                             : "up") +
                          " " + std::to_string(static_cast<int>(e.screen.x)));
        return out;
    };
    int bannerCloses = 0;
    screen.AddBanner(
        "SlotNetwork", false, [] { return true; }, [&] { ++bannerCloses; });
    const engine::Vec2 banner = centreOf("AdBanner"), cross = centreOf("AdBannerClose");
    // The first press starts on the banner, so its move and release at a are taken too, though a
    // lies outside the strip. The drag from a to b stays with the game, the press on the cross is
    // taken, and the last press stays: five of ten events are left.
    std::vector<engine::PointerInput> events = {
        {Kind::Down, banner}, {Kind::Move, a},     {Kind::Up, a},     {Kind::Down, a}, {Kind::Move, b},
        {Kind::Up, b},        {Kind::Down, cross}, {Kind::Up, cross}, {Kind::Down, b}, {Kind::Up, a}};
    // Edits the list in place; what remains is what the game would see.
    screen.TakePointer(events, size);
    EXPECT_THAT(said(events), ElementsAre("down 300", "move 900", "up 900", "down 900", "up 300"));
    screen.DeliverDue();
    EXPECT_EQ(bannerCloses, 1);

    std::vector<engine::AdShowOutcome> ends;
    screen.Present({}, [&](engine::AdShowOutcome o) { ends.push_back(o); });
    const engine::Vec2 close = centreOf("AdClose");
    // The press at a is taken though it hits no button, because the ad covers the screen. The
    // release on the close button ends the ad, so the press at b, later in the same list, already
    // belongs to the game.
    events = {{Kind::Down, a},   {Kind::Up, a},   {Kind::Down, close},
              {Kind::Up, close}, {Kind::Down, b}, {Kind::Up, b}};
    screen.TakePointer(events, size);
    EXPECT_THAT(said(events), ElementsAre("down 900", "up 900"));
    screen.DeliverDue();
    EXPECT_THAT(ends, ElementsAre(AdShowOutcome::Completed));
}

TEST(LocalZoneNetwork, ConfigurationRequestsViewsAndRewardsComeThroughItsEvents) {
    engine::LocalZoneNetwork zone;
    zone.rewardedZones.insert("z-reward");
    std::vector<std::string> heard;
    zone.OnConfigurationCompleted.Subscribe([&](const std::vector<engine::ZoneInfo>& zones) {
        for (const auto& z : zones) heard.push_back("zone " + z.zoneId + (z.rewarded ? " rewarded" : ""));
    });
    // Keeps the ad handed over by the event, since showing needs that object and not the zone's
    // name.
    engine::ZoneNetwork::Ad loaded;
    zone.OnRequestInterstitial.Subscribe([&](const engine::ZoneNetwork::Ad& ad) {
        heard.push_back("ad " + ad->zoneId());
        loaded = ad;
    });
    zone.OnRequestInterstitialFailedWithZone.Subscribe(
        [&](const std::string& z) { heard.push_back("failed " + z); });
    zone.OnRewardGranted.Subscribe(
        [&](const std::string& z, bool success, const std::string& name, int amount) {
            heard.push_back("reward " + z + (success ? " success " : " no success ") + name + " " +
                            std::to_string(amount));
        });
    zone.OnClosed.Subscribe([&](const engine::ZoneNetwork::Ad&) { heard.push_back("closed"); });
    engine::ZoneNetwork::View view;
    zone.OnAdViewLoaded.Subscribe([&](const engine::ZoneNetwork::View& v) { view = v; });

    zone.RequestInterstitialAd("z-reward", nullptr);  // before the configuration: fails
    zone.Configure("app", {}, {"z-inter", "z-banner", "z-reward"});
    // Delivers the earlier request's failure first and then the zones in the order they were
    // configured.
    zone.Poll(0);
    zone.Script("z-inter", {.fill = AdFill::NoFill});
    zone.Script("z-reward", {.fill = AdFill::Fill, .show = AdShowOutcome::Completed, .showSeconds = 1});
    zone.RequestInterstitialAd("z-inter", nullptr);
    zone.RequestInterstitialAd("z-reward", nullptr);
    zone.RequestAdView("z-banner", engine::ZoneAdSize::Banner, engine::ZoneAdPosition::Bottom, {});
    zone.Poll(0.1);
    // An assertion that stops the test, because both handles are used below.
    ASSERT_TRUE(loaded && view);
    EXPECT_EQ(zone.liveViews(), 1);
    view->DestroyAdView();
    EXPECT_EQ(zone.liveViews(), 0);
    zone.ShowAd(loaded);
    // An ad is used up by its first show. Here a repeat throws from the call, where the slot
    // network reports it to the listener.
    EXPECT_THROW(zone.ShowAd(loaded), engine::AdNetworkError);
    zone.Poll(0.2);
    // The ad was shown at 0.1 for 1 second, so it is over by 1.2; the reward is reported before
    // the closing.
    zone.Poll(1.2);
    EXPECT_THAT(heard,
                ElementsAre("failed z-reward", "zone z-inter", "zone z-banner", "zone z-reward rewarded",
                            "failed z-inter", "ad z-reward", "reward z-reward success coins 1", "closed"));
}

TEST(LocalPlacementNetwork, ARewardedVideoReportsInOrderAndADisposedOneNothing) {
    engine::LocalPlacementNetwork placement;
    std::vector<std::string> heard;
    // Callbacks belong to each ad object here, not to the network, so every new ad has to be wired
    // up again.
    auto listen = [&](engine::PlacementRewardedVideoAd& ad) {
        ad.onLoaded = [&] { heard.push_back("loaded"); };
        ad.onFailed = [&](const std::string& e) { heard.push_back("failed: " + e); };
        ad.onImpression = [&] { heard.push_back("impression"); };
        ad.onRewardSucceeded = [&] { heard.push_back("reward"); };
        ad.onRewardFailed = [&] { heard.push_back("no reward"); };
        ad.onClosed = [&] { heard.push_back("closed"); };
        ad.onActivityDestroyed = [&] { heard.push_back("destroyed"); };
    };
    auto early = placement.CreateRewardedVideo("p");
    listen(*early);
    early->Load();  // before the initialisation
    placement.Poll(0);
    placement.Initialize();
    auto video = placement.CreateRewardedVideo("p");
    listen(*video);
    video->RegisterWith("Engine");
    video->Load();
    placement.Poll(0.1);
    video->Show();
    placement.Poll(0.2);
    placement.Poll(0.3);
    EXPECT_THAT(heard, ElementsAre("failed: not initialised", "loaded", "impression", "reward", "closed",
                                   "destroyed"));
    EXPECT_THROW(video->Show(), engine::AdNetworkError);  // used up

    heard.clear();
    // An abandoned ad reports neither a reward, nor a failed reward, nor a closing: only the
    // destroyed activity follows the impression.
    placement.Script("left", {.show = AdShowOutcome::Abandoned});
    auto left = placement.CreateRewardedVideo("left");
    listen(*left);
    left->Load();
    placement.Poll(0.4);
    left->Show();
    placement.Poll(0.5);
    EXPECT_THAT(heard, ElementsAre("loaded", "impression", "destroyed"));

    heard.clear();
    auto disposed = placement.CreateRewardedVideo("p");
    listen(*disposed);
    disposed->Load();
    // The load is still unanswered at this point; disposing of the ad drops the answer that the
    // next poll would have brought.
    disposed->Dispose();
    placement.Poll(0.6);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(placement.liveAds(), 3);  // early, video, left
    EXPECT_THAT(std::vector<std::string>(placement.journal().begin(), placement.journal().begin() + 5),
                ElementsAre("Placement.CreateRewardedVideo p", "Placement.Load p", "Placement.Initialize",
                            "Placement.CreateRewardedVideo p", "Placement.RegisterWith p Engine"));
}

TEST(LocalGameServices, SignInScoresAndTheirFile) {
    // The random suffix keeps test runs that share the temporary folder from meeting in one file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("velmorra-scores-" + std::to_string(std::random_device{}()));
    {
        engine::LocalGameServices services(file);
        std::vector<bool> answers;
        services.Authenticate([&](bool ok) { answers.push_back(ok); });  // not activated: fails
        services.Poll(0);
        services.Activate();
        // Asked at time 0, the sign-in is due at 1: still open at 0.5, answered by the poll at
        // exactly 1.
        services.latency = 1;
        services.Authenticate([&](bool ok) { answers.push_back(ok); });
        services.Poll(0.5);
        EXPECT_FALSE(services.isAuthenticated());
        services.Poll(1);
        EXPECT_THAT(answers, ElementsAre(false, true));
        services.ReportScore(700, "board", {});
        // A score below the best is still reported as a success, but the best stays at 700. Sent
        // at 1, it is answered at 2.
        services.ReportScore(500, "board", [&](bool ok) { answers.push_back(ok); });
        services.Poll(2);
        EXPECT_EQ(services.BestScore("board"), 700);
        EXPECT_EQ(answers.back(), true);
    }
    // A damaged line must not cost the good ones. The first instance is gone by now, so the new
    // one can know the 700 only from the file.
    std::ofstream(file, std::ios::app) << "broken line\n";
    engine::LocalGameServices again(file);
    EXPECT_EQ(again.BestScore("board"), 700);
    // A board without a score gives -1, which keeps it apart from a best score of 0.
    EXPECT_EQ(again.BestScore("other"), -1);
    std::filesystem::remove(file);
}

TEST(FileAnalytics, EachEventIsOneJsonLineAndTheLogStaysBounded) {
    // Values that are awkward in JSON: quotes, a backslash, control characters, a valid multi-byte
    // character, a byte that is not UTF-8, and a number JSON cannot write.
    engine::AnalyticsEvent e{"Scene \"Change\"",
                             {{"Scene Name", std::string("Main\\Menu\n\x01 \xe2\x9c\x93 \xff")},
                              {"level", 12},
                              {"time_elapsed", 0.25f},
                              {"nan", std::numeric_limits<float>::quiet_NaN()}}};
    EXPECT_EQ(engine::AnalyticsJsonLine(e, 1797580800),
              "{\"time\":1797580800,\"event\":\"Scene \\\"Change\\\"\",\"values\":{\"Scene Name\":"
              "\"Main\\\\Menu\\u000a\\u0001 \xe2\x9c\x93 "
              "\\ufffd\",\"level\":12,\"time_elapsed\":0.25,\"nan\":null}}");

    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("velmorra-analytics-" + std::to_string(std::random_device{}()));
    // The fixed clock makes every line the same, and the bound is 200 bytes. The folder does not
    // exist yet; the log has to create it.
    engine::FileAnalytics log(
        folder / "analytics.jsonl", [] { return std::time_t{5}; }, 200);
    // One line is 111 characters and a line break, so two make 224 bytes and already pass the
    // bound; six are sure to make the log move aside.
    for (int i = 0; i < 6; ++i)
        log.CustomEvent({"Slot Ads Callback", {{"AdUnitID_ANDROID", std::string(40, 'u')}}});
    std::ifstream in(folder / "analytics.jsonl");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "{\"time\":5,\"event\":\"Slot Ads Callback\",\"values\":{\"AdUnitID_ANDROID\":\"" +
                        std::string(40, 'u') + "\"}}");
    // Moved aside once past the bound: the log holds at most the bound and one more line.
    EXPECT_TRUE(std::filesystem::exists(folder / "analytics.jsonl.1"));
    // In numbers, 200 + 111 + 1 = 312 bytes at most, for the current log and for the one moved
    // aside.
    EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl"), 200u + line.size() + 1);
    EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl.1"), 200u + line.size() + 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
