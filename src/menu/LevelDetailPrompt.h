#pragma once
// The level detail prompt, on MainMenu::LevelPlay_Prompt: the chosen level's number (as digit pictures),
// the stars won in it, how it is judged (customers, time or customers that may be lost) and its coin goal,
// all from the prompt's own table, and up to five premium ingredients to take into the level. A stocked
// ingredient is ticked and unticked by a tap; one without stock leads into the store's premium tab. Its
// play and close buttons are the menu's (the close clears the ticks).
#include <array>
#include <string>

#include "platform/Object.h"
#include "platform/UI.h"

class GameData;
class MainMenu;

class LevelDetailPrompt : public engine::Behaviour<LevelDetailPrompt> {
public:
    // One premium slot: its picture (named by the ingredient's resource path, whose last part is the id),
    // the badge of no stock, the stock count and the tick of a chosen ingredient.
    struct Primium {
        engine::Ref<engine::Object> Primium_Box;
        engine::Ref<engine::Image> Primium_Image;
        engine::Ref<engine::Object> Plus_Sign;
        engine::Ref<engine::Text> Amount;
        engine::Ref<engine::Object> Tick;
    };
    static constexpr int kSlots = 5;

    engine::Ref<GameData> gamedata;
    engine::Ref<MainMenu> mainmenu;
    // Empty and won stars 1 to 3.
    engine::Ref<engine::Object> star_UF1, star_UF2, star_UF3;
    engine::Ref<engine::Object> star_F1, star_F2, star_F3;
    // The level number's digits, left to right.
    engine::Ref<engine::Image> level_num1, level_num2, level_num3;
    engine::Ref<engine::Text> Goal;
    engine::Ref<engine::Object> Customer_based, Time_based, CustomerLost_based;
    engine::Ref<engine::Text> CustomerText, TimeText, CustomerLostText;
    std::array<Primium, kSlots> primium;
    engine::Ref<engine::Object> divider1, divider2, divider3, divider4;

    static void Bind(engine::Methods<LevelDetailPrompt>& m) {
        VELMORRA_BIND(m, LevelDetailPrompt, Awake1);
        VELMORRA_BIND(m, LevelDetailPrompt, SetPrimiumDetails);
        VELMORRA_BIND(m, LevelDetailPrompt, PreIngredientStore_btn);
    }

    void Awake() override;
    // Fills the prompt for the menu's chosen level (also while it stays closed).
    void Awake1();
    // The badges of every offered slot: tick, stock count or the plus of no stock.
    void SetPrimiumDetails();
    // A tap on slot k (0 to 4).
    void PreIngredientStore_btn(int k);

    // The ingredient id a slot shows (the last part of its picture's path); 0 when none.
    static int IdOf(const engine::Image& picture);
};
