// The first screen and its hand-over: consent on the first run, the menu two seconds after every later
// start, the splash hidden even where the platform cannot, and the start flag set once per run.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "menu/MenuFixture.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace menu_test {
namespace {

constexpr char kPrompt[] = "Canvas/PrivacyPolicy_Prompt";
constexpr char kAccept[] = "Canvas/PrivacyPolicy_Prompt/Panel/Accept_Btn";

using StartUp = MenuTest;

TEST_F(StartUp, AFirstRunAsksForConsentAfterTwoSecondsAndTheMenuFollowsTheAccept) {
    game().Load(screens::kFirstScreen);
    // Both keys exist as false before anything is pressed; the splash stays 2 seconds.
    EXPECT_EQ(Stored("ispolicy_accept", -1), 0);
    EXPECT_EQ(Stored("RateUs", -1), 0);
    game().Advance(1.95);
    EXPECT_FALSE(Shown(kPrompt));
    EXPECT_EQ(game().device().splashHides, 0);
    game().Advance(0.1);
    EXPECT_TRUE(Shown(kPrompt));
    EXPECT_EQ(game().device().splashHides, 1);
    EXPECT_EQ(Screen(), screens::kFirstScreen);
    // Waiting changes nothing: the screen waits for the accept.
    game().Advance(5);
    EXPECT_EQ(Screen(), screens::kFirstScreen);

    game().Tap(kAccept);
    EXPECT_EQ(Stored("ispolicy_accept"), 1) << "stored at the press, before the prompt has closed";
    game().Tap(kAccept);  // a second press while it closes loads nothing twice
    game().Advance(0.35);
    EXPECT_EQ(Screen(), screens::kFirstScreen);
    game().AdvanceUntil([this] { return Screen() == screens::kMainMenu; }, 0.1);
    const engine::Ref<MainMenu> hub(&Hub());
    game().Advance(1);
    EXPECT_TRUE(hub) << "the menu was loaded once";
}

TEST_F(StartUp, ALaterRunReachesTheMenuTwoSecondsAfterStartWithoutThePrompt) {
    game().prefs().SetInt("ispolicy_accept", 1);
    game().prefs().SetInt("RateUs", 1);
    game().Load(screens::kFirstScreen);
    EXPECT_TRUE(quorvel_engine::RateUs);
    EXPECT_FALSE(AdEngine::_instance->is_banner);
    game().Advance(1.95);
    EXPECT_EQ(Screen(), screens::kFirstScreen);
    EXPECT_FALSE(Shown(kPrompt));
    game().Advance(0.1);
    EXPECT_EQ(Screen(), screens::kMainMenu);
    EXPECT_EQ(game().device().splashHides, 1);
    EXPECT_EQ(Stored("RateUs"), 1);
}

TEST_F(StartUp, APlatformThatCannotHideItsSplashStillHandsOver) {
    for (const bool consent : {false, true}) {
        testing_support::HeadlessGame run;
        run.device().splashFails = true;
        run.prefs().SetInt("ispolicy_accept", consent ? 1 : 0);
        run.Load(screens::kFirstScreen);
        run.Advance(2.05);
        EXPECT_EQ(run.device().splashHides, 1);
        if (consent)
            EXPECT_EQ(run.world().screenName(), screens::kMainMenu);
        else
            EXPECT_NE(run.Find(kPrompt), nullptr);
        bool logged = false;
        for (const auto& line : engine::Debug::Lines())
            logged = logged || line.text.find("splash") != std::string::npos;
        EXPECT_TRUE(logged) << "consent " << consent;
    }
}

// The consent is written to the save file in the frame of the press: a run that ends during the prompt's
// closing starts in the menu next time.
TEST_F(StartUp, ARunEndedDuringThePromptsClosingStartsInTheMenuNextTime) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmorra-consent-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::FilePrefs store(dir / "prefs.txt");
        testing_support::HeadlessGame run(1, store);
        run.Load(screens::kFirstScreen);
        run.Advance(2.05);
        run.Tap(kAccept);
        run.Advance(0.2);
        EXPECT_EQ(run.world().screenName(), screens::kFirstScreen);
    }  // the program ends here, 0.2 s into the closing
    {
        engine::FilePrefs store(dir / "prefs.txt");
        testing_support::HeadlessGame run(1, store);
        run.Load(screens::kFirstScreen);
        run.Advance(2.05);
        EXPECT_EQ(run.Find(kPrompt), nullptr);
        EXPECT_EQ(run.world().screenName(), screens::kMainMenu);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(StartUp, TheStartFlagIsSetOncePerRun) {
    EXPECT_FALSE(quorvel_engine::isReset);
    game().prefs().SetInt("ispolicy_accept", 1);
    game().Load(screens::kFirstScreen);
    EXPECT_TRUE(quorvel_engine::isReset);
    // The map's van reads and clears it the first time it is made after start-up.
    quorvel_engine::isReset = false;
    game().Advance(2.05);
    ASSERT_EQ(Screen(), screens::kMainMenu);
    AccessVariables::SetLevel(3);
    game().Load(screens::kWorkStart);
    GameData::isNextLevel = true;
    game().Load(screens::kMainMenu);
    game().Advance(1);
    EXPECT_FALSE(quorvel_engine::isReset) << "returning to the menu in the same run";
    // A new run sets it again.
    testing_support::HeadlessGame next;
    next.Load(screens::kFirstScreen);
    EXPECT_TRUE(quorvel_engine::isReset);
}

// A run that begins at a later screen (every kitchen and level test, the benchmarks, the play command's
// --level) has the persistent objects without the hand-over.
TEST_F(StartUp, ARunStartedAtALaterScreenStaysThere) {
    game().prefs().SetInt("ispolicy_accept", 1);
    game().Load(screens::kRunStart);
    EXPECT_NE(game().Find("Engine"), nullptr);
    EXPECT_NE(game().Find("GameData/ItemPrice"), nullptr);
    AccessVariables::SetLevel(5);
    game().Load(screens::kWorkStart);
    game().Advance(5);
    EXPECT_EQ(Screen(), screens::kWorkStart);
    EXPECT_EQ(game().device().splashHides, 0);
}

}  // namespace
}  // namespace menu_test
