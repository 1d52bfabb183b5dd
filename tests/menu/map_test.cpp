// The level map played by taps, drags and the clock: what its buttons show, the blink of the current
// level, the van's drives and the machine gate after them, the strip's scrolling and its lock while the
// van drives, "Next" driving on by itself, the van's place across visits, the horn, the machine unlock
// splash and the tutorial's gates.
#include <cmath>
#include <memory>
#include <string>

#include "menu/Levels.h"
#include "menu/LevelsSplash.h"
#include "menu/MenuFixture.h"
#include "menu/van_handling.h"
#include "platform/Animation.h"
#include "platform/ScrollRect.h"
#include "support/MapPlayer.h"

namespace menu_test {
namespace {

using testing_support::kMapView;
using testing_support::kVan;
using testing_support::MapButton;

constexpr char kMap[] = "Canvas/LevelScreen/Panel/Screen/Levels";
constexpr char kSplash[] = "Canvas/MachineUnlock_Splash";
constexpr char kLevelPrompt[] = "Canvas/LevelPlay_Prompt";
constexpr char kBuyPrompt[] = "Canvas/MachineBuy_Prompt";
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

class MapTest : public MenuTest {
protected:
    // Levels 1 to `unlocked` open, every machine owned unless told otherwise.
    void Unlock(int unlocked, bool ownMachines = true) {
        GameData::LevelArray.fill(0);
        for (int i = 0; i < unlocked; ++i) GameData::LevelArray[static_cast<std::size_t>(i)] = 1;
        if (ownMachines)
            for (int m = 101; m <= 111; ++m) game().prefs().SetInt("LevelUtensil_" + std::to_string(m), m);
    }
    // A fresh arrival (the title, then the map) with levels 1 to `unlocked` open.
    void FreshVisit(int unlocked, bool ownMachines = true, bool level2LessonDone = true) {
        StorySeen();
        if (!level2LessonDone) game().prefs().SetInt("Tutorial_Level_2", 0);
        game().Load(screens::kRunStart);
        game().Frame();
        Unlock(unlocked, ownMachines);
        quorvel_engine::isReset = true;  // the first menu of the run
        EnterMenu(false);
        PastTheTitle();
        game().Frame();  // the map's start step
    }
    // Back from a level, with levels 1 to `unlocked` open.
    void BackFromALevel(int unlocked) {
        StorySeen();
        game().Load(screens::kRunStart);
        game().Frame();
        Unlock(unlocked);
        EnterMenu(true);
        game().Frame();
    }
    Levels& Map() { return game().Comp<Levels>(kMap); }
    van_handling& Van() { return game().Comp<van_handling>(kVan); }
    engine::ScrollRect& View() { return game().Comp<engine::ScrollRect>(kMapView); }
    float ContentX() { return View().content->localPosition().x; }
    engine::Object& Button(int level) { return game().Get(MapButton(level)); }
    engine::Image& Face(int level) { return Button(level).Require<engine::Image>(); }
    bool StarShown(int level, int k) { return Shown(MapButton(level) + "/Star_" + std::to_string(k)); }
    std::string StarFace(int level, int k) {
        return game().Comp<engine::Image>(MapButton(level) + "/Star_" + std::to_string(k)).sprite;
    }
    void Tap(int level) {
        testing_support::ShowOnMap(game(), level);
        game().Tap(MapButton(level));
    }
};

TEST_F(MapTest, LocksStarsAndLabelsFollowTheSave) {
    struct Case {
        int level;
        bool unlocked;
        int stars;  // stored
        int shown;  // star objects shown (-1: left as they are, all hidden here)
        int filled;
    };
    const Case cases[] = {{1, true, 3, 3, 3}, {2, true, 2, 3, 2}, {3, true, 1, 3, 1},
                          {4, true, 0, 0, 0}, {5, true, 7, 3, 3}, {6, false, 3, 0, 0}};
    StorySeen();
    for (const Case& c : cases)
        game().prefs().SetInt("CollectStars_Level" + std::to_string(c.level), c.stars);
    game().prefs().SetInt("Mode", 1);
    BackFromALevel(5);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(Face(c.level).sprite, c.unlocked ? "Map/LevelUnlocked" : "Map/LevelLocked");
        EXPECT_EQ(Button(c.level).Require<engine::Button>().pressedSprite,
                  c.unlocked ? "Map/LevelUnlocked_Pressed" : "Map/LevelLocked");
        int shown = 0, filled = 0;
        for (int k = 1; k <= 3; ++k)
            if (StarShown(c.level, k)) {
                ++shown;
                if (StarFace(c.level, k) == "Map/FillStar") ++filled;
            }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(filled, c.filled);
    }
    EXPECT_EQ(Levels::Last_Unlock_Level, 5);

    // Chapter 1: the labels of levels 1 to 50; unlocked white on dark red, locked grey on black.
    for (int level : {1, 50, 51, 115}) {
        SCOPED_TRACE("label " + std::to_string(level));
        EXPECT_EQ(Shown(MapButton(level) + "/Number"), level <= 50);
    }
    const auto& open = game().Comp<engine::Text>(MapButton(1) + "/Number");
    EXPECT_EQ(open.color, kWhite);
    EXPECT_EQ(open.outlineColor, (engine::Color{0.525f, 0.031f, 0.071f, 1}));
    const auto& locked = game().Comp<engine::Text>(MapButton(6) + "/Number");
    EXPECT_EQ(locked.color, (engine::Color{0.525f, 0.525f, 0.525f, 1}));
    EXPECT_EQ(locked.outlineColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(locked.outline);
}

TEST_F(MapTest, EachChapterShowsItsLabels) {
    struct Case {
        int chapter;
        int lastShown;
    };
    for (const Case c : {Case{0, 27}, Case{1, 50}, Case{2, 77}, Case{3, 115}}) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        NewRun();
        game().prefs().SetInt("Mode", c.chapter);
        BackFromALevel(1);
        for (int level : {1, c.lastShown, c.lastShown + 1})
            if (level <= Levels::kMapLevels) {
                EXPECT_EQ(Shown(MapButton(level) + "/Number"), level <= c.lastShown) << "level " << level;
            }
    }
    // Chapter 4 leaves the labels as the screen was built: all shown.
    NewRun();
    game().prefs().SetInt("Mode", 4);
    BackFromALevel(1);
    EXPECT_TRUE(Shown(MapButton(115) + "/Number"));
}

// A fresh visit pops the buttons in, drives the van to the newest level and blinks its button grey and
// red every half second; no splash with every machine owned.
TEST_F(MapTest, AFreshVisitPopsTheButtonsInAndDrivesTheVanToTheNewestLevel) {
    FreshVisit(1);
    EXPECT_TRUE(Button(115).Require<engine::Animation>().isPlaying()) << "the pop-in plays on every button";
    EXPECT_FALSE(Shown(kSplash));
    const engine::Color first = Face(1).color;
    EXPECT_TRUE(first == kGrey || first == kRed);
    game().Advance(Levels::kBlinkSeconds);
    EXPECT_EQ(Face(1).color, first == kGrey ? kRed : kGrey);
    game().Advance(Levels::kBlinkSeconds);
    EXPECT_EQ(Face(1).color, first);
    game().Advance(van_handling::kIntroSeconds);
    EXPECT_FLOAT_EQ(Van().object().localPosition().x, Button(1).localPosition().x);
    EXPECT_FALSE(Van().object().Require<engine::Animation>().isPlaying()) << "stopped at the intro's end";
    EXPECT_FALSE(Shown(kLevelPrompt)) << "the intro drive opens nothing";
    // The first menu of a run put the van at its start: the intro scrolled the strip to the level.
    EXPECT_FALSE(quorvel_engine::isReset);
    EXPECT_FLOAT_EQ(ContentX(), -(Button(1).localPosition().x + 350) + 150);
}

// The buildings pop in one after another on a fresh visit, 0.03 s apart; back from a level they all show
// at once.
TEST_F(MapTest, TheBuildingsPopInOneAfterAnotherOnAFreshVisit) {
    StorySeen();
    game().Load(screens::kRunStart);
    game().Frame();
    EnterMenu(false);
    PastTheTitle();
    auto& pops = game().Comp<BuildingAnimation>(std::string(kMap) + "/Buildings");
    const int all = static_cast<int>(pops.Building.size());
    ASSERT_GT(all, 10);
    auto shown = [&pops] {
        int n = 0;
        for (auto& b : pops.Building) n += b->activeSelf() ? 1 : 0;
        return n;
    };
    game().Frame();
    const int first = shown();
    EXPECT_GE(first, 1);
    EXPECT_LT(first, 4);
    game().Advance(0.3);
    EXPECT_GT(shown(), first + 5);
    EXPECT_LT(shown(), all);
    game().Advance(all * BuildingAnimation::kStepSeconds);
    EXPECT_EQ(shown(), all);

    NewRun();
    BackFromALevel(1);
    auto& again = game().Comp<BuildingAnimation>(std::string(kMap) + "/Buildings");
    for (auto& b : again.Building) EXPECT_TRUE(b->activeSelf());
}

// A tap on an unlocked level drives the van there at 80 % of the distance a second, locks the strip, and
// opens the level's prompt half a second after the van stops; a locked level does nothing.
TEST_F(MapTest, ATapDrivesTheVanAndItsStopOpensTheLevelsPrompt) {
    BackFromALevel(40);
    game().Advance(0.1);
    Tap(3);
    game().Frame();
    van_handling& van = Van();
    ASSERT_TRUE(van.isMove);
    const engine::Vec3 d = Button(3).localPosition() - van_handling::kStart;
    EXPECT_NEAR(van.Speed, 0.8f * std::sqrt(d.x * d.x + d.y * d.y), 0.01f);
    EXPECT_FALSE(View().enabled()) << "locked while driving";
    EXPECT_TRUE(van.object().Require<engine::Animation>().IsPlaying(van.isForword ? "Forword" : "Backword"));
    EXPECT_EQ(Levels::levelclick_value, 3);
    game().AdvanceUntil([&van] { return !van.isMove; }, 3);
    EXPECT_FLOAT_EQ(van.object().localPosition().x, Button(3).localPosition().x);
    EXPECT_TRUE(View().enabled());
    EXPECT_FALSE(Shown(kLevelPrompt)) << "half a second after the stop";
    game().Advance(0.45);
    EXPECT_FALSE(Shown(kLevelPrompt));
    game().Advance(0.1);
    EXPECT_TRUE(Shown(kLevelPrompt));
    EXPECT_EQ(Hub().ChosenLevel, 3);

    // The blink moved with the choice; the button that blinked before is plain again.
    EXPECT_EQ(Face(1).color, kWhite);

    // A locked level: no drive, no prompt.
    game().Tap(std::string(kLevelPrompt) + "/Panel/Close_Btn");
    game().Advance(0.5);
    Tap(41);
    game().Advance(2);
    EXPECT_FALSE(Van().isMove);
    EXPECT_FALSE(Shown(kLevelPrompt));
    EXPECT_EQ(Levels::levelclick_value, 3);
}

// A long drive (1800 units or more) switches to the fast run 500 units before its end, once; a shorter
// one never does. A target level with the van arrives in the first frame.
TEST_F(MapTest, ALongDriveEndsInTheFastRun) {
    BackFromALevel(115);
    van_handling& van = Van();
    auto& clips = van.object().Require<engine::Animation>();
    Tap(100);
    game().Frame();
    ASSERT_TRUE(Levels::isMinDis);
    bool fast = false;
    float fastAt = 0;
    while (van.isMove) {
        game().Frame();
        if (!fast && clips.IsPlaying("ForwordHighSpeed")) {
            fast = true;
            fastAt = Button(100).localPosition().x - van.object().localPosition().x;
        }
    }
    EXPECT_TRUE(fast);
    EXPECT_LE(fastAt, van_handling::kFastRunDistance);
    EXPECT_GT(fastAt, van_handling::kFastRunDistance - van.Speed / 60 - 1);

    game().Advance(1);
    game().Tap(std::string(kLevelPrompt) + "/Panel/Close_Btn");
    game().Advance(0.5);
    Tap(101);
    game().Frame();
    EXPECT_FALSE(Levels::isMinDis);
    game().AdvanceUntil([&van] { return !van.isMove; }, 3);
    EXPECT_FALSE(van.fastRun);

    game().Advance(1);
    game().Tap(std::string(kLevelPrompt) + "/Panel/Close_Btn");
    game().Advance(0.5);
    Tap(101);
    game().Frame();
    EXPECT_FALSE(van.isMove) << "already there: arrived in the first frame";
    EXPECT_TRUE(Map().IsInvoking(VELMORRA_METHOD(Levels, wait)));
}

// A drag scrolls the strip; a flick glides on and comes to rest inside the ends; while the van drives
// the strip does not move.
TEST_F(MapTest, TheStripScrollsByDragsAndStandsStillWhileTheVanDrives) {
    BackFromALevel(115);
    game().Advance(0.2);
    View().content->SetLocalPosition({0, 0, 0});
    game().DragAt({640, 500}, {440, 500}, 0.5);
    game().Frames(2);
    const float dragged = ContentX();
    EXPECT_LT(dragged, -150);
    EXPECT_GT(dragged, -260);

    game().DragAt({640, 500}, {40, 500}, 0.1);  // a flick
    const float released = ContentX();
    game().Advance(3);
    EXPECT_LT(ContentX(), released - 50) << "glides on after the release";
    EXPECT_EQ(View().velocity().x, 0);
    EXPECT_GE(ContentX(), -van_handling::kContentLimit - 0.01f);

    // Flicks far past the right end stop there.
    for (int k = 0; k < 6; ++k) game().DragAt({1200, 500}, {40, 500}, 0.05);
    game().Advance(3);
    EXPECT_NEAR(ContentX(), -van_handling::kContentLimit, 0.01f);

    // While the van drives, a drag moves nothing.
    testing_support::ShowOnMap(game(), 60);
    Tap(1);
    game().Frame();
    ASSERT_TRUE(Van().isMove);
    const float before = ContentX();
    game().DragAt({640, 500}, {340, 500}, 0.2);
    EXPECT_FLOAT_EQ(ContentX(), before);
}

// The strip ends at its last levels: dragged a long way toward either end, slowly and then by flicks, it
// stops with the end's level on screen (level 1 where a new player's map opens, 200 units left of the
// middle; level 115 123 units from the right edge), the strip's end at the screen's edge, and no drag
// takes it further.
TEST_F(MapTest, ALongDragTowardEitherEndStopsWithTheEndsLevelOnScreen) {
    struct Case {
        const char* end;
        float by;  // the finger's move, screen units to the right
        int level;
        float x;  // where its button then stands, screen units from the left edge
    };
    const Case cases[] = {{"level 1's end", 1000, 1, 440}, {"level 115's end", -1000, 115, 1157}};
    BackFromALevel(115);
    game().Advance(0.2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        testing_support::ShowOnMap(game(), 60);
        const engine::Vec2 from{640 - c.by / 2, 500}, to{640 + c.by / 2, 500};
        for (int k = 0; k < 5; ++k) {
            game().DragAt(from, to, 1);  // slow: the strip follows the finger, no glide
            const float x = game().world().ui().ScreenPointOf(Button(c.level)).x;
            EXPECT_LE((x - c.x) * (c.by > 0 ? 1 : -1), 0.5f) << "held at the end while dragged, drag " << k;
        }
        for (int k = 0; k < 4; ++k) game().DragAt(from, to, 0.05);  // flicks
        game().Advance(3);
        EXPECT_EQ(View().velocity().x, 0);
        EXPECT_NEAR(game().world().ui().ScreenPointOf(Button(c.level)).x, c.x, 0.5f);
        const engine::Rect strip = game().world().ui().RectOf(*View().content);
        EXPECT_NEAR(c.by > 0 ? strip.min.x : strip.max.x, c.by > 0 ? -640 : 640, 0.5f)
            << "the strip's end at the screen's edge";
        const float end = ContentX();
        game().DragAt(from, to, 0.5);
        game().Advance(2);
        EXPECT_NEAR(ContentX(), end, 0.01f) << "no further";
    }
}

// Back from a win with "Next": the next level blinks and the van drives there by itself, then the gate
// opens its prompt.
TEST_F(MapTest, NextFromAWonLevelDrivesOnByItself) {
    Levels::levelclick_value = 11;
    GameData::Level_win_Next = true;
    BackFromALevel(11);
    EXPECT_FALSE(GameData::Level_win_Next);
    EXPECT_TRUE(Van().isMove);
    EXPECT_FLOAT_EQ(Van().target_pos.x, Button(11).localPosition().x);
    EXPECT_EQ(Map().index, 11);
    game().AdvanceUntil([this] { return Shown(kLevelPrompt); }, 5);
    EXPECT_EQ(Hub().ChosenLevel, 11);
}

TEST_F(MapTest, BackFromALevelWithoutNextTheMapWaits) {
    Levels::levelclick_value = 5;
    BackFromALevel(11);
    game().Advance(3);
    EXPECT_FALSE(Van().isMove);
    EXPECT_FALSE(Shown(kLevelPrompt));
    EXPECT_EQ(Map().index, 5);

    // No level chosen yet in this run (a save from before the map kept its current level): nothing
    // blinks and "Next" has nowhere to drive, but nothing breaks.
    NewRun();
    Levels::levelclick_value = 0;
    GameData::Level_win_Next = true;
    BackFromALevel(11);
    game().Advance(2);
    EXPECT_FALSE(Van().isMove);
    EXPECT_FALSE(Shown(kLevelPrompt));
}

// The van's place: the start on the first menu of a run; later menus of the run put it where it last
// headed, with the strip scrolled to it (clamped at the ends). A drive to the newest level stores it under
// "VanPos", which a restart keeps; the new run starts the van at its start again.
TEST_F(MapTest, TheVanIsPlacedWhereItLastHeadedAndItsPlaceIsStored) {
    engine::MemoryPrefs store;
    auto run = std::make_unique<testing_support::HeadlessGame>(1, store);
    auto& game = *run;
    game.prefs().SetInt("ispolicy_accept", 1);
    game.prefs().SetInt("StoryFinish", 1);
    for (int level : {1, 2, 3, 4, 9}) game.prefs().SetInt("Tutorial_Level_" + std::to_string(level), 1);
    game.prefs().SetInt("Tutorial_Card", 22);
    game.Load(screens::kRunStart);
    game.Frame();
    GameData::LevelArray.fill(1);
    GameData::isNextLevel = true;
    game.Load(screens::kMainMenu);
    game.Frame();
    auto& van = game.Comp<van_handling>(kVan);
    EXPECT_EQ(van.object().localPosition(), van_handling::kStart);
    Levels::Last_Unlock_Level = 115;
    for (int level : {30, 115}) {
        testing_support::ChooseOnMap(game, level);
        game.Tap(std::string(kLevelPrompt) + "/Panel/Close_Btn");
        game.Advance(0.5);
    }
    const engine::Vec3 last = game.Get(MapButton(115)).localPosition();
    EXPECT_EQ(van_handling::Vanpos, (engine::Vec3{last.x, van_handling::kStart.y, 0}));
    const engine::Vec3 stored = game.Comp<GameData>("GameData").LoadVanPos();
    EXPECT_FLOAT_EQ(stored.x, last.x);
    EXPECT_FLOAT_EQ(stored.y, van_handling::kStart.y);

    // The menu again, within the run: the van where it headed, the strip at its right end.
    game.Load(screens::kMainMenu);
    game.Frame();
    EXPECT_EQ(game.Comp<van_handling>(kVan).object().localPosition().x, last.x);
    EXPECT_FLOAT_EQ(game.Comp<engine::ScrollRect>(kMapView).content->localPosition().x,
                    -van_handling::kContentLimit);
    // Level 30 lies where the offset rule needs no clamp.
    van_handling::Vanpos = {game.Get(MapButton(30)).localPosition().x, van_handling::kStart.y, 0};
    game.Load(screens::kMainMenu);
    game.Frame();
    EXPECT_FLOAT_EQ(game.Comp<engine::ScrollRect>(kMapView).content->localPosition().x,
                    -(van_handling::Vanpos.x + 350) + 150);

    // A restart on the same save: the key is kept, the new run's van starts at its start.
    run.reset();
    testing_support::HeadlessGame again(1, store);
    again.Load(screens::kRunStart);
    again.Frame();
    EXPECT_FLOAT_EQ(again.Comp<GameData>("GameData").LoadVanPos().x, last.x);
    GameData::isNextLevel = true;
    again.Load(screens::kMainMenu);
    again.Frame();
    EXPECT_EQ(again.Comp<van_handling>(kVan).object().localPosition(), van_handling::kStart);
}

// The horn sounds on the 4th event of the driving clips and every 3rd after it.
TEST_F(MapTest, TheHornSoundsOnEveryThirdEventFromTheFourth) {
    BackFromALevel(1);
    auto& horn = game().Comp<VanSound>(kVan);
    std::string heard;
    for (int event = 1; event <= 10; ++event) {
        game().audio().Clear();
        horn.Van_Sound();
        if (Sounds("Horn") == 1) heard += std::to_string(event) + " ";
    }
    EXPECT_EQ(heard, "4 7 10 ");
}

// The machine unlock splash shows once per machine, when the newest unlocked level brings one that is
// not owned; after its clip and a second the map chooses that level again and the gate asks for the
// machine.
TEST_F(MapTest, TheMachineSplashShowsOncePerMachine) {
    FreshVisit(2, false, false);
    ASSERT_TRUE(Shown(kSplash));
    EXPECT_EQ(Text(std::string(kSplash) + "/Panel/Machine_Text"), "OVEN");
    EXPECT_EQ(Hub().SplashMachine_img->sprite, "MachineBuy/104");
    EXPECT_EQ(Sounds("MachineSplash"), 1);
    EXPECT_EQ(Stored("MachineUnlocked"), 2);
    EXPECT_TRUE(MainMenu::isTutorial);
    EXPECT_EQ(MainMenu::tuto_Count, 14);
    game().Advance(3);
    EXPECT_FALSE(Shown(kSplash));

    NewRun();
    game().prefs().SetInt("MachineUnlocked", 2);
    FreshVisit(2, false);
    EXPECT_FALSE(Shown(kSplash)) << "shown once";

    // Level 16 with the mixing board not owned: no sound; then the map chooses level 16 again.
    NewRun();
    game().prefs().SetInt("MachineUnlocked", 12);
    FreshVisit(16, false);
    for (int m : {101, 102, 103, 104, 105, 106})
        game().prefs().SetInt("LevelUtensil_" + std::to_string(m), m);
    ASSERT_TRUE(Shown(kSplash));
    EXPECT_EQ(Text(std::string(kSplash) + "/Panel/Machine_Text"), "MIXING BOARD");
    EXPECT_EQ(Sounds("MachineSplash"), 0);
    game().Advance(2.4);
    EXPECT_TRUE(Shown(kSplash)) << "its clip, then a second";
    game().AdvanceUntil([this] { return Shown(kBuyPrompt); }, 5);
    EXPECT_FALSE(Shown(kSplash));
    EXPECT_EQ(Hub().ChosenLevel, 16);
    EXPECT_EQ(Stored("MachineUnlocked"), 16);
}

// While a tutorial runs only its own level goes on: level 2 at step 14, level 4 at step 81; choosing
// level 4 before its lesson starts step 81, unless level 4 is locked.
TEST_F(MapTest, TheTutorialLetsOnlyItsOwnLevelThrough) {
    BackFromALevel(5);
    game().prefs().SetInt("Tutorial_Level_4", 0);
    MainMenu::BeginTutorial(14);
    Tap(3);
    game().Frame();
    EXPECT_FALSE(Van().isMove);
    Tap(2);
    game().Frame();
    EXPECT_TRUE(Van().isMove);
    game().AdvanceUntil([this] { return Shown(kLevelPrompt); }, 5);

    NewRun();
    BackFromALevel(3);
    game().prefs().SetInt("Tutorial_Level_4", 0);
    Tap(4);
    game().Frame();
    EXPECT_FALSE(MainMenu::isTutorial) << "level 4 locked: nothing changes";
    EXPECT_FALSE(Van().isMove);
    GameData::LevelArray[3] = 1;
    Tap(4);
    game().Frame();
    EXPECT_TRUE(MainMenu::isTutorial);
    EXPECT_EQ(MainMenu::tuto_Count, 81);
    EXPECT_TRUE(Van().isMove);
}

// The menu tutorial's call for a level (Move_Lev3, a button index) is made when the map shows again.
TEST_F(MapTest, TheMapTapsTheButtonTheTutorialAsksForWhenItShowsAgain) {
    BackFromALevel(9);
    Hub().LevelScreen->SetActive(false);
    Hub().Move_Lev3 = 8;
    GameData::Level_win_Next = true;
    Hub().LevelScreen->SetActive(true);
    game().Frame();
    EXPECT_EQ(Hub().Move_Lev3, 0);
    EXPECT_FALSE(GameData::Level_win_Next);
    EXPECT_EQ(Levels::levelclick_value, 9);
    EXPECT_TRUE(Van().isMove);
}

}  // namespace
}  // namespace menu_test
