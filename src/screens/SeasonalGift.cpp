#include "screens/SeasonalGift.h"

#include <string>
#include <utility>

#include "menu/Rotate.h"
#include "menu/SantaHandler.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/UiParts.h"

namespace screens {
namespace {

using namespace ui;

// The first stage: the gift-bringer walks in and calls out, then the second stage begins.
constexpr float kArrivalSeconds = 2.5f;
constexpr float kCallAt = 0.8f;
constexpr float kWalkIn = 700;  // from off the right edge to the middle

// An ornament on a string that spins about the vertical axis; its bell hangs upright below it.
void Ornament(engine::World& w, Object& canvas, std::string name, Vec3 place) {
    Object& ornament = Icon(w, canvas, std::move(name), "Santa/Ornament", place, {110, 110}).object();
    ornament.Add<Rotate>();
    Icon(w, ornament, "Bell", "Santa/Bell", {0, -95, 0}, {64, 64}).object().Add<ring_child>();
}

}  // namespace

void BuildSeasonalGift(engine::World& w) {
    Object& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
    canvas.Add<engine::RectTransform>().size = kScreen;
    auto& handler = canvas.Add<SantaHandler>();
    handler.santa_sprite = "Santa/BoxOpen";

    Icon(w, canvas, "Background", "Santa/Background", {0, 0, 0}, kScreen);
    Ornament(w, canvas, "Ornament_Left", {-470, 200, 0});
    Ornament(w, canvas, "Ornament_Right", {470, 200, 0});
    Label(w, canvas, "Title", {0, 280, 0}, {800, 60}, "A SEASONAL GIFT FOR YOU!", 40);

    // The first stage: it walks in from the right, calls out, and gives way to the second.
    Object& santa = Icon(w, canvas, "Santa", "Santa/Santa", {kWalkIn, -40, 0}, {300, 300}).object();
    handler.santa = &santa;
    auto& arrive = santa.Add<engine::Animation>();
    engine::AnimClip walk;
    walk.name = "Santa_Come";
    walk.length = kArrivalSeconds;
    walk.slide = std::make_pair(Vec3{0, 0, 0}, Vec3{-kWalkIn, 0, 0});
    walk.events = {{kCallAt, "HOHO_Sound"}, {kArrivalSeconds, "Santa_2_Start"}};
    arrive.AddClip(walk, true);
    arrive.playAutomatically = true;
    santa.Add<Santa_event>().SH = &handler;

    // The second stage: the gift-bringer beside the box, and the gift that shows when the box opens.
    Object& stage = w.Create("Santa2", &canvas, false);
    stage.Add<engine::RectTransform>().size = kScreen;
    handler.Santa2 = &stage;
    Object& bringer = Icon(w, stage, "Santa_Stand", "Santa/Santa", {-220, -40, 0}, {300, 300}).object();
    auto& wave = bringer.Add<engine::Animation>();
    engine::AnimClip call = ui::ScaleClip("Santa_Wave", 0.6f, 0.9f, 1);
    call.events = {{0.1f, "HOHO_Sound"}};
    wave.AddClip(call, true);
    wave.playAutomatically = true;
    bringer.Add<Santa_event>().SH = &handler;

    Object& box = Picture(w, stage, "Santa_Box", "Santa/Box", {220, -80, 0}, {220, 220}).object();
    box.Add<engine::Button>().AddListener(canvas, VELMORRA_METHOD(SantaHandler, Santa_Box_Btn));
    Label(w, stage, "Tap_Hint", {220, -230, 0}, {420, 40}, "Tap the box to open it", 26);

    Object& gift = Icon(w, stage, "Santa_Gift", "Santa/Gift", {220, 150, 0}, {130, 130}, false).object();
    Label(w, gift, "Amount", {0, -85, 0}, {240, 40}, "+" + std::to_string(SantaHandler::kGiftCoins), 36);
    auto& pop = gift.Add<engine::Animation>();
    engine::AnimClip open = ui::ScaleClip("Gift_Open", 0.5f, 0.2f, 1);
    open.events = {{0, "Gift_Collect"}};
    pop.AddClip(open, true);
    pop.playAutomatically = true;
    gift.Add<Santa_event>().SH = &handler;
}

void RegisterSeasonalGift() { engine::World::RegisterScreen(kSeasonalGift, BuildSeasonalGift); }

}  // namespace screens
