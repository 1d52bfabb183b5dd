// The back key over every prompt, panel and drop-down of the menu and the store: what is drawn on top
// closes the way its own close control closes it, and nothing behind it; with nothing open a press on
// the level screen asks whether to leave; what has no close control keeps the key. Afterwards a tap on
// a control the player sees still reaches it.
#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdEngine.h"
#include "ads/AdsFixture.h"
#include "ads/VideoAdCalling.h"
#include "data/LocalDate.h"
#include "store/StoreFixture.h"
#include "support/ScriptedPlayer.h"

namespace menu_test {
namespace {

using store_test::kPanel;
using store_test::kStore;
using S = StoreHandler;

constexpr char kExit[] = "Canvas/Exit_Prompt";
constexpr char kMap[] = "Canvas/LevelScreen";
constexpr char kDropDown[] = "Canvas/Setting_Prompt/BG";
constexpr char kGear[] = "Canvas/Setting_Prompt/Setting_Btn";
constexpr char kLevelPrompt[] = "Canvas/LevelPlay_Prompt";
constexpr char kBuyPrompt[] = "Canvas/MachineBuy_Prompt";
constexpr char kPrivacy[] = "Canvas/PrivacyPolicy_Prompt";
constexpr char kAchievements[] = "Canvas/Achivement_Prompt";
constexpr char kBook[] = "Canvas/RecipeBook";
constexpr char kDaily[] = "Canvas/DailyReward_Prompt";
constexpr char kOffer[] = "Canvas/watch_video_prompt";
constexpr char kReward[] = "Canvas/WatchVideoReward_Prompt";
constexpr char kRateUs[] = "Canvas/rate_us_prompt_new";
constexpr char kForm[] = "Canvas/rate_us_Feedback_prompt";
const std::string kConfirm = std::string(kPanel) + "/Confirmation_Prompt";
const std::string kShortage = std::string(kPanel) + "/CurrencyPurchase_Prompt";
const std::string kCardBuy = std::string(kPanel) + "/CardPurchase_Prompt";
const std::string kCardConvert = std::string(kPanel) + "/CardConfirmation_Prompt";
const std::string kBoosterCards = std::string(kPanel) + "/BoosterPurchase_Prompt";

class BackKeyTest : public store_test::StoreTest {
protected:
    // One step of opening, through the game's own controls where there are some.
    void Open(const std::string& step) {
        if (step == "exit") {
            game().PressBack();
        } else if (step == "drop-down") {
            game().Tap(kGear);
        } else if (step == "privacy") {
            game().Tap(std::string(kDropDown) + "/Privacy_Btn");
        } else if (step == "level") {
            ChooseOnMap(3);
        } else if (step == "level 3's win") {
            WinLevelThreeThenNext();
        } else if (step == "chopping board bought") {
            game().Tap(std::string(kBuyPrompt) + "/Panel/Buy_Btn");
            game().Advance(1);
            ChooseOnMap(4);
        } else if (step == "machine-buy closed") {
            game().Tap(std::string(kBuyPrompt) + "/Panel/Close_Btn");
        } else if (step == "machine-buy") {
            ChooseOnMap(2);  // the oven is not owned
        } else if (step == "machine-buy's store") {
            game().Tap(std::string(kBuyPrompt) + "/Panel/GetIt_Btn");
        } else if (step == "premium store") {  // an ingredient of the level prompt without stock
            game().Tap(std::string(kLevelPrompt) + "/Panel/Premium/Slot_1");
        } else if (step == "store") {
            game().Tap("Canvas/Setting_Prompt/Store_Btn");
        } else if (step.rfind("tab ", 0) == 0) {
            OpenTab(step.substr(4));
        } else if (step == "confirm") {  // a premium egg for 3 of the 5 caps
            game().Click(Item(S::Store_Primium, 1) + "/Buy_Btn");
        } else if (step == "shortage") {  // the egg's upgrade, dearer than the 500 coins
            game().Click(Item(S::Store_Food, 1) + "/Buy_Btn");
        } else if (step == "card purchase") {  // no egg cards to convert
            game().Click(Item(S::Store_Primium, 1) + "/SubPrompt/Convert_Btn");
        } else if (step == "card convert") {
            game().prefs().SetInt("3", 40);
            OpenTab("Primimum");
            game().Click(Item(S::Store_Primium, 1) + "/SubPrompt/Convert_Btn");
        } else if (step == "booster cards") {  // no Never Burn cards
            game().Click(Item(S::Store_Boosters, 1) + "/SubPrompt/Convert_Btn");
        } else if (step == "achievements") {
            game().Tap("Canvas/Setting_Prompt/Achivement_Btn");
        } else if (step == "book") {
            game().prefs().SetInt("isBookTutorial", 0);  // its lesson seen before
            game().Tap("Canvas/Setting_Prompt/Book_Btn");
        } else if (step == "first book") {
            game().Tap("Canvas/Setting_Prompt/Book_Btn");
        } else if (step == "daily reward") {
            // The day after the last claim, as the title's end finds it.
            const localdate::Date today = localdate::Today(game().device());
            const localdate::Date yesterday = localdate::CivilFromDays(localdate::DaysFromCivil(today) - 1);
            game().prefs().SetString("LastClaimDate", localdate::EncodeDay(yesterday, game().device()));
            Hub().DailyReward_Handler();
        } else if (step == "claim") {
            game().Click(std::string(kDaily) + "/Panel/Rewards/Reward_1/ChooseBtn");
        } else if (step == "video offer") {
            VideoAdCalling::is_reward_btn = true;
            Hub().watch_video_called();
        } else if (step == "video reward") {
            Hub().WatchVideo_Reward(50);
        } else if (step == "rate-us") {
            game().Tap("Canvas/Setting_Prompt/Rate_Us_Btn");
        } else if (step == "feedback") {
            game().Tap(std::string(kRateUs) + "/BG/1");
            game().Tap(std::string(kRateUs) + "/BG/Rate_Btn");
        } else if (step == "sorry") {
            AdEngine::OnSorryPrompt.Raise();
        } else if (step == "ad loading") {
            AdEngine::OnLoadingAd.Raise();
        } else {
            FAIL() << "no step " << step;
        }
        game().Advance(2);  // opening clips, a claimed card's flight
    }

    // A player whose lessons are done up to level 3's (level 4's still to come) plays level 3 from the
    // map to its win and presses NEXT: back on the map, the van drives on to level 4, whose lesson starts
    // and whose chopping board is not owned yet.
    void WinLevelThreeThenNext() {
        game().prefs().SetInt("Tutorial_Level_4", 0);
        game().prefs().SetInt("TotalLevel_Complete", 2);
        ChooseOnMap(3);
        game().Tap(std::string(kLevelPrompt) + "/Panel/Play_Btn");
        game().AdvanceUntil([this] { return Screen() == screens::kWorkStart; }, 10);
        game().Advance(0.1);
        game().Tap("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
        game().Advance(0.6);
        testing_support::ScriptedPlayer player(game().world());
        ASSERT_TRUE(player.PlayToTheEnd(300));
        const char* next = "Canvas/LevelComplete/Panel/LevelComplete_Next_Btn";
        game().AdvanceUntil([this, next] { return Shown(next); }, 30);
        game().Advance(4);  // the panel's counting and cards
        ASSERT_EQ(Stored("TotalLevel_Complete"), 3) << "level 3 won";
        game().Tap(next);
        game().AdvanceUntil([this] { return Screen() == screens::kMainMenu; }, 10);
        game().AdvanceUntil([this] { return Shown(kBuyPrompt); }, 10);
        EXPECT_TRUE(MainMenu::isTutorial) << "level 4's lesson has begun";
        EXPECT_FALSE(Shown("Canvas/Tutorial_Prompt")) << "and shows nothing in the menu";
    }
};

TEST_F(BackKeyTest, TheKeyClosesWhatIsOnTopOnlyAndEveryControlInSightStillAnswers) {
    struct Case {
        const char* what;
        std::vector<std::string> open;
        std::vector<std::string> closed;  // hidden after one press
        std::vector<std::string> stays;   // shown after it (the map shown again)
        std::string tap;                  // a control in sight, tapped afterwards
        std::string tapShows;             // what that tap opens
    };
    const std::string storeTab = std::string(kPanel) + "/Tabs/Cards_Btn1";
    const std::string cardsList = store_test::kCarousel + "/CardsStore_List";
    const Case cases[] = {
        {"nothing open: the exit prompt", {}, {}, {kExit, kMap}, "", ""},
        {"the exit prompt", {"exit"}, {kExit}, {kMap}, kGear, kDropDown},
        {"the settings drop-down", {"drop-down"}, {kDropDown}, {kMap}, kGear, kDropDown},
        {"the privacy view over the drop-down", {"drop-down", "privacy"}, {kPrivacy}, {kDropDown}, "", ""},
        {"the level prompt", {"level"}, {kLevelPrompt}, {kMap}, kGear, kDropDown},
        {"the machine-buy prompt", {"machine-buy"}, {kBuyPrompt}, {kMap}, kGear, kDropDown},
        // Level 4's lesson has begun, but shows nothing in the menu.
        {"after level 3's win: the chopping board's prompt", {"level 3's win"}, {kBuyPrompt}, {kMap}, "", ""},
        {"after level 3's win: level 4's prompt, which ends the lesson as its close does",
         {"level 3's win", "chopping board bought"},
         {kLevelPrompt},
         {kMap},
         kGear,
         kDropDown},
        {"after level 3's win: the map, nothing open",
         {"level 3's win", "machine-buy closed"},
         {},
         {kExit, kMap},
         "",
         ""},
        {"the store", {"store"}, {kStore}, {kMap}, kGear, kDropDown},
        {"the store over the level prompt", {"level", "premium store"}, {kStore}, {kLevelPrompt}, "", ""},
        {"the store from the machine-buy prompt",
         {"machine-buy", "machine-buy's store"},
         {kStore},
         {kMap},
         kGear,
         kDropDown},
        {"the store's confirmation",
         {"store", "tab Primimum", "confirm"},
         {kConfirm},
         {kStore},
         storeTab,
         cardsList},
        {"the store's shortage prompt",
         {"store", "tab Food", "shortage"},
         {kShortage},
         {kStore},
         storeTab,
         cardsList},
        {"the store's more-cards prompt",
         {"store", "tab Primimum", "card purchase"},
         {kCardBuy},
         {kStore},
         storeTab,
         cardsList},
        {"the store's conversion prompt",
         {"store", "card convert"},
         {kCardConvert},
         {kStore},
         storeTab,
         cardsList},
        {"the store's booster-cards prompt",
         {"store", "tab Booster", "booster cards"},
         {kBoosterCards},
         {kStore},
         storeTab,
         cardsList},
        {"the achievements", {"achievements"}, {kAchievements}, {kMap}, kGear, kDropDown},
        {"the recipe book", {"book"}, {kBook}, {kMap}, kGear, kDropDown},
        {"the recipe book's first opening: its lesson keeps the key", {"first book"}, {}, {kBook}, "", ""},
        {"the daily reward before a card is taken has no close",
         {"daily reward"},
         {},
         {kDaily},
         std::string(kDaily) + "/Panel/Rewards/Reward_1/ChooseBtn",
         std::string(kDaily) + "/Panel/Close_Btn"},
        {"the daily reward after a card is taken: its close offers the free video",
         {"daily reward", "claim"},
         {kDaily},
         {kOffer},
         "",
         ""},
        {"the free-video offer", {"video offer"}, {kOffer}, {kMap}, kGear, kDropDown},
        {"the video's reward waits for its claim", {"video reward"}, {}, {kReward}, "", ""},
        {"the rate-us prompt", {"rate-us"}, {kRateUs}, {kMap}, kGear, kDropDown},
        {"the feedback form over the rate-us prompt", {"rate-us", "feedback"}, {kForm}, {kRateUs}, "", ""},
        {"the ads' sorry prompt", {"sorry"}, {ads_test::kSorryPrompt}, {kMap}, kGear, kDropDown},
        {"the ads' sorry prompt over the store",
         {"store", "sorry"},
         {ads_test::kSorryPrompt},
         {kStore},
         "",
         ""},
        {"the video's loading bar has no close", {"ad loading"}, {}, {ads_test::kLoadingPrompt}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        OnTheMap();
        for (const std::string& step : c.open) Open(step);
        for (const std::string& path : c.closed) ASSERT_TRUE(Shown(path)) << path << " opened";
        game().PressBack();
        for (const std::string& path : c.closed) EXPECT_FALSE(Shown(path)) << path;
        for (const std::string& path : c.stays) EXPECT_TRUE(Shown(path)) << path;
        if (std::find(c.stays.begin(), c.stays.end(), kExit) == c.stays.end()) {
            EXPECT_FALSE(Shown(kExit)) << "nothing behind asks to leave";
        }
        if (c.tap.empty()) continue;
        EXPECT_FALSE(Shown(c.tapShows)) << c.tapShows;
        game().Tap(c.tap);
        game().Advance(2);
        EXPECT_TRUE(Shown(c.tapShows)) << "the tap on " << c.tap << " was taken by something hidden";
    }
}

// A second press goes on to what was under the first: one thing a press, top down.
TEST_F(BackKeyTest, PressesCloseOneThingEachFromTheTopDown) {
    struct Case {
        const char* what;
        std::vector<std::string> open;
        std::vector<std::string> order;  // what each press closes
    };
    const Case cases[] = {
        {"privacy, then the drop-down", {"drop-down", "privacy"}, {kPrivacy, kDropDown}},
        {"the store's prompt, the store, then the level prompt",
         {"level", "premium store", "tab Food", "shortage"},
         {kShortage, kStore, kLevelPrompt}},
        {"the form, then the rate-us prompt", {"rate-us", "feedback"}, {kForm, kRateUs}},
        {"the store over the drop-down", {"drop-down", "store"}, {kStore, kDropDown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        OnTheMap();
        for (const std::string& step : c.open) Open(step);
        for (std::size_t k = 0; k < c.order.size(); ++k) {
            game().PressBack();
            for (std::size_t j = 0; j < c.order.size(); ++j)
                EXPECT_EQ(Shown(c.order[j]), j > k) << "press " << k + 1 << ": " << c.order[j];
        }
        EXPECT_FALSE(Shown(kExit));
        game().PressBack();
        EXPECT_TRUE(Shown(kExit)) << "only now is nothing open";
    }
}

// Held, the key closes one thing a frame and then stops; it never asks to leave.
TEST_F(BackKeyTest, HeldTheKeyClosesOneThingAFrameAndNeverOpensTheExitPrompt) {
    OnTheMap();
    for (const char* step : {"level", "premium store", "tab Food", "shortage"}) Open(step);
    game().HoldBack(true);
    const std::vector<std::string> order = {kShortage, kStore, kLevelPrompt};
    for (std::size_t k = 0; k < order.size(); ++k) {
        game().Frame();
        for (std::size_t j = 0; j < order.size(); ++j)
            EXPECT_EQ(Shown(order[j]), j > k) << "frame " << k + 1 << ": " << order[j];
    }
    game().Frames(5);
    game().HoldBack(false);
    game().Frame();
    EXPECT_FALSE(Shown(kExit));
    EXPECT_TRUE(Shown(kMap));
}

// The store's own prompt closes by its own close: it is gone when the store opens again, and the
// store's prices still follow the stored upgrades when the store closes after it.
TEST_F(BackKeyTest, AStorePromptClosedByTheKeyDoesNotComeBackWithTheStore) {
    OnTheMap();
    for (const char* step : {"store", "tab Food", "shortage"}) Open(step);
    game().PressBack();
    EXPECT_FALSE(Shown(kShortage));
    game().PressBack();
    EXPECT_FALSE(Shown(kStore));
    Open("store");
    EXPECT_FALSE(Shown(kShortage));
    EXPECT_EQ(Store().store, S::Store_Utensil);
    // Nor does one left open when the store was closed by its own button.
    Open("tab Food");
    Open("shortage");
    ASSERT_TRUE(Shown(kShortage));
    game().Click(std::string(kPanel) + "/Close_Btn");
    game().Advance(1);
    ASSERT_FALSE(Shown(kStore));
    Open("store");
    EXPECT_FALSE(Shown(kShortage));
    // The item's buy button asks again from the start.
    Open("tab Food");
    Open("shortage");
    EXPECT_TRUE(Shown(kShortage));
}

// The drop-down closed by the key is closed for the gear too: its next tap opens it again.
TEST_F(BackKeyTest, TheGearOpensTheDropDownAgainAfterTheKeyClosedIt) {
    OnTheMap();
    Open("drop-down");
    game().PressBack();
    ASSERT_FALSE(Shown(kDropDown));
    game().Tap(kGear);
    EXPECT_TRUE(Shown(kDropDown));
    game().Tap(kGear);
    EXPECT_FALSE(Shown(kDropDown));
}

// The daily reward closed by the key offers the free video, as its close button does.
TEST_F(BackKeyTest, TheDailyRewardClosedByTheKeyOffersTheFreeVideo) {
    OnTheMap();
    VideoAdCalling::is_reward_btn = true;
    Open("daily reward");
    Open("claim");
    game().audio().Clear();
    game().PressBack();
    EXPECT_FALSE(Shown(kDaily)) << "at once";
    EXPECT_TRUE(Shown(kOffer));
    EXPECT_EQ(Sounds("CloseButton"), 1);
    game().PressBack();
    EXPECT_FALSE(Shown(kOffer));
    EXPECT_FALSE(Shown(kExit));
}

// While a lesson's overlay is on screen the key does nothing, so no step is left waiting for a control
// the key took away.
TEST_F(BackKeyTest, ALessonsOverlayKeepsTheKey) {
    OnTheMap();
    Open("level");
    Hub().Tutorial_Prompt->SetActive(true);
    game().PressBack();
    EXPECT_TRUE(Shown(kLevelPrompt));
    EXPECT_FALSE(Shown(kExit));
    Hub().Tutorial_Prompt->SetActive(false);
    game().PressBack();
    EXPECT_FALSE(Shown(kLevelPrompt));
}

}  // namespace
}  // namespace menu_test
