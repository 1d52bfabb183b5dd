/*
 * Builds the customers' side of the kitchen. BuildCustomers first fills the empty HUD fields of
 * the UIManager, then makes the four coins, and last the spawner, whose customer_type slots
 * receive templates made under a hidden holder. BuildCustomerTemplate puts the tap box, fades,
 * voice and patience pictures on the root object, and the figure, order bubble, patience bar and
 * tick on children. BuildShelfAndDustbin is independent of the rest and only adds components to
 * objects already there.
 */
#include "screens/KitchenCustomers.h"

#include <string>
#include <utility>

#include "kitchen/CoinAnimation.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/CustomerHandler.h"
#include "kitchen/CustomerSound.h"
#include "kitchen/DustbinHandler.h"
#include "kitchen/StorageHandler.h"
#include "level/UIManager.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/HudLayout.h"
#include "screens/Pictures.h"
#include "screens/UiParts.h"
#include "screens/WorkStart.h"

namespace screens {
namespace {

using namespace ui;

// Serves as both the clip's length and the time of its event, so the event stays at the very end
// when the fade is retuned.
constexpr float kFadeInSeconds = 0.5f;

engine::AnimClip Clip(std::string name, float length, Vec3 from, Vec3 to) {
    engine::AnimClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.scale = std::make_pair(from, to);
    return clip;
}

// Makes only what the UIManager's fields still lack. BuildHud tests the coin and
// remaining-customer fields the same way and adopts filled ones, so either may run first on one
// canvas.
void BuildHudParts(engine::World& w) {
    Object* canvas = w.Find("Canvas");
    UIManager* hud = canvas ? canvas->Get<UIManager>() : nullptr;
    if (hud == nullptr) engine::Fail("the customers need the HUD on \"Canvas\"");
    if (!hud->Coin_Image) {
        hud->Coin_Image = &ui::Icon(w, *canvas, "Coin_Image", "HUD/Coin", hud_layout::kCoinIcon,
                                    {hud_layout::kTopIcon, hud_layout::kTopIcon});
    }
    if (!hud->Total_Coin_Text) {
        auto& label =
            ui::Element(w, *canvas, "Total_Coin_Text", hud_layout::kCoinLabel, hud_layout::kCoinLabelSize)
                .Add<engine::Text>();
        label.text = "0";
        hud->Total_Coin_Text = &label;
    }
    if (!hud->RemainingCust_Text)
        hud->RemainingCust_Text =
            &ui::Element(w, *canvas, "RemainingCust_Text", hud_layout::kGameDetails, hud_layout::kFigureSize)
                 .Add<engine::Text>();
    if (!hud->BoosterActive_Prompt) {
        Object& group = ui::Element(w, *canvas, "BoosterActive_Prompt", hud_layout::kActiveBoosters,
                                    hud_layout::kActiveBoostersSize, false);
        hud->BoosterActive_Prompt = &group;
        Object& icon = ui::Element(w, group, "InstaneServe_Active", {0, 0, 0}, {64, 64}, false);
        icon.Add<engine::Image>().sprite = "HUD/InstantServe";
        hud->InstaneServe_Active = &icon;
    }
}

void BuildCoins(engine::World& w) {
    Object& coins = w.Create("EarnCoinsPositions");
    auto& fly = coins.Add<CoinAnimation>();
    // Field pointers in coin order, so that k = 2 makes "Coin_3", puts it at kCoinStarts[2] and
    // stores it in Coin_3.
    engine::Ref<Object>* fields[] = {&fly.Coin_1, &fly.Coin_2, &fly.Coin_3, &fly.Coin_4};
    for (int k = 0; k < 4; ++k) {
        Object& coin = Picture(w, "Coin_" + std::to_string(k + 1), &coins, "Kitchen/Coin", {0.5f, 0.5f},
                               kitchen_layer::kCoin, false);
        coin.SetLocalPosition(CoinAnimation::kCoinStarts[static_cast<std::size_t>(k)]);
        *fields[k] = &coin;
    }
}

}  // namespace

// The number k picks the object's name, its picture and its voice clips: k = 3 gives "Customer_3",
// "Customers/Customer_3" and "Customer_3_Hi_1".
Object& BuildCustomerTemplate(engine::World& w, int k, Object* parent) {
    const std::string name = "Customer_" + std::to_string(k);
    Object& customer = w.Create(name, parent);
    customer.SetTag("customer");
    auto& tap = customer.Add<engine::Collider2D>();
    tap.size = {1.1f, 1.7f};
    // With the offset the box reaches from 0.75 below the object's origin to 0.95 above it.
    tap.offset = {0, 0.1f};

    // The fade-in ends with the event that renews the remaining-customer counter.
    auto& looks = customer.Add<engine::Animator>();
    engine::AnimClip fadeIn = Clip("Customers_fade_in", kFadeInSeconds, {0.6f, 0.6f, 0.6f}, Vec3::one());
    fadeIn.events.push_back({kFadeInSeconds, "FadeIn_Anim_Event"});
    looks.AddState(std::move(fadeIn));
    // The length is taken from CustomerDown, so the clip can't drift from the duration declared
    // there.
    looks.AddState(
        Clip("Customers_fade_out", CustomerDown::kFadeOutSeconds, Vec3::one(), {0.2f, 0.2f, 0.2f}));

    customer.Add<engine::AudioSource>();
    auto& voice = customer.Add<CustomerSound>();
    const std::string voices = "Customer_" + std::to_string(k) + "_";
    voice.Hi_1 = voices + "Hi_1";
    voice.Hi_2 = voices + "Hi_2";
    voice.Ohh_1 = voices + "Ohh_1";
    voice.Ohh_2 = voices + "Ohh_2";
    voice.Bye_1 = voices + "Bye_1";
    voice.Bye_2 = voices + "Bye_2";
    voice.Angry_1 = voices + "Angry_1";
    voice.Angry_2 = voices + "Angry_2";

    // Added before the figure and the patience bar, because both read their starting values from
    // it: Smile_Anim for the face, Timer_Green for the bar.
    auto& down = customer.Add<CustomerDown>();
    down.Timer_Green = "Kitchen/PatienceGreen";
    down.Timer_Yellow = "Kitchen/PatienceYellow";
    down.Timer_Red = "Kitchen/PatienceRed";

    // The figure, whose face follows the animator's "Emotion".
    // The face is drawn as wide as the picture and about as tall: the picture's box is what is seen.
    Object& figure =
        Picture(w, "Customer", &customer, "Customers/" + name, {1.2f, 1.2f}, kitchen_layer::kCustomer);
    figure.Add<engine::Animator>().SetFloat("Emotion", down.Smile_Anim);

    // The order bubble with its tap target for the recipe board.
    Object& bubble = Picture(w, "Order", &customer, "", {0.8f, 0.8f}, kitchen_layer::kCustomerBubble);
    bubble.SetLocalPosition({0.55f, 1.15f, 0});
    Object& recipe = w.Create("Recipe", &bubble);
    // A separate object with its own collider, a little larger than the 0.8 bubble, keeps a tap on
    // the order apart from one on the customer's own box.
    recipe.Add<engine::Collider2D>().size = {0.9f, 0.9f};
    recipe.Add<ShowRecipe>();

    Picture(w, "Waiting_Time", &customer, down.Timer_Green, {1.0f, 0.12f}, kitchen_layer::kCustomerBar)
        .SetLocalPosition({0, -0.95f, 0});
    Picture(w, "Tick", &customer, "Kitchen/Tick", {0.4f, 0.4f}, kitchen_layer::kCustomerMark, false)
        .SetLocalPosition({0.45f, 0.6f, 0});
    return customer;
}

void BuildCustomers(engine::World& w) {
    // The controller marks the whole build as done; a second call returns before even looking at
    // the HUD.
    if (w.Find("CustomerController") != nullptr) return;
    // Runs first because it fails when the HUD is missing: no coin, template or spawner has been
    // made by then.
    BuildHudParts(w);
    BuildCoins(w);

    Object& templates = w.Create(kCustomerTemplates, nullptr, false);
    Object& controller = w.Create("CustomerController");
    auto& spawner = controller.Add<CustomerHandler>();
    spawner.SetExecutionOrder(0, kitchen_order::kSpawnerStart);
    // Templates count from 1 and slots from 0: "Customer_1" goes into customer_type[0].
    for (int k = 1; k <= CustomerHandler::kTemplates; ++k)
        spawner.customer_type[static_cast<std::size_t>(k - 1)] = &BuildCustomerTemplate(w, k, &templates);
}

// A missing shelf or dustbin is passed over silently, each checked on its own; an object that
// already has its component keeps it.
void BuildShelfAndDustbin(engine::World& w) {
    if (Object* shelf = w.Find("Storage/1001"))
        if (shelf->Get<StorageHandler>() == nullptr) shelf->Add<StorageHandler>();
    if (Object* bin = w.Find("Dustbin/1000"))
        if (bin->Get<DustbinHandler>() == nullptr) bin->Add<DustbinHandler>();
}

}  // namespace screens
