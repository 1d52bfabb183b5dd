// The level detail prompt, opened through the map: what it shows for a level (judging panel, goal,
// digits, stars, premium slots and their places), the premium ticks, the store's premium tab for an
// ingredient without stock, level 3's lesson, and the way into the kitchen through its play button.
#include <algorithm>
#include <string>
#include <vector>

#include "data/LevelSetup.h"
#include "menu/LevelDetailPrompt.h"
#include "menu/LevelDetailPromptTable.h"
#include "menu/MenuFixture.h"
#include "screens/WorkStart.h"
#include "store/StoreHandler.h"

namespace menu_test {
namespace {

constexpr char kPrompt[] = "Canvas/LevelPlay_Prompt";
constexpr char kPanel[] = "Canvas/LevelPlay_Prompt/Panel";

class LevelPromptTest : public MenuTest {
protected:
    // Back from a level with every level unlocked and every machine owned; the prompt of a level opened
    // through the map.
    void OnTheMap() {
        StorySeen();
        EnterMenu(true);
        GameData::LevelArray.fill(1);
        for (int m = 101; m <= 111; ++m) game().prefs().SetInt("LevelUtensil_" + std::to_string(m), m);
        game().Frames(2);
    }
    void Open(int level) {
        ChooseOnMap(level);
        ASSERT_TRUE(Shown(kPrompt)) << "level " << level;
    }
    // Shows the prompt for a level the map does not offer (above 115), as the menu does.
    void ShowFor(int level) {
        Hub().ChosenLevel = level;
        Hub().LevelPlay_Prompt->SetActive(true);
        Prompt().Awake1();
    }
    LevelDetailPrompt& Prompt() { return Hub().LevelPlay_Prompt->Require<LevelDetailPrompt>(); }
    std::vector<int>& Chosen() { return Data().No_Of_Premium_Ingredients_added; }
    std::string Slot(int k) { return std::string(kPanel) + "/Premium/Slot_" + std::to_string(k + 1); }
    void TapSlot(int k) { game().Tap(Slot(k)); }
    bool Ticked(int k) { return Shown(Slot(k) + "/Tick"); }
    // The digits shown, as text.
    std::string Digits() {
        std::string out;
        for (const auto* d : {&Prompt().level_num1, &Prompt().level_num2, &Prompt().level_num3})
            if ((*d)->enabled()) out += (*d)->sprite.substr((*d)->sprite.size() - 1);
        return out;
    }
    int Slots() {
        int n = 0;
        for (int k = 0; k < LevelDetailPrompt::kSlots; ++k) n += Shown(Slot(k)) ? 1 : 0;
        return n;
    }
    int Dividers() {
        int n = 0;
        for (int d = 1; d <= 4; ++d)
            n += Shown(std::string(kPanel) + "/Premium/divider" + std::to_string(d)) ? 1 : 0;
        return n;
    }
    void Close() {
        game().Tap(std::string(kPanel) + "/Close_Btn");
        game().Advance(0.5);
    }
};

// The prompt shows its own table: the judging panel for the finish mode with its number, the goal, the
// digits and the offered slots; at 26, 44, 104, 118 and 120 its figures are not those the level plays with.
TEST_F(LevelPromptTest, ItShowsItsOwnTableForEachFinishMode) {
    struct Case {
        int level;
        const char* panel;
        const char* number;
        const char* goal;
        int slots;
        const char* digits;
    };
    const Case cases[] = {
        {1, "Customer_based", "3", "30", 0, "1"},        {9, "Customer_based", "6", "85", 2, "9"},
        {13, "Customer_based", "8", "160", 1, "13"},     {26, "Customer_based", "10", "360", 4, "26"},
        {30, "Customer_based", "13", "340", 5, "30"},    {44, "Time_based", "230", "900", 4, "44"},
        {100, "Customer_based", "23", "1980", 4, "100"}, {104, "Customer_based", "24", "2680", 5, "104"},
        {115, "Customer_based", "51", "5786", 5, "115"}, {118, "Time_based", "225", "1120", 3, "118"},
        {119, "Time_based", "20", "1000", 3, "119"},     {120, "CustomerLost_based", "4", "360", 5, "120"},
    };
    OnTheMap();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        if (c.level <= 115) {
            Open(c.level);
        } else {
            ShowFor(c.level);
        }
        for (const char* panel : {"Customer_based", "Time_based", "CustomerLost_based"})
            EXPECT_EQ(Shown(std::string(kPanel) + "/" + panel), std::string(panel) == c.panel) << panel;
        EXPECT_EQ(Text(std::string(kPanel) + "/" + c.panel + "/Number"), c.number);
        EXPECT_EQ(Text(std::string(kPanel) + "/GoalPanel/Goal"), c.goal);
        EXPECT_EQ(Digits(), c.digits);
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(Dividers(), std::max(c.slots - 1, 0));
        EXPECT_EQ(static_cast<int>(Data().No_Of_Ingredients.size()), c.slots);
        Close();
    }
}

// The five rows where the prompt's table and the level's own differ: the prompt shows its figures, the
// level plays with the others.
TEST_F(LevelPromptTest, FiveRowsShowOtherFiguresThanTheLevelPlaysWith) {
    struct Case {
        int level;
        int shownGoal, playedGoal;
        int shownTime;  // 0: not a time-based row of the prompt
        float playedTime;
    };
    const Case cases[] = {{26, 360, 340, 0, 0},
                          {44, 900, 900, 230, 200},
                          {104, 2680, 2280, 0, 0},
                          {118, 1120, 1000, 225, 20},
                          {120, 360, 1020, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const level_prompt::Row& shown = *level_prompt::RowOf(c.level);
        const LevelSetup& played = *LevelSetup::Row(c.level);
        EXPECT_EQ(shown.goal, c.shownGoal);
        EXPECT_EQ(played.Goal, c.playedGoal);
        if (c.shownTime != 0) {
            EXPECT_EQ(shown.panel, level_prompt::Panel::Time);
            EXPECT_EQ(shown.number, c.shownTime);
            ASSERT_TRUE(played.LevelTime.has_value());
            EXPECT_FLOAT_EQ(*played.LevelTime, c.playedTime);
        }
    }
}

TEST_F(LevelPromptTest, FiveOfferedSlotsStandAtTheirPlaces) {
    OnTheMap();
    Open(30);
    EXPECT_EQ(Data().No_Of_Ingredients, (std::vector<int>{14, 16, 15, 9, 13}));
    const float xs[] = {-139.8f, -72.3f, -1.5f, 71.9f, 144.8f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(game().Get(Slot(k)).localPosition().x, xs[k]) << "slot " << k + 1;
        EXPECT_EQ(Prompt().primium[static_cast<std::size_t>(k)].Primium_Image->sprite,
                  "Food objects/" + std::to_string(Data().No_Of_Ingredients[static_cast<std::size_t>(k)]));
    }
    EXPECT_FLOAT_EQ(game().Get(std::string(kPanel) + "/Premium/divider4").localPosition().x, 109.2f);
    Close();
    Open(13);
    EXPECT_FLOAT_EQ(game().Get(Slot(0)).localPosition().x, -1.5f);
    EXPECT_FLOAT_EQ(game().Get(Slot(0)).localPosition().y, -0.8f);
}

TEST_F(LevelPromptTest, StarsFollowTheStoredCount) {
    struct Case {
        int stored;
        int won, empty;
    };
    OnTheMap();
    for (const Case c :
         {Case{0, 0, 3}, Case{1, 1, 2}, Case{2, 2, 1}, Case{3, 3, 0}, Case{4, 0, 0}, Case{-1, 0, 0}}) {
        SCOPED_TRACE("stars " + std::to_string(c.stored));
        game().prefs().SetInt("CollectStars_Level7", c.stored);
        ShowFor(7);
        int won = 0, empty = 0;
        for (int k = 1; k <= 3; ++k) {
            won += Shown(std::string(kPanel) + "/Star_F" + std::to_string(k)) ? 1 : 0;
            empty += Shown(std::string(kPanel) + "/Star_UF" + std::to_string(k)) ? 1 : 0;
        }
        EXPECT_EQ(won, c.won);
        EXPECT_EQ(empty, c.empty);
        if (c.won == 2) {
            EXPECT_TRUE(Shown(std::string(kPanel) + "/Star_F2"));
            EXPECT_TRUE(Shown(std::string(kPanel) + "/Star_UF3"));
        }
    }
}

// Only a stocked ingredient can be ticked; ticking, unticking and ticking again keeps it once in the
// list; every way the prompt closes clears the ticks.
TEST_F(LevelPromptTest, PremiumTicksNeedStockAndEveryCloseClearsThem) {
    OnTheMap();
    game().prefs().SetInt("Primium_3", 2);  // Egg in stock, Potato (5) not
    Open(3);
    EXPECT_EQ(Text(Slot(0) + "/Amount"), "2");
    EXPECT_TRUE(Shown(Slot(1) + "/Plus_Sign"));
    TapSlot(0);
    EXPECT_TRUE(Ticked(0));
    EXPECT_FALSE(Shown(Slot(0) + "/Amount"));
    EXPECT_EQ(Sounds("AddIngredient"), 1);
    TapSlot(0);
    EXPECT_FALSE(Ticked(0));
    TapSlot(0);
    EXPECT_EQ(Chosen(), (std::vector<int>{3}));

    Close();
    EXPECT_TRUE(Chosen().empty());
    Open(3);
    EXPECT_FALSE(Ticked(0)) << "closed: no tick stays";
    TapSlot(0);
    ASSERT_EQ(Chosen(), (std::vector<int>{3}));
    game().PressBack();
    game().Frame();
    EXPECT_FALSE(Shown(kPrompt));
    EXPECT_TRUE(Chosen().empty()) << "the back key clears them too";

    // A chosen ingredient whose stock has gone, or that this level does not offer, shows no tick.
    Open(3);
    TapSlot(0);
    game().prefs().SetInt("Primium_3", 0);
    Chosen().push_back(29);
    Prompt().Awake1();
    EXPECT_FALSE(Ticked(0));
    EXPECT_TRUE(Shown(Slot(0) + "/Plus_Sign"));
    EXPECT_TRUE(Chosen().empty());
}

// An ingredient without stock opens the store on the premium tab at that ingredient, over a hidden level
// screen; the prompt stays behind it with its ticks.
TEST_F(LevelPromptTest, AnUnstockedSlotOpensTheStoresPremiumTab) {
    OnTheMap();
    game().prefs().SetInt("Primium_3", 1);
    Open(3);
    TapSlot(0);
    game().audio().Clear();
    TapSlot(1);  // Potato, none in stock
    EXPECT_TRUE(Shown("Canvas/MachineStore_Prompt"));
    EXPECT_EQ(game().Comp<StoreHandler>("Canvas/MachineStore_Prompt").store, StoreHandler::Store_Primium);
    EXPECT_EQ(Hub().PrimiumID, 5);
    EXPECT_TRUE(Hub().ispurchaseprimium);
    EXPECT_FALSE(Hub().isUtensilPurchased);
    EXPECT_FALSE(Shown("Canvas/LevelScreen"));
    EXPECT_EQ(Sounds("PromptIncoming"), 1);
    EXPECT_TRUE(Hub().LevelPlay_Prompt->activeSelf());
    EXPECT_EQ(Chosen(), (std::vector<int>{3}));
}

// Level 3's first show starts the lesson: one Potato is given, ticking it moves the lesson on; during the
// lesson, other taps do nothing.
TEST_F(LevelPromptTest, LevelThreesFirstShowGivesAPotatoForTheLesson) {
    StorySeen();
    game().prefs().SetInt("Tutorial_Level_3", 0);
    EnterMenu(true);
    GameData::LevelArray.fill(1);
    game().Frames(2);
    Open(3);
    EXPECT_TRUE(MainMenu::isTutorial);
    EXPECT_EQ(MainMenu::tuto_Count, 30);
    EXPECT_EQ(Stored("Primium_5"), 1);
    EXPECT_EQ(Text(Slot(1) + "/Amount"), "1");
    EXPECT_EQ(Text(std::string(kPanel) + "/Customer_based/Number"), "6");
    EXPECT_EQ(Text(std::string(kPanel) + "/GoalPanel/Goal"), "40");
    TapSlot(0);  // Egg, none in stock: no store during the lesson
    EXPECT_FALSE(Shown("Canvas/MachineStore_Prompt"));
    TapSlot(1);
    EXPECT_TRUE(Ticked(1));
    EXPECT_FALSE(Shown(Slot(1) + "/Amount"));
    EXPECT_EQ(MainMenu::tuto_Count, 31);
    TapSlot(1);
    EXPECT_TRUE(Ticked(1)) << "no untick during the lesson";
}

// The play button: the loading screen, then "Blank", then the kitchen of the level.
TEST_F(LevelPromptTest, ThePlayButtonLeadsThroughTheLoadingScreenIntoTheKitchen) {
    OnTheMap();
    Open(5);
    game().Tap(std::string(kPanel) + "/Play_Btn");
    EXPECT_TRUE(Shown("Canvas/LoadingScreen") || Hub().LoadingScreen->activeSelf());
    game().AdvanceUntil([this] { return Screen() == screens::kWorkStart; }, 5);
    EXPECT_EQ(AccessVariables::LevelValue, 5);
}

}  // namespace
}  // namespace menu_test
