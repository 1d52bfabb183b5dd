#pragma once
// The kitchen with its machines in full (bubbles, rings, cooking parts), and the steps the machine tests
// share: putting items into the chef's hands, the chef's arrival at a machine, and reading the bubble,
// the ring and the held pictures.
#include <gtest/gtest.h>

#include <string>

#include "kitchen/AccessVariables.h"
#include "kitchen/ItemsTimerHandler.h"
#include "kitchen/KitchenFixture.h"
#include "kitchen/UtensilHandler.h"
#include "platform/UI.h"
#include "screens/KitchenMachines.h"

namespace kitchen_test {

inline std::string FoodPicture(int id) { return "Food Object Without Shadow/" + std::to_string(id); }

class MachineTest : public KitchenTest {
protected:
    void SetUp() override {
        KitchenTest::SetUp();
        engine::World::RegisterScreen(screens::kWorkStart, [](engine::World& w) {
            screens::BuildWorkStart(w);
            screens::BuildChef(w);
            screens::BuildMachines(w);
        });
    }

    // The kitchen at a level, in play; the chef is kept at hand for the steps below.
    AccessVariables& Play(int level) {
        AccessVariables& state = KitchenTest::Play(level);
        chef_ = &Chef();
        return state;
    }
    AccessVariables& Level() { return game.Comp<AccessVariables>("PositionController"); }
    engine::Object& MachineObject(int id) { return game.Get("Utensils/" + std::to_string(id)); }
    UtensilHandler& Machine(int id) { return MachineObject(id).Require<UtensilHandler>(); }
    ItemsTimerHandler& Ring(int id) {
        return game.Comp<ItemsTimerHandler>("Canvas/ItemsTimer/" + std::to_string(id));
    }
    bool RingShown(int id) { return Ring(id).object().Require<engine::Image>().enabled(); }
    const std::string& RingPicture(int id) { return Ring(id).object().Require<engine::Image>().sprite; }

    // Puts items into the chef's hands (0 empty), each with its cost and picture.
    void Hold(int right, int left, int rightCost = 0, int leftCost = 0) {
        ChefHandler& chef = *chef_;
        auto put = [](engine::Ref<engine::Object>& holder, int& value, int& cost, int item, int itemCost) {
            value = item;
            cost = item == 0 ? 0 : itemCost;
            auto& picture = holder->Require<engine::SpriteRenderer>();
            picture.sprite = item == 0 ? "" : FoodPicture(item);
            picture.SetEnabled(item != 0);
        };
        put(chef.RightHand, chef.RightHandValue, chef.RightHand_ItemCost, right, rightCost);
        put(chef.LeftHand, chef.LeftHandValue, chef.LeftHand_ItemCost, left, leftCost);
    }
    std::pair<int, int> Costs() { return {chef_->RightHand_ItemCost, chef_->LeftHand_ItemCost}; }

    // The chef's arrival at a machine, as his arrival dispatch sends it.
    void Arrive(int id) {
        MachineObject(id).SendMessage(VELMORRA_METHOD(UtensilHandler, UtensilStateStart), 0);
    }

    // The bubble's own picture and icon i as shown ("" when hidden).
    bool BubbleShown(int id) {
        return MachineObject(id).Find("Rect")->Require<engine::SpriteRenderer>().enabled();
    }
    std::string Icon(int id, int i) {
        const auto& icon = MachineObject(id).Find("Rect")->GetChild(i)->Require<engine::SpriteRenderer>();
        return icon.enabled() ? icon.sprite : std::string();
    }

    int Vibrations() { return game.device().vibrations; }
    int Sounds(const char* name) { return game.audio().CountOf(name); }

    // Runs frames until the machine has finished cooking.
    void CookUntilReady(int id, double limitSeconds = 60) {
        UtensilHandler& m = Machine(id);
        game.AdvanceUntil([&m] { return !m.isPrepare; }, limitSeconds);
    }

    // Brings a machine back to empty between cases, without a new level.
    static void Empty(UtensilHandler& m) {
        m.StopAllCoroutines();
        m.isPrepare = false;
        m.isBurn = false;
        m.UtensilContainList.clear();
        m.tempString.clear();
        m.BackupTempString.clear();
        m.BackupTempStringNoSorting.clear();
        m.Filter.clear();
        m.temp_filter.clear();
        m.ToggleSwitch = true;
        m.LastSwitching = "Null";
        m.ProcessingTime = 0;
    }

    engine::Ref<ChefHandler> chef_;
};

}  // namespace kitchen_test
