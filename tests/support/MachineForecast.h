#pragma once
// What a machine will do when the chef arrives at it with the hands as they are: which held items it
// takes, whether it completes a recipe and starts a cook, which hand receives the waiting product, and
// whether it would give deposited inputs back (a take-back, which the scripted player never wants). It
// works on a copy of the machine's lists and follows the machine's own rules step by step, so the player
// can look before it walks: a hand that holds an input meant for another machine is taken by any machine
// that accepts it.
#include <algorithm>
#include <string>
#include <vector>

#include "kitchen/UtensilHandler.h"

namespace testing_support {

struct ArrivalForecast {
    int right = 0, left = 0;  // the hands afterwards
    std::vector<int> taken;   // held items the machine takes, in order
    int cookStarted = 0;      // the product of a recipe completed at this arrival; 0 when none
    int collected = 0;        // the waiting product handed over; 0 when none
    bool takeBack = false;    // deposited inputs would come back to the hands
    bool Changes() const { return !taken.empty() || collected != 0 || takeBack; }
};

class MachineForecast {
public:
    MachineForecast(const UtensilHandler& m, int right, int left)
        : id_(m.machineId()),
          recipes_(m.ItemIsThisForNot),
          products_(m.UtensilContainList),
          cooking_(m.isPrepare),
          temp_(m.tempString),
          backup_(m.BackupTempString),
          filter_(m.Filter),
          toggle_(m.ToggleSwitch) {
        out_.right = right;
        out_.left = left;
    }

    ArrivalForecast Arrive() {
        Step(true);
        return out_;
    }

private:
    enum Hand { Right, Left };
    int& Value(Hand h) { return h == Right ? out_.right : out_.left; }
    static bool Has(const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }
    static std::vector<std::string> Ids(const std::string& recipe) {
        std::vector<std::string> ids;
        for (std::string_view id : machine::RecipeIds(recipe)) ids.emplace_back(id);
        return ids;
    }
    static bool Holds(const std::string& recipe, const std::string& id) { return Has(Ids(recipe), id); }
    bool Fits(Hand h) {
        if (Value(h) == 0) return false;
        const std::string v = std::to_string(Value(h));
        return Has(temp_, v) && !Has(backup_, v);
    }

    // The narrowing, once for each accepted recipe string.
    void Narrow(const std::string& h) {
        for (std::size_t pass = 0; pass < recipes_.size(); ++pass) {
            if (filter_.empty()) {
                for (const std::string& r : recipes_)
                    if (Holds(r, h) && !Has(filter_, r)) filter_.push_back(r);
                for (const std::string& r : filter_)
                    for (const std::string& t : Ids(r))
                        if (!Has(temp_, t)) temp_.push_back(t);
            }
            if (!filter_.empty()) {
                temp_.clear();
                std::vector<std::string> kept;
                for (const std::string& r : filter_)
                    if (Holds(r, h) && !Has(kept, r)) kept.push_back(r);
                if (!kept.empty()) filter_ = kept;
                for (const std::string& r : filter_)
                    for (const std::string& t : Ids(r))
                        if (!Has(temp_, t) && !Has(backup_, t)) temp_.push_back(t);
            }
        }
    }

    void Complete() {
        long long sum = 0;
        for (const std::string& d : backup_) sum += std::stoll(d);
        const int product = static_cast<int>(id_ + sum * id_);
        products_.push_back(product);
        if (out_.cookStarted == 0) out_.cookStarted = product;
        cooking_ = true;
        temp_.clear();
        backup_.clear();
        filter_.clear();
    }

    void Record(const std::string& v) {
        if (!Has(backup_, v)) backup_.push_back(v);
        out_.taken.push_back(std::stoi(v));
    }

    void Deposit(Hand h) {
        const std::string v = std::to_string(Value(h));
        const std::size_t n = temp_.size();
        Record(v);
        if (n == 1) {
            Complete();
        } else {
            temp_.erase(std::find(temp_.begin(), temp_.end(), v));
            std::sort(backup_.begin(), backup_.end());
            if (h == Right) Step(false);
        }
        Value(h) = 0;
    }

    void HandOver(Hand h) {
        out_.collected = products_.front();
        Value(h) = products_.front();
        products_.erase(products_.begin());
    }

    void Collect(Hand h) {
        toggle_ = true;
        if (Value(h) == 0) {
            HandOver(h);
            Step(false);
            return;
        }
        // An exchange: the fitting input goes in, the product comes out.
        const std::string v = std::to_string(Value(h));
        const std::size_t n = temp_.size();
        Record(v);
        if (n == 1) {
            Complete();
            HandOver(h);
        } else {
            temp_.erase(std::find(temp_.begin(), temp_.end(), v));
            HandOver(h);
            std::sort(backup_.begin(), backup_.end());
        }
        if (h == Right) Step(false);
    }

    void Step(bool chefArrives) {
        if (cooking_) return;
        const Hand first = toggle_ ? Right : Left;
        const Hand second = toggle_ ? Left : Right;
        if (temp_.empty())
            for (Hand h : {first, second})
                if (Value(h) != 0) Narrow(std::to_string(Value(h)));
        if (!products_.empty()) {
            auto needed = [&](Hand h) { return Has(temp_, std::to_string(Value(h))); };
            if (out_.right == 0 || needed(Right))
                Collect(Right);
            else if (needed(Left) || out_.left == 0)
                Collect(Left);
            return;
        }
        for (Hand h : {first, second}) {
            if (!Fits(h)) continue;
            Narrow(std::to_string(Value(h)));
            Deposit(h);
            return;
        }
        // The take-back gives an input back only into an empty hand.
        if (!backup_.empty() && chefArrives && (out_.right == 0 || out_.left == 0)) out_.takeBack = true;
    }

    int id_;
    std::vector<std::string> recipes_;
    std::vector<int> products_;
    bool cooking_;
    std::vector<std::string> temp_, backup_, filter_;
    bool toggle_;
    ArrivalForecast out_;
};

}  // namespace testing_support
