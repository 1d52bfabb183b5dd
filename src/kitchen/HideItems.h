#pragma once
// The kitchen layout component of the kitchen screen: it shows, hides and places the stands and machines
// of the level by the kitchen layout table.
#include <memory>
#include <string_view>

#include "data/KitchenLayout.h"
#include "platform/Object.h"

class AccessVariables;
class GameData;

// The kitchen opening of a level: hides every stand and machine, shows and places those of the level's
// layout, gives every tappable object its serve position, lists the stands met for the first time and
// keeps the stored "LastLevelPlayed". It is a component of the kitchen screen, acting on its 38
// references; its effects on the scene go through Scene, which those references bind (a test may pass a
// Scene of its own instead). Objects are named by their IDs as in layout::KitchenObjects().
class HideItems : public engine::Behaviour<HideItems> {
public:
    class Scene {
    public:
        virtual ~Scene() = default;
        virtual void SetActive(int objectId, bool active) = 0;
        // PosID of the object's ItemHandler, UtensilHandler or StorageHandler.
        virtual void SetPosID(int objectId, int posId) = 0;
        // World position (x, y, 0) of a stand.
        virtual void SetStandPosition(int standId, float x, float y) = 0;
        // Appends the stand to AccessVariables.NewItems.
        virtual void AddNewItem(int standId) = 0;
        // Through SoundManager.instance.
        virtual void PlayingSound(std::string_view name) = 0;
    };

    // On the kitchen screen: acts on the references below.
    HideItems();
    explicit HideItems(Scene& scene) : scene_(&scene) {}
    ~HideItems() override;

    // The stands, machines and the storage shelf, in layout::KitchenObjects() order; set by the screen.
    engine::Ref<engine::Object> Lettuce, Tomato, Egg, Bacon, Potato, Onion, Beef, Bun, Flour, Bread, Meat,
        Milk, Apple, Bnana, Blueberry, Sausage, Cheese, Cereals, ChoppingBoard, Pan, Oven, Boiler,
        MixingMachine, MixingBowl, MixingBoard, Storage, WaffleMachine, Toaster, Spaghetti, TomatoSauce,
        SaucePan, mozzarella, GrilledBread, Pesto_Sauce, Olive_Oil, Pasta, Pizza_crust, Donut;
    engine::Ref<GameData> gamedata;
    engine::Ref<AccessVariables> access_var;
    int LastLevelPlayed = 0;

    // The reference of a stand, machine or the storage shelf by its ID; nullptr for any other ID.
    engine::Ref<engine::Object>* Reference(int objectId);

    // Start step on the kitchen screen: finds the saved data and the level state, then opens the kitchen
    // of AccessVariables.LevelValue.
    void Start() override;

    // Runs once per kitchen screen, after all its objects exist and before its first frame; levelValue is
    // AccessVariables.LevelValue.
    void KitchenOpening(int levelValue);

    void SetPosID();
    void CheckLevelLoad(int levelValue);

private:
    class Objects;  // the Scene of the references
    std::unique_ptr<Scene> own_;
    Scene* scene_;
};
