/*
 * Fits the kitchen's machines with what they need to cook and to show it, partly in the world and
 * partly on the HUD. BuildMachines walks the children of "Utensils" and passes those with a
 * machine ID and a UtensilHandler to BuildMachineParts, which makes the parts and stores the
 * bubble, the cooking picture and the sprite names in that handler. The timer ring hangs under
 * "Canvas/ItemsTimer" instead of its machine and is named after the machine's ID. The canvas must
 * exist before the first build, because a machine that already has its "Rect" is skipped as a
 * whole.
 */
#include "screens/KitchenMachines.h"

#include "data/FoodPreparationTimings.h"
#include "kitchen/ItemsTimerHandler.h"
#include "kitchen/RectRecipeHandler.h"
#include "kitchen/UtensilHandler.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/WorkStart.h"

namespace screens {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The ring's size on the HUD and where it sits beside its machine (world units).
constexpr float kRingSize = 54;
constexpr Vec3 kRingOffset{-0.55f, 0.45f, 0};

const char* const kCookingStates[] = {"Level_1", "Level_2", "Level_3"};

engine::SpriteRenderer& Picture(Object& o, std::string sprite, Vec2 size, int order) {
    auto& picture = o.Add<engine::SpriteRenderer>();
    picture.sprite = std::move(sprite);
    picture.size = size;
    picture.sortingOrder = order;
    return picture;
}

engine::Image& RingImage(engine::World& w, std::string name, Object& parent, std::string sprite) {
    Object& o = w.Create(std::move(name), &parent);
    o.Add<engine::RectTransform>().size = {kRingSize, kRingSize};
    auto& image = o.Add<engine::Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;  // the ring never catches a tap meant for the HUD
    return image;
}

// The HUD point (canvas units from the screen's centre) over a point of the kitchen.
Vec3 KitchenToCanvas(engine::World& w, Vec3 p) {
    // The orthographic size is half the height of the camera's view, so twice that size spans the
    // screen's height. With a height of 720 and a size of 3.6, for example, one world unit is 100
    // canvas units, and a point 2 units right of the camera lands at x = 200.
    const float pixelsPerUnit = w.ui().screenSize.y / (2 * kKitchenOrthographicSize);
    return {(p.x - kKitchenCameraX) * pixelsPerUnit, (p.y - kKitchenCameraY) * pixelsPerUnit, 0};
}

void BuildRing(engine::World& w, Object& canvas, const Object& machine, int machineId) {
    Object* rings = canvas.Child("ItemsTimer");
    if (rings == nullptr) {
        rings = &w.Create("ItemsTimer", &canvas);
        rings->Add<engine::RectTransform>().size = {0, 0};
    }
    const std::string id = std::to_string(machineId);
    // One ring per ID: a second machine with the same ID gets none of its own, and the first ring
    // stays where it is.
    if (rings->Child(id) != nullptr) return;
    Object& ring = w.Create(id, rings);
    ring.Add<engine::RectTransform>().size = {kRingSize, kRingSize};
    // The place is worked out once, from where the machine stands now, so the machine must be in
    // position before this runs.
    ring.SetLocalPosition(KitchenToCanvas(w, machine.position() + kRingOffset));
    auto& back = ring.Add<engine::Image>();
    back.sprite = "Kitchen/TimerGreen";
    back.raycastTarget = false;
    RingImage(w, "Fill", ring, "Kitchen/TimerFill").fillMethod = engine::Image::Fill::Radial;
    RingImage(w, "Frame", ring, "Kitchen/TimerFrame");
    RingImage(w, "Pointer", ring, "Kitchen/TimerPointer");
    ring.Add<ItemsTimerHandler>();
}

}  // namespace

std::string CookingClip(int machineId) { return "Cooking_" + std::to_string(machineId); }

Vec3 BubbleOffset(int machineId) {
    // The waffle machine stands under the mixing machine: its bubble goes to its right.
    if (machineId == 109) return {0.95f, 0.1f, 0};
    return {0, 0.85f, 0};
}

void BuildMachineParts(engine::World& w, Object& machine, int machineId) {
    // The bubble marks a machine as built. Without this test a second call would add another
    // animator, sound and set of children.
    if (machine.Child("Rect") != nullptr) return;
    UtensilHandler& handler = machine.Require<UtensilHandler>();
    const std::string id = std::to_string(machineId);

    // Preparation seconds, before the machine's first frame.
    auto& timings = machine.Add<FoodPreparationTimings>();
    timings.Item_Timings(machineId);

    // The cooking animation and sound.
    auto& animator = machine.Add<engine::Animator>();
    for (const char* state : kCookingStates) {
        engine::AnimClip clip;
        clip.name = state;
        clip.length = kCookingClipLength;
        clip.loop = true;
        animator.AddState(std::move(clip));
    }
    auto& sound = machine.Add<engine::AudioSource>();
    sound.clip = CookingClip(machineId);
    sound.loop = true;

    // The recipe bubble and its five icons.
    Object& rect = w.Create("Rect", &machine);
    rect.SetLocalPosition(BubbleOffset(machineId));
    Picture(rect, "Kitchen/Bubble", {kBubbleSize, kBubbleSize}, kitchen_layer::kBubble);
    rect.Add<engine::Collider2D>().size = {kBubbleSize, kBubbleSize};
    rect.Add<RectRecipeHandler>();
    for (int i = 0; i < machine::kIconCount; ++i)
        Picture(w.Create("Icon_" + std::to_string(i), &rect), "", {0.5f, 0.5f}, kitchen_layer::kMark);
    handler.Rect = &rect;

    // What shows while the machine cooks: the machine in its upgrade picture, and the steam over it.
    Object& cooking = w.Create("CookingMachine", &machine, false);
    Picture(cooking, "Food objects/" + id, {1.2f, 1.0f}, kitchen_layer::kMachine);
    handler.Machine_Sprite = &cooking;
    Object& steam = w.Create("Steam", &machine, false);
    steam.SetLocalPosition({0, 0.45f, 0});
    Picture(steam, "Kitchen/Steam", {0.6f, 0.5f}, kitchen_layer::kSteam);

    // The pictures in upgrade order; the first is the one CookingMachine starts with. Machine 109
    // gets "Food objects/109", "UtensileUpgrade_2/109" and "UtensileUpgrade_3/109".
    handler.ItemSprites = {"Food objects/" + id, "UtensileUpgrade_2/" + id, "UtensileUpgrade_3/" + id};
    handler.TimerGreen = "Kitchen/TimerGreen";
    handler.TimeRed = "Kitchen/TimerRed";

    if (Object* canvas = w.Find("Canvas")) {
        BuildRing(w, *canvas, machine, machineId);
    } else {
        engine::Debug::LogWarning("no HUD canvas for the timer ring of the machine " + id);
    }
}

void BuildMachines(engine::World& w) {
    Object* utensils = w.Find("Utensils");
    if (utensils == nullptr) return;
    // New parts go under the machine or the canvas, not directly under "Utensils", so the indexes
    // hold while the loop builds.
    for (int i = 0; i < utensils->childCount(); ++i) {
        Object& machine = *utensils->GetChild(i);
        int id = 0;
        // The name is tested first, as id counts only once ParseId accepts it. The handler test
        // keeps the Require in BuildMachineParts from meeting a machine without one.
        if (machine::ParseId(machine.name(), id) && machine.Get<UtensilHandler>() != nullptr)
            BuildMachineParts(w, machine, id);
    }
}

}  // namespace screens
