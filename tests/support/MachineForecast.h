#pragma once
// What a machine will do when the chef arrives at it with the hands as they are: which held items it
// takes, whether it completes a recipe and starts a cook, which hand receives the waiting product, and
// whether it would give deposited inputs back (a take-back, which the scripted player never wants). It
// works on a copy of the machine's lists, as numbers, and follows the machine's own rules step by step, so
// the player can look before it walks: a hand that holds an input meant for another machine is taken by any
// machine that accepts it.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kitchen/UtensilHandler.h"
#include "platform/Log.h"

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
    // One forecast object serves any number of looks at any machines: its lists keep their room from
    // one look to the next. The answer stands until the next look.
    const ArrivalForecast& Arrive(const UtensilHandler& m, int right, int left) {
        Load(m, right, left);
        Step(true);
        return out_;
    }

private:
    enum Hand { Right, Left };
    // A recipe string's IDs, at these places of ids_. Two recipes are the same when their strings are.
    struct Recipe {
        std::size_t begin, end;
    };

    // The machine's lists as numbers. The IDs are written as whole numbers without sign or leading zero
    // (the names of the items), so two IDs are the same text exactly when they are the same number, and
    // a hand holds an ID when its value is that number. The recipes are read only when the arrival comes
    // to them (most arrivals do not).
    void Load(const UtensilHandler& m, int right, int left) {
        machine_ = &m;
        recipesRead_ = false;
        id_ = m.machineId();
        Numbers(m.tempString, temp_);
        Numbers(m.BackupTempString, backup_);
        products_.assign(m.UtensilContainList.begin(), m.UtensilContainList.end());
        cooking_ = m.isPrepare;
        toggle_ = m.ToggleSwitch;
        out_.right = right;
        out_.left = left;
        out_.taken.clear();
        out_.cookStarted = 0;
        out_.collected = 0;
        out_.takeBack = false;
    }
    void ReadRecipes() {
        if (recipesRead_) return;
        recipesRead_ = true;
        accepted_.clear();
        filter_.clear();
        for (const std::string& r : machine_->ItemIsThisForNot) accepted_.push_back(RecipeOf(r));
        for (const std::string& r : machine_->Filter) filter_.push_back(RecipeOf(r));
    }
    static int Number(std::string_view text) {
        int value = 0;
        if (!machine::ParseId(text, value)) engine::Fail("a recipe ID that is no item: " + std::string(text));
        return value;
    }
    static void Numbers(const std::vector<std::string>& texts, std::vector<int>& out) {
        out.clear();
        for (const std::string& t : texts) out.push_back(Number(t));
    }
    // The recipe with this string, read the first time it is met.
    int RecipeOf(const std::string& text) {
        if (const auto known = recipeIndex_.find(text); known != recipeIndex_.end()) return known->second;
        // Its IDs, as machine::RecipeIds splits them.
        const std::size_t begin = ids_.size();
        std::string_view rest = text;
        for (std::size_t cut = rest.find('_');; cut = rest.find('_')) {
            ids_.push_back(Number(rest.substr(0, cut)));
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
        recipes_.push_back({begin, ids_.size()});
        recipeIndex_.emplace(text, static_cast<int>(recipes_.size() - 1));
        return static_cast<int>(recipes_.size() - 1);
    }

    int& Value(Hand h) { return h == Right ? out_.right : out_.left; }
    static bool Has(const std::vector<int>& list, int v) {
        return std::find(list.begin(), list.end(), v) != list.end();
    }
    bool Holds(int recipe, int id) const {
        const Recipe& r = recipes_[static_cast<std::size_t>(recipe)];
        return std::find(ids_.begin() + static_cast<std::ptrdiff_t>(r.begin),
                         ids_.begin() + static_cast<std::ptrdiff_t>(r.end),
                         id) != ids_.begin() + static_cast<std::ptrdiff_t>(r.end);
    }
    bool Fits(Hand h) {
        if (Value(h) == 0) return false;
        return Has(temp_, Value(h)) && !Has(backup_, Value(h));
    }

    // The narrowing. The machine repeats it once for each accepted recipe string; a repeat finds what
    // the first pass found, so it is done once. The IDs a pass lists while it finds the candidates are
    // cleared by the same pass when it has found any.
    void Narrow(int h) {
        ReadRecipes();
        if (accepted_.empty()) return;
        if (filter_.empty())
            for (int r : accepted_)
                if (Holds(r, h) && !Has(filter_, r)) filter_.push_back(r);
        if (filter_.empty()) return;
        temp_.clear();
        kept_.clear();
        for (int r : filter_)
            if (Holds(r, h) && !Has(kept_, r)) kept_.push_back(r);
        if (!kept_.empty()) filter_.swap(kept_);
        for (int r : filter_) {
            const Recipe& recipe = recipes_[static_cast<std::size_t>(r)];
            for (std::size_t i = recipe.begin; i < recipe.end; ++i)
                if (!Has(temp_, ids_[i]) && !Has(backup_, ids_[i])) temp_.push_back(ids_[i]);
        }
    }

    void Complete() {
        ReadRecipes();
        long long sum = 0;
        for (int d : backup_) sum += d;
        const int product = static_cast<int>(id_ + sum * id_);
        products_.push_back(product);
        if (out_.cookStarted == 0) out_.cookStarted = product;
        cooking_ = true;
        temp_.clear();
        backup_.clear();
        filter_.clear();
    }

    // The deposits are only looked up and summed: the machine's text order of them does not matter here.
    void Record(int v) {
        if (!Has(backup_, v)) backup_.push_back(v);
        out_.taken.push_back(v);
    }

    void Deposit(Hand h) {
        const int v = Value(h);
        const std::size_t n = temp_.size();
        Record(v);
        if (n == 1) {
            Complete();
        } else {
            temp_.erase(std::find(temp_.begin(), temp_.end(), v));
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
        const int v = Value(h);
        const std::size_t n = temp_.size();
        Record(v);
        if (n == 1) {
            Complete();
            HandOver(h);
        } else {
            temp_.erase(std::find(temp_.begin(), temp_.end(), v));
            HandOver(h);
        }
        if (h == Right) Step(false);
    }

    void Step(bool chefArrives) {
        if (cooking_) return;
        const Hand first = toggle_ ? Right : Left;
        const Hand second = toggle_ ? Left : Right;
        if (temp_.empty())
            for (Hand h : {first, second})
                if (Value(h) != 0) Narrow(Value(h));
        if (!products_.empty()) {
            auto needed = [&](Hand h) { return Has(temp_, Value(h)); };
            if (out_.right == 0 || needed(Right))
                Collect(Right);
            else if (needed(Left) || out_.left == 0)
                Collect(Left);
            return;
        }
        for (Hand h : {first, second}) {
            if (!Fits(h)) continue;
            Narrow(Value(h));
            Deposit(h);
            return;
        }
        // The take-back gives an input back only into an empty hand.
        if (!backup_.empty() && chefArrives && (out_.right == 0 || out_.left == 0)) out_.takeBack = true;
    }

    const UtensilHandler* machine_ = nullptr;  // the machine of this look
    bool recipesRead_ = false;
    int id_ = 0;
    // Every recipe string met so far, once: what a string says never changes, so it is read once.
    std::vector<int> ids_;                              // the IDs of the recipes, one after another
    std::vector<Recipe> recipes_;                       // by the order they were met in
    std::unordered_map<std::string, int> recipeIndex_;  // recipe string -> its place in recipes_
    std::vector<int> accepted_;                         // the recipes the machine accepts, as it lists them
    std::vector<int> products_;
    bool cooking_ = false;
    std::vector<int> temp_, backup_;  // IDs still needed, IDs deposited
    std::vector<int> filter_, kept_;  // candidate recipes
    bool toggle_ = true;
    ArrivalForecast out_;
};

}  // namespace testing_support
