#pragma once
// A scripted player of the kitchen: it makes one dish at a time for the waiting customer with the least
// patience left, step by step along the dish's preparation path, carrying products in the hands from
// machine to machine; serves a held dish to a customer who ordered it; throws away what it no longer
// needs. It taps only while the chef has nowhere to walk, as a patient player would. Shared by the tests
// and the benchmarks: it needs nothing but the world it plays in.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/PositionController.h"
#include "kitchen/UtensilHandler.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace level_test {

// One preparation step of a dish: its inputs, its machine and its product.
struct PrepStep {
    std::vector<int> inputs;
    int machine = 0;
    int product = 0;
};

// The steps of a preparation path ("20,M,102,=,2142,|,2142,_,26,M,107,=,232083").
inline std::vector<PrepStep> ParsePath(const std::string& path) {
    std::vector<PrepStep> steps(1);
    std::stringstream in(path);
    std::string token;
    enum { Inputs, Machine, Product } expect = Inputs;
    while (std::getline(in, token, ',')) {
        if (token == "_") continue;
        if (token == "M") {
            expect = Machine;
        } else if (token == "=") {
            expect = Product;
        } else if (token == "|") {
            steps.emplace_back();
            expect = Inputs;
        } else if (expect == Inputs) {
            steps.back().inputs.push_back(std::stoi(token));
        } else if (expect == Machine) {
            steps.back().machine = std::stoi(token);
        } else {
            steps.back().product = std::stoi(token);
        }
    }
    return steps;
}

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(engine::World& world) : world_(world) {
        engine::Object& controller = *world.Find("PositionController");
        level_ = &controller.Require<AccessVariables>();
        queue_ = &controller.Require<PositionController>();
        chef_ = &world.Find("chef")->Require<ChefHandler>();
    }

    // One look at the kitchen and at most one tap, which lands in the next frame; call once a frame.
    void Act() {
        if (!queue_ || !queue_->ServePos.empty() || !AccessVariables::isGamePlay) return;
        ChefHandler& chef = *chef_;
        // A held dish that someone waits for is served at once.
        for (int held : {chef.RightHandValue, chef.LeftHandValue}) {
            if (held == 0 || !IsOrderDish(held)) continue;
            CustomerDown* best = nullptr;
            for (CustomerDown* c : Waiting())
                if (c->OrderID == held && (best == nullptr || c->Cust_Wait_time < best->Cust_Wait_time))
                    best = c;
            if (best != nullptr) {
                TapAt(best->object());
                if (dish_ == held && (collecting_ || step_ >= steps_.size())) {
                    dish_ = 0;
                    collecting_ = false;
                }
                return;
            }
        }
        // What the plan does not need goes into the dustbin.
        for (int held : {chef.RightHandValue, chef.LeftHandValue})
            if (held != 0 && !Needed(held)) {
                Tap("Dustbin/1000");
                return;
            }
        if (dish_ == 0) {
            Plan();
            return;
        }
        if (step_ >= steps_.size()) {
            dish_ = 0;
            return;
        }
        const PrepStep& s = steps_[step_];
        UtensilHandler& m = Machine(s.machine);
        if (collecting_) {
            collecting_ = false;
            if (Holding(s.product))
                ++step_;
            else
                dish_ = 0;
            return;
        }
        if (m.isPrepare) return;
        if (!m.UtensilContainList.empty()) {
            if (!HandFree()) {
                Tap("Dustbin/1000");
                return;
            }
            collecting_ = m.UtensilContainList.front() == s.product && !m.isBurn && Deposited(m).empty();
            if (!collecting_) dish_ = 0;
            TapMachine(s.machine);
            return;
        }
        std::vector<int> missing = s.inputs;
        for (int d : Deposited(m)) Remove(missing, d);
        bool holdsInput = false;
        for (int held : {chef.RightHandValue, chef.LeftHandValue})
            if (held != 0 && Remove(missing, held)) holdsInput = true;
        if (missing.empty() || (!HandFree() && holdsInput)) {
            if (!holdsInput) {
                dish_ = 0;
                return;
            }
            TapMachine(s.machine);
            return;
        }
        const int next = missing.front();
        if (next > 29 || !HandFree()) {
            dish_ = 0;
            return;
        }
        Tap("Items/" + std::to_string(next));
    }

    // Plays at 60 frames a second until play stops or the limit is reached; false when the limit came
    // first.
    bool PlayToTheEnd(double limitSeconds) {
        const int frames = static_cast<int>(limitSeconds * 60);
        for (int f = 0; f < frames; ++f) {
            if (!AccessVariables::isGamePlay) return true;
            Act();
            world_.Step(1.0f / 60);
        }
        return !AccessVariables::isGamePlay;
    }

private:
    std::vector<CustomerDown*> Waiting() {
        std::vector<CustomerDown*> out;
        for (engine::Object* o : world_.FindAllWithTag("customer"))
            if (auto* down = o->Get<CustomerDown>(); down != nullptr && !down->departed() && !o->destroying())
                out.push_back(down);
        return out;
    }
    bool IsOrderDish(int id) const {
        const auto& orders = level_->No_Of_Orders;
        return std::find(orders.begin(), orders.end(), id) != orders.end();
    }
    bool HandFree() const { return chef_->RightHandValue == 0 || chef_->LeftHandValue == 0; }
    bool Holding(int id) const { return chef_->RightHandValue == id || chef_->LeftHandValue == id; }
    UtensilHandler& Machine(int id) {
        engine::Ref<UtensilHandler>& m = machines_[id];
        if (!m) m = &world_.Find("Utensils/" + std::to_string(id))->Require<UtensilHandler>();
        return *m;
    }
    void TapMachine(int id) { Tap("Utensils/" + std::to_string(id)); }
    void Tap(const std::string& path) { TapAt(*world_.Find(path)); }
    // A tap at the object's place on the screen, as a player's finger.
    void TapAt(engine::Object& o) {
        const engine::Vec2 at = world_.ui().ScreenPointOf(o);
        world_.input().QueuePointer(engine::PointerInput::Kind::Down, at);
        world_.input().QueuePointer(engine::PointerInput::Kind::Up, at);
    }

    void Plan() {
        CustomerDown* target = nullptr;
        for (CustomerDown* c : Waiting())
            if (target == nullptr || c->Cust_Wait_time < target->Cust_Wait_time) target = c;
        if (target == nullptr) return;
        const auto it = level_->dict.find(std::to_string(target->OrderID));
        if (it == level_->dict.end()) return;
        dish_ = target->OrderID;
        steps_ = ParsePath(it->second);
        step_ = 0;
        collecting_ = false;
    }
    bool Needed(int id) const {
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

    engine::World& world_;
    engine::Ref<AccessVariables> level_;
    engine::Ref<PositionController> queue_;
    engine::Ref<ChefHandler> chef_;
    std::map<int, engine::Ref<UtensilHandler>> machines_;
    int dish_ = 0;
    std::vector<PrepStep> steps_;
    std::size_t step_ = 0;
    bool collecting_ = false;
};

}  // namespace level_test
