// The ad prompts on their persistent canvas: each switched by its event, the loading prompts' 15-second
// bars on the game's time, the sorry prompt's OK button, a second holder beside the first, and a canvas
// that the screens' own "Canvas" lookups never find.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdLoading.h"
#include "ads/VideoAdCalling.h"
#include "platform/UI.h"
#include "screens/AdObjects.h"
#include "screens/MainMenuScreen.h"

namespace {

using ads_test::AdsTest;

class PromptsTest : public AdsTest {
protected:
    void SetUp() override { Start(); }
    bool Shown(const char* path) { return game.Find(path) != nullptr; }
    LoadingAd& Bar() { return *AdLoading::instance->LoadingPrompt->Get<LoadingAd>(); }
    std::string Percentage() { return Bar().PERCENTAGE->text; }
};

TEST_F(PromptsTest, EachEventSwitchesItsPrompt) {
    struct Case {
        engine::Event<>* event;
        const char* prompt;
        bool on;
    };
    const Case cases[] = {
        {&AdEngine::OnLoadingAd, ads_test::kLoadingPrompt, true},
        {&AdEngine::OnAdLoaded, ads_test::kLoadingPrompt, false},
        {&AdEngine::OnSorryPrompt, ads_test::kSorryPrompt, true},
        {&AdEngine::OnInterLoadingAd, ads_test::kInterLoadingPrompt, true},
        {&AdEngine::OnInterAdLoaded, ads_test::kInterLoadingPrompt, false},
    };
    for (const Case& c : cases) {
        c.event->Raise();
        EXPECT_EQ(Shown(c.prompt), c.on) << c.prompt;
    }
    game.Click("AdCanvas/AdSorryPrompt/AdPanel/SorryOk_Btn");
    EXPECT_FALSE(Shown(ads_test::kSorryPrompt));
    // Offline the interstitial's loading prompt does not open.
    game.device().reach = engine::Reachability::NotReachable;
    AdEngine::OnInterLoadingAd.Raise();
    EXPECT_FALSE(Shown(ads_test::kInterLoadingPrompt));
}

TEST_F(PromptsTest, TheBarFillsInFifteenSecondsOfGameTimeAndClosesItsPrompt) {
    AdEngine::OnLoadingAd.Raise();
    game.Frame();
    EXPECT_EQ(Percentage(), "0%");
    game.Advance(7.5);
    EXPECT_NEAR(Bar().loading->fillAmount(), 0.5f, 0.01f);
    // A paused game (time scale 0) holds the bar.
    game.world().SetTimeScale(0);
    game.Advance(20);
    EXPECT_TRUE(Shown(ads_test::kLoadingPrompt));
    EXPECT_NEAR(Bar().loading->fillAmount(), 0.5f, 0.01f);
    game.world().SetTimeScale(1);
    game.Advance(7.4);
    EXPECT_TRUE(Shown(ads_test::kLoadingPrompt));
    game.Advance(0.2);
    EXPECT_FALSE(Shown(ads_test::kLoadingPrompt));
    EXPECT_EQ(Percentage(), "100%");

    // Closed early by its event, it starts from 0 when it opens again.
    AdEngine::OnLoadingAd.Raise();
    game.Advance(3);
    AdEngine::OnAdLoaded.Raise();
    EXPECT_FALSE(Shown(ads_test::kLoadingPrompt));
    AdEngine::OnLoadingAd.Raise();
    game.Frame();
    EXPECT_EQ(Percentage(), "0%");
    game.Advance(1.5);
    EXPECT_NEAR(Bar().loading->fillAmount(), 0.1f, 0.01f);
    EXPECT_FLOAT_EQ(Bar().startTime, 15);
}

TEST_F(PromptsTest, ASecondHolderSwitchesItsOwnPromptsAndTheFirstStaysTheInstance) {
    AdLoading* first = AdLoading::instance.get();
    ASSERT_NE(first, nullptr);
    engine::World::RegisterScreen("SecondHolder", [](engine::World& w) {
        auto& o = w.Create("SecondHolder");
        auto& holder = o.Add<AdLoading>();
        holder.LoadingPrompt = &w.Create("SecondLoading", &o, false);
    });
    game.Load("SecondHolder");
    game.Frame();
    EXPECT_EQ(AdLoading::instance.get(), first);
    AdEngine::OnLoadingAd.Raise();
    EXPECT_TRUE(Shown(ads_test::kLoadingPrompt));
    EXPECT_TRUE(Shown("SecondHolder/SecondLoading"));
}

TEST_F(PromptsTest, TheScreensCanvasIsFoundByItsNameWhileAPromptShows) {
    screens::RegisterMainMenu();
    game.Load(screens::kMainMenu);
    AdEngine::OnSorryPrompt.Raise();
    ASSERT_TRUE(Shown(ads_test::kSorryPrompt));
    engine::Object* canvas = game.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->Get<VideoAdCalling>(), nullptr);
}

}  // namespace
