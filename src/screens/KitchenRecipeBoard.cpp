#include "screens/KitchenRecipeBoard.h"

#include <string>
#include <utility>

#include "level/RecipeHandler.h"
#include "level/UIManager.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/UiParts.h"

namespace screens {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The board: a wide panel over the middle of the kitchen, below the HUD's top row and the combo bar.
constexpr Vec3 kBoardPlace{60, 80, 0};
constexpr Vec2 kBoardSize{1000, 250};
// The rows, one above the other on the left of the board, drawn at twice their own units (the pictures
// size themselves small from their sprites).
constexpr float kRowScale = 2;
constexpr float kRowX = -165;
constexpr float kRowY[] = {78, 0, -78};
// Places along a row, in the row's units.
constexpr float kSlot = 34;
constexpr float kFirstSlot = -136;
constexpr Vec2 kSlotSize{40, 40};
// The signs, and the single row's pictures, keep their size (nothing sizes them from their sprites).
constexpr Vec2 kSignSize{24, 24};
constexpr Vec2 kSingleSize{28, 28};

Vec3 Slot(int k) { return {kFirstSlot + kSlot * static_cast<float>(k), 0, 0}; }

engine::Ref<engine::Image> SlotPicture(engine::World& w, Object& layout, std::string name, std::string sprite,
                                       int slot, Vec2 size = kSlotSize) {
    engine::Image& image = ui::Icon(w, layout, std::move(name), std::move(sprite), Slot(slot), size);
    return &image;
}

// One layout: the inputs with a plus sign between each two, the arrow, the machine, the arrow and the
// product. Returns the first plus sign (none for one input).
template <class Set>
engine::Ref<engine::Image> Layout(engine::World& w, Object& row, const char* name, int inputs, Set& set,
                                  engine::Ref<Object>& prompt) {
    Object& layout = ui::Element(w, row, name, {0, 0, 0}, {9 * kSlot, kSlot}, false);
    prompt = &layout;
    engine::Ref<engine::Image> firstPlus;
    int slot = 0;
    for (int k = 1; k <= inputs; ++k) {
        set.Item.push_back(SlotPicture(w, layout, "Item_" + std::to_string(k), "", slot++));
        if (k < inputs) {
            engine::Ref<engine::Image> plus = SlotPicture(
                w, layout, k == 1 ? "Plus" : "Plus_" + std::to_string(k), "HUD/Plus", slot++, kSignSize);
            if (!firstPlus) firstPlus = plus;
        }
    }
    set.Arrow1_Image = SlotPicture(w, layout, "Arrow1", "HUD/Arrow", slot++, kSignSize);
    set.Machine_Image = SlotPicture(w, layout, "Machine", "", slot++);
    set.Arrow2_Image = SlotPicture(w, layout, "Arrow2", "HUD/Arrow", slot++, kSignSize);
    set.Recipe_Image = SlotPicture(w, layout, "Recipe", "", slot);
    return firstPlus;
}

Object& Row(engine::World& w, Object& board, std::string name, float y) {
    Object& row = ui::Element(w, board, std::move(name), {kRowX, y, 0}, {9 * kSlot, kSlot}, false);
    row.SetLocalScale({kRowScale, kRowScale, kRowScale});
    return row;
}

}  // namespace

void BuildRecipeBoard(engine::World& w) {
    Object* canvas = w.Find("Canvas");
    UIManager* hud = canvas ? canvas->Get<UIManager>() : nullptr;
    if (hud == nullptr) engine::Fail("the recipe board needs the HUD on \"Canvas\"");
    if (hud->Recipe_Prompt) return;

    Object& board =
        ui::Picture(w, *canvas, "Recipe_Prompt", "HUD/RecipeBoard", kBoardPlace, kBoardSize, false).object();
    hud->Recipe_Prompt = &board;
    auto& handler = board.Add<RecipeHandler>();

    for (std::size_t k = 0; k < handler.block.size(); ++k) {
        RecipeHandler::Blocks& row = handler.block[k];
        Object& o = Row(w, board, "Block_" + std::to_string(k + 1), kRowY[k]);
        row.Block = &o;
        Layout(w, o, "Set1", 1, row.set1, row.set1.Set1_Prompt);
        row.set2.Plus_Image = Layout(w, o, "Set2", 2, row.set2, row.set2.Set2_Prompt);
        row.set3.Plus_Image = Layout(w, o, "Set3", 3, row.set3, row.set3.Set3_Prompt);
    }

    // A dish served as it is: the item, an arrow, the dish.
    Object& raw = Row(w, board, "block_4", kRowY[1]);
    handler.block_4 = &raw;
    handler.block_4_item = SlotPicture(w, raw, "block_4_item", "", 0, kSingleSize);
    SlotPicture(w, raw, "Arrow", "HUD/Arrow", 1, kSignSize);
    handler.block_4_Recipe = SlotPicture(w, raw, "block_4_Recipe", "", 2, kSingleSize);

    handler.final_recipe = &ui::Icon(w, board, "final_recipe", "", {230, 0, 0}, {140, 140});
    engine::Text& name = ui::Label(w, board, "final_recipe_name", {395, 0, 0}, {190, 140}, "", 26);
    handler.final_recipe_name = &name;

    // The close button hides the board.
    Object& close = ui::Picture(w, board, "Close_Btn", "HUD/Close", {470, 100, 0}, {48, 48}).object();
    engine::Ref<Object> shown = &board;
    close.Add<engine::Button>().AddListener([shown] {
        if (shown) shown->SetActive(false);
    });
}

}  // namespace screens
