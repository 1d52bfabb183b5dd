#pragma once
// The kitchen with its customers, shelf and dustbin (and the chef and machines), and the steps the
// customer tests share: waiting for customers, tapping one of them, putting dishes into the chef's hands,
// and reading the seats.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/CoinAnimation.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/CustomerHandler.h"
#include "kitchen/CustomerSound.h"
#include "kitchen/DustbinHandler.h"
#include "kitchen/KitchenFixture.h"
#include "kitchen/StorageHandler.h"
#include "platform/Animation.h"
#include "platform/Random.h"
#include "platform/UI.h"
#include "screens/KitchenCustomers.h"
#include "screens/KitchenMachines.h"

namespace kitchen_test {

// Counts the HUD calls by name that the customers make (add it to "Canvas").
class HudProbe : public engine::Behaviour<HudProbe> {
public:
    int gameovers = 0;
    int tutorials = 0;
    std::vector<int> tutorialSteps;
    static void Bind(engine::Methods<HudProbe>& m) {
        VELMORRA_BIND(m, HudProbe, waitGameover);
        VELMORRA_BIND(m, HudProbe, TutorailHandler);
    }
    void waitGameover() { ++gameovers; }
    void TutorailHandler() {
        ++tutorials;
        tutorialSteps.push_back(MainMenu::tuto_Count);
    }
};

class CustomerTest : public KitchenTest {
protected:
    static constexpr int kFriedEgg = 404;

    void SetUp() override {
        KitchenTest::SetUp();
        engine::World::RegisterScreen(screens::kWorkStart, [](engine::World& w) {
            screens::BuildWorkStart(w);
            screens::BuildChef(w);
            screens::BuildMachines(w);
            screens::BuildCustomers(w);
            screens::BuildShelfAndDustbin(w);
        });
    }

    // Loads the level with the HUD probe on the canvas, and keeps the level's main components at hand.
    AccessVariables& PlayLevel(int level) {
        AccessVariables& access = Play(level);
        probe_ = &game.Get("Canvas").Add<HudProbe>();
        level_ = &access;
        queue_ = &game.Comp<PositionController>("PositionController");
        chef_ = &game.Comp<ChefHandler>("chef");
        hud_ = &game.Comp<UIManager>("Canvas");
        spawner_ = &game.Comp<CustomerHandler>("CustomerController");
        coins_ = &game.Comp<CoinAnimation>("EarnCoinsPositions");
        return access;
    }
    HudProbe& Probe() { return *probe_; }
    AccessVariables& Level() { return *level_; }
    CustomerHandler& Spawner() { return *spawner_; }
    CoinAnimation& Coins() { return *coins_; }
    PositionController& Queue() { return *queue_; }
    ChefHandler& Chef() { return *chef_; }
    UIManager& Hud() { return *hud_; }
    std::pair<int, int> Hands() { return {Chef().RightHandValue, Chef().LeftHandValue}; }
    void WalkAll(double limitSeconds = 10) {
        game.AdvanceUntil([this] { return Queue().ServePos.empty(); }, limitSeconds);
    }
    void WalkOne(double limitSeconds = 10) {
        const std::size_t before = Queue().ServePos.size();
        game.AdvanceUntil([&] { return Queue().ServePos.size() < before; }, limitSeconds);
    }

    // The customers on the screen that have not gone (in creation order).
    std::vector<CustomerDown*> Present() {
        std::vector<CustomerDown*> out;
        for (engine::Object* o : game.world().FindAllWithTag("customer"))
            if (auto* down = o->Get<CustomerDown>(); down != nullptr && !down->departed() && !o->destroying())
                out.push_back(down);
        return out;
    }
    // The customer on a seat; null when nobody sits there.
    CustomerDown* OnSeat(int seat) {
        for (CustomerDown* c : Present())
            if (c->Index == seat) return c;
        return nullptr;
    }
    // Runs frames until n customers are present.
    CustomerDown& WaitForCustomers(std::size_t n = 1, double limit = 30) {
        game.AdvanceUntil([&] { return Present().size() >= n; }, limit);
        return *Present().back();
    }
    // Stops the spawner from seating anyone else (its seat release queue keeps working).
    void StopSpawning() {
        AccessVariables::isGamePlay = false;
        Spawner().canCreateNewCustomer = false;
    }
    // Seats one customer with a dish and lets its start step run.
    CustomerDown& Seat(int seat, int dish) {
        const int before = Level().Customer_Genrated;
        Spawner().createCustomer(seat, dish);
        EXPECT_EQ(Level().Customer_Genrated, before + 1);
        game.Frame();
        CustomerDown* c = OnSeat(seat);
        EXPECT_NE(c, nullptr);
        return *c;
    }

    // A tap on the object, routed as a player's (it must be the topmost collider there).
    void TapObject(engine::Object& o) {
        const engine::Vec2 at = game.world().ui().ScreenPointOf(o);
        ASSERT_EQ(game.world().ui().WorldHit(at), &o) << "something covers " << o.name();
        game.TapAt(at);
    }
    void TapCustomer(CustomerDown& c) { TapObject(c.object()); }
    void TapBubble(CustomerDown& c) { TapObject(*c.object().Find("Order/Recipe")); }

    // Puts items into the chef's hands (0 empty), each with its cost and picture.
    void Hold(int right, int left, int rightCost = 0, int leftCost = 0) {
        ChefHandler& chef = Chef();
        auto put = [](engine::Ref<engine::Object>& holder, int& value, int& cost, int item, int itemCost) {
            value = item;
            cost = item == 0 ? 0 : itemCost;
            auto& picture = holder->Require<engine::SpriteRenderer>();
            picture.sprite = item == 0 ? "" : "Food objects/" + std::to_string(item);
            picture.SetEnabled(item != 0);
        };
        put(chef.RightHand, chef.RightHandValue, chef.RightHand_ItemCost, right, rightCost);
        put(chef.LeftHand, chef.LeftHandValue, chef.LeftHand_ItemCost, left, leftCost);
    }
    std::pair<int, int> Costs() { return {Chef().RightHand_ItemCost, Chef().LeftHand_ItemCost}; }

    int Stored(const char* key) { return game.prefs().GetInt(key, 0); }
    int Sounds(const char* name) { return game.audio().CountOf(name); }
    // Voice lines the customers' own sources played.
    int VoicePlays(const std::string& clip) {
        int n = 0;
        for (const auto& e : game.audio().events())
            n += e.kind == engine::AudioEvent::Kind::SourcePlay && e.clip == clip ? 1 : 0;
        return n;
    }
    std::string CoinLabel() { return Hud().Total_Coin_Text->text; }

    engine::Ref<HudProbe> probe_;
    engine::Ref<AccessVariables> level_;
    engine::Ref<PositionController> queue_;
    engine::Ref<ChefHandler> chef_;
    engine::Ref<UIManager> hud_;
    engine::Ref<CustomerHandler> spawner_;
    engine::Ref<CoinAnimation> coins_;
};

}  // namespace kitchen_test
