#pragma once
// The menu played headless: the first screen or the menu screen on a fresh save, entered the ways the
// game enters them, and what the menu tests read (stored keys, the hub, shown objects).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdEngine.h"
#include "ads/VideoAdCalling.h"
#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "menu/quorvel_engine.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/Screens.h"
#include "screens/WorkStart.h"
#include "support/HeadlessGame.h"
#include "support/MapPlayer.h"

namespace menu_test {

class MenuTest : public ::testing::Test {
protected:
    // The save of a player past the story and the first lessons: the title leads to the level screen.
    void StorySeen() {
        game().prefs().SetInt("ispolicy_accept", 1);
        game().prefs().SetInt("StoryFinish", 1);
        for (int level : {1, 2, 3, 4, 9}) game().prefs().SetInt("Tutorial_Level_" + std::to_string(level), 1);
        game().prefs().SetInt("Tutorial_Card", 22);
    }
    // The persistent objects, then the menu screen (as from a level when fromLevel is set).
    MainMenu& EnterMenu(bool fromLevel = false) {
        if (!game().Find("Engine")) {
            game().Load(screens::kRunStart);
            game().Frame();  // the sound manager's start step
        }
        GameData::isNextLevel = fromLevel;
        game().Load(screens::kMainMenu);
        return Hub();
    }
    // Lets the title play to its end.
    void PastTheTitle() {
        game().AdvanceUntil([this] { return !Shown("Canvas/Title_Prompt"); }, 10);
    }

    // A player back from a level, on the level screen, with every level unlocked; no sound heard yet.
    void OnTheMapWithEveryLevel() {
        StorySeen();
        EnterMenu(true);
        GameData::LevelArray.fill(1);
        game().Frames(2);
        game().audio().Clear();
    }

    // On the level map: the strip scrolled to the level, a tap on it, the van's drive and the gate.
    void ChooseOnMap(int level) { testing_support::ChooseOnMap(game(), level); }

    MainMenu& Hub() { return game().Comp<MainMenu>("Canvas"); }
    GameData& Data() { return game().Comp<GameData>("GameData"); }
    bool Shown(const std::string& path) { return game().Find(path) != nullptr; }
    int Stored(const std::string& key, int absent = 0) { return game().prefs().GetInt(key, absent); }
    bool Owned(int machine) { return Stored("LevelUtensil_" + std::to_string(machine)) == machine; }
    int Sounds(const char* name) { return game().audio().CountOf(name); }
    std::string Text(const std::string& path) { return game().Comp<engine::Text>(path).text; }
    const std::string& Screen() { return game().world().screenName(); }

    testing_support::HeadlessGame& game() { return *game_; }
    // A new run on a new save: the world and its persistent objects made afresh, every static reset.
    void NewRun() {
        game_.reset();
        game_ = std::make_unique<testing_support::HeadlessGame>();
    }

private:
    std::unique_ptr<testing_support::HeadlessGame> game_ = std::make_unique<testing_support::HeadlessGame>();
};

}  // namespace menu_test
