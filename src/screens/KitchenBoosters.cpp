/*
 * Builds the booster part of the kitchen's HUD on the existing canvas: the panel with its rows,
 * the prompt for a failed purchase, the icons of running boosters and the flying icons. The
 * builders store what they make in UIManager and BoosterHandler, which work on the objects through
 * those references. Presses go to the canvas for UIManager's methods and to the panel's root for
 * BoosterHandler's. BuildBoosters makes just the pieces whose references are still empty, so
 * calling it again adds no duplicates.
 */
#include "screens/KitchenBoosters.h"

#include <array>
#include <string>
#include <utility>

#include "level/BoosterHandler.h"
#include "level/UIManager.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/HudLayout.h"
#include "screens/UiParts.h"

namespace screens {
namespace {

using namespace ui;

// A button whose press calls the receiver's method of that name, with the argument.
Object& NamedButton(engine::World& w, Object& parent, std::string name, Vec3 place, Vec2 size,
                    std::string caption, Object& receiver, engine::MethodName method, engine::Arg arg = {}) {
    return ui::Button(w, parent, std::move(name), place, size, std::move(caption), receiver, method,
                      std::move(arg), 24);
}

// One booster of the panel: its row's object name, caption, picture, info handler and currency.
struct BoosterLook {
    // Also stored as the row's Booster_Name, so changing it changes more than the object's name.
    const char* name;
    const char* caption;
    const char* sprite;
    engine::MethodName info;
    // Picks the currency sign only; the price text starts empty.
    bool pricedInCaps;
};
// This order sets the panel's columns and the order of BoosterPurchase_Prompt. The positions in
// rowX and the icon list in BuildFlyIns go by the same index, so a new booster needs an entry in
// all three.
const std::array<BoosterLook, BoosterHandler::kRows> kLooks = {{
    {"NeverBurn", "NEVER BURN", "Boosters/Boosters_1002", VELMORRA_METHOD(BoosterHandler, NeverBurn_Info_Btn),
     false},
    {"DoubleProfit", "DOUBLE PROFIT", "Boosters/Boosters_1004",
     VELMORRA_METHOD(BoosterHandler, DoubleProfit_Info_Btn), false},
    {"FastCooking", "FAST COOKING", "Boosters/Boosters_1003",
     VELMORRA_METHOD(BoosterHandler, FastCooking_Info_Btn), false},
    {"InstantServe", "INSTANT SERVE", "Boosters/Boosters_1001",
     VELMORRA_METHOD(BoosterHandler, InstantServe_Info_Btn), true},
}};

// One row: a card that opens the row when tapped, with its icon, name, stock and info button, and the
// hidden sub-panel with the price and the buy and use buttons. Each button passes the row.
BoosterHandler::BoosterPuechasePrompt BuildRow(engine::World& w, Object& panel, Object& receiver,
                                               const BoosterLook& look, float x) {
    BoosterHandler::BoosterPuechasePrompt row;
    Object& card = Picture(w, panel, look.name, "HUD/Card", {x, -30, 0}, {200, 380}).object();
    // The card is both the argument of the press and the row's Booster_Prompt, which lets the
    // handler tell which row was meant.
    card.Add<engine::Button>().AddListener(receiver, VELMORRA_METHOD(BoosterHandler, BoosterOpen_btn), &card);
    row.Booster_Prompt = &card;
    row.Booster_Name = look.name;
    Icon(w, card, "Icon", look.sprite, {0, 120, 0}, {96, 96});
    Label(w, card, "Name", {0, 55, 0}, {190, 36}, look.caption, 22);
    row.Avialable_Booster_Text = &Label(w, card, "Avialable_Booster_Text", {0, 15, 0}, {120, 40}, "0", 30);
    NamedButton(w, card, "Info_Btn", {72, 160, 0}, {40, 40}, "i", receiver, look.info);

    Object& sub = Element(w, card, "SubPrompt", {0, -110, 0}, {190, 140}, false);
    row.SubPrompt = &sub;
    if (look.pricedInCaps)
        Label(w, sub, "Currency", {-45, 35, 0}, {80, 36}, "CAPS", 20);
    else
        Icon(w, sub, "Currency", "HUD/Coin", {-45, 35, 0}, {36, 36});
    row.Booster_Price = &Label(w, sub, "Booster_Price", {30, 35, 0}, {100, 36}, "", 26);
    // Buy and use lie on the same spot at the same size, so only one of them should show at a
    // time.
    row.Buy_btn = &NamedButton(w, sub, "Buy_btn", {0, -25, 0}, {150, 52}, "BUY", receiver,
                               VELMORRA_METHOD(BoosterHandler, BoosterBuy_btn), &card);
    row.Use_btn = &NamedButton(w, sub, "Use_btn", {0, -25, 0}, {150, 52}, "USE", receiver,
                               VELMORRA_METHOD(BoosterHandler, BoosterUse_btn), &card);
    return row;
}

// Puts the handler on the prompt's root, not on the inner panel, because the rows and the info
// prompt send their presses to the root.
void BuildPanel(engine::World& w, Object& canvas, UIManager& hud) {
    Object& root = ui::Prompt(w, canvas, "Booster_Prompt", {900, 560}, "Panel", kScreen);
    Object& panel = ui::PromptPanel(root);
    auto& handler = root.Add<BoosterHandler>();
    hud.Booster_Prompt = &root;

    Label(w, panel, "Title", {0, 235, 0}, {400, 56}, "BOOSTERS", 40);
    Icon(w, panel, "Coin", "HUD/Coin", {-400, 235, 0}, {40, 40});
    handler.TotalCoins = &Label(w, panel, "TotalCoins", {-320, 235, 0}, {120, 40}, "0", 28);
    Label(w, panel, "Caps", {220, 235, 0}, {80, 40}, "CAPS", 22);
    handler.TotalGems = &Label(w, panel, "TotalGems", {290, 235, 0}, {80, 40}, "0", 28);
    // Closing the whole panel is UIManager's method, so this press goes to the canvas, while the
    // info's OK button below goes to the root.
    NamedButton(w, panel, "Close_Btn", {410, 240, 0}, {56, 56}, "X", canvas,
                VELMORRA_METHOD(UIManager, Booster_Prompt_Close));

    // Cards 200 wide at steps of 220 leave gaps of 20 and reach from -430 to 430, which the info
    // prompt, 880 wide, covers from -440 to 440.
    const float rowX[] = {-330, -110, 110, 330};
    for (int k = 0; k < BoosterHandler::kRows; ++k)
        handler.BoosterPurchase_Prompt.push_back(
            BuildRow(w, panel, root, kLooks[static_cast<std::size_t>(k)], rowX[k]));

    // A booster's info, over the whole row of cards.
    Object& info =
        Picture(w, panel, "Info_Prompt", ui::kPromptPanel, {0, -30, 0}, {880, 400}, false).object();
    handler.Info_Prompt = &info;
    handler.Info_Title = &Label(w, info, "Info_Title", {0, 120, 0}, {600, 56}, "", 36);
    handler.Info_Msg = &Label(w, info, "Info_Msg", {0, 15, 0}, {640, 120}, "", 28);
    NamedButton(w, info, "Close_Btn", {0, -120, 0}, {180, 60}, "OK", root,
                VELMORRA_METHOD(BoosterHandler, InfoPrompt_Close));
}

void BuildPurchaseFail(engine::World& w, Object& canvas, UIManager& hud) {
    Object& root = ui::ClipPrompt(w, canvas, "PurchaseFail_prompt", {540, 320}, "Purchase_fail_in",
                                  "Level_Details_Prompt_out");
    hud.PurchaseFail_prompt = &root;
    Object& panel = ui::PromptPanel(root);
    Label(w, panel, "Title", {0, 110, 0}, {480, 50}, "NOT ENOUGH", 36);
    Label(w, panel, "Msg", {0, 35, 0}, {480, 90}, "You need more coins or caps\nfor this booster.", 24);

    // The watch-video button reaches the panel's handler even while the panel itself is hidden.
    Object& watch =
        Picture(w, panel, "WatchVideo_Btn_Image", "HUD/Button", {-120, -95, 0}, {210, 64}).object();
    // Empty when the HUD has no booster panel or the panel has no handler. The prompt is built all
    // the same, and each press tests the reference again.
    engine::Ref<BoosterHandler> handler =
        hud.Booster_Prompt ? hud.Booster_Prompt->Get<BoosterHandler>() : nullptr;
    watch.Add<engine::Button>().AddListener([handler] {
        if (engine::Present(handler, "WatchVideo_Btn_Image", "BoosterHandler")) handler->WatchVideo_Btn();
    });
    Label(w, watch, "Text", {0, 0, 0}, {210, 64}, "WATCH VIDEO", 22);
    // The link goes both ways: the button calls the handler, and the handler gets hold of the
    // button's object.
    if (handler) handler->WatchVideo_Btn_Image = &watch;
    NamedButton(w, panel, "Close_Btn", {120, -95, 0}, {180, 64}, "CLOSE", canvas,
                VELMORRA_METHOD(UIManager, Booster_PurchaseFail_Close));
}

// The icons of the running boosters, at the left edge; the Fast Cooking icon's first child shows the
// time left. Icons the HUD already has are kept.
void BuildActiveIcons(engine::World& w, Object& canvas, UIManager& hud) {
    namespace at = hud_layout;
    // The group and each icon are tested on their own, so a HUD that has some of them gets just
    // the others.
    if (!hud.BoosterActive_Prompt)
        hud.BoosterActive_Prompt =
            &Element(w, canvas, "BoosterActive_Prompt", at::kActiveBoosters, at::kActiveBoostersSize, false);
    Object& group = *hud.BoosterActive_Prompt;
    // The four icons are centred on the group: a step of 74 puts them at 111, 37, -37 and -111,
    // which with icons 64 high takes 286 of the group's 300.
    const float step = at::kActiveBoosterStep;
    if (!hud.NeverBurn_Active)
        hud.NeverBurn_Active = &Icon(w, group, "NeverBurn_Active", "Boosters/Boosters_1002",
                                     {0, 1.5f * step, 0}, {64, 64}, false)
                                    .object();
    if (!hud.DoubleProfit_Active)
        hud.DoubleProfit_Active = &Icon(w, group, "DoubleProfit_Active", "Boosters/Boosters_1004",
                                        {0, 0.5f * step, 0}, {64, 64}, false)
                                       .object();
    if (!hud.FastCooking_Active) {
        Object& fast = Icon(w, group, "FastCooking_Active", "Boosters/Boosters_1003", {0, -0.5f * step, 0},
                            {64, 64}, false)
                           .object();
        // Lies from -40 to -32, right under the icon's lower edge and inside the gap of 10 before
        // the next icon. It has to stay the first child, so anything else put on the icon goes
        // after it.
        auto& left = Icon(w, fast, "TimeLeft", "HUD/ComboBar", {0, -36, 0}, {60, 8});
        left.fillMethod = engine::Image::Fill::Horizontal;
        hud.FastCooking_Active = &fast;
    }
    if (!hud.InstaneServe_Active)
        hud.InstaneServe_Active =
            &Icon(w, group, "InstaneServe_Active", "HUD/InstantServe", {0, -1.5f * step, 0}, {64, 64}, false)
                 .object();
}

// The flying icons, over everything else of the boosters.
void BuildFlyIns(engine::World& w, Object& canvas, UIManager& hud) {
    UIManager::BoosterAnimation& fly = hud.Booster_Animation;
    Object& group = Element(w, canvas, "BoosterAnimation_Prompt", {0, 0, 0}, kScreen);
    fly.BoosterAnimation_Prompt = &group;
    // Pairs each object name with the member that will hold the icon, so that one loop can fill
    // all four. Entry k takes its picture from kLooks[k]; a different order here would show the
    // wrong booster.
    const std::pair<const char*, engine::Ref<Object> UIManager::BoosterAnimation::*> icons[] = {
        {"NeverBurn_Move", &UIManager::BoosterAnimation::NeverBurn_Move},
        {"DoubleProfit_Move", &UIManager::BoosterAnimation::DoubleProfit_Move},
        {"FaseCooking_Move", &UIManager::BoosterAnimation::FaseCooking_Move},
        {"InstantServe_Move", &UIManager::BoosterAnimation::InstantServe_Move},
    };
    for (std::size_t k = 0; k < kLooks.size(); ++k)
        fly.*(icons[k].second) =
            &Icon(w, group, icons[k].first, kLooks[k].sprite, {0, 0, 0}, {96, 96}, false).object();
}

}  // namespace

void BuildBoosters(engine::World& w) {
    Object* canvas = w.Find("Canvas");
    UIManager* hud = canvas ? canvas->Get<UIManager>() : nullptr;
    if (hud == nullptr) engine::Fail("the boosters need the HUD on \"Canvas\"");
    // The panel comes before the purchase prompt, which looks up the handler through
    // hud->Booster_Prompt while it is being built.
    if (!hud->Booster_Prompt) BuildPanel(w, *canvas, *hud);
    if (!hud->PurchaseFail_prompt) BuildPurchaseFail(w, *canvas, *hud);
    BuildActiveIcons(w, *canvas, *hud);
    if (!hud->Booster_Animation.BoosterAnimation_Prompt) BuildFlyIns(w, *canvas, *hud);
    // Wired only while the button has no listener, since a second one would run Booster_Btn twice
    // for one press.
    if (hud->Booster_Btn_Image)
        if (auto* button = hud->Booster_Btn_Image->Get<engine::Button>();
            button && button->listenerCount() == 0)
            button->AddListener(*canvas, VELMORRA_METHOD(UIManager, Booster_Btn));
}

}  // namespace screens
