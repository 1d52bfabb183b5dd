// The in-level boosters played through the HUD: the booster button and panel, buying with coins and caps,
// the purchase-failed prompt and its daily video offer, using each booster with its fly-in, and what each
// booster then does in the kitchen; the level-9 tutorial steps of the panel.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "kitchen/UtensilHandler.h"
#include "level/BoosterHandler.h"
#include "level/LevelFixture.h"
#include "screens/KitchenBoosters.h"

namespace level_test {
namespace {

// The booster level runs without a tutorial; its pan fries bacon (for kBaconSeconds) into the ordered
// fried bacon.
constexpr int kBoosterLevel = 10;
// BoosterTutorialTest plays this level with the tutorial running: it starts at step 41, so the
// booster button and the panel's rows answer only at their own steps.
constexpr int kTutorialLevel = 9;
// Ids shared by several places: kBacon names the object under Items/, while kFriedBacon and kBurnt
// are what the pan's UtensilContainList holds after the cook and after burning.
constexpr int kBacon = 4, kFriedBacon = 505, kBurnt = 110;
// The full cooking time, measured from the frame the cook starts and without the chef's walk. Fast
// Cooking is expected to bring it down to a tenth, 0.9 s.
constexpr float kBaconSeconds = 9;
// Used as the tolerance for measured times, since a change is noticed only at a frame's end.
constexpr double kFrame = testing_support::HeadlessGame::kFrame;
// Ends in a slash, so a row or control name is appended directly: kPanel + "NeverBurn/Info_Btn".
const std::string kPanel = "Canvas/Booster_Prompt/Panel/";

class BoosterTest : public LevelTest {
protected:
    // The booster level, in play.
    void PlayLevel(int level = kBoosterLevel) {
        // Starts the level and closes the task prompt in one go. A case that has to change
        // something between the two, as DoubleProfitTest does with the first customer's dish,
        // calls Play and CloseTask itself.
        Play(level);
        CloseTask();
    }
    BoosterHandler& Panel() { return Hud().Booster_Prompt->Require<BoosterHandler>(); }
    // The booster string does several jobs in these cases: it is the row's object name here, the
    // stored key of the stock and the name of the sound played on use. It must therefore match
    // exactly.
    engine::Object& Row(const std::string& booster) {
        return *Hud().Booster_Prompt->Find("Panel/" + booster);
    }
    // Only presses the button and does not check that the panel came up, because some tutorial
    // steps are meant to refuse it. Cases that depend on the panel check PanelOpen() themselves.
    void OpenPanel() { game.Click("Canvas/Booster_Btn_Image"); }
    // Opens the row's SubPrompt, which offers Buy without stock, Use with stock, and neither while
    // that booster runs. The row opened last is also the one a watched video pays.
    void OpenRow(const std::string& booster) { game.Click(kPanel + booster); }
    void Buy(const std::string& booster) {
        OpenRow(booster);
        game.Click(kPanel + booster + "/SubPrompt/Buy_btn");
    }
    // Needs at least one in stock, otherwise the row shows Buy instead. Returns straight after the
    // press, with the fly-in still under way.
    void Use(const std::string& booster) {
        OpenRow(booster);
        game.Click(kPanel + booster + "/SubPrompt/Use_btn");
    }
    // Opens the panel, uses the booster and lets its fly-in close the panel.
    void UseFromHud(const std::string& booster) {
        OpenPanel();
        Use(booster);
        // The fly-in takes about 0.6 s, so 2 s is a generous limit. Waiting for the panel to close
        // matters for timed boosters: Fast Cooking does not count down while a prompt is open.
        game.AdvanceUntil([this] { return !PanelOpen(); }, 2);
    }
    bool PanelOpen() { return Hud().Booster_Prompt->activeSelf(); }
    bool Shown(const std::string& path) { return Active(path); }
    bool BuyShown(const std::string& booster) { return Shown(kPanel + booster + "/SubPrompt/Buy_btn"); }
    bool UseShown(const std::string& booster) { return Shown(kPanel + booster + "/SubPrompt/Use_btn"); }
    // Reads what the player sees, which is checked apart from the stored stock. The odd spelling
    // is the object's name and has to stay as it is.
    std::string StockLabel(const std::string& booster) {
        return Row(booster).Find("Avialable_Booster_Text")->Require<engine::Text>().text;
    }
    bool PurchaseFailShown() { return Hud().PurchaseFail_prompt->activeSelf(); }
    // The button's own switch counts only while the prompt around it is shown, so a button left on
    // inside a closed prompt is not taken for an offer.
    bool VideoOffered() { return PurchaseFailShown() && Panel().WatchVideo_Btn_Image->activeSelf(); }
    // Caps are stored under TotalGems; coins come first in the argument order.
    void SetBalances(int coins, int caps) {
        game.prefs().SetInt("TotalCoin", coins);
        game.prefs().SetInt("TotalGems", caps);
    }
    // A rewarded video watched to the end, as the ad manager reports it.
    void VideoCompleted() {
        // The flag only says that a video finished. What is paid depends on WatchVideo_Reward,
        // which the offer's button sets beforehand, and the frame that follows lets the game pick
        // the flag up.
        AdEngine::videoRewardReady = true;
        game.Frame();
    }
    double Now() { return game.world().time(); }

    UtensilHandler& Pan() { return game.Comp<UtensilHandler>("Utensils/101"); }
    // The chef takes bacon to the pan; returns once the cook has started.
    void StartBaconOnThePan() {
        // The pan has to be empty first. The taps only send the chef off, so the wait for
        // isPrepare covers the walk and leaves the caller at the very start of the cook.
        game.Tap("Items/" + std::to_string(kBacon));
        game.Tap("Utensils/101");
        game.AdvanceUntil([this] { return Pan().isPrepare; }, 10);
    }
    // Seconds from now until the pan's cook is ready.
    double CookSeconds() {
        // Call it right after StartBaconOnThePan: time that passed before this line is not
        // counted. Some cases ignore the result and use it just to wait for the dish.
        const double start = Now();
        game.AdvanceUntil([this] { return !Pan().isPrepare; }, 30);
        return Now() - start;
    }

    std::vector<CustomerDown*> Waiting() {
        std::vector<CustomerDown*> out;
        // The tag alone is not enough, since a served customer can still be in the world. Those
        // departed or being destroyed are left out, so a case never taps someone who has already
        // been dealt with.
        for (engine::Object* o : game.world().FindAllWithTag("customer"))
            if (auto* c = o->Get<CustomerDown>(); c != nullptr && !c->departed() && !o->destroying())
                out.push_back(c);
        return out;
    }
    // With dish 0 any order will do, otherwise only a customer who ordered that dish. The caller
    // has to be sure that one turns up within 40 seconds.
    CustomerDown& WaitForCustomer(int dish = 0) {
        CustomerDown* found = nullptr;
        game.AdvanceUntil(
            [&] {
                // The loop runs to the end, so with several matches the last one in Waiting() is
                // taken.
                for (CustomerDown* c : Waiting())
                    if (dish == 0 || c->OrderID == dish) found = c;
                return found != nullptr;
            },
            40);
        return *found;
    }
    void TapCustomer(CustomerDown& c) {
        const engine::Vec2 at = game.world().ui().ScreenPointOf(c.object());
        // Makes sure the tap would land on this customer and not on something in front. A failed
        // ASSERT leaves only this helper, so the calling case carries on and its later checks may
        // fail too.
        ASSERT_EQ(game.world().ui().WorldHit(at), &c.object());
        game.TapAt(at);
    }
    // What the level has earned without tips.
    int EarnedWithoutTips() { return Level().Recent_Goal - Level().Tip; }
};

// ---------------------------------------------------------------- buying

struct BuyCase {
    const char* booster;
    const char* balance;  // the stored balance it is paid from
    int price;
    const char* spent;  // the statistic of what was spent
    // GoogleTest finds this by argument lookup and prints the booster's name for a failing case,
    // in place of the struct's raw bytes.
    friend void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.booster; }
};

// The parameter supplies the booster, so each TEST_P below runs once for each of the four
// boosters.
class BoosterBuyTest : public BoosterTest, public ::testing::WithParamInterface<BuyCase> {
protected:
    // Exactly `have` of the booster's currency, and plenty of the other one.
    void Have(int have) {
        const BuyCase& c = GetParam();
        const bool caps = std::string(c.balance) == "TotalGems";
        // The other currency is made plentiful so that paying from the wrong balance would show.
        // Never Burn with have = 1800 gives 1800 coins and 500 caps; Instant Serve with have = 1
        // gives 90000 coins and 1 cap.
        SetBalances(caps ? 90000 : have, caps ? have : 500);
        // The statistics start above zero so that a purchase must add to them: 1800 coins spent
        // have to give 1900, where overwriting would leave 1800.
        game.prefs().SetInt("TotalSpendCoins", 100);
        game.prefs().SetInt("TotalSpend_Gems", 7);
    }
};

// The boundary case: a balance equal to the price is enough and ends at exactly 0. For Instant
// Serve the caps go from 1 to 0 and TotalSpend_Gems from 7 to 8, while the coins stay at 90000.
TEST_P(BoosterBuyTest, TheExactPriceBuysOneAndTheLabelsKeepTheOldBalances) {
    const BuyCase& c = GetParam();
    Have(c.price);
    // Repeats the plentiful amounts set in Have(); change the two together.
    const int otherBalance = std::string(c.balance) == "TotalGems" ? 90000 : 500;
    const char* otherKey = std::string(c.balance) == "TotalGems" ? "TotalCoin" : "TotalGems";
    const char* otherSpent =
        std::string(c.spent) == "TotalSpend_Gems" ? "TotalSpendCoins" : "TotalSpend_Gems";
    const int otherSpentBefore = Stored(otherSpent);
    const int spentBefore = Stored(c.spent);
    PlayLevel();
    OpenPanel();
    EXPECT_TRUE(Hud().isPrompt);
    EXPECT_TRUE(Hud().IsBooterPrompt);
    EXPECT_EQ(Row(c.booster).Find("SubPrompt/Booster_Price")->Require<engine::Text>().text,
              std::to_string(c.price));
    EXPECT_EQ(StockLabel(c.booster), "0");
    OpenRow(c.booster);
    EXPECT_TRUE(BuyShown(c.booster));
    EXPECT_FALSE(UseShown(c.booster));

    // Clicked directly and not through Buy(), because the row is already open and Buy() would
    // press it a second time.
    game.Click(kPanel + c.booster + "/SubPrompt/Buy_btn");
    EXPECT_EQ(Stored(c.balance), 0);
    EXPECT_EQ(Stored(c.spent), spentBefore + c.price);
    EXPECT_EQ(Stored(c.booster), 1);
    EXPECT_EQ(Stored(otherKey), otherBalance);
    EXPECT_EQ(Stored(otherSpent), otherSpentBefore);
    EXPECT_EQ(StockLabel(c.booster), "1");
    EXPECT_FALSE(PurchaseFailShown());
    EXPECT_FALSE(Row(c.booster).Child("SubPrompt")->activeSelf());
    // The balances shown are those of the moment the panel opened, until it opens again.
    const std::string shownBalance = std::string(c.balance) == "TotalGems" ? "TotalGems" : "TotalCoins";
    // The coin label's object is TotalCoins although the stored key is TotalCoin; for caps both
    // are TotalGems. For Never Burn the label still reads 1800 here, with 0 already stored.
    EXPECT_EQ(game.Get(kPanel + shownBalance).Require<engine::Text>().text, std::to_string(c.price));
    game.Click(kPanel + "Close_Btn");
    EXPECT_FALSE(Hud().isPrompt);
    OpenPanel();
    EXPECT_EQ(game.Get(kPanel + shownBalance).Require<engine::Text>().text, "0");
    // The bought booster is offered for use now.
    OpenRow(c.booster);
    EXPECT_FALSE(BuyShown(c.booster));
    EXPECT_TRUE(UseShown(c.booster));
}

// The other side of the boundary: Never Burn with 1799 coins, or Instant Serve with no caps at
// all, must be refused without any stored value changing.
TEST_P(BoosterBuyTest, OneShortOpensThePurchaseFailedPromptAndChangesNothing) {
    const BuyCase& c = GetParam();
    Have(c.price - 1);
    PlayLevel();
    const std::vector<std::string> keys = {"TotalCoin",
                                           "TotalGems",
                                           "TotalSpendCoins",
                                           "TotalSpend_Gems",
                                           c.booster,
                                           "InGameBooster_WV_Counter",
                                           "InGameBooster_IS_WV_Counter"};
    std::vector<int> before;
    // Read after the level has started, so that whatever its start stores is not blamed on the
    // purchase. The default of -1 tells a key that was never written from one holding 0, so even
    // creating the booster's key would show.
    for (const std::string& k : keys) before.push_back(Stored(k, -1));
    OpenPanel();
    Buy(c.booster);
    ASSERT_TRUE(PurchaseFailShown());
    EXPECT_TRUE(
        Hud().PurchaseFail_prompt->GetChild(0)->Require<engine::Animation>().IsPlaying("Purchase_fail_in"));
    // Neither video counter has been raised in this case, so the offer has to be there.
    EXPECT_TRUE(VideoOffered());
    EXPECT_FALSE(Row(c.booster).Child("SubPrompt")->activeSelf());
    for (std::size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(Stored(keys[k], -1), before[k]) << keys[k];

    // Its close button: the clip, the prompt gone 0.4 s later, the booster panel still open.
    const int closes = Sounds("CloseButton");
    game.Click("Canvas/PurchaseFail_prompt/Panel/Close_Btn");
    EXPECT_EQ(Sounds("CloseButton"), closes + 1);
    EXPECT_TRUE(Hud().PurchaseFail_prompt->GetChild(0)->Require<engine::Animation>().IsPlaying(
        "Level_Details_Prompt_out"));
    // The two waits bracket the 0.4 s: still shown after 0.3 s, gone after 0.45 s.
    game.Advance(0.3);
    EXPECT_TRUE(PurchaseFailShown());
    game.Advance(0.15);
    EXPECT_FALSE(PurchaseFailShown());
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(Hud().isPrompt && Hud().IsBooterPrompt);
}

// The last argument names each case after its booster. GoogleTest wants these names unique and
// made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(EachBooster, BoosterBuyTest,
                         ::testing::Values(BuyCase{"NeverBurn", "TotalCoin", 1800, "TotalSpendCoins"},
                                           BuyCase{"DoubleProfit", "TotalCoin", 2100, "TotalSpendCoins"},
                                           BuyCase{"FastCooking", "TotalCoin", 1500, "TotalSpendCoins"},
                                           BuyCase{"InstantServe", "TotalGems", 1, "TotalSpend_Gems"}),
                         [](const auto& info) { return std::string(info.param.booster); });

// ---------------------------------------------------------------- the video offer

TEST_F(BoosterTest, TheVideoOfferFollowsEachDaysCounterApart) {
    struct Case {
        const char* booster;
        // The first number goes to the counter shared by the three coin boosters, the second to
        // Instant Serve's own.
        int coinBoosterVideos, instantServeVideos;
        bool offered;
    };
    // The limit is four videos: 3 still offers one, 4 does not. The rows with 4 in the other
    // counter, such as Never Burn at 0/4 and Instant Serve at 4/3, show that each booster looks
    // only at its own.
    const Case cases[] = {
        {"FastCooking", 3, 0, true},   {"FastCooking", 4, 0, false}, {"NeverBurn", 0, 4, true},
        {"DoubleProfit", 9, 0, false}, {"InstantServe", 4, 3, true}, {"InstantServe", 0, 4, false},
    };
    // With nothing to spend, every purchase below falls short and reaches the prompt.
    SetBalances(0, 0);
    PlayLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.booster) + " " + std::to_string(c.coinBoosterVideos) + "/" +
                     std::to_string(c.instantServeVideos));
        // Changed while the level is running, so the offer has to follow the counters as they
        // stand now and not as they were at the level's start.
        game.prefs().SetInt("InGameBooster_WV_Counter", c.coinBoosterVideos);
        game.prefs().SetInt("InGameBooster_IS_WV_Counter", c.instantServeVideos);
        OpenPanel();
        Buy(c.booster);
        EXPECT_TRUE(PurchaseFailShown());
        EXPECT_EQ(VideoOffered(), c.offered);
        // Hidden directly, which skips the 0.4 s closing clip and leaves the next case a clean
        // start.
        Hud().PurchaseFail_prompt->SetActive(false);
        game.Click(kPanel + "Close_Btn");
    }
}

TEST_F(BoosterTest, AVideoPaysOneBoosterOfTheRowOpenedLastOnceAndCountsTowardsTheLimit) {
    SetBalances(0, 0);
    // One video below the limit, so the single reward in this case also uses up the coin boosters'
    // offers.
    game.prefs().SetInt("InGameBooster_WV_Counter", 3);
    PlayLevel();
    OpenPanel();
    Buy("DoubleProfit");
    ASSERT_TRUE(VideoOffered());
    game.Click("Canvas/PurchaseFail_prompt/Panel/WatchVideo_Btn_Image");
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 6);
    // No ad network answers here; the video is reported finished by hand.
    VideoCompleted();
    // Paying the reward resets it to 0, so a later finished video is not paid again for the same
    // request.
    EXPECT_EQ(quorvel_engine::WatchVideo_Reward, 0);
    EXPECT_FALSE(PurchaseFailShown());
    EXPECT_EQ(Stored("DoubleProfit"), 1);
    EXPECT_EQ(Stored("InGameBooster_WV_Counter"), 4);
    EXPECT_EQ(Stored("InGameBooster_IS_WV_Counter"), 0);
    EXPECT_EQ(StockLabel("DoubleProfit"), "1");
    EXPECT_TRUE(PanelOpen());

    // A second video without a row opened in between pays nothing.
    quorvel_engine::WatchVideo_Reward = 6;
    // The reward was set back to 6 by hand, so only the missing row can stop this payment. The
    // first video used up the row opened last, and the stock stays 1 and the counter 4.
    VideoCompleted();
    EXPECT_EQ(Stored("DoubleProfit"), 1);
    EXPECT_EQ(Stored("InGameBooster_WV_Counter"), 4);

    // The day's four videos are used up: the next shortfall of a coin booster offers none.
    Buy("NeverBurn");
    EXPECT_TRUE(PurchaseFailShown());
    EXPECT_FALSE(VideoOffered());
    // Instant Serve counts its own videos.
    Hud().PurchaseFail_prompt->SetActive(false);
    // Opening this row also makes it the one to be paid. The coin counter stands at 4 but Instant
    // Serve's own is still 0, so the offer returns.
    Buy("InstantServe");
    EXPECT_TRUE(VideoOffered());
    game.Click("Canvas/PurchaseFail_prompt/Panel/WatchVideo_Btn_Image");
    VideoCompleted();
    EXPECT_EQ(Stored("InstantServe"), 1);
    EXPECT_EQ(Stored("InGameBooster_IS_WV_Counter"), 1);
    EXPECT_EQ(Stored("InGameBooster_WV_Counter"), 4);
}

// ---------------------------------------------------------------- using

struct UseCase {
    const char* booster;
    // Pointers to members let one test body serve all four boosters: this one is applied to
    // Level(), the next to Hud().
    bool AccessVariables::*flag;
    engine::Ref<engine::Object> UIManager::*hudIcon;
    // The flying icons sit in a nested struct, so this one is applied to Hud().Booster_Animation.
    engine::Ref<engine::Object> UIManager::BoosterAnimation::*flyIn;
    friend void PrintTo(const UseCase& c, std::ostream* os) { *os << c.booster; }
};

class BoosterUseTest : public BoosterTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(BoosterUseTest, AUseTakesOneFromStockSetsTheFlagAndFliesInBeforeThePanelCloses) {
    const UseCase& c = GetParam();
    // Two in stock, so that one is left after the use. The row's refusal at the end then comes
    // from the booster running and not from an empty stock.
    game.prefs().SetInt(c.booster, 2);
    PlayLevel();
    OpenPanel();
    OpenRow(c.booster);
    EXPECT_TRUE(UseShown(c.booster));
    EXPECT_FALSE(BuyShown(c.booster));
    const int sounds = Sounds(c.booster);
    game.Click(kPanel + c.booster + "/SubPrompt/Use_btn");
    const double used = Now();

    // At once: the stock, the flag, the HUD icon and the flying icon; the panel is still open.
    EXPECT_EQ(Stored(c.booster), 1);
    EXPECT_EQ(StockLabel(c.booster), "1");
    EXPECT_TRUE(Level().*c.flag);
    EXPECT_EQ(Sounds(c.booster), sounds + 1);
    engine::Object& icon = *(Hud().*c.hudIcon);
    engine::Object& flying = *(Hud().Booster_Animation.*c.flyIn);
    EXPECT_TRUE(icon.activeSelf());
    EXPECT_TRUE(Hud().BoosterActive_Prompt->activeSelf());
    EXPECT_TRUE(flying.activeSelf());
    EXPECT_TRUE(PanelOpen());

    // The flight ends 0.6 s later and closes the panel.
    game.AdvanceUntil([this] { return !PanelOpen(); }, 2);
    EXPECT_NEAR(Now() - used, 0.6, 2 * kFrame);
    EXPECT_FALSE(flying.activeSelf());
    EXPECT_FALSE(Hud().isPrompt);
    EXPECT_FALSE(Hud().IsBooterPrompt);
    // The flying icon ends shrunk to 0.29 and exactly on the HUD icon it stands for, so wiring it
    // to another booster's icon would show here.
    EXPECT_NEAR(flying.localScale().x, 0.29f, 1e-4);
    EXPECT_NEAR((flying.position() - icon.position()).magnitude(), 0, 1e-3);
    EXPECT_TRUE(icon.activeSelf());

    // While it runs, its row offers neither Buy nor Use, with stock left.
    OpenPanel();
    OpenRow(c.booster);
    EXPECT_TRUE(Row(c.booster).Child("SubPrompt")->activeSelf());
    EXPECT_FALSE(BuyShown(c.booster));
    EXPECT_FALSE(UseShown(c.booster));
}

TEST_P(BoosterUseTest, NoStockIsNeverTakenBelowZeroNorUsedTwice) {
    const UseCase& c = GetParam();
    // Plenty of both currencies, so that the refused purchase further down cannot be put down to a
    // lack of money.
    SetBalances(90000, 50);
    PlayLevel();
    OpenPanel();
    OpenRow(c.booster);
    EXPECT_FALSE(UseShown(c.booster));
    // Called without stock, as a second press in one frame would be: nothing is used.
    Panel().BoosterUse_btn(&Row(c.booster));
    EXPECT_FALSE(Level().*c.flag);
    // The default of -1 makes a missing key visible: a refused use must not even store a 0.
    EXPECT_EQ(Stored(c.booster, -1), -1);
    EXPECT_EQ(Sounds(c.booster), 0);
    EXPECT_FALSE((Hud().*c.hudIcon)->activeSelf());

    // With one in stock, two uses in one frame use it once.
    game.prefs().SetInt(c.booster, 1);
    Panel().BoosterUse_btn(&Row(c.booster));
    // The first call takes the stock from 1 to 0 and sets the flag, so this one must change
    // nothing: no second sound and no stock of -1.
    Panel().BoosterUse_btn(&Row(c.booster));
    EXPECT_TRUE(Level().*c.flag);
    EXPECT_EQ(Stored(c.booster), 0);
    EXPECT_EQ(Sounds(c.booster), 1);
    // Nor is a running booster bought again.
    Panel().BoosterBuy_btn(&Row(c.booster));
    EXPECT_EQ(Stored(c.booster), 0);
    // A purchase would have left less here, for example 88200 after Never Burn at 1800, or 49 caps
    // after Instant Serve.
    EXPECT_EQ(Stored("TotalCoin"), 90000);
    EXPECT_EQ(Stored("TotalGems"), 50);
    // Lets the 0.6 s flight run out, to show that its end does not touch the stock either.
    game.Advance(1);
    EXPECT_EQ(Stored(c.booster), 0);
}

// The member names are spelled as UIManager declares them, FaseCooking_Move and
// InstaneServe_Active included.
INSTANTIATE_TEST_SUITE_P(
    EachBooster, BoosterUseTest,
    ::testing::Values(UseCase{"NeverBurn", &AccessVariables::isNeverBurn, &UIManager::NeverBurn_Active,
                              &UIManager::BoosterAnimation::NeverBurn_Move},
                      UseCase{"DoubleProfit", &AccessVariables::isDoubleProfit,
                              &UIManager::DoubleProfit_Active,
                              &UIManager::BoosterAnimation::DoubleProfit_Move},
                      UseCase{"FastCooking", &AccessVariables::isFastCooking, &UIManager::FastCooking_Active,
                              &UIManager::BoosterAnimation::FaseCooking_Move},
                      UseCase{"InstantServe", &AccessVariables::isInstantServe,
                              &UIManager::InstaneServe_Active,
                              &UIManager::BoosterAnimation::InstantServe_Move}),
    [](const auto& info) { return std::string(info.param.booster); });

// ---------------------------------------------------------------- the boosters in the kitchen

class NeverBurnTest : public BoosterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NeverBurnTest, WithNeverBurnTheReadyDishStaysOnThePan) {
    const bool boosted = GetParam();
    // Both runs own the booster and only one uses it, which shows that having it in stock does
    // nothing by itself.
    game.prefs().SetInt("NeverBurn", 1);
    PlayLevel();
    if (boosted) UseFromHud("NeverBurn");
    StartBaconOnThePan();
    // Never Burn must not change the cooking time, only what happens to the dish afterwards.
    EXPECT_NEAR(CookSeconds(), kBaconSeconds, 3 * kFrame);
    // Long enough for an unprotected dish to burn, as the plain run confirms with kBurnt, one
    // burnt dish counted and one burn sound.
    game.Advance(30);
    EXPECT_EQ(Pan().UtensilContainList, std::vector<int>{boosted ? kFriedBacon : kBurnt});
    EXPECT_EQ(Stored("TotalBurn_Dishes"), boosted ? 0 : 1);
    EXPECT_EQ(Sounds("Burn"), boosted ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, NeverBurnTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NeverBurn" : "Plain"; });

TEST_F(BoosterTest, FastCookingCooksInATenthFor20SecondsOfUnpromptedPlay) {
    game.prefs().SetInt("FastCooking", 2);
    PlayLevel();
    UseFromHud("FastCooking");
    // The countdown stands still while the panel is open, so the 20 seconds are measured from its
    // closing and not from the press on Use.
    const double closed = Now();
    auto& timeLeft = Hud().FastCooking_Active->GetChild(0)->Require<engine::Image>();

    StartBaconOnThePan();
    EXPECT_NEAR(CookSeconds(), kBaconSeconds / 10, 3 * kFrame);
    EXPECT_EQ(Pan().UtensilContainList, std::vector<int>{kFriedBacon});
    const double played = Now() - closed;
    // The icon's fill is the share of time left: with 5 of the 20 seconds played it would be 15 /
    // 20 = 0.75.
    EXPECT_NEAR(timeLeft.fillAmount(), (20 - played) / 20, 0.01);

    // A prompt stops the countdown: the booster panel open for 15 seconds.
    OpenPanel();
    const float standing = timeLeft.fillAmount();
    game.Advance(15);
    EXPECT_TRUE(Level().isFastCooking);
    // Compared exactly, since a stopped countdown must not move the fill at all during the 15
    // seconds.
    EXPECT_EQ(timeLeft.fillAmount(), standing);
    game.Click(kPanel + "Close_Btn");

    const double reopened = Now();
    game.AdvanceUntil([this] { return !Level().isFastCooking; }, 30);
    // Only time without a prompt counts. If 5 seconds were played before the panel opened, 15 more
    // must pass after it closes; the 15 seconds spent in the panel are in neither part.
    EXPECT_NEAR(played + (Now() - reopened), 20, 3 * kFrame);
    EXPECT_FALSE(Hud().FastCooking_Active->activeSelf());
    EXPECT_FALSE(Hud().BoosterActive_Prompt->activeSelf());  // it was the only booster running
    EXPECT_EQ(Stored("FastCooking"), 1);

    // Over: cooking takes its full time, and the row offers Use again.
    game.Tap("Utensils/101/Rect");
    // The finished dish has to leave the pan before bacon can be fried there again.
    game.AdvanceUntil([this] { return Pan().UtensilContainList.empty(); }, 10);
    StartBaconOnThePan();
    EXPECT_NEAR(CookSeconds(), kBaconSeconds, 3 * kFrame);
    OpenPanel();
    OpenRow("FastCooking");
    EXPECT_TRUE(UseShown("FastCooking"));
}

TEST_F(BoosterTest, FastCookingEndingLeavesTheGroupOfAnotherRunningBooster) {
    game.prefs().SetInt("FastCooking", 1);
    game.prefs().SetInt("DoubleProfit", 1);
    PlayLevel();
    UseFromHud("DoubleProfit");
    UseFromHud("FastCooking");
    // Fast Cooking is used last, so no later panel stops its countdown and the wait starts as it
    // does. The extra 0.1 s covers the frame in which it ends.
    game.Advance(20.1);
    EXPECT_FALSE(Level().isFastCooking);
    EXPECT_FALSE(Hud().FastCooking_Active->activeSelf());
    EXPECT_TRUE(Hud().DoubleProfit_Active->activeSelf());
    EXPECT_TRUE(Hud().BoosterActive_Prompt->activeSelf());
}

class DoubleProfitTest : public BoosterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DoubleProfitTest, WithDoubleProfitAServedDishPaysTwice) {
    const bool boosted = GetParam();
    game.prefs().SetInt("DoubleProfit", 1);
    Play(kBoosterLevel);
    // Set while the task prompt is still open, before play brings in the first customer.
    game.Comp<CustomerHandler>("CustomerController").TutoOrder_ID = kFriedBacon;  // the first customer's dish
    CloseTask();
    if (boosted) UseFromHud("DoubleProfit");
    StartBaconOnThePan();
    CookSeconds();
    game.Tap("Utensils/101/Rect");
    game.AdvanceUntil([this] { return game.Comp<ChefHandler>("chef").RightHandValue == kFriedBacon; }, 10);

    CustomerDown& customer = WaitForCustomer(kFriedBacon);
    // A served customer may be destroyed during the wait below. The Ref can be tested for that,
    // where the plain reference could not.
    engine::Ref<CustomerDown> served(customer);
    const int cost = std::stoi(Level().dict_Cost.at(std::to_string(kFriedBacon)));
    // With a cost of 0 the single and the double payment would be equal and the check below would
    // prove nothing.
    ASSERT_GT(cost, 0);
    const int before = EarnedWithoutTips();
    TapCustomer(customer);
    game.AdvanceUntil([&] { return !served || served->departed(); }, 10);
    // With a cost of 10, for example, the boosted run has to earn 20 and the plain one 10.
    EXPECT_EQ(EarnedWithoutTips() - before, boosted ? 2 * cost : cost);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, DoubleProfitTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DoubleProfit" : "Plain"; });

TEST_F(BoosterTest, InstantServeServesTheNextTappedCustomerAtOnceAtListPriceOnce) {
    game.prefs().SetInt("InstantServe", 1);
    PlayLevel();
    UseFromHud("InstantServe");
    CustomerDown& first = WaitForCustomer();
    // Price and earnings are both read before the tap, because the customer is served within it.
    const int price = std::stoi(Level().dict_cost_temp.at(std::to_string(first.OrderID)));
    const int before = EarnedWithoutTips();
    TapCustomer(first);
    // Served in the frame of the tap, with empty hands and no walk.
    EXPECT_TRUE(first.departed());
    EXPECT_EQ(EarnedWithoutTips() - before, price);
    EXPECT_FALSE(Level().isInstantServe);
    EXPECT_FALSE(Hud().InstaneServe_Active->activeSelf());
    EXPECT_FALSE(Hud().BoosterActive_Prompt->activeSelf());
    EXPECT_EQ(Stored("InstantServe"), 0);

    // The next customer is not served: the tap shows the recipe board.
    CustomerDown& next = WaitForCustomer();
    // Tips are left in here, unlike above, because this tap must earn nothing at all.
    // WaitForCustomer has skipped the first customer, who counts as departed.
    const int earned = Level().Recent_Goal;
    TapCustomer(next);
    EXPECT_FALSE(next.departed());
    EXPECT_EQ(Level().Recent_Goal, earned);
    EXPECT_TRUE(Hud().Recipe_Prompt->activeSelf());
}

// ---------------------------------------------------------------- the panel around the boosters

TEST_F(BoosterTest, EachInfoButtonTellsWhatItsBoosterDoes) {
    // Compared letter for letter, line breaks included, so rewording a text in the game means
    // changing it here too.
    const std::pair<const char*, const char*> texts[] = {
        {"NeverBurn", "Food will not burn\nthrough out the level."},
        {"DoubleProfit", "Makes you earn Double Profit\nthrough out the level."},
        {"FastCooking", "Speedup the machine processing\nfor 2 minutes."},
        {"InstantServe", "Serve single customer\ninstantly."},
    };
    PlayLevel();
    OpenPanel();
    for (const auto& [booster, text] : texts) {
        SCOPED_TRACE(booster);
        game.Click(kPanel + booster + "/Info_Btn");
        EXPECT_TRUE(Shown(kPanel + "Info_Prompt"));
        EXPECT_EQ(Panel().Info_Title->text, "Info");
        EXPECT_EQ(Panel().Info_Msg->text, text);
        // All four rows share this one prompt. Closing it each time proves that the next button
        // opens it again and does not merely change its text.
        game.Click(kPanel + "Info_Prompt/Close_Btn");
        EXPECT_FALSE(Shown(kPanel + "Info_Prompt"));
    }
}

TEST_F(BoosterTest, TheBoosterButtonOpensThePanelOnlyOutsideThePause) {
    PlayLevel();
    ASSERT_TRUE(Hud().Booster_Btn_Image->activeSelf());
    game.Click("Canvas/Pause_btn");
    // Called directly, so the refusal has to come from the method itself and not from the pause
    // prompt covering the button.
    Hud().Booster_Btn();
    EXPECT_FALSE(PanelOpen());
    game.Click("Canvas/Pause_Prompt/Panel/Resume_Btn");
    OpenPanel();
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(Hud().isPrompt && Hud().IsBooterPrompt);
    // Closing by the button: the sound, the flags cleared.
    const int closes = Sounds("CloseButton");
    game.Click(kPanel + "Close_Btn");
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(Hud().isPrompt || Hud().IsBooterPrompt);
    EXPECT_EQ(Sounds("CloseButton"), closes + 1);
}

TEST_F(BoosterTest, AFlightThatEndsAfterThePanelClosedLeavesTheNextPromptOpen) {
    game.prefs().SetInt("NeverBurn", 1);
    PlayLevel();
    OpenPanel();
    Use("NeverBurn");
    game.Click(kPanel + "Close_Btn");  // closed by hand during the flight
    Hud().isPrompt = true;             // another prompt opens before the flight ends
    // Longer than the 0.6 s flight, so its end falls inside this wait. It must hide the flying
    // icon but leave isPrompt alone, as that now belongs to another prompt; the booster itself
    // stays in force.
    game.Advance(1);
    EXPECT_TRUE(Hud().isPrompt);
    EXPECT_FALSE(Hud().Booster_Animation.NeverBurn_Move->activeSelf());
    EXPECT_TRUE(Level().isNeverBurn);
}

TEST_F(BoosterTest, BuildingTheBoostersTwiceMakesNothingTwice) {
    // Registered before the level is played, so that the level's screen is built this way, with
    // BuildBoosters run again on top of BuildWorkStart.
    engine::World::RegisterScreen(screens::kWorkStart, [](engine::World& w) {
        screens::BuildWorkStart(w);
        screens::BuildBoosters(w);
    });
    game.prefs().SetInt("NeverBurn", 1);
    PlayLevel();
    engine::Object& canvas = game.Get("Canvas");
    for (const char* name :
         {"Booster_Prompt", "PurchaseFail_prompt", "BoosterActive_Prompt", "BoosterAnimation_Prompt"}) {
        int n = 0;
        // Counts direct children of the canvas only, which is where these four prompts belong.
        for (int k = 0; k < canvas.childCount(); ++k) n += canvas.GetChild(k)->name() == name ? 1 : 0;
        EXPECT_EQ(n, 1) << name;
    }
    EXPECT_EQ(Hud().BoosterActive_Prompt->childCount(), 4);
    // A second listener would make one press run the button's action twice.
    EXPECT_EQ(Hud().Booster_Btn_Image->Require<engine::Button>().listenerCount(), 1);
    // Every booster reaches its HUD icon and its flying icon.
    UseFromHud("NeverBurn");
    EXPECT_TRUE(Hud().NeverBurn_Active->activeSelf());
    // The icon the HUD refers to must sit in the group the HUD shows; a leftover copy elsewhere
    // would be switched on without being seen.
    EXPECT_EQ(Hud().NeverBurn_Active->parent(), Hud().BoosterActive_Prompt.get());
}

// ---------------------------------------------------------------- the level-9 tutorial

class BoosterTutorialTest : public BoosterTest {
protected:
    // The stock is stored before the level starts, so step 42, which gives a booster to a player
    // without one, finds one already there.
    void SetUp() override {
        BoosterTest::SetUp();
        game.prefs().SetInt("InstantServe", 1);
        PlayLevel(kTutorialLevel);
    }
};

// The steps in order: 41 waits for the booster button, 42 for the Instant Serve row, 43 for its
// Use button; the end of the flight passes 44 and stops at 45.
TEST_F(BoosterTutorialTest, StepsFromTheButtonThroughTheInstantServeRowToItsUse) {
    ASSERT_TRUE(MainMenu::isTutorial);
    ASSERT_EQ(MainMenu::tuto_Count, 41);
    // Put one step back by hand to show that the button is dead before its turn, then restored to
    // 41.
    MainMenu::tuto_Count = 40;
    OpenPanel();
    EXPECT_FALSE(PanelOpen());
    MainMenu::tuto_Count = 41;
    OpenPanel();
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(MainMenu::tuto_Count, 42);
    EXPECT_EQ(Stored("InstantServe"), 1) << "a player who owns one is given none";
    EXPECT_TRUE(Hud().isPrompt && Hud().IsBooterPrompt);

    // The other rows stay shut, silently, and the Instant Serve row is the one open.
    const int buttons = Sounds("Button");
    for (const char* other : {"NeverBurn", "DoubleProfit", "FastCooking"}) {
        OpenRow(other);
        EXPECT_FALSE(Row(other).Child("SubPrompt")->activeSelf()) << other;
        // Step 42 opened this row by itself, and clicks on the others must not shut it.
        EXPECT_TRUE(Row("InstantServe").Child("SubPrompt")->activeSelf()) << other;
    }
    EXPECT_EQ(Sounds("Button"), buttons);
    EXPECT_EQ(MainMenu::tuto_Count, 42);

    OpenRow("InstantServe");
    // Exactly one more than before the three refused clicks, so only the accepted row makes a
    // sound.
    EXPECT_EQ(Sounds("Button"), buttons + 1);
    EXPECT_TRUE(UseShown("InstantServe"));
    EXPECT_FALSE(BuyShown("InstantServe"));
    EXPECT_EQ(MainMenu::tuto_Count, 43);

    game.Click(kPanel + "InstantServe/SubPrompt/Use_btn");
    EXPECT_TRUE(Level().isInstantServe);
    EXPECT_EQ(Stored("InstantServe"), 0);
    // Just past the 0.6 s flight, whose end moves the tutorial on.
    game.Advance(0.7);
    // The fly-in's end shows step 44, which closes the panel and leaves 45 for the next tap.
    EXPECT_EQ(MainMenu::tuto_Count, 45);
    EXPECT_FALSE(Hud().Booster_Animation.InstantServe_Move->activeSelf());
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(Hud().isPrompt || Hud().IsBooterPrompt);
}

TEST_F(BoosterTutorialTest, ClosingThePanelOrThePurchaseFailedPromptGoesBackToTheButton) {
    OpenPanel();
    ASSERT_EQ(MainMenu::tuto_Count, 42);
    const int closes = Sounds("CloseButton");
    game.Click(kPanel + "Close_Btn");
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(Hud().isPrompt || Hud().IsBooterPrompt);
    EXPECT_EQ(MainMenu::tuto_Count, 41);

    // Step 42 gives a player without the booster one; with it spent again and no caps the row offers
    // Buy, whose shortfall opens the purchase-failed prompt.
    game.prefs().SetInt("InstantServe", 0);
    game.prefs().SetInt("TotalGems", 0);
    OpenPanel();
    EXPECT_EQ(Stored("InstantServe"), 1);
    // Emptied again after step 42's gift, as otherwise the row would offer Use and the
    // purchase-failed prompt could not be reached.
    game.prefs().SetInt("InstantServe", 0);
    OpenRow("InstantServe");
    // Without stock the row opens but the tutorial does not move on to 43, the step for Use.
    EXPECT_EQ(MainMenu::tuto_Count, 42);
    EXPECT_TRUE(BuyShown("InstantServe"));
    game.Click(kPanel + "InstantServe/SubPrompt/Buy_btn");
    ASSERT_TRUE(PurchaseFailShown());
    game.Click("Canvas/PurchaseFail_prompt/Panel/Close_Btn");
    // The step and the flag go back at the press itself; the prompt stays until its 0.4 s clip is
    // over, hence the wait that follows.
    EXPECT_EQ(MainMenu::tuto_Count, 41);
    EXPECT_FALSE(Hud().isPrompt);
    game.Advance(0.45);
    EXPECT_FALSE(PurchaseFailShown());
    // The count was taken before the first close, so in the tutorial neither close button has made
    // its sound.
    EXPECT_EQ(Sounds("CloseButton"), closes);
    // At another step neither close button acts.
    OpenPanel();
    // The panel was just opened at step 41 and stands at 42, where Close would work; moving the
    // step to 45 is what makes the button do nothing.
    MainMenu::tuto_Count = 45;
    game.Click(kPanel + "Close_Btn");
    EXPECT_TRUE(PanelOpen());
}

}  // namespace
}  // namespace level_test
