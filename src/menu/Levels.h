#pragma once
// The level map of the menu screen: one button per level, each showing whether the level is unlocked and
// the stars won in it; a tap on an unlocked level hands it to the main menu, which starts it. The map
// also keeps, for the whole run, the level it treats as current.
#include <string>
#include <vector>

#include "menu/LevelsInterface.h"
#include "platform/Object.h"

class MainMenu;

// The current level, levelclick_value, is the static of LevelsInterface.
class Levels : public engine::Behaviour<Levels, LevelsInterface> {
public:
    static constexpr int kMapLevels = 115;
    // The buttons' path under the menu's "Canvas", followed by the level number.
    static constexpr char kButtonPath[] = "LevelScreen/Panel/Screen/Levels/Level_";

    // Kept for the whole run: the highest unlocked level met while the buttons were drawn (and
    // levelclick_value, the level the map treats as current).
    static int Last_Unlock_Level;
    // Brings the statics back to their values at program start.
    static void ResetStatics();

    // One button per level of the map, level 1 first.
    std::vector<engine::Ref<engine::Object>> Level;
    // Button faces and star pictures.
    std::string LevelLocked = "Map/LevelLocked";
    std::string LevelUnlocked = "Map/LevelUnlocked";
    std::string FillStar = "Map/FillStar";
    std::string UnFillStar = "Map/UnFillStar";
    engine::Ref<MainMenu> mainmenu;
    // The level of the button chosen last.
    int level = 0;

    static void Bind(engine::Methods<Levels>& m) {
        VELMORRA_BIND(m, Levels, Level_Btn);
        VELMORRA_BIND(m, Levels, LevelClicked);
    }

    void Awake() override;
    // Draws the map: every button's face and stars.
    void Start() override;

    // A tap on a level button.
    void Level_Btn(engine::Object* button);
    // Hands an unlocked level to the main menu; a locked one does nothing.
    void LevelClicked(engine::Object* button);

    // The level number in a button's name ("Level_12" is 12); 0 for any other name.
    static int LevelOf(const std::string& buttonName);

private:
    void DrawButton(int index);
};
