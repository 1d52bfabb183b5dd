// Buying in the store through its buttons: the buy button, the confirmation, the balances, stored levels
// and stocks, the spend statistics and the prices after; locked items; the level's new machine; card
// conversion; the store's own prompts taking every tap on what lies under them; and every way out of the
// store setting the prices back to the stored upgrade levels.
#include "ads/AdEngine.h"
#include "ads/VideoAdCalling.h"
#include "kitchen/AccessVariables.h"
#include "screens/WorkStart.h"
#include "store/StoreFixture.h"
#include "support/MapPlayer.h"

namespace store_test {
namespace {

using S = StoreHandler;

TEST_F(StoreTest, APurchaseSpendsItsPriceAndGrantsItsItemWhenTheBalanceSuffices) {
    struct Case {
        const char* what;
        const char* tab;  // the tab button
        S::Store store;
        int k;  // the item's list index
        int coins, caps;
        bool pays;        // the confirmation opens (else the shortage prompt)
        const char* key;  // what the purchase grants
        int granted;      // its value after
        int spentCoins, spentUpgrade, spentCaps;
        int nextPrice;  // the item's price after (0: not checked)
    };
    // A new game's Egg costs 5 coins: its upgrades cost 1500, then 400 x the raised price.
    const int egg = Items_Price().Egg_Price;
    const int raisedEgg = price_list::Reprice(egg, price_list::FoodFactor(1));
    const Case cases[] = {
        {"oven upgrade", "Utensil", S::Store_Utensil, 2, 1350, 0, true, "UtensilUpgrade_104", 1, 1350, 1350,
         0, 5670},
        {"oven upgrade, a coin short", "Utensil", S::Store_Utensil, 2, 1349, 0, false, "UtensilUpgrade_104",
         0, 0, 0, 0, 1350},
        {"egg upgrade", "Food", S::Store_Food, 1, egg * 300, 0, true, "FoodUpgradeLevel_3", 1, egg * 300,
         egg * 300, 0, raisedEgg * 400},
        {"egg upgrade, a coin short", "Food", S::Store_Food, 1, egg * 300 - 1, 0, false, "FoodUpgradeLevel_3",
         0, 0, 0, 0, egg * 300},
        {"premium egg", "Primimum", S::Store_Primium, 1, 0, 3, true, "Primium_3", 1, 0, 0, 3, 3},
        {"premium egg, a cap short", "Primimum", S::Store_Primium, 1, 0, 2, false, "Primium_3", 0, 0, 0, 0,
         3},
        {"never burn", "Booster", S::Store_Boosters, 1, 1800, 0, true, "NeverBurn", 1, 1800, 0, 0, 1800},
        {"never burn, a coin short", "Booster", S::Store_Boosters, 1, 1799, 0, false, "NeverBurn", 0, 0, 0, 0,
         1800},
        {"instant serve", "Booster", S::Store_Boosters, 2, 0, 1, true, "InstantServe", 1, 0, 0, 1, 1},
        {"instant serve, no cap", "Booster", S::Store_Boosters, 2, 5000, 0, false, "InstantServe", 0, 0, 0, 0,
         1},
        {"egg cards", "Cards", S::Store_Cards, 1, 130, 0, true, "3", 10, 130, 0, 0, 130},
        {"egg cards, a coin short", "Cards", S::Store_Cards, 1, 129, 0, false, "3", 0, 0, 0, 0, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        Own(104);
        OnTheMap(10, c.coins, c.caps);
        OpenStore();
        if (c.store != S::Store_Utensil) OpenTab(c.tab);
        ASSERT_EQ(Store().store, c.store);
        const int oven = Prices().Oven_SCharge;
        game().Click(Item(c.store, c.k) + "/Buy_Btn");
        EXPECT_EQ(Sounds("Storebuy"), 1);
        EXPECT_EQ(Shown(Prompt("Confirmation_Prompt")), c.pays);
        EXPECT_EQ(Shown(Prompt("CurrencyPurchase_Prompt")), !c.pays);
        if (c.pays) {
            EXPECT_EQ(Text(Prompt("Confirmation_Prompt/BG/Price_Text")),
                      std::to_string(ItemOf(c.store, c.k).Price));
            game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
            EXPECT_FALSE(Shown(Prompt("Confirmation_Prompt")));
        }
        EXPECT_EQ(Stored(c.key), c.granted);
        EXPECT_EQ(Stored("TotalCoin", 500), c.pays ? c.coins - c.spentCoins : c.coins);
        EXPECT_EQ(Stored("TotalGems", 5), c.pays ? c.caps - c.spentCaps : c.caps);
        EXPECT_EQ(Stored("TotalSpendCoins"), c.spentCoins);
        EXPECT_EQ(Stored("TotalSpendCoins_Upgrade"), c.spentUpgrade);
        EXPECT_EQ(Stored("TotalSpend_Gems"), c.spentCaps);
        EXPECT_EQ(ItemOf(c.store, c.k).Price, c.nextPrice);
        if (c.store == S::Store_Utensil && c.pays) {
            EXPECT_EQ(Prices().Oven_SCharge, price_list::Reprice(oven, price_list::MachineFactor(1)));
        }
        if (c.store == S::Store_Food && c.pays) {
            EXPECT_EQ(Prices().Egg_Price, raisedEgg);
        }
        // The counter counts to the balance in a second; a gain flies to its count meanwhile.
        game().Advance(1.3);
        EXPECT_EQ(Text(std::string(kPanel) + "/TotalCoins"), std::to_string(Stored("TotalCoin", 500)));
        EXPECT_EQ(Text(std::string(kPanel) + "/TotalGems"), std::to_string(Stored("TotalGems", 5)));
        EXPECT_FALSE(Shown(std::string(kPanel) + "/ProductAdd_Text"));
        EXPECT_FALSE(Shown(std::string(kPanel) + "/ProductAdd_Text1"));
        if (c.store == S::Store_Cards) {
            EXPECT_EQ(Text(Item(c.store, c.k) + "/totalCard_Text"), std::to_string(c.granted));
        }
        if (c.store == S::Store_Primium) {
            EXPECT_EQ(Text(Item(c.store, c.k) + "/TotalBooster_Text"), std::to_string(c.granted));
        }
        EXPECT_TRUE(Shown(kStore)) << "the store stays open on the same tab";
        EXPECT_EQ(Store().store, c.store);
    }
}

// The second upgrade of a machine is its last: the item then shows the fully-upgraded look.
TEST_F(StoreTest, AMachineUpgradedTwiceShowsTheFullyUpgradedLook) {
    Own(104, 1);
    OnTheMap(10, 6000);
    OpenStore();
    MachinePurchased& oven = ItemOf(S::Store_Utensil, 2);
    EXPECT_EQ(oven.Price, 5670);
    EXPECT_EQ(oven.Machine_Image->sprite, "UtensileUpgrade_2/104");
    game().Click(Item(S::Store_Utensil, 2) + "/Buy_Btn");
    game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
    EXPECT_EQ(Stored("UtensilUpgrade_104"), 2);
    EXPECT_EQ(Stored("TotalCoin"), 330);
    EXPECT_FALSE(game().TryClick(Item(S::Store_Utensil, 2) + "/Buy_Btn")) << "the buy button is off";
    EXPECT_FALSE(Shown(Item(S::Store_Utensil, 2) + "/PriceText"));
    EXPECT_EQ(game().Comp<engine::Image>(Item(S::Store_Utensil, 2) + "/Buy_Btn/Face").sprite,
              oven.Sprite_FullUpgrade);
}

// A locked item keeps its price, but its buy button does nothing: no sound, no prompt, nothing spent.
TEST_F(StoreTest, ALockedItemsBuyButtonDoesNothing) {
    struct Case {
        const char* what;
        const char* tab;
        S::Store store;
        int k;
        int levelsWon;
    };
    const Case cases[] = {
        {"a machine not owned", "Utensil", S::Store_Utensil, 3, 10},  // the chopping board
        {"a food not unlocked", "Food", S::Store_Food, 7, 10},        // beef, from level 16
        {"premium beef, not unlocked", "Primimum", S::Store_Primium, 7, 10},
        {"cards of beef, not unlocked", "Cards", S::Store_Cards, 7, 10},
        {"a booster before level 8 is won", "Booster", S::Store_Boosters, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        OnTheMap(c.levelsWon, 50000, 50);
        OpenStore();
        if (c.store != S::Store_Utensil) OpenTab(c.tab);
        game().audio().Clear();
        MachinePurchased& item = ItemOf(c.store, c.k);
        EXPECT_TRUE(item.islocked);
        EXPECT_TRUE(Shown(Item(c.store, c.k) + "/Lock"));
        EXPECT_GT(item.Price, 0) << "it keeps its price";
        game().Click(Item(c.store, c.k) + "/Buy_Btn");
        EXPECT_EQ(Sounds("Storebuy"), 0);
        EXPECT_FALSE(Shown(Prompt("Confirmation_Prompt")));
        EXPECT_FALSE(Shown(Prompt("CurrencyPurchase_Prompt")));
        EXPECT_EQ(Stored("TotalCoin"), 50000);
        EXPECT_EQ(Stored("TotalGems"), 50);
    }
    EXPECT_EQ(Text(Item(S::Store_Boosters, 1) + "/Lock/Lock_Text"), "Unlock\nat level 9");
}

// From the machine-buy prompt: the store opens locked on the level's new machine, offered unlocked at its
// price; the other tabs do nothing; buying it grants the machine and leads back to the level prompt.
TEST_F(StoreTest, BuyingTheNewMachineInTheStoreGrantsItAndLeadsBackToTheLevelPrompt) {
    OnTheMap(10, 450);
    testing_support::ChooseOnMap(game(), 8);  // the water boiler's level
    game().Tap("Canvas/MachineBuy_Prompt/Panel/GetIt_Btn");
    game().Frame();
    ASSERT_TRUE(Shown(kStore));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/PromptLocked"));
    auto& scroll = game().Comp<engine::ScrollRect>(kCarousel);
    EXPECT_FALSE(scroll.enabled()) << "the strip does not scroll";
    EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(4)) << "the boiler, centred";
    MachinePurchased& boiler = ItemOf(S::Store_Utensil, 4);
    EXPECT_FALSE(boiler.islocked);
    EXPECT_EQ(boiler.Price, 400);
    EXPECT_TRUE(ItemOf(S::Store_Utensil, 5).islocked) << "the grinder is not for sale";
    game().audio().Clear();
    for (const char* tab : {"Primimum", "Food", "Booster", "Cards"}) OpenTab(tab);
    EXPECT_EQ(Store().store, S::Store_Utensil);
    EXPECT_EQ(Sounds("Button"), 0);

    game().Click(Item(S::Store_Utensil, 4) + "/Buy_Btn");
    EXPECT_EQ(Text(Prompt("Confirmation_Prompt/BG/Prompt_Title")), "Buy Now !!!");
    game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
    EXPECT_FALSE(Shown(kStore));
    EXPECT_TRUE(Shown("Canvas/LevelPlay_Prompt"));
    EXPECT_FALSE(Hub().isUtensilPurchased);
    EXPECT_EQ(Stored("LevelUtensil_102"), 102);
    EXPECT_EQ(Stored("UtensilUpgrade_102", -1), 0);
    EXPECT_EQ(Stored("TotalCoin"), 50);
    EXPECT_EQ(Hub().Coin_Text->text, "50") << "the menu bar shows what is left";
    EXPECT_EQ(Stored("TotalSpendCoins"), 400);
    EXPECT_EQ(Stored("TotalSpendCoins_Upgrade"), 0);
    EXPECT_TRUE(scroll.enabled());
    game().Click("Canvas/LevelPlay_Prompt/Panel/Play_Btn");
    EXPECT_TRUE(Shown("Canvas/LoadingScreen"));
}

TEST_F(StoreTest, CardsConvertIntoAPremiumIngredientOnceThereAreEnough) {
    for (const int cards : {39, 40}) {
        SCOPED_TRACE(std::to_string(cards) + " egg cards");
        NewRun();
        game().prefs().SetInt("3", cards);
        OnTheMap();
        OpenStore();
        OpenTab("Primimum");
        MachinePurchased& egg = ItemOf(S::Store_Primium, 1);
        EXPECT_EQ(egg.AddCards, 40);
        EXPECT_EQ(Text(Item(S::Store_Primium, 1) + "/SubPrompt/AddCards_Text"), "x 40");
        game().Click(Item(S::Store_Primium, 1) + "/SubPrompt/Convert_Btn");
        if (cards < 40) {
            ASSERT_TRUE(Shown(Prompt("CardPurchase_Prompt")));
            EXPECT_EQ(Text(Prompt("CardPurchase_Prompt/BG/PromptTitle")), "Do you need more cards.");
            EXPECT_EQ(game().Comp<engine::Image>(Prompt("CardPurchase_Prompt/BG/Icon/CardIcon_Image")).sprite,
                      "Food objects/3");
            // "Get" jumps to the egg's card pack.
            game().Click(Prompt("CardPurchase_Prompt/BG/Get_Btn"));
            EXPECT_EQ(Store().store, S::Store_Cards);
            game().Advance(0.2);
            EXPECT_FLOAT_EQ(ContentX(), Carousel().CentreX(1));
            EXPECT_EQ(Stored("Primium_3"), 0);
            continue;
        }
        ASSERT_TRUE(Shown(Prompt("CardConfirmation_Prompt")));
        EXPECT_EQ(Text(Prompt("CardConfirmation_Prompt/BG/Prompt_Title")), "Convert it !!!");
        game().Click(Prompt("CardConfirmation_Prompt/BG/Convert_Btn"));
        EXPECT_EQ(Stored("3"), 0);
        EXPECT_EQ(Stored("Primium_3"), 1);
        EXPECT_EQ(Text(Item(S::Store_Primium, 1) + "/SubPrompt/totalCard_Text"), "0");
        EXPECT_EQ(Text(Item(S::Store_Primium, 1) + "/TotalBooster_Text"), "1");
        EXPECT_EQ(Stored("TotalGems"), 5) << "a conversion costs no caps";
    }
}

TEST_F(StoreTest, BoosterCardsConvertIntoABoosterAndTooFewOfferNoJump) {
    OnTheMap();
    OpenStore();
    OpenTab("Booster");
    // Double Profit: 100 cards when none is stored, 45 a booster.
    MachinePurchased& doubled = ItemOf(S::Store_Boosters, 3);
    EXPECT_EQ(doubled.BoosterName, "Double Profit");
    EXPECT_EQ(doubled.TotalCards, 100);
    game().Click(Item(S::Store_Boosters, 3) + "/SubPrompt/Convert_Btn");
    ASSERT_TRUE(Shown(Prompt("CardConfirmation_Prompt")));
    EXPECT_EQ(game().Comp<engine::Image>(Prompt("CardConfirmation_Prompt/BG/Icon/CardIcon_Image")).sprite,
              "Boosters/Boosters_1004");
    game().Click(Prompt("CardConfirmation_Prompt/BG/Convert_Btn"));
    EXPECT_EQ(Stored("DoubleProfitCards"), 55);
    EXPECT_EQ(Stored("DoubleProfit"), 1);
    game().Advance(1.3);
    EXPECT_EQ(Text(Item(S::Store_Boosters, 3) + "/TotalBooster_Text"), "1");

    game().Click(Item(S::Store_Boosters, 1) + "/SubPrompt/Convert_Btn");  // Never Burn, no cards
    EXPECT_TRUE(Shown(Prompt("BoosterPurchase_Prompt")));
    EXPECT_FALSE(Shown(Prompt("CardPurchase_Prompt")));
    game().Click(Prompt("BoosterPurchase_Prompt/BG/Close_Btn"));
    EXPECT_FALSE(Shown(Prompt("BoosterPurchase_Prompt")));
    EXPECT_EQ(Store().store, S::Store_Boosters);
}

// Each of the store's own prompts covers the whole store under it, its close button too: taps at every
// place of the "X" (its corners, the middles of its edges, its centre) leave the store and the prompt open
// and buy nothing; and no point of the store under the prompt's shade reaches anything outside the prompt.
TEST_F(StoreTest, AStorePromptTakesTheTapsOnEverythingUnderIt) {
    struct Case {
        const char* what;
        const char* tab;
        S::Store store;
        int k;
        int coins, caps, cards;  // the cards owned of the egg and of the never-burn booster
        bool convert;            // opened by the item's convert button, else its buy button
        const char* prompt;
        const char* key;  // what a purchase would change
        int value;        // its value, which stays
    };
    const Case cases[] = {
        {"purchase now", "Primimum", S::Store_Primium, 1, 0, 5, 0, false, "Confirmation_Prompt", "Primium_3",
         0},
        {"upgrade now", "Utensil", S::Store_Utensil, 2, 2000, 0, 0, false, "Confirmation_Prompt",
         "UtensilUpgrade_104", 0},
        {"caps short", "Primimum", S::Store_Primium, 1, 0, 2, 0, false, "CurrencyPurchase_Prompt",
         "Primium_3", 0},
        {"more cards", "Primimum", S::Store_Primium, 1, 0, 0, 10, true, "CardPurchase_Prompt", "Primium_3",
         0},
        {"convert", "Primimum", S::Store_Primium, 1, 0, 0, 40, true, "CardConfirmation_Prompt", "3", 40},
        {"too few booster cards", "Booster", S::Store_Boosters, 1, 0, 0, 0, true, "BoosterPurchase_Prompt",
         "NeverBurn", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        Own(104);
        game().prefs().SetInt("3", c.cards);
        game().prefs().SetInt("NeverBurnCards", c.cards);
        OnTheMap(40, c.coins, c.caps);
        TapCentredItem(c.tab, c.store, c.k, c.convert);
        const std::string prompt = Prompt(c.prompt);
        ASSERT_TRUE(Shown(prompt));
        game().audio().Clear();

        engine::UISystem& ui = game().world().ui();
        const engine::Canvas& canvas = *ui.CanvasOf(game().Get(kPanel));
        auto onScreen = [&](const std::string& path) {
            const engine::Rect r = ui.RectOf(game().Get(path));
            return engine::Rect{ui.CanvasToScreen(canvas, {r.min.x, r.min.y, 0}),
                                ui.CanvasToScreen(canvas, {r.max.x, r.max.y, 0})};
        };
        const engine::Rect x = onScreen(std::string(kPanel) + "/Close_Btn");
        for (float u : {0.02f, 0.5f, 0.98f})
            for (float v : {0.02f, 0.5f, 0.98f}) {
                game().TapAt({x.min.x + u * (x.max.x - x.min.x), x.min.y + v * (x.max.y - x.min.y)});
                game().Advance(0.5);
                EXPECT_TRUE(Shown(kStore)) << "a tap at (" << u << ", " << v << ") of the X closed the store";
                EXPECT_TRUE(Shown(prompt))
                    << "a tap at (" << u << ", " << v << ") of the X closed the prompt";
            }
        EXPECT_EQ(Sounds("CloseButton"), 0);
        EXPECT_EQ(Stored(c.key), c.value);
        EXPECT_EQ(Stored("TotalCoin"), c.coins);
        EXPECT_EQ(Stored("TotalGems"), c.caps);
        EXPECT_EQ(Store().store, c.store);

        const engine::Object& root = game().Get(prompt);
        const engine::Rect shade = onScreen(prompt);
        for (float px = shade.min.x + 4; px < shade.max.x; px += 16)
            for (float py = shade.min.y + 4; py < shade.max.y; py += 16) {
                const engine::Object* hit = ui.UIHit({px, py});
                while (hit && hit != &root) hit = hit->parent();
                ASSERT_EQ(hit, &root) << "(" << px << ", " << py << ") reaches "
                                      << (ui.UIHit({px, py}) ? ui.UIHit({px, py})->name() : "nothing");
            }
    }
}

// Store upgrades raise a price by the new level's factor on the price as it stands, so two in one visit
// compound; every way out of the store sets every price back to one factor of its stored level, and a
// level played after it is priced from the stored levels.
TEST_F(StoreTest, EveryWayOutOfTheStoreRepricesFromTheStoredLevels) {
    const int base = Items_Price().Egg_Price;
    const int stored = price_list::Reprice(base, price_list::FoodFactor(2));
    for (const char* way : {"close button", "back key", "new machine bought"}) {
        SCOPED_TRACE(way);
        NewRun();
        OnTheMap(10, 20000);
        const bool newMachine = std::string(way) == "new machine bought";
        if (newMachine) {
            testing_support::ChooseOnMap(game(), 2);
            game().Tap("Canvas/MachineBuy_Prompt/Panel/GetIt_Btn");
            game().Frame();
            // In new-machine mode only the machine tab opens: the prices stand as two egg upgrades in one
            // visit leave them.
            game().prefs().SetInt("FoodUpgradeLevel_3", 2);
            Prices().Egg_Price = price_list::Reprice(price_list::Reprice(base, price_list::FoodFactor(1)),
                                                     price_list::FoodFactor(2));
        } else {
            OpenStore();
            OpenTab("Food");
            for (int upgrade = 0; upgrade < 2; ++upgrade) {
                game().Click(Item(S::Store_Food, 1) + "/Buy_Btn");
                game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
            }
            EXPECT_EQ(Stored("FoodUpgradeLevel_3"), 2);
        }
        EXPECT_NE(Prices().Egg_Price, stored) << "compounded in the store";
        if (std::string(way) == "close button") {
            game().Tap(std::string(kPanel) + "/Close_Btn");
            game().Advance(0.5);
        } else if (std::string(way) == "back key") {
            game().HoldBack(true);
            game().Frame();
            game().HoldBack(false);
        } else {
            game().Click(Item(S::Store_Utensil, 2) + "/Buy_Btn");
            game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
            EXPECT_TRUE(Shown("Canvas/LevelPlay_Prompt"));
        }
        game().Frame();
        EXPECT_FALSE(Shown(kStore));
        EXPECT_EQ(Prices().Egg_Price, stored);
    }
    // The level played next is priced from the stored levels too.
    game().Click("Canvas/LevelPlay_Prompt/Panel/Play_Btn");
    game().AdvanceUntil([this] { return Screen() == screens::kWorkStart; }, 6);
    game().Frame();
    EXPECT_EQ(Prices().Egg_Price, stored);
}

// The shortage prompt offers a video that tops up the missing coins (500 at most), or caps; each tab
// allows a few a day.
TEST_F(StoreTest, TheShortagePromptsVideoTopsUpWithinItsDailyLimit) {
    struct Case {
        const char* what;
        const char* tab;
        S::Store store;
        int k;
        int coins, caps;
        bool inCaps;  // short of caps, else of coins
        const char* counter;
        int watched;  // videos of the tab today
        bool offered;
        const char* label;
        int amount;
    };
    const Case cases[] = {
        {"500 coins short", "Utensil", S::Store_Utensil, 2, 850, 0, false, "Machine_WV_Counter", 0, true,
         "GET REMAIN COINS.", 500},
        {"501 coins short", "Utensil", S::Store_Utensil, 2, 849, 0, false, "Machine_WV_Counter", 0, false, "",
         0},
        {"fourth machine video", "Utensil", S::Store_Utensil, 2, 1000, 0, false, "Machine_WV_Counter", 3,
         true, "GET REMAIN COINS.", 350},
        {"fifth machine video", "Utensil", S::Store_Utensil, 2, 1000, 0, false, "Machine_WV_Counter", 4,
         false, "", 0},
        {"food, 1 coin short", "Food", S::Store_Food, 1, 1499, 0, false, "Food_WV_Counter", 3, true,
         "GET REMAIN COINS.", 1},
        {"fifth food video", "Food", S::Store_Food, 1, 1499, 0, false, "Food_WV_Counter", 4, false, "", 0},
        {"cards", "Cards", S::Store_Cards, 1, 0, 0, false, "Card_WV_Counter", 0, true, "GET REMAIN COINS.",
         130},
        {"fifth card video", "Cards", S::Store_Cards, 1, 0, 0, false, "Card_WV_Counter", 4, false, "", 0},
        {"premium caps", "Primimum", S::Store_Primium, 1, 0, 1, true, "PI_WV_Counter", 2, true, "Add 2 CAPS.",
         2},
        {"fourth premium video", "Primimum", S::Store_Primium, 1, 0, 0, true, "PI_WV_Counter", 3, false, "",
         0},
        {"booster cap", "Booster", S::Store_Boosters, 2, 0, 0, true, "Booster_WV_Counter", 0, true,
         "Add 1 CAP.", 1},
        {"booster coins", "Booster", S::Store_Boosters, 1, 1500, 0, false, "Booster_WV_Counter", 3, true,
         "GET REMAIN COINS.", 300},
        {"fifth booster video", "Booster", S::Store_Boosters, 2, 0, 0, true, "Booster_WV_Counter", 4, false,
         "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        Own(104);
        game().prefs().SetInt(c.counter, c.watched);
        OnTheMap(10, c.coins, c.caps);
        VideoAdCalling::is_reward_btn = true;  // a rewarded video can be had
        game().Frame();
        OpenStore();
        if (c.store != S::Store_Utensil) OpenTab(c.tab);
        const int price = ItemOf(c.store, c.k).Price;
        EXPECT_EQ(game().Comp<engine::Text>(Item(c.store, c.k) + "/PriceText").color, S::kUnaffordable);
        game().Click(Item(c.store, c.k) + "/Buy_Btn");
        ASSERT_TRUE(Shown(Prompt("CurrencyPurchase_Prompt")));
        const bool caps = c.inCaps;
        EXPECT_EQ(Text(Prompt("CurrencyPurchase_Prompt/BG/Prompt_Title")),
                  caps ? "Add more caps." : "Add more coins.");
        const std::string video = Prompt("CurrencyPurchase_Prompt/BG/WatchVideo_Btn");
        EXPECT_EQ(Shown(video), c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(Text(video + "/Text"), c.label);
        EXPECT_EQ(Store().WV_Amount, c.amount);
        EXPECT_EQ(quorvel_engine::WatchVideo_Reward, caps ? 5 : 4);
        // The video is watched to its end; its reward comes in the next frame.
        game().Click(video);
        AdEngine::videoRewardReady = true;
        game().Frame();
        EXPECT_FALSE(Shown(Prompt("CurrencyPurchase_Prompt")));
        EXPECT_EQ(Stored(c.counter), c.watched + 1);
        EXPECT_EQ(Stored("TotalCoin"), caps ? c.coins : c.coins + c.amount);
        EXPECT_EQ(Stored("TotalGems"), caps ? c.caps + c.amount : c.caps);
        if (!caps) {
            EXPECT_EQ(Stored("TotalCoin"), price) << "exactly the price";
            EXPECT_EQ(game().Comp<engine::Text>(Item(c.store, c.k) + "/PriceText").color,
                      engine::Color::white());
        }
        // Now the purchase goes through.
        game().Click(Item(c.store, c.k) + "/Buy_Btn");
        EXPECT_TRUE(Shown(Prompt("Confirmation_Prompt")));
    }
}

TEST_F(StoreTest, WithNoVideoToHaveTheShortagePromptOffersOnlyItsCloseButton) {
    for (const char* tab : {"Utensil", "Primimum"}) {
        SCOPED_TRACE(tab);
        NewRun();
        Own(104);
        OnTheMap(10, 1000, 0);
        AdEngine::_instance->SetEnabled(false);  // the ad manager has no video to offer
        VideoAdCalling::is_reward_btn = false;
        game().Frames(2);
        OpenStore();
        const bool caps = std::string(tab) == "Primimum";
        if (caps) OpenTab(tab);
        game().Click(Item(caps ? S::Store_Primium : S::Store_Utensil, caps ? 1 : 2) + "/Buy_Btn");
        ASSERT_TRUE(Shown(Prompt("CurrencyPurchase_Prompt")));
        EXPECT_FALSE(Shown(Prompt("CurrencyPurchase_Prompt/BG/WatchVideo_Btn")));
        game().Click(Prompt("CurrencyPurchase_Prompt/BG/Close_Btn"));
        EXPECT_FALSE(Shown(Prompt("CurrencyPurchase_Prompt")));
        EXPECT_FALSE(Store().Prompt_ref);
    }
}

// The lessons that pass through the store: the premium lesson's conversion (its buy button does nothing
// at step 27), the booster lesson's, and the machine lesson's purchase of the oven.
TEST_F(StoreTest, TheLessonsStepsMoveOnWithTheStoresButtons) {
    struct Case {
        const char* what;
        int from;          // the step the menu's store button opens the store at
        const char* item;  // the item the lesson converts
        bool confirm;      // the conversion confirmed, else cancelled
        int converting, after;
    };
    const Case cases[] = {
        {"premium, confirmed", 26, "PremimumStore_List/Primimum_2", true, 28, 29},
        {"premium, cancelled", 26, "PremimumStore_List/Primimum_2", false, 28, 27},
        {"booster, confirmed", 37, "BoosterStore_List/Booster_2", true, 39, 40},
        {"booster, cancelled", 37, "BoosterStore_List/Booster_2", false, 39, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        game().prefs().SetInt("5", 45);                  // potato cards, one conversion
        game().prefs().SetInt("InstantServeCards", 50);  // one instant serve
        OnTheMap(10, 5000, 5);
        MainMenu::BeginTutorial(c.from);
        game().Click("Canvas/Setting_Prompt/Store_Btn");
        EXPECT_EQ(MainMenu::tuto_Count, c.from + 1);
        const std::string item = kCarousel + "/" + c.item;
        if (c.from == 26) {
            game().audio().Clear();
            game().Click(item + "/Buy_Btn");
            EXPECT_EQ(Sounds("Storebuy"), 0) << "ignored at step 27";
        }
        game().Click(item + "/SubPrompt/Convert_Btn");
        EXPECT_EQ(MainMenu::tuto_Count, c.converting);
        ASSERT_TRUE(Shown(Prompt("CardConfirmation_Prompt")));
        game().Click(Prompt(c.confirm ? "CardConfirmation_Prompt/BG/Convert_Btn"
                                      : "CardConfirmation_Prompt/BG/Close_Btn"));
        EXPECT_EQ(MainMenu::tuto_Count, c.after);
        EXPECT_EQ(Stored(c.from == 26 ? "Primium_5" : "InstantServe"), c.confirm ? 1 : 0);
    }
    // The machine lesson: the oven bought in the store at step 16 moves it to 17.
    NewRun();
    OnTheMap(1, 500, 5);
    MainMenu::BeginTutorial(14);
    Hub().CheckNewUtensil(2);  // the lesson's level, chosen on the map
    EXPECT_EQ(MainMenu::tuto_Count, 15);
    game().Click("Canvas/MachineBuy_Prompt/Panel/GetIt_Btn");
    EXPECT_EQ(MainMenu::tuto_Count, 16);
    EXPECT_EQ(Store().store, S::Store_Utensil) << "opened by the lesson's call";
    game().Click(Item(S::Store_Utensil, 2) + "/Buy_Btn");
    game().Click(Prompt("Confirmation_Prompt/BG/Buy_Btn"));
    EXPECT_EQ(MainMenu::tuto_Count, 17);
    EXPECT_EQ(Stored("LevelUtensil_104"), 104);
    EXPECT_TRUE(Shown("Canvas/LevelPlay_Prompt"));
    MainMenu::isTutorial = false;
}

}  // namespace
}  // namespace store_test
