#include "screens/KitchenHud.h"

#include <string>
#include <string_view>
#include <utility>

#include "ads/VideoAdCalling.h"
#include "data/LevelSetup.h"
#include "kitchen/AccessVariables.h"
#include "level/LoadingScreenGamePlay.h"
#include "level/UIManager.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/HudLayout.h"
#include "screens/KitchenRecipeBoard.h"
#include "screens/UiParts.h"

namespace screens {
namespace {

using namespace ui;

constexpr float kCompleteClipSeconds = 0.6f;
// The star bar's track under its fill, and a star's place before it is won: dim.
constexpr engine::Color kTrackTint{0.25f, 0.22f, 0.2f, 0.55f};
constexpr engine::Color kStarPlaceTint{0.35f, 0.35f, 0.35f, 0.45f};

// A button whose press calls the HUD's handler of that name.
Object& HudButton(engine::World& w, Object& parent, std::string name, Vec3 place, std::string caption,
                  Object& hud, engine::MethodName handler, Vec2 size = {180, 64}) {
    return ui::Button(w, parent, std::move(name), place, size, std::move(caption), hud, handler);
}

// A prompt of the HUD: its panel opens and closes with the level details' clips.
Object& HudPrompt(engine::World& w, Object& canvas, std::string_view name, Vec2 size) {
    return ClipPrompt(w, canvas, name, size, "Level_Details_Prompt_in", "Level_Details_Prompt_out",
                      kClipSeconds);
}

// The notebook the level's goal is written on.
engine::Animator& Notebook(engine::World& w, Object& panel, float y) {
    Object& o = Picture(w, panel, "Notebook_Prompt", "HUD/Notebook", {0, y, 0}, {420, 90}).object();
    auto& animator = o.Add<engine::Animator>();
    animator.AddState(ScaleClip("In", kClipSeconds, 0.8f, 1));
    animator.AddState(ScaleClip("Out", kClipSeconds, 1, 0.8f));
    return animator;
}

// The goal, on the notebook: the words wrap within it.
engine::Text& Goal(engine::World& w, Object& panel, float y) {
    return Label(w, panel, "Earn_coin", {0, y, 0}, {400, 84}, "", 32);
}

// The icon of a level's finish mode, the thing its figure counts; none for a level without one.
const char* ModeIcon(level_table::LevelFinish mode) {
    switch (mode) {
        case level_table::LevelFinish::Total_Customer_Based:
            return "HUD/Customers";
        case level_table::LevelFinish::Time_Based:
            return "HUD/Clock";
        case level_table::LevelFinish::Customer_Lost_Based:
            return "HUD/LostCustomers";
        case level_table::LevelFinish::Null:
            break;
    }
    return nullptr;
}

// The three finish-mode sub-panels of a task prompt, hidden, each with its figure's label first: the
// mode's icon with the figure beside it, the two centred together.
void ModePanels(engine::World& w, Object& panel, float y, engine::Ref<Object>& cust,
                engine::Ref<Object>& time, engine::Ref<Object>& lost) {
    const std::pair<const char*, level_table::LevelFinish> modes[] = {
        {"Cust_based", level_table::LevelFinish::Total_Customer_Based},
        {"Time_based", level_table::LevelFinish::Time_Based},
        {"Cust_Lost_based", level_table::LevelFinish::Customer_Lost_Based}};
    engine::Ref<Object>* fields[] = {&cust, &time, &lost};
    for (int k = 0; k < 3; ++k) {
        Object& mode =
            Picture(w, panel, modes[k].first, ModeIcon(modes[k].second), {-45, y, 0}, {64, 64}, false)
                .object();
        Label(w, mode, "Value", {90, 0, 0}, {110, 60}, "", 36);
        *fields[k] = &mode;
    }
}

// The counter of a level that counts its customers still to come or its time left, in the place of the
// level's figure on the plate: once the counter shows (as play begins), the figure, which it counts
// down from, gives way to it for the rest of the level.
class InPlaceOfTheFigure : public engine::Behaviour<InPlaceOfTheFigure> {
public:
    engine::Ref<Object> figure;
    void OnEnable() override {
        if (figure) figure->SetActive(false);
    }
};

// A figure of the plate: white on the dark plate over any kitchen floor.
void PlaceFigure(engine::Text& label, Object& parent, Vec3 place, Vec2 size) {
    label.object().SetParent(&parent, false);
    label.object().SetLocalPosition(place);
    label.object().Require<engine::RectTransform>().size = size;
    label.fontSize = hud_layout::kDetailsFontSize;
    label.color = engine::Color::white();
    label.outline = true;
}

// The level's plate: the icon of the level's finish mode, the level's figure (or the counter that takes
// its place), the goal after its caption.
void BuildGameDetails(engine::World& w, Object& details, UIManager& hud) {
    namespace at = hud_layout;
    details.SetLocalPosition(at::kGameDetails);
    details.Require<engine::RectTransform>().size = at::kGameDetailsSize;
    auto& plate = Icon(w, details, "Plate", "HUD/Panel", {0, 0, 0}, at::kDetailsPlateSize);
    plate.object().SetAsFirstSibling();  // under the labels

    const LevelSetup* row = LevelSetup::Row(AccessVariables::LevelValue);
    const char* modeIcon = ModeIcon(row ? row->Level_Finish : level_table::LevelFinish::Null);
    if (modeIcon) Icon(w, details, "ModeIcon", modeIcon, at::kFigureIcon, at::kFigureIconSize);
    Label(w, details, "GoalCaption", at::kGoalCaption, at::kGoalCaptionSize, "GOAL",
          at::kGoalCaptionFontSize);
    if (hud.TotalCust_Text) PlaceFigure(*hud.TotalCust_Text, details, at::kFigure, at::kFigureSize);
    if (hud.Gaol_Text) PlaceFigure(*hud.Gaol_Text, details, at::kGoal, at::kGoalSize);

    // The customers still to come and the time left, each shown by the level that counts it.
    const struct {
        const char* name;
        const char* label;
        const char* initial;
        engine::Ref<Object>* group;
        engine::Ref<engine::Text>* text;
    } counters[] = {{"LevelCustomer", "RemainingCust_Text", "", &hud.LevelCustomer, &hud.RemainingCust_Text},
                    {"LevelTimer", "LevelTimer_text", "00:00", &hud.LevelTimer, &hud.LevelTimer_text}};
    for (const auto& c : counters) {
        Object& counter = Element(w, details, c.name, at::kFigure, at::kFigureSize, false);
        if (hud.TotalCust_Text) counter.Add<InPlaceOfTheFigure>().figure = &hud.TotalCust_Text->object();
        if (!*c.text) *c.text = &Label(w, counter, c.label, {0, 0, 0}, at::kFigureSize, c.initial);
        PlaceFigure(**c.text, counter, {0, 0, 0}, at::kFigureSize);
        *c.group = &counter;
    }
}

void BuildTopBar(engine::World& w, Object& canvas, UIManager& hud) {
    namespace at = hud_layout;
    Object& hudObject = canvas;
    if (!hud.GameDetails) hud.GameDetails = canvas.Child("GameDetails");
    if (hud.GameDetails) BuildGameDetails(w, *hud.GameDetails, hud);

    Object& coinPlate =
        Icon(w, canvas, "CoinPlate", "HUD/Panel", at::kCoinPlate, at::kCoinPlateSize).object();
    if (!hud.Coin_Image)
        hud.Coin_Image =
            &Icon(w, canvas, "Coin_Image", "HUD/Coin", at::kCoinIcon, {at::kTopIcon, at::kTopIcon});
    if (!hud.Total_Coin_Text)
        hud.Total_Coin_Text = &Label(w, canvas, "Total_Coin_Text", at::kCoinLabel, at::kCoinLabelSize, "0");
    // Under the coin counter, made before it or not.
    coinPlate.SetSiblingIndex(std::min(
        coinPlate.siblingIndex(),
        std::min(hud.Coin_Image->object().siblingIndex(), hud.Total_Coin_Text->object().siblingIndex())));
    // The coins read white on their plate.
    hud.Total_Coin_Text->color = engine::Color::white();
    hud.Total_Coin_Text->outline = true;

    // The star bar: its dark track, the three stars' places along it, and the bar that fills over them
    // with the earnings (so that a part-filled bar reads as one, not as a lone yellow patch).
    Icon(w, canvas, "StarBarTrack", "HUD/StarBar", at::kStarBar, at::kStarBarSize).color = kTrackTint;
    Object& places = Element(w, canvas, "StarPlaces", at::kStarBar, at::kStarBarSize);
    const float starX[] = {-43, 42, 127};
    for (int k = 0; k < 3; ++k)
        Icon(w, places, "Place" + std::to_string(k + 1), "HUD/Star", {starX[k], 0, 0},
             {at::kStarSide, at::kStarSide})
            .color = kStarPlaceTint;
    auto& bar = Icon(w, canvas, "fill_bar", "HUD/StarBar", at::kStarBar, at::kStarBarSize);
    bar.fillMethod = engine::Image::Fill::Horizontal;
    hud.fill_bar = &bar;
    engine::Ref<Object>* stars[] = {&hud.star1, &hud.star2, &hud.star3};
    for (int k = 0; k < 3; ++k)
        *stars[k] = &Icon(w, bar.object(), "star" + std::to_string(k + 1), "HUD/Star", {starX[k], 0, 0},
                          {at::kStarSide, at::kStarSide}, false)
                         .object();

    // The combo bar, with the coin that flies from it to the coin counter.
    Object& combo = Element(w, canvas, "ComboPrompt", at::kCombo, at::kComboSize, false);
    hud.ComboPrompt = &combo;
    auto& comboBar = Icon(w, combo, "Combo_Bar", "HUD/ComboBar", {0, -12, 0}, {220, 16});
    comboBar.fillMethod = engine::Image::Fill::Horizontal;
    comboBar.SetFillAmount(0);
    hud.Combo_Bar = &comboBar;
    hud.Combo_Customer_Text = &Label(w, combo, "Combo_Customer_Text", {0, 14, 0}, {120, 32}, "0", 24);
    hud.combo_coin = &Icon(w, combo, "combo_coin", "HUD/Coin", {16, 34, 0}, {40, 40}, false);

    hud.Pause_btn = &HudButton(w, canvas, "Pause_btn", at::kPauseButton, "II", hudObject,
                               VELMORRA_METHOD(UIManager, Pause_Btn), at::kPauseButtonSize);
    // The booster prompt binds the booster button's press.
    Object& booster =
        Picture(w, canvas, "Booster_Btn_Image", "HUD/Booster", at::kBoosterButton, at::kBoosterButtonSize)
            .object();
    booster.Add<engine::Button>();
    hud.Booster_Btn_Image = &booster;
}

void BuildTaskPrompts(engine::World& w, Object& canvas, UIManager& hud) {
    {
        Object& prompt = HudPrompt(w, canvas, "LevelTask_Prompt", {640, 440});
        Object& panel = *prompt.GetChild(0);
        UIManager::LevelTask& task = hud.LevelTask_Prompt;
        task.Level_Task_Prompt = &prompt;
        task.Notebook_Prompt = &Notebook(w, panel, 130);
        task.Earn_coin = &Goal(w, panel, 130);
        ModePanels(w, panel, 30, task.Cust_based, task.Time_based, task.Cust_Lost_based);
        // The premium ingredients in a row, half as large again as the level places them.
        Object& premium = Element(w, panel, "Premium_Ingredien", {0, -75, 0}, {400, 80});
        premium.SetLocalScale({1.5f, 1.5f, 1});
        task.Premium_Ingredien = &premium;
        engine::Ref<engine::Image>* icons[] = {&task.Premium_Ingredient_1, &task.Premium_Ingredient_2,
                                               &task.Premium_Ingredient_3, &task.Premium_Ingredient_4,
                                               &task.Premium_Ingredient_5};
        for (int k = 0; k < 5; ++k)
            *icons[k] = &Picture(w, premium, "Premium_Ingredient_" + std::to_string(k + 1), "", {0, 0, 0},
                                 {100, 100}, false);
        engine::Ref<engine::Image>* dividers[] = {&task.divider_1, &task.divider_2, &task.divider_3,
                                                  &task.divider_4};
        // The level places each divider by a point below its foot: from there it rises between the icons.
        for (int k = 0; k < 4; ++k) {
            *dividers[k] = &Picture(w, premium, "divider_" + std::to_string(k + 1), "HUD/Divider", {0, 0, 0},
                                    {3, 48}, false);
            (*dividers[k])->object().Require<engine::RectTransform>().pivot = {0.5f, -0.36f};
        }
        HudButton(w, panel, "Play_Btn", {0, -175, 0}, "PLAY", canvas,
                  VELMORRA_METHOD(UIManager, Level_Task_Close));
    }
    {
        Object& prompt = HudPrompt(w, canvas, "LevelTask_Prompt2", {640, 380});
        Object& panel = *prompt.GetChild(0);
        UIManager::LevelTask2& task = hud.LevelTask_Prompt2;
        task.Level_Task_Prompt2 = &prompt;
        task.Notebook_Prompt = &Notebook(w, panel, 95);
        task.Earn_coin = &Goal(w, panel, 95);
        ModePanels(w, panel, -10, task.Cust_based, task.Time_based, task.Cust_Lost_based);
        HudButton(w, panel, "Play_Btn", {0, -125, 0}, "PLAY", canvas,
                  VELMORRA_METHOD(UIManager, Level_Task2_Close));
    }
}

void BuildPauseAndOffer(engine::World& w, Object& canvas, UIManager& hud) {
    Object& pause = HudPrompt(w, canvas, "Pause_Prompt", {420, 320});
    hud.Pause_Prompt = &pause;
    Object& pausePanel = *pause.GetChild(0);
    Label(w, pausePanel, "Title", {0, 100, 0}, {360, 56}, "PAUSED", 40);
    HudButton(w, pausePanel, "Resume_Btn", {0, 10, 0}, "RESUME", canvas,
              VELMORRA_METHOD(UIManager, Resume_Btn));
    HudButton(w, pausePanel, "MainMenu_Btn", {0, -80, 0}, "MENU", canvas,
              VELMORRA_METHOD(UIManager, mainMenu_Btn));

    Object& offer = HudPrompt(w, canvas, "WatchVideo_Prompt", {480, 340});
    hud.WatchVideo_Prompt = &offer;
    Object& offerPanel = *offer.GetChild(0);
    hud.WV_Text = &Label(w, offerPanel, "WV_Text", {0, 70, 0}, {420, 100}, "", 34);
    HudButton(w, offerPanel, "WatchVideo_Btn", {-100, -90, 0}, "WATCH", canvas,
              VELMORRA_METHOD(UIManager, LevelFailed_WatchVideo_Btn));
    HudButton(w, offerPanel, "No_Btn", {100, -90, 0}, "NO", canvas,
              VELMORRA_METHOD(UIManager, LevelFailed_WatchVideo_No_Btn));
}

void BuildFailedPanel(engine::World& w, Object& canvas, UIManager& hud) {
    Object& failed = HudPrompt(w, canvas, "LevelFailed", {640, 460});
    hud.LevelFailed = &failed;
    Object& panel = *failed.GetChild(0);
    Label(w, panel, "Title", {0, 180, 0}, {500, 56}, "LEVEL FAILED", 44);
    Label(w, panel, "LevelCaption", {-60, 110, 0}, {160, 44}, "LEVEL", 30);
    hud.levelFailed_played = &Label(w, panel, "levelFailed_played", {60, 110, 0}, {100, 44}, "", 30);
    Picture(w, panel, "Coin", "HUD/Coin", {-50, 40, 0}, {44, 44});
    hud.LevelFailed_score_Text = &Label(w, panel, "LevelFailed_score_Text", {40, 40, 0}, {160, 44}, "", 34);
    hud.levelFailed_Hint = &Label(w, panel, "levelFailed_Hint", {0, -50, 0}, {560, 110}, "", 24);
    HudButton(w, panel, "Replay_Btn", {-110, -170, 0}, "REPLAY", canvas,
              VELMORRA_METHOD(UIManager, Replay_Btn));
    HudButton(w, panel, "MainMenu_Btn", {110, -170, 0}, "MENU", canvas,
              VELMORRA_METHOD(UIManager, mainMenu_Btn));
}

void BuildCompletePanel(engine::World& w, Object& canvas, UIManager& hud) {
    Object& complete = ClipPrompt(w, canvas, "LevelComplete", {760, 640}, "LevelComplete_Prompt_In",
                                  "LevelComplete_Prompt_out", kCompleteClipSeconds, 0.4f);
    hud.LevelComplete = &complete;
    Object& panel = ui::PromptPanel(complete);
    panel.Require<engine::Animation>().playAutomatically = true;

    // The title on one line, "LEVEL COMPLETE", with a burst of confetti on either side; the level's
    // number under it.
    constexpr float kTitleY = 262;
    hud.LevelComplete_Text1 =
        &Label(w, panel, "LevelComplete_Text1", {-125, kTitleY, 0}, {150, 56}, "LEVEL", 44).object();
    hud.LevelComplete_Text2 =
        &Label(w, panel, "LevelComplete_Text2", {74, kTitleY, 0}, {250, 56}, "COMPLETE", 44).object();
    Object& confetti =
        Element(w, panel, "LevelComplete_Particle_Onetime", {0, kTitleY - 12, 0}, {740, 120}, false);
    for (const auto& [side, x] : {std::pair{"Left", -290.0f}, std::pair{"Right", 290.0f}})
        Icon(w, confetti, side, "HUD/Confetti", {x, 0, 0}, {150, 110});
    hud.LevelComplete_Particle_Onetime = &confetti;
    Object& number = Element(w, panel, "LevelNumber", {0, 205, 0}, {200, 44});
    hud.levelComplete_played = &Label(w, number, "levelComplete_played", {0, 0, 0}, {120, 44}, "", 34);

    const std::pair<const char*, const char*> rows[] = {{"LevelComplete_Earning", "EARNING"},
                                                        {"LevelComplete_Tips", "TIPS"},
                                                        {"LevelComplete_Combo", "COMBO"},
                                                        {"LevelComplete_TotalEarning", "TOTAL"}};
    const char* labels[] = {"LevelComplete_score_Text", "Tip", "ComboText", "TotalEarning"};
    engine::Ref<Object>* rowFields[] = {&hud.LevelComplete_Earning, &hud.LevelComplete_Tips,
                                        &hud.LevelComplete_Combo, &hud.LevelComplete_TotalEarning};
    engine::Ref<engine::Text>* labelFields[] = {&hud.LevelComplete_score_Text, &hud.Tip, &hud.ComboText,
                                                &hud.TotalEarning};
    for (int k = 0; k < 4; ++k) {
        Object& row =
            Element(w, panel, rows[k].first, {0, 140 - 42.0f * static_cast<float>(k), 0}, {440, 40});
        Label(w, row, "Caption", {-110, 0, 0}, {200, 40}, rows[k].second, 28);
        *labelFields[k] = &Label(w, row, labels[k], {110, 0, 0}, {200, 40}, "0", 28);
        *rowFields[k] = &row;
    }

    // The stars, each with its sparkle, and the sparkles that go on along their row.
    constexpr float kStarsY = -57;
    const char* starNames[] = {"LevelComplete_Star_1", "LevelComplete_Star_2", "LevelComplete_Star_3"};
    const char* starParticles[] = {"LevelComplete_Particle_Star_1", "LevelComplete_Particle_Star_2",
                                   "LevelComplete_Particle_Star_3"};
    engine::Ref<Object>* starFields[] = {&hud.LevelComplete_Star_1, &hud.LevelComplete_Star_2,
                                         &hud.LevelComplete_Star_3};
    engine::Ref<Object>* particleFields[] = {&hud.LevelComplete_Particle_Star_1,
                                             &hud.LevelComplete_Particle_Star_2,
                                             &hud.LevelComplete_Particle_Star_3};
    for (int k = 0; k < 3; ++k) {
        const Vec3 place{-110.0f + 110.0f * static_cast<float>(k), kStarsY, 0};
        *starFields[k] = &Picture(w, panel, starNames[k], "HUD/Star", place, {80, 80}, false).object();
        *particleFields[k] =
            &Icon(w, panel, starParticles[k], "HUD/Sparkle", place, {100, 96}, false).object();
    }
    hud.LevelComplete_Particle_Continue =
        &Icon(w, panel, "LevelComplete_Particle_Continue", "HUD/Sparkle", {0, kStarsY, 0}, {740, 84}, false)
             .object();

    // The reward cards and the dividers between them; a card's sparkle plays about its icon, above the
    // amount.
    Object& cards = Element(w, panel, "Cards", {0, -165, 0}, {700, 110});
    for (int k = 0; k < 5; ++k) {
        UIManager::AchivCard& slot = hud.achivcard[static_cast<std::size_t>(k)];
        Object& card =
            Picture(w, cards, "Card_" + std::to_string(k + 1), "HUD/Card", {0, 0, 0}, {64, 96}, false)
                .object();
        slot.Card = &card;
        slot.CardIcon = &Picture(w, card, "CardIcon", "", {0, 10, 0}, {100, 100});
        slot.cardAmount = &Label(w, card, "cardAmount", {0, -32, 0}, {60, 28}, "", 22);
        slot.CardParticle =
            &Icon(w, card, "CardParticle", "HUD/Sparkle", {0, 16, 0}, {64, 56}, false).object();
    }
    for (int k = 0; k < 4; ++k)
        hud.divider[static_cast<std::size_t>(k)].div =
            &Picture(w, cards, "Divider_" + std::to_string(k + 1), "HUD/Divider", {0, 0, 0}, {4, 80}, false);

    hud.LevelComplete_Next_Btn = &HudButton(w, panel, "LevelComplete_Next_Btn", {190, -272, 0}, "NEXT",
                                            canvas, VELMORRA_METHOD(UIManager, NextLevel_Btn));
    hud.LevelComplete_Replay_Btn = &HudButton(w, panel, "LevelComplete_Replay_Btn", {0, -272, 0}, "REPLAY",
                                              canvas, VELMORRA_METHOD(UIManager, Replay_Btn));
    HudButton(w, panel, "LevelComplete_Home_Btn", {-190, -272, 0}, "HOME", canvas,
              VELMORRA_METHOD(UIManager, Home_Btn));
    hud.LevelComplete_WV = &HudButton(w, panel, "LevelComplete_WV", {290, 98, 0}, "+10%", canvas,
                                      VELMORRA_METHOD(UIManager, LevelComplete_WatchVideo_Btn), {120, 64});
}

void BuildLoadingScreen(engine::World& w, Object& canvas, UIManager& hud) {
    Object& screen = Picture(w, canvas, "Loading_Screen", "HUD/Loading", {0, 0, 0}, kScreen, false).object();
    hud.Loading_Screen = &screen;
    auto& loading = screen.Add<LoadingScreenGamePlay>();
    auto& bar = Picture(w, screen, "Bar", "HUD/LoadingBar", {0, -220, 0}, {640, 28});
    bar.fillMethod = engine::Image::Fill::Horizontal;
    loading.Bar = &bar;
    loading.LoadingText = &Label(w, screen, "LoadingText", {0, -150, 0}, {1000, 60}, "", 30);
}

}  // namespace

void BuildHud(engine::World& w) {
    Object* canvas = w.Find("Canvas");
    UIManager* hud = canvas ? canvas->Get<UIManager>() : nullptr;
    if (hud == nullptr) engine::Fail("the HUD needs its UIManager on \"Canvas\"");
    if (hud->LevelTask_Prompt.Level_Task_Prompt) return;
    // The level's rewarded-video caller sits beside the HUD.
    if (canvas->Get<VideoAdCalling>() == nullptr) canvas->Add<VideoAdCalling>();
    BuildTopBar(w, *canvas, *hud);
    BuildRecipeBoard(w);
    BuildTaskPrompts(w, *canvas, *hud);
    BuildPauseAndOffer(w, *canvas, *hud);
    BuildFailedPanel(w, *canvas, *hud);
    BuildCompletePanel(w, *canvas, *hud);
    BuildLoadingScreen(w, *canvas, *hud);
}

}  // namespace screens
