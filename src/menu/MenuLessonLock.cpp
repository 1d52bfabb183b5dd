#include "menu/MenuLessonLock.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kitchen/AccessVariables.h"
#include "menu/Levels.h"
#include "menu/MainMenu.h"
#include "platform/World.h"
#include "shared/TutorialSteps.h"

namespace menu_lesson {
namespace {

using lesson_lock::Add;
using lesson_lock::Under;

// What a card or booster conversion opens in the store; each is answered during the conversion's steps.
constexpr const char* kCardPrompts[] = {"CardConfirmation_Prompt", "CardPurchase_Prompt",
                                        "BoosterPurchase_Prompt"};

template <class T>
int IndexOf(const std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The store item that shows the entry of a list: "<list>/<prefix><index>".
engine::Object* StoreItem(const MainMenu& hub, const char* list, const char* prefix, int index) {
    if (index < 0) return nullptr;
    return Under(hub.MachineStore_Prompt,
                 std::string("Panel/Carousel/") + list + "/" + prefix + std::to_string(index));
}

}  // namespace

std::optional<lesson_lock::Allowed> Allowed(const MainMenu& hub) {
    if (!MainMenu::isTutorial) return std::nullopt;
    lesson_lock::Allowed a;
    auto storePrompt = [&](const char* name) {
        Add(a.prompts, Under(hub.MachineStore_Prompt, std::string("Panel/") + name));
    };
    switch (MainMenu::tuto_Count) {
        case tutorial::kMapLevel2Step:  // the map's level 2
            Add(a.controls, hub.object().Find(std::string(Levels::kButtonPath) + "2"));
            break;
        case tutorial::kGetItStep:  // the machine-buy prompt's store entry
            Add(a.controls, Under(hub.MachineBuy_Prompt, "Panel/GetIt_Btn"));
            break;
        case tutorial::kBuyMachineStep: {  // the new machine's buy button, its confirmation (or
                                           // shortage), the store's close
            const int at = IndexOf(MainMenu::MachineID, hub.NewUtensil_Add);
            if (engine::Object* item = StoreItem(hub, "MachineStore_List", "Machine_", at))
                Add(a.controls, item->Find("Buy_Btn"));
            Add(a.controls, Under(hub.MachineStore_Prompt, "Panel/Close_Btn"));
            storePrompt("Confirmation_Prompt");
            storePrompt("CurrencyPurchase_Prompt");
            break;
        }
        case tutorial::kPlayLevel2Step:  // the level prompt's play button
        case tutorial::kPlayLevel3Step:
            Add(a.controls, Under(hub.LevelPlay_Prompt, "Panel/Play_Btn"));
            break;
        case tutorial::kPotatoStoreStep:  // the menu bar's store button
        case tutorial::kBoosterStoreStep:
            Add(a.controls, hub.Store_Btn_Image.get());
            break;
        case tutorial::kPotatoConvertStep:  // the centred item's convert button, what it opens, the
                                            // store's close
        case tutorial::kBoosterConvertStep: {
            const bool premium = MainMenu::tuto_Count == tutorial::kPotatoConvertStep;
            const int at = premium ? IndexOf(MainMenu::FoodID_List, AccessVariables::Potato)
                                   : IndexOf(MainMenu::Boosters_List,
                                             std::string(AccessVariables::Booster_InstantServe));
            if (engine::Object* item = premium ? StoreItem(hub, "PremimumStore_List", "Primimum_", at)
                                               : StoreItem(hub, "BoosterStore_List", "Booster_", at))
                Add(a.controls, item->Find("SubPrompt/Convert_Btn"));
            Add(a.controls, Under(hub.MachineStore_Prompt, "Panel/Close_Btn"));
            for (const char* prompt : kCardPrompts) storePrompt(prompt);
            break;
        }
        case tutorial::kPotatoConfirmStep:  // the conversion's confirmation
        case tutorial::kBoosterConfirmStep:
            for (const char* prompt : kCardPrompts) storePrompt(prompt);
            break;
        case tutorial::kPremiumSlotStep:  // the level prompt's premium slots
            Add(a.prompts, Under(hub.LevelPlay_Prompt, "Panel/Premium"));
            break;
        default:
            return std::nullopt;
    }
    return a;
}

void LockTaps(MainMenu& hub) { lesson_lock::InstallFor(hub, &Allowed); }

}  // namespace menu_lesson
