#include "platform/World.h"

#include <cxxabi.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <map>

#include "platform/AdNetworks.h"
#include "platform/Animation.h"
#include "platform/GameServices.h"
#include "platform/Http.h"
#include "platform/Mail.h"
#include "platform/Prefs.h"
#include "platform/Tween.h"
#include "platform/UI.h"

namespace engine {
namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();

std::map<std::string, ScreenBuilder, std::less<>>& ScreenRegistry() {
    static std::map<std::string, ScreenBuilder, std::less<>> screens;
    return screens;
}

// What the queue holds, taken out of it; the queue goes on in the room of the spare, which a queue taken
// earlier left there (a step called while the list is worked through takes its own).
std::vector<Component*> TakeQueue(std::vector<Component*>& queue, std::vector<Component*>& spare) {
    std::vector<Component*> taken = std::move(spare);
    taken.clear();
    taken.swap(queue);
    return taken;
}

// Sorts the components by rank, keeping the order of equal ranks; most lists are in order already. Most
// components have the rank 0 and keep their order among themselves: only the few others are sorted, apart,
// and put before and after them.
template <class Rank>
void SortByRank(std::vector<Component*>& list, Rank rank) {
    auto less = [&](Component* a, Component* b) { return rank(a) < rank(b); };
    if (std::is_sorted(list.begin(), list.end(), less)) return;
    std::vector<Component*> before, after;
    size_t kept = 0;
    for (Component* c : list) {
        const int r = rank(c);
        if (r < 0)
            before.push_back(c);
        else if (r > 0)
            after.push_back(c);
        else
            list[kept++] = c;
    }
    list.resize(kept);
    std::stable_sort(before.begin(), before.end(), less);
    std::stable_sort(after.begin(), after.end(), less);
    list.insert(list.begin(), before.begin(), before.end());
    list.insert(list.end(), after.begin(), after.end());
}

template <class F>
void PreOrder(Object& o, F&& f) {
    f(o);
    for (size_t i = 0; i < o.children().size(); ++i) PreOrder(*o.children()[i], f);
}

}  // namespace

std::string DemangledName(const char* mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : mangled;
    std::free(d);
    return out;
}

namespace detail {
std::string ArgDescription(const Arg& a) {
    switch (a.index()) {
        case 0:
            return "(none)";
        case 1:
            return "int " + std::to_string(std::get<int>(a));
        case 2:
            return "float " + std::to_string(std::get<float>(a));
        case 3:
            return std::get<bool>(a) ? "true" : "false";
        case 4:
            return "\"" + std::get<std::string>(a) + "\"";
        default:
            return "object";
    }
}
}  // namespace detail

// ---------------------------------------------------------------- World

World::World()
    : tweens_(std::make_unique<TweenSystem>(*this)),
      animation_(std::make_unique<AnimationSystem>(*this)),
      ui_(std::make_unique<UISystem>(*this)) {
    // Room for the components and the names of a big screen from the start, so that building one does not
    // grow the list and the index of names again and again.
    components_.reserve(2048);
    previous_ = current_;
    current_ = this;
}

World::~World() {
    for (auto& r : routines_)
        if (!r->done) {
            r->done = true;
            if (r->handle) r->handle.destroy();
            r->handle = {};
        }
    routines_.clear();
    routineWaits_.clear();
    routineWake_.clear();
    routineBlockWake_.clear();
    invokes_.clear();
    tweens_->Clear();
    // (One list, with room for every component, serves the trees in turn.)
    std::vector<Component*> comps;
    comps.reserve(components_.size() - componentsGone_);
    for (auto& root : roots_) TearDown(*root, comps);
    // The objects go all together: none is searched for by name any more.
    unindexed_ = true;
    byName_.Clear();
    roots_.clear();
    current_ = previous_;
}

void World::NoWorld() { Fail("no world exists"); }

Object& World::Create(std::string name, Object* parent, bool active) {
    std::unique_ptr<Object> o(new Object(*this, std::move(name)));
    o->activeSelf_ = active;
    o->parent_ = parent;
    o->activeInHierarchy_ = active && (!parent || parent->activeInHierarchy_);
    Object& ref = *o;
    if (parent)
        parent->rest_->children.push_back(std::move(o));
    else
        roots_.push_back(std::move(o));
    return ref;
}

Object& World::Instantiate(const Object& original, Object* parent) {
    BeginBuild();
    std::function<Object&(const Object&, Object*, bool)> copy = [&](const Object& src, Object* under,
                                                                    bool top) -> Object& {
        Object& o = Create(top ? src.rest_->name + "(Clone)" : src.rest_->name, under, src.activeSelf_);
        o.rest_->tag = src.rest_->tag;
        o.localPosition_ = src.localPosition_;
        o.localScale_ = src.localScale_;
        o.SetLocalEulerAngles(src.localEulerAngles());
        for (auto& c : src.rest_->components) o.Attach(c->Clone());
        for (auto& ch : src.rest_->children) copy(*ch, &o, false);
        return o;
    };
    Object& made = copy(original, parent, true);
    EndBuild(false);
    return made;
}

Object& World::Instantiate(const Prefab& prefab, Object* parent) {
    BeginBuild();
    Object& made = prefab(*this, parent);
    EndBuild(false);
    return made;
}

void World::Destroy(Object& object) {
    if (object.destroying_) return;
    PreOrder(object, [this](Object& o) {
        if (!o.destroying_) ++destroyingCount_;
        o.destroying_ = true;
    });
    destroyQueue_.push_back(&object);
}

void World::Destroy(Object& object, float delaySeconds) {
    if (delaySeconds <= 0) return Destroy(object);
    delayedDestroys_.push_back({Ref<Object>(object), time_ + delaySeconds});
}

void World::Destroy(Component& component) { componentDestroyQueue_.push_back(&component); }

void World::DontDestroyOnLoad(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    root->rest_->persistent = true;
}

namespace {
// The first name of a path.
std::string_view FirstName(std::string_view path) { return path.substr(0, path.find('/')); }

// Follows the rest of a path ("a/b") down from o through active children; null where it breaks.
Object* Follow(Object* o, std::string_view rest) {
    size_t start = 0;
    while (o && start <= rest.size()) {
        size_t slash = rest.find('/', start);
        if (slash == std::string_view::npos) slash = rest.size();
        Object* next = o->Child(rest.substr(start, slash - start));
        o = next && next->activeInHierarchy() ? next : nullptr;
        start = slash + 1;
    }
    return o;
}

// Pre-order over active objects, which skips an inactive object's subtree (nothing in it is active).
template <class F>
bool ActivePreOrder(Object& o, F&& f) {
    if (!o.activeInHierarchy()) return false;
    if (f(o)) return true;
    for (auto& ch : o.children())
        if (ActivePreOrder(*ch, f)) return true;
    return false;
}
}  // namespace

World::NameIndex::NameIndex(size_t names) {
    size_t size = 16;
    while (size < 2 * names) size *= 2;
    slots_.resize(size);
    shift_ = 64 - std::countr_zero(size);
}

// A hash of a few multiplications: the name read as at most two overlapping words of eight bytes (or
// two of four, or three bytes, for a short one), mixed with its length.
std::uint64_t World::NameIndex::Hash(std::string_view name) {
    const char* p = name.data();
    const size_t n = name.size();
    auto word = [](const char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    auto half = [](const char* at) {
        std::uint32_t w;
        std::memcpy(&w, at, sizeof w);
        return static_cast<std::uint64_t>(w);
    };
    std::uint64_t a = 0, b = 0;
    if (n >= 8) {
        a = word(p);
        b = word(p + n - 8);
        for (size_t i = 8; i + 8 < n; i += 8) a = (a ^ word(p + i)) * 0x9E3779B97F4A7C15ull, a ^= a >> 29;
    } else if (n >= 4) {
        a = half(p);
        b = half(p + n - 4);
    } else if (n > 0) {
        a = static_cast<unsigned char>(p[0]) |
            static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
            static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    std::uint64_t h = (a ^ 0xA0761D6478BD642Full) * (b ^ n ^ 0xE7037ED1A0B428DBull);
    h ^= h >> 32;
    return h * 0x9E3779B97F4A7C15ull;
}

size_t World::NameIndex::PlaceOf(std::string_view name, std::uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(hash);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.first || (s.hash == hash && s.first->rest_->name == name)) return i;
    }
}

Object* World::NameIndex::Find(std::string_view name) const {
    return slots_[PlaceOf(name, Hash(name))].first;
}

Object* World::NameIndex::Insert(Object& o) {
    const std::uint64_t hash = Hash(o.rest_->name);
    Slot& s = slots_[PlaceOf(o.rest_->name, hash)];
    if (s.first) return s.first;
    s = {&o, hash};
    if (2 * ++used_ > slots_.size()) Grow();
    return nullptr;
}

void World::NameIndex::Replace(const Object& first, Object* next) {
    const size_t mask = slots_.size() - 1;
    size_t i = PlaceOf(first.rest_->name, Hash(first.rest_->name));
    if (slots_[i].first != &first) return;
    if (next) {
        slots_[i].first = next;
        return;
    }
    // Taken out: the entries after it in its run move back where their probes would still find them.
    --used_;
    for (size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
        if (!slots_[j].first) break;
        const size_t home = Home(slots_[j].hash);
        // (Stays when its home lies cyclically after the hole, up to it.)
        if (((j - home) & mask) < ((j - i) & mask)) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i] = {};
}

void World::NameIndex::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    --shift_;
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old)
        if (s.first) {
            size_t i = Home(s.hash);
            while (slots_[i].first) i = (i + 1) & mask;
            slots_[i] = s;
        }
}

void World::NameIndex::Clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
}

void World::Named(Object& o) {
    if (unindexed_) return;
    Object* first = byName_.Insert(o);
    if (!first) return;
    // In the chain behind the first, which keeps the key.
    o.rest_->sameNamePrev = first;
    o.rest_->sameNameNext = first->rest_->sameNameNext;
    if (first->rest_->sameNameNext) first->rest_->sameNameNext->rest_->sameNamePrev = &o;
    first->rest_->sameNameNext = &o;
}

void World::Unnamed(Object& o) {
    if (unindexed_) return;
    Object* next = o.rest_->sameNameNext;
    if (Object* prev = o.rest_->sameNamePrev) {
        prev->rest_->sameNameNext = next;
        if (next) next->rest_->sameNamePrev = prev;
        o.rest_->sameNamePrev = o.rest_->sameNameNext = nullptr;
        return;
    }
    // The next of the name, if any, becomes the first.
    if (next) {
        next->rest_->sameNamePrev = nullptr;
        o.rest_->sameNameNext = nullptr;
    }
    byName_.Replace(o, next);
}

void World::PlaceOf(const Object& o, std::vector<size_t>& out) const {
    out.clear();
    const Object* top = &o;
    for (; top->parent(); top = top->parent()) out.push_back(static_cast<size_t>(top->siblingIndex()));
    size_t root = 0;
    while (root < roots_.size() && roots_[root].get() != top) ++root;
    out.push_back(root);
    std::reverse(out.begin(), out.end());
}

Object* World::Find(std::string_view path) const {
    std::string_view first = FirstName(path);
    if (first.empty()) return nullptr;
    const bool hasRest = first.size() < path.size();
    std::string_view rest = hasRest ? path.substr(first.size() + 1) : std::string_view{};
    // The active objects of that name from which the rest leads on; of several, the first a walk over
    // the scene meets (an ancestor before its descendants).
    Object* named = byName_.Find(first);
    if (!named) return nullptr;
    Object* best = nullptr;
    const Object* bestStart = nullptr;
    std::vector<size_t> bestPlace, place;
    for (Object* o = named; o; o = o->rest_->sameNameNext) {
        if (!o->activeInHierarchy()) continue;
        Object* found = hasRest ? Follow(o, rest) : o;
        if (!found) continue;
        if (best) {
            if (bestPlace.empty()) PlaceOf(*bestStart, bestPlace);
            PlaceOf(*o, place);
            if (!std::lexicographical_compare(place.begin(), place.end(), bestPlace.begin(), bestPlace.end()))
                continue;
            bestPlace.swap(place);
        }
        best = found;
        bestStart = o;
    }
    return best;
}

Object* World::FindWithTag(std::string_view tag) const {
    Object* found = nullptr;
    for (auto& r : roots_)
        if (ActivePreOrder(*r, [&](Object& o) { return o.rest_->tag == tag ? (found = &o, true) : false; }))
            break;
    return found;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& r : roots_)
        ActivePreOrder(*r, [&](Object& o) {
            if (o.rest_->tag == tag) out.push_back(&o);
            return false;
        });
    return out;
}

// ---------------------------------------------------------------- screens

void World::RegisterScreen(std::string name, ScreenBuilder builder) {
    ScreenRegistry()[std::move(name)] = std::move(builder);
}
bool World::HasScreen(std::string_view name) { return ScreenRegistry().count(name) > 0; }

void World::LoadScreen(std::string name) {
    if (!HasScreen(name)) Fail("no screen named \"" + name + "\"");
    pendingScreen_ = std::move(name);
    screenPending_ = true;
}

void World::LoadScreenNow(std::string name) {
    if (!HasScreen(name)) Fail("no screen named \"" + name + "\"");
    DoLoadScreen(name);
}

void World::DoLoadScreen(const std::string& name) {
    for (auto& r : roots_)
        if (!r->rest_->persistent) Destroy(*r);
    RemoveDestroyed();
    screenName_ = name;
    timeSinceLevelLoad_ = 0;
    auto builder = ScreenRegistry().find(name)->second;
    CheckNamedMethods();
    BeginBuild();
    builder(*this);
    CheckNamedCalls();
    EndBuild(true);
}

void World::CheckNamedMethods() {
    // Once a program: the names are all known before it starts.
    static bool checked = false;
    if (checked) return;
    std::string unbound = detail::UnboundNames();
    if (!unbound.empty()) Fail("methods are called by name that their classes do not bind:" + unbound);
    checked = true;
}

namespace {
std::string PathOf(const Object& o) {
    std::string path = o.name();
    for (const Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Why a call by name that `caller` (on `owner`) makes reaches nothing, or empty when some component of
// its target has the method.
std::string UnreceivedCall(const Component& caller, const Object& owner, const Component::NamedCall& call) {
    const auto& receivers = call.target->components();
    if (std::any_of(receivers.begin(), receivers.end(),
                    [&](auto& r) { return r->methods().find(call.method) != nullptr; }))
        return {};
    std::string types;
    for (auto& r : receivers) types += (types.empty() ? "" : ", ") + r->typeName();
    std::string error;
    if (!call.clip.empty()) error += "an event of the clip \"" + std::string(call.clip) + "\" of ";
    error += "the " + caller.typeName() + " on \"" + PathOf(owner) + "\" calls " + std::string(call.method) +
             " on \"" + PathOf(*call.target) + "\", whose components (" + (types.empty() ? "none" : types) +
             ") have no such method";
    return error;
}
}  // namespace

void World::CheckNamedCalls() const {
    std::string errors;
    std::vector<Component::NamedCall> calls;
    auto check = [&](const Object& o) {
        for (auto& c : o.rest_->components) {
            calls.clear();
            c->ListNamedCalls(calls);
            for (const Component::NamedCall& call : calls)
                if (std::string error = UnreceivedCall(*c, o, call); !error.empty()) errors += "\n  " + error;
        }
    };
    // (Most objects have no component that calls by name, and are passed over by their marks.)
    for (auto& root : roots_)
        PreOrder(*root, [&](Object& o) {
            if (o.marks_ & Component::kNamedCallsMark) check(o);
        });
    if (!errors.empty())
        Fail("screen \"" + screenName_ + "\" has calls by name that nothing receives:" + errors);
}

void World::CheckListener(const Component& caller, const Object& receiver, MethodName method) const {
    if (building()) return;  // checked with the rest of the screen
    std::string error = UnreceivedCall(caller, caller.object(), {&receiver, method.view(), {}});
    if (!error.empty()) Fail(error);
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild(bool screenLoad) {
    if (--buildDepth_ > 0) return;
    std::vector<Component*> queue = TakeQueue(buildQueue_, queueSpare_);
    SortByRank(queue, [](Component* c) { return c->awakeOrder_; });
    for (Component* c : queue)
        if (c->object_ && c->object_->activeInHierarchy_ && !c->object_->destroying_) AwakeAndEnable(*c);
    queueSpare_ = std::move(queue);
    if (!screenLoad) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].component;
        if (c && c->awoken_ && c->object_->activeInHierarchy_) c->OnScreenLoaded(screenName_);
    }
    RunStarts();
}

// ---------------------------------------------------------------- life cycle

void World::OnAttached(Component& c) {
    c.seq_ = NextSeq();
    components_.push_back({c.seq_, &c});
    c.updates_ = c.HasUpdate();
    if (!c.object_->activeInHierarchy_) return;
    if (building())
        buildQueue_.push_back(&c);
    else
        AwakeAndEnable(c);
}

void World::SetEnableDelivered(Component& c, bool delivered) {
    c.onEnableDelivered_ = delivered;
    // The animation system steps only the players that are on.
    if (c.animated_) animation_->SetPlaying(static_cast<AnimatedComponent&>(c), delivered);
}

void World::AwakeAndEnable(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (!c.enabled_ || !c.object_->activeInHierarchy_) return;
    if (!c.onEnableDelivered_) {
        SetEnableDelivered(c, true);
        c.OnEnable();
    }
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void World::OnActiveChanged(Object& root, bool nowActive) {
    // The objects whose state changes, in the order of the tree (each before its children). The lists
    // keep their room from one change to the next; a change made from a step called below makes its own.
    ActiveChange work = std::move(activeChange_);
    auto& [changed, stack, comps] = work;
    changed.clear();
    stack.assign(1, &root);
    comps.clear();
    root.activeInHierarchy_ = !nowActive;  // so that the walk sees the change at the root
    while (!stack.empty()) {
        Object& o = *stack.back();
        stack.pop_back();
        const bool want = nowActive && o.activeSelf_;
        if (o.activeInHierarchy_ == want) continue;
        o.activeInHierarchy_ = want;
        changed.push_back(&o);
        for (auto ch = o.rest_->children.rbegin(); ch != o.rest_->children.rend(); ++ch)
            stack.push_back(ch->get());
    }
    for (Object* o : changed)
        for (auto& c : o->rest_->components) {
            comps.push_back(c.get());
            Relist(*c);
        }
    if (nowActive) {
        for (Component* c : comps) {
            if (!c->object_->activeInHierarchy_) continue;
            if (building() && !c->awoken_)
                buildQueue_.push_back(c);
            else
                AwakeAndEnable(*c);
        }
    } else {
        for (Component* c : comps)
            if (c->onEnableDelivered_ && !c->object_->activeInHierarchy_) {
                SetEnableDelivered(*c, false);
                c->OnDisable();
            }
        StopRoutinesOfInactive();
    }
    activeChange_ = std::move(work);
}

void World::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    Relist(c);
    if (!c.object_ || !c.object_->activeInHierarchy_) return;
    if (enabled) {
        if (building() && !c.awoken_)
            buildQueue_.push_back(&c);
        else
            AwakeAndEnable(c);
    } else if (c.onEnableDelivered_) {
        SetEnableDelivered(c, false);
        c.OnDisable();
    }
}

void World::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Component*> queue = TakeQueue(startQueue_, queueSpare_);
        SortByRank(queue, [](Component* c) { return c->startOrder_; });
        for (Component* c : queue) {
            c->startQueued_ = false;
            if (c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
            c->started_ = true;
            Relist(*c);
            c->Start();
        }
        queueSpare_ = std::move(queue);
    }
}

std::vector<World::Numbered>::iterator World::PlaceIn(std::vector<Numbered>& list, unsigned long long seq) {
    return std::lower_bound(list.begin(), list.end(), seq,
                            [](const Numbered& n, unsigned long long s) { return n.seq < s; });
}

size_t World::RunnerPlace(unsigned long long seq) const {
    return static_cast<size_t>(std::lower_bound(runnerSeqs_.begin(), runnerSeqs_.end(), seq) -
                               runnerSeqs_.begin());
}

void World::Relist(Component& c) {
    const bool run = c.updates_ && c.started_ && c.enabled_ && c.object_ && c.object_->activeInHierarchy_;
    if (run == c.listed_) return;
    if (!run) return Unlist(c);
    c.listed_ = true;
    // Most come in last, being the newest; one whose emptied place is the last takes it back.
    size_t at = runners_.size();
    if (at > 0 && runnerSeqs_.back() >= c.seq_) at = RunnerPlace(c.seq_);
    if (at != runners_.size() && runnerSeqs_[at] == c.seq_) {
        runners_[at] = &c;  // back in its emptied place
        return;
    }
    runners_.insert(runners_.begin() + static_cast<std::ptrdiff_t>(at), &c);
    runnerSeqs_.insert(runnerSeqs_.begin() + static_cast<std::ptrdiff_t>(at), c.seq_);
    if (walking_) {
        walkArrivals_.push_back(at);
        runnersMoved_ = true;
    }
}

void World::Forget(Component& c) {
    auto at = PlaceIn(components_, c.seq_);
    if (at == components_.end() || at->component != &c) return;
    at->component = nullptr;
    if (++componentsGone_ * 2 < components_.size()) return;
    std::erase_if(components_, [](const Numbered& n) { return !n.component; });
    componentsGone_ = 0;
}

void World::Unlist(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    runners_[RunnerPlace(c.seq_)] = nullptr;
    runnersLeft_ = true;
}

void World::RunUpdates() {
    walking_ = true;
    try {
        Component* const* list = runners_.data();
        size_t count = runners_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = list[i];
            if (!c) continue;
            c->Update();
            if (runnersMoved_) [[unlikely]] {
                // Ones came into the list during the step: the list moved, and this one's place in it
                // went on by one for each that came in at or before it.
                runnersMoved_ = false;
                for (size_t arrival : walkArrivals_) i += arrival <= i;
                walkArrivals_.clear();
                list = runners_.data();
                count = runners_.size();
            }
        }
    } catch (...) {
        // A failing step ends the walk; what came in during its step is no newcomer to the next.
        walking_ = false;
        runnersMoved_ = false;
        walkArrivals_.clear();
        throw;
    }
    walking_ = false;
    if (runnersLeft_) {
        runnersLeft_ = false;
        size_t kept = 0;
        for (size_t i = 0; i < runners_.size(); ++i) {
            if (!runners_[i]) continue;
            runners_[kept] = runners_[i];
            runnerSeqs_[kept] = runnerSeqs_[i];
            ++kept;
        }
        runners_.resize(kept);
        runnerSeqs_.resize(kept);
    }
}

// ---------------------------------------------------------------- routines

namespace {
// Routines' wake times are looked at in blocks of eight, two to a vector compare.
constexpr size_t kWakeBlock = 8;
// The routines of a block whose wake time has come, one bit each, the first the lowest.
unsigned DueIn(const double* wake, double now) {
#if defined(__SSE2__)
    const __m128d n = _mm_set1_pd(now);
    auto two = [&](int k) { return _mm_movemask_pd(_mm_cmple_pd(_mm_loadu_pd(wake + k), n)); };
    return static_cast<unsigned>(two(0) | two(2) << 2 | two(4) << 4 | two(6) << 6);
#else
    unsigned due = 0;
    for (size_t k = 0; k < kWakeBlock; ++k) due |= static_cast<unsigned>(wake[k] <= now) << k;
    return due;
#endif
}
// The earliest wake time of a block (one that is no number is passed over).
double EarliestIn(const double* wake) {
#if defined(__SSE2__)
    __m128d m = _mm_set1_pd(kForever);
    for (size_t k = 0; k < kWakeBlock; k += 2) m = _mm_min_pd(_mm_loadu_pd(wake + k), m);
    return _mm_cvtsd_f64(_mm_min_sd(_mm_unpackhi_pd(m, m), m));
#else
    double m = kForever;
    for (size_t k = 0; k < kWakeBlock; ++k) m = wake[k] < m ? wake[k] : m;
    return m;
#endif
}
}  // namespace

RoutineHandle World::StartRoutine(Component& owner, Routine routine, std::string name) {
    if (!routine) Fail("routine " + name + " has no body");
    if (!owner.object_->activeInHierarchy_) {
        Debug::LogWarning("routine " + name + " not started: \"" + owner.object_->rest_->name +
                          "\" is inactive");
        return {};
    }
    auto s = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState, &Pool::Routines>());
    s->handle = routine.release();
    s->owner = Ref<Component>(&owner);
    s->name = std::move(name);
    s->handle.promise().state = s.get();
    s->slot = routines_.size();
    routines_.push_back(s);
    routineWaits_.emplace_back();
    if (s->slot % kWakeBlock == 0) {
        routineWake_.resize(s->slot + kWakeBlock, kForever);
        routineBlockWake_.push_back(-kForever);
    }
    routineWake_[s->slot] = -kForever;
    routineBlockWake_[s->slot / kWakeBlock] = -kForever;
    Resume(*s);
    return RoutineHandle(s);
}

void World::Resume(RoutineState& s) {
    RoutineState* previous = running_;
    running_ = &s;
    s.running = true;
    // (Every wait sets what it waits for as its routine leaves off, letting go of what the wait before
    // it held.)
    s.handle.resume();
    s.running = false;
    running_ = previous;
    const Routine::promise_type& step = s.handle.promise();
    const Wait& wait = step.wait;
    // (One stopped in its step is not done until the step is over.)
    RoutineWait& record = routineWaits_[s.slot];
    record.lastFrame = frameCount_;
    record.kind = wait.kind;
    routineWake_[s.slot] = wait.kind == Wait::Kind::Seconds ? wait.until : -kForever;
    // Most steps end in a wait.
    if (!step.over) [[likely]]
        return;
    const std::exception_ptr error = step.error;
    FinishRoutine(s);
    if (error) std::rethrow_exception(error);
    // A routine waiting for this one goes on at once, in the same frame.
    for (size_t i = 0; i < routines_.size(); ++i) {
        // What a routine waits for is read beside the list; only one waiting for another is looked at.
        if (routineWaits_[i].kind != Wait::Kind::Routine || routineWaits_[i].done) continue;
        std::shared_ptr<RoutineState> w = routines_[i];
        if (!w->done && !w->running && w->handle.promise().wait.kind == Wait::Kind::Routine &&
            w->handle.promise().wait.inner.get() == &s)
            Resume(*w);
    }
}

void World::FinishRoutine(RoutineState& s) {
    if (s.done) return;
    if (s.running) {
        s.handle.promise().over = true;
        return;
    }
    s.done = true;
    // (A frame's walk that has it among the routines due passes over it as having gone on.)
    routineWaits_[s.slot].done = true;
    routineWaits_[s.slot].lastFrame = frameCount_;
    routineWake_[s.slot] = kForever;
    sweepRoutines_ = true;
    if (s.handle) s.handle.destroy();
    s.handle = {};
}

// (Raw pointers: nothing leaves the list before the frame's sweep, and a state outlives its slot's moves.)
void World::StopRoutines(const Component& owner, std::string_view name, bool all) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routineWaits_[i].done) continue;
        RoutineState* s = routines_[i].get();
        if (!s->done && s->owner.get() == &owner && (all || s->name == name)) FinishRoutine(*s);
    }
}

void World::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.state()) FinishRoutine(*s);
}

void World::StopRoutinesOfInactive() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routineWaits_[i].done) continue;
        RoutineState* s = routines_[i].get();
        if (s->done) continue;
        Component* c = s->owner.get();
        if (!c || !c->object_->activeInHierarchy_) FinishRoutine(*s);
    }
}

// (The steps of the routines due are built into the walk, as a call would cost much of a short step.)
[[gnu::flatten]] void World::RunRoutines() {
    // Raw pointers: the list only grows while it is walked, and nothing leaves it before the end.
    const double now = time_;
    // The walk goes over the routines there when it starts, a block at a time, passing over a block
    // whose earliest wake time has not come. Whatever changes during the walk does not change which of
    // them goes on: a routine's wake only moves when it goes on, starts or ends, and one that went on in
    // this frame (or started in it, as any routine started during the walk did) waits for the next.
    const size_t count = routines_.size();
    auto waitOver = [this](const RoutineWait& w, size_t i) {
        switch (w.kind) {
            case Wait::Kind::None:
            case Wait::Kind::NextFrame:
                return true;
            case Wait::Kind::Seconds:
                return true;  // (its wake time, its end, has come)
            case Wait::Kind::RealSeconds:
                return unscaledTime_ >= routines_[i]->handle.promise().wait.until;
            case Wait::Kind::Until:
                return routines_[i]->handle.promise().wait.condition();
            case Wait::Kind::Routine: {
                const auto& inner = routines_[i]->handle.promise().wait.inner;
                return !inner || inner->done;
            }
        }
        return false;
    };
    const size_t blocks = (count + kWakeBlock - 1) / kWakeBlock;
    for (size_t block = 0; block < blocks; ++block) {
        if (routineBlockWake_[block] > now) continue;
        const size_t first = block * kWakeBlock;
        // (A step that fails leaves the block to be looked at again.)
        routineBlockWake_[block] = -kForever;
        for (unsigned due = DueIn(routineWake_.data() + first, now); due != 0; due &= due - 1) {
            const size_t i = first + static_cast<size_t>(std::countr_zero(due));
            const RoutineWait& w = routineWaits_[i];  // (read before anything runs)
            if (w.lastFrame == frameCount_) continue;
            // Most wait for the next frame, which has come.
            if (w.kind != Wait::Kind::NextFrame && w.kind != Wait::Kind::None && !waitOver(w, i)) continue;
            RoutineState* s = routines_[i].get();
            Component* owner = s->owner.get();
            // (Its object is looked at only while some object is on its way out.)
            if (!owner || (destroyingCount_ > 0 && owner->object_->destroying_))
                FinishRoutine(*s);
            else
                Resume(*s);
        }
        routineBlockWake_[block] = EarliestIn(routineWake_.data() + first);
    }
    if (!sweepRoutines_) return;
    sweepRoutines_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->done) continue;
        if (kept != i) {
            routines_[kept] = std::move(routines_[i]);
            routineWaits_[kept] = routineWaits_[i];
            routineWake_[kept] = routineWake_[i];
        }
        routines_[kept]->slot = kept;
        ++kept;
    }
    routines_.resize(kept);
    routineWaits_.resize(kept);
    const size_t keptBlocks = (kept + kWakeBlock - 1) / kWakeBlock;
    routineWake_.resize(keptBlocks * kWakeBlock);
    std::fill(routineWake_.begin() + static_cast<std::ptrdiff_t>(kept), routineWake_.end(), kForever);
    routineBlockWake_.resize(keptBlocks);
    for (size_t b = 0; b < keptBlocks; ++b)
        routineBlockWake_[b] = EarliestIn(routineWake_.data() + b * kWakeBlock);
}

bool Routine::await_suspend(Handle parent) {
    RoutineState* ps = parent.promise().state;
    Component* owner = ps ? ps->owner.get() : nullptr;
    if (!owner) Fail("a routine awaited outside a running routine");
    RoutineHandle child = owner->world().StartRoutine(*owner, std::move(*this), ps->name);
    auto st = child.state();
    if (!st || st->done) return false;
    parent.promise().wait = {Wait::Kind::Routine, 0, {}, st};
    return true;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    h.promise().wait = {Wait::Kind::Routine, 0, {}, state_.lock()};
}

void Seconds::await_suspend(Routine::Handle h) const {
    h.promise().wait.Set(Wait::Kind::Seconds, World::current().time() + seconds);
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait.Set(Wait::Kind::RealSeconds, World::current().unscaledTime() + seconds);
}

// ---------------------------------------------------------------- delayed calls

void World::AddInvoke(Component& c, std::string method, double delay, double rate) {
    invokes_.push_back(
        {Ref<Component>(&c), std::move(method), time_ + std::max(0.0, delay), rate, NextSeq()});
}

void World::CancelInvokes(const Component& c, std::string_view method, bool all) {
    for (auto& inv : invokes_)
        if (inv.target.get() == &c && (all || inv.method == method)) inv.cancelled = true;
}

bool World::HasInvoke(const Component& c, std::string_view method, bool all) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.target.get() == &c && (all || inv.method == method)) return true;
    return false;
}

void World::RunInvokes() {
    // (Most frames have only calls still to come and none cancelled: a look at each is all they need.)
    if (std::none_of(invokes_.begin(), invokes_.end(),
                     [this](const Invocation& inv) { return inv.cancelled || inv.due <= time_; }))
        return;
    std::vector<unsigned long long> ran;  // each invocation at most once a frame
    for (;;) {
        Invocation* next = nullptr;
        for (auto& inv : invokes_) {
            if (inv.cancelled || inv.due > time_) continue;
            if (std::find(ran.begin(), ran.end(), inv.seq) != ran.end()) continue;
            if (!next || inv.due < next->due || (inv.due == next->due && inv.seq < next->seq)) next = &inv;
        }
        if (!next) break;
        ran.push_back(next->seq);
        Component* target = next->target.get();
        if (!target || target->object_->destroying_) {
            next->cancelled = true;
            continue;
        }
        std::string method = next->method;
        if (next->rate > 0)
            next->due += next->rate;
        else
            next->cancelled = true;
        if (!target->CallNamed(method, {})) Fail("no method " + method + " on " + target->typeName());
    }
    std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled; });
}

// ---------------------------------------------------------------- destruction

void World::CollectComponents(Object& o, std::vector<Component*>& out) {
    PreOrder(o, [&](Object& x) {
        for (auto& c : x.rest_->components) out.push_back(c.get());
    });
}

void World::TearDown(Object& o, std::vector<Component*>& comps) {
    comps.clear();
    CollectComponents(o, comps);
    for (Component* c : comps)
        if (c->onEnableDelivered_) {
            SetEnableDelivered(*c, false);
            c->OnDisable();
        }
    for (Component* c : comps)
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
}

void World::Unlink(Object& o, std::unique_ptr<Object>* keep) {
    auto& list = o.parent_ ? o.parent_->rest_->children : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    if (it == list.end()) Fail("object \"" + o.rest_->name + "\" is not where its parent says");
    if (keep) *keep = std::move(*it);
    list.erase(it);
}

void World::RemoveDestroyed() {
    for (auto& d : delayedDestroys_)
        if (d.object && d.due <= time_) {
            Destroy(*d.object);
            d.object.reset();
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;

    std::vector<Component*> gone;  // removed by this call
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            if (std::find(gone.begin(), gone.end(), c) != gone.end()) continue;
            Object& o = *c->object_;
            if (c->onEnableDelivered_) {
                SetEnableDelivered(*c, false);
                c->OnDisable();
            }
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            gone.push_back(c);
            auto it = std::find_if(o.rest_->components.begin(), o.rest_->components.end(),
                                   [&](auto& p) { return p.get() == c; });
            if (it != o.rest_->components.end()) {
                std::unique_ptr<Component> hold = std::move(*it);
                o.rest_->components.erase(it);
                Forget(*c);
                Unlist(*c);
                std::erase(startQueue_, c);
                std::erase(buildQueue_, c);
            }
        }
        std::vector<Ref<Object>> objects;
        for (Object* o : destroyQueue_) objects.emplace_back(o);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            Object* o = ref.get();
            if (!o) continue;
            std::vector<Component*> tree;
            TearDown(*o, tree);
            // What the tree holds after its teardown, with any component added during it.
            tree.clear();
            CollectComponents(*o, tree);
            gone.insert(gone.end(), tree.begin(), tree.end());
            // The world's lists lose the tree's components: the lists in creation order by their numbers,
            // the queues by address among the tree's sorted few.
            for (Component* c : tree) {
                Forget(*c);
                Unlist(*c);
            }
            if (!startQueue_.empty() || !buildQueue_.empty()) {
                std::sort(tree.begin(), tree.end());
                auto inTree = [&](Component* c) { return std::binary_search(tree.begin(), tree.end(), c); };
                std::erase_if(startQueue_, inTree);
                std::erase_if(buildQueue_, inTree);
            }
            tweens_->DropDestroying();
            std::unique_ptr<Object> hold;
            Unlink(*o, &hold);
            hold.reset();
        }
    }
    for (auto& s : routines_)
        if (!s->done && !s->owner) FinishRoutine(*s);
    std::erase_if(invokes_, [](const Invocation& inv) { return !inv.target; });
}

// ---------------------------------------------------------------- frame

void World::Step(float unscaledSeconds) {
    ++frameCount_;
    // A full-screen ad holds the game (AdScreen.h): no game time passes and nothing of the game runs.
    AdScreen& ads = AdNetworks::Screen();
    const bool held = ads.holdsGame();
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = held ? 0 : unscaledSeconds * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledSeconds;
    timeSinceLevelLoad_ += deltaTime_;
    if (held) {
        StepHeld(ads);
        return;
    }

    // (Most frames have no start steps pending, no delayed calls and nothing to remove: the checks cost
    // less than the calls.)
    if (!startQueue_.empty()) RunStarts();
    input_.BeginFrame();
    // (Most frames have no pointer events, which neither the ads nor the user interface would take.)
    if (std::vector<PointerInput> pointer; input_.TakePointerEvents(pointer)) {
        ads.TakePointer(pointer, ui_->screenSize);
        ui_->ProcessPointer(pointer);
    }
    ui_->UpdateTriggers();
    Http::Client().Poll();
    Mail::Client().Poll();
    AdNetworks::Poll(unscaledTime_);
    Social::Services().Poll(unscaledTime_);
    RunUpdates();
    RunRoutines();
    if (!invokes_.empty()) RunInvokes();
    tweens_->Step(deltaTime_, unscaledSeconds);
    animation_->Step(deltaTime_, unscaledSeconds);
    if (!delayedDestroys_.empty() || !destroyQueue_.empty() || !componentDestroyQueue_.empty())
        RemoveDestroyed();
    if (screenPending_) {
        screenPending_ = false;
        DoLoadScreen(pendingScreen_);
    }
    PrefStore& prefs = PlayerPrefs::Store();
    if (prefs.dirty() && prefs.revision() != savedRevision_) {
        savedRevision_ = prefs.revision();
        prefs.Save();
    }
}

void World::StepHeld(AdScreen& ads) {
    input_.BeginFrame();
    if (std::vector<PointerInput> pointer; input_.TakePointerEvents(pointer))
        ads.TakePointer(pointer, ui_->screenSize);
    if (input_.GetKeyDown(Key::Back)) ads.Back();
    // The key was the ad's: the game, which reads it held, does not see it once it runs again.
    input_.Forget(Key::Back);
    Http::Client().Poll();
    Mail::Client().Poll();
    AdNetworks::Poll(unscaledTime_);
    Social::Services().Poll(unscaledTime_);
}

void World::SetApplicationPaused(bool paused) {
    paused_ = paused;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].component;
        if (c && c->awoken_ && c->object_->activeInHierarchy_) c->OnApplicationPause(paused);
    }
    if (paused) PlayerPrefs::Store().Save();
}

void World::Quit() {
    if (quit_) return;
    quit_ = true;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].component;
        if (c && c->awoken_) c->OnApplicationQuit();
    }
    PlayerPrefs::Store().Save();
}

}  // namespace engine
