/*
 * Builds three pieces of the menu: the scrolling level map, the prompt shown before a level, and
 * the splash for a newly unlocked machine. Each builder hangs its objects under the canvas and
 * writes references to them into the MainMenu or into components it adds, such as
 * LevelDetailPrompt and van_handling, which work on them later. On the map a fixed window clips a
 * wide strip, and the street, buildings, level buttons and van all move with that strip.
 * BuildLevelScreen has to run before BuildMachineUnlockSplash, which finds the map's Levels by its
 * path under the canvas.
 */
#include "screens/LevelMap.h"

#include <string>
#include <utility>

#include "menu/LevelDetailPrompt.h"
#include "menu/Levels.h"
#include "menu/LevelsSplash.h"
#include "menu/MainMenu.h"
#include "menu/van_handling.h"
#include "platform/Animation.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/UiParts.h"

namespace screens {
namespace {

using namespace ui;

// The buttons: one every 29 units from beside the van's start, on a path that winds over three rows above
// the road.
constexpr Vec2 kButtonSize{48, 48};
constexpr float kFirstButtonX = -400;
// The step is smaller than a button's width of 48, so neighbours overlap sideways and only the
// change of row keeps them apart. The middle row is used by every second level, which leaves its
// buttons 58 units apart and a gap of 10 between them; a step under 24 would make them overlap.
constexpr float kButtonStep = 29;
constexpr float kRowStep = 85;
constexpr int kNumberSize = 20;
constexpr float kRoadY = -110;
// The strip the player scrolls, in its own units (its local x is the scroll offset): from its left end, at
// the screen's left edge while level 1's button stands 200 units left of the middle (where the map shows
// a player's newest level, so a new player's map opens there), to the street's right end, 123 units past
// level 115's button. The street on it runs on to the left beyond the strip, out of reach.
constexpr float kStripLeft = kFirstButtonX - (kScreen.x / 2 - 200);
// The map is centred on the strip's origin, so half its width is the street's right end. On a
// screen 1280 wide the left end would be -400 - 440 = -840, and the width half the map plus 840.
constexpr float kStripWidth = kMapWidth / 2 - kStripLeft;
constexpr int kBuildings = 40;
constexpr int kBuildingKinds = 8;

// Takes the level number from 1 up; the row repeats every four levels as bottom, middle, top,
// middle. Levels 1 to 5 stand at y = 10, 95, 180, 95 and 10. Level 115 has i = 114, so it stands
// at x = -400 + 29 * 114 = 2906 in the top row, as 114 % 4 is 2.
Vec3 ButtonPlace(int n) {
    const int i = n - 1;
    constexpr int kRows[] = {0, 1, 2, 1};
    const float y = 10 + kRowStep * static_cast<float>(kRows[i % 4]);
    return {kFirstButtonX + kButtonStep * static_cast<float>(i), y, 0};
}

engine::AnimClip DriveClip(std::string name, float length) {
    engine::AnimClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = true;
    clip.scale = std::make_pair(Vec3{1, 1, 1}, Vec3{1.04f, 0.95f, 1});
    clip.events = {{length / 2, "Van_Sound"}};
    return clip;
}

void BuildVan(engine::World& w, Object& map, engine::ScrollRect& scroll, Object& content) {
    Object& van = Picture(w, map, "VAN", "Map/Van", van_handling::kStart, {110, 80}).object();
    // The van passes among the level buttons, so it must not take the presses meant for them or
    // for the strip.
    van.Get<engine::Image>()->raycastTarget = false;
    van.Add<engine::Animation>();
    auto& drive = van.Add<van_handling>();
    drive.Forword = DriveClip("Forword", 0.4f);
    drive.Backword = DriveClip("Backword", 0.4f);
    drive.ForwordHighSpeed = DriveClip("ForwordHighSpeed", 0.2f);
    drive.BackwordHighSpeed = DriveClip("BackwordHighSpeed", 0.2f);
    // The driver gets both the scroll view and the strip it moves, since the strip's local x is
    // the scroll offset.
    drive.scrollrect = &scroll;
    drive.ScreenPos = &content;
    van.Add<VanSound>();
}

}  // namespace

void BuildLevelScreen(engine::World& w, Object& canvas, MainMenu& hub) {
    Object& screen = Picture(w, canvas, "LevelScreen", "Menu/Map", {0, 0, 0}, kScreen).object();
    screen.Get<engine::Image>()->raycastTarget = false;
    hub.LevelScreen = &screen;
    // The window the strip is seen through: it clips the strip and takes the presses between buttons.
    auto& window = Picture(w, screen, "Panel", "", {0, 0, 0}, kScreen);
    // The image is fully clear but stays a raycast target, so a drag that starts between two
    // buttons still lands on the window that carries the ScrollRect.
    window.color = {0, 0, 0, 0};
    Object& panel = window.object();
    panel.Add<engine::RectMask>();
    auto& scroll = panel.Add<engine::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    Object& strip = Element(w, panel, "Screen", {0, 0, 0}, {kStripWidth, kScreen.y});
    // Puts the strip's origin at the map's centre instead of the strip's own, so that its edges
    // fall at kStripLeft and at the street's right end. With a left end of -840 and a right end of
    // 3000 the width is 3840 and the pivot 840 / 3840, about 0.22. A pivot of 0.5 would shift the
    // edges away from the street and let the player scroll to the wrong limits.
    strip.Require<engine::RectTransform>().pivot = {-kStripLeft / kStripWidth, 0.5f};
    scroll.content = &strip;
    Object& map = Element(w, strip, "Levels", {0, 0, 0}, {kMapWidth, kScreen.y});
    auto& levels = map.Add<Levels>();
    (void)levels;

    Icon(w, map, "Road", "Map/Road", {0, kRoadY, 0}, {kMapWidth, 70});
    Object& buildings = Element(w, map, "Buildings", {0, 0, 0}, {kMapWidth, kScreen.y});
    auto& pops = buildings.Add<BuildingAnimation>();
    for (int b = 0; b < kBuildings; ++b) {
        // Spreads the buildings evenly with the first and last 110 units inside the street's ends;
        // 40 buildings have 39 gaps, hence the divisor. The pictures repeat after eight, so
        // Building_9 shows Map/Building_1 again.
        const float x = -kMapWidth / 2 + 110 + static_cast<float>(b) * (kMapWidth - 220) / (kBuildings - 1);
        Object& building =
            Icon(w, buildings, "Building_" + std::to_string(b + 1),
                 "Map/Building_" + std::to_string(b % kBuildingKinds + 1), {x, -205, 0}, {96, 96})
                .object();
        building.Add<engine::Animation>().AddClip(ScaleClip("Building_In", 0.3f, 0, 1), true);
        pops.Building.emplace_back(&building);
    }

    for (int n = 1; n <= Levels::kMapLevels; ++n) {
        Object& button = Element(w, map, "Level_" + std::to_string(n), ButtonPlace(n), kButtonSize);
        button.Add<engine::Image>().sprite = "Map/LevelLocked";
        // All the buttons share one handler, and the button itself goes along as the argument to
        // tell the levels apart.
        button.Add<engine::Button>().AddListener(map, VELMORRA_METHOD(Levels, Level_Btn), &button);
        button.Add<engine::Animation>().AddClip(ScaleClip("Level_In", 0.35f, 0, 1), true);
        Label(w, button, "Number", {0, 0, 0}, kButtonSize, std::to_string(n), kNumberSize);
        for (int k = 1; k <= 3; ++k) {
            // The stars sit at x = -16, 0 and 16 under the number. They start hidden and ignore
            // presses, so a tap on a star still reaches its button.
            Object& star = Element(w, button, "Star_" + std::to_string(k),
                                   {static_cast<float>(k - 2) * 16, -32, 0}, {16, 16});
            auto& image = star.Add<engine::Image>();
            image.sprite = "Map/UnFillStar";
            image.raycastTarget = false;
            star.SetActive(false);
        }
    }
    // The van comes after the street and the buttons so that it is drawn over them.
    BuildVan(w, map, scroll, strip);

    // The menu's video: a reward for a watched video.
    Object& video = ui::Button(w, screen, "LevelScreen_WV", {-490, -310, 0}, {260, 64}, "FREE REWARD", canvas,
                               VELMORRA_METHOD(MainMenu, LevelScreen_WatchVideo_Btn), {}, 24);
    // Makes room for the icon: the caption now runs from -76 to 124, and the icon ends at -80.
    // This relies on ui::Button naming its caption "Text".
    video.Child("Text")->SetLocalPosition({24, 0, 0});
    video.Child("Text")->Get<engine::RectTransform>()->size = {200, 64};
    Icon(w, video, "Icon", "Menu/Video", {-100, 0, 0}, {40, 40});
    hub.LevelScreen_WV = &video;
}

void BuildLevelPrompt(engine::World& w, Object& canvas, MainMenu& hub) {
    const Vec2 size{620, 470};
    Object& prompt =
        ClipPrompt(w, canvas, "LevelPlay_Prompt", size, "Level_play_prompt_In", "Level_play_prompt_out");
    // The contents go on the panel inside the prompt, while LevelDetailPrompt sits on the prompt
    // itself, which is also the target of the slot buttons below.
    Object& panel = PromptPanel(prompt);
    hub.LevelPlay_Prompt = &prompt;
    auto& detail = prompt.Add<LevelDetailPrompt>();

    // "LEVEL" and the number's digits.
    Label(w, panel, "Title", {-70, 180, 0}, {200, 56}, "LEVEL", 38);
    // Pointers to the prompt's own fields, so that one loop can both make the pictures and store
    // them. The digits stand at x = 60, 106 and 152.
    engine::Ref<engine::Image>* digits[] = {&detail.level_num1, &detail.level_num2, &detail.level_num3};
    for (int d = 0; d < 3; ++d)
        *digits[d] = &Icon(w, panel, "level_num" + std::to_string(d + 1), "Levels/0",
                           {60.0f + 46.0f * static_cast<float>(d), 180, 0}, {44, 44});

    engine::Ref<Object>* empty[] = {&detail.star_UF1, &detail.star_UF2, &detail.star_UF3};
    engine::Ref<Object>* won[] = {&detail.star_F1, &detail.star_F2, &detail.star_F3};
    // The empty and the won star of each pair share one place, at x = -80, 0 or 80, and both start
    // hidden, so whichever is switched on fills the same spot.
    for (int k = 0; k < 3; ++k) {
        const Vec3 place{-80.0f + 80.0f * static_cast<float>(k), 112, 0};
        *empty[k] =
            &Icon(w, panel, "Star_UF" + std::to_string(k + 1), "Menu/StarEmpty", place, {64, 64}, false)
                 .object();
        *won[k] =
            &Icon(w, panel, "Star_F" + std::to_string(k + 1), "HUD/Star", place, {64, 64}, false).object();
    }

    // How the level is judged, and its goal.
    struct Judge {
        const char* name;
        const char* sprite;
        const char* caption;
        engine::Ref<Object>* panel;
        engine::Ref<engine::Text>* text;
    };
    const Judge judges[] = {
        {"Customer_based", "Menu/Customers", "CUSTOMERS", &detail.Customer_based, &detail.CustomerText},
        {"Time_based", "Menu/Time", "SECONDS", &detail.Time_based, &detail.TimeText},
        {"CustomerLost_based", "Menu/CustomersLost", "MAY LEAVE", &detail.CustomerLost_based,
         &detail.CustomerLostText},
    };
    // The three boxes lie on the same spot and start hidden; two shown at once would cover each
    // other. The row of the table says which fields of the prompt receive the box and its number.
    for (const Judge& j : judges) {
        Object& box = Element(w, panel, j.name, {-130, 30, 0}, {250, 70}, false);
        Icon(w, box, "Icon", j.sprite, {-90, 0, 0}, {52, 52});
        *j.text = &Label(w, box, "Number", {-20, 0, 0}, {90, 56}, "", 34);
        Label(w, box, "Caption", {70, 0, 0}, {120, 40}, j.caption, 18);
        *j.panel = &box;
    }
    // The goal, centred in a rectangle that leaves a clear gap after the coin for the four digits of the
    // greatest goal.
    Object& goal = Element(w, panel, "GoalPanel", {150, 30, 0}, {240, 70});
    Label(w, goal, "Caption", {-75, 0, 0}, {90, 40}, "GOAL", 22);
    Icon(w, goal, "Coin", "HUD/Coin", {-14, 0, 0}, {40, 40});
    detail.Goal = &Label(w, goal, "Goal", {60, 0, 0}, {110, 56}, "", 32);

    // The premium slots and their dividers; the prompt places them by how many are offered.
    Object& row = Picture(w, panel, "Premium", "HUD/Notebook", {0, -70, 0}, {380, 90}).object();
    row.Get<engine::Image>()->raycastTarget = false;
    for (int k = 0; k < LevelDetailPrompt::kSlots; ++k) {
        LevelDetailPrompt::Primium& slot = detail.primium[static_cast<std::size_t>(k)];
        Object& box =
            Picture(w, row, "Slot_" + std::to_string(k + 1), "Menu/Slot", {0, 0, 0}, {62, 62}).object();
        // The slot's index, counted from 0, goes with the press and matches its entry in
        // detail.primium, although the object's name counts from 1.
        box.Add<engine::Button>().AddListener(prompt,
                                              VELMORRA_METHOD(LevelDetailPrompt, PreIngredientStore_btn), k);
        slot.Primium_Box = &box;
        slot.Primium_Image = &Icon(w, box, "Primium_Image", "", {0, 0, 0}, {40, 40});
        // The plus sign, the amount and the tick share the slot's lower right corner, so they are
        // alternatives and not meant to be seen together.
        slot.Plus_Sign = &Icon(w, box, "Plus_Sign", "Menu/Plus", {20, -20, 0}, {26, 26}, false).object();
        slot.Amount = &Label(w, box, "Amount", {20, -20, 0}, {30, 26}, "", 18);
        slot.Tick = &Icon(w, box, "Tick", "Menu/Tick", {20, -20, 0}, {26, 26}, false).object();
        box.SetActive(false);
    }
    engine::Ref<Object>* dividers[] = {&detail.divider1, &detail.divider2, &detail.divider3,
                                       &detail.divider4};
    for (int d = 0; d < 4; ++d)
        *dividers[d] =
            &Icon(w, row, "divider" + std::to_string(d + 1), "HUD/Divider", {0, 0, 0}, {3, 60}, false)
                 .object();
    Label(w, panel, "PremiumCaption", {0, -130, 0}, {400, 30}, "TAKE PREMIUM INGREDIENTS", 18);

    // Play and close are sent to the MainMenu by way of the canvas, unlike the slot buttons, which
    // go to the prompt.
    ui::Button(w, panel, "Play_Btn", {0, -190, 0}, {220, 68}, "PLAY", canvas,
               VELMORRA_METHOD(MainMenu, Play_Btn), {}, 32);
    ui::CloseButton(w, panel, size, canvas, VELMORRA_METHOD(MainMenu, LevelPlayPrompt_Close_Btn));
}

void BuildMachineUnlockSplash(engine::World& w, Object& canvas, MainMenu& hub) {
    Object& splash =
        Picture(w, canvas, "MachineUnlock_Splash", "HUD/Dim", {0, 0, 0}, kScreen, false).object();
    hub.MachineUnlock_Splash = &splash;
    // The splash's clip times its end; its panel grows in the while, over the whole dimmed screen.
    engine::AnimClip show;
    show.name = "MachineUnlock_Splash_In";
    show.length = 1.5f;
    // The event falls on the clip's last moment, and the panel's "Grow" clip below has the same
    // 1.5 seconds. Change the three times together, or the splash ends before the panel is full
    // size or lingers after it.
    show.events = {{1.5f, "StopAnimation"}};
    splash.Add<engine::Animation>().AddClip(show, true);
    auto& end = splash.Add<EventCall>();
    end.mainmenu = &hub;
    // The path spells out the object names given in BuildLevelScreen, so renaming one there breaks
    // the lookup. If the map has not been built, levels stays unset.
    if (Object* map = canvas.Find("LevelScreen/Panel/Screen/Levels")) end.levels = map->Get<Levels>();
    Object& panel = Picture(w, splash, "Panel", "HUD/Panel", {0, 0, 0}, {560, 400}).object();
    auto& grow = panel.Add<engine::Animation>();
    grow.AddClip(ScaleClip("Grow", 1.5f, 0.7f, 1), true);
    grow.playAutomatically = true;
    Label(w, panel, "Title", {0, 140, 0}, {480, 56}, "NEW MACHINE UNLOCKED!", 34);
    // The picture and the text are left blank here and handed to the menu, since the machine
    // differs from one unlock to the next.
    hub.SplashMachine_img = &Icon(w, panel, "Machine_Image", "", {0, 10, 0}, {120, 100});
    hub.SplashMachine_Text = &Label(w, panel, "Machine_Text", {0, -130, 0}, {480, 56}, "", 34);
}

}  // namespace screens
