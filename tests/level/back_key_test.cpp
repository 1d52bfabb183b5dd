// The back key in the kitchen over every prompt and panel of the HUD: what is drawn on top closes the
// way its own close control closes it, and nothing behind it; what has no close control (the task
// prompt, the continue offer, the results, a loading bar) keeps the key. Afterwards a tap on a control
// the player sees still reaches it.
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "kitchen/CustomerDown.h"
#include "level/BoosterHandler.h"
#include "level/LevelFixture.h"

namespace level_test {
namespace {

// A level with the booster button and no lesson.
constexpr int kLevel = 10;
constexpr char kTask[] = "Canvas/LevelTask_Prompt2";  // no premium ingredients chosen
constexpr char kPause[] = "Canvas/Pause_Prompt";
constexpr char kPauseButton[] = "Canvas/Pause_btn";
constexpr char kBoosters[] = "Canvas/Booster_Prompt";
constexpr char kBoosterButton[] = "Canvas/Booster_Btn_Image";
constexpr char kInfo[] = "Canvas/Booster_Prompt/Panel/Info_Prompt";
constexpr char kFailed[] = "Canvas/PurchaseFail_prompt";
constexpr char kBoard[] = "Canvas/Recipe_Prompt";
constexpr char kOffer[] = "Canvas/WatchVideo_Prompt";
constexpr char kResults[] = "Canvas/LevelComplete";
const std::string kPanel = std::string(kBoosters) + "/Panel/";

class BackKeyTest : public LevelTest {
protected:
    // The level afresh, its task prompt open, with no coins or caps to buy a booster (and not paused by
    // the case before).
    void Fresh() {
        engine::Time::SetTimeScale(1);
        AccessVariables::isGamePause = false;
        game.prefs().SetInt("Tutorial_Level_9", 1);
        game.prefs().SetInt("TotalCoin", 0);
        game.prefs().SetInt("TotalGems", 0);
        Play(kLevel);
    }
    void SetUp() override {
        LevelTest::SetUp();
        Fresh();
    }
    void Open(const std::string& step) {
        if (step == "play") {
            CloseTask();
        } else if (step == "pause") {
            game.Tap(kPauseButton);
        } else if (step == "boosters") {
            game.Tap(kBoosterButton);
        } else if (step == "info") {
            game.Tap(kPanel + "NeverBurn/Info_Btn");
        } else if (step == "purchase failed") {  // no coins for Never Burn
            game.Tap(kPanel + "NeverBurn");
            game.Tap(kPanel + "NeverBurn/SubPrompt/Buy_btn");
        } else if (step == "board") {  // the first customer's order bubble
            auto seated = [this] {
                for (engine::Object* o : game.world().FindAllWithTag("customer"))
                    if (engine::Object* bubble = o->Find("Order/Recipe");
                        bubble && bubble->activeInHierarchy())
                        return bubble;
                return static_cast<engine::Object*>(nullptr);
            };
            game.AdvanceUntil([&] { return seated() != nullptr; }, 30);
            game.TapAt(game.world().ui().ScreenPointOf(*seated()));
        } else if (step == "sorry") {
            AdEngine::OnSorryPrompt.Raise();
        } else if (step == "end") {
            EndPlay(5000);
            WaitForResults();
        } else if (step == "continue offer") {
            Hud().WatchVideo_Prompt->SetActive(true);
        } else {
            FAIL() << "no step " << step;
        }
        game.Advance(1);
    }
};

TEST_F(BackKeyTest, TheKeyClosesWhatIsOnTopOnlyAndEveryControlInSightStillAnswers) {
    struct Case {
        const char* what;
        std::vector<std::string> open;
        std::vector<std::string> closed;  // hidden after one press
        std::vector<std::string> stays;   // still shown
        std::string tap;                  // a control in sight, tapped afterwards
        std::string tapShows;             // what that tap opens
    };
    const Case cases[] = {
        {"the task prompt: its only button starts the level",
         {},
         {},
         {kTask},
         std::string(kTask) + "/Panel/Play_Btn",
         kPauseButton},
        {"the pause prompt resumes", {"play", "pause"}, {kPause}, {}, kBoosterButton, kBoosters},
        {"the booster panel", {"play", "boosters"}, {kBoosters}, {}, kPauseButton, kPause},
        {"a booster's info over the panel",
         {"play", "boosters", "info"},
         {kInfo},
         {kBoosters},
         kPanel + "FastCooking/Info_Btn",
         kInfo},
        {"the purchase-failed prompt over the panel",
         {"play", "boosters", "purchase failed"},
         {kFailed},
         {kBoosters},
         kPanel + "FastCooking/Info_Btn",
         kInfo},
        {"the recipe board", {"play", "board"}, {kBoard}, {}, kPauseButton, kPause},
        {"the ads' sorry prompt", {"play", "sorry"}, {ads_test::kSorryPrompt}, {}, kPauseButton, kPause},
        {"the ads' sorry prompt over the booster panel",
         {"play", "boosters", "sorry"},
         {ads_test::kSorryPrompt},
         {kBoosters},
         kPanel + "FastCooking/Info_Btn",
         kInfo},
        {"the results wait for a choice", {"play", "end"}, {}, {kResults}, "", ""},
        {"the continue offer waits for a choice", {"play", "continue offer"}, {}, {kOffer}, "", ""},
        {"the booster panel over the continue offer stays",
         {"play", "boosters", "continue offer"},
         {},
         {kBoosters, kOffer},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        for (const std::string& step : c.open) Open(step);
        for (const std::string& path : c.closed) ASSERT_TRUE(Active(path)) << path << " opened";
        for (const std::string& path : c.stays) ASSERT_TRUE(Active(path)) << path;
        game.PressBack();
        for (const std::string& path : c.closed) EXPECT_FALSE(Active(path)) << path;
        for (const std::string& path : c.stays) EXPECT_TRUE(Active(path)) << path;
        if (c.tap.empty()) continue;
        EXPECT_FALSE(Active(c.tapShows)) << c.tapShows;
        game.Tap(c.tap);
        game.Advance(0.5);
        EXPECT_TRUE(Active(c.tapShows)) << "the tap on " << c.tap << " was taken by something hidden";
    }
}

// Closed by the key, the booster panel and the prompts over it leave the level as their close buttons
// do: the panel's flags cleared and play going on, the failed purchase's flags as they were.
TEST_F(BackKeyTest, ThePanelsClosedByTheKeyLeaveTheFlagsAsTheirCloseButtonsDo) {
    Open("play");
    Open("boosters");
    Open("purchase failed");
    ASSERT_TRUE(Hud().isPrompt);
    game.PressBack();
    EXPECT_FALSE(Active(kFailed)) << "at once, without the clip";
    EXPECT_TRUE(Hud().IsBooterPrompt);
    EXPECT_TRUE(Hud().isPrompt);
    game.PressBack();
    EXPECT_FALSE(Active(kBoosters));
    EXPECT_FALSE(Hud().IsBooterPrompt);
    EXPECT_FALSE(Hud().isPrompt);
    // Nothing is open now: the key leaves the level alone.
    game.PressBack();
    EXPECT_FALSE(Active(kPause));
    EXPECT_TRUE(AccessVariables::isGamePlay);
}

// Held, the key closes one thing a frame, top down.
TEST_F(BackKeyTest, HeldTheKeyClosesOneThingAFrame) {
    for (const char* step : {"play", "board", "boosters", "info"}) Open(step);
    const std::vector<std::string> order = {kInfo, kBoosters, kBoard};
    game.HoldBack(true);
    for (std::size_t k = 0; k < order.size(); ++k) {
        game.Frame();
        for (std::size_t j = 0; j < order.size(); ++j)
            EXPECT_EQ(Active(order[j]), j > k) << "frame " << k + 1 << ": " << order[j];
    }
    game.Frames(3);
    game.HoldBack(false);
    EXPECT_FALSE(Active(kPause));
}

}  // namespace
}  // namespace level_test
