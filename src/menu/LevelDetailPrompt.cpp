#include "menu/LevelDetailPrompt.h"

#include <string>

#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "menu/MainMenu.h"
#include "platform/World.h"

namespace {
void Show(engine::Ref<engine::Object>& o, bool show) {
    if (o) o->SetActive(show);
}
}  // namespace

void LevelDetailPrompt::Awake() {
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
}

void LevelDetailPrompt::Awake1() {
    if (engine::Object* o = engine::Find("GameData")) gamedata = o->Get<GameData>();
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
    if (gamedata) gamedata->No_Of_Ingredients.clear();
    engine::Ref<engine::Object>* empty[] = {&star_UF1, &star_UF2, &star_UF3};
    engine::Ref<engine::Object>* won[] = {&star_F1, &star_F2, &star_F3};
    for (int k = 0; k < 3; ++k) {
        Show(*empty[k], false);
        Show(*won[k], false);
    }
    const int level = AccessVariables::LevelValue;
    const int stars = gamedata ? gamedata->LoadCollectStars_Level(level) : 0;
    // 0 to 3 stars: that many won, the rest empty; any other count shows none.
    if (stars >= 0 && stars <= 3)
        for (int k = 0; k < 3; ++k) Show(k < stars ? *won[k] : *empty[k], true);
    if (LevelNumber)
        LevelNumber->text = level >= 1 && level <= gamedata::kLevelCount ? std::to_string(level) : "";
}
