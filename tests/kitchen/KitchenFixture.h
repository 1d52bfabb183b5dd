#pragma once
// The kitchen screen played through taps: the persistent objects, then "WorkStart" at a level with the
// level in play, the chef walking to what is tapped. Shared by the kitchen's test files.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/PositionController.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/KitchenChef.h"
#include "screens/WorkStart.h"
#include "support/HeadlessGame.h"

namespace kitchen_test {

// Records the calls by name that the kitchen makes on an object: add it to the receiving object and
// read `calls` (name and int argument, -1 for none).
class CallProbe : public engine::Behaviour<CallProbe> {
public:
    std::vector<std::pair<std::string, int>> calls;
    // The tutorial step when each call came.
    std::vector<int> steps;

    static void Bind(engine::Methods<CallProbe>& m) {
        VELMORRA_BIND(m, CallProbe, UtensilStateStart);
        VELMORRA_BIND(m, CallProbe, DustbinStateStart);
        VELMORRA_BIND(m, CallProbe, StorageStateStart);
        VELMORRA_BIND(m, CallProbe, LevelWin);
        VELMORRA_BIND(m, CallProbe, TutorailHandler);
    }
    void UtensilStateStart(int arg) { Record("UtensilStateStart", arg); }
    void DustbinStateStart() { Record("DustbinStateStart", -1); }
    void StorageStateStart() { Record("StorageStateStart", -1); }
    void LevelWin() { Record("LevelWin", -1); }
    void TutorailHandler() { Record("TutorailHandler", -1); }
    int CountOf(const std::string& name) const {
        int n = 0;
        for (const auto& call : calls) n += call.first == name ? 1 : 0;
        return n;
    }

private:
    void Record(std::string name, int arg) {
        calls.emplace_back(std::move(name), arg);
        steps.push_back(MainMenu::tuto_Count);
    }
};

class KitchenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The kitchen screen with its chef, the way the game builds it (building the chef twice makes
        // nothing twice, so this holds once the screen builds him itself).
        engine::World::RegisterScreen(screens::kWorkStart, [](engine::World& w) {
            screens::BuildWorkStart(w);
            screens::BuildChef(w);
        });
        game.Load(screens::kRunStart);
        game.Frame();  // the sound manager's start step
    }

    // Loads the kitchen at a level and puts the level in play: the task prompt's Play button, and the
    // prompt's closing animation.
    AccessVariables& Play(int level) {
        AccessVariables::SetLevel(level);
        game.Load(screens::kWorkStart);
        UIManager& hud = Hud();
        if (hud.LevelTask_Prompt.Level_Task_Prompt->activeSelf())
            game.Click("Canvas/LevelTask_Prompt/Panel/Play_Btn");
        else
            game.Click("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
        game.Advance(0.6);
        game.audio().Clear();
        return game.Comp<AccessVariables>("PositionController");
    }

    PositionController& Queue() { return game.Comp<PositionController>("PositionController"); }
    ChefHandler& Chef() { return game.Comp<ChefHandler>("chef"); }
    UIManager& Hud() { return game.Comp<UIManager>("Canvas"); }
    engine::Vec3 ServePlace(int n) { return game.Get("ServePositions/pos_" + std::to_string(n)).position(); }

    // Runs frames until the chef has reached every queued walk target.
    void WalkAll(double limitSeconds = 10) {
        game.AdvanceUntil([this] { return Queue().ServePos.empty(); }, limitSeconds);
    }
    // Runs frames until the chef has made one more arrival.
    void WalkOne(double limitSeconds = 10) {
        const std::size_t before = Queue().ServePos.size();
        game.AdvanceUntil([&] { return Queue().ServePos.size() < before; }, limitSeconds);
    }
    // The hand values, right then left.
    std::pair<int, int> Hands() { return {Chef().RightHandValue, Chef().LeftHandValue}; }
    // The picture a holder shows; empty when its renderer is off.
    static std::string Held(const engine::Ref<engine::Object>& holder) {
        const auto& picture = holder->Require<engine::SpriteRenderer>();
        return picture.enabled() ? picture.sprite : std::string();
    }

    testing_support::HeadlessGame game;
};

}  // namespace kitchen_test
