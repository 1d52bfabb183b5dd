/*
 * Fills the prompt for one level and answers taps on its ingredient slots. Awake1 resets what is
 * shown, draws the stars, takes the level's row and writes the offered ids both into GameData's
 * No_Of_Ingredients and into the slot pictures; SetPrimiumDetails then sets the badges from stock
 * and choice. A slot keeps its id only in its picture's sprite path, which IdOf reads back. The
 * choice itself is GameData's No_Of_Premium_Ingredients_added, which a tap changes together with
 * the badges. Awake1 has to come first, since it names the pictures and fills the offer list.
 */
#include "menu/LevelDetailPrompt.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/GameData.h"
#include "menu/LevelDetailPromptTable.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "menu/StoreHandlerInterface.h"
#include "platform/Animation.h"
#include "platform/World.h"
#include "shared/TutorialSteps.h"

namespace {

// Where the slots and the dividers stand, by the number of ingredients offered.
struct Layout {
    engine::Vec2 slots[5];
    engine::Vec2 dividers[4];
    // One less than the slots in use; entries of dividers past this count are not read.
    int shownDividers;
};
// Indexed by the number offered less one, so the order of the rows matters: three offered
// ingredients take kLayouts[2], with three slots and two dividers.
constexpr Layout kLayouts[] = {
    {{{-1.5f, -0.8f}}, {}, 0},
    {{{-57, -0.1f}, {39.2f, -2.4f}}, {{-8.8f, -1}}, 1},
    {{{-77.2f, -0.1f}, {-1.8f, 0.1f}, {74.4f, 0.8f}}, {{-38.5f, -1}, {35.9f, -1}}, 2},
    {{{-124.8f, 1.5f}, {-48.7f, 1.7f}, {30.1f, 0.9f}, {108.8f, 3.9f}},
     {{-86.6f, -1}, {-8.2f, -1}, {71.1f, -1}},
     3},
    {{{-139.8f, -0.7f}, {-72.3f, -0.8f}, {-1.5f, -0.8f}, {71.9f, -0.1f}, {144.8f, 0.11f}},
     {{-106.4001f, -1}, {-37.6f, -1}, {34.09998f, -1}, {109.2f, -1}},
     4},
};

bool Chosen(const GameData& data, int id) {
    const auto& list = data.No_Of_Premium_Ingredients_added;
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// Takes what follows the last slash and accepts it only if all of it is a number: "Food
// objects/14" gives 14, while "Food objects/14b", an empty path or a number too large for an int
// gives 0.
int LevelDetailPrompt::IdOf(const engine::Image& picture) {
    const std::string& path = picture.sprite;
    const std::size_t cut = path.find_last_of('/');
    const char* first = path.data() + (cut == std::string::npos ? 0 : cut + 1);
    const char* last = path.data() + path.size();
    int id = 0;
    const auto [end, error] = std::from_chars(first, last, id);
    return error == std::errc() && end == last ? id : 0;
}

void LevelDetailPrompt::Awake() {
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
}

// Looks up both collaborators itself, so it does not depend on Awake having run.
void LevelDetailPrompt::Awake1() {
    if (engine::Object* o = engine::Find("GameData")) gamedata = o->Get<GameData>();
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
    // The same objects serve one level after another and the code below mostly switches things on,
    // so what the last level showed is hidden first.
    for (auto* d : {&divider1, &divider2, &divider3, &divider4}) SetActive(*d, false);
    for (auto* p : {&Customer_based, &Time_based, &CustomerLost_based}) SetActive(*p, false);
    // The ids are appended further down; without this the offers of the previous level would stay
    // in the list.
    if (engine::Present(gamedata, "LevelDetailPrompt", "GameData")) gamedata->No_Of_Ingredients.clear();
    const engine::Ref<engine::Object>* empty[] = {&star_UF1, &star_UF2, &star_UF3};
    const engine::Ref<engine::Object>* won[] = {&star_F1, &star_F2, &star_F3};
    for (int k = 0; k < 3; ++k) {
        SetActive(*empty[k], false);
        SetActive(*won[k], false);
    }
    // Without a menu the level is 0, which has no row, so the slots, number and goal are not
    // written.
    const int level = engine::Present(mainmenu, "LevelDetailPrompt", "MainMenu") ? mainmenu->ChosenLevel : 0;
    const int stars = engine::Present(gamedata, "LevelDetailPrompt", "GameData")
                          ? gamedata->LoadCollectStars_Level(level)
                          : 0;
    // 0 to 3 stars: that many won, the rest empty; any other count shows none.
    if (stars >= 0 && stars <= 3)
        for (int k = 0; k < 3; ++k) SetActive(k < stars ? *won[k] : *empty[k], true);

    // With no row the offer list stays empty, and the clean-up after this block then removes every
    // chosen ingredient.
    if (const level_prompt::Row* row = level_prompt::RowOf(level)) {
        for (int k = 0; k < kSlots; ++k) {
            Primium& slot = primium[static_cast<std::size_t>(k)];
            const bool offered = k < row->offered;
            SetActive(slot.Primium_Box, offered);
            if (!offered) continue;
            const int id = row->ids[static_cast<std::size_t>(k)];
            // Appended in slot order, so entry k of the list belongs to slot k; the loops below
            // rely on that.
            if (engine::Present(gamedata, "LevelDetailPrompt", "GameData"))
                gamedata->No_Of_Ingredients.push_back(id);
            if (slot.Primium_Image) slot.Primium_Image->sprite = "Food objects/" + std::to_string(id);
        }
        const std::string number = std::to_string(row->number);
        switch (row->panel) {
            case level_prompt::Panel::Customers:
                SetActive(Customer_based, true);
                if (CustomerText) CustomerText->text = number;
                break;
            case level_prompt::Panel::Time:
                SetActive(Time_based, true);
                if (TimeText) TimeText->text = number;
                break;
            case level_prompt::Panel::CustomersLost:
                SetActive(CustomerLost_based, true);
                if (CustomerLostText) CustomerLostText->text = number;
                break;
        }
        if (Goal) Goal->text = std::to_string(row->goal);

        // Level 45 becomes "45": the first two pictures show Levels/4 and Levels/5 and the third
        // is switched off. Three pictures are enough, as the table ends at 120.
        const std::string digits = std::to_string(level);
        engine::Ref<engine::Image>* places[] = {&level_num1, &level_num2, &level_num3};
        for (std::size_t d = 0; d < 3; ++d) {
            if (!*places[d]) continue;
            const bool used = d < digits.size();
            places[d]->get()->SetEnabled(used);
            if (used) places[d]->get()->sprite = std::string("Levels/") + digits[d];
        }

        // The lesson starts before SetPrimiumDetails is called, because that method gives the free
        // ingredient only while this step is current.
        if (level == 3 && engine::Present(gamedata, "LevelDetailPrompt", "GameData") &&
            !gamedata->LoadTutorial_Level(3)) {
            MainMenu::BeginTutorial(tutorial::kPremiumSlotStep);
            if (engine::Present(mainmenu, "LevelDetailPrompt", "MainMenu")) mainmenu->TutorailHandler();
        }
    }

    // Only what this level offers can stay chosen.
    if (engine::Present(gamedata, "LevelDetailPrompt", "GameData")) {
        auto& chosen = gamedata->No_Of_Premium_Ingredients_added;
        const auto& offers = gamedata->No_Of_Ingredients;
        // Keeps the chosen ids that are also offered: with 3 and 6 chosen and 3, 5 and 2 offered,
        // only 3 remains. It must run before the badges are drawn, which take their ticks from
        // this list.
        chosen.erase(std::remove_if(
                         chosen.begin(), chosen.end(),
                         [&](int id) { return std::find(offers.begin(), offers.end(), id) == offers.end(); }),
                     chosen.end());
    }
    SetPrimiumDetails();

    const std::size_t offered =
        engine::Present(gamedata, "LevelDetailPrompt", "GameData") ? gamedata->No_Of_Ingredients.size() : 0;
    for (std::size_t k = 0; k < offered && k < primium.size(); ++k) {
        Primium& slot = primium[k];
        if (slot.Primium_Image) {
            engine::Image& picture = *slot.Primium_Image;
            if (engine::RectTransform* rect = engine::SetArtSize(picture)) {
                // The larger side sets one scale for all axes, so the picture keeps its
                // proportions and bigger art shrinks more: 60 by 40 gives 1 - 0.42 = 0.58. The
                // scale would reach zero at a side of about 143.
                const float s = 1 - 0.007f * std::max(rect->size.x, rect->size.y);
                picture.object().SetLocalScale({s, s, s});
            }
        }
        SetActive(slot.Primium_Box, true);
    }
    // The table has rows for one to five only; with nothing offered there is no layout to apply
    // and the dividers stay hidden.
    if (offered >= 1 && offered <= 5) {
        const Layout& layout = kLayouts[offered - 1];
        for (std::size_t k = 0; k < offered; ++k)
            if (primium[k].Primium_Box)
                primium[k].Primium_Box->SetLocalPosition({layout.slots[k].x, layout.slots[k].y, 0});
        engine::Ref<engine::Object>* dividers[] = {&divider1, &divider2, &divider3, &divider4};
        for (int d = 0; d < layout.shownDividers; ++d) {
            if (!*dividers[d]) continue;
            (*dividers[d])->SetActive(true);
            (*dividers[d])->SetLocalPosition({layout.dividers[d].x, layout.dividers[d].y, 0});
        }
    }
}

// Goes through as many slots as there are offers, so it does nothing until Awake1 has filled the
// list. It can be called again whenever stock or choice has changed.
void LevelDetailPrompt::SetPrimiumDetails() {
    if (!engine::Present(gamedata, "LevelDetailPrompt", "GameData")) return;
    const std::size_t offered = gamedata->No_Of_Ingredients.size();
    for (std::size_t k = 0; k < offered && k < primium.size(); ++k) {
        Primium& slot = primium[k];
        SetActive(slot.Primium_Box, true);
        if (!slot.Primium_Image) continue;
        const int id = IdOf(*slot.Primium_Image);
        const std::string key = std::to_string(id);
        int c = gamedata->LoadPrimium(key);
        if (MainMenu::isTutorial && MainMenu::tuto_Count == tutorial::kPremiumSlotStep && id == 5 && c <= 0) {
            // One Potato is given, so that the lesson can tick it.
            c = 1;
            // Saved as well as shown, because the tap handler loads the stock again and would
            // otherwise find none and not tick the slot.
            gamedata->SavePrimium(key, 1);
        }
        if (c <= 0) {
            // Nothing in stock: it cannot stay chosen.
            auto& chosen = gamedata->No_Of_Premium_Ingredients_added;
            chosen.erase(std::remove(chosen.begin(), chosen.end(), id), chosen.end());
            if (slot.Amount) slot.Amount->object().SetActive(false);
            SetActive(slot.Tick, false);
            SetActive(slot.Plus_Sign, true);
            continue;
        }
        // Written even when the tick will cover it: unticking only makes the count visible again
        // and does not set its text.
        if (slot.Amount) slot.Amount->text = std::to_string(c);
        const bool chosen = Chosen(*gamedata, id);
        if (slot.Amount) slot.Amount->object().SetActive(!chosen);
        SetActive(slot.Tick, chosen);
        SetActive(slot.Plus_Sign, false);
    }
}

// The tick and the stock decide the outcome: unticked with stock ticks the slot, unticked without
// stock opens the store, and ticked unticks it. Choosing does not lower the stock here.
void LevelDetailPrompt::PreIngredientStore_btn(int k) {
    if (k < 0 || k >= kSlots || !engine::Present(gamedata, "LevelDetailPrompt", "GameData")) return;
    Primium& slot = primium[static_cast<std::size_t>(k)];
    if (!slot.Primium_Image) return;
    const int id = IdOf(*slot.Primium_Image);
    const int c = gamedata->LoadPrimium(std::to_string(id));
    const bool ticked = slot.Tick && slot.Tick->activeSelf();
    auto& chosen = gamedata->No_Of_Premium_Ingredients_added;
    if (!ticked && c >= 1) {
        PlaySound("AddIngredient");
        // Keeps an id from entering the list twice. Level 120 offers 2 in two slots, so once one
        // of them is ticked, a tap on the other ends here.
        if (Chosen(*gamedata, id)) return;
        const bool lesson = MainMenu::isTutorial && MainMenu::tuto_Count == tutorial::kPremiumSlotStep;
        // During a tutorial a slot can be ticked only at the premium slot step; any stocked slot
        // will do, and the tick moves the tutorial on.
        if (MainMenu::isTutorial && !lesson) return;
        if (slot.Amount) slot.Amount->object().SetActive(false);
        SetActive(slot.Tick, true);
        chosen.push_back(id);
        if (lesson) {
            MainMenu::SetTutorialStep(tutorial::kPlayLevel3Step);
            if (engine::Present(mainmenu, "LevelDetailPrompt", "MainMenu")) mainmenu->TutorailHandler();
        }
        return;
    }
    // Both remaining outcomes, opening the store and unticking, are closed while a tutorial runs.
    if (MainMenu::isTutorial) return;
    if (!ticked) {
        // No stock: the store opens on the premium tab, at this ingredient.
        if (!engine::Present(mainmenu, "LevelDetailPrompt", "MainMenu")) return;
        MainMenu& menu = *mainmenu;
        PlaySound("PromptIncoming");
        // The wanted ingredient is noted on the menu before the store object is activated, so it
        // is already there for anything that runs on activation.
        menu.PrimiumID = id;
        menu.ispurchaseprimium = true;
        if (menu.MachineStore_Prompt) {
            menu.MachineStore_Prompt->SetActive(true);
            if (menu.MachineStore_Prompt->childCount() > 0)
                if (auto* clips = menu.MachineStore_Prompt->GetChild(0)->Get<engine::Animation>())
                    clips->Play("Store_prompt_anim_In");
        }
        menu.isUtensilPurchased = false;
        auto* store =
            menu.MachineStore_Prompt ? menu.MachineStore_Prompt->Get<StoreHandlerInterface>() : nullptr;
        // The tab is selected before Primium_Btn is called on the store.
        if (engine::Present(store, "LevelDetailPrompt", "StoreHandler"))
            store->store = StoreHandlerInterface::Store_Primium;
        if (menu.LevelScreen) menu.LevelScreen->SetActive(false);
        if (engine::Present(store, "LevelDetailPrompt", "StoreHandler")) store->Primium_Btn();
        return;
    }
    if (slot.Amount) slot.Amount->object().SetActive(true);
    SetActive(slot.Tick, false);
    chosen.erase(std::remove(chosen.begin(), chosen.end(), id), chosen.end());
}
