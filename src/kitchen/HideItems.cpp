/*
 * Opens the kitchen of one level by reading the layout tables and sending each effect through a
 * Scene, whose version here turns object IDs into the component's own references. Start fetches
 * the saved data and the level state first, because listing new stands writes through access_var.
 * KitchenOpening then gives out the serve positions, hides the stands and machines, sets the shelf
 * by its stored key and reads the last level played. CheckLevelLoad comes last, since hiding after
 * it would undo what it shows.
 */
#include "kitchen/HideItems.h"

// The kitchen layout component on the kitchen screen: its Scene is the screen's own objects.
#include <utility>

#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ItemHandler.h"
#include "kitchen/StorageHandler.h"
#include "kitchen/UtensilHandler.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "shared/SoundManagerInterface.h"

namespace {

using Field = engine::Ref<engine::Object> HideItems::*;

// The references in layout::KitchenObjects() order.
constexpr std::array<Field, 38> kFields = {
    &HideItems::Lettuce,      &HideItems::Tomato,      &HideItems::Egg,           &HideItems::Bacon,
    &HideItems::Potato,       &HideItems::Onion,       &HideItems::Beef,          &HideItems::Bun,
    &HideItems::Flour,        &HideItems::Bread,       &HideItems::Meat,          &HideItems::Milk,
    &HideItems::Apple,        &HideItems::Bnana,       &HideItems::Blueberry,     &HideItems::Sausage,
    &HideItems::Cheese,       &HideItems::Cereals,     &HideItems::ChoppingBoard, &HideItems::Pan,
    &HideItems::Oven,         &HideItems::Boiler,      &HideItems::MixingMachine, &HideItems::MixingBowl,
    &HideItems::MixingBoard,  &HideItems::Storage,     &HideItems::WaffleMachine, &HideItems::Toaster,
    &HideItems::Spaghetti,    &HideItems::TomatoSauce, &HideItems::SaucePan,      &HideItems::mozzarella,
    &HideItems::GrilledBread, &HideItems::Pesto_Sauce, &HideItems::Olive_Oil,     &HideItems::Pasta,
    &HideItems::Pizza_crust,  &HideItems::Donut,
};

// engine::Fail does not return, so callers get a valid reference and need no null check.
engine::Object& RequireObject(std::string_view name) {
    engine::Object* o = engine::Find(name);
    if (o == nullptr) engine::Fail("the kitchen layout needs the object \"" + std::string(name) + "\"");
    return *o;
}

}  // namespace

// Holds a plain reference to its owner and so must not outlive it; the owner keeps it in own_,
// which ties the two lifetimes together.
class HideItems::Objects : public HideItems::Scene {
public:
    explicit Objects(HideItems& owner) : owner_(owner) {}

    void SetActive(int objectId, bool active) override { At(objectId).SetActive(active); }
    void SetPosID(int objectId, int posId) override {
        engine::Object& o = At(objectId);
        // The three component types each have a PosID of their own, so the kind in the layout
        // table decides which one the object must carry.
        switch (Kind(objectId)) {
            case layout::ObjectKind::Stand:
                o.Require<ItemHandler>().PosID = posId;
                break;
            case layout::ObjectKind::Machine:
                o.Require<UtensilHandler>().PosID = posId;
                break;
            case layout::ObjectKind::Storage:
                o.Require<StorageHandler>().PosID = posId;
                break;
        }
    }
    void SetStandPosition(int standId, float x, float y) override { At(standId).SetPosition({x, y, 0}); }
    void AddNewItem(int standId) override { owner_.access_var->NewItems.emplace_back(&At(standId)); }
    void PlayingSound(std::string_view name) override { PlaySound(std::string(name)); }

private:
    engine::Object& At(int id) {
        // Reference returns the address of the field: one star reaches the reference, the second
        // the object. Only an unknown ID fails here, so the screen must have set the field before
        // any effect reaches it.
        engine::Ref<engine::Object>* ref = owner_.Reference(id);
        if (ref == nullptr) engine::Fail("the kitchen has no object " + std::to_string(id));
        return **ref;
    }
    static layout::ObjectKind Kind(int id) {
        for (const layout::KitchenObject& o : layout::KitchenObjects())
            if (o.id == id) return o.kind;
        engine::Fail("the kitchen has no object " + std::to_string(id));
    }
    HideItems& owner_;
};

// own_ is declared before scene_ and is therefore built first; in the other order scene_ would be
// taken from an own_ that does not exist yet. Objects only stores the reference to the component
// being built.
HideItems::HideItems() : own_(std::make_unique<Objects>(*this)), scene_(own_.get()) {}

HideItems::~HideItems() = default;

engine::Ref<engine::Object>* HideItems::Reference(int objectId) {
    const auto& objects = layout::KitchenObjects();
    // A table index is also the index into kFields, so the fourth table entry yields Bacon. Both
    // lists must change together: an entry inserted into one alone would shift the IDs after it
    // onto other objects.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].id == objectId) return &(this->*kFields[i]);
    return nullptr;
}

void HideItems::Start() {
    gamedata = &RequireObject("GameData").Require<GameData>();
    access_var = &RequireObject("PositionController").Require<AccessVariables>();
    KitchenOpening(AccessVariables::LevelValue);
}

namespace {

// The stored keys of the kitchen opening.
constexpr std::string_view kLastLevelPlayedKey = "LastLevelPlayed";

int LoadLastLevelPlayed() { return engine::PlayerPrefs::GetInt(kLastLevelPlayedKey, 0); }
void SaveLastLevelPlayed(int level) { engine::PlayerPrefs::SetInt(kLastLevelPlayedKey, level); }
int LoadLevelUtensil(std::string_view id) {
    return engine::PlayerPrefs::GetInt("LevelUtensil_" + std::string(id), 0);
}

}  // namespace

void HideItems::KitchenOpening(int levelValue) {
    SetPosID();
    for (const layout::KitchenObject& object : layout::KitchenObjects()) {
        // The shelf is left out because the line after the loop sets its state either way.
        if (object.kind != layout::ObjectKind::Storage) scene_->SetActive(object.id, false);
    }
    // The key read is "LevelUtensil_108", and the shelf shows only if the stored value is the
    // shelf's own ID; an absent key reads as 0.
    scene_->SetActive(layout::kStorageShelf, LoadLevelUtensil("108") == layout::kStorageShelf);
    LastLevelPlayed = LoadLastLevelPlayed();
    CheckLevelLoad(levelValue);
}

void HideItems::SetPosID() {
    for (const layout::KitchenObject& object : layout::KitchenObjects()) {
        scene_->SetPosID(object.id, object.posId);
    }
}

void HideItems::CheckLevelLoad(int levelValue) {
    // A level without a layout line shows nothing, yet it is still recorded as played and the
    // start sound still plays.
    if (const KitchenLayout* line = layout::FindKitchenLayout(levelValue)) {
        // Objects are only shown here, never hidden: the storage shelf of a level that shows it appears
        // whether it is owned or not.
        for (int machine : line->machines) scene_->SetActive(machine, true);
        for (const layout::StandPlace& stand : line->stands) {
            scene_->SetActive(stand.id, true);
            // A stand not marked as moved keeps the place it already has in the scene.
            if (stand.moved) scene_->SetStandPosition(stand.id, stand.x, stand.y);
        }
        // This must come before the update below, while LastLevelPlayed is still the stored value.
        // With 6 stored, opening level 7 lists its new stands and stores 7; opening 7 again, or
        // going back to 3, lists nothing and leaves the stored 7.
        if (LastLevelPlayed < levelValue) {
            for (int item : layout::NewItemsAt(levelValue)) scene_->AddNewItem(item);
        }
    }
    if (levelValue > LastLevelPlayed) {
        LastLevelPlayed = levelValue;
        SaveLastLevelPlayed(levelValue);
    }
    scene_->PlayingSound("StartPlay");
}
