#pragma once
// The lessons played by taps: the game on a save that outlives the program (a restart is a new program
// on the same save), a level entered with its lesson running, taps on the overlay's tap control (where no
// kitchen object lies) and on what a step points at, and what the lesson tests read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "level/LessonHint.h"
#include "level/LevelFixture.h"
#include "platform/Prefs.h"
#include "store/MachinePurchased.h"
#include "support/ArrowPlayer.h"
#include "support/MapPlayer.h"
#include "support/ScriptedPlayer.h"

namespace level_test {

// One move of a lesson played by taps, and what it leads to: the step then current and, where given, the
// text in the box.
struct Move {
    enum class Kind {
        Overlay,   // a tap on the overlay's tap control
        Tap,       // a tap on the kitchen object at `path`, and the chef's walk there
        Press,     // a tap on the control at `path`
        Customer,  // a tap on the first seated customer
        Until,     // the clock runs until the step is current (and the text shows)
        Cook,      // the clock runs while a dish cooks (8 seconds)
        End,       // the clock runs until the lesson has ended
    };
    Kind kind;
    const char* path;
    int step;
    const char* text = nullptr;
};

// Level 2's lesson from the step the menu hands over (17): the new potato stand, the recipe board, both
// hands, the oven and a burnt egg thrown away, the customer served.
inline const std::vector<Move>& LevelTwoLesson() {
    using K = Move::Kind;
    static const std::vector<Move> moves = {
        {K::Until, nullptr, 19, "New item added to your kitchen."},  // 17 becomes 18 at once
        {K::Overlay, nullptr, 20},                                   // 19: the scripted customer comes
        {K::Until, nullptr, 20, "Tap on customer to view recipe board. "},
        {K::Customer, nullptr, 22},  // the board: 21, and the same tap on the control shows 111
        {K::Overlay, nullptr, 51, "You can use both hands to grab food items."},
        {K::Overlay, nullptr, 52, "Let's follow me"},
        {K::Overlay, nullptr, 52, "Now Tap on an Egg."},
        {K::Tap, "Items/3", 54},  // 53 points at the potatoes
        {K::Tap, "Items/5", 56, "Thats great !!!"},
        {K::Overlay, nullptr, 56},
        {K::Tap, "Utensils/101", 57},
        {K::Tap, "Utensils/104", 58, "wait till it's preparing."},
        {K::Until, nullptr, 59, "Now your dish is ready"},
        {K::Tap, "Utensils/104", 60, "Your dish is burnt"},
        {K::Tap, "Utensils/101", 61, "Now pick it up & put it into trash."},
        {K::Tap, "Dustbin/1000", 62},
        {K::Customer, nullptr, 63, "Congrats !\nNow you can start your journey."},
        {K::Until, nullptr, 23},  // served
        {K::Overlay, nullptr, 23},
    };
    return moves;
}

// Level 3's lesson from the level prompt's Play (32): the shining premium stand, the dish cooked without
// help, the combo bar.
inline const std::vector<Move>& LevelThreeLesson() {
    using K = Move::Kind;
    static const std::vector<Move> moves = {
        {K::Until, nullptr, 33, "Shining item indicates that you have a active premium ingredient."},
        {K::Overlay, nullptr, 70},
        {K::Until, nullptr, 71},
        {K::Tap, "Items/5", 71},
        {K::Tap, "Utensils/104", 71},
        {K::Cook, nullptr, 71},
        {K::Tap, "Utensils/104", 71},
        {K::Customer, nullptr, 71},
        {K::Until, nullptr, 73, "Combo bar makes you earn more profit"},  // served: 72
        {K::Overlay, nullptr, 34, "Earn more coins by serving continously before combo bar runs out"},
        {K::Overlay, nullptr, 34},
    };
    return moves;
}

// Level 4's lesson from the map's button 4 (81): an item taken back from the chopping board.
inline const std::vector<Move>& LevelFourLesson() {
    using K = Move::Kind;
    static const std::vector<Move> moves = {
        {K::Until, nullptr, 82, "Hi !!\nWelcome again !"},
        {K::Overlay, nullptr, 83, "Let'me show you some tips.\nFollow Me."},
        {K::Overlay, nullptr, 83, "Pick a tomato."},
        {K::Tap, "Items/2", 84, "Put it on Chopping board."},
        {K::Tap, "Utensils/103", 85, "Pick an egg."},
        {K::Tap, "Items/3", 86, "Tap on the chopping board to pick the item back."},
        {K::Tap, "Utensils/103", 89, "Now Continue.."},  // 87 shows the control, whose tap shows 88
        {K::Overlay, nullptr, 0},
    };
    return moves;
}

// Level 9's lesson from the start of play (41): the booster button, the Instant Serve row, its use.
inline const std::vector<Move>& LevelNineLesson() {
    using K = Move::Kind;
    static const std::vector<Move> moves = {
        {K::Until, nullptr, 41, "Tap on the Booster Button."},
        {K::Press, "Canvas/Booster_Btn_Image", 42},
        {K::Press, "Canvas/Booster_Prompt/Panel/InstantServe", 43},
        {K::Press, "Canvas/Booster_Prompt/Panel/InstantServe/SubPrompt/Use_btn", 43},
        // The fly-in's end shows 44, which closes the booster panel; the spawner, which waited for the
        // panel, then shows 45 and seats the level's first customer: 46.
        {K::Until, nullptr, 46, "Now Instant Serve Booster is Activate."},
        {K::End, nullptr, 46},  // the spawner's call a second later ends the lesson
    };
    return moves;
}

// The lessons' moves, the level flow around them and a whole new game, on the game that game() gives.
class LessonPlayer {
public:
    static constexpr const char* kNextButton = "Canvas/LevelComplete/Panel/LevelComplete_Next_Btn";
    static constexpr const char* kStore = "Canvas/MachineStore_Prompt/Panel";
    static constexpr const char* kLevelPrompt = "Canvas/LevelPlay_Prompt/Panel";
    static constexpr const char* kBuyPrompt = "Canvas/MachineBuy_Prompt";

    virtual ~LessonPlayer() = default;
    virtual testing_support::HeadlessGame& game() = 0;

    // Enters the level with its lesson at this step, as the menu or the story's end does, and lets play
    // begin through the task prompt's Play button.
    void StartLesson(int level, int step) {
        MainMenu::BeginTutorial(step);
        AccessVariables::SetLevel(level);
        game().Load(screens::kWorkStart);
        game().Tap(Hud().LevelTask_Prompt.Level_Task_Prompt->activeSelf()
                       ? "Canvas/LevelTask_Prompt/Panel/Play_Btn"
                       : "Canvas/LevelTask_Prompt2/Panel/Play_Btn");
        game().Advance(0.6);
    }

    // Level 1's lesson from its first step, entered, to the Next button of its win (step 14).
    void PlayLevelOneLesson() {
        UntilStep(1);  // the spawner shows step 0 once customers may come
        EXPECT_EQ(BoxText(), "Welcome to the Food van.");
        EXPECT_TRUE(OverlayShown() && Blocking() && Hud().Tutorail_Bg->activeSelf());
        EXPECT_FALSE(Hud().Pause_btn->activeSelf());
        game().Advance(0.5);
        const engine::Vec3 rest = Hud().Tutorial_Box->object().localPosition();
        TapOverlay();
        EXPECT_EQ(BoxText(), "Let's make some new recipes.");
        // Each text slides the box in again to the same resting place.
        EXPECT_NE(Hud().Tutorial_Box->object().localPosition(), rest);
        game().Advance(0.5);
        EXPECT_EQ(Hud().Tutorial_Box->object().localPosition(), rest);
        TapOverlay();  // step 2: the scripted customer comes, and a second later step 3 shows
        EXPECT_FALSE(OverlayShown());
        UntilStep(4, 3);
        ASSERT_EQ(Customers().size(), 1u);
        EXPECT_EQ(Customers()[0]->OrderID, 404);
        EXPECT_EQ(BoxText(), "Here comes a customer who wants a fried Egg.");
        TapOverlay();
        EXPECT_EQ(BoxText(), "Now, follow the instructions to make it.");
        TapOverlay();
        // Step 5 points at the egg stand: the box goes, the arrow and the highlight come.
        EXPECT_EQ(MainMenu::tuto_Count, 5);
        EXPECT_FALSE(Hud().Tutorial_Box->object().activeSelf() || Hud().Tutorail_Bg->activeSelf());
        EXPECT_TRUE(Hud().Tutorial_Arrow->activeSelf() && Hud().Tutorial_BlackImage->activeSelf());

        TapAndWalk("Items/3");
        EXPECT_EQ(MainMenu::tuto_Count, 6);
        EXPECT_EQ(Hands(), std::make_pair(3, 0));
        TapAndWalk("Utensils/101");
        EXPECT_EQ(MainMenu::tuto_Count, 8);  // cooking started
        EXPECT_EQ(BoxText(), "Please wait till it get ready to serve.");
        EXPECT_FALSE(Hud().Tutorial_Tap_Btn->activeSelf());
        UntilStep(9, 15);
        TapAndWalk("Utensils/101");
        EXPECT_EQ(MainMenu::tuto_Count, 10);
        EXPECT_EQ(Hands(), std::make_pair(404, 0));
        EXPECT_EQ(BoxText(), "Now Serve it to the customer.");
        TapObject(Customers()[0]->object());
        UntilStep(121, 10);  // the coin animation wrote 11, which shows and leaves 121
        EXPECT_EQ(BoxText(), "Well done..!! you did a great job.");
        EXPECT_GT(Hud().TotalMoney, 0);
        EXPECT_EQ(Stored("Tutorial_Level_1"), 0);
        TapOverlay();
        EXPECT_EQ(BoxText(), "Tap to continue");
        EXPECT_EQ(Stored("StoryFinish"), 0);
        TapOverlay();
        // Step 12 ends the lesson: stored, the pause button back, the seats free.
        EXPECT_FALSE(MainMenu::isTutorial);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(Stored("Tutorial_Level_1"), 1);
        EXPECT_EQ(Stored("StoryFinish"), 1);
        EXPECT_TRUE(Hud().Pause_btn->activeSelf());

        // The second customer is served without help.
        game().AdvanceUntil([this] { return !Customers().empty() && Customers()[0]->OrderID == 404; }, 20);
        TapAndWalk("Items/3");
        TapAndWalk("Utensils/101");
        game().Advance(8);
        TapAndWalk("Utensils/101");
        EXPECT_EQ(Hands(), std::make_pair(404, 0));
        TapObject(Customers()[0]->object());
        // The win's panel hands over to the map: step 13 points at Next and lets taps through.
        game().AdvanceUntil([this] { return MainMenu::tuto_Count == 13 && Active(kNextButton); }, 30);
        EXPECT_TRUE(MainMenu::isTutorial);
        EXPECT_TRUE(OverlayShown());
        EXPECT_FALSE(Blocking());
        game().Tap(kNextButton);
        EXPECT_EQ(MainMenu::tuto_Count, 14);
        EXPECT_TRUE(Hud().Loading_Screen->activeSelf());
    }

    // Plays the moves in order; each must lead to its step (and text).
    void PlayMoves(const std::vector<Move>& moves) {
        for (const Move& m : moves) {
            SCOPED_TRACE("towards step " + std::to_string(m.step) +
                         (m.path ? std::string(" at ") + m.path : ""));
            switch (m.kind) {
                case Move::Kind::Overlay:
                    TapOverlay();
                    break;
                case Move::Kind::Tap:
                    TapAndWalk(m.path);
                    break;
                case Move::Kind::Customer:
                    ASSERT_FALSE(Customers().empty());
                    TapObject(Customers()[0]->object());
                    break;
                case Move::Kind::Press:
                    game().Tap(m.path);
                    break;
                case Move::Kind::End:
                    game().AdvanceUntil([] { return !MainMenu::isTutorial; }, 5);
                    break;
                case Move::Kind::Cook:
                    game().Advance(8);
                    break;
                case Move::Kind::Until:
                    game().AdvanceUntil(
                        [&] {
                            return MainMenu::tuto_Count == m.step &&
                                   (m.text == nullptr || BoxText() == m.text);
                        },
                        30);
                    game().Advance(0.05);
                    break;
            }
            ASSERT_EQ(MainMenu::tuto_Count, m.step);
            if (m.text) {
                EXPECT_EQ(BoxText(), m.text);
            }
        }
    }

    // Plays the rest of the level with the scripted player, up to its panel's buttons.
    void FinishLevel(double limitSeconds = 400) {
        testing_support::ScriptedPlayer player(game().world());
        for (int f = 0; f < static_cast<int>(limitSeconds * 60) && AccessVariables::isGamePlay; ++f) {
            player.Act();
            game().Frame();
        }
        ASSERT_FALSE(AccessVariables::isGamePlay)
            << "level " << AccessVariables::LevelValue << " is still played";
        game().AdvanceUntil([this] { return Active(kNextButton); }, 30);
        game().Advance(4);  // the card routine's waits, and a delayed hint
    }

    // Wins the level outside any lesson, with these earnings, up to its panel's buttons.
    void WinLevel(int level, int earnings) {
        MainMenu::isTutorial = false;
        AccessVariables::SetLevel(level);
        game().Load(screens::kWorkStart);
        game().Tap(Hud().LevelTask_Prompt.Level_Task_Prompt->activeSelf()
                       ? "Canvas/LevelTask_Prompt/Panel/Play_Btn"
                       : "Canvas/LevelTask_Prompt2/Panel/Play_Btn");
        game().Advance(0.6);
        auto& level_ = game().Comp<AccessVariables>("PositionController");
        level_.Recent_Goal = earnings;
        AccessVariables::isGamePlay = false;
        game().Comp<CustomerHandler>("CustomerController").canCreateNewCustomer = false;
        Hud().GameOver();
        game().AdvanceUntil([this] { return Active("Canvas/LevelComplete/Panel/LevelComplete_Next_Btn"); },
                            30);
        game().Advance(4);  // the card routine's waits, and a delayed hint
    }
    // The menu entered fresh, as a new program does.
    MainMenu& EnterMenuFresh() {
        GameData::isNextLevel = false;
        game().Load(screens::kMainMenu);
        game().Advance(1);
        return game().Comp<MainMenu>("Canvas");
    }

    // Taps the overlay where nothing of the kitchen lies (the pause button's corner).
    void TapOverlay() { game().TapAt(game().world().ui().ScreenPointOf(*Hud().Pause_btn)); }
    // Taps a kitchen object by name or itself; it must be what the tap reaches.
    void TapObject(engine::Object& o) {
        const engine::Vec2 at = game().world().ui().ScreenPointOf(o);
        ASSERT_EQ(game().world().ui().WorldHit(at), &o) << "something covers " << o.name();
        game().TapAt(at);
    }
    // Taps a kitchen object and lets the chef walk there.
    void TapAndWalk(const std::string& path, double seconds = 1.5) {
        game().Tap(path);
        game().Advance(seconds);
    }
    // The customers seated now, in seat order.
    std::vector<CustomerDown*> Customers() {
        std::vector<CustomerDown*> out;
        for (engine::Object* o : game().world().FindAllWithTag("customer"))
            if (auto* down = o->Get<CustomerDown>(); down != nullptr && !down->departed() && !o->destroying())
                out.push_back(down);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->Index < b->Index; });
        return out;
    }
    // Runs until the step is current; fails after the limit.
    void UntilStep(int step, double limit = 30) {
        game().AdvanceUntil([step] { return MainMenu::tuto_Count == step; }, limit);
    }

    GameData& Data() { return game().Comp<GameData>("GameData"); }
    UIManager& Hud() { return game().Comp<UIManager>("Canvas"); }
    ChefHandler& Chef() { return game().Comp<ChefHandler>("chef"); }
    std::pair<int, int> Hands() { return {Chef().RightHandValue, Chef().LeftHandValue}; }
    bool OverlayShown() { return Hud().Tutorial_Prompt->activeSelf(); }
    bool Blocking() { return Hud().Tutorial_Prompt->Require<engine::CanvasGroup>().blocksRaycasts; }
    std::string BoxText() { return Hud().Tutorial_Text->text; }
    // ---- the menu's side of a new game

    const std::string& Screen() { return game().world().screenName(); }
    MainMenu& Hub() { return game().Comp<MainMenu>("Canvas"); }
    // Waits for the kitchen, then taps the task prompt's Play button.
    void IntoTheKitchen() {
        game().AdvanceUntil([this] { return Screen() == screens::kWorkStart; }, 10);
        game().Advance(0.1);
        game().Tap(Hud().LevelTask_Prompt.Level_Task_Prompt->activeSelf()
                       ? "Canvas/LevelTask_Prompt/Panel/Play_Btn"
                       : "Canvas/LevelTask_Prompt2/Panel/Play_Btn");
        game().Advance(0.6);
    }
    // Waits for the menu and for a hint due half a second after the arrival.
    void BackToTheMenu() {
        game().AdvanceUntil([this] { return Screen() == screens::kMainMenu; }, 10);
        game().Advance(0.6);
    }
    // The menu's hint of the step is shown, its arrow out, letting taps through to the menu.
    void ExpectMenuHint(int step) {
        EXPECT_TRUE(MainMenu::isTutorial) << step;
        EXPECT_EQ(MainMenu::tuto_Count, step);
        EXPECT_TRUE(Hub().Tutorial_Prompt->activeSelf()) << step;
        EXPECT_FALSE(Hub().Tutorial_Prompt->Require<engine::CanvasGroup>().blocksRaycasts) << step;
        EXPECT_TRUE(Hub().Tutorial_Arrow->activeSelf()) << step;
    }
    // The store item of that id on one of the store's lists.
    std::string StoreItem(const char* list, const char* prefix, int id) {
        for (int k = 0; k < 40; ++k) {
            const std::string path =
                std::string(kStore) + "/Carousel/" + list + "/" + prefix + std::to_string(k);
            if (engine::Object* o = game().Find(path))
                if (auto* item = o->Get<MachinePurchased>(); item && item->Item_ID == id) return path;
        }
        ADD_FAILURE() << "no store item " << id << " on " << list;
        return "";
    }
    // Taps the centred store item's convert button on its right end, which the item's buy button does not
    // cover.
    void TapConvert(const std::string& item) {
        const engine::Vec2 at =
            game().world().ui().ScreenPointOf(game().Get(item + "/SubPrompt/Convert_Btn"));
        game().TapAt({at.x + 15, at.y});
    }
    // A card lesson in the store, from the menu's hint on the store button (step `first`) to the cards
    // converted: the item's stock one up, the card lesson's progress and the map's next stop (`Move_Lev3`).
    void ConvertCardsInTheStore(int first, const char* list, const char* prefix, int id, const char* stock,
                                int cardProgress, int nextLevel) {
        BackToTheMenu();
        ExpectMenuHint(first);
        game().Tap("Canvas/Setting_Prompt/Store_Btn");
        game().Advance(0.6);
        ExpectMenuHint(first + 1);
        const int before = Stored(stock);
        TapConvert(StoreItem(list, prefix, id));
        game().Advance(0.6);
        ExpectMenuHint(first + 2);  // on the confirmation
        game().Tap(std::string(kStore) + "/CardConfirmation_Prompt/BG/Convert_Btn");
        game().Advance(0.6);
        EXPECT_EQ(MainMenu::tuto_Count, first + 3);
        EXPECT_FALSE(MainMenu::isTutorial);
        EXPECT_EQ(Stored("Tutorial_Card"), cardProgress);
        EXPECT_EQ(Stored(stock), before + 1);
        EXPECT_EQ(Hub().Move_Lev3, nextLevel);
    }
    // The level prompt's premium slot of that ingredient.
    std::string PremiumSlot(int id) {
        for (int k = 1; k <= 5; ++k) {
            const std::string slot = std::string(kLevelPrompt) + "/Premium/Slot_" + std::to_string(k);
            if (engine::Object* image = game().Find(slot + "/Primium_Image"))
                if (image->Require<engine::Image>().sprite == "Food objects/" + std::to_string(id))
                    return slot;
        }
        ADD_FAILURE() << "no premium slot of " << id;
        return "";
    }
    // Chooses the level on the map, where the strip is scrolled to its button first.
    void ChooseOnMap(int level) {
        testing_support::SettleMap(game());
        testing_support::ChooseOnMap(game(), level);
    }
    // From the machine-buy prompt or the level prompt that the map opened for the level: the machine
    // bought (and the level chosen again), Play, level 4's lesson, and the level played to its win.
    void PlayChosenLevel(int level) {
        if (Active(kBuyPrompt)) {
            game().Tap(std::string(kBuyPrompt) + "/Panel/Buy_Btn");
            game().Advance(1);
            ASSERT_FALSE(Active(kBuyPrompt)) << "level " << level << ": the machine is not paid";
            testing_support::ChooseOnMap(game(), level);
        }
        game().AdvanceUntil([this] { return Active(kLevelPrompt); }, 5);
        game().Advance(0.6);
        game().Tap(std::string(kLevelPrompt) + "/Play_Btn");
        IntoTheKitchen();
        ASSERT_EQ(AccessVariables::LevelValue, level);
        if (level == 4) PlayMoves(LevelFourLesson());
        FinishLevel();
    }

    // A new game from the first screen on a fresh save to the win of level 9: the privacy prompt, the
    // title and the story, then every lesson by taps on what its steps point at (levels 5 to 8 played by
    // the scripted player in between), the stored progress checked where the steps write it.
    void PlayNewGame() {
        using testing_support::MapButton;
        game().AdvanceUntil([this] { return Active("Canvas/PrivacyPolicy_Prompt/Panel/Accept_Btn"); }, 5);
        game().Tap("Canvas/PrivacyPolicy_Prompt/Panel/Accept_Btn");
        game().AdvanceUntil([this] { return Active("Canvas/Title_Prompt"); }, 5);
        game().AdvanceUntil([this] { return Active("Canvas/Story/Page1") && !Active("Canvas/Title_Prompt"); },
                            15);
        game().Tap("Canvas/Story/Page1/Tap");
        game().AdvanceUntil([this] { return Active("Canvas/Story/Page1/Skip_Btn"); }, 5);
        game().Tap("Canvas/Story/Page1/Skip_Btn");

        // Level 1's lesson, to its Next.
        IntoTheKitchen();
        ASSERT_EQ(AccessVariables::LevelValue, 1);
        PlayLevelOneLesson();
        if (::testing::Test::HasFatalFailure()) return;

        // The first machine: level 2 on the map, the machine-buy prompt, the store, the Oven.
        BackToTheMenu();
        ExpectMenuHint(14);
        // The van's intro drive ends with level 2's button on the screen, where the lesson points.
        testing_support::SettleMap(game());
        game().Tap(MapButton(2));
        game().AdvanceUntil([this] { return Active(kBuyPrompt); }, 10);
        game().Advance(0.6);
        ExpectMenuHint(15);
        game().Tap(std::string(kBuyPrompt) + "/Panel/GetIt_Btn");
        game().Advance(0.6);
        ExpectMenuHint(16);
        game().Tap(StoreItem("MachineStore_List", "Machine_", 104) + "/Buy_Btn");
        game().Advance(0.6);
        ExpectMenuHint(16);  // on the confirmation
        game().Tap(std::string(kStore) + "/Confirmation_Prompt/BG/Buy_Btn");
        game().Advance(1.5);
        ExpectMenuHint(17);
        EXPECT_EQ(Stored("LevelUtensil_104"), 104);
        ASSERT_TRUE(Active(kLevelPrompt));
        game().Tap(std::string(kLevelPrompt) + "/Play_Btn");

        // Level 2's lesson, then its win hands over the potato cards.
        IntoTheKitchen();
        ASSERT_EQ(AccessVariables::LevelValue, 2);
        PlayMoves(LevelTwoLesson());
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Stored("Tutorial_Level_2"), 1);
        FinishLevel();
        EXPECT_EQ(MainMenu::tuto_Count, 25);
        EXPECT_EQ(Stored("Tutorial_Card"), 1);
        EXPECT_EQ(BoxText(), "Now you have sufficient potato premium cards ");
        TapOverlay();
        EXPECT_FALSE(Blocking());
        game().Tap(kNextButton);

        // The potato cards turned into a premium potato.
        ConvertCardsInTheStore(26, "PremimumStore_List", "Primimum_", 5, "Primium_5", 11, 2);

        // Closing the store: the map drives to level 3, whose prompt teaches the premium slot.
        game().Tap(std::string(kStore) + "/Close_Btn");
        game().AdvanceUntil([this] { return Active(kLevelPrompt); }, 10);
        game().Advance(0.6);
        ASSERT_EQ(Hub().ChosenLevel, 3);
        ExpectMenuHint(30);
        EXPECT_EQ(Hub().Tutorial_Text->text,
                  "Now you have a premium Ingredient. you can use it to earn extra profit.");
        game().Tap(PremiumSlot(5));
        game().Advance(0.6);
        ExpectMenuHint(31);
        game().Tap(std::string(kLevelPrompt) + "/Play_Btn");

        // Level 3's lesson and its win; Home.
        IntoTheKitchen();
        ASSERT_EQ(AccessVariables::LevelValue, 3);
        PlayMoves(LevelThreeLesson());
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Stored("Tutorial_Level_3"), 1);
        FinishLevel();
        game().Tap("Canvas/LevelComplete/Panel/LevelComplete_Home_Btn");

        // The map drives to level 4 by itself, which starts its lesson (81) and its machine gate.
        BackToTheMenu();
        game().AdvanceUntil([this] { return Active(kBuyPrompt) || Active(kLevelPrompt); }, 10);
        EXPECT_TRUE(MainMenu::isTutorial);
        EXPECT_EQ(MainMenu::tuto_Count, 81);
        EXPECT_FALSE(Hub().Tutorial_Prompt->activeSelf()) << "step 81 shows nothing in the menu";
        PlayChosenLevel(4);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Stored("Tutorial_Level_4"), 1);

        // Levels 5 to 8, each by Next from the one before.
        for (int level = 5; level <= 8; ++level) {
            game().Tap(kNextButton);
            BackToTheMenu();
            game().AdvanceUntil([this] { return Active(kBuyPrompt) || Active(kLevelPrompt); }, 10);
            EXPECT_FALSE(MainMenu::isTutorial) << level;
            PlayChosenLevel(level);
            if (::testing::Test::HasFatalFailure()) return;
        }
        // Level 8's win hands over the Instant Serve cards.
        EXPECT_TRUE(MainMenu::isTutorial);
        EXPECT_EQ(MainMenu::tuto_Count, 36);
        EXPECT_EQ(Stored("Tutorial_Card"), 2);
        EXPECT_EQ(BoxText(), "Now you have sufficient Instant Serve Booster cards ");
        TapOverlay();
        EXPECT_FALSE(Blocking());
        EXPECT_EQ(BoxText(), "Click on the Next button ");
        game().Tap(kNextButton);

        // The Instant Serve cards turned into a booster.
        ConvertCardsInTheStore(37, "BoosterStore_List", "Booster_", 1001, "InstantServe", 22, 8);

        // Closing the store: the map drives to level 9, whose start of play gives the booster lesson.
        game().Tap(std::string(kStore) + "/Close_Btn");
        game().AdvanceUntil([this] { return Active(kLevelPrompt); }, 10);
        game().Advance(0.6);
        ASSERT_EQ(Hub().ChosenLevel, 9);
        game().Tap(std::string(kLevelPrompt) + "/Play_Btn");
        IntoTheKitchen();
        PlayMoves(LevelNineLesson());
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Stored("Tutorial_Level_9"), 1);
        EXPECT_EQ(Stored("Achivement_1"), 1);
        FinishLevel();
    }

    // ---- A new game played by what the screen shows

    // How a new game is played by the arrow: and whether, before each move that a step waits for, every
    // other control the screen shows is pressed too (each must do nothing).
    struct ArrowRun {
        bool pressOthers = false;
        std::vector<std::string> texts;    // the lessons' box texts, in the order they showed
        std::vector<std::string> pressed;  // the other controls pressed, with the step they were pressed at
        int hintMisses = 0;                // taps that went on at a box that did not say a tap goes on
        int moves = 0;                     // taps where the lesson pointed
        std::vector<std::string> misdirected;  // steps that pointed elsewhere than at what they wait for
        std::function<void()> looked;          // called after every frame the player looks at
    };

    // One frame, and the box text the player reads now.
    void Look(ArrowRun& run) {
        game().Frame();
        if (run.looked) run.looked();
        if (auto overlay = testing_support::OverlayOn(game().world())) {
            const std::string text = overlay->boxText();
            if (!text.empty() && (run.texts.empty() || run.texts.back() != text)) run.texts.push_back(text);
        }
    }
    void Watch(ArrowRun& run, double seconds) {
        for (int f = static_cast<int>(seconds * 60); f > 0; --f) Look(run);
    }
    // What a tap at the point lands on, the overlay seen through.
    engine::Object* UnderOverlay(engine::Vec2 at, const testing_support::LessonOverlay& overlay) {
        auto* group = overlay.root ? overlay.root->Get<engine::CanvasGroup>() : nullptr;
        const bool was = group && group->blocksRaycasts;
        if (group) group->blocksRaycasts = false;
        engine::Object* hit = game().world().ui().UIHit(at);
        if (group) group->blocksRaycasts = was;
        return hit;
    }
    // The other ways that a step gives on purpose, which the others' run leaves alone: the store's close
    // at the steps in the store, a confirmation's NO and the booster panel's close at its steps (ways
    // back), and the results panel's Home beside Next after the cards.
    static bool WayBack(const std::string& path) {
        const int step = MainMenu::tuto_Count;
        if (step == 25 || step == 36) return path == "Canvas/LevelComplete/Panel/LevelComplete_Home_Btn";
        if (step == 16)
            return path == "Canvas/MachineStore_Prompt/Panel/Close_Btn" ||
                   path == "Canvas/MachineStore_Prompt/Panel/Confirmation_Prompt/BG/Close_Btn";
        if (step == 27 || step == 38) return path == "Canvas/MachineStore_Prompt/Panel/Close_Btn";
        if (step == 28 || step == 39)
            return path == "Canvas/MachineStore_Prompt/Panel/CardConfirmation_Prompt/BG/Close_Btn";
        if (step == 42 || step == 43) return path == "Canvas/Booster_Prompt/Panel/Close_Btn";
        return false;
    }
    // Presses every control the screen shows but the one the step points at (and its ways back), each
    // through the hit test where it shows; nothing may change.
    void PressOthers(ArrowRun& run, engine::Vec2 aimed, const testing_support::LessonOverlay& overlay) {
        engine::Object* hit = UnderOverlay(aimed, overlay);
        const engine::Button* target = hit ? hit->GetInParent<engine::Button>() : nullptr;
        std::vector<std::string> names;
        const testing_support::GameState before = testing_support::StateOf(game());
        for (engine::Object* c : testing_support::VisibleControls(game().world(), overlay)) {
            const std::string path = testing_support::PathOf(*c);
            if (c->Get<engine::Button>() == target || WayBack(path)) continue;
            names.push_back(path);
            run.pressed.push_back(std::to_string(MainMenu::tuto_Count) + " " + path);
            game().TapAt(game().world().ui().ScreenPointOf(*c));
        }
        if (names.empty()) return;
        game().PressBack();
        Watch(run, 0.6);
        const testing_support::GameState after = testing_support::StateOf(game());
        std::string all;
        for (const std::string& n : names) all += "\n  " + n;
        EXPECT_TRUE(before == after) << "at step " << before.step
                                     << " the other controls did something: " << before.Diff(after)
                                     << "; pressed:" << all;
    }

    bool OnScreen(const std::string& path) {
        engine::Object* o = game().Find(path);
        if (o == nullptr) return false;
        const engine::Vec2 at = game().world().ui().ScreenPointOf(*o);
        engine::Object* hit = game().world().ui().UIHit(at);
        return hit != nullptr && hit->IsChildOf(*o);
    }
    // A tap on a control that the screen shows, as a player reads it: by its words, where it shows.
    bool TapShown(ArrowRun& run, const std::string& path, double wait = 0.6) {
        if (!OnScreen(path)) return false;
        game().Tap(path);
        Watch(run, wait);
        return true;
    }

    // One move of a player who follows the lessons: the level's task prompt; where a lesson shows its
    // overlay, a tap where its arrow or ring points, or on its box where any tap goes on; the cooking at
    // the level and at the lesson's step that lets the player cook alone; and the menu's prompts and map
    // between lessons.
    void MoveByArrow(ArrowRun& run, std::unique_ptr<testing_support::ScriptedPlayer>& cook,
                     engine::Ref<UIManager>& cookFor, double& nextWaitSeconds) {
        using testing_support::LessonOverlay;
        const bool kitchen = Screen() == screens::kWorkStart, menu = Screen() == screens::kMainMenu;
        const bool lesson = MainMenu::isTutorial;
        if (kitchen && (TapShown(run, "Canvas/LevelTask_Prompt/Panel/Play_Btn") ||
                        TapShown(run, "Canvas/LevelTask_Prompt2/Panel/Play_Btn")))
            return;
        std::optional<LessonOverlay> overlay = testing_support::OverlayOn(game().world());
        if (lesson && overlay && overlay->shown()) {
            if (std::optional<engine::Vec2> at = testing_support::PointedAt(game().world(), *overlay)) {
                // Where it points stands still first (a panel may still slide in).
                Watch(run, 0.2);
                const std::optional<engine::Vec2> again =
                    testing_support::PointedAt(game().world(), *overlay);
                if (!again || std::abs(again->x - at->x) > 1 || std::abs(again->y - at->y) > 1) return;
                // What the step waits for, from the lessons' own words: a point elsewhere is noted,
                // and the player taps what the step waits for instead, so that every such step is seen.
                engine::Object* awaited = Awaited();
                // A step that goes on with any tap waits for no control of the HUD (it tells of it).
                if (awaited && overlay->takesAnyTap() && game().world().ui().CanvasOf(*awaited))
                    awaited = nullptr;
                if (awaited && !Reaches(*at, *awaited, *overlay)) {
                    // A player waits a little while something passes over it (a splash, a panel).
                    if (++mismatches_ < 12) {
                        Watch(run, 0.25);
                        return;
                    }
                }
                mismatches_ = 0;
                if (run.pressOthers && !overlay->takesAnyTap()) {
                    PressOthers(run, awaited ? game().world().ui().ScreenPointOf(*awaited) : *at, *overlay);
                    if (!overlay->shown() || testing_support::PointedAt(game().world(), *overlay) != at)
                        return;
                }
                if (awaited) {
                    if (!Reaches(*at, *awaited, *overlay)) {
                        run.misdirected.push_back(std::to_string(AccessVariables::LevelValue) + "/" +
                                                  std::to_string(MainMenu::tuto_Count) + " " + WhatShows() +
                                                  ", not at " + testing_support::PathOf(*awaited));
                        const bool kitchenObject = game().world().ui().CanvasOf(*awaited) == nullptr;
                        game().TapAt(game().world().ui().ScreenPointOf(*awaited));
                        Watch(run, kitchenObject ? 1.5 : 0.6);
                        return;
                    }
                }
                const bool onKitchen = game().world().ui().WorldHit(*at) != nullptr;
                ++run.moves;
                // A tap on a kitchen object moves its own step on; elsewhere it is the overlay's.
                TapSayingGoesOn(run, *at, *overlay, !onKitchen);
                Watch(run, onKitchen ? 1.5 : 0.6);
                return;
            }
            if (overlay->takesAnyTap() && overlay->boxShown()) {
                TapSayingGoesOn(run, game().world().ui().ScreenPointOf(*overlay->box), *overlay, true);
                Watch(run, 0.6);
                return;
            }
        }
        const bool free = !lesson || MainMenu::tuto_Count == 81;
        if (kitchen) {
            const bool cooksAlone = lesson && AccessVariables::LevelValue == 3 && MainMenu::tuto_Count == 71;
            if (AccessVariables::isGamePlay && (!lesson || cooksAlone)) {
                UIManager* hud = &Hud();
                if (!cook || cookFor.get() != hud) {
                    cook = std::make_unique<testing_support::ScriptedPlayer>(game().world());
                    cookFor = hud;
                }
                cook->Act();
                Look(run);
                return;
            }
            if (!lesson && Active(kNextButton)) {
                // The panel's counting and its cards first.
                Watch(run, 4);
                if (!MainMenu::isTutorial) TapShown(run, kNextButton);
                return;
            }
        }
        if (menu && free) {
            if (!lesson && TapShown(run, std::string(kStore) + "/Close_Btn")) return;
            if (TapShown(run, std::string(kBuyPrompt) + "/Panel/Buy_Btn", 1)) return;
            if (Active(kLevelPrompt)) {
                Watch(run, 0.6);
                TapShown(run, std::string(kLevelPrompt) + "/Play_Btn");
                return;
            }
            // The map at rest with nothing open: the next level, where the map shows it.
            if (Active("Canvas/LevelScreen") && !Active(kBuyPrompt) && !Active(kStore)) {
                testing_support::SettleMap(game());
                Watch(run, 1);
                if (Active(kBuyPrompt) || Active(kLevelPrompt) || Active(kStore) || nextWaitSeconds > 0) {
                    nextWaitSeconds = 0;
                    return;
                }
                nextWaitSeconds = 1;
                testing_support::ChooseOnMap(game(), Stored("TotalLevel_Complete") + 1);
                return;
            }
        }
        Look(run);
    }
    // The control or kitchen object that the step now current waits for, as the lessons name it (the
    // egg stand, the pan, STORE, the Oven's buy button...); nothing for a step that goes on with any tap
    // or by itself.
    engine::Object* Awaited() {
        const int key = AccessVariables::LevelValue, step = MainMenu::tuto_Count;
        auto in = [this](const std::string& path) { return game().Find(path); };
        if (Screen() == screens::kMainMenu) {
            switch (step) {
                case 14:
                    return in(testing_support::MapButton(2));
                case 15:
                    return in(std::string(kBuyPrompt) + "/Panel/GetIt_Btn");
                case 16:  // the Oven's buy button, and YES once it asks
                    if (engine::Object* yes = in(std::string(kStore) + "/Confirmation_Prompt/BG/Buy_Btn"))
                        return yes;
                    return in(StoreItemQuiet("MachineStore_List", "Machine_", 104) + "/Buy_Btn");
                case 28:  // the conversion's CONVERT
                case 39:
                    return in(std::string(kStore) + "/CardConfirmation_Prompt/BG/Convert_Btn");
                case 17:
                case 31:
                    return in(std::string(kLevelPrompt) + "/Play_Btn");
                case 26:
                case 37:
                    return in("Canvas/Setting_Prompt/Store_Btn");
                case 27:
                    return in(StoreItemQuiet("PremimumStore_List", "Primimum_", 5) +
                              "/SubPrompt/Convert_Btn");
                case 38:
                    return in(StoreItemQuiet("BoosterStore_List", "Booster_", 1001) +
                              "/SubPrompt/Convert_Btn");
                case 30:
                    for (int k = 1; k <= 5; ++k) {
                        const std::string slot =
                            std::string(kLevelPrompt) + "/Premium/Slot_" + std::to_string(k);
                        if (engine::Object* image = in(slot + "/Primium_Image"))
                            if (image->Require<engine::Image>().sprite == "Food objects/5") return in(slot);
                    }
                    return nullptr;
                default:
                    return nullptr;
            }
        }
        struct Wait {
            int key, step;
            const char* path;  // "customer": the first seated customer
        };
        static constexpr Wait kKitchen[] = {
            {1, 5, "Items/3"},
            {1, 6, "Utensils/101"},
            {1, 9, "Utensils/101"},
            {1, 10, "customer"},
            {1, 13, kNextButton},
            {2, 20, "customer"},
            {2, 52, "Items/3"},
            {2, 54, "Items/5"},
            {2, 56, "Utensils/101"},
            {2, 57, "Utensils/104"},
            {2, 59, "Utensils/104"},
            {2, 60, "Utensils/101"},
            {2, 61, "Dustbin/1000"},
            {2, 62, "customer"},
            {2, 25, kNextButton},
            {4, 83, "Items/2"},
            {4, 84, "Utensils/103"},
            {4, 85, "Items/3"},
            {4, 86, "Utensils/103"},
            {8, 36, kNextButton},
            {9, 41, "Canvas/Booster_Btn_Image"},
            {9, 42, "Canvas/Booster_Prompt/Panel/InstantServe"},
            {9, 43, "Canvas/Booster_Prompt/Panel/InstantServe/SubPrompt/Use_btn"},
        };
        for (const Wait& w : kKitchen) {
            if (w.key != key || w.step != step) continue;
            if (std::string_view(w.path) != "customer") return in(w.path);
            const std::vector<CustomerDown*> seated = Customers();
            return seated.empty() ? nullptr : &seated.front()->object();
        }
        return nullptr;
    }
    // Whether a tap at the point reaches the object: a kitchen object by the world's hit test, a control
    // by the user interface's (the overlay seen through).
    bool Reaches(engine::Vec2 at, engine::Object& o, const testing_support::LessonOverlay& overlay) {
        if (game().world().ui().CanvasOf(o) == nullptr) return game().world().ui().WorldHit(at) == &o;
        engine::Object* hit = UnderOverlay(at, overlay);
        return hit != nullptr && hit->IsChildOf(o);
    }
    std::string StoreItemQuiet(const char* list, const char* prefix, int id) {
        for (int k = 0; k < 40; ++k) {
            const std::string path =
                std::string(kStore) + "/Carousel/" + list + "/" + prefix + std::to_string(k);
            if (engine::Object* o = game().Find(path))
                if (auto* item = o->Get<MachinePurchased>(); item && item->Item_ID == id) return path;
        }
        return "Canvas/none";
    }
    // What the lesson's overlay shows and where its arrow points, for a message.
    std::string WhatShows() {
        std::ostringstream out;
        auto overlay = testing_support::OverlayOn(game().world());
        if (!overlay || !overlay->shown()) return "no overlay";
        out << "box \"" << overlay->boxText() << "\"" << (overlay->takesAnyTap() ? ", takes any tap" : "");
        if (auto at = testing_support::PointedAt(game().world(), *overlay)) {
            out << ", points at (" << at->x << ", " << at->y << ")";
            if (engine::Object* w = game().world().ui().WorldHit(*at))
                out << " on " << testing_support::PathOf(*w);
            if (engine::Object* u = UnderOverlay(*at, *overlay))
                out << " over " << testing_support::PathOf(*u);
        }
        return out.str();
    }
    // A tap at the point; where it lands on the overlay's tap control and the lesson goes on, the box must
    // have said that a tap goes on.
    void TapSayingGoesOn(ArrowRun& run, engine::Vec2 at, const testing_support::LessonOverlay& overlay,
                         bool check) {
        check = check && overlay.takesAnyTap() && overlay.boxShown();
        engine::Object* hint = overlay.box ? overlay.box->Child(lesson_hint::kName) : nullptr;
        const bool said = (hint && hint->activeInHierarchy()) || overlay.boxText() == "Tap to continue";
        const int step = MainMenu::tuto_Count;
        const std::string text = overlay.boxText();
        game().TapAt(at);
        if (check && MainMenu::tuto_Count != step && !said) {
            ++run.hintMisses;
            ADD_FAILURE() << "step " << step << " (\"" << text
                          << "\") went on with a tap anywhere without saying so";
        }
    }

    // A new game from the first screen on a fresh save to the win of level 9, every lesson step played by
    // a tap where its arrow or ring points (or on its box where any tap goes on), through the hit test.
    // Stops early where `until` holds.
    void PlayNewGameByArrow(ArrowRun& run, const std::function<bool()>& until = nullptr) {
        game().AdvanceUntil([this] { return Active("Canvas/PrivacyPolicy_Prompt/Panel/Accept_Btn"); }, 5);
        game().Tap("Canvas/PrivacyPolicy_Prompt/Panel/Accept_Btn");
        game().AdvanceUntil([this] { return Active("Canvas/Story/Page1") && !Active("Canvas/Title_Prompt"); },
                            20);
        game().Tap("Canvas/Story/Page1/Tap");
        game().AdvanceUntil([this] { return Active("Canvas/Story/Page1/Skip_Btn"); }, 5);
        game().Tap("Canvas/Story/Page1/Skip_Btn");
        FollowByArrow(run, until);
    }
    // Plays on from where the game is, as PlayNewGameByArrow does.
    void FollowByArrow(ArrowRun& run, const std::function<bool()>& until = nullptr) {
        std::unique_ptr<testing_support::ScriptedPlayer> cook;
        engine::Ref<UIManager> cookFor;
        double nextWait = 0;
        // Fails when nothing moves on for a minute of the game's time outside a level's play.
        auto progress = [this] {
            return std::make_tuple(MainMenu::isTutorial, MainMenu::tuto_Count, Screen(),
                                   Stored("TotalLevel_Complete"), AccessVariables::isGamePlay);
        };
        auto last = progress();
        unsigned long long still = 0;
        const unsigned long long frameLimit = 60 * 60 * 40;
        const unsigned long long startFrame = game().world().frameCount();
        while (!(Stored("TotalLevel_Complete") >= 9 && Screen() == screens::kWorkStart &&
                 Active(kNextButton) && !MainMenu::isTutorial)) {
            if (until && until()) return;
            const unsigned long long before = game().world().frameCount();
            MoveByArrow(run, cook, cookFor, nextWait);
            const unsigned long long now = game().world().frameCount();
            if (progress() != last || AccessVariables::isGamePlay) {
                last = progress();
                still = 0;
            } else {
                still += now - before;
            }
            if (still > 60 * 60 || now - startFrame > frameLimit) {
                ADD_FAILURE() << "the new game stands still at step " << MainMenu::tuto_Count
                              << (MainMenu::isTutorial ? "" : " (no lesson)") << " of key "
                              << AccessVariables::LevelValue << " on " << Screen() << ", "
                              << Stored("TotalLevel_Complete") << " levels won; " << WhatShows();
                return;
            }
        }
    }

    bool Active(const std::string& path) { return game().Find(path) != nullptr; }
    int mismatches_ = 0;  // looks in a row at a step that points elsewhere than at what it waits for
    int Stored(const std::string& key, int absent = 0) { return game().prefs().GetInt(key, absent); }
    engine::PrefMap Save() { return game().prefs().values(); }
};

class TutorialTest : public ::testing::Test, public LessonPlayer {
protected:
    void SetUp() override { StartGame(game()); }

    testing_support::HeadlessGame& game() override { return *game_; }
    // The program ends and starts again on the same save: every static and object made afresh.
    void Restart() {
        game_.reset();
        game_ = std::make_unique<testing_support::HeadlessGame>(1, store_);
        StartGame(game());
    }

private:
    engine::MemoryPrefs store_;
    std::unique_ptr<testing_support::HeadlessGame> game_ =
        std::make_unique<testing_support::HeadlessGame>(1, store_);
};

}  // namespace level_test
