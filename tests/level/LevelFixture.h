#pragma once
// The kitchen screen with its whole HUD, played through taps, buttons and the clock: the persistent
// objects with the ad manager, "WorkStart" as the game builds it, the menu screen, and the steps the
// level-flow tests share (closing the task prompt, ending play with given earnings, waiting for panels).
#include <gtest/gtest.h>

#include <string>

#include "ads/AdEngine.h"
#include "ads/VideoAdCalling.h"
#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/CustomerHandler.h"
#include "level/UIManager.h"
#include "menu/Levels.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "menu/quorvel_engine.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/KitchenCustomers.h"
#include "screens/KitchenHud.h"
#include "screens/KitchenMachines.h"
#include "screens/MainMenuScreen.h"
#include "screens/Screens.h"
#include "screens/WorkStart.h"
#include "support/HeadlessGame.h"

namespace level_test {

inline void RegisterScreens() {
    engine::World::RegisterScreen(screens::kWorkStart, screens::BuildWorkStart);
    engine::World::RegisterScreen(screens::kBlank, screens::BuildBlank);
    screens::RegisterMainMenu();
}

// Starts the persistent objects, with the ad manager on "Engine", on a fresh game.
inline void StartGame(testing_support::HeadlessGame& game) {
    RegisterScreens();
    game.Load(screens::kRunStart);
    game.Frame();  // the sound manager's start step
}

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override { StartGame(game); }

    // Loads the level; the task prompt is open.
    UIManager& Play(int level) {
        AccessVariables::SetLevel(level);
        game.Load(screens::kWorkStart);
        hud_ = &game.Comp<UIManager>("Canvas");
        level_ = &game.Comp<AccessVariables>("PositionController");
        return *hud_;
    }
    // Closes whichever task prompt is open and lets play begin.
    void CloseTask() {
        if (Hud().LevelTask_Prompt.Level_Task_Prompt->activeSelf())
            game.Click("Canvas/LevelTask_Prompt/Panel/Play_Btn");
        else
            game.Click("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
        game.Advance(0.6);
    }
    // Play stops now with these earnings (payments and tips, without combo bonuses), as when the last
    // customer is gone or the time is up; the spawner seats nobody else.
    void EndPlay(int earnings, int tip = 0) {
        Level().Recent_Goal = earnings;
        Level().Tip = tip;
        AccessVariables::isGamePlay = false;
        game.Comp<CustomerHandler>("CustomerController").canCreateNewCustomer = false;
        Hud().GameOver();
    }
    // The last customer of a customer-count level is gone with these earnings, as the spawner reports it.
    void CustomersGone(int earnings, int tip = 0) {
        Level().Recent_Goal = earnings;
        Level().Tip = tip;
        game.Comp<CustomerHandler>("CustomerController").canCreateNewCustomer = false;
        AccessVariables::isGamePlay = false;
        game.Get("Canvas").SendMessage(VELMORRA_METHOD(UIManager, waitGameover));
    }
    // The level in play, its task prompt closed.
    void InPlay(int level) {
        Play(level);
        CloseTask();
    }
    // Runs until the level-complete panel has shown its cards and buttons.
    void WaitForResults() {
        // The HUD's own reference: no search of the scene every frame.
        game.AdvanceUntil(
            [this] {
                return Hud().LevelComplete_Next_Btn && Hud().LevelComplete_Next_Btn->activeInHierarchy();
            },
            30);
        game.Advance(3);  // the card routine's waits
    }
    // A whole win of a level with these earnings, from the task prompt to the results.
    void Win(int level, int earnings, int tip = 0) {
        Play(level);
        CloseTask();
        EndPlay(earnings, tip);
        WaitForResults();
    }

    bool Active(const std::string& path) { return game.Find(path) != nullptr; }
    std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text : "<none>"; }
    int Stored(const std::string& key, int absent = 0) { return game.prefs().GetInt(key, absent); }
    int Sounds(const char* name) { return game.audio().CountOf(name); }
    UIManager& Hud() { return *hud_; }
    AccessVariables& Level() { return *level_; }
    GameData& Data() { return game.Comp<GameData>("GameData"); }
    AdEngine& Ads() { return *AdEngine::_instance; }

    testing_support::HeadlessGame game;
    engine::Ref<UIManager> hud_;
    engine::Ref<AccessVariables> level_;
};

}  // namespace level_test
