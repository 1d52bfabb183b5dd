// Whole levels played through taps by a scripted player: level 1 from its first customer to its last,
// and a seeded run of the level with the most customers. The test adds up every payment and tip by
// itself, from the dishes' list prices and the patience each served customer had left.
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/Items_Price.h"
#include "kitchen/CustomerFixture.h"
#include "kitchen/UtensilHandler.h"
#include "support/ScriptedPlayer.h"

namespace kitchen_test {
namespace {

using testing_support::ParsePath;
using testing_support::PrepStep;

// The tip percentage by the share of patience left, as the game's tip table has it.
int ExpectedTipPercent(float left) {
    const std::pair<float, int> bands[] = {{90, 20}, {80, 18}, {70, 16}, {60, 14},
                                           {50, 12}, {40, 10}, {30, 8}};
    for (const auto& [from, percent] : bands)
        if (left >= from) return percent;
    return 0;
}

class LevelRunTest : public CustomerTest {
protected:
    // What the test adds up by itself.
    struct Ledger {
        int served = 0, lost = 0;
        int coins = 0;  // payments and tips, less dustbin fees
        int tips = 0;
        int fees = 0;
    };

    UtensilHandler& Machine(int id) {
        engine::Ref<UtensilHandler>& m = machines_[id];
        if (!m) m = &game.Comp<UtensilHandler>("Utensils/" + std::to_string(id));
        return *m;
    }
    bool IsOrderDish(int id) {
        const auto& orders = Level().No_Of_Orders;
        return std::find(orders.begin(), orders.end(), id) != orders.end();
    }
    bool HandFree() { return Chef().RightHandValue == 0 || Chef().LeftHandValue == 0; }
    bool Holding(int id) { return Chef().RightHandValue == id || Chef().LeftHandValue == id; }

    // ------------------------------------------------------------ the scripted player
    // Makes one dish at a time for the waiting customer with the least patience left, step by step,
    // carrying products in the hands from machine to machine; serves a held dish to a customer who ordered
    // it; throws away what no plan needs. It taps only while the chef has nowhere to go.
    void Act() {
        if (!Queue().ServePos.empty() || !AccessVariables::isGamePlay) return;
        // A held dish that someone waits for is served at once.
        for (int held : {Chef().RightHandValue, Chef().LeftHandValue}) {
            if (held == 0 || !IsOrderDish(held)) continue;
            CustomerDown* best = nullptr;
            for (CustomerDown* c : Present())
                if (c->OrderID == held && (best == nullptr || c->Cust_Wait_time < best->Cust_Wait_time))
                    best = c;
            if (best != nullptr) {
                TapCustomer(*best);
                if (dish_ == held && (collecting_ || step_ >= steps_.size())) {
                    dish_ = 0;
                    collecting_ = false;
                }
                return;
            }
        }
        // What the plan does not need goes into the dustbin.
        for (int held : {Chef().RightHandValue, Chef().LeftHandValue})
            if (held != 0 && !Needed(held)) {
                Bin();
                return;
            }
        if (dish_ == 0) {
            Plan();  // the next tap comes with the next look at the hands
            return;
        }
        if (step_ >= steps_.size()) {
            dish_ = 0;  // made, but its customer has gone: it stays in the hand until the next plan
            return;
        }

        const PrepStep& s = steps_[step_];
        UtensilHandler& m = Machine(s.machine);
        if (collecting_) {
            collecting_ = false;
            if (Holding(s.product)) {
                ++step_;
            } else {
                dish_ = 0;  // the product burnt or went elsewhere: start again
            }
            return;
        }
        if (m.isPrepare) return;  // cooking
        if (!m.UtensilContainList.empty()) {
            // Ready (or burnt): into a free hand.
            if (!HandFree()) {
                Bin();
                return;
            }
            collecting_ = m.UtensilContainList.front() == s.product && !m.isBurn && Deposited(m).empty();
            if (!collecting_) dish_ = 0;
            game.Tap("Utensils/" + std::to_string(s.machine));
            return;
        }
        // The inputs still missing from the machine and the hands.
        std::vector<int> missing = s.inputs;
        for (int d : Deposited(m)) Remove(missing, d);
        bool holdsInput = false;
        for (int held : {Chef().RightHandValue, Chef().LeftHandValue})
            if (held != 0 && Remove(missing, held)) holdsInput = true;
        if (missing.empty() || (!HandFree() && holdsInput)) {
            if (!holdsInput) {
                dish_ = 0;  // nothing left to bring, yet nothing cooks: start again
                return;
            }
            game.Tap("Utensils/" + std::to_string(s.machine));
            return;
        }
        const int next = missing.front();
        if (next > 29 || !HandFree()) {
            dish_ = 0;  // an intermediate product is missing: start again
            return;
        }
        game.Tap("Items/" + std::to_string(next));
    }

    void Plan() {
        CustomerDown* target = nullptr;
        for (CustomerDown* c : Present())
            if (target == nullptr || c->Cust_Wait_time < target->Cust_Wait_time) target = c;
        if (target == nullptr) return;
        const auto it = Level().dict.find(std::to_string(target->OrderID));
        ASSERT_NE(it, Level().dict.end()) << target->OrderID;
        dish_ = target->OrderID;
        steps_ = ParsePath(it->second);
        step_ = 0;
        collecting_ = false;
    }
    // Whether the plan still needs a held item: an input of a step to come, or the dish itself.
    bool Needed(int id) {
        if (dish_ == 0) return IsOrderDish(id);
        if (id == dish_) return true;
        for (std::size_t k = step_; k < steps_.size(); ++k)
            for (int input : steps_[k].inputs)
                if (input == id) return true;
        return false;
    }
    static std::vector<int> Deposited(const UtensilHandler& m) {
        std::vector<int> out;
        for (const std::string& d : m.BackupTempStringNoSorting) out.push_back(std::stoi(d));
        return out;
    }
    static bool Remove(std::vector<int>& list, int id) {
        const auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
    void Bin() {
        game.Tap("Dustbin/1000");
        binning_ = true;
    }

    // ------------------------------------------------------------ the bookkeeping
    // One frame of play, then what it changed: customers served or lost, dustbin fees.
    void PlayFrame(Ledger& ledger) {
        struct Seen {
            engine::Ref<engine::Object> object;
            CustomerDown* down;
        };
        std::vector<Seen> before;
        for (CustomerDown* c : Present()) before.push_back({&c->object(), c});
        const int servedBefore = Stored("TotalServe_Customer");
        const int lostBefore = Level().Lost_Customer;
        const int right = Chef().RightHandValue, left = Chef().LeftHandValue;
        const int rightCost = Chef().RightHand_ItemCost, leftCost = Chef().LeftHand_ItemCost;
        Act();
        const bool walkingToBin = binning_;  // the chef may even stand at the dustbin already
        game.Frame();

        int servedNow = 0, lostNow = 0;
        for (const Seen& s : before) {
            if (!s.object || !s.down->departed()) continue;
            if (s.down->Cust_Wait_time <= CustomerDown::kLeaveAt) {
                ++lostNow;
                continue;
            }
            ++servedNow;
            const int price = std::stoi(Level().dict_cost_temp.at(std::to_string(s.down->OrderID)));
            const float share = s.down->Cust_Wait_time / s.down->totaltime * 100;
            const int tip = static_cast<int>(static_cast<float>(price) * ExpectedTipPercent(share) / 100.0f);
            ledger.coins += price + tip;
            ledger.tips += tip;
        }
        EXPECT_EQ(Stored("TotalServe_Customer") - servedBefore, servedNow);
        EXPECT_EQ(Level().Lost_Customer - lostBefore, lostNow);
        ledger.served += servedNow;
        ledger.lost += lostNow;

        // The chef reached the dustbin: one item went, for a quarter of its own cost.
        if (walkingToBin && Queue().ServePos.empty()) {
            binning_ = false;
            const auto rank = [](int v) { return v == 110 ? 0 : v <= 29 ? 1 : 2; };
            const bool rightGoes = left == 0 || (right != 0 && rank(right) <= rank(left));
            const int cost = rightGoes ? rightCost : leftCost;
            const int fee = std::max(1, static_cast<int>(std::ceil(static_cast<float>(cost) / 4)));
            if (fee < ledger.coins + Hud().ComboAmount) {
                ledger.coins -= fee;
                ledger.fees += fee;
            }
        }
    }

    Ledger Run(double limitSeconds) {
        Ledger ledger;
        const int limit = static_cast<int>(limitSeconds * 60);
        for (int frame = 0; frame < limit && AccessVariables::isGamePlay; ++frame) PlayFrame(ledger);
        return ledger;
    }

    int dish_ = 0;
    std::vector<PrepStep> steps_;
    std::size_t step_ = 0;
    bool collecting_ = false;
    bool binning_ = false;
    std::map<int, engine::Ref<UtensilHandler>> machines_;
};

TEST(PreparationPath, ReadsStepsInputsMachinesAndProducts) {
    const std::vector<PrepStep> steps = ParsePath("20,M,102,=,2142,|,2142,_,26,M,107,=,232083");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].inputs, std::vector<int>{20});
    EXPECT_EQ(steps[0].machine, 102);
    EXPECT_EQ(steps[1].inputs, (std::vector<int>{2142, 26}));
    EXPECT_EQ(steps[1].product, 232083);
}

TEST_F(LevelRunTest, Level1FromTheFirstCustomerToTheLast) {
    AccessVariables& level = PlayLevel(1);
    ASSERT_EQ(level.Total_Customer, 3);
    ASSERT_EQ(level.Goal, 30);
    const Ledger ledger = Run(240);

    EXPECT_FALSE(AccessVariables::isGamePlay);
    EXPECT_EQ(Probe().gameovers, 1);
    EXPECT_EQ(ledger.served, 3) << "the scripted player serves every fried egg";
    EXPECT_EQ(ledger.lost, 0);
    EXPECT_EQ(level.Customer_Destroy, 3);
    EXPECT_EQ(level.dict_Cost.at("404"), "15");
    EXPECT_EQ(level.Recent_Goal, ledger.coins);
    EXPECT_GE(level.Recent_Goal, 45);
    EXPECT_GE(level.Recent_Goal, level.Goal);
    EXPECT_EQ(level.Tip, ledger.tips);
    EXPECT_EQ(Hud().TotalMoney, ledger.coins);  // level 1 has no combo
    game.Advance(1);
    EXPECT_EQ(CoinLabel(), std::to_string(level.Recent_Goal));
    // The stored statistics.
    EXPECT_EQ(Stored("TotalServe_Customer"), 3);
    EXPECT_EQ(Stored("TotalLose_Customer"), 0);
    EXPECT_EQ(Stored("TotalFeed_Dishes"), 0);
    EXPECT_EQ(Hud().Total_serve_customers, 3);
}

TEST_F(LevelRunTest, TheLevelWithTheMostCustomersPlayedToItsEnd) {
    int most = 0, busiest = 0;
    for (const LevelSetup& row : LevelSetup::Table())
        if (row.Level_Finish == AccessVariables::LevelFinish::Total_Customer_Based && row.Total_Customer &&
            *row.Total_Customer > most) {
            most = *row.Total_Customer;
            busiest = row.level;
        }
    ASSERT_EQ(busiest, 115);

    for (uint64_t seed : {17u}) {
        engine::Random::Seed(seed);
        AccessVariables& level = PlayLevel(busiest);
        const Ledger ledger = Run(3600);

        EXPECT_FALSE(AccessVariables::isGamePlay) << "seed " << seed;
        EXPECT_EQ(Probe().gameovers, 1);
        EXPECT_EQ(level.Customer_Genrated, most);
        EXPECT_EQ(level.Customer_Destroy, most);
        EXPECT_EQ(ledger.served + ledger.lost, most) << "seed " << seed;
        EXPECT_EQ(level.Lost_Customer, ledger.lost);
        EXPECT_GT(ledger.served, most / 4) << "seed " << seed;
        EXPECT_EQ(level.Recent_Goal, ledger.coins) << "seed " << seed;
        EXPECT_EQ(level.Tip, ledger.tips);
        // The HUD's running sum keeps what the dustbin took.
        EXPECT_EQ(Hud().TotalMoney, ledger.coins + ledger.fees + Hud().ComboAmount);
        EXPECT_TRUE(Present().empty());
        RecordProperty("served", ledger.served);
        RecordProperty("lost", ledger.lost);
        RecordProperty("fees", ledger.fees);
    }
}

}  // namespace
}  // namespace kitchen_test
