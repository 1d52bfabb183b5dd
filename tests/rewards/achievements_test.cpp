// The achievements: each counter reaching each tier of its row, the claims and the caps they pay, the
// looks of the rows with rules of their own, the menu's badge after claims, the menu bar showing a claim
// at once, and the list opening on the first item with a tier to claim.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "rewards/AchivementDefinitions.h"
#include "rewards/AchivementScrollView.h"
#include "rewards/AchivementsHandler.h"
#include "rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

using Number = AchivementsHandler::Achivement;

// The rows counted by a stored counter, as the game's design gives them.
struct CounterRow {
    int number;
    const char* key;
    int targets[4];
    const char* names[4];
};
const CounterRow kCounterRows[] = {
    {5,
     "TotalSpendCoins",
     {2500, 10000, 30000, 75000},
     {"SPENDER", "GREAT SPENDER", "BE EXTRAVAGANT", "SPEND THRIFT"}},
    {7,
     "CompleteLevel_with_AllCustomer",
     {5, 20, 50, 90},
     {"HAPPY CUSTOMERS", "REGULAR CUSTOMERS", "TRY TO HAPPY CUSTOMERS", "WINNERS"}},
    {8,
     "TotalServe_Customer",
     {1, 250, 1000, 2000},
     {"NEW WAITER", "EXPERIENCED WAITER 1", "EXPERIENCED WAITER 2", "PROFESSIONAL WAITER"}},
    {9,
     "Score",
     {1000, 10000, 50000, 100000},
     {"BE IN THE RACE", "GETTING COINS", "KILO COINS", "MILLIONAIRE"}},
    {10,
     "Total_EarnCoins_Tips",
     {100, 750, 2000, 5000},
     {"TIPPED WAGE", "EXTRA INCOME", "TIPP MASTER", "SPEEDY SERVICE"}},
    {12,
     "TotalSpend_Gems",
     {10, 100, 500, 1000},
     {"CAP SPENDER", "GREAT CAP SPENDER", "BE EXTRAVAGANT FOR CAPS", "CAP SPEND THRIFT"}},
    {13,
     "TotalSpendCoins_Upgrade",
     {2500, 12500, 25000, 75000},
     {"INVESTER", "UPGRADE IT ALL", "SMART INVESTOR", "EXECUTIVE UPGRADE"}},
    {14,
     "TotalFeed_Dishes",
     {25, 250, 1100, 2200},
     {"BE KIND", "BE THOUGHTFUL", "BE HUMANITARIAN", "BE COMPASSIONATE"}},
    {15,
     "TotalBurn_Dishes",
     {50, 250, 750, 1200},
     {"GOING IN WRONG WAY", "CHEF IN WRONG WAY", "MASTER IN WRONG WAY", "PROFESSIONAL IN WRONG WAY"}},
    {16,
     "TotalLose_Customer",
     {25, 200, 500, 800},
     {"TRY HARD", "TRY MORE HARD", "TRY HARD AS MUCH AS YOU CAN", "LET THEM GO"}},
    {20,
     "TotalDailyReward_Coins",
     {1000, 7500, 15000, 25000},
     {"DAILY BONUS EARNINGS", "FEELING LUCKY", "GETTING WHAT YOU DESERVE", "MASTER OF DAILY BONUS EARNING"}},
    {21,
     "TotalDailyReward_Gems",
     {10, 50, 100, 250},
     {"BE REGULAR", "MAKE YOUR ROUTINE", "SHOW YOUR PRESENCE", "COME DAILY"}},
    {22,
     "Total_XP",
     {5, 10, 15, 20},
     {"SMART UPGRADING 1", "SMART UPGRADING 2", "SMART UPGRADING 3", "SMART UPGRADING 4"}},
};
const int kCaps[] = {5, 8, 10, 15};

class AchievementsTest : public RewardsTest {
protected:
    void SetUp() override { Launch(kUtc, {2026, 12, 18}, 10); }
    static constexpr Clock kUtc{0};

    // The item at a list position (1 to 18).
    AchivementsHandler& Item(int position) {
        return game().Comp<AchivementsHandler>("Canvas/Achivement_Prompt/Panel/List/View/Grid/Achivement_" +
                                               std::to_string(position));
    }
    static std::string TextOf(const engine::Ref<engine::Object>& o) {
        return o->Require<engine::Text>().text;
    }
    static bool On(const engine::Ref<engine::Object>& o) { return o->activeInHierarchy(); }
    void OpenList() {
        game().Click("Canvas/Setting_Prompt/Achivement_Btn");
        game().Advance(0.5);
    }
    void Stage(int number, int stage) {
        store().SetInt("Achivement_" + std::to_string(number), stage);
        *AchivementsHandler::StageOf(Data(), number) = stage;
    }
    // The item shows this achievement and refreshes, as the list opening does.
    AchivementsHandler& Refreshed(int number) {
        AchivementsHandler& item = Item(3);
        item.achivement = static_cast<Number>(number);
        item.SetAchivementTarget();
        game().Frames(21);
        return item;
    }
    float Fill(AchivementsHandler& item) { return item.bar->Require<engine::Image>().fillAmount(); }
};

TEST_F(AchievementsTest, EachCounterReachesEachTierAtItsTarget) {
    OpenList();
    for (const CounterRow& row : kCounterRows) {
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(std::to_string(row.number) + " tier " + std::to_string(n));
            const int target = row.targets[n - 1];
            Stage(row.number, n - 1);
            *AchivementsHandler::PendingOf(Data(), row.number) = 0;
            // One short of the target: the tier in progress, with its caps and its bar.
            store().SetInt(row.key, target - 1);
            AchivementsHandler& item = Refreshed(row.number);
            EXPECT_TRUE(On(item.Reward_Prompt));
            EXPECT_FALSE(On(item.Claim_btn));
            EXPECT_EQ(TextOf(item.Target_Text), std::to_string(target - 1) + "/" + std::to_string(target));
            EXPECT_EQ(TextOf(item.Reward_Text), std::to_string(kCaps[n - 1]));
            EXPECT_EQ(*AchivementsHandler::PendingOf(Data(), row.number), 0);
            EXPECT_THAT(TextOf(item.Desc), testing::HasSubstr(std::to_string(target)));
            // At the target: the tier to claim, its bar full and its flag raised.
            store().SetInt(row.key, target);
            Refreshed(row.number);
            EXPECT_FALSE(On(item.Reward_Prompt));
            EXPECT_TRUE(On(item.Claim_btn));
            EXPECT_EQ(TextOf(item.Target_Text), std::to_string(target) + "/" + std::to_string(target));
            EXPECT_EQ(TextOf(item.AchivementName_Text), row.names[n - 1]);
            EXPECT_EQ(item.Reward, kCaps[n - 1]);
            EXPECT_FLOAT_EQ(Fill(item), 1);
            EXPECT_EQ(*AchivementsHandler::PendingOf(Data(), row.number), 1);
            for (int s = 1; s <= 4; ++s)
                EXPECT_EQ(item.Star_1->parent()->GetChild(s - 1)->Require<engine::Image>().sprite,
                          s < n ? item.Star_Fill : item.Star_Unfill);
        }
        *AchivementsHandler::PendingOf(Data(), row.number) = 0;
    }
}

TEST_F(AchievementsTest, FourClaimsInARowPayTheirCapsAndEndComplete) {
    store().SetInt("TotalSpendCoins", 80000);
    OpenList();
    AchivementsHandler& item = Item(5);
    const int start = Stored("TotalGems", 5);
    int paid = 0;
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(On(item.Claim_btn)) << "tier " << n;
        EXPECT_EQ(MainMenu::Pending_achiv, 1);
        game().Click("Canvas/Achivement_Prompt/Panel/List/View/Grid/Achivement_5/Claim_btn");
        paid += kCaps[n - 1];
        EXPECT_EQ(Stored("TotalGems", 5), start + paid);
        EXPECT_EQ(Stored("Achivement_5"), n);
    }
    EXPECT_EQ(MainMenu::Pending_achiv, 0);
    EXPECT_FALSE(On(item.Claim_btn));
    EXPECT_EQ(TextOf(item.AchivementName_Text), "SPEND THRIFT");
    game().Frames(21);
    EXPECT_TRUE(On(item.AchivementComplete_Text));
    EXPECT_FALSE(On(item.Desc));
    EXPECT_FALSE(On(item.Target_Text));
    EXPECT_FALSE(item.bar->parent()->activeSelf());
    EXPECT_EQ(game().audio().CountOf("ConfirmButton"), 4);
    // The flag each claim raised is taken, with its sound, by the next bar to fill.
    const int fills = game().audio().CountOf("FillBar");
    game().Click("Canvas/Achivement_Prompt/Panel/Close_Btn");
    game().Advance(0.5);
    OpenList();
    EXPECT_EQ(game().audio().CountOf("FillBar"), fills + 1);
}

TEST_F(AchievementsTest, ACounterPastTwoTiersOffersThemOneClaimAtATime) {
    store().SetInt("TotalServe_Customer", 1500);  // past 1, 250 and 1000
    store().SetInt("TotalBurn_Dishes", 10);
    OpenList();
    AchivementsHandler& item = Item(8);
    const std::string claim = "Canvas/Achivement_Prompt/Panel/List/View/Grid/Achivement_8/Claim_btn";
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(TextOf(item.AchivementName_Text), kCounterRows[2].names[n - 1]);
        EXPECT_EQ(MainMenu::Pending_achiv, 1) << "the badge stays while a further tier waits";
        game().Click(claim);
    }
    EXPECT_EQ(MainMenu::Pending_achiv, 0);
    EXPECT_FALSE(On(item.Claim_btn));
    EXPECT_EQ(TextOf(item.Target_Text), "1500/2000");
    EXPECT_EQ(Stored("Achivement_8"), 3);
    game().Click("Canvas/Achivement_Prompt/Panel/Close_Btn");
    game().Advance(0.5);
    EXPECT_FALSE(Shown("Canvas/Setting_Prompt/Achivement_Btn/Achivement_Pending_Base"));
}

TEST_F(AchievementsTest, TheTutorialsAchievementIsClaimedOnceForTwentyCaps) {
    struct Lessons {
        bool l1, l2, l3;
        const char* shown;
        float bar;
    };
    OpenList();
    for (const Lessons& l :
         {Lessons{false, false, true, "0/4", 0}, Lessons{true, false, false, "1/4", 0.25f},
          Lessons{true, true, false, "2/4", 0.5f}, Lessons{true, true, true, "3/4", 0.75f}}) {
        store().SetInt("Tutorial_Level_1", l.l1);
        store().SetInt("Tutorial_Level_2", l.l2);
        store().SetInt("Tutorial_Level_3", l.l3);
        AchivementsHandler& item = Refreshed(1);
        EXPECT_EQ(TextOf(item.Target_Text), l.shown);
        EXPECT_FLOAT_EQ(Fill(item), l.bar);
        EXPECT_EQ(TextOf(item.Desc), "COMPLETE TUTORIAL");
    }
    // The lesson's end made it claimable: one star in the middle, twenty caps.
    Stage(1, 1);
    game().Click("Canvas/Achivement_Prompt/Panel/Close_Btn");
    game().Advance(0.5);
    OpenList();
    AchivementsHandler& item = Item(1);
    EXPECT_TRUE(On(item.Claim_btn));
    EXPECT_EQ(item.Star_1->localPosition().x, 0);
    EXPECT_FALSE(On(item.Star_2));
    EXPECT_EQ(TextOf(item.AchivementName_Text), "NEW IN THE TOWN");
    const int gems = Stored("TotalGems", 5);
    game().Click("Canvas/Achivement_Prompt/Panel/List/View/Grid/Achivement_1/Claim_btn");
    EXPECT_EQ(Stored("TotalGems", 5), gems + 20);
    EXPECT_EQ(Stored("Achivement_1"), 2);
    EXPECT_EQ(item.Star_1->Require<engine::Image>().sprite, item.Star_Fill);
    EXPECT_FALSE(On(item.Claim_btn));
}

TEST_F(AchievementsTest, RowsWithRulesOfTheirOwn) {
    OpenList();
    auto stars = [this](int from, int to, int each) {
        for (int level = from; level <= to; ++level)
            store().SetInt("CollectStars_Level" + std::to_string(level), each);
    };
    // Stars of every level: 49 of 50, then 50.
    stars(1, 16, 3);
    store().SetInt("CollectStars_Level17", 1);
    EXPECT_EQ(TextOf(Refreshed(4).Target_Text), "49/50");
    store().SetInt("CollectStars_Level18", 1);
    EXPECT_TRUE(On(Refreshed(4).Claim_btn));
    // Stars per zone: stage 1 looks at levels 28 to 50 only; stage 4 with 113 of 114 changes nothing.
    stars(1, 120, 0);
    stars(1, 27, 3);
    Stage(6, 1);
    EXPECT_EQ(TextOf(Refreshed(6).Target_Text), "0/69");
    EXPECT_EQ(TextOf(Refreshed(6).Desc), "COLLECT 69 STARS IN 2 MODE");
    stars(28, 50, 3);
    EXPECT_TRUE(On(Refreshed(6).Claim_btn));
    Stage(6, 4);
    stars(78, 115, 3);
    store().SetInt("CollectStars_Level78", 2);
    AchivementsHandler& shown = Refreshed(6);
    const std::string before = TextOf(shown.Target_Text);
    Refreshed(6);
    EXPECT_EQ(TextOf(shown.Target_Text), before);
    EXPECT_TRUE(On(shown.Claim_btn)) << "left as it was";
    // The map chapter: tier 1 in progress reads in small letters.
    store().SetInt("Mode", 0);
    EXPECT_EQ(TextOf(Refreshed(3).Desc), "Complete Zone 1");
    store().SetInt("Mode", 2);
    EXPECT_EQ(TextOf(Refreshed(3).Desc), "COMPLETE ZONE 1");
    // The extra coins: a stored tier and a surplus shown over the target.
    store().SetInt("EarnValue", 0);
    store().SetInt("EarnCoinValue", 999);
    AchivementsHandler& extra = Refreshed(11);
    EXPECT_EQ(TextOf(extra.Target_Text), "999/1000");
    EXPECT_FALSE(On(extra.Claim_btn));
    Stage(11, 1);
    store().SetInt("EarnValue", 1);
    store().SetInt("EarnCoinValue", 6000);
    EXPECT_EQ(TextOf(Refreshed(11).Target_Text), "6000/5000");
    // The tips: "TIP MASTER" once the tips reach 5000 while tier 3 waits.
    Stage(10, 2);
    store().SetInt("Total_EarnCoins_Tips", 5200);
    EXPECT_EQ(TextOf(Refreshed(10).AchivementName_Text), "TIP MASTER");
    // Burnt dishes past tier 3's target show the counter.
    Stage(15, 2);
    store().SetInt("TotalBurn_Dishes", 800);
    EXPECT_EQ(TextOf(Refreshed(15).Target_Text), "800/750");
    // The never-burn streak: its claim starts the streak again.
    Stage(19, 1);
    store().SetInt("NeverBurnLevel", 2);
    store().SetInt("NeverBurnLevelValue", 12);
    OpenList();
    game().Click("Canvas/Achivement_Prompt/Panel/Close_Btn");
    game().Advance(0.5);
    OpenList();
    ASSERT_TRUE(On(Item(17).Claim_btn));
    game().Click("Canvas/Achivement_Prompt/Panel/List/View/Grid/Achivement_17/Claim_btn");
    EXPECT_EQ(Stored("NeverBurnLevelValue", -1), 0);
    EXPECT_EQ(TextOf(Item(17).Target_Text), "0/21");
    // Numbers without a row change nothing.
    for (int number : {2, 17, 18}) {
        AchivementsHandler& item = Item(17);
        item.achivement = static_cast<Number>(number);
        item.SetAchivementTarget();
        EXPECT_EQ(TextOf(item.Target_Text), "0/21") << number;
    }
}

TEST_F(AchievementsTest, TheListOpensOnTheFirstItemWithATierToClaim) {
    const std::string path = "Canvas/Achivement_Prompt/Panel/List";
    auto gridY = [&] { return game().Get(path + "/View/Grid").localPosition().y; };
    auto index = [&] { return game().Comp<AchivementScrollView>(path).Index; };
    // An item's top and bottom edge in the list's view, from the view's middle; and the view's edge.
    struct Edges {
        float top, bottom;
    };
    auto edges = [&](int position) {
        const engine::Object& item = game().Get(path + "/View/Grid/Achivement_" + std::to_string(position));
        const float y = gridY() + item.localPosition().y;
        const float half = item.Get<engine::RectTransform>()->size.y / 2;
        return Edges{y + half, y - half};
    };
    float view = 0;
    // The item wholly in view, and no empty space beyond the list's ends: at most the gap between two
    // items shows above the first and below the last.
    constexpr float kGap = 10;
    auto expectInView = [&](int position) {
        EXPECT_LE(edges(position).top, view) << position;
        EXPECT_GE(edges(position).bottom, -view) << position;
        EXPECT_GE(edges(1).top, view - kGap) << "space above the first item";
        EXPECT_LE(edges(18).bottom, -view + kGap) << "space below the last item";
    };
    auto reopen = [this] {
        game().Click("Canvas/Achivement_Prompt/Panel/Close_Btn");
        game().Advance(0.5);
        OpenList();
    };
    OpenList();
    view = game().Comp<engine::RectTransform>(path + "/View").size.y / 2;
    EXPECT_EQ(index(), 0) << "nothing to claim";
    expectInView(1);
    store().SetInt("TotalDailyReward_Gems", 10);  // achievement 21, the second item
    reopen();
    EXPECT_EQ(index(), 1);
    expectInView(2);
    store().SetInt("TotalDailyReward_Gems", 0);
    store().SetInt("Mode", 1);                       // achievement 3
    store().SetInt("TotalDailyReward_Coins", 1000);  // achievement 20, the last item
    *AchivementsHandler::PendingOf(Data(), 21) = 0;
    reopen();
    EXPECT_EQ(index(), 2);
    EXPECT_FLOAT_EQ(gridY(), -1015);
    expectInView(3);
    store().SetInt("Mode", 0);
    store().SetInt("TotalDailyReward_Coins", 0);
    store().SetInt("TotalSpendCoins", 2500);  // achievement 5: index 4
    *AchivementsHandler::PendingOf(Data(), 3) = 0;
    *AchivementsHandler::PendingOf(Data(), 20) = 0;
    reopen();
    EXPECT_EQ(index(), 4);
    EXPECT_FLOAT_EQ(gridY(), -715);
    expectInView(5);
    game().Click("Canvas/Achivement_Prompt/Panel/List/View/Grid/Achivement_5/Claim_btn");
    reopen();
    EXPECT_FLOAT_EQ(gridY(), -715) << "nothing to claim: where it was last time";
    // The opening waits a moment before it moves; the last item comes to the bottom.
    store().SetInt("TotalDailyReward_Coins", 1000);
    game().Click("Canvas/Achivement_Prompt/Panel/Close_Btn");
    game().Advance(0.5);
    game().Click("Canvas/Setting_Prompt/Achivement_Btn");
    game().Advance(0.2);
    EXPECT_FLOAT_EQ(gridY(), -715);
    game().Advance(0.2);
    EXPECT_EQ(index(), 17);
    expectInView(18);
    // Dragged to its top end, it stops with the first item at the top.
    game().Drag(path + "/View", {0, -2000});
    game().Advance(2);
    expectInView(1);
}

TEST_F(AchievementsTest, TheBadgeCountsTheItemsWithATierToClaim) {
    store().SetInt("TotalSpendCoins", 2500);
    store().SetInt("Score", 1000);
    store().SetInt("TotalServe_Customer", 300);
    Launch(kUtc, {2026, 12, 18}, 11);
    EXPECT_EQ(MainMenu::Pending_achiv, 3);
    EXPECT_EQ(TextOf(Hub().Achivement_Pending_Base->GetChild(0)), "3");
    OpenList();
    game().Click("Canvas/Achivement_Prompt/Panel/List/View/Grid/Achivement_5/Claim_btn");
    EXPECT_EQ(MainMenu::Pending_achiv, 2);
    game().Click("Canvas/Achivement_Prompt/Panel/List/View/Grid/Achivement_8/Claim_btn");
    EXPECT_EQ(MainMenu::Pending_achiv, 2) << "a further tier of 8 waits";
    game().Click("Canvas/Achivement_Prompt/Panel/Close_Btn");
    EXPECT_EQ(TextOf(Hub().Achivement_Pending_Base->GetChild(0)), "2");
}

// A claim shows on the menu bar as it is paid, while the list stays open: the caps counter with the
// caps paid, and the badge with the items still to claim (hidden when none is left).
TEST_F(AchievementsTest, AClaimShowsItsCapsAndTheBadgeOnTheMenuBarAtOnce) {
    const std::string bar = "Canvas/Setting_Prompt/";
    const std::string badge = bar + "Achivement_Btn/Achivement_Pending_Base";
    auto text = [this](const std::string& path) { return game().Comp<engine::Text>(path).text; };
    struct Case {
        const char* what;
        int spent, score, served;  // the counters of achievements 5, 9 and 8
        int position;              // the item claimed
        const char* badgeBefore;
        const char* badgeAfter;  // "": hidden
    };
    const Case cases[] = {
        {"one of three", 2500, 1000, 300, 5, "3", "2"},
        {"the last one", 2500, 0, 0, 5, "1", ""},
        {"a tier with a further one reached", 0, 0, 300, 8, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().DeleteAll();
        store().SetInt("TotalGems", 2);
        store().SetInt("TotalSpendCoins", c.spent);
        store().SetInt("Score", c.score);
        store().SetInt("TotalServe_Customer", c.served);
        Launch(kUtc, {2026, 12, 18}, 11);
        OpenList();
        ASSERT_EQ(text(bar + "Gems_Text"), "2");
        ASSERT_TRUE(Shown(badge));
        ASSERT_EQ(text(badge + "/Number"), c.badgeBefore);
        game().Tap("Canvas/Achivement_Prompt/Panel/List/View/Grid/Achivement_" + std::to_string(c.position) +
                   "/Claim_btn");
        ASSERT_EQ(Stored("Achivement_" + std::to_string(c.position)), 1) << "claimed";
        EXPECT_TRUE(Shown("Canvas/Achivement_Prompt"));
        EXPECT_EQ(text(bar + "Gems_Text"), "7");
        EXPECT_EQ(Shown(badge), c.badgeAfter[0] != '\0');
        if (c.badgeAfter[0] != '\0') {
            EXPECT_EQ(text(badge + "/Number"), c.badgeAfter);
        }
    }
}

}  // namespace
}  // namespace rewards_test

namespace rewards_test {
namespace {

TEST_F(AchievementsTest, TheListsOwnGlideAndContentHeight) {
    game().Click("Canvas/Setting_Prompt/Achivement_Btn");
    game().Advance(0.5);
    auto& list = game().Comp<AchivementScrollView>("Canvas/Achivement_Prompt/Panel/List");
    auto& scroll = game().Comp<engine::ScrollRect>("Canvas/Achivement_Prompt/Panel/List");
    // A glide of the vertical position over 0.2 s, in a straight line, ending on its target.
    scroll.SetVerticalNormalizedPosition(1);
    list.StartCoroutine(list.MoveTowardsTarget(0.2f, 1, 0.5f));
    game().Frames(5);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 0.5f * 6 / 12, 0.02f);
    game().Frames(10);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4f);
    // The content's height for 18 items of 140 with 10 between them.
    list.SetContentHeight();
    EXPECT_EQ(game().Comp<engine::RectTransform>("Canvas/Achivement_Prompt/Panel/List/View/Grid").size,
              (engine::Vec2{450, 140 * 18 + 5 * 18 - 140}));
}

}  // namespace
}  // namespace rewards_test
