#pragma once
// The recipe board of the level's HUD, on the panel `UIManager::Recipe_Prompt`: for one customer's dish
// it shows, row by row, each preparation step (the inputs, the machine that combines them in the picture
// of its upgrade level, and the product), the picture of the finished dish and its name. A dish served as
// it is (apple, banana, donut) shows in a row of its own. The board's objects are the screen's; it creates
// nothing and does nothing by itself.
#include <array>
#include <string>
#include <vector>

#include "kitchen/RecipeHandlerInterface.h"
#include "platform/UI.h"

class AccessVariables;
class GameData;

class RecipeHandler : public engine::Behaviour<RecipeHandler, RecipeHandlerInterface> {
public:
    // The sizing factors of the board's pictures.
    static constexpr float kInputFactor = 95;
    static constexpr float kMachineFactor = 60;
    static constexpr float kProductFactor = 90;

    // The layout of a step with one input, and those with two and three inputs (with the plus sign).
    struct Set1 {
        engine::Ref<engine::Object> Set1_Prompt;
        std::vector<engine::Ref<engine::Image>> Item;
        engine::Ref<engine::Image> Arrow1_Image, Machine_Image, Arrow2_Image, Recipe_Image;
    };
    struct Set2 {
        engine::Ref<engine::Object> Set2_Prompt;
        std::vector<engine::Ref<engine::Image>> Item;
        engine::Ref<engine::Image> Plus_Image, Arrow1_Image, Machine_Image, Arrow2_Image, Recipe_Image;
    };
    struct Set3 {
        engine::Ref<engine::Object> Set3_Prompt;
        std::vector<engine::Ref<engine::Image>> Item;
        engine::Ref<engine::Image> Plus_Image, Arrow1_Image, Machine_Image, Arrow2_Image, Recipe_Image;
    };
    // One row: its object and its three layouts.
    struct Blocks {
        engine::Ref<engine::Object> Block;
        Set1 set1;
        Set2 set2;
        Set3 set3;
    };

    // Looked up by object name each time the board is filled.
    engine::Ref<AccessVariables> access_var;
    engine::Ref<GameData> gamedata;

    std::array<Blocks, 3> block;
    // The row of a dish served without preparation.
    engine::Ref<engine::Object> block_4;
    engine::Ref<engine::Image> block_4_item, block_4_Recipe;
    // The finished dish and its name.
    engine::Ref<engine::Image> final_recipe;
    engine::Ref<engine::Text> final_recipe_name;

    // The fill state: the row being filled, the place inside its step (inputs, then the machine, then
    // the product), the next input picture of the row, and the upgrade level of the last machine shown.
    int Seprator = 0;
    int index_ = 0;
    int Item_Index = 0;
    int MacUpgradeLevel = 0;

    void RecipeInitializeList(const std::vector<std::string>& sprite_id,
                              const std::string& order_ID) override;
    // Places one token of the preparation path.
    void RecipeDisplay(const std::string& id, const std::string& order_ID);
    // Writes the dish's name; any other ID leaves the label as it is.
    void Recipe_name(int name_id);

    // Sizes a picture to its sprite: its own size divided by 2.5, then scaled uniformly by 1 minus the
    // larger side times the factor over 10,000.
    static void SizeByFactor(engine::Image& image, float factor);
    // The picture folder of a machine at an upgrade level; empty for a negative level.
    static std::string MachineFolder(int upgradeLevel);

private:
    // The layout of a row for this many inputs, as its parts; empty parts for another count.
    struct Layout {
        engine::Object* prompt = nullptr;
        std::vector<engine::Ref<engine::Image>>* items = nullptr;
        engine::Image* machine = nullptr;
        engine::Image* product = nullptr;
    };
    Layout LayoutFor(Blocks& row, int inputs);
};
