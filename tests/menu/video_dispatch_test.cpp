// The menu's rewarded videos through the local networks and the dispatch of the purposes on the menu: the
// menu's video pays 50 coins or one cap, about as often each; a purpose whose receiver is not on the
// screen, or no purpose at all, pays nothing; a video completed after the screen changed pays on the
// screen that is loaded then, or not at all. (The store's top-ups: tests/store/store_video_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "menu/MenuFixture.h"

namespace menu_test {
namespace {

using engine::AdFill;

constexpr char kVideoButton[] = "Canvas/LevelScreen/LevelScreen_WV";
constexpr char kReward[] = "Canvas/WatchVideoReward_Prompt";

class VideoDispatchTest : public MenuTest {
protected:
    void OnTheMap(std::vector<int> videos = {6, 3}) {
        StorySeen();
        ads_test::ConfigureNetworks(game());
        EnterMenu(true);
        game().Frames(2);
        ads_test::Order(game(), std::move(videos));
    }
    VideoAdCalling& Caller() { return game().Comp<VideoAdCalling>("Canvas"); }
};

TEST_F(VideoDispatchTest, TheMenusVideoPaysFiftyCoinsOrOneCapThroughTheNetworks) {
    OnTheMap();
    game().ads().placement.Script("place-reward", {.fill = AdFill::NoFill});
    const int coins = Data().LoadTotalCoin(), caps = Data().LoadTotalGems();
    game().Tap(kVideoButton);
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 1);
    game().AdvanceUntil([this] { return Shown(kReward); }, 3);
    ASSERT_TRUE(Shown(kReward));
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 0);
    const std::string label = Text(std::string(kReward) + "/Panel/WatchVideoReward_Text");
    game().Tap(std::string(kReward) + "/Panel/Claim_Btn");
    game().Advance(2);
    if (label == "+50") {
        EXPECT_EQ(Data().LoadTotalCoin(), coins + 50);
        EXPECT_EQ(Data().LoadTotalGems(), caps);
    } else {
        EXPECT_EQ(label, "+1");
        EXPECT_EQ(Data().LoadTotalGems(), caps + 1);
        EXPECT_EQ(Data().LoadTotalCoin(), coins);
    }
}

TEST_F(VideoDispatchTest, TheMenusRewardIsFiftyOrOneAboutHalfTheTimeEach) {
    OnTheMap({});  // no network to show a video: each reward below is marked ready by hand
    int fifty = 0, one = 0;
    for (int i = 0; i < 400; ++i) {
        Hub().LevelScreen_WatchVideo_Btn();  // the menu asks, handing its own payout
        AdEngine::videoRewardReady = true;
        game().Frame();
        const std::string label = Text(std::string(kReward) + "/Panel/WatchVideoReward_Text");
        (label == "+50" ? fifty : one) += 1;
        EXPECT_TRUE(label == "+50" || label == "+1") << label;
    }
    EXPECT_GT(fifty, 150);
    EXPECT_GT(one, 150);
}

// A watched video pays what its asker handed when it asked, once, for a purpose from 1 to 6; the caller
// itself knows none of the rewards.
TEST_F(VideoDispatchTest, EachPurposePaysItsAskersOwnPayoutOnce) {
    OnTheMap({3});
    struct Case {
        int purpose;
        int paid;
        int purposeAfter;
    };
    const Case cases[] = {
        {1, 1, 0},
        {2, 1, 0},
        {3, 1, 0},
        {4, 1, 0},
        {5, 1, 0},
        {6, 1, 0},
        // No purpose, or an unknown one: nothing, and the purpose stays.
        {0, 0, 0},
        {7, 0, 7},
    };
    const int coins = Data().LoadTotalCoin(), caps = Data().LoadTotalGems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        int paid = 0;
        quorvel_engine::WatchVideo_Reward = c.purpose;
        Caller().AskVideo([&paid] { ++paid; });
        game().Advance(1);
        EXPECT_FALSE(AdEngine::videoRewardReady);
        EXPECT_EQ(paid, c.paid);
        EXPECT_FALSE(Shown(kReward));  // no reward of the menu's: it did not ask
        EXPECT_EQ(Data().LoadTotalCoin(), coins);
        EXPECT_EQ(Data().LoadTotalGems(), caps);
        EXPECT_EQ(quorvel_engine::WatchVideo_Reward, c.purposeAfter);
        quorvel_engine::WatchVideo_Reward = 0;
        Caller().AskVideo({});  // nothing left to pay for the next case
        game().Advance(1);
    }
}

TEST_F(VideoDispatchTest, AVideoThatEndsAfterTheScreenChangedPaysOnTheScreenThenLoadedOrNotAtAll) {
    OnTheMap({3});
    game().ads().slot.Script(ads_test::kSlotVideo, {.latency = 0.5});
    // Asked for on the menu, the menu left for a level before the network answers.
    game().Tap(kVideoButton);
    AccessVariables::SetLevel(10);
    game().world().LoadScreen(screens::kWorkStart);
    game().Advance(2);
    ASSERT_EQ(Screen(), screens::kWorkStart);
    // The level has no receiver for the menu's video: nothing paid, nothing broken, the purpose cleared.
    EXPECT_FALSE(AdEngine::videoRewardReady);
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 0);
    EXPECT_FALSE(game().ads().screen.holdsGame());
    EXPECT_FALSE(Shown(ads_test::kLoadingPrompt));
}

TEST_F(VideoDispatchTest, OfflineTheMenusVideoButtonsLeadToTheSorryPrompt) {
    OnTheMap();
    game().device().reach = engine::Reachability::NotReachable;
    for (const char* button : {kVideoButton, "Canvas/watch_video_prompt/Panel/Watch_Btn"}) {
        SCOPED_TRACE(button);
        if (std::string(button).find("watch_video_prompt") != std::string::npos) Hub().watch_video_called();
        game().Frames(30);
        game().Tap(button);
        game().Frame();
        EXPECT_TRUE(Shown(ads_test::kSorryPrompt));
        EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 1);
        game().Tap("AdCanvas/AdSorryPrompt/AdPanel/SorryOk_Btn");
        game().Frame();
        EXPECT_FALSE(Shown(ads_test::kSorryPrompt));
    }
    // The menu's back key closes it too.
    game().Tap(kVideoButton);
    game().Frame();
    ASSERT_TRUE(Shown(ads_test::kSorryPrompt));
    game().PressBack();
    game().Frame();
    EXPECT_FALSE(Shown(ads_test::kSorryPrompt));
    EXPECT_TRUE(ads_test::Asked(game().ads().journal).empty());
}

}  // namespace
}  // namespace menu_test
