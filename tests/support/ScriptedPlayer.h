#pragma once
// A scripted player of the kitchen, shared by the tests and the benchmarks. It plays as a quick player
// would: it works on the orders of every waiting customer at once, keeps the machines busy side by side,
// carries two items in its two hands, takes products off the machines as soon as they are done (before
// they burn), makes ahead what can wait on a machine, and serves each dish to the customer who ordered
// it. It acts only through taps at the objects' places on the screen, one tap whenever the chef has
// nowhere left to walk, and it is deterministic: the same kitchen and the same clock give the same taps.
//
// When the chef stands still and something has changed (or a quarter of a second has passed), it plans
// afresh from what it sees:
//  - the jobs: one per waiting customer, the customer with the least time to spare first (patience left
//    less the time its dish still needs); a customer whose dish cannot be ready in time is given up. Then
//    one job for each first step of a dish that takes ingredients only, on a machine that makes nothing
//    else in the level and does not burn: what it makes waits there for a customer to come;
//  - for each job, where its dish comes from, recursively along the dish's preparation path: a hand, a
//    machine where it is ready or cooking, a stand (an ingredient), or a machine that is to make it from
//    its inputs, which the job then holds for that step (a machine busy with something else blocks it);
//  - the possible taps that move a job on: serve a held dish, collect a product, bring held inputs to
//    their machine, fetch an ingredient into a free hand; and, when a hand is needed, free one: put an
//    ingredient back on its stand (free) or throw what is least worth keeping into the dustbin (a fee);
//  - each tap is scored by the urgency of its job, what it achieves and how far the chef walks (weights
//    below), and a tap at a machine is made only when the machine, by its own rules (MachineForecast),
//    would do what the plan wants with the hands as they are. A tap that changed nothing is left alone
//    for a while.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/FoodPreparationTimings.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/ItemHandler.h"
#include "kitchen/PositionController.h"
#include "kitchen/UtensilHandler.h"
#include "level/UIManager.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "support/MachineForecast.h"

namespace testing_support {

// One preparation step of a dish: its inputs, its machine and its product.
struct PrepStep {
    std::vector<int> inputs;
    int machine = 0;
    int product = 0;
};

// The steps of a preparation path ("20,M,102,=,2142,|,2142,_,26,M,107,=,232083"); a dish served as it
// is ("14,=,14") is one step without a machine.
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

// What a tap is worth: the urgency of its job, what it achieves, less the walk.
namespace weights {
inline constexpr double kFirstJob = 100;  // the job of the customer with the least time to spare
inline constexpr double kPerJob = 5;      // less for each job after it (down to the seventh)
inline constexpr double kAhead = 15;      // a dish made ahead for a customer yet to come
inline constexpr double kServe = 20;
inline constexpr double kCollect = 5;
inline constexpr double kBurning = 45;    // more for a product about to burn
inline constexpr double kStartCook = 15;  // held inputs that complete a recipe
inline constexpr double kDeposit = 8;     // held inputs that do not complete it yet
inline constexpr double kCarryTwo = 12;   // less while a free hand could bring another ingredient first
inline constexpr double kFetch = 5;
inline constexpr double kWaitingStep = 6;       // less for an ingredient whose step waits for its machine,
inline constexpr double kLongWait = 10;         // more when the machine is not free soon,
inline constexpr double kEarly = 20;            // or when the step's other inputs are far from ready
inline constexpr double kClear = 2;             // taking off a machine what keeps a job from it
inline constexpr double kUnwantedProduct = 20;  // less when a product nobody wants fills a hand
inline constexpr double kStrayInput = 8;        // less when items nobody needs go in with a collection
inline constexpr double kPerWalkSecond = 6;
inline constexpr double kPerServeWalkSecond = 4;
// A job is given up when its dish would come this many seconds after its customer has gone.
inline constexpr double kGiveUpAfter = 1;
}  // namespace weights

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(engine::World& world) : world_(world) {
        engine::Object& controller = *world.Find("PositionController");
        level_ = &controller.Require<AccessVariables>();
        queue_ = &controller.Require<PositionController>();
        chef_ = &world.Find("chef")->Require<ChefHandler>();
        for (const auto& [dish, path] : level_->dict)
            for (const PrepStep& s : ParsePath(path))
                if (s.machine != 0) producers_[s.product] = s;
        if (engine::Object* machines = world.Find("Utensils")) {
            shelf_ = machines;
            std::map<int, Machine> byId;  // the last of a number stands
            for (const auto& child : machines->children()) {
                auto* handler = child->Get<UtensilHandler>();
                if (handler == nullptr || !child->activeInHierarchy()) continue;
                Machine m;
                m.id = handler->machineId();
                m.handler = handler;
                m.burns = machine::Burns(m.id);
                m.walkTarget = queue_->ServePosition(handler->PosID);
                byId[m.id] = m;
            }
            for (const auto& [id, m] : byId) machines_.push_back(m);
        }
        if (engine::Object* stands = world.Find("Items"))
            for (const auto& child : stands->children())
                if (auto* stand = child->Get<ItemHandler>(); stand != nullptr && child->activeInHierarchy())
                    stands_[std::stoi(child->name())] = {child.get(), stand};
        dustbin_ = world.Find("Dustbin/1000");
        for (int dish : level_->No_Of_Orders) {
            // What can be made ahead of a dish and wait on its machine: a step that takes ingredients
            // only, on a machine that does not burn and makes nothing else in this level.
            const auto path = level_->dict.find(std::to_string(dish));
            if (path == level_->dict.end()) continue;
            for (const PrepStep& s : ParsePath(path->second)) {
                const bool raw = std::all_of(s.inputs.begin(), s.inputs.end(), [](int i) { return i < 100; });
                if (s.machine != 0 && raw && !Burns(s.machine) && OnlyRecipe(s.machine) &&
                    std::find(aheadTargets_.begin(), aheadTargets_.end(), s.product) == aheadTargets_.end())
                    aheadTargets_.push_back(s.product);
            }
        }
    }

    // One look at the kitchen and at most one tap, which lands in the next frame; call once a frame.
    void Act() {
        if (!machines_.empty() && !shelf_) engine::Fail("the kitchen's machines are gone");
        const bool stands = queue_ && AccessVariables::isGamePlay && queue_->ServePos.empty() &&
                            !(UIManager::Instance && UIManager::Instance->isPrompt);
        // A standing chef looks again when something changed, and a few times a second besides (the
        // customers' patience and the products' burning go on); the machines are compared with the last
        // look only when nothing else calls for one.
        const double now = world_.time();
        const bool due = stands && (now - lookedAt_ >= kLookAgain || KitchenChanged());
        const bool machinesChanged = Observe(stands && !due);
        if (!due && !machinesChanged) return;
        Remember();
        lookedAt_ = now;
        Decide();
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

    int taps() const { return taps_; }
    // Writes each tap with the plan behind it (for a look at how a level goes).
    void TraceTo(std::ostream* out) { trace_ = out; }

private:
    static constexpr int kBurnt = machine::kBurntItem;
    static constexpr float kWalkSpeed = 9;      // units a second
    static constexpr float kBurnGrace = 2;      // seconds a ready product waits before its burn delay starts
    static constexpr int kDustbinPos = 6;       // the dustbin's serve position
    static constexpr double kLookAgain = 0.25;  // seconds between two looks at an unchanged kitchen
    // Rough seconds for the plan's timing: a walk in the kitchen, a walk to a customer, the wait for a
    // machine that holds something else.
    static constexpr double kWalk = 0.6, kServeWalk = 1.5, kBusyMachine = 2.0;
    // A product counts as about to burn when it burns within the walk there and this many seconds.
    static constexpr double kBurnMargin = 2.5;

    struct Machine {
        int id = 0;
        UtensilHandler* handler = nullptr;  // lives as long as the shelf (see shelf_)
        engine::Ref<engine::Object> walkTarget;
        bool burns = false;           // what it makes burns when left on it (unless Never Burn runs)
        double readySince = -1;       // what burns: when the waiting product became ready; -1 while none is
        std::uint64_t seenShows = 0;  // what it showed at the last look
        // The plan's claims on the machine: the need of its ready or cooking product, the step it makes;
        // -1 for none.
        int readyClaim = -1, cookingClaim = -1, use = -1;
    };

    // Where a needed item comes from.
    enum class From { Hand, Ready, Cooking, Stand, Make };
    struct Need {
        int item = 0;
        From from = From::Stand;
        int job = 0;
        int parent = -1;       // the step this item is an input of; -1 for a job's dish
        int hand = -1;         // From::Hand: 0 right, 1 left
        int machine = 0;       // From::Ready, Cooking: where it is; From::Make: where it is made
        bool blocked = false;  // From::Make: the machine is busy with something else
        // From::Make: the needs of the inputs still to bring, at these places of inputs_.
        std::size_t inputsBegin = 0, inputsEnd = 0;
        double eta = 0;  // seconds until it could be in a hand
    };
    struct Job {
        engine::Ref<CustomerDown> customer;
        int dish = 0;
        double patience = 0;
        double eta = 0;
        int root = -1;
        bool ahead = false;  // made ahead for a customer yet to come: no customer, no hurry
    };
    enum class Kind { Serve, Collect, Deposit, Fetch, FreeHand };
    struct Tap {
        Kind kind = Kind::Fetch;
        engine::Object* target = nullptr;  // what is tapped
        engine::Object* walk = nullptr;    // where the chef goes
        double score = -1e9;
        bool needsHand = false;  // takes an item into a hand that is not free yet
        int item = 0;            // Kind::FreeHand at a stand: the ingredient put back
    };

    // ---------------------------------------------------------------- what the player sees

    // Each frame: when the product waiting on each machine that burns became ready (nothing else needs
    // the time); and, when asked, whether any machine shows otherwise than at the last look.
    bool Observe(bool compare) {
        const double now = world_.time();
        bool changed = false;
        for (Machine& m : machines_) {
            if (!m.burns && !compare) continue;
            const UtensilHandler& h = *m.handler;
            if (m.burns) {
                const bool ready = !h.isPrepare && !h.UtensilContainList.empty() && !Burnt(h);
                if (!ready)
                    m.readySince = -1;
                else if (m.readySince < 0)
                    m.readySince = now;
            }
            if (compare) changed |= Shows(h) != m.seenShows;
        }
        return changed;
    }

    // What a machine shows, packed: its product, how many inputs it holds, whether it cooks or has burnt.
    static std::uint64_t Shows(const UtensilHandler& h) {
        return (std::uint64_t{static_cast<std::uint32_t>(Product(h))} << 32) |
               (std::uint64_t{static_cast<std::uint32_t>(h.BackupTempString.size())} << 2) |
               (h.isBurn ? 2U : 0U) | (h.isPrepare ? 1U : 0U);
    }
    // Whether the hands or the customers come and gone differ from the last look.
    bool KitchenChanged() const { return Kitchen() != seen_; }
    // What the plan is made from besides the clock, kept at a look: the hands, the customers come and
    // gone, what the machines show.
    void Remember() {
        seen_ = Kitchen();
        for (Machine& m : machines_) m.seenShows = Shows(*m.handler);
    }

    // What a hand holds at this look (nothing changes while the player looks).
    int Hand(int h) const { return h == 0 ? seen_.right : seen_.left; }
    bool HandFree() const { return Hand(0) == 0 || Hand(1) == 0; }
    static int Product(const UtensilHandler& h) {
        return h.UtensilContainList.empty() ? 0 : h.UtensilContainList.front();
    }
    static bool Burnt(const UtensilHandler& h) { return h.isBurn || Product(h) == kBurnt; }
    bool IsDish(int id) const {
        const auto& orders = level_->No_Of_Orders;
        return std::find(orders.begin(), orders.end(), id) != orders.end();
    }
    // Whether the machine makes one thing only in this level: what is made ahead on it blocks nothing.
    bool OnlyRecipe(int machineId) const {
        const Machine* m = FindMachine(machineId);
        if (m == nullptr) return false;
        const auto& recipes = m->handler->ItemIsThisForNot;
        return std::all_of(recipes.begin(), recipes.end(),
                           [&](const std::string& r) { return r == recipes.front(); });
    }

    // The machines in the order of their numbers, found by number.
    const Machine* FindMachine(int id) const {
        for (const Machine& m : machines_)
            if (m.id == id) return &m;
        return nullptr;
    }
    const Machine& MachineAt(int id) const {
        const Machine* m = FindMachine(id);
        if (m == nullptr) engine::Fail("the kitchen has no machine " + std::to_string(id));
        return *m;
    }
    Machine& MachineAt(int id) { return const_cast<Machine&>(std::as_const(*this).MachineAt(id)); }

    // The serve position the chef walks to ("ServePositions/pos_" + n), looked up once.
    engine::Object* WalkTarget(int posId) const {
        engine::Ref<engine::Object>& known = walkTargets_[posId];
        if (!known) known = queue_->ServePosition(posId);
        return known.get();
    }

    // Seconds the chef walks from where he stands (at this look: nothing moves while the player looks)
    // to the walk target.
    double WalkTo(const engine::Object* target) const {
        if (target == nullptr) return 0;
        const engine::Vec3 d = target->position() - chefAt_;
        return std::sqrt(d.x * d.x + d.y * d.y) / kWalkSpeed;
    }
    engine::Object* StandWalk(int id) const {
        const auto it = stands_.find(id);
        return it == stands_.end() ? nullptr : WalkTarget(it->second.handler->PosID);
    }
    // Whether what the machine makes burns when left on it (never while Never Burn runs).
    bool Burns(int machineId) const { return machine::Burns(machineId) && !level_->isNeverBurn; }
    // Seconds until a ready product on the machine burns; a large number where it never does.
    double BurnsIn(int id) const {
        const Machine& m = MachineAt(id);
        const UtensilHandler& h = *m.handler;
        if (m.readySince < 0 || !Burns(id)) return 1e9;
        return m.readySince + kBurnGrace + h.burntime - world_.time();
    }
    // More for a product that burns before the chef could otherwise come back for it.
    double Burning(int id, double walk) const {
        return BurnsIn(id) < walk + kBurnMargin ? weights::kBurning : 0;
    }
    double CookSeconds(int machineId, const std::vector<int>& inputs) const {
        const FoodPreparationTimings* timings = MachineAt(machineId).handler->foodtimings.get();
        double t = 0;
        if (timings != nullptr)
            for (int i : inputs) t += timings->SecondsOf(i);
        return level_->isFastCooking ? t * 0.1 : t;
    }

    // The jobs of the customers who wait; the scene is searched for them again only when one has come or
    // gone.
    void CustomerJobs(std::vector<Job>& jobs) {
        const std::pair<int, int> counts{level_->Customer_Genrated, level_->Customer_Destroy};
        if (counts != customerCounts_) {
            customerCounts_ = counts;
            customers_.clear();
            // A customer comes into the kitchen as an object of its own, at the top of the scene: the
            // top is searched, not the whole scene.
            for (const auto& o : world_.roots())
                if (o->activeInHierarchy() && o->CompareTag("customer"))
                    if (auto* down = o->Get<CustomerDown>()) customers_.emplace_back(down);
        }
        jobs.clear();
        for (const engine::Ref<CustomerDown>& down : customers_) {
            if (!down || down->departed() || down->object().destroying()) continue;
            Job j;
            j.customer = down;
            j.dish = down->OrderID;
            j.patience = down->Cust_Wait_time;
            jobs.push_back(j);
        }
    }

    // ---------------------------------------------------------------- the plan

    void ResetClaims() {
        needs_.clear();
        inputs_.clear();
        handClaim_ = {-1, -1};
        for (Machine& m : machines_) m.readyClaim = m.cookingClaim = m.use = -1;
    }

    // Finds where the item for the job comes from and claims it.
    int Claim(int item, int job, int parent) {
        Need n;
        n.item = item;
        n.job = job;
        n.parent = parent;
        const int index = static_cast<int>(needs_.size());
        // A held ingredient goes first to a step that can start now; one that waits for its machine
        // takes it only when no such step wants it (GiveOutHeld). What is made ahead waits on its
        // machine: a held product is never kept for it.
        const bool waits = parent >= 0 && needs_[static_cast<std::size_t>(parent)].blocked && item < 100;
        const bool ahead = jobs_[static_cast<std::size_t>(job)].ahead;
        for (int h : {0, 1})
            if (Hand(h) == item && handClaim_[h] < 0 && !waits && (!ahead || item < 100)) {
                n.from = From::Hand;
                n.hand = h;
                handClaim_[h] = index;
                needs_.push_back(n);
                return index;
            }
        for (Machine& m : machines_) {
            const UtensilHandler& h = *m.handler;
            if (Product(h) != item || Burnt(h)) continue;
            int& claim = h.isPrepare ? m.cookingClaim : m.readyClaim;
            if (claim >= 0) continue;
            claim = index;
            n.from = h.isPrepare ? From::Cooking : From::Ready;
            n.machine = m.id;
            n.eta = h.isPrepare ? std::max<double>(h.ProcessingTime_temp, WalkTo(m.walkTarget.get()))
                                : WalkTo(m.walkTarget.get());
            needs_.push_back(n);
            return index;
        }
        const auto step = producers_.find(item);
        if (step == producers_.end()) {
            n.from = From::Stand;
            n.eta = WalkTo(StandWalk(item));
            needs_.push_back(n);
            return index;
        }
        const PrepStep& s = step->second;
        n.from = From::Make;
        n.machine = s.machine;
        Machine& machine = MachineAt(s.machine);
        const UtensilHandler& h = *machine.handler;
        // The inputs still missing: all of them, or on a free machine those it does not hold yet. Each
        // place of inputs_ then takes the need claimed for its input.
        const std::size_t begin = inputs_.size();
        inputs_.insert(inputs_.end(), s.inputs.begin(), s.inputs.end());
        bool free =
            !h.isPrepare && h.UtensilContainList.empty() && machine.use < 0 && !(ahead && Burns(s.machine));
        if (free)
            for (const std::string& d : h.BackupTempStringNoSorting)
                if (!Remove(inputs_, begin, std::stoi(d))) free = false;
        if (!free) {
            inputs_.resize(begin);
            inputs_.insert(inputs_.end(), s.inputs.begin(), s.inputs.end());
        }
        n.inputsBegin = begin;
        n.inputsEnd = inputs_.size();
        n.blocked = !free;
        if (free) machine.use = index;
        needs_.push_back(n);
        double ready = 0;
        for (std::size_t i = n.inputsBegin; i < n.inputsEnd; ++i) {
            const int child = Claim(inputs_[i], job, index);
            inputs_[i] = child;
            ready = std::max(ready, needs_[static_cast<std::size_t>(child)].eta);
        }
        // Rough seconds: the inputs' own, a walk to the machine, the wait for it, the cook.
        double wait = 0;
        if (!free) wait = h.isPrepare ? h.ProcessingTime_temp : kBusyMachine;
        needs_[static_cast<std::size_t>(index)].eta =
            std::max(ready + kWalk, wait) + CookSeconds(s.machine, s.inputs);
        return index;
    }

    // Held ingredients that no step that can start wants go to the first step that waits for them.
    void GiveOutHeld() {
        for (int h : {0, 1}) {
            if (handClaim_[h] >= 0 || Hand(h) == 0) continue;
            for (std::size_t i = 0; i < needs_.size(); ++i) {
                Need& n = needs_[i];
                if (n.from != From::Stand || n.item != Hand(h) || n.parent < 0) continue;
                n.from = From::Hand;
                n.hand = h;
                n.eta = 0;
                handClaim_[h] = static_cast<int>(i);
                break;
            }
        }
    }

    // The jobs, the most pressing first, each with the needs of its dish claimed.
    void Plan() {
        CustomerJobs(jobs_);
        // A first pass by patience tells what each dish still needs; then the jobs are ordered by the
        // time they can spare and claimed again in that order.
        std::sort(jobs_.begin(), jobs_.end(),
                  [](const Job& a, const Job& b) { return a.patience < b.patience; });
        for (int pass = 0; pass < 2; ++pass) {
            ResetClaims();
            for (std::size_t j = 0; j < jobs_.size(); ++j) {
                Job& job = jobs_[j];
                if (pass == 1 && job.eta > job.patience + weights::kGiveUpAfter) {
                    job.root = -1;  // given up: the dish cannot be ready in time
                    continue;
                }
                job.root = Claim(job.dish, static_cast<int>(j), -1);
                job.eta = needs_[static_cast<std::size_t>(job.root)].eta + kServeWalk;
            }
            GiveOutHeld();
            if (pass == 1) break;
            const bool reordered = StableSort(
                jobs_, [](const Job& a, const Job& b) { return a.patience - a.eta < b.patience - b.eta; });
            // Claimed again in the same order, with no job to give up, the jobs would claim just the same.
            const bool givesUp = std::any_of(jobs_.begin(), jobs_.end(), [](const Job& j) {
                return j.eta > j.patience + weights::kGiveUpAfter;
            });
            if (!reordered && !givesUp) break;
        }
        // With what is left, dishes are made ahead for the customers to come.
        for (int target : aheadTargets_) {
            Job job;
            job.dish = target;
            job.ahead = true;
            jobs_.push_back(job);
            jobs_.back().root = Claim(target, static_cast<int>(jobs_.size() - 1), -1);
        }
    }

    // ---------------------------------------------------------------- the taps

    void Decide() {
        chefAt_ = chef_->object().position();
        Plan();
        std::vector<Tap>& taps = candidates_;
        taps.clear();
        for (std::size_t i = 0; i < needs_.size(); ++i) Consider(static_cast<int>(i), taps);
        for (Machine& m : machines_) ConsiderMachine(m, taps);

        // The best tap; one that needs a hand first frees one, when a held item is worth less.
        StableSort(taps, [](const Tap& a, const Tap& b) { return a.score > b.score; });
        for (const Tap& wanted : taps) {
            const Tap chosen = wanted.needsHand ? FreeAHand(wanted.score) : wanted;
            if (chosen.target == nullptr || Futile(chosen)) continue;
            if (trace_ != nullptr) Trace(chosen, wanted);
            if (chosen.kind == Kind::FreeHand && chosen.item != 0) putBack_[chosen.item] = world_.time();
            last_ = {chosen.target, Hand(0), Hand(1), world_.time()};
            TapAt(*chosen.target);
            return;
        }
    }

    // A tap that changed nothing: the same object tapped again at once with the same hands. It is left
    // alone for a while (the plan expected more of it than the kitchen does).
    bool Futile(const Tap& t) {
        const double now = world_.time();
        if (t.target == last_.target && Hand(0) == last_.right && Hand(1) == last_.left &&
            now - last_.time < 0.25)
            futile_[t.target] = now;
        const auto it = futile_.find(t.target);
        return it != futile_.end() && now - it->second < 2;
    }

    double JobWeight(int job) const {
        if (jobs_[static_cast<std::size_t>(job)].ahead) return weights::kAhead;
        return weights::kFirstJob - weights::kPerJob * std::min(job, 6);
    }
    bool Ahead(int job) const { return jobs_[static_cast<std::size_t>(job)].ahead; }
    const Need& NeedAt(int index) const { return needs_[static_cast<std::size_t>(index)]; }
    std::span<const int> Inputs(const Need& n) const {
        return {inputs_.data() + n.inputsBegin, n.inputsEnd - n.inputsBegin};
    }

    // Serving a held dish and fetching an ingredient; the taps at machines are weighed machine by machine.
    void Consider(int index, std::vector<Tap>& taps) {
        const Need& n = NeedAt(index);
        const Job& job = jobs_[static_cast<std::size_t>(n.job)];
        const double weight = JobWeight(n.job);
        if (n.parent < 0 && n.from == From::Hand) {
            if (job.ahead) return;
            Tap t{Kind::Serve, &job.customer->object(), WalkTarget(job.customer->PosID)};
            t.score = weight + weights::kServe - weights::kPerServeWalkSecond * WalkTo(t.walk);
            taps.push_back(t);
            return;
        }
        if (n.from != From::Stand) return;
        // An ingredient for a step that can start soon, or a dish served as it is.
        if (n.parent < 0 && job.ahead) return;
        const bool parentBlocked = n.parent >= 0 && NeedAt(n.parent).blocked;
        const bool waits = parentBlocked && !SoonFree(NeedAt(n.parent));
        if (job.ahead) {
            // Made ahead only with both hands free, or the other hand holding an input of the same step.
            if (parentBlocked) return;
            for (int h : {0, 1})
                if (Hand(h) != 0 && (handClaim_[h] < 0 || NeedAt(handClaim_[h]).parent != n.parent)) return;
        }
        const bool early = n.parent >= 0 && !OthersComing(n);
        const auto stand = stands_.find(n.item);
        if (stand == stands_.end()) return;
        const auto back = putBack_.find(n.item);
        if (back != putBack_.end() && world_.time() - back->second < 3) return;
        Tap t{Kind::Fetch, stand->second.object, StandWalk(n.item)};
        t.score = weight + weights::kFetch - weights::kPerWalkSecond * WalkTo(t.walk) -
                  (parentBlocked ? weights::kWaitingStep : 0) - (waits ? weights::kLongWait : 0) -
                  (early ? weights::kEarly : 0);
        t.needsHand = !HandFree();
        taps.push_back(t);
    }

    // Whether the step's machine is free soon enough to fetch its ingredients now.
    bool SoonFree(const Need& step) const {
        const UtensilHandler& h = *MachineAt(step.machine).handler;
        return h.isPrepare && h.ProcessingTime_temp < 3;
    }

    // Whether the other inputs of the step this ingredient goes into are at hand or nearly so: an
    // ingredient fetched long before its step can start only fills a hand.
    bool OthersComing(const Need& n) const {
        for (int child : Inputs(NeedAt(n.parent))) {
            const Need& c = NeedAt(child);
            if (c.from != From::Hand && c.from != From::Stand && c.eta > 4) return false;
        }
        return true;
    }

    // The held items meant for a step.
    std::vector<int> HeldFor(int step) const {
        std::vector<int> held;
        for (int h : {0, 1})
            if (handClaim_[h] >= 0 && NeedAt(handClaim_[h]).parent == step) held.push_back(Hand(h));
        return held;
    }

    // A tap at the machine, weighed by what the machine would do with the hands as they are: collect a
    // wanted product, take inputs for one of its steps (starting the cook when they complete it), take a
    // product nobody wants or inputs of another recipe off a machine the plan needs. A tap that would put
    // held items to a use the plan does not have is not made.
    void ConsiderMachine(Machine& m, std::vector<Tap>& taps) {
        const int id = m.id;
        const UtensilHandler& h = *m.handler;
        if (h.isPrepare) return;
        // Empty-handed at a machine with nothing on it, the chef neither gives nor takes anything.
        if (Hand(0) == 0 && Hand(1) == 0 && h.UtensilContainList.empty() && h.BackupTempString.empty())
            return;
        int wantedBy = -1;  // the most pressing job with a step waiting for this machine
        for (const Need& n : needs_)
            if (n.from == From::Make && n.machine == id && n.blocked && !Ahead(n.job) &&
                (wantedBy < 0 || n.job < wantedBy))
                wantedBy = n.job;
        const ArrivalForecast& out = forecast_.Arrive(h, Hand(0), Hand(1));
        const double walk = WalkTo(m.walkTarget.get());
        Tap t{Kind::Collect, &m.handler->object(), m.walkTarget.get()};
        double score = 0;
        bool useful = false;
        if (out.takeBack) {
            // Inputs of another recipe block a step: the chef takes them back.
            if (wantedBy < 0 || m.use >= 0 || !out.taken.empty()) return;
            score = JobWeight(wantedBy) + weights::kClear;
            useful = true;
        }
        if (out.collected != 0) {
            const int claim = m.readyClaim;
            const bool keptAhead = claim >= 0 && NeedAt(claim).parent < 0 && Ahead(NeedAt(claim).job);
            if (keptAhead) {
                if (wantedBy < 0) return;  // made ahead: it waits on its machine
                score = std::max(score, JobWeight(wantedBy) + weights::kClear);
                useful = true;
            } else if (claim >= 0 && out.collected == Product(h) && !Burnt(h)) {
                const Need& n = NeedAt(claim);
                const bool parentBlocked = n.parent >= 0 && NeedAt(n.parent).blocked;
                score = std::max(score, JobWeight(n.job) + weights::kCollect + Burning(id, walk) -
                                            (parentBlocked ? weights::kWaitingStep : 0));
                useful = true;
            } else if (wantedBy >= 0) {
                score = std::max(score, JobWeight(wantedBy) + weights::kClear);  // clears the machine
                useful = true;
            } else {
                score -= weights::kUnwantedProduct;  // a product nobody wants fills a hand
            }
        }
        if (!out.taken.empty()) {
            // The taken items must all be meant for one step at this machine.
            bool fits = false;
            for (std::size_t s = 0; s < needs_.size() && !fits; ++s) {
                const Need& step = needs_[s];
                if (step.from != From::Make || step.machine != id) continue;
                std::vector<int> meant = HeldFor(static_cast<int>(s));
                bool all = true;
                for (int item : out.taken) all = Remove(meant, item) && all;
                if (!all || (out.cookStarted != 0 && out.cookStarted != step.item)) continue;
                fits = true;
                const bool completes = out.cookStarted != 0;
                // With a hand free and another ingredient still to fetch, the chef brings two at once.
                bool carryMore = false;
                if (!completes && out.collected == 0 && HandFree())
                    for (int child : Inputs(step))
                        if (NeedAt(child).from == From::Stand) carryMore = true;
                score += JobWeight(step.job) + (completes ? weights::kStartCook : weights::kDeposit) -
                         (carryMore ? weights::kCarryTwo : 0);
                useful = true;
            }
            if (!fits) {
                // Items nobody needs may go in with a collection; items meant elsewhere may not.
                for (int item : out.taken)
                    for (int hh : {0, 1})
                        if (Hand(hh) == item && handClaim_[hh] >= 0) return;
                if (out.collected == 0) return;
                score -= weights::kStrayInput;
            }
        }
        if (!useful) {
            // Nothing the plan wants: with the hands full, a tap that would collect is worth a free hand.
            if (m.readyClaim < 0 || HandFree()) return;
            const Need& n = NeedAt(m.readyClaim);
            if (n.parent < 0 && Ahead(n.job)) return;
            t.needsHand = true;
            score = JobWeight(n.job) + weights::kCollect + Burning(id, walk);
        }
        t.score = score - weights::kPerWalkSecond * walk;
        taps.push_back(t);
    }

    // Which hand the dustbin empties: the burnt item first, then an ingredient, then a product; the right
    // hand when both rank alike. -1 when both are empty.
    int DustbinHand() const {
        auto rank = [](int v) { return v == kBurnt ? 0 : v < 100 ? 1 : 2; };
        if (Hand(0) == 0 && Hand(1) == 0) return -1;
        if (Hand(0) == 0) return 1;
        if (Hand(1) == 0) return 0;
        return rank(Hand(1)) < rank(Hand(0)) ? 1 : 0;
    }

    // What keeping the held item is worth.
    double KeepWorth(int h) const {
        const int item = Hand(h);
        if (item == kBurnt) return -20;
        // A product holds the work of its cooks: it is worth more than an ingredient fetched again.
        if (handClaim_[h] >= 0) return JobWeight(NeedAt(handClaim_[h]).job) + (item > 100 ? 40 : 10);
        return IsDish(item) ? 5 : 0;  // a dish nobody waits for may yet be ordered
    }

    // Frees a hand for a tap worth `worth` (both hands are busy): with a tap on its stand an ingredient
    // goes back for nothing; the dustbin throws away the item it chooses, for a fee.
    Tap FreeAHand(double worth) {
        Tap best;
        for (int h : {0, 1}) {
            const int item = Hand(h);
            if (item >= 100 || stands_.count(item) == 0 || Hand(1 - h) == item) continue;
            if (KeepWorth(h) >= worth) continue;
            Tap t{Kind::FreeHand, stands_.at(item).object, StandWalk(item)};
            t.item = item;
            t.score = -KeepWorth(h) - weights::kPerWalkSecond * WalkTo(t.walk);
            if (t.score > best.score) best = t;
        }
        const int thrown = DustbinHand();
        if (thrown >= 0 && KeepWorth(thrown) < worth && dustbin_) {
            Tap t{Kind::FreeHand, dustbin_.get(), WalkTarget(kDustbinPos)};
            const double fee =
                std::ceil((thrown == 0 ? chef_->RightHand_ItemCost : chef_->LeftHand_ItemCost) * 0.25);
            t.score = -KeepWorth(thrown) - weights::kPerWalkSecond * WalkTo(t.walk) - fee;
            if (t.score > best.score) best = t;
        }
        return best;
    }

    void Trace(const Tap& chosen, const Tap& wanted) const {
        static const char* kKinds[] = {"serve", "collect", "deposit", "fetch", "free-hand"};
        std::ostream& out = *trace_;
        out << world_.time() << "s hands " << Hand(0) << "/" << Hand(1) << " jobs";
        for (const Job& j : jobs_)
            out << " " << j.dish << "(" << static_cast<int>(j.patience) << "s,eta " << static_cast<int>(j.eta)
                << (j.root < 0 ? ",given up" : "") << ")";
        out << " -> " << kKinds[static_cast<int>(chosen.kind)] << " " << chosen.target->name() << " ("
            << chosen.score << ")";
        if (&chosen != &wanted && chosen.target != wanted.target)
            out << " for " << kKinds[static_cast<int>(wanted.kind)] << " " << wanted.target->name();
        out << "\n";
    }

    // Where a finger touches the object: its centre, or, where a button of the screen lies over the
    // centre (a tap reaches both), the nearest point of the object that no button covers.
    engine::Vec2 TapPoint(engine::Object& o) const {
        const engine::UISystem& ui = world_.ui();
        const engine::Vec2 centre = ui.ScreenPointOf(o);
        if (ui.CanvasOf(o) != nullptr) return centre;
        auto clear = [&](engine::Vec2 at) {
            if (ui.WorldHit(at) != &o) return false;
            engine::Object* over = ui.UIHit(at);
            return over == nullptr || over->GetInParent<engine::Button>() == nullptr;
        };
        if (clear(centre)) return centre;
        const engine::Vec3 p = o.position();
        for (float r : {0.15f, 0.25f, 0.35f})
            for (float dx : {-r, 0.0f, r})
                for (float dy : {-r, 0.0f, r}) {
                    const engine::Vec2 at = ui.WorldToScreen({p.x + dx, p.y + dy, p.z});
                    if (clear(at)) return at;
                }
        return centre;
    }

    // A tap at the object's place on the screen, as a player's finger.
    void TapAt(engine::Object& o) {
        const engine::Vec2 at = TapPoint(o);
        world_.input().QueuePointer(engine::PointerInput::Kind::Down, at);
        world_.input().QueuePointer(engine::PointerInput::Kind::Up, at);
        ++taps_;
    }

    // A stable sort of a short list in place (a few jobs, a few dozen taps), without the buffer
    // std::stable_sort takes for every sort; whether it changed the order.
    template <class T, class Less>
    static bool StableSort(std::vector<T>& list, Less less) {
        bool reordered = false;
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (!less(list[i], list[i - 1])) continue;
            reordered = true;
            T moved = list[i];
            std::size_t j = i;
            for (; j > 0 && less(moved, list[j - 1]); --j) list[j] = list[j - 1];
            list[j] = moved;
        }
        return reordered;
    }

    static bool Remove(std::vector<int>& list, int id) { return Remove(list, 0, id); }
    // The same among the entries from `from` on.
    static bool Remove(std::vector<int>& list, std::size_t from, int id) {
        const auto it = std::find(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), id);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }

    engine::World& world_;
    engine::Ref<AccessVariables> level_;
    engine::Ref<PositionController> queue_;
    engine::Ref<ChefHandler> chef_;
    engine::Ref<engine::Object> dustbin_;
    // The machines, in the order of their numbers. They come and go with the kitchen, never one by one:
    // while the shelf they stand on lives, so do they, and one look at the shelf a frame tells it.
    engine::Ref<engine::Object> shelf_;
    std::vector<Machine> machines_;
    struct Stand {
        engine::Object* object = nullptr;
        const ItemHandler* handler = nullptr;
    };
    std::map<int, Stand> stands_;  // ingredient -> its stand
    mutable std::map<int, engine::Ref<engine::Object>> walkTargets_;
    engine::Vec3 chefAt_;                // where the chef stands at this look
    std::map<int, PrepStep> producers_;  // product -> the step that makes it
    std::vector<int> aheadTargets_;      // what is made ahead of each dish
    MachineForecast forecast_;

    std::vector<Job> jobs_;
    std::vector<Tap> candidates_;  // the taps weighed at a look
    std::vector<Need> needs_;
    std::vector<int> inputs_;  // the inputs of the needs to make, each need's one after another
    std::array<int, 2> handClaim_{-1, -1};
    struct LastTap {
        engine::Object* target = nullptr;
        int right = 0, left = 0;
        double time = -1;
    } last_;
    // The hands and the customers come and gone.
    struct Seen {
        int right = 0, left = 0, come = 0, gone = 0;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    Seen Kitchen() const {
        const ChefHandler& chef = *chef_;
        const AccessVariables& level = *level_;
        return {chef.RightHandValue, chef.LeftHandValue, level.Customer_Genrated, level.Customer_Destroy};
    }
    Seen seen_;                                   // at the last look
    std::pair<int, int> customerCounts_{-1, -1};  // customers come and gone when last searched
    std::vector<engine::Ref<CustomerDown>> customers_;
    double lookedAt_ = -1;
    std::map<engine::Object*, double> futile_;  // taps that changed nothing, and when
    std::map<int, double> putBack_;             // ingredient -> when it was last put back on its stand
    int taps_ = 0;
    std::ostream* trace_ = nullptr;
};

}  // namespace testing_support
