// What each machine carries on the kitchen screen, its state after its creation step, and that its
// recipe bubble never covers another tappable object of a level.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/FoodPreparationTimings.h"
#include "data/KitchenLayout.h"
#include "data/LevelSetup.h"
#include "kitchen/MachineFixture.h"
#include "kitchen/RectRecipeHandler.h"
#include "platform/Animation.h"
#include "platform/Audio.h"

namespace kitchen_test {
namespace {

TEST_F(MachineTest, EveryMachineHasItsPartsAndItsRing) {
    Play(26);
    engine::Object& utensils = *game.world().Find("Utensils");
    // Each table id is also an object name: the machine is a direct child of Utensils named by its
    // number, so 101 is looked up as "101". The trace adds that id to a failure inside the loop.
    for (int id : level_table::kMachines) {
        SCOPED_TRACE(id);
        engine::Object& m = *utensils.Child(std::to_string(id));
        UtensilHandler& handler = m.Require<UtensilHandler>();
        EXPECT_EQ(handler.machineId(), id);
        // These two compare addresses, not contents: the handler must point at the components on
        // its own object, since equal values on another machine would not do.
        EXPECT_EQ(handler.foodtimings.get(), m.Get<FoodPreparationTimings>());
        EXPECT_EQ(handler.m_Animator.get(), m.Get<engine::Animator>());
        for (const char* state : {"Level_1", "Level_2", "Level_3"})
            EXPECT_TRUE(handler.m_Animator->HasState(state));
        EXPECT_FALSE(handler.m_Animator->enabled());
        EXPECT_EQ(m.Require<engine::AudioSource>().clip, screens::CookingClip(id));

        // An ASSERT, because the lines below dereference Rect. A mismatch ends the whole test, so
        // the remaining machines are then not checked.
        ASSERT_EQ(handler.Rect.get(), m.Child("Rect"));
        EXPECT_EQ(handler.Rect->childCount(), machine::kIconCount);
        EXPECT_EQ(handler.Rect->Require<RectRecipeHandler>().utensile.get(), &handler);
        EXPECT_FALSE(handler.Rect->Require<engine::SpriteRenderer>().enabled());
        for (int i = 0; i < machine::kIconCount; ++i)
            EXPECT_FALSE(handler.Rect->GetChild(i)->Require<engine::SpriteRenderer>().enabled());
        EXPECT_FALSE(m.Child("Tick")->activeSelf());
        EXPECT_FALSE(handler.Machine_Sprite->activeSelf());
        EXPECT_TRUE(m.Require<engine::SpriteRenderer>().enabled());

        engine::Object& ring = Ring(id).object();
        EXPECT_EQ(ring.childCount(), 3);
        EXPECT_FALSE(ring.Require<engine::Image>().enabled());
        // The ring is hidden twice over, by a disabled image and by an alpha of 0, so switching
        // the image on would still leave it transparent.
        EXPECT_EQ(ring.Require<engine::Image>().color.a, 0);
        EXPECT_EQ(ring.GetChild(2)->localRotation(), 0);
        EXPECT_EQ(Ring(id).Timer, 0);
    }
    // The seconds come with each machine: an egg is 8 seconds on the pan and 11 in the water boiler.
    EXPECT_EQ(Machine(101).foodtimings->Egg_time, 8);
    EXPECT_EQ(Machine(102).foodtimings->Egg_time, 11);
}

// The pictures and the charge read at the creation step, by the stored machine level.
struct LevelCase {
    // The stored level counts from 0 while the upgrade folders count from 2: stored level 1 of
    // machine 101 shows "UtensileUpgrade_2/101", and level 0 shows the plain "Food objects"
    // picture.
    int machine, storedLevel;
    const char* idle;
    const char* cooking;
    int charge;
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.machine << " at " << c.storedLevel; }
};

class MachineLevelTest : public MachineTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MachineLevelTest, PicturesAndChargeFollowTheStoredLevel) {
    const LevelCase& c = GetParam();
    // The preference has to be written before Play, because the machine reads its level at its
    // creation step; a later write would not reach the values checked here.
    game.prefs().SetInt("UtensilUpgrade_" + std::to_string(c.machine), c.storedLevel);
    Play(36);  // pan and waffle machine shown
    UtensilHandler& m = Machine(c.machine);
    // The level is kept as stored even where no picture exists for it. For 101 at 3, UpgradeLevel
    // stays 3, the pictures are those of level 2, and the charge is 10 as at level 0, not the 19
    // of level 2.
    EXPECT_EQ(m.UpgradeLevel, c.storedLevel);
    EXPECT_EQ(m.object().Require<engine::SpriteRenderer>().sprite, c.idle);
    EXPECT_EQ(m.Machine_Sprite->Require<engine::SpriteRenderer>().sprite, c.cooking);
    EXPECT_EQ(m.ServiceCharge, c.charge);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, MachineLevelTest,
    ::testing::Values(LevelCase{101, 0, "Food objects/101", "Food objects/101", 10},
                      LevelCase{101, 1, "UtensileUpgrade_2/101", "UtensileUpgrade_2/101", 15},
                      LevelCase{101, 2, "UtensileUpgrade_3/101", "UtensileUpgrade_3/101", 19},
                      // A stored level beyond the pictures shows the last one.
                      LevelCase{101, 3, "UtensileUpgrade_3/101", "UtensileUpgrade_3/101", 10},
                      LevelCase{109, 0, "Food objects/109(2)", "Food objects/109", 16},
                      LevelCase{109, 1, "UtensileUpgrade_2/109(2)", "UtensileUpgrade_2/109", 24}),
    [](const auto& info) { return std::to_string(info.index); });

// Plays the first level of each layout row, gathers the colliders of the tappable objects, then
// tests each machine's bubble against them and against the other machines' bubbles.
TEST_F(MachineTest, NoBubbleCoversAnotherTappableObject) {
    for (const KitchenLayout& line : layout::KitchenLayoutTable()) {
        SCOPED_TRACE("level " + std::to_string(line.firstLevel));
        Play(line.firstLevel);
        // Declared inside the loop, so that colliders gathered for one level are not compared with
        // the bubbles of the next.
        std::vector<engine::Collider2D*> others;
        for (const char* root : {"Items", "Utensils", "Storage", "Dustbin"})
            if (engine::Object* o = game.world().Find(root))
                for (int i = 0; i < o->childCount(); ++i)
                    if (o->GetChild(i)->activeInHierarchy())
                        if (auto* c = o->GetChild(i)->Get<engine::Collider2D>()) others.push_back(c);
        // Utensils is among the roots above, so a machine's own collider counts too: a bubble must
        // also clear the machine it belongs to. Only active direct children were gathered, so the
        // bubbles themselves, one level deeper, are not in that list.
        for (int id : line.machines) {
            // Machine 108 is left out as a bubble only. If its object is active and has a
            // collider, it is still in the list above, and the other bubbles must clear it.
            if (id == 108) continue;
            const auto& bubble = MachineObject(id).Find("Rect")->Require<engine::Collider2D>();
            for (engine::Collider2D* other : others)
                EXPECT_FALSE(bubble.Overlaps(*other)) << id << "'s bubble covers " << other->object().name();
            for (int otherId : line.machines) {
                if (otherId == id || otherId == 108) continue;
                const auto& otherBubble = MachineObject(otherId).Find("Rect")->Require<engine::Collider2D>();
                EXPECT_FALSE(bubble.Overlaps(otherBubble)) << id << " and " << otherId;
            }
        }
    }
}

}  // namespace
}  // namespace kitchen_test
