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

namespace level_test {

class TutorialTest : public ::testing::Test {
protected:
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
