#include "menu/Levels.h"

#include <charconv>

#include "data/GameData.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/UI.h"
#include "platform/World.h"

int Levels::Last_Unlock_Level = 0;

void Levels::ResetStatics() {
    Last_Unlock_Level = 0;
    levelclick_value = 0;
}

namespace {

void SetSprite(engine::Object* o, const std::string& sprite) {
    if (o == nullptr) return;
    if (auto* image = o->Get<engine::Image>()) image->sprite = sprite;
}

}  // namespace

int Levels::LevelOf(const std::string& buttonName) {
    const std::size_t cut = buttonName.find('_');
    if (cut == std::string::npos) return 0;
    const char* first = buttonName.data() + cut + 1;
    const char* last = buttonName.data() + buttonName.size();
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last || *first == '0') return 0;
    return value;
}

void Levels::Awake() {
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
}

void Levels::Start() {
    engine::Object* canvas = engine::Find("Canvas");
    Level.clear();
    for (int n = 1; n <= kMapLevels; ++n)
        Level.emplace_back(canvas ? canvas->Find(kButtonPath + std::to_string(n)) : nullptr);
    for (int i = 0; i < kMapLevels; ++i) DrawButton(i);
}

void Levels::DrawButton(int index) {
    engine::Object* button = Level[static_cast<std::size_t>(index)].get();
    if (button == nullptr) return;
    const bool unlocked = GameData::LevelArray[static_cast<std::size_t>(index)] != 0;
    SetSprite(button, unlocked ? LevelUnlocked : LevelLocked);
    if (unlocked) Last_Unlock_Level = index + 1;
    engine::Object* gameData = engine::Find("GameData");
    GameData* data = gameData ? gameData->Get<GameData>() : nullptr;
    const int stars = unlocked && data ? data->LoadCollectStars_Level(index + 1) : 0;
    for (int k = 1; k <= 3; ++k) {
        engine::Object* star = button->Child("Star_" + std::to_string(k));
        if (star == nullptr) break;
        if (!unlocked) {
            star->SetActive(false);
        } else if (stars >= 1) {
            star->SetActive(true);
            SetSprite(star, k <= stars ? FillStar : UnFillStar);
        }
    }
}

void Levels::Level_Btn(engine::Object* button) {
    if (button == nullptr) return;
    level = LevelOf(button->name());
    LevelClicked(button);
}

void Levels::LevelClicked(engine::Object* button) {
    if (button == nullptr) return;
    level = LevelOf(button->name());
    if (level < 1 || level > gamedata::kLevelCount) return;
    if (GameData::LevelArray[static_cast<std::size_t>(level - 1)] != 1) return;
    levelclick_value = level;
    if (SoundManager::instance) SoundManager::instance->PlayingSound("Button");
    if (mainmenu) mainmenu->CheckNewUtensil(level);
}
