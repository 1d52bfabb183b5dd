// The HUD over the kitchen at every level: no picture or label of the HUD shown during play covers a
// stand, machine, order bubble, the shelf, the dustbin or a seated customer, and each lies wholly inside
// the view. The prompts and panels (which dim the whole kitchen), the machines' timer rings (drawn over
// their own machines) and the recipe board a customer's order opens are not the HUD over the kitchen.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/KitchenLayout.h"
#include "kitchen/CustomerHandler.h"
#include "level/LevelFixture.h"

namespace level_test {
namespace {

using engine::Object;
using engine::Rect;
using engine::Vec2;

// A rectangle of the screen (design pixels, origin bottom left) and what it belongs to.
struct Placed {
    std::string name;
    Rect box;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const Rect& r, Vec2 view) {
    return r.min.x >= 0 && r.min.y >= 0 && r.max.x <= view.x && r.max.y <= view.y;
}

std::string PathOf(const Object& o) {
    std::string path = o.name();
    for (const Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

std::string Show(const Rect& r) {
    std::ostringstream s;
    s << "(" << std::lround(r.min.x) << ", " << std::lround(r.min.y) << ")-(" << std::lround(r.max.x) << ", "
      << std::lround(r.max.y) << ")";
    return s.str();
}

// Where a world collider takes taps, on the screen.
Rect ColliderOnScreen(const engine::UISystem& ui, const engine::Collider2D& c) {
    const Object& o = c.object();
    const engine::Vec3 p = o.position();
    const engine::Vec3 s = o.lossyScale();
    const Vec2 centre{p.x + c.offset.x * s.x, p.y + c.offset.y * s.y};
    const Vec2 half = c.shape == engine::Collider2D::Shape::Circle
                          ? Vec2{c.radius * std::abs(s.x), c.radius * std::abs(s.y)}
                          : Vec2{c.size.x * std::abs(s.x) / 2, c.size.y * std::abs(s.y) / 2};
    return {ui.WorldToScreen({centre.x - half.x, centre.y - half.y, 0}),
            ui.WorldToScreen({centre.x + half.x, centre.y + half.y, 0})};
}

// Every collider of the kitchen that takes a tap now.
std::vector<Placed> WorldTargets(engine::World& world) {
    std::vector<engine::Collider2D*> all;
    for (const auto& root : world.roots()) root->GetAllInChildren(all);
    std::vector<Placed> out;
    for (engine::Collider2D* c : all)
        if (c->isActiveAndEnabled() && !c->isTrigger && !world.ui().CanvasOf(c->object()))
            out.push_back({PathOf(c->object()), ColliderOnScreen(world.ui(), *c)});
    return out;
}

// Every picture and label of the HUD that shows over the kitchen during play, hidden or not now (the
// combo bar, the stars and the running boosters' icons come and go), by its rectangle on the screen.
std::vector<Placed> HudParts(engine::World& world) {
    const engine::UISystem& ui = world.ui();
    Object& canvasObject = *world.Find("Canvas");
    const engine::Canvas& canvas = canvasObject.Require<engine::Canvas>();
    auto onScreen = [&](const Object& o) {
        const Rect r = ui.RectOf(o);
        return Rect{ui.CanvasToScreen(canvas, {r.min.x, r.min.y, 0}),
                    ui.CanvasToScreen(canvas, {r.max.x, r.max.y, 0})};
    };
    const std::set<std::string> notOverTheKitchen = {"ItemsTimer", "Recipe_Prompt"};
    std::vector<Placed> out;
    std::function<void(const Object&)> visit = [&](const Object& o) {
        const auto* image = o.Get<engine::Image>();
        const auto* text = o.Get<engine::Text>();
        if (image || text) out.push_back({PathOf(o), onScreen(o)});
        for (const auto& child : o.children()) visit(*child);
    };
    for (const auto& layer : canvasObject.children()) {
        const Rect r = onScreen(*layer);
        const bool coversTheView =
            r.min.x <= 0 && r.min.y <= 0 && r.max.x >= ui.screenSize.x && r.max.y >= ui.screenSize.y;
        if (coversTheView || notOverTheKitchen.count(layer->name())) continue;
        visit(*layer);
    }
    return out;
}

class HudLayout : public LevelTest {
protected:
    // The level in play with a customer on every seat (as many as the level has), faded in; returns the
    // seats taken.
    int PlayWithEverySeatTaken(int level) {
        Play(level);
        CloseTask();
        auto& spawner = game.Comp<CustomerHandler>("CustomerController");
        spawner.canCreateNewCustomer = false;
        for (int seat = 0; seat < CustomerHandler::kSeats; ++seat)
            if (!spawner.SeatTaken(seat)) spawner.createCustomer(seat, 0);
        game.Advance(1);
        int taken = 0;
        for (int seat = 0; seat < CustomerHandler::kSeats; ++seat) taken += spawner.SeatTaken(seat);
        return taken;
    }
};

TEST_F(HudLayout, NoHudPartCoversAnythingToTapAndEachLiesInsideTheViewAtEveryLevel) {
    std::set<std::string> partsSeen;
    for (int level = layout::kFirstLevel; level <= layout::kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_GE(PlayWithEverySeatTaken(level), 3);
        const std::vector<Placed> targets = WorldTargets(game.world());
        const std::vector<Placed> parts = HudParts(game.world());
        ASSERT_FALSE(targets.empty());
        for (const Placed& part : parts) {
            partsSeen.insert(part.name);
            EXPECT_TRUE(Inside(part.box, game.world().ui().screenSize))
                << part.name << " at " << Show(part.box) << " reaches out of the view";
            for (const Placed& t : targets)
                EXPECT_FALSE(Overlap(part.box, t.box))
                    << part.name << " at " << Show(part.box) << " covers " << t.name << " at " << Show(t.box);
        }
    }
    // The walk reached the whole HUD.
    for (const char* part :
         {"Canvas/Pause_btn", "Canvas/Booster_Btn_Image", "Canvas/Coin_Image", "Canvas/Total_Coin_Text",
          "Canvas/GameDetails/Gaol_Text", "Canvas/GameDetails/LevelCustomer/RemainingCust_Text",
          "Canvas/GameDetails/LevelTimer/LevelTimer_text", "Canvas/fill_bar/star3",
          "Canvas/ComboPrompt/combo_coin", "Canvas/BoosterActive_Prompt/FastCooking_Active/TimeLeft"})
        EXPECT_TRUE(partsSeen.count(part)) << part;
}

}  // namespace
}  // namespace level_test
