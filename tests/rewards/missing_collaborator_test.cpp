// A component whose saved game is missing skips what needs it and says so once in the log.
#include <gtest/gtest.h>

#include <string>

#include "kitchen/DustbinHandler.h"
#include "menu/MainMenu.h"
#include "platform/World.h"
#include "rewards/AchivementsHandler.h"
#include "support/HeadlessGame.h"

namespace {

void RegisterNoSaveScreen() {
    engine::World::RegisterScreen("NoSave", [](engine::World& w) {
        w.Create("Achivement").Add<AchivementsHandler>().achivement =
            AchivementsHandler::Achivement::Achivement1;
    });
}

int LinesWith(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Debug::Lines())
        if (line.text == text && line.level == engine::LogLevel::Warning) ++n;
    return n;
}

TEST(MissingCollaborator, ComponentWithoutGameDataLogsOnceHoweverOftenItSkips) {
    const std::string line = "AchivementsHandler: no GameData found; what needs it is skipped";
    {
        testing_support::HeadlessGame game;
        RegisterNoSaveScreen();
        game.Load("NoSave");
        EXPECT_EQ(LinesWith(line), 1);
        engine::Object& holder = game.Get("Achivement");
        for (int i = 0; i < 5; ++i) {  // every enable looks for the saved game again and skips
            holder.SetActive(false);
            holder.SetActive(true);
            game.Frame();
        }
        EXPECT_EQ(LinesWith(line), 1);
        EXPECT_EQ(MainMenu::Pending_achiv, 0) << "the count still skips";
    }
    // A new game forgets what was reported: the next miss is logged again.
    testing_support::HeadlessGame game;
    RegisterNoSaveScreen();
    game.Load("NoSave");
    EXPECT_EQ(LinesWith(line), 1);
}

// A component built before what it works with says nothing then; it names each missing piece once, when
// it first needs them.
TEST(MissingCollaborator, ADustbinWithoutItsKitchenNamesEachMissingPieceAtItsFirstTap) {
    testing_support::HeadlessGame game;
    engine::World::RegisterScreen(
        "LoneBin", [](engine::World& w) { w.Create("1000", &w.Create("Dustbin")).Add<DustbinHandler>(); });
    game.Load("LoneBin");
    game.Frame();
    const std::string lines[] = {
        "DustbinHandler: no PositionController found; what needs it is skipped",
        "DustbinHandler: no ChefHandler found; what needs it is skipped",
        "DustbinHandler: no AccessVariables found; what needs it is skipped",
    };
    for (const std::string& line : lines) EXPECT_EQ(LinesWith(line), 0) << "before a tap: " << line;
    auto& bin = game.Comp<DustbinHandler>("Dustbin/1000");
    bin.OnTap();
    bin.OnTap();
    for (const std::string& line : lines) EXPECT_EQ(LinesWith(line), 1) << line;
}

}  // namespace
