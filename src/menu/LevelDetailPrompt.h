#pragma once
// The level detail prompt, on MainMenu::LevelPlay_Prompt: the chosen level's number and stars, filled
// for AccessVariables::LevelValue each time the machine gate runs. Its play and close buttons are the
// menu's.
//
// The prompt's own table (judging panel, goal, premium ingredients, the number's digit pictures) and the
// level-3 lesson are built with the level map; until then it shows the number and the stars.
#include "platform/Object.h"
#include "platform/UI.h"

class GameData;
class MainMenu;

class LevelDetailPrompt : public engine::Behaviour<LevelDetailPrompt> {
public:
    engine::Ref<GameData> gamedata;
    engine::Ref<MainMenu> mainmenu;
    // Empty and won stars 1 to 3.
    engine::Ref<engine::Object> star_UF1, star_UF2, star_UF3;
    engine::Ref<engine::Object> star_F1, star_F2, star_F3;
    // The level's number.
    engine::Ref<engine::Text> LevelNumber;

    static void Bind(engine::Methods<LevelDetailPrompt>& m) { VELMORRA_BIND(m, LevelDetailPrompt, Awake1); }

    void Awake() override;
    // Fills the prompt for AccessVariables::LevelValue (also while it stays closed).
    void Awake1();
};
