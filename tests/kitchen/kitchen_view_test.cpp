// What the player sees in the kitchen and where a tap goes: at every level, with every seat taken, a tap
// at the middle of a seated customer's drawn face reaches that customer (and serves it), also over a
// stand, a tap on its order bubble reaches the bubble, every stand, machine, shelf and dustbin keeps a
// part of its picture that a tap reaches, and no two stands, nor their NEW tags and tap marks, touch.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "data/KitchenLayout.h"
#include "kitchen/CustomerFixture.h"
#include "kitchen/ItemHandler.h"

namespace kitchen_test {
namespace {

using engine::Object;
using engine::Rect;
using engine::Vec2;

// Where each seat's customer goes to be served: seats 0 to 3 use serve positions 12, 13, 14 and 11.
constexpr int kSeatServePosition[] = {12, 13, 14, 11};

std::string Show(const Rect& r) {
    std::ostringstream s;
    s.precision(3);
    s << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return s.str();
}

// Overlapping or closer than `gap` world units.
bool Near(const Rect& a, const Rect& b, float gap) {
    return a.min.x < b.max.x + gap && b.min.x < a.max.x + gap && a.min.y < b.max.y + gap &&
           b.min.y < a.max.y + gap;
}

class KitchenViewTest : public CustomerTest {
protected:
    // The level in play with a customer on every seat, faded in, and nobody else to come or move.
    std::vector<CustomerDown*> PlayWithEverySeatTaken(int level) {
        // A player past the lessons, which would hold the taps back at their levels.
        for (const char* lesson : {"Tutorial_Level_1", "Tutorial_Level_2", "Tutorial_Level_3",
                                   "Tutorial_Level_4", "Tutorial_Level_9"})
            game.prefs().SetInt(lesson, 1);
        PlayLevel(level);
        StopSpawning();
        for (int seat = 0; seat < CustomerHandler::kSeats; ++seat)
            if (OnSeat(seat) == nullptr) Spawner().createCustomer(seat, 0);
        game.Advance(1);
        std::vector<CustomerDown*> seated;
        for (int seat = 0; seat < CustomerHandler::kSeats; ++seat)
            if (CustomerDown* c = OnSeat(seat)) seated.push_back(c);
        return seated;
    }
    engine::UISystem& Ui() { return game.world().ui(); }
    // The middle of an object's picture on the screen.
    Vec2 DrawnCentre(const Object& picture) { return Ui().WorldToScreen(picture.position()); }
    // Every object of the kitchen that takes taps now, by path.
    std::vector<Object*> Targets() {
        std::vector<engine::Collider2D*> all;
        for (const auto& root : game.world().roots()) root->GetAllInChildren(all);
        std::vector<Object*> out;
        for (engine::Collider2D* c : all)
            if (c->isActiveAndEnabled() && !c->isTrigger && c->object().Get<engine::SpriteRenderer>())
                out.push_back(&c->object());
        return out;
    }
};

TEST_F(KitchenViewTest, AtEveryLevelATapOnASeatedCustomersFaceServesItAndOneOnItsBubbleReachesTheBubble) {
    for (int level = layout::kFirstLevel; level <= layout::kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<CustomerDown*> seated = PlayWithEverySeatTaken(level);
        ASSERT_GE(seated.size(), 3u);
        for (CustomerDown* c : seated) {
            SCOPED_TRACE("seat " + std::to_string(c->Index));
            Object& customer = c->object();
            const engine::Ref<Object> bubble = customer.Find("Order");
            const engine::Ref<Object> recipe = customer.Find("Order/Recipe");
            ASSERT_TRUE(bubble && recipe);
            EXPECT_EQ(Ui().WorldHit(DrawnCentre(*bubble)), recipe.get());
            const Vec2 face = DrawnCentre(*customer.Find("Customer"));
            ASSERT_EQ(Ui().WorldHit(face), &customer)
                << "the face is covered by " << Ui().WorldHit(face)->name();
            // With its dish in hand, the tap sends the chef to serve it, and to nothing else.
            Hold(c->OrderID, 0);
            game.audio().Clear();
            const std::size_t walks = Queue().ServePos.size();
            game.TapAt(face);
            EXPECT_EQ(Sounds("CustomerClick"), 1);
            EXPECT_EQ(Sounds("ItemClick"), 0);
            ASSERT_EQ(Queue().ServePos.size(), walks + 1);
            EXPECT_EQ(Queue().ServePos.back()->name(), "pos_" + std::to_string(kSeatServePosition[c->Index]));
            EXPECT_TRUE(Queue().IsQueued(customer));
            Hold(0, 0);
        }
    }
}

TEST_F(KitchenViewTest, ACustomerOverAStandIsServedAndTheStandStillAnswersWhereItShows) {
    PlayWithEverySeatTaken(31);
    CustomerDown* front = OnSeat(0);
    ASSERT_NE(front, nullptr);
    // No level puts a stand under a customer: the blueberry stand is laid under the front customer, its
    // lower edge out below the customer's face.
    Object& stand = game.Get("Items/15");
    stand.SetPosition(front->object().position() + engine::Vec3{-0.17f, -0.35f, 0});
    const Vec2 face = DrawnCentre(*front->object().Find("Customer"));
    ASSERT_TRUE(Ui().RectOf(stand).Contains(Ui().ScreenToWorld(face).xy())) << "the customer stands over it";
    const engine::Ref<Object> customer = &front->object();
    AccessVariables::isGamePlay = true;  // the chef walks again; every seat is taken, so nobody comes
    const int served = Stored("TotalServe_Customer");
    Hold(front->OrderID, 0);
    game.TapAt(face);
    WalkAll();
    EXPECT_EQ(Stored("TotalServe_Customer"), served + 1);
    EXPECT_TRUE(!customer || customer->destroying() || front->departed());
    EXPECT_EQ(Hands(), (std::pair{0, 0}));
    // The stand's lower edge shows under the customer's face: a tap there sends the chef for blueberries.
    const Rect r = Ui().RectOf(stand);
    const Vec2 edge = Ui().WorldToScreen({(r.min.x + r.max.x) / 2, r.min.y + 0.08f, 0});
    ASSERT_EQ(Ui().WorldHit(edge), &stand);
    game.audio().Clear();
    game.TapAt(edge);
    EXPECT_EQ(Sounds("ItemClick"), 1);
    WalkAll();
    EXPECT_EQ(Hands().first + Hands().second, AccessVariables::Blueberry);
}

TEST_F(KitchenViewTest, WithEverySeatTakenEveryObjectToTapKeepsAPartOfItsPictureThatATapReaches) {
    for (int level = layout::kFirstLevel; level <= layout::kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayWithEverySeatTaken(level);
        for (Object* o : Targets()) {
            if (o->GetInParent<CustomerDown>() != nullptr) continue;  // the test above
            // A grid of points over its picture; at least a quarter of them reach it.
            const Rect r = Ui().RectOf(*o);
            int reached = 0, points = 0;
            for (int i = 0; i < 9; ++i)
                for (int j = 0; j < 9; ++j) {
                    const float x = r.min.x + (r.max.x - r.min.x) * (static_cast<float>(i) + 0.5f) / 9;
                    const float y = r.min.y + (r.max.y - r.min.y) * (static_cast<float>(j) + 0.5f) / 9;
                    reached += Ui().WorldHit(Ui().WorldToScreen({x, y, 0})) == o ? 1 : 0;
                    ++points;
                }
            EXPECT_GE(reached * 4, points) << o->parent()->name() << "/" << o->name() << " at " << Show(r)
                                           << ": " << reached << " of " << points << " points reach it";
        }
    }
}

TEST_F(KitchenViewTest, AtNoLevelDoTwoStandsTheirNewTagsOrTheirTapMarksTouch) {
    constexpr float kGap = 0.06f;  // about four pixels of floor between them
    for (int level = layout::kFirstLevel; level <= layout::kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayLevel(level);
        struct Part {
            std::string name;
            Rect box;
            int stand;
        };
        std::vector<Part> parts;
        for (const layout::KitchenObject& k : layout::KitchenObjects()) {
            if (k.kind != layout::ObjectKind::Stand) continue;
            Object* s = game.Find("Items/" + std::to_string(k.id));
            if (s == nullptr) continue;  // not shown at this level
            parts.push_back({s->name(), Ui().RectOf(*s), k.id});
            for (const char* mark : {"ItemUnlock", "Tick"})
                parts.push_back({s->name() + "/" + mark, Ui().RectOf(*s->Child(mark)), k.id});
        }
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) {
                if (parts[i].stand == parts[j].stand) continue;
                EXPECT_FALSE(Near(parts[i].box, parts[j].box, kGap))
                    << parts[i].name << " at " << Show(parts[i].box) << " touches " << parts[j].name << " at "
                    << Show(parts[j].box);
            }
        // A stand's own marks do not cover each other either: a new stand that is tapped shows both.
        for (std::size_t i = 0; i + 2 < parts.size(); i += 3)
            EXPECT_FALSE(Near(parts[i + 1].box, parts[i + 2].box, 0)) << parts[i].name;
    }
}

}  // namespace
}  // namespace kitchen_test
