/*
 * Fills the recipe board from one dish's token list, one token at a time. RecipeInitializeList
 * hides the rows and resets the counters, then hands each token to RecipeDisplay, which looks up
 * the dish's step shape and places the token as an input, a machine or a product. Seprator, index_
 * and Item_Index carry the position from one call to the next, so tokens must come in the order
 * inputs, machine, product. A dish served raw bypasses the steps and shows its own picture in
 * block_4.
 */
#include "level/RecipeHandler.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "data/FoodID.h"
#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "platform/World.h"

namespace {

constexpr char kFoodPictures[] = "Food objects/";
constexpr char kDishPictures[] = "BookImages/";
constexpr char kSilverMachines[] = "UtensileUpgrade_2/";
constexpr char kGoldMachines[] = "UtensileUpgrade_3/";

// A whole decimal number, or nothing for any other text.
std::optional<int> ReadInt(std::string_view t) {
    int value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check rejects text with a tail such as "12a"; a number too large for int comes back
    // as an error and also gives nothing.
    if (error != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
    return value;
}

// The "_"-separated fields of a step shape.
std::vector<std::string_view> Fields(std::string_view shape) {
    // The result has at least one field, even for an empty shape, so callers may take front()
    // unchecked.
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = shape.find('_', start);
        out.push_back(shape.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

bool IsMark(std::string_view token) { return token == "_" || token == "M" || token == "=" || token == "|"; }

// An ID that is not a number or not a known dish counts as not raw and goes the way of the steps.
bool ServedRaw(std::string_view orderId) {
    const std::optional<int> id = ReadInt(orderId);
    const recipes::FoodDish* dish = id ? recipes::FindDish(*id) : nullptr;
    return dish != nullptr && dish->RawServed();
}

}  // namespace

void RecipeHandler::SizeByFactor(engine::Image& image, float factor) {
    engine::RectTransform* rect = engine::SetArtSize(image);
    if (rect == nullptr) return;
    const float m = std::max(rect->size.x, rect->size.y);
    // With a positive factor, larger art shrinks more: a longer side of 100 and a factor of 20
    // give 1 - 2000 / 10000 = 0.8. The scale is replaced, not multiplied, so refilling a row does
    // not compound it.
    const float s = 1 + (m * -factor) / 100 / 100;
    image.object().SetLocalScale({s, s, s});
}

std::string RecipeHandler::MachineFolder(int upgradeLevel) {
    // An empty folder stands for a negative level; RecipeDisplay then leaves the machine's picture
    // as it was.
    if (upgradeLevel < 0) return {};
    if (upgradeLevel == 0) return kFoodPictures;
    if (upgradeLevel == 1) return kSilverMachines;
    return kGoldMachines;
}

RecipeHandler::Layout RecipeHandler::LayoutFor(Blocks& row, int inputs) {
    switch (inputs) {
        case 1:
            return {row.set1.Set1_Prompt.get(), &row.set1.Item, row.set1.Machine_Image.get(),
                    row.set1.Recipe_Image.get()};
        case 2:
            return {row.set2.Set2_Prompt.get(), &row.set2.Item, row.set2.Machine_Image.get(),
                    row.set2.Recipe_Image.get()};
        case 3:
            return {row.set3.Set3_Prompt.get(), &row.set3.Item, row.set3.Machine_Image.get(),
                    row.set3.Recipe_Image.get()};
        default:
            // For any other input count all pointers are null, so callers must test prompt before
            // they dereference items.
            return {};
    }
}

void RecipeHandler::RecipeInitializeList(const std::vector<std::string>& sprite_id,
                                         const std::string& order_ID) {
    access_var = engine::FindComponent<AccessVariables>("PositionController");
    gamedata = engine::FindComponent<GameData>("GameData");

    Seprator = 0;
    for (Blocks& row : block) {
        SetActive(row.Block, false);
        SetActive(row.set1.Set1_Prompt, false);
        SetActive(row.set2.Set2_Prompt, false);
        SetActive(row.set3.Set3_Prompt, false);
    }
    SetActive(block_4, false);
    // A complete fill leaves the place in the step at 0; a path cut short must not shift the next one.
    index_ = 0;
    Item_Index = 0;
    for (const std::string& token : sprite_id) RecipeDisplay(token, order_ID);
}

void RecipeHandler::RecipeDisplay(const std::string& id, const std::string& order_ID) {
    if (ServedRaw(order_ID)) {
        SetActive(block_4, true);
        SetSprite(block_4_item, kFoodPictures + order_ID);
        SetSprite(block_4_Recipe, kFoodPictures + order_ID);
        SetSprite(final_recipe, kDishPictures + order_ID);
    } else {
        SetActive(block_4, false);
        if (!engine::Present(access_var, "RecipeHandler", "AccessVariables")) return;
        const auto shape = access_var->dict_Recipe.find(order_ID);
        if (shape == access_var->dict_Recipe.end()) return;
        const std::vector<std::string_view> fields = Fields(shape->second);
        // The first field is the index of the last step, counted from 0, and the following ones
        // give each step's input count. "1_2_1" means steps 0 and 1, with two inputs and then one.
        const std::optional<int> lastStep = ReadInt(fields.front());
        // Every step is shown (or the shape names none): nothing more to place.
        if (!lastStep || *lastStep < Seprator) return;
        const std::size_t field = static_cast<std::size_t>(Seprator) + 1;
        // Seprator indexes both the rows and the shape's fields, so it is checked against both
        // before either is read.
        if (Seprator >= static_cast<int>(block.size()) || field >= fields.size()) return;
        const int inputs = ReadInt(fields[field]).value_or(0);

        Blocks& row = block[static_cast<std::size_t>(Seprator)];
        SetActive(row.Block, true);
        const Layout layout = LayoutFor(row, inputs);
        if (layout.prompt) layout.prompt->SetActive(true);

        // Marks take no place and leave the counters alone.
        if (!IsMark(id) && layout.prompt) {
            // index_ tells the token's role: with two inputs, 0 and 1 are inputs, 2 is the machine
            // and 3 the product.
            if (index_ < inputs) {
                if (Item_Index < static_cast<int>(layout.items->size())) {
                    if (engine::Image* item = (*layout.items)[static_cast<std::size_t>(Item_Index)].get()) {
                        item->sprite = kFoodPictures + id;
                        SizeByFactor(*item, kInputFactor);
                    }
                }
                ++Item_Index;
                ++index_;
            } else if (index_ == inputs) {
                MacUpgradeLevel = engine::Present(gamedata, "RecipeHandler", "GameData")
                                      ? gamedata->LoadUtensil_Upgrade(id)
                                      : 0;
                if (engine::Image* machine = layout.machine) {
                    if (MacUpgradeLevel >= 0) machine->sprite = MachineFolder(MacUpgradeLevel) + id;
                    SizeByFactor(*machine, kMachineFactor);
                }
                ++index_;
            } else {
                if (engine::Image* product = layout.product) {
                    product->sprite = kFoodPictures + id;
                    SizeByFactor(*product, kProductFactor);
                }
                // Each step's product overwrites this picture, so the last step's product is the
                // one that stays.
                SetSprite(final_recipe, kDishPictures + id);
                // The product closes the step: the next token that is not a mark becomes the first
                // input of the following row.
                ++Seprator;
                index_ = 0;
                Item_Index = 0;
            }
        }
    }
    if (const std::optional<int> dish = ReadInt(order_ID)) Recipe_name(*dish);
}

void RecipeHandler::Recipe_name(int name_id) {
    if (const recipes::FoodDish* dish = recipes::FindDish(name_id); dish != nullptr && final_recipe_name)
        final_recipe_name->text = std::string(dish->boardName);
}
