// A customer: payment and tip, Instant Serve, leaving unserved, serving and leaving once, patience and
// its looks, the combo hand-off, the recipe board and the tutorial's serve tap.
#include <cmath>
#include <string>

#include "kitchen/CustomerFixture.h"

namespace kitchen_test {
namespace {

constexpr int kRoastPotato = 624;

class ServeTest : public CustomerTest {
protected:
    // The level's first customer, after its start step.
    CustomerDown& FirstCustomer(int level) {
        PlayLevel(level);
        CustomerDown& c = WaitForCustomers(1);
        game.Frame();
        return c;
    }
    // Sets the patience left to a share of the full patience, letting one patience step renew the face and
    // the share the farewell reads; with `freeze` the patience then stands still under an open prompt.
    void SetShare(CustomerDown& c, float share, bool freeze) {
        const float left = share * c.totaltime;
        c.Cust_Wait_time = left + game.world().deltaTime();
        game.Frame();
        c.Cust_Wait_time = left;
        Hud().isPrompt = freeze;
    }
    // Queues the customer by a tap with its dish in the right hand and lets the chef walk there.
    void ServeByTap(CustomerDown& c, int cost) {
        Hold(c.OrderID, Chef().LeftHandValue, cost, Chef().LeftHand_ItemCost);
        TapCustomer(c);
        WalkAll();
    }
    void CostOf(int dish, int cost) { Level().dict_Cost[std::to_string(dish)] = std::to_string(cost); }
};

TEST_F(ServeTest, PaysTheItemCostAndATipByThePatienceLeft) {
    struct Case {
        float share;
        bool doubleProfit;
        int cost;
        int paid;  // without the tip
        int tip;
        bool farewell;
    };
    const Case cases[] = {
        {0.95f, false, 15, 15, 3, true},    // 20 % of 15
        {0.95f, true, 15, 30, 3, true},     // the tip is reckoned on the single cost
        {0.85f, false, 15, 15, 2, true},    // 18 %: 2.7
        {0.75f, false, 15, 15, 2, true},    // 16 %: 2.4
        {0.65f, false, 50, 50, 7, true},    // 14 %
        {0.55f, false, 24, 24, 2, true},    // 12 %: 2.88
        {0.45f, false, 15, 15, 1, true},    // 10 %: 1.5
        {0.35f, false, 50, 50, 4, true},    // 8 %
        {0.299f, false, 15, 15, 0, false},  // no tip, no farewell
        {0.299f, true, 15, 30, 0, false},
    };
    for (const Case& k : cases) {
        CustomerDown& c = FirstCustomer(1);
        const int served = Stored("TotalServe_Customer");
        Level().isDoubleProfit = k.doubleProfit;
        CostOf(kFriedEgg, k.cost);
        Hold(kFriedEgg, 0, k.cost);
        TapCustomer(c);
        EXPECT_TRUE(c.isOrderServed);
        EXPECT_TRUE(c.object().Child("Tick")->activeSelf());
        SetShare(c, k.share, true);
        engine::Ref<engine::Object> customer = &c.object();
        WalkAll();

        ASSERT_TRUE(c.departed()) << k.share;
        EXPECT_EQ(Level().Recent_Goal, k.paid + k.tip) << k.share << " " << k.doubleProfit;
        EXPECT_EQ(Level().Tip, k.tip) << k.share;
        EXPECT_EQ(Hud().TotalMoney, k.paid + k.tip);
        EXPECT_EQ(Stored("TotalServe_Customer"), served + 1);
        EXPECT_EQ(Hud().Total_serve_customers, served + 1);
        EXPECT_EQ(Level().Customer_Destroy, 1);
        EXPECT_EQ(c.Cust_Sound->isBye, k.farewell) << k.share;
        EXPECT_EQ(Hands(), std::make_pair(0, 0));
        EXPECT_EQ(Held(Chef().RightHand), "");
        EXPECT_EQ(Sounds("coincollect"), 1);
        EXPECT_FALSE(Hud().iscombo);  // level 1 has no combo
        game.Advance(0.6);
        EXPECT_EQ(CoinLabel(), std::to_string(k.paid + k.tip));
        game.Advance(0.3);
        EXPECT_FALSE(customer) << "destroyed 0.8 seconds after the serve";
    }
}

TEST(TipTable, EachBandStartsAtItsEdge) {
    struct Band {
        float from;  // the share of patience left, in percent, where the band starts
        int percent;
        int below;  // the band under it
    };
    const Band bands[] = {{90, 20, 18}, {80, 18, 16}, {70, 16, 14}, {60, 14, 12},
                          {50, 12, 10}, {40, 10, 8},  {30, 8, 0}};
    for (const Band& b : bands) {
        SCOPED_TRACE(b.from);
        EXPECT_EQ(CustomerDown::TipPercent(std::nextafter(b.from, 0.0f)), b.below);
        EXPECT_EQ(CustomerDown::TipPercent(b.from), b.percent);
        EXPECT_EQ(CustomerDown::TipPercent(std::nextafter(b.from, 100.0f)), b.percent);
    }
    EXPECT_EQ(CustomerDown::TipPercent(100), 20);
    EXPECT_EQ(CustomerDown::TipPercent(0), 0);
}

TEST_F(ServeTest, InstantServePaysTheListPriceAndServesOneCustomer) {
    for (bool doubleProfit : {false, true}) {
        CustomerDown& c = FirstCustomer(1);
        const int served = Stored("TotalServe_Customer");
        AccessVariables& level = Level();
        const int price = std::stoi(level.dict_cost_temp.at("404"));
        level.isInstantServe = true;
        level.isDoubleProfit = doubleProfit;
        Hud().BoosterActive_Prompt->SetActive(true);
        Hud().InstaneServe_Active->SetActive(true);
        SetShare(c, 0.95f, false);
        TapCustomer(c);

        EXPECT_TRUE(c.departed());
        const int tip = price * 20 / 100;
        EXPECT_EQ(level.Recent_Goal, (doubleProfit ? 2 * price : price) + tip);
        EXPECT_EQ(level.Tip, tip);
        EXPECT_EQ(Stored("TotalServe_Customer"), served + 1);
        EXPECT_EQ(level.Customer_Destroy, 1);
        EXPECT_FALSE(level.isInstantServe);
        EXPECT_FALSE(Hud().InstaneServe_Active->activeSelf());
        // The active-booster group stays while Double Profit holds.
        EXPECT_EQ(Hud().BoosterActive_Prompt->activeSelf(), doubleProfit);
        EXPECT_FALSE(c.Cust_Sound->isBye);  // no farewell without the chef
        EXPECT_TRUE(Queue().ServePos.empty());
    }
}

TEST_F(ServeTest, WithInstantServeArmedADishInHandStillQueuesAnOrdinaryServe) {
    CustomerDown& c = FirstCustomer(1);
    CostOf(kFriedEgg, 15);
    Level().isInstantServe = true;
    ServeByTap(c, 15);
    EXPECT_TRUE(c.departed());
    EXPECT_EQ(Hands(), std::make_pair(0, 0));
    EXPECT_TRUE(Level().isInstantServe);
    EXPECT_GE(Level().Recent_Goal, 15);
}

TEST_F(ServeTest, LeavesUnservedAtTwoTenthsOfASecond) {
    for (float left : {0.2f, 0.21f}) {
        CustomerDown& c = FirstCustomer(1);
        const int lost = Stored("TotalLose_Customer");
        Hold(kFriedEgg, 0, 15);
        TapCustomer(c);             // queued, its walk target waiting
        Queue().DelayInput = true;  // the chef stays where he is
        ASSERT_EQ(Queue().ServeCustomer.size(), 1u);
        c.Cust_Wait_time = left;
        game.Frame();
        EXPECT_EQ(c.departed(), left <= 0.2f) << left;
        if (!c.departed()) game.Frame();
        ASSERT_TRUE(c.departed());

        engine::Ref<engine::Object> customer = &c.object();
        EXPECT_EQ(Stored("TotalLose_Customer"), lost + 1);
        EXPECT_EQ(Level().Lost_Customer, 1);
        EXPECT_EQ(Level().Customer_Destroy, 1);
        EXPECT_EQ(Level().Recent_Goal, 0);
        EXPECT_EQ(Stored("TotalServe_Customer"), 0);
        EXPECT_TRUE(Queue().ServeCustomer.empty());
        EXPECT_TRUE(Queue().ServePos.empty());
        EXPECT_FALSE(c.Cust_Sound->isBye);
        EXPECT_EQ(Hands(), std::make_pair(kFriedEgg, 0));
        game.Advance(0.85);
        EXPECT_FALSE(customer);
    }
}

// A customer serves or leaves once: a second serve, a tap while it fades out, or a serve after it has left
// changes nothing.
TEST_F(ServeTest, AServedCustomerPaysOnceAndTakesNoMoreTaps) {
    CustomerDown& c = FirstCustomer(1);
    Level().Total_Customer = 1;  // nobody else comes to sit where it fades out
    CostOf(kFriedEgg, 15);
    Hold(kFriedEgg, kFriedEgg, 15, 15);
    TapCustomer(c);
    TapCustomer(c);  // queued once, walked to twice
    EXPECT_EQ(Queue().ServeCustomer.size(), 1u);
    EXPECT_EQ(Queue().ServePos.size(), 2u);
    WalkAll();
    ASSERT_TRUE(c.departed());
    const int paid = Level().Recent_Goal;
    EXPECT_EQ(Hands(), std::make_pair(0, kFriedEgg));

    // While it fades out: another serve tap, an Instant Serve tap and a direct serve do nothing.
    TapCustomer(c);
    EXPECT_TRUE(Queue().ServePos.empty());
    Level().isInstantServe = true;
    TapCustomer(c);
    EXPECT_TRUE(Level().isInstantServe);
    c.CustomerDestroy();
    c.InstantServe();
    c.CustomerReturn();
    EXPECT_EQ(Level().Recent_Goal, paid);
    EXPECT_EQ(Level().Customer_Destroy, 1);
    EXPECT_EQ(Stored("TotalServe_Customer"), 1);
    EXPECT_EQ(Stored("TotalLose_Customer"), 0);
    EXPECT_EQ(Hands(), std::make_pair(0, kFriedEgg));
}

TEST_F(ServeTest, ALeavingCustomerCannotBeServed) {
    CustomerDown& c = FirstCustomer(1);
    Level().Total_Customer = 1;
    CostOf(kFriedEgg, 15);
    Hold(kFriedEgg, 0, 15);
    TapCustomer(c);
    c.Cust_Wait_time = 0.1f;
    game.Frame();
    ASSERT_TRUE(c.departed());
    c.CustomerDestroy();
    WalkAll();
    TapCustomer(c);
    EXPECT_TRUE(Queue().ServePos.empty());
    EXPECT_EQ(Level().Recent_Goal, 0);
    EXPECT_EQ(Hands(), std::make_pair(kFriedEgg, 0));
    EXPECT_EQ(Level().Customer_Destroy, 1);
}

TEST_F(ServeTest, AQueuedCustomerInstantServedByASecondTapIsNotServedAgain) {
    CustomerDown& c = FirstCustomer(1);
    CostOf(kFriedEgg, 15);
    Hold(kFriedEgg, 0, 15);
    TapCustomer(c);
    ASSERT_EQ(Queue().ServeCustomer.size(), 1u);
    Hold(0, kFriedEgg, 0, 15);  // the dish went to the other hand... and then away
    Hold(0, 0);
    Level().isInstantServe = true;
    TapCustomer(c);
    ASSERT_TRUE(c.departed());
    EXPECT_TRUE(Queue().ServeCustomer.empty());
    const int paid = Level().Recent_Goal;
    Hold(kFriedEgg, 0, 15);
    WalkAll();
    EXPECT_EQ(Level().Recent_Goal, paid);
    EXPECT_EQ(Level().Customer_Destroy, 1);
    EXPECT_EQ(Hands(), std::make_pair(kFriedEgg, 0));
}

TEST_F(ServeTest, TwoQueuedCustomersAndOneDish) {
    for (bool instantServe : {false, true}) {
        engine::Random::Seed(7);
        PlayLevel(60);
        StopSpawning();
        AccessVariables::isGamePlay = true;  // the chef walks; nobody else comes
        Spawner().availableSeatForCustomers.fill(false);
        Spawner().availableSeatForCustomers[0] = Spawner().availableSeatForCustomers[1] = true;
        CustomerDown& first = Seat(0, kFriedEgg);
        CustomerDown& second = Seat(1, kFriedEgg);
        CostOf(kFriedEgg, 15);
        Hold(kFriedEgg, 0, 15);
        TapCustomer(first);
        TapCustomer(second);
        Level().isInstantServe = instantServe;
        WalkOne();
        EXPECT_TRUE(first.departed());
        EXPECT_FALSE(second.departed());
        WalkOne();
        // The second finds no dish: it stays, unless the booster serves it.
        EXPECT_EQ(second.departed(), instantServe);
        EXPECT_FALSE(second.isOrderServed);
        EXPECT_FALSE(second.object().Child("Tick")->activeSelf());
        EXPECT_EQ(Level().Customer_Destroy, instantServe ? 2 : 1);
    }
}

TEST_F(ServeTest, PatienceStandsStillUnderAPromptAndInTheTutorial) {
    CustomerDown& c = FirstCustomer(1);
    const float start = c.Cust_Wait_time;
    game.Advance(1);
    EXPECT_NEAR(c.Cust_Wait_time, start - 1, 0.02);
    for (int mode = 0; mode < 2; ++mode) {
        Hud().isPrompt = mode == 0;
        MainMenu::isTutorial = mode == 1;
        const float before = c.Cust_Wait_time;
        game.Advance(2);
        EXPECT_EQ(c.Cust_Wait_time, before) << mode;
    }
}

// A figure whose animator is replaced shows its face on the new one, whatever parameters that one has.
TEST_F(ServeTest, TheFaceGoesToAFigureAnimatorPutInPlaceOfTheFirst) {
    CustomerDown& c = FirstCustomer(1);
    SetShare(c, 0.8f, false);
    Hud().isPrompt = false;
    game.world().Destroy(c.Customer->Require<engine::Animator>());
    game.Frame();
    auto& face = c.Customer->Add<engine::Animator>();
    face.SetFloat("Mood", 4);
    SetShare(c, 0.5f, false);
    EXPECT_EQ(face.GetFloat("Emotion"), 2);
    EXPECT_EQ(face.GetFloat("Mood"), 4);
}

TEST_F(ServeTest, FaceAndBarFollowTheShareOfPatienceLeft) {
    struct Case {
        float share;
        float emotion;  // 0: unchanged from the step before
        const char* bar;
    };
    const Case cases[] = {
        {0.8f, 1, "Kitchen/PatienceGreen"}, {0.5f, 2, "Kitchen/PatienceYellow"},
        {0.2f, 3, "Kitchen/PatienceRed"},   {0.1f, 3, "Kitchen/PatienceRed"},
        {0.04f, 3, "Kitchen/PatienceRed"},
    };
    CustomerDown& c = FirstCustomer(1);
    auto& face = c.Customer->Require<engine::Animator>();
    auto& bar = c.Waiting_Time->Require<engine::SpriteRenderer>();
    for (const Case& k : cases) {
        SetShare(c, k.share, false);
        EXPECT_EQ(face.GetFloat("Emotion"), k.emotion) << k.share;
        EXPECT_EQ(bar.sprite, k.bar) << k.share;
        EXPECT_NEAR(c.Waiting_Time->localScale().x, k.share, 0.001) << k.share;
        EXPECT_NEAR(c.Remaining_percentage, k.share * 100, 0.01);
    }
    // Dismay once below 30 %, anger once below 5 %.
    EXPECT_TRUE(c.Cust_Sound->isOhh);
    EXPECT_TRUE(c.Cust_Sound->isAngry);
    const std::string voice = c.object().name() + "_";
    const std::string n = c.Cust_Sound->Sound_Category == 1 ? "2" : "1";
    EXPECT_EQ(VoicePlays(voice + "Ohh_" + n), 1);
    EXPECT_EQ(VoicePlays(voice + "Angry_" + n), 1);
    EXPECT_EQ(VoicePlays(voice + "Hi_" + n), 1);

    // Exactly at 70 % or 30 % nothing changes in that step.
    Hud().isPrompt = true;
    for (float left : {7.0f, 3.0f}) {
        c.Cust_Wait_time = left;
        face.SetFloat("Emotion", 9);
        c.AnimationHanlder(10);
        EXPECT_EQ(face.GetFloat("Emotion"), 9) << left;
        EXPECT_EQ(c.Remaining_percentage, left * 10);
    }
}

TEST_F(ServeTest, FaceBandsMeetAt70And30PercentAndTheAngryVoiceStartsBelow5) {
    struct Case {
        float left;     // percent of the full patience
        float emotion;  // 9: unchanged
        const char* bar;
        bool dismay, anger;  // the voice lines
    };
    const Case cases[] = {
        {100, 1, "Kitchen/PatienceGreen", false, false},
        {70.01f, 1, "Kitchen/PatienceGreen", false, false},
        {70, 9, "", false, false},
        {69.99f, 2, "Kitchen/PatienceYellow", false, false},
        {30.01f, 2, "Kitchen/PatienceYellow", false, false},
        {30, 9, "", false, false},
        {29.99f, 3, "Kitchen/PatienceRed", true, false},
        {5.01f, 3, "Kitchen/PatienceRed", true, false},
        {5, 3, "Kitchen/PatienceRed", true, false},
        {4.99f, 3, "Kitchen/PatienceRed", true, true},
    };
    CustomerDown& c = FirstCustomer(1);
    Hud().isPrompt = true;  // the patience stands still: only the calls below change the looks
    auto& face = c.Customer->Require<engine::Animator>();
    auto& bar = c.Waiting_Time->Require<engine::SpriteRenderer>();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.left);
        face.SetFloat("Emotion", 9);
        bar.sprite = "";
        c.Cust_Sound->isOhh = false;
        c.Cust_Sound->isAngry = false;
        c.Cust_Wait_time = k.left;
        c.AnimationHanlder(100);
        EXPECT_EQ(face.GetFloat("Emotion"), k.emotion);
        EXPECT_EQ(bar.sprite, k.bar);
        EXPECT_EQ(c.Cust_Sound->isOhh, k.dismay);
        EXPECT_EQ(c.Cust_Sound->isAngry, k.anger);
    }
}

TEST_F(ServeTest, Level2FeedsNoComboAndLevel3StartsOne) {
    CustomerDown& two = FirstCustomer(2);
    CostOf(two.OrderID, 15);
    ServeByTap(two, 15);
    EXPECT_FALSE(Hud().iscombo);
    EXPECT_EQ(Hud().Combo_Customer, 0);

    engine::Random::Seed(2);
    CustomerDown& first = FirstCustomer(3);
    CostOf(kFriedEgg, 15);
    CostOf(kRoastPotato, 20);
    ServeByTap(first, 15);
    UIManager& hud = Hud();
    EXPECT_TRUE(hud.iscombo);
    EXPECT_EQ(hud.Combo_Customer, 1);
    const int firstCost = first.OrderID == kFriedEgg ? 15 : 20;
    EXPECT_EQ(hud.ComboEarning, firstCost);
    EXPECT_EQ(Sounds("ComboStart"), 1);
    EXPECT_NEAR(hud.ComboTime, 30, 0.2);

    // The next payment adds 4 seconds, never past the bar's 30.
    CustomerDown& second = WaitForCustomers(1, 30);
    game.Frame();
    ASSERT_TRUE(hud.iscombo);
    const float before = hud.ComboTime;
    ServeByTap(second, 15);
    EXPECT_EQ(hud.Combo_Customer, 2);
    EXPECT_EQ(Sounds("ComboCount"), 1);
    EXPECT_EQ(hud.ComboEarning, firstCost + (second.OrderID == kFriedEgg ? 15 : 20));
    game.Frame();
    EXPECT_LE(hud.ComboTime, 30);
    EXPECT_GT(hud.ComboTime, std::min(30.0f, before + 4) - 3.0f);

    // A customer leaving unserved ends the combo at once.
    CustomerDown& third = WaitForCustomers(1, 30);
    game.Frame();
    ASSERT_TRUE(hud.iscombo);
    third.Cust_Wait_time = 0.1f;
    game.Frame();
    game.Frame();
    EXPECT_FALSE(hud.iscombo);
    EXPECT_EQ(hud.Combo_Customer, 0);  // two paid: no bonus
    EXPECT_EQ(hud.ComboAmount, 0);
}

TEST_F(ServeTest, OnlyOneComboBarRunsAtATime) {
    FirstCustomer(3);
    UIManager& hud = Hud();
    hud.ComboTime = 30;
    hud.ComboStart();
    hud.ComboStart();  // a second start while it runs
    game.Advance(1);
    EXPECT_NEAR(hud.ComboTime, 29, 0.05);
    // Three paid customers earn 20 % when the bar runs out.
    hud.Combo_Customer = 3;
    hud.ComboEarning = 100;
    hud.ComboTime = 0.01f;
    game.Frames(2);
    EXPECT_FALSE(hud.iscombo);
    EXPECT_EQ(hud.ComboAmount, 20);
    EXPECT_EQ(hud.TotalMoney, 20);
    EXPECT_EQ(Sounds("ComboSplash"), 1);
}

TEST_F(ServeTest, ATapWithoutTheDishOpensTheRecipeBoard) {
    CustomerDown& c = FirstCustomer(1);
    engine::Object& board = *Hud().Recipe_Prompt;
    TapCustomer(c);
    EXPECT_TRUE(board.activeSelf());
    EXPECT_EQ(CustomerDown::Cus_Name, c.object().name());
    EXPECT_TRUE(Queue().ServePos.empty());
    EXPECT_EQ(Sounds("CustomerClick"), 1);

    // The order bubble opens it too, for the same customer, and not while a prompt is open.
    board.SetActive(false);
    CustomerDown::Cus_Name.clear();
    TapBubble(c);
    EXPECT_TRUE(board.activeSelf());
    EXPECT_EQ(CustomerDown::Cus_Name, c.object().name());
    board.SetActive(false);
    Hud().isPrompt = true;
    TapBubble(c);
    TapCustomer(c);
    EXPECT_FALSE(board.activeSelf());
    EXPECT_EQ(Sounds("CustomerClick"), 1);
}

TEST_F(ServeTest, ServingACustomerOfTheSameNameClosesTheBoard) {
    engine::Random::Seed(7);
    PlayLevel(60);
    CustomerDown& a = WaitForCustomers(1, 20);
    CustomerDown& b = WaitForCustomers(2, 20);
    game.Frame();
    b.object().SetName(a.object().name());
    TapCustomer(a);
    ASSERT_TRUE(Hud().Recipe_Prompt->activeSelf());
    CostOf(b.OrderID, 10);
    ServeByTap(b, 10);
    ASSERT_TRUE(b.departed());
    EXPECT_FALSE(Hud().Recipe_Prompt->activeSelf());
}

TEST_F(ServeTest, TheTutorialsServeTap) {
    struct Case {
        int level, step;
        bool queued;
        int stepAfter;
    };
    const Case cases[] = {
        {1, 7, true, 7}, {2, 62, true, 63}, {2, 61, false, 61}, {3, 71, true, 71}, {3, 70, false, 70}};
    for (const Case& k : cases) {
        CustomerDown& c = FirstCustomer(k.level);
        Spawner().availableSeatForCustomers.fill(false);
        MainMenu::BeginTutorial(k.step);
        Hold(c.OrderID, 0, 15);
        TapCustomer(c);
        EXPECT_EQ(c.isOrderServed, k.queued) << k.level << "/" << k.step;
        EXPECT_EQ(Queue().ServeCustomer.size(), k.queued ? 1u : 0u);
        EXPECT_EQ(MainMenu::tuto_Count, k.stepAfter);
        EXPECT_FALSE(c.object().Child("Tick")->activeSelf());
        // The level-1 serve tap frees every seat but its customer's.
        if (k.level == 1) {
            for (int seat = 0; seat < 4; ++seat)
                EXPECT_EQ(Spawner().availableSeatForCustomers[static_cast<std::size_t>(seat)],
                          seat != c.Index);
        }
        MainMenu::isTutorial = false;
    }
}

TEST_F(ServeTest, TheTutorialAtStep20MovesOnWhenTheBoardOpens) {
    CustomerDown& c = FirstCustomer(2);
    MainMenu::BeginTutorial(20);
    TapCustomer(c);
    EXPECT_TRUE(Hud().Recipe_Prompt->activeSelf());
    // The board writes 21 and calls the HUD once; the HUD's row 21 writes 111, and the same tap, landing
    // on the overlay's tap control, shows 111, which leaves 22 for the next tap.
    EXPECT_EQ(Probe().tutorials, 1);
    EXPECT_EQ(MainMenu::tuto_Count, 22);
}

TEST_F(ServeTest, TheLastArrivalHalfClosesTheDoorAndTheCounterShowsWhoIsLeft) {
    PlayLevel(1);
    CustomerDown& c = WaitForCustomers(1);
    game.Advance(0.6);  // the fade-in
    EXPECT_EQ(Hud().RemainingCust_Text->text, "2");
    EXPECT_FALSE(Level().isShutter);
    c.Cust_Wait_time = 0.1f;
    Level().Customer_Genrated = 2;  // the next one is the last
    WaitForCustomers(1);
    game.Advance(0.6);
    EXPECT_EQ(Hud().RemainingCust_Text->text, "0");
    EXPECT_TRUE(Level().isShutter);
}

TEST_F(ServeTest, TheFirstCustomerToSeeTheTimeOutEmptiesTheRightHand) {
    FirstCustomer(1);
    Hold(3, 5, 5, 5);
    Hud().isTimeFinish = true;
    game.Frame();
    EXPECT_FALSE(Hud().isTimeFinish);
    EXPECT_EQ(Hands(), std::make_pair(0, 5));
    EXPECT_EQ(Held(Chef().RightHand), "");
}

}  // namespace
}  // namespace kitchen_test
