#pragma once
// The lessons played by taps: the game on a save that outlives the program (a restart is a new program
// on the same save), a level entered with its lesson running, taps on the overlay's tap control (where no
// kitchen object lies) and on what a step points at, and what the lesson tests read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelFixture.h"
#include "platform/Prefs.h"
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

class TutorialTest : public ::testing::Test {
protected:
    static constexpr const char* kNextButton = "Canvas/LevelComplete/Panel/LevelComplete_Next_Btn";

    void SetUp() override { StartGame(game()); }

    testing_support::HeadlessGame& game() { return *game_; }
    // The program ends and starts again on the same save: every static and object made afresh.
    void Restart() {
        game_.reset();
        game_ = std::make_unique<testing_support::HeadlessGame>(1, store_);
        StartGame(game());
    }

    // Enters the level with its lesson at this step, as the menu or the story's end does, and lets play
    // begin through the task prompt's Play button.
    void StartLesson(int level, int step) {
        MainMenu::isTutorial = true;
        MainMenu::tuto_Count = step;
        AccessVariables::LevelValue = level;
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
        EXPECT_EQ(Hud().Tutorial_Arrow->localPosition(), (engine::Vec3{28, 116, 0}));
        EXPECT_EQ(Hud().Tutorial_Arrow->localRotation(), 270);
        EXPECT_EQ(Hud().Tutorial_BlackImage->localScale(), (engine::Vec3{1.2f, 1.2f, 1.2f}));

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
        EXPECT_EQ(Hud().Tutorial_Arrow->localPosition(), (engine::Vec3{117, -58, 0}));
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
        AccessVariables::LevelValue = level;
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
    bool Active(const std::string& path) { return game().Find(path) != nullptr; }
    int Stored(const std::string& key, int absent = 0) { return game().prefs().GetInt(key, absent); }
    engine::PrefMap Save() { return game().prefs().values(); }

private:
    engine::MemoryPrefs store_;
    std::unique_ptr<testing_support::HeadlessGame> game_ =
        std::make_unique<testing_support::HeadlessGame>(1, store_);
};

}  // namespace level_test
