#include "screens/WorkStart.h"

#include <array>
#include <map>
#include <string>

#include "data/FoodID.h"
#include "data/KitchenLayout.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/HideItems.h"
#include "kitchen/ItemHandler.h"
#include "kitchen/PositionController.h"
#include "kitchen/StorageHandler.h"
#include "kitchen/UtensilHandler.h"
#include "level/UIManager.h"
#include "menu/Blank.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/KitchenBoosters.h"
#include "screens/KitchenChef.h"
#include "screens/KitchenCustomers.h"
#include "screens/KitchenHud.h"
#include "screens/KitchenMachines.h"
#include "screens/Pictures.h"
#include "screens/TutorialOverlay.h"

namespace screens {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// Sets the kitchen's view while the screen lives and gives the previous one back when it goes.
class KitchenView : public engine::Behaviour<KitchenView> {
public:
    void Awake() override {
        engine::UISystem& ui = world().ui();
        previousCamera_ = ui.cameraPosition;
        previousSize_ = ui.orthographicSize;
        ui.cameraPosition = {kKitchenCameraX, kKitchenCameraY, previousCamera_.z};
        ui.orthographicSize = kKitchenOrthographicSize;
    }
    void OnDestroy() override {
        engine::UISystem& ui = world().ui();
        ui.cameraPosition = previousCamera_;
        ui.orthographicSize = previousSize_;
    }

private:
    Vec3 previousCamera_;
    float previousSize_ = 5;
};

// The places of the machines, the storage shelf and the dustbin: the cooking line along the back wall,
// the preparation machines in the middle of the kitchen, the bowls at the front, the toaster and the
// shelf by the serving counter on the left, beside the stands of blueberries and cereals.
const std::map<int, Vec3>& MachinePlaces() {
    static const std::map<int, Vec3> places = {
        {101, {1.9f, 4.2f}},   {111, {3.2f, 4.2f}},  {104, {4.5f, 4.2f}},    {102, {5.75f, 4.25f}},
        {103, {2.0f, 1.9f}},   {105, {5.45f, 2.0f}}, {109, {5.45f, 0.6f}},   {106, {2.6f, -0.95f}},
        {107, {3.9f, -0.95f}}, {110, {-1.9f, 1.3f}}, {108, {-1.9f, -0.75f}}, {1000, {5.2f, -2.3f}},
    };
    return places;
}

// Where the chef stands for each serve position. 1 to 9 serve the stands and machines, 6 the dustbin; 11
// to 14 face the customers' seats 3, 0, 1 and 2 across the counter. No object uses 10.
constexpr std::array<Vec3, 14> kServePositions = {{
    {1.1f, 1.3f},
    {6.1f, 1.3f},
    {2.0f, 1.0f},
    {2.55f, 3.3f},
    {5.75f, 3.3f},
    {5.2f, -1.4f},
    {3.25f, -0.1f},
    {-2.4f, 0.3f},
    {4.5f, 3.3f},
    {3.3f, 1.3f},
    {-7.5f, -2.76f},
    {-2.97f, -1.12f},
    {-4.37f, -1.55f},
    {-5.89f, -2.09f},
}};

// A stand's side: the closest stands of any level (the milk and the donut at levels 37 and 42-43, the
// meat under the bacon at levels 26-27) keep a few pixels of floor between them.
constexpr float kStandSide = 0.7f;

// A stand's place where no layout row moves it: the first place the layout gives it.
Vec3 StandHome(int standId) {
    for (const KitchenLayout& line : layout::KitchenLayoutTable())
        for (const layout::StandPlace& place : line.stands)
            if (place.id == standId && place.moved) return {place.x, place.y, 0};
    return {};
}

void Tappable(Object& o, Vec2 size) { o.Add<engine::Collider2D>().size = size; }

engine::Text& Label(engine::World& w, std::string name, Object& parent, Vec3 place) {
    Object& o = w.Create(std::move(name), &parent);
    o.Add<engine::RectTransform>().size = {120, 48};
    o.SetLocalPosition(place);
    return o.Add<engine::Text>();
}

engine::AnimClip DoorClip(std::string name, float length, float rise) {
    engine::AnimClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.slide = std::make_pair(Vec3{0, 0, 0}, Vec3{0, rise, 0});
    return clip;
}

}  // namespace

void BuildWorkStart(engine::World& w) {
    using namespace kitchen_order;
    using namespace kitchen_layer;

    w.Create("Main Camera").Add<KitchenView>();

    // The HUD.
    Object& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
    canvas.Add<engine::RectTransform>().size = {1280, 720};
    auto& hud = canvas.Add<UIManager>();
    hud.SetExecutionOrder(kHudCreation, kHudStart);
    Object& details = w.Create("GameDetails", &canvas);
    details.Add<engine::RectTransform>().size = {320, 60};
    details.SetLocalPosition({-470, 320, 0});
    hud.TotalCust_Text = &Label(w, "TotalCust_Text", details, {-70, 0, 0});
    hud.Gaol_Text = &Label(w, "Gaol_Text", details, {70, 0, 0});

    // The level state and the recipe catalogue.
    Object& controller = w.Create("PositionController");
    auto& level = controller.Add<AccessVariables>();
    controller.Add<PositionController>();
    level.SetExecutionOrder(kLevelSetupCreation, 0);
    w.Create("FoodID").Add<FoodID>();

    // The seven backgrounds: the screen shows the first; the set-up shows the one of the level's band.
    Object& backgrounds = w.Create("Backgrounds");
    const std::array<std::pair<const char*, engine::Ref<Object> AccessVariables::*>, 7> bands = {{
        {"Level_1_13", &AccessVariables::Level_1_13},
        {"Level_14_27", &AccessVariables::Level_14_27},
        {"Level_28_40", &AccessVariables::Level_28_40},
        {"Level_41_59", &AccessVariables::Level_41_59},
        {"Level_60_79", &AccessVariables::Level_60_79},
        {"Level_80_96", &AccessVariables::Level_80_96},
        {"Level_97_115", &AccessVariables::Level_97_115},
    }};
    bool first = true;
    for (const auto& [name, field] : bands) {
        Object& b = Picture(w, name, &backgrounds, std::string("Backgrounds/") + name, {19.6f, 11},
                            kBackground, first);
        b.SetPosition({kKitchenCameraX, kKitchenCameraY, 0});
        level.*field = &b;
        first = false;
    }

    // The shop front: the shutter over the customers' side and the light that falls in while it is up.
    Object& sunlight = Picture(w, "Sunlight", nullptr, "Kitchen/Sunlight", {5.2f, 4.6f}, kLight);
    sunlight.SetPosition(kDoorClosed);
    level.Sunlight = &sunlight;
    // Closed, it covers the shop front; open, it is rolled up above the customers. Half-closed, it comes
    // down only so far that every seated customer's order bubble still shows under it.
    Object& door = Picture(w, "KitchenDoor", nullptr, "Kitchen/Shutter", {5.2f, kDoorHeight}, kShutter);
    door.SetPosition(kDoorClosed);
    auto& doorAnimator = door.Add<engine::Animator>();
    doorAnimator.AddState(DoorClip("ShutterOpen 1", 1.0f, kDoorHeight));
    doorAnimator.AddState(DoorClip("ShutterHalfClose 1", 0.6f, -kDoorHalfDrop));
    doorAnimator.AddState(DoorClip("ShutterDown 1", 0.6f, kDoorHalfDrop - kDoorHeight));
    doorAnimator.AddState(DoorClip("ShutterHalfopen", 0.6f, kDoorHalfDrop));
    level.KitchenDoor = &door;

    // Where the chef stands to reach each object.
    Object& serve = w.Create("ServePositions");
    for (std::size_t n = 0; n < kServePositions.size(); ++n)
        w.Create("pos_" + std::to_string(n + 1), &serve).SetPosition(kServePositions[n]);

    auto& layoutComponent = w.Create("KitchenLayout").Add<HideItems>();
    layoutComponent.SetExecutionOrder(0, kLayoutStart);

    // The machines.
    Object& utensils = w.Create("Utensils");
    for (int id : level_table::kMachines) {
        Object& m = Picture(w, std::to_string(id), &utensils, "Food objects/" + std::to_string(id),
                            {1.2f, 1.0f}, kMachine);
        m.SetPosition(MachinePlaces().at(id));
        Tappable(m, {1.2f, 1.0f});
        m.Add<UtensilHandler>().SetExecutionOrder(0, kMachinesStart);
        Picture(w, "Tick", &m, "Kitchen/Tick", {0.4f, 0.4f}, kMark, false).SetLocalPosition({0.45f, 0.4f, 0});
        *layoutComponent.Reference(id) = &m;
    }
    level.PanObject = utensils.Child("101");
    level.WaterBoilerObject = utensils.Child("102");
    level.ChoppingBoardObject = utensils.Child("103");
    level.OvenObject = utensils.Child("104");
    level.MixingMachineObject = utensils.Child("105");
    level.MixingBowlObject = utensils.Child("106");
    level.MixingBoardObject = utensils.Child("107");
    level.WaffleMachineObject = utensils.Child("109");
    level.ToasterObject = utensils.Child("110");
    level.SaucePanObject = utensils.Child("111");
    // Each machine's timings, bubble, ring and clip players.
    BuildMachines(w);

    // The ingredient stands, each with its tap mark, premium shine and new-item marker.
    Object& items = w.Create("Items");
    for (const layout::KitchenObject& k : layout::KitchenObjects()) {
        if (k.kind != layout::ObjectKind::Stand) continue;
        const std::string id = std::to_string(k.id);
        Object& s = Picture(w, id, &items, "Food objects/" + id, {kStandSide, kStandSide}, kStand);
        s.SetPosition(StandHome(k.id));
        Tappable(s, {kStandSide, kStandSide});
        s.Add<ItemHandler>().SetExecutionOrder(0, kStandsStart);
        // The tap mark and the NEW tag sit on the stand's upper corners, inside its picture, so that
        // stands close together keep their marks apart.
        Picture(w, "Tick", &s, "Kitchen/Tick", {0.28f, 0.28f}, kMark, false)
            .SetLocalPosition({0.21f, 0.21f, 0});
        Picture(w, "Shine", &s, "Kitchen/Shine", {0.9f, 0.9f}, kBubble, false);
        Picture(w, "ItemUnlock", &s, "Kitchen/ItemUnlock", {0.3f, 0.26f}, kMark, false)
            .SetLocalPosition({-0.2f, 0.22f, 0});
        *layoutComponent.Reference(k.id) = &s;
    }

    // The storage shelf, with the bubble that shows the item kept aside.
    Object& storage = w.Create("Storage");
    Object& shelf = Picture(w, "1001", &storage, "Food objects/108", {1.2f, 1.0f}, kMachine);
    shelf.SetPosition(MachinePlaces().at(108));
    Tappable(shelf, {1.2f, 1.0f});
    shelf.Add<StorageHandler>();
    Object& rect = Picture(w, "Rect", &shelf, "Kitchen/Bubble", {0.8f, 0.8f}, kBubble, false);
    rect.SetLocalPosition({0, 0.8f, 0});
    Picture(w, "storeditem", &rect, "", {0.6f, 0.6f}, kMark, false);
    *layoutComponent.Reference(layout::kStorageShelf) = &shelf;

    // The dustbin.
    Object& dustbin = w.Create("Dustbin");
    Object& bin = Picture(w, "1000", &dustbin, "Kitchen/Dustbin", {0.9f, 0.9f}, kMachine);
    bin.SetPosition(MachinePlaces().at(1000));
    Tappable(bin, {0.9f, 0.9f});

    // The chef, last: he finds the tap queue, the stands and the serve positions.
    BuildChef(w);
    // The HUD's panels: top bar, task prompts, pause, offer, level end, results, loading screen.
    BuildHud(w);
    BuildBoosters(w);
    // The customers (spawner, templates, coin fly, the HUD parts they reach), the shelf and the dustbin.
    BuildCustomers(w);
    BuildShelfAndDustbin(w);
    // The tutorial overlay, over the whole HUD.
    BuildTutorialOverlay(w, canvas, hud);
}

void BuildBlank(engine::World& w) { w.Create("blank").Add<blank>(); }

void RegisterWorkStart() {
    engine::World::RegisterScreen(kWorkStart, BuildWorkStart);
    engine::World::RegisterScreen(kBlank, BuildBlank);
}

}  // namespace screens
