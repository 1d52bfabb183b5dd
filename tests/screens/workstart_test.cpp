// The kitchen screen "WorkStart": its named objects, the order of its creation and start steps, the
// kitchen layout applied to its real objects, and the way in through "Blank".
#include "screens/WorkStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/FoodID.h"
#include "data/GameData.h"
#include "data/KitchenLayout.h"
#include "data/LevelSetup.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/HideItems.h"
#include "kitchen/ItemHandler.h"
#include "kitchen/StorageHandler.h"
#include "kitchen/UtensilHandler.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "screens/FirstScreen.h"
#include "screens/Screens.h"
#include "support/HeadlessGame.h"

namespace {

using testing_support::HeadlessGame;

// Each test gets a game of its own, brought to the start screen first; the test then enters the
// kitchen itself, in most cases through Play, and looks objects up with Any.
class WorkStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Load(screens::kRunStart);
        engine::Object& engineObject = game.Get("Engine");
        // Added only when the start screen has not put one there, so that Engine does not carry
        // two.
        if (engineObject.Get<SoundManager>() == nullptr) engineObject.Add<SoundManager>();
        game.Frame();
    }

    // The level is set before the load because the screen is laid out for it while loading:
    // several tests check the kitchen right after this call, without a frame. The result belongs
    // to the screen just loaded, so take a new one after each call.
    AccessVariables& Play(int level) {
        AccessVariables::SetLevel(level);
        game.Load(screens::kWorkStart);
        return game.Comp<AccessVariables>("PositionController");
    }

    // An object by path from its root, shown or hidden; a missing one fails the test.
    engine::Object& Any(const std::string& path) {
        // Without a slash, find gives npos and the root is the whole path, as for "KitchenDoor";
        // "Utensils/103" splits into the root "Utensils" and the rest "103".
        const std::string root = path.substr(0, path.find('/'));
        for (auto& r : game.world().roots()) {
            // A root that is being destroyed may share its name with one of the new screen, so it
            // is passed over.
            if (r->name() != root || r->destroying()) continue;
            if (root == path) return *r;
            if (engine::Object* o = r->Find(path.substr(root.size() + 1))) return *o;
        }
        // The failure alone would let the test run on, and there is no object to return a
        // reference to, so the exception ends the test here.
        ADD_FAILURE() << "no object " << path;
        throw std::runtime_error("no object " + path);
    }

    // The world rectangle the camera shows.
    engine::Rect View() {
        const engine::UISystem& ui = game.world().ui();
        // The orthographic size is half the view's height; the width follows from the screen's
        // shape. A half height of 5.5 on a screen twice as wide as high gives a half width of 11.
        const float half = ui.orthographicSize;
        const float halfWidth = half * ui.screenSize.x / ui.screenSize.y;
        return {{ui.cameraPosition.x - halfWidth, ui.cameraPosition.y - half},
                {ui.cameraPosition.x + halfWidth, ui.cameraPosition.y + half}};
    }

    HeadlessGame game;
};

TEST_F(WorkStartTest, HoldsEveryObjectTheKitchenFindsByName) {
    Play(1);
    EXPECT_NE(Any("PositionController").Get<AccessVariables>(), nullptr);
    EXPECT_NE(Any("FoodID").Get<FoodID>(), nullptr);
    EXPECT_NE(Any("Canvas").Get<engine::Canvas>(), nullptr);
    EXPECT_NE(Any("Canvas").Get<UIManager>(), nullptr);
    EXPECT_NE(Any("KitchenLayout").Get<HideItems>(), nullptr);
    for (const layout::KitchenObject& k : layout::KitchenObjects()) {
        SCOPED_TRACE(k.field);
        engine::Object& o = Any(layout::ObjectName(k.id));
        EXPECT_NE(o.Get<engine::Collider2D>(), nullptr);
        EXPECT_NE(o.Get<engine::SpriteRenderer>(), nullptr);
        if (k.kind == layout::ObjectKind::Stand) {
            EXPECT_EQ(o.Require<engine::SpriteRenderer>().sprite, "Food objects/" + std::to_string(k.id));
            EXPECT_NE(o.Get<ItemHandler>(), nullptr);
            for (const char* child : {"Tick", "Shine", "ItemUnlock"}) {
                // An assertion, not an expectation, since the next line dereferences the child.
                // The marks must exist even though they start hidden.
                ASSERT_NE(o.Child(child), nullptr) << child;
                EXPECT_FALSE(o.Child(child)->activeSelf()) << child;
            }
        } else if (k.kind == layout::ObjectKind::Machine) {
            EXPECT_NE(o.Get<UtensilHandler>(), nullptr);
            ASSERT_NE(o.Child("Tick"), nullptr);
        } else {
            EXPECT_NE(o.Get<StorageHandler>(), nullptr);
            EXPECT_NE(o.Find("Rect/storeditem"), nullptr);
        }
    }
    EXPECT_NE(Any("Dustbin/1000").Get<engine::Collider2D>(), nullptr);
    // No expectation is needed around these calls: Any itself fails the test when the object is
    // missing.
    for (int n = 1; n <= 14; ++n) Any("ServePositions/pos_" + std::to_string(n));
    for (const char* band : {"Level_1_13", "Level_14_27", "Level_28_40", "Level_41_59", "Level_60_79",
                             "Level_80_96", "Level_97_115"})
        Any(std::string("Backgrounds/") + band);
    auto& door = Any("KitchenDoor").Require<engine::Animator>();
    for (const char* state : {"ShutterOpen 1", "ShutterHalfClose 1", "ShutterDown 1", "ShutterHalfopen"})
        EXPECT_TRUE(door.HasState(state)) << state;
    Any("Sunlight");
}

TEST_F(WorkStartTest, LevelStateReferencesTheScreensObjects) {
    // Pointers are compared here, so a reference to another object of the same name would fail.
    AccessVariables& level = Play(5);
    EXPECT_EQ(level.KitchenDoor.get(), &Any("KitchenDoor"));
    EXPECT_EQ(level.Sunlight.get(), &Any("Sunlight"));
    EXPECT_EQ(level.Level_60_79.get(), &Any("Backgrounds/Level_60_79"));
    for (int machine : level_table::kMachines)
        EXPECT_EQ(level.MachineObject(machine).get(), &Any("Utensils/" + std::to_string(machine))) << machine;
    // The storage shelf is not among the machines, so asking for it gives an empty reference.
    EXPECT_FALSE(level.MachineObject(AccessVariables::Storage));
    EXPECT_EQ(UIManager::Instance.get(), &game.Comp<UIManager>("Canvas"));
    EXPECT_EQ(UIManager::Instance->Gaol_Text.get(),
              &Any("Canvas/GameDetails/Gaol_Text").Require<engine::Text>());
}

TEST_F(WorkStartTest, IsEnteredThroughBlank) {
    AccessVariables::SetLevel(41);
    game.Load(screens::kBlank);
    EXPECT_EQ(game.world().screenName(), screens::kBlank);
    // Loading "Blank" does not pass straight on to the kitchen; the change of screen comes with
    // this frame.
    game.Frame();
    EXPECT_EQ(game.world().screenName(), screens::kWorkStart);
    EXPECT_EQ(UIManager::Instance->Gaol_Text->text, "770");
    EXPECT_EQ(game.world().Find("blank"), nullptr);
}

TEST_F(WorkStartTest, EachLevelHasAFreshHudWithItsOwnFlags) {
    Play(40);
    // Both flags are set to the opposite of what the next level's HUD must show, so a value
    // carried over from this one would be seen.
    UIManager::Instance->isPrompt = false;
    UIManager::Instance->IsBooterPrompt = true;
    // This reference does not keep the HUD alive: it turns false once the old HUD is gone, which
    // is checked below.
    engine::Ref<UIManager> first = UIManager::Instance;
    Play(41);
    game.Frame();
    EXPECT_FALSE(first);
    ASSERT_TRUE(UIManager::Instance);
    EXPECT_TRUE(UIManager::Instance->isPrompt);  // its own task prompt is open
    EXPECT_FALSE(UIManager::Instance->IsBooterPrompt);
    // The level set-up wrote this level's figures into the new HUD, not into the old one.
    EXPECT_EQ(UIManager::Instance->TotalCust_Text->text, "180");
    EXPECT_EQ(UIManager::Instance->Gaol_Text->text, "770");
}

TEST_F(WorkStartTest, LayoutShowsPlacesAndNumbersTheLevelsObjects) {
    for (int level = 1; level <= 115; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Stored values can change the kitchen (an owned shelf shows where the level lends none),
        // so each level starts without them. The sounds are cleared so that the count at the end
        // of the loop is this level's alone.
        game.prefs().DeleteAll();
        game.audio().Clear();
        AccessVariables& state = Play(level);
        const KitchenLayout& line = *layout::FindKitchenLayout(level);
        // The ids that must be on show; every other kitchen object must be hidden. As nothing is
        // owned here, a shelf on show must have its id in the row too.
        std::set<int> shown(line.machines.begin(), line.machines.end());
        for (const layout::StandPlace& s : line.stands) shown.insert(s.id);

        // Read after Play, because entering the kitchen moves the camera and sets its size.
        const engine::Rect view = View();
        for (const layout::KitchenObject& k : layout::KitchenObjects()) {
            SCOPED_TRACE(k.field);
            engine::Object& o = Any(layout::ObjectName(k.id));
            ASSERT_EQ(o.activeSelf(), shown.count(k.id) == 1);
            const int posId = k.kind == layout::ObjectKind::Stand     ? o.Require<ItemHandler>().PosID
                              : k.kind == layout::ObjectKind::Machine ? o.Require<UtensilHandler>().PosID
                                                                      : o.Require<StorageHandler>().PosID;
            // Checked before hidden objects are skipped, so they must have their position number
            // as well.
            EXPECT_EQ(posId, k.posId);
            if (!o.activeSelf()) continue;
            // Where the row places a stand, it stands there; every shown object can be tapped where it
            // is drawn, and lies in the view.
            for (const layout::StandPlace& s : line.stands) {
                // The row's coordinates count only for a stand marked as moved; for the others no
                // position is checked.
                if (s.id == k.id && s.moved) {
                    EXPECT_EQ(o.position(), (engine::Vec3{s.x, s.y, 0}));
                }
            }
            engine::UISystem& ui = game.world().ui();
            // The hit must be this very object, so a collider of another object lying over its tap
            // point fails the check.
            EXPECT_EQ(ui.WorldHit(ui.ScreenPointOf(o)), &o);
            const engine::Rect r = ui.RectOf(o);
            // Two opposite corners are enough, as both rectangles are parallel to the axes.
            EXPECT_TRUE(view.Contains(r.min) && view.Contains(r.max));
        }
        std::vector<int> newItems;
        for (const auto& item : state.NewItems) newItems.push_back(std::stoi(item->name()));
        // The order counts as well as the ids, since whole vectors are compared.
        EXPECT_EQ(newItems, layout::NewItemsAt(level));
        // The preferences were emptied above, so this value was written during this level's load.
        EXPECT_EQ(game.prefs().GetInt("LastLevelPlayed", 0), level);
        EXPECT_EQ(game.audio().CountOf("StartPlay"), 1);
    }
}

TEST_F(WorkStartTest, EveryServePositionAndTheDustbinLieInTheView) {
    Play(1);
    const engine::Rect view = View();
    for (int n = 1; n <= 14; ++n) {
        const engine::Vec3 p = Any("ServePositions/pos_" + std::to_string(n)).position();
        EXPECT_TRUE(view.Contains(p.xy())) << n;
    }
    engine::Object& bin = Any("Dustbin/1000");
    engine::UISystem& ui = game.world().ui();
    EXPECT_EQ(ui.WorldHit(ui.ScreenPointOf(bin)), &bin);
}

TEST_F(WorkStartTest, MachinesHaveTheirStringsBeforeTheLayoutHidesThem) {
    // Levels 8 and 9 accept a chopping-board string, but their kitchen shows no chopping board.
    AccessVariables& level = Play(8);
    engine::Object& board = Any("Utensils/103");
    EXPECT_FALSE(board.activeSelf());
    EXPECT_EQ(board.Require<UtensilHandler>().ItemIsThisForNot, std::vector<std::string>{"1_2"});
    // Hiding only deactivates the board; the level's reference still leads to it.
    EXPECT_EQ(level.MachineObject(103).get(), &board);
}

TEST_F(WorkStartTest, StorageShelfShownWhenOwnedOrWhereTheLevelLendsIt) {
    // Level 28 is loaded twice, with only the stored purchase between, so the second result can
    // come from ownership alone. Level 26 shows the shelf before anything is bought, because the
    // level lends it.
    Play(28);
    EXPECT_FALSE(Any("Storage/1001").activeSelf());
    Play(26);
    EXPECT_TRUE(Any("Storage/1001").activeSelf());
    // The key names 108 although the shelf object is 1001. It is set before Play, as the shelf is
    // checked right after the load.
    game.prefs().SetInt("LevelUtensil_108", 108);
    Play(28);
    EXPECT_TRUE(Any("Storage/1001").activeSelf());
}

TEST_F(WorkStartTest, LevelWithoutALayoutShowsNoStandOrMachine) {
    // A different level is stored first, so that 116 can only come from the load that follows.
    game.prefs().SetInt("LastLevelPlayed", 40);
    Play(116);
    for (const layout::KitchenObject& k : layout::KitchenObjects())
        EXPECT_FALSE(Any(layout::ObjectName(k.id)).activeSelf()) << k.field;
    EXPECT_EQ(game.prefs().GetInt("LastLevelPlayed", 0), 116);
    // Level 0 must not be recorded as played: the 116 from the load before stays.
    Play(0);
    EXPECT_EQ(game.prefs().GetInt("LastLevelPlayed", 0), 116);
}

TEST_F(WorkStartTest, TheKitchensViewEndsWithTheScreen) {
    // Taken before the first kitchen, as this is the view that must come back at the end.
    const engine::Vec3 camera = game.world().ui().cameraPosition;
    const float size = game.world().ui().orthographicSize;
    Play(1);
    EXPECT_EQ(game.world().ui().cameraPosition,
              (engine::Vec3{screens::kKitchenCameraX, screens::kKitchenCameraY, camera.z}));
    EXPECT_EQ(game.world().ui().orthographicSize, screens::kKitchenOrthographicSize);
    // Two kitchens in a row also test the way back: if the second took the first one's view as the
    // view to restore, the last two checks would fail.
    Play(2);  // a replay keeps the kitchen's view
    EXPECT_EQ(game.world().ui().orthographicSize, screens::kKitchenOrthographicSize);
    game.Load(screens::kRunStart);
    EXPECT_EQ(game.world().ui().cameraPosition, camera);
    EXPECT_EQ(game.world().ui().orthographicSize, size);
}

}  // namespace
