#pragma once
// The level map of the menu screen: a horizontally scrolling strip of one button per level, each showing
// whether the level is unlocked, the stars won in it and (by map chapter) its number; the current level
// blinks. A tap on an unlocked level drives the map van (van_handling, the child "VAN") there; when it
// stops, the level goes to the main menu's machine gate, which opens the level detail prompt or the
// machine-buy prompt. The map also shows, once per machine, the splash of a machine that the newest
// unlocked level brings, and after "Next" from a won level it drives on to the next level by itself.
#include <string>
#include <vector>

#include "level/LevelsInterface.h"
#include "platform/Object.h"

class GameData;
class MainMenu;
class van_handling;

// The current level, levelclick_value, is the static of LevelsInterface.
class Levels : public engine::Behaviour<Levels, LevelsInterface> {
public:
    static constexpr int kMapLevels = 115;
    // The buttons' path under the menu's "Canvas", followed by the level number.
    static constexpr char kButtonPath[] = "LevelScreen/Panel/Screen/Levels/Level_";
    // A drive at least this long (map units) ends in the van's fast run.
    static constexpr float kLongDrive = 1800;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kGateDelay = 0.5f;

    // Kept for the whole run: the highest unlocked level met while the buttons were drawn (and
    // levelclick_value, the level the map treats as current).
    static int Last_Unlock_Level;
    // The drive in progress is long; the van reads it.
    static bool isMinDis;
    // Brings the statics back to their values at program start.
    static void ResetStatics();

    // One button per level of the map, level 1 first.
    std::vector<engine::Ref<engine::Object>> Level;
    // Button faces and star pictures.
    std::string LevelLocked = "Map/LevelLocked";
    std::string LevelUnlocked = "Map/LevelUnlocked";
    std::string LevelUnlocked_Pressed = "Map/LevelUnlocked_Pressed";
    std::string FillStar = "Map/FillStar";
    std::string UnFillStar = "Map/UnFillStar";
    // The machine unlock splash's pictures.
    std::string Oven = "MachineBuy/104", ChopingBoard = "MachineBuy/103", WaterBoiler = "MachineBuy/102",
                MixingMachine = "MachineBuy/105", MixingBoard = "MachineBuy/107",
                MixingBowl = "MachineBuy/106", Storage = "MachineBuy/108", WaffleMachine = "MachineBuy/109",
                Toaster = "MachineBuy/110", SaucePan = "MachineBuy/111";
    engine::Ref<MainMenu> mainmenu;
    engine::Ref<GameData> gamedata;
    engine::Ref<van_handling> VH;

    bool isBtnAnim = false;  // the blink has been started at least once
    int count = 0;           // blink phase: 0 grey next, 1 red next
    bool isBunAnim = false;  // the blink goes on
    int index = 0;           // the level whose button blinks
    int level = 0;           // the level of the button chosen last
    int MachineUnlocked = 0;

    static void Bind(engine::Methods<Levels>& m) {
        VELMORRA_BIND(m, Levels, Level_Btn);
        VELMORRA_BIND(m, Levels, LevelClicked);
        VELMORRA_BIND(m, Levels, VanStoped);
        VELMORRA_BIND(m, Levels, wait);
        VELMORRA_BIND(m, Levels, Test);
        VELMORRA_BIND(m, Levels, LevelAnimation);
    }

    void Awake() override;
    // Each time the map shows: the blink again, and the button the menu tutorial asks for.
    void OnEnable() override;
    // Draws the map: a fresh visit pops the buttons in and drives the van to the newest level; back from
    // a level everything shows at once and "Next" drives on.
    void Start() override;

    // A tap on a level button: the tutorial's gates, then LevelClicked.
    void Level_Btn(engine::Object* button);
    // Starts the drive to an unlocked level; a locked one does nothing.
    void LevelClicked(engine::Object* button);
    // The van has arrived: the machine gate half a second later.
    void VanStoped();
    void wait();
    // The machine splash has ended: the current level is chosen again.
    void Test();

    void LevelButtonAnimation();
    void StarsShow(int i);
    void StarsHide(int i);
    // The number label of button i: shown by map chapter, coloured by lock.
    void check(int i);
    // The machine unlock splash, when the newest unlocked level brings a machine not yet shown.
    void NewUtensilAdd();
    // The blink of the current level's button: grey and red in turn, every half second.
    engine::Routine LevelAnimation();

    // The level number in a button's name ("Level_12" is 12); 0 for any other name.
    static int LevelOf(const std::string& buttonName);
    // The button of a 1-based level; null outside the map.
    engine::Object* ButtonOf(int levelNumber) const;

private:
    void DrawButton(int i);
    void FindCollaborators();
    bool Unlocked(int levelNumber) const;  // exactly 1 in the level array
};
