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
    OnTheMap();
    int fifty = 0, one = 0;
    for (int i = 0; i < 400; ++i) {
        quorvel_engine::WatchVideo_Reward = 1;
        AdEngine::videoRewardReady = true;
        game().Frame();
        const std::string label = Text(std::string(kReward) + "/Panel/WatchVideoReward_Text");
        (label == "+50" ? fifty : one) += 1;
        EXPECT_TRUE(label == "+50" || label == "+1") << label;
    }
    EXPECT_GT(fifty, 150);
    EXPECT_GT(one, 150);
}

TEST_F(VideoDispatchTest, EachPurposeGoesToItsReceiverOnceAndNoneElsewhere) {
    OnTheMap({3});
    struct Case {
        int purpose;
        bool menuReward;
        int purposeAfter;
    };
    const Case cases[] = {
        {1, true, 0},
        // The level's receivers are not on the menu: dropped, the purpose cleared all the same.
        {2, false, 0},
        {3, false, 0},
        {6, false, 0},
        // No purpose, or an unknown one: nothing, and the purpose stays.
        {0, false, 0},
        {7, false, 7},
    };
    const int coins = Data().LoadTotalCoin(), caps = Data().LoadTotalGems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        Hub().WatchVideoReward_Prompt->SetActive(false);
        quorvel_engine::WatchVideo_Reward = c.purpose;
        Caller().onVideoAddCalling();
        game().Advance(1);
        EXPECT_FALSE(AdEngine::videoRewardReady);
        EXPECT_EQ(Shown(kReward), c.menuReward);
        EXPECT_EQ(Data().LoadTotalCoin(), coins);  // the menu's reward is paid by its claim
        EXPECT_EQ(Data().LoadTotalGems(), caps);
        EXPECT_EQ(quorvel_engine::WatchVideo_Reward, c.purposeAfter);
    }
}

TEST_F(VideoDispatchTest, AVideoThatEndsAfterTheScreenChangedPaysOnTheScreenThenLoadedOrNotAtAll) {
    OnTheMap({3});
    game().ads().slot.Script(ads_test::kSlotVideo, {.latency = 0.5});
    // Asked for on the menu, the menu left for a level before the network answers.
    game().Tap(kVideoButton);
    AccessVariables::LevelValue = 10;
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
