/*
 * Runs the level map: it draws the buttons from GameData::LevelArray, blinks one of them, sends
 * the van to a pressed level and shows the splash of a newly unlocked machine. Start gathers and
 * draws the buttons, and that drawing also finds Last_Unlock_Level, which the blink and the splash
 * then use. A press goes through Level_Btn, which applies the tutorial's limits, to LevelClicked,
 * which starts the drive; VanStoped and wait then pass the level to the menu. The members level
 * and index carry the pressed and the blinking level between these steps.
 */
#include "menu/Levels.h"

#include <charconv>
#include <cmath>

#include "data/GameData.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "menu/van_handling.h"
#include "platform/Animation.h"
#include "platform/ScrollRect.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "shared/TutorialSteps.h"

// Set by DrawButton to the last open level it drew; 0 until an open one has been drawn.
int Levels::Last_Unlock_Level = 0;
bool Levels::isMinDis = false;

// Statics outlive the map object, so a fresh start has to put them back by hand.
void Levels::ResetStatics() {
    Last_Unlock_Level = 0;
    isMinDis = false;
    levelclick_value = 0;
}

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

engine::Image* ImageOf(engine::Object* o) { return o ? o->Get<engine::Image>() : nullptr; }

// The machine a newest unlocked level brings, with its splash.
struct Splash {
    int level;
    int machine;
    // A pointer to a member, because the sprite names are held by each Levels object while this
    // table is constant; NewUtensilAdd resolves it with its own object.
    std::string Levels::*picture;
    const char* name;
};
// Matched by equality with the newest unlocked level, so level 3 brings no splash and level 4
// brings the chopping board. Each level may appear once, since a later match would replace an
// earlier one.
constexpr Splash kSplashes[] = {
    {2, 104, &Levels::Oven, "OVEN"},
    {4, 103, &Levels::ChopingBoard, "CHOPPING BOARD"},
    {8, 102, &Levels::WaterBoiler, "WATER BOILER"},
    {12, 105, &Levels::MixingMachine, "MIXING MACHINE"},
    {16, 107, &Levels::MixingBoard, "MIXING BOARD"},
    {18, 106, &Levels::MixingBowl, "MIXING BOWL"},
    {26, 108, &Levels::Storage, "STORAGE"},
    {28, 109, &Levels::WaffleMachine, "WAFFLE MACHINE"},
    {32, 110, &Levels::Toaster, "TOASTER"},
    {82, 111, &Levels::SaucePan, "SAUCE PAN"},
};

// The last level whose number label each map chapter shows (chapter 3 shows them all).
constexpr int kChapterLabels[] = {27, 50, 77, 116};

}  // namespace

// Reads the number after the first underscore, and the whole rest must be digits without a leading
// zero: a name ending in "_12" gives 12, while "_012", "_1_2" or no underscore gives 0. As 0 is no
// level, Unlocked turns such a button down.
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

// Turns a level number from 1 up into an index from 0 up. Null comes back for a number out of
// range, for a button that was not found, and for any number before Start has filled the list.
engine::Object* Levels::ButtonOf(int levelNumber) const {
    if (levelNumber < 1 || levelNumber > static_cast<int>(Level.size())) return nullptr;
    return Level[static_cast<std::size_t>(levelNumber - 1)].get();
}

// The range is tested first, so the array is not read outside its bounds for level 0 or for a
// number past the last level.
bool Levels::Unlocked(int levelNumber) const {
    return levelNumber >= 1 && levelNumber <= gamedata::kLevelCount &&
           GameData::LevelArray[static_cast<std::size_t>(levelNumber - 1)] == 1;
}

// Looks up only what is still missing, so it can be called repeatedly. LevelClicked calls it again
// because OnEnable may press a button before Start has run.
void Levels::FindCollaborators() {
    if (!mainmenu)
        if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
    if (!gamedata)
        if (engine::Object* data = engine::Find("GameData")) gamedata = data->Get<GameData>();
    if (!VH)
        if (engine::Object* van = object().Child("VAN")) VH = van->Get<van_handling>();
}

void Levels::Awake() { FindCollaborators(); }

// ---------------------------------------------------------------- set-up

void Levels::Start() {
    FindCollaborators();
    engine::Object* canvas = engine::Find("Canvas");
    Level.clear();
    // A missing button still gets a null entry. That keeps level n at index n - 1 and the list at
    // kMapLevels entries, which the loops below index without checking the size.
    for (int n = 1; n <= kMapLevels; ++n)
        Level.emplace_back(engine::Present(canvas, "Levels", "Canvas")
                               ? canvas->Find(kButtonPath + std::to_string(n))
                               : nullptr);

    if (!GameData::isNextLevel) {
        // The buttons are hidden first, and LevelButtonAnimation then brings them back with their
        // pop-in.
        for (auto& button : Level)
            if (button) button->SetActive(false);
        LevelButtonAnimation();
        // Has to follow the drawing, which sets the Last_Unlock_Level that picks the splash.
        NewUtensilAdd();
        return;
    }
    for (int i = 0; i < kMapLevels; ++i) {
        if (engine::Object* button = Level[static_cast<std::size_t>(i)].get()) button->SetActive(true);
        DrawButton(i);
    }
    index = levelclick_value;
    // Must be true before the coroutine starts, because LevelAnimation tests it ahead of its first
    // blink and would end at once.
    isBunAnim = true;
    StartCoroutine(VELMORRA_OWN(LevelAnimation));
    NewUtensilAdd();
    // Read after NewUtensilAdd, which may just have opened the splash or begun a tutorial; either
    // one holds back the automatic press below.
    const bool splash = engine::Present(mainmenu, "Levels", "MainMenu") && mainmenu->MachineUnlock_Splash &&
                        mainmenu->MachineUnlock_Splash->activeSelf();
    if (GameData::Level_win_Next && !MainMenu::isTutorial && !splash) {
        if (engine::Object* button = ButtonOf(index)) Level_Btn(button);
        GameData::SetLevelWinNext(false);
    }
}

void Levels::LevelButtonAnimation() {
    for (int i = 0; i < kMapLevels; ++i) {
        engine::Object* button = Level[static_cast<std::size_t>(i)].get();
        if (button == nullptr) continue;
        button->SetActive(true);
        if (auto* popIn = button->Get<engine::Animation>()) popIn->Play();
        DrawButton(i);
    }
    isBunAnim = true;
    // Taken after the loop, when DrawButton has reached the newest open level.
    index = Last_Unlock_Level;
    if (engine::Present(VH, "Levels", "van_handling")) VH->VanTest(*this);
    StartCoroutine(VELMORRA_OWN(LevelAnimation));
}

// Takes an index from 0, not a level number.
void Levels::DrawButton(int i) {
    engine::Object* button = Level[static_cast<std::size_t>(i)].get();
    if (button == nullptr) return;
    const bool unlocked = GameData::LevelArray[static_cast<std::size_t>(i)] != 0;
    SetSprite(button, unlocked ? LevelUnlocked : LevelLocked);
    // A locked button has the same picture pressed and unpressed, so a tap on it shows no change.
    if (auto* press = button->Get<engine::Button>())
        press->pressedSprite = unlocked ? LevelUnlocked_Pressed : LevelLocked;
    if (unlocked) {
        // Overwritten by each open button, so the buttons must be drawn in rising order: with
        // levels 1 to 5 open the last write leaves 5.
        Last_Unlock_Level = i + 1;
        StarsShow(i);
    } else {
        StarsHide(i);
    }
    check(i);
}

void Levels::check(int i) {
    engine::Object* button = Level[static_cast<std::size_t>(i)].get();
    if (button == nullptr || button->childCount() == 0) return;
    engine::Object* label = button->GetChild(0);
    const int chapter = engine::Present(gamedata, "Levels", "GameData") ? gamedata->LoadMode() : 0;
    // Compares the level number with the chapter's limit: level 28 has its label hidden in chapter
    // 0, which ends at 27, and shown in chapter 1. A chapter outside 0 to 3 leaves the label as it
    // was.
    if (chapter >= 0 && chapter < 4) label->SetActive(i + 1 <= kChapterLabels[chapter]);
    auto* text = label->Get<engine::Text>();
    if (text == nullptr) return;
    text->outline = true;
    if (GameData::LevelArray[static_cast<std::size_t>(i)] != 0) {
        text->color = kWhite;
        text->outlineColor = {0.525f, 0.031f, 0.071f, 1};
    } else {
        text->color = {0.525f, 0.525f, 0.525f, 1};
        text->outlineColor = {0, 0, 0, 1};
        text->outlineDistance = {1, -1};
    }
}

void Levels::StarsShow(int i) {
    engine::Object* button = Level[static_cast<std::size_t>(i)].get();
    if (button == nullptr || !engine::Present(gamedata, "Levels", "GameData")) return;
    const int stars = gamedata->LoadCollectStars_Level(i + 1);
    // An open level without stars keeps its star objects as they are; with two stars the loop
    // below fills the first two and shows the third unfilled.
    if (stars < 1) return;
    for (int k = 1; k <= 3; ++k) {
        engine::Object* star = button->Child("Star_" + std::to_string(k));
        if (star == nullptr) break;
        star->SetActive(true);
        SetSprite(star, k <= stars ? FillStar : UnFillStar);
    }
}

void Levels::StarsHide(int i) {
    engine::Object* button = Level[static_cast<std::size_t>(i)].get();
    if (button == nullptr) return;
    for (int k = 1; k <= 3; ++k) {
        engine::Object* star = button->Child("Star_" + std::to_string(k));
        if (star == nullptr) break;
        star->SetActive(false);
    }
}

void Levels::OnEnable() {
    // LevelAnimation sets this flag when it first runs, so from then on enabling the map starts
    // the blink again; before that, Start does it.
    if (isBtnAnim) StartCoroutine(VELMORRA_OWN(LevelAnimation));
    if (engine::Present(mainmenu, "Levels", "MainMenu") && mainmenu->Move_Lev3 != 0) {
        const int button = mainmenu->Move_Lev3;
        // Cleared before the press so that the request is used once. It holds the level less one:
        // 4 presses the button of level 5, and 0 means no request.
        mainmenu->Move_Lev3 = 0;
        if (Level.empty()) {
            // Before the first set-up the buttons are not gathered yet.
            if (engine::Object* canvas = engine::Find("Canvas"); engine::Present(canvas, "Levels", "Canvas"))
                Level_Btn(canvas->Find(kButtonPath + std::to_string(button + 1)));
        } else {
            Level_Btn(ButtonOf(button + 1));
        }
        GameData::SetLevelWinNext(false);
    }
}

// ---------------------------------------------------------------- blink

engine::Routine Levels::LevelAnimation() {
    isBtnAnim = true;
    while (isBunAnim) {
        // The index is looked up anew on each round, so changing it moves the blink without a
        // restart; an index with no button just waits.
        if (engine::Image* image = ImageOf(ButtonOf(index))) {
            image->color = count == 0 ? kGrey : kRed;
            count = count == 0 ? 1 : 0;
        }
        co_await engine::Seconds(kBlinkSeconds);
    }
}

// ---------------------------------------------------------------- choosing a level

void Levels::Level_Btn(engine::Object* button) {
    if (button == nullptr) return;
    level = LevelOf(button->name());
    // Begun before the tutorial test below, which would otherwise not know this step; with it
    // current, the press on level 4 passes.
    if (level == 4 && Unlocked(4) && engine::Present(gamedata, "Levels", "GameData") &&
        !gamedata->LoadTutorial_Level(4)) {
        MainMenu::BeginTutorial(tutorial::kLevel4LessonStep);
    }
    // While a tutorial runs, only level 2 at its map step and level 4 at its lesson step get
    // through.
    if (MainMenu::isTutorial && !((MainMenu::tuto_Count == tutorial::kMapLevel2Step && level == 2) ||
                                  (MainMenu::tuto_Count == tutorial::kLevel4LessonStep && level == 4)))
        return;
    LevelClicked(button);
}

void Levels::LevelClicked(engine::Object* button) {
    if (button == nullptr) return;
    level = LevelOf(button->name());
    if (!Unlocked(level)) return;
    FindCollaborators();
    // The blink is stopped before the old button is repainted, since it may have left that button
    // grey or red.
    isBunAnim = false;
    StopCoroutine(VELMORRA_OWN(LevelAnimation));
    // The button to restore is the last one chosen or, with no choice yet, the newest open level,
    // where the blink starts by default.
    const int before = levelclick_value != 0 ? levelclick_value : Last_Unlock_Level;
    if (engine::Object* previous = ButtonOf(before)) {
        SetSprite(previous, LevelUnlocked);
        if (auto* image = ImageOf(previous)) image->color = kWhite;
    }
    SetCurrentLevel(level);
    index = level;
    isBunAnim = true;
    StartCoroutine(VELMORRA_OWN(LevelAnimation));
    PlaySound("Button");

    // Without a van the level is still selected and blinks, but no drive starts.
    if (!engine::Present(VH, "Levels", "van_handling")) return;
    van_handling& van = *VH;
    const engine::Vec3 target = button->localPosition();
    const engine::Vec3 from = van.object().localPosition();
    const engine::Vec3 d = target - from;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    van.target_pos = target;
    // Speed is 80 percent of the distance, so a longer way is driven faster: 500 units give a
    // speed of 400.
    van.Speed = distance * 80 / 100;
    isMinDis = distance >= kLongDrive;
    if (level == Last_Unlock_Level) van.isposUpdate = true;
    van.isForword = target.x >= from.x;
    if (van.scrollrect) van.scrollrect->SetEnabled(false);
    // Set last, when the target, speed and direction are already in place.
    van.isMove = true;
}

void Levels::VanStoped() {
    // Level_Btn stores the level even when it refuses the press, so it is tested again before
    // anything opens.
    if (!Unlocked(level)) return;
    if (!MainMenu::isTutorial || MainMenu::tuto_Count == tutorial::kMapLevel2Step ||
        MainMenu::tuto_Count == tutorial::kLevel4LessonStep)
        Invoke(VELMORRA_OWN(wait), kGateDelay);
}

void Levels::wait() {
    if (engine::Present(mainmenu, "Levels", "MainMenu")) mainmenu->CheckNewUtensil(level);
}

// Presses the blinking button as a tap would, through the same checks.
void Levels::Test() {
    if (MainMenu::isTutorial) return;
    if (engine::Object* button = ButtonOf(index)) Level_Btn(button);
    GameData::SetLevelWinNext(false);
}

// ---------------------------------------------------------------- machine unlock splash

void Levels::NewUtensilAdd() {
    if (!engine::Present(gamedata, "Levels", "GameData")) return;
    MachineUnlocked = gamedata->LoadMachineUnlocked();
    const Splash* row = nullptr;
    for (const Splash& s : kSplashes)
        if (s.level == Last_Unlock_Level) row = &s;
    if (row == nullptr) return;
    if (gamedata->LoadLevelUtensil(std::to_string(row->machine)) == row->machine) return;
    // Comes before the test of MachineUnlocked, so the level 2 lesson can begin even if its splash
    // was already shown.
    if (row->level == 2 && !gamedata->LoadTutorial_Level(2)) {
        MainMenu::BeginTutorial(tutorial::kMapLevel2Step);
        if (engine::Present(mainmenu, "Levels", "MainMenu")) {
            mainmenu->ChosenLevel = 1;
            mainmenu->TutorailHandler();
        }
    }
    // MachineUnlocked holds the level of the last splash shown. With 4 stored and level 8 newest,
    // the water boiler appears and 8 is saved below; the next call finds 8 >= 8 and stops.
    if (MachineUnlocked >= Last_Unlock_Level || !engine::Present(mainmenu, "Levels", "MainMenu")) return;
    MainMenu& menu = *mainmenu;
    if (menu.SplashMachine_img) menu.SplashMachine_img->sprite = this->*(row->picture);
    if (menu.SplashMachine_Text) menu.SplashMachine_Text->text = row->name;
    if (row->level == 2) PlaySound("MachineSplash");
    if (menu.MachineUnlock_Splash) {
        menu.MachineUnlock_Splash->SetActive(true);
        if (auto* clip = menu.MachineUnlock_Splash->Get<engine::Animation>()) clip->Play();
    }
    if (engine::Image* picture = menu.SplashMachine_img.get()) {
        // Sized only after the new sprite is set, as the size comes from the art.
        engine::SetArtSize(*picture);
    }
    MachineUnlocked = Last_Unlock_Level;
    gamedata->SaveMachineUnlocked(MachineUnlocked);
}
