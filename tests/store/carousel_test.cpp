// The store's hub and carousel played through taps, drags and the clock: the tab each way in opens, the
// tab buttons, price colours and sentinel items; the strip that snaps to the item in its centre zone, its
// arrows and taps; the zoom of the centred item and its description panel.
#include <cmath>

#include "store/StoreFixture.h"

namespace store_test {
namespace {

using S = StoreHandler;

TEST_F(StoreTest, TheStoreOpensOnTheMachineTabWithTheSentinelItemsHidden) {
    OnTheMap();
    OpenStore();
    OpenTab("Food");
    game().Tap(std::string(kPanel) + "/Close_Btn");
    game().Advance(0.5);
    OpenStore();
    EXPECT_EQ(Store().store, S::Store_Utensil) << "whatever tab was open last";
    EXPECT_EQ(Store().Current_Btn_Clicked.get(), Store().Utensil_Btn1.get());
    EXPECT_TRUE(Shown(ListOf(S::Store_Utensil)));
    EXPECT_FALSE(Shown(ListOf(S::Store_Food)));
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(2));
    for (const S::Store tab :
         {S::Store_Utensil, S::Store_Primium, S::Store_Food, S::Store_Boosters, S::Store_Cards}) {
        const char* buttons[] = {"", "Utensil", "Primimum", "Food", "Booster", "Cards"};
        if (tab != S::Store_Utensil) OpenTab(buttons[tab]);
        const int last = tab == S::Store_Utensil ? 12 : tab == S::Store_Boosters ? 5 : 28;
        EXPECT_FALSE(Shown(Item(tab, 0))) << buttons[tab];
        EXPECT_FALSE(Shown(Item(tab, last))) << buttons[tab];
        EXPECT_TRUE(Shown(Item(tab, 1))) << buttons[tab];
        EXPECT_TRUE(Shown(Item(tab, last - 1))) << buttons[tab];
    }
    // The pressed tab stands out; the others are back to their size, all at the row's height.
    game().Advance(0.3);
    EXPECT_FLOAT_EQ(Store().Utensil_Btn1->localScale().x, 1);
    EXPECT_FLOAT_EQ(Store().Cards_Btn1->localScale().x, S::kPressedTab);
    EXPECT_FLOAT_EQ(Store().Cards_Btn1->localPosition().y, S::kTabHeight);
    // Pressing the open tab's button again does nothing.
    game().audio().Clear();
    OpenTab("Cards");
    EXPECT_EQ(Sounds("Button"), 0);
    EXPECT_EQ(Text(std::string(kPanel) + "/TotalCoins"), "500");
    EXPECT_EQ(Text(std::string(kPanel) + "/TotalGems"), "5");
}

TEST_F(StoreTest, APriceEqualToTheBalanceIsWhiteAndOneMoreIsCyan) {
    // Two owned machines: the oven's first upgrade costs 1350 and the pan's 800.
    Own(104);
    for (const int coins : {1350, 1349}) {
        NewRun();
        Own(104);
        OnTheMap(10, coins);
        OpenStore();
        EXPECT_EQ(game().Comp<engine::Text>(Item(S::Store_Utensil, 2) + "/PriceText").color,
                  coins >= 1350 ? engine::Color::white() : S::kUnaffordable);
        EXPECT_EQ(game().Comp<engine::Text>(Item(S::Store_Utensil, 1) + "/PriceText").color,
                  engine::Color::white());
    }
    // Instant Serve is priced in caps and coloured by them; every booster shows its price.
    OpenTab("Booster");
    EXPECT_EQ(MachinePurchased::SpriteName(ItemOf(S::Store_Boosters, 2).Currency_Image->sprite), "Gem");
    EXPECT_EQ(game().Comp<engine::Text>(Item(S::Store_Boosters, 2) + "/PriceText").color,
              engine::Color::white());
    const char* prices[] = {"", "1800", "1", "2100",
                            "1500"};  // Never Burn, Instant Serve, Double Profit, Fast Cooking
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Text(Item(S::Store_Boosters, k) + "/PriceText"), prices[k]) << k;
        EXPECT_EQ(std::to_string(ItemOf(S::Store_Boosters, k).Price), prices[k]) << k;
    }
}

// The level prompt's premium slot opens the premium tab on its ingredient, without the machine tab.
TEST_F(StoreTest, ThePremiumTabFromTheLevelPromptIsCentredOnItsIngredient) {
    OnTheMap();
    Hub().PrimiumID = 6;  // onion, list index 6
    Hub().ispurchaseprimium = true;
    Hub().MachineStore_Prompt->SetActive(true);
    EXPECT_EQ(Store().store, S::Null) << "no machine tab on the way";
    Store().Primium_Btn();
    EXPECT_EQ(Store().store, S::Store_Primium);
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(6));
    game().Advance(1);
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Primium_Booster_Desc"));
    EXPECT_GT(ItemOf(S::Store_Primium, 6).object().localScale().x, 0.95f);
}

// A drag that comes to rest glides the strip to the item in the centre zone and ends exactly there.
TEST_F(StoreTest, TheStripSnapsToTheItemInTheCentreAfterADrag) {
    OnTheMap();
    OpenStore();
    OpenTab("Food");
    for (const float drag : {-150.0f, -290.0f, 200.0f}) {
        SCOPED_TRACE(drag);
        Carousel().SetItem_in_Center(5);
        game().Advance(1);
        game().Drag(Item(S::Store_Food, 5), {drag, 0}, 1.0);
        game().Advance(3);
        int centred = -1;
        for (int k = 1; k <= 27; ++k)
            if (ContentX() == Carousel().CentreX(k)) centred = k;
        ASSERT_NE(centred, -1) << "at rest between items, at " << ContentX();
        EXPECT_EQ(centred > 5, drag < 0) << centred;
        EXPECT_NEAR(static_cast<float>(centred - 5), -drag / DynamicScrollView::kPitch, 1.0f);
        EXPECT_GT(ItemOf(S::Store_Food, centred).object().localScale().x, 0.95f);
    }
}

TEST_F(StoreTest, AFlickGlidesOnThenSnapsExactlyOntoAnItem) {
    OnTheMap();
    OpenStore();
    OpenTab("Cards");
    game().Drag(Item(S::Store_Cards, 2), {-420, 0}, 0.15);
    game().Advance(4);
    const float x = ContentX();
    int nearest = -1;
    for (int k = 1; k <= 27; ++k)
        if (x == Carousel().CentreX(k)) nearest = k;
    EXPECT_GT(nearest, 4) << "glided past the drag, content at " << x;
    EXPECT_GT(ItemOf(S::Store_Cards, nearest).object().localScale().x, 0.95f);
}

TEST_F(StoreTest, TheArrowsStepWithinTheStripAndTappingAnItemCentresIt) {
    OnTheMap();
    OpenStore();
    OpenTab("Booster");
    const std::string prev = std::string(kPanel) + "/Prev_Btn", next = std::string(kPanel) + "/Next_Btn";
    // From item 2: "previous" moves the strip left, to the next item; the last real item is 4.
    game().Click(prev);
    game().Advance(2);
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(3));
    EXPECT_EQ(Sounds("BackButton"), 1);
    game().Click(prev);
    game().Advance(2);
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(4)) << "the last item, jumped to";
    // At the last item a step further stays there.
    game().Click(prev);
    game().Advance(2);
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(4));
    EXPECT_EQ(Sounds("BackButton"), 3);
    game().Click(next);
    game().Advance(2);
    game().Click(next);
    game().Advance(2);
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(2));
    game().Click(next);
    game().Advance(2);
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(1)) << "the first item";
    // From the first item a step that would reach (W - V) / 2 + 85 is refused; its sound still plays.
    game().audio().Clear();
    game().Click(next);
    game().Advance(1);
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(1));
    EXPECT_EQ(Sounds("ForwardButton"), 1);

    // A tap on an item's dim overlay centres it: a glide, or a jump for the first and last.
    game().Tap(Item(S::Store_Boosters, 3) + "/Locked");
    game().Frame();
    EXPECT_NE(ContentX(), Carousel().CentreX(3)) << "it glides";
    game().Advance(2);
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(3));
    game().Tap(Item(S::Store_Boosters, 4) + "/Locked");
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(4)) << "at once";

    // During a lesson the arrows do nothing, not even their sound.
    game().audio().Clear();
    MainMenu::isTutorial = true;
    game().Click(next);
    game().Advance(1);
    EXPECT_EQ(Sounds("ForwardButton"), 0);
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(4));
    MainMenu::isTutorial = false;
}

// The centred item zooms in, lifts its overlay and shows its panel; leaving zooms it out and puts the
// overlay back; a locked item keeps its overlay.
TEST_F(StoreTest, TheCentredItemZoomsInAndShowsItsDescription) {
    Own(104);
    OnTheMap(10);
    OpenStore();
    game().Advance(1);
    MachinePurchased& oven = ItemOf(S::Store_Utensil, 2);
    EXPECT_GT(oven.object().localScale().x, 0.99f);
    EXPECT_FALSE(Shown(Item(S::Store_Utensil, 2) + "/Locked"));
    EXPECT_TRUE(Shown(Item(S::Store_Utensil, 2) + "/Shadow"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Utensil_Desc"));
    EXPECT_EQ(Text(std::string(kPanel) + "/Utensil_Desc/Profit_BarInfo"), "0/2");
    auto& desc = game().Comp<StoreDescHandler>(std::string(kPanel) + "/Utensil_Desc");
    EXPECT_FLOAT_EQ(desc.Profit_ProgressBar1->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(desc.Profit_ProgressBar2->fillAmount(), 0);
    EXPECT_EQ(desc.MachineImage->sprite, "Food objects/104");
    EXPECT_EQ(Text(std::string(kPanel) + "/Utensil_Desc/Profit_Percentage_Text"), "20%");
    EXPECT_EQ(Text(std::string(kPanel) + "/Utensil_Desc/Time_Percentage_Text"), "5%");

    // The chopping board is not owned: centred, it keeps its overlay.
    Carousel().SetItem_in_Center(3);
    game().Advance(1);
    EXPECT_LT(std::abs(oven.object().localScale().x - 0.8f), 0.01f);
    EXPECT_TRUE(Shown(Item(S::Store_Utensil, 2) + "/Locked"));
    EXPECT_FALSE(Shown(Item(S::Store_Utensil, 2) + "/Shadow"));
    EXPECT_TRUE(Shown(Item(S::Store_Utensil, 3) + "/Locked"));
    EXPECT_TRUE(Shown(Item(S::Store_Utensil, 3) + "/Shadow"));
}

TEST_F(StoreTest, TheMachinePanelShowsTheStoredLevelOnItsTwoStepScale) {
    struct Case {
        int level;
        const char* info;
        float next, current;
        const char* sprite;
    };
    // The storage shelf is stored as 3 once owned: full bars, clamped.
    for (const Case c :
         {Case{0, "0/2", 0.5f, 0, "Food objects/104"}, Case{1, "1/2", 1, 0.5f, "UtensileUpgrade_2/104"},
          Case{2, "2/2", 1, 1, "UtensileUpgrade_3/104"}, Case{3, "3/2", 1, 1, "UtensileUpgrade_3/104"}}) {
        SCOPED_TRACE(c.level);
        NewRun();
        Own(104, c.level);
        OnTheMap();
        OpenStore();
        game().Advance(1);
        auto& desc = game().Comp<StoreDescHandler>(std::string(kPanel) + "/Utensil_Desc");
        EXPECT_EQ(desc.Profit_BarInfo->text, c.info);
        EXPECT_EQ(desc.Time_BarInfo->text, c.info);
        EXPECT_EQ(desc.UpgradedLevel_Text->text, std::to_string(c.level));
        EXPECT_FLOAT_EQ(desc.Profit_ProgressBar1->fillAmount(), c.next);
        EXPECT_FLOAT_EQ(desc.Time_ProgressBar2->fillAmount(), c.current);
        EXPECT_EQ(desc.MachineImage->sprite, c.sprite);
    }
}

// A food upgrade shows its new level at once, and the current-level bar grows to it in about a second.
TEST_F(StoreTest, AFoodUpgradeGrowsItsBarALevelASecond) {
    OnTheMap(10, 5000);
    OpenStore();
    OpenTab("Food");
    Carousel().SetItem_in_Center(1);  // the egg
    game().Advance(1);
    auto& desc = game().Comp<StoreDescHandler>(std::string(kPanel) + "/Food_Desc");
    EXPECT_EQ(desc.Profit_BarInfo->text, "0/3");
    game().Click(Item(S::Store_Food, 1) + "/Buy_Btn");
    game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
    EXPECT_EQ(desc.Profit_BarInfo->text, "1/3");
    EXPECT_EQ(desc.UpgradedLevel_Text->text, "1");
    game().Advance(0.5);
    EXPECT_NEAR(desc.Profit_ProgressBar2->fillAmount(), 0.5f / 3, 0.03f);
    game().Advance(0.6);
    EXPECT_NEAR(desc.Profit_ProgressBar2->fillAmount(), 1.0f / 3, 0.001f);
    EXPECT_NEAR(desc.Profit_ProgressBar1->fillAmount(), 2.0f / 3, 0.001f);
    // A panel told of an upgrade while another tab is open changes nothing.
    OpenTab("Cards");
    desc.DescUpdated(2);
    EXPECT_EQ(desc.Profit_BarInfo->text, "1/3");
}

TEST_F(StoreTest, ThePremiumAndBoosterPanelsShowTheirCardAndSentence) {
    OnTheMap();
    OpenStore();
    OpenTab("Booster");
    Carousel().SetItem_in_Center(2);  // Instant Serve
    game().Advance(2);
    auto& desc = game().Comp<StoreDescHandler>(std::string(kPanel) + "/Primium_Booster_Desc");
    EXPECT_EQ(desc.Desc_Text->text, "Convert your card into Boosters");
    EXPECT_EQ(desc.UpgradedLevel_Text->text, "50");
    EXPECT_EQ(desc.MachineImage->sprite, "Boosters/Boosters_1001");
    EXPECT_EQ(desc.CardImage->sprite,
              "Cards/" + MachinePurchased::SpriteName(ItemOf(S::Store_Boosters, 2).CardImage->sprite));
    EXPECT_NEAR(ItemOf(S::Store_Boosters, 2).SubPrompt->localPosition().y, -47, 0.6f)
        << "the sub-panel slid down";
    OpenTab("Cards");
    game().Advance(1);
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Primium_Booster_Desc"));
    EXPECT_EQ(Text(std::string(kPanel) + "/Card_Coin_Desc/Desc_Text"),
              "Purchase cards in multiple of 10 to convert them into premium ingredients.");
}

// The menu bar's store button: its pulse starts off, and each press turns it on or off.
TEST_F(StoreTest, EachPressOfTheStoreButtonTurnsItsPulseOnOrOff) {
    OnTheMap();
    auto& pulse = game().Comp<engine::Animator>("Canvas/Setting_Prompt/Store_Btn");
    EXPECT_FALSE(pulse.enabled());
    EXPECT_EQ(pulse.GetFloat("Speed"), 0);
    OpenStore();
    EXPECT_TRUE(pulse.enabled());
    EXPECT_EQ(pulse.GetFloat("Speed"), 1);
    EXPECT_EQ(pulse.speed, 1);
    game().Tap(std::string(kPanel) + "/Close_Btn");
    game().Advance(0.5);
    OpenStore();
    EXPECT_EQ(pulse.GetFloat("Speed"), 0);
    EXPECT_EQ(pulse.speed, 0);
}

}  // namespace
}  // namespace store_test
