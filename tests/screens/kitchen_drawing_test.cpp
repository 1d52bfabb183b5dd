// The kitchen as it is drawn, at every level: a customer on any seat, in any of the six looks, covers no
// stand, machine, shelf or dustbin nor their ticks, NEW tags, bubbles and steam, nor another seat's
// customer; and none of those lies on another. (The premium shine, a spray of sparkles about its stand,
// is left out: it may reach over a neighbour.)
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/KitchenLayout.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/CustomerHandler.h"
#include "menu/SoundManager.h"
#include "platform/UI.h"
#include "screens/FirstScreen.h"
#include "screens/WorkStart.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Object;
using engine::Rect;
using testing_support::HeadlessGame;

// A picture of the kitchen, shown now or not: what it belongs to (a stand, a machine, a seated customer)
// and its rectangle in the world.
struct Drawn {
    std::string owner;
    std::string name;
    Rect box;
};

// Overlapping by more than a quarter of a pixel each way (pictures that only touch do not); the kitchen
// shows 11 world units over 720 pixels.
bool Overlapping(const Rect& a, const Rect& b) {
    constexpr float kSlack = 0.25f * 11 / 720;
    return a.min.x + kSlack < b.max.x && b.min.x + kSlack < a.max.x && a.min.y + kSlack < b.max.y &&
           b.min.y + kSlack < a.max.y;
}

std::string Show(const Drawn& d) {
    std::ostringstream s;
    s.precision(3);
    s << d.owner << " " << d.name << " (" << d.box.min.x << ", " << d.box.min.y << ")-(" << d.box.max.x
      << ", " << d.box.max.y << ")";
    return s.str();
}

class KitchenDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        game.Load(screens::kRunStart);
        Object& engineObject = game.Get("Engine");
        if (engineObject.Get<SoundManager>() == nullptr) engineObject.Add<SoundManager>();
        game.Frame();
    }

    // The pictures of the object and of the objects under it, shown now or not (ticks, tags, bubbles and
    // steam come and go during play), but the premium shine.
    void Collect(const Object& o, const std::string& owner, std::vector<Drawn>& out) {
        if (o.name() == "Shine") return;
        if (o.Get<engine::SpriteRenderer>()) out.push_back({owner, o.name(), game.world().ui().RectOf(o)});
        for (const auto& child : o.children()) Collect(*child, owner, out);
    }

    // The shown stands, machines, shelf and dustbin of the level's kitchen.
    std::vector<Drawn> KitchenObjects() {
        std::vector<Drawn> out;
        for (const char* group : {"Items", "Utensils", "Storage", "Dustbin"})
            for (const auto& o : game.Get(group).children())
                if (o->activeSelf()) Collect(*o, std::string(group) + "/" + o->name(), out);
        return out;
    }

    // A customer of each of the six looks on each seat, seated by the spawner (its template and its name
    // made that look's), at its full size: the pictures of each.
    std::vector<std::vector<Drawn>> SeatedCustomers() {
        auto& spawner = game.Comp<CustomerHandler>("CustomerController");
        auto& level = game.Comp<AccessVariables>("PositionController");
        const auto looks = spawner.customer_type;
        std::vector<std::vector<Drawn>> out;
        for (std::size_t look = 0; look < looks.size(); ++look) {
            spawner.customer_type.fill(looks[look]);
            const std::string name = "Customer_" + std::to_string(look + 1);
            std::vector<Object*> seated;
            for (int seat = 0; seat < CustomerHandler::kSeats; ++seat) {
                level.Customer_Genrated = 0;
                spawner.createCustomer(seat, 0);
                for (Object* c : game.world().FindAllWithTag("customer"))
                    if (c->parent() == nullptr && !c->destroying() &&
                        std::find(seated.begin(), seated.end(), c) == seated.end()) {
                        c->SetName(name);
                        spawner.SetCustomer(seat, *c);
                        c->SetLocalScale(engine::Vec3::one());  // as its fade-in ends
                        seated.push_back(c);
                    }
            }
            EXPECT_EQ(seated.size(), 4u) << name;
            for (Object* c : seated) {
                std::vector<Drawn> parts;
                Collect(*c, "seat " + std::to_string(c->Require<CustomerDown>().Index) + " " + name, parts);
                out.push_back(parts);
                game.world().Destroy(*c);
            }
            game.Frame();
        }
        spawner.customer_type = looks;
        return out;
    }

    HeadlessGame game;
};

TEST_F(KitchenDrawing, NoSeatedCustomerCoversAStandOrMachineAndNothingLiesOnAnotherAtAnyLevel) {
    std::set<std::string> seen;
    for (int level = layout::kFirstLevel; level <= layout::kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        game.prefs().DeleteAll();
        AccessVariables::SetLevel(level);
        game.Load(screens::kWorkStart);
        const std::vector<Drawn> kitchen = KitchenObjects();
        const std::vector<std::vector<Drawn>> customers = SeatedCustomers();
        ASSERT_EQ(customers.size(), 24u);
        for (const Drawn& k : kitchen) seen.insert(k.owner + "/" + k.name);
        for (std::size_t a = 0; a < kitchen.size(); ++a)
            for (std::size_t b = a + 1; b < kitchen.size(); ++b)
                if (kitchen[a].owner != kitchen[b].owner && Overlapping(kitchen[a].box, kitchen[b].box))
                    ADD_FAILURE() << Show(kitchen[a]) << " lies on " << Show(kitchen[b]);
        for (std::size_t c = 0; c < customers.size(); ++c)
            for (const Drawn& part : customers[c]) {
                for (const Drawn& k : kitchen)
                    if (Overlapping(part.box, k.box)) ADD_FAILURE() << Show(part) << " covers " << Show(k);
                // Another seat's customer, in any look.
                for (std::size_t d = c + 1; d < customers.size(); ++d)
                    for (const Drawn& other : customers[d])
                        if (other.owner.substr(0, 6) != part.owner.substr(0, 6) &&
                            Overlapping(part.box, other.box))
                            ADD_FAILURE() << Show(part) << " covers " << Show(other);
            }
    }
    // The walk met the stands beside the seats, and the marks and bubbles of the machines and stands.
    for (const char* picture : {"Items/15/15", "Items/19/19", "Items/19/ItemUnlock", "Items/3/Tick",
                                "Utensils/110/Rect", "Utensils/109/Steam", "Storage/1001/storeditem"})
        EXPECT_TRUE(seen.count(picture)) << picture;
}

}  // namespace
