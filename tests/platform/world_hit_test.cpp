// Taps on the world's colliders go to what is seen on top at the tap: a collider is seen through its
// pictures (its object's and those below it, down to another tap target), by the window's drawing order
// (sorting layer, order, then the tree's order), and a collider whose pictures lie elsewhere yields to
// one whose picture is drawn at the point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UI.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

class WorldHits : public ::testing::Test {
protected:
    engine::World& w() { return game.world(); }
    // An object at a world place; with a picture of this size and order unless size is zero, and a
    // collider of the given size unless that is zero.
    Object& Thing(const char* name, Object* parent, Vec3 place, Vec2 picture, int order, Vec2 collider,
                  const char* layer = "Default") {
        Object& o = w().Create(name, parent);
        o.SetPosition(place);
        if (picture.x > 0) {
            auto& sr = o.Add<engine::SpriteRenderer>();
            sr.sprite = std::string("Pictures/") + name;
            sr.size = picture;
            sr.sortingOrder = order;
            sr.sortingLayerName = layer;
        }
        if (collider.x > 0) o.Add<engine::Collider2D>().size = collider;
        return o;
    }
    Object* HitAt(float x, float y) { return w().ui().WorldHit(w().ui().WorldToScreen({x, y, 0})); }

    testing_support::HeadlessGame game;
};

TEST_F(WorldHits, ACustomerDrawnOverAStandTakesTheTapWhereItIsSeenAndTheStandWhereOnlyItShows) {
    // The stand (a collider with its own picture) is made last, so it registered last.
    Object& customer = Thing("Customer", nullptr, {0, 0, 0}, {}, 0, {1.2f, 1.8f});
    Thing("Figure", &customer, {0, 0.1f, 0}, {0.9f, 1.3f}, 8, {});
    Thing("Bar", &customer, {0, -0.8f, 0}, {1.0f, 0.1f}, 7, {});
    Object& bubble = Thing("Bubble", &customer, {0.6f, 1.1f, 0}, {0.8f, 0.8f}, 9, {});
    Object& recipe = Thing("Recipe", &bubble, {0.6f, 1.1f, 0}, {}, 0, {0.9f, 0.9f});
    Object& stand = Thing("Stand", nullptr, {-0.2f, -0.3f, 0}, {0.8f, 0.8f}, 3, {0.8f, 0.8f});
    Thing("Tag", &stand, {-0.4f, -0.1f, 0}, {0.3f, 0.26f}, 6, {});

    EXPECT_EQ(HitAt(0, 0.1f), &customer) << "its face, over the stand and the stand's tag";
    EXPECT_EQ(HitAt(-0.5f, -0.15f), &stand) << "the stand's tag, left of the face, under the collider";
    EXPECT_EQ(HitAt(-0.2f, -0.6f), &stand) << "the stand's lower edge, under the customer's collider";
    EXPECT_EQ(HitAt(0.6f, 1.1f), &recipe) << "the bubble's tap area lies on the bubble";
    EXPECT_EQ(HitAt(0.5f, 0.67f), &recipe) << "the bubble's tap area beside the bubble, on nothing drawn";
    EXPECT_EQ(HitAt(0.17f, 0.67f), &customer) << "the bubble's tap area beside the bubble, over the face";
    EXPECT_EQ(HitAt(0.3f, 0.72f), &recipe) << "where the bubble overlaps the face, the bubble is in front";
    EXPECT_EQ(HitAt(3, 3), nullptr);
}

struct OrderCase {
    const char* name;
    // The first made and the second made: their pictures' orders and layers.
    int firstOrder, secondOrder;
    const char *firstLayer, *secondLayer;
    bool firstFaded;           // the first one's picture is fully transparent
    bool secondEarlierInTree;  // the second one sits under an earlier root than the first
    int expected;              // 1 or 2
};

TEST_F(WorldHits, OfTwoPicturesAtThePointTheOneDrawnInFrontTakesTheTap) {
    game.world().ui().sortingLayers = {"Default", "Front"};
    const OrderCase cases[] = {
        {"the higher order", 5, 2, "Default", "Default", false, false, 1},
        {"the higher order, made first", 2, 5, "Default", "Default", false, false, 2},
        {"the front layer over a higher order", 50, 0, "Default", "Front", false, false, 2},
        {"equal orders: the later in the tree", 4, 4, "Default", "Default", false, false, 2},
        {"equal orders: the tree decides, not the making", 4, 4, "Default", "Default", false, true, 1},
        {"a faded picture is not seen", 9, 1, "Default", "Default", true, false, 2},
    };
    for (const OrderCase& k : cases) {
        SCOPED_TRACE(k.name);
        Object& early = w().Create("Early");
        Object& late = w().Create("Late");
        Object& first = Thing("First", &late, {0, 0, 0}, {1, 1}, k.firstOrder, {1, 1}, k.firstLayer);
        Object& second = Thing("Second", k.secondEarlierInTree ? &early : &late, {0.2f, 0, 0}, {1, 1},
                               k.secondOrder, {1, 1}, k.secondLayer);
        if (k.firstFaded) first.Require<engine::SpriteRenderer>().color.a = 0;
        EXPECT_EQ(HitAt(0.1f, 0), k.expected == 1 ? &first : &second);
        w().Destroy(early);
        w().Destroy(late);
        game.Frame();
    }
}

TEST_F(WorldHits, ATargetInsideAnotherIsSeenByItsOwnPicturesOnly) {
    // A machine with its recipe bubble, a tap target of its own whose icon is the bubble's.
    Object& machine = Thing("Machine", nullptr, {0, 0, 0}, {1.2f, 1.0f}, 2, {1.2f, 1.0f});
    Object& bubble = Thing("Bubble", &machine, {0, 0.8f, 0}, {0.8f, 0.8f}, 5, {0.8f, 0.8f});
    Thing("Icon", &bubble, {0, 0.8f, 0}, {0.5f, 0.5f}, 6, {});
    EXPECT_EQ(HitAt(0, 0.45f), &bubble) << "where the bubble overlaps the machine";
    EXPECT_EQ(HitAt(0, 0.8f), &bubble) << "on the bubble's icon";
    EXPECT_EQ(HitAt(0.5f, 0), &machine);
    // Hidden, the bubble takes no tap, and its place on the machine is the machine's.
    bubble.SetActive(false);
    EXPECT_EQ(HitAt(0, 0.45f), &machine);
}

}  // namespace
