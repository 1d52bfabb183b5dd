#include "menu/MenuTutorialSteps.h"

#include <array>

#include "shared/TutorialSteps.h"

namespace menu_tutorial {
namespace {

using Kind = Step::Kind;
using namespace tutorial;

// What the steps point at, by their names on the menu's screen (lesson::FindTarget).
constexpr const char* kLevelTwo = "Canvas/LevelScreen/Panel/Screen/Levels/Level_2";
constexpr const char* kGetIt = "Canvas/MachineBuy_Prompt/Panel/GetIt_Btn";
// The Oven's buy button, and the YES of the confirmation it opens while that shows.
constexpr const char* kOvenBuy =
    "Canvas/MachineStore_Prompt/Panel/Confirmation_Prompt/BG/Buy_Btn"
    "|Canvas/MachineStore_Prompt/Panel/Carousel/MachineStore_List/*/Buy_Btn";
constexpr const char* kPlay = "Canvas/LevelPlay_Prompt/Panel/Play_Btn";
// The slot of the premium potato, which the lesson makes sure is owned.
constexpr const char* kPremiumSlot = "Canvas/LevelPlay_Prompt/Panel/Premium/*?Primium_Image=Food objects/5";
constexpr const char* kStore = "Canvas/Setting_Prompt/Store_Btn";
constexpr const char* kPotatoConvert =
    "Canvas/MachineStore_Prompt/Panel/Carousel/PremimumStore_List/*/SubPrompt/Convert_Btn";
constexpr const char* kBoosterConvert =
    "Canvas/MachineStore_Prompt/Panel/Carousel/BoosterStore_List/*/SubPrompt/Convert_Btn";
// The card conversion's confirmation: its CONVERT.
constexpr const char* kConfirmConvert =
    "Canvas/MachineStore_Prompt/Panel/CardConfirmation_Prompt/BG/Convert_Btn";

constexpr Step Show(int key, int step, bool tap, const char* target, bool ring = true,
                    const char* text = nullptr) {
    return {key, step, Kind::Show, tap, text, target, ring, 0, 0};
}
constexpr Step End(int key, int step, int card, int moveLevel) {
    return {key, step, Kind::End, false, nullptr, nullptr, false, card, moveLevel};
}

constexpr auto kSteps = std::to_array<Step>({
    // The first new machine: the map's level 2, the machine-buy prompt's store button, the Oven's buy
    // button (and its confirmation's YES), the level prompt's play button.
    Show(1, kMapLevel2Step, true, kLevelTwo),
    Show(2, kGetItStep, true, kGetIt),
    Show(2, kBuyMachineStep, true, kOvenBuy, false),
    Show(2, kPlayLevel2Step, true, kPlay),
    // The potato cards: the store button, the convert button, the confirmation's CONVERT.
    Show(2, kPotatoStoreStep, false, kStore),
    Show(2, kPotatoConvertStep, false, kPotatoConvert),
    Show(2, kPotatoConfirmStep, false, kConfirmConvert),
    End(2, kPotatoEndStep, 11, 2),
    // Level 3's prompt: the premium slot and the play button.
    Show(3, kPremiumSlotStep, false, kPremiumSlot, true,
         "Now you have a premium Ingredient. you can use it to earn extra profit."),
    Show(3, kPlayLevel3Step, false, kPlay),
    // The booster cards: the store button, the convert button, the confirmation's CONVERT.
    Show(8, kBoosterStoreStep, true, kStore),
    Show(8, kBoosterConvertStep, false, kBoosterConvert),
    Show(8, kBoosterConfirmStep, false, kConfirmConvert),
    End(8, kBoosterEndStep, 22, 8),
});

}  // namespace

std::span<const Step> Steps() { return kSteps; }

const Step* Find(int key, int step) {
    for (const Step& row : kSteps)
        if (row.key == key && row.step == step) return &row;
    return nullptr;
}

}  // namespace menu_tutorial
