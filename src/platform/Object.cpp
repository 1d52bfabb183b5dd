/*
 * Keeps a tree of named objects with 2D-style transforms and lets their components be found by
 * type and called by method name. Objects own their children and components, while the World holds
 * the roots, the name index, delayed calls and running routines, so changes to names, activity or
 * parents are reported to it. Transform queries are worked out on demand by walking parent links,
 * with no cached world values to refresh. Calls by name go through each class's method table. The
 * names used and the interface implementers are recorded during static initialization, and
 * UnboundNames later compares them with the tables.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <typeindex>
#include <unordered_map>

#include "platform/World.h"

namespace engine {

// Covers at most maxStep and lands exactly on the target instead of overshooting. With a distance
// of 10 and a maxStep of 4, the difference is scaled by 0.4. The zero test also keeps a negative
// maxStep from dividing by zero.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float dist = d.magnitude();
    if (dist <= maxStep || dist == 0) return to;
    return from + d * (maxStep / dist);
}

// ---------------------------------------------------------------- lookups by type

namespace detail {
// Records are never erased and each has its own allocation, so the references kept in
// Behaviour::componentClass and in a component's class_ stay valid as the map grows.
ComponentClass& ClassRecord(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> records;
    auto& r = records[std::type_index(type)];
    if (!r) {
        r = std::make_unique<ComponentClass>();
        r->type = &type;
    }
    return *r;
}

// LookupIndex calls this from a function-local static, once per asked type, so the numbers run 0,
// 1, 2 and can index ComponentClass::offsets directly.
std::size_t NewLookupIndex() {
    static std::size_t next = 0;
    return next++;
}

std::int32_t Learn(ComponentClass& k, std::size_t index, const void* component, const void* part) {
    std::int32_t offset =
        part ? static_cast<std::int32_t>(static_cast<const char*>(part) - static_cast<const char*>(component))
             : ComponentClass::kNone;
    // Growing for index 5 from two entries leaves 2 to 4 as kUnknown, so those types still get
    // their own dynamic_cast when first asked for. Filling with kNone would deny parts that exist.
    if (k.offsets.size() <= index) k.offsets.resize(index + 1, ComponentClass::kUnknown);
    k.offsets[index] = offset;
    return offset;
}
}  // namespace detail

// ---------------------------------------------------------------- names of methods

MethodName MethodName::FromData(std::string_view text) {
    // (Nodes keep their place, so the texts stay where the names point.)
    static std::set<std::string, std::less<>> texts;
    // The transparent comparator lets a known text be found without building a std::string; only a
    // new one is copied into the set.
    auto it = texts.find(text);
    if (it == texts.end()) it = texts.emplace(text).first;
    return MethodName(*it);
}

namespace detail {
namespace {
// A function-local static, because kNameUse variables in other translation units record into it
// during their own initialization, in no fixed order.
std::vector<NameUse>& NameUses() {
    static std::vector<NameUse> uses;
    return uses;
}
std::vector<Implementer>& Implementers() {
    static std::vector<Implementer> implementers;
    return implementers;
}
}  // namespace

// The result exists only to initialize a constant such as kNameUse, whose initialization is what
// does the recording.
bool RecordNameUse(const NameUse& use) {
    NameUses().push_back(use);
    return true;
}

bool RecordImplementer(const Implementer& implementer) {
    Implementers().push_back(implementer);
    return true;
}

std::string UnboundNames() {
    std::string out;
    for (const NameUse& use : NameUses()) {
        // A class with its own table is checked directly. A null table marks an interface, whose
        // name must be bound by each class recorded with exactly that interface as its base, so
        // one use can yield several lines, and none if nothing implements it.
        if (use.table) {
            if (!use.table().find(use.name)) out += "\n  " + use.className() + "::" + std::string(use.name);
            continue;
        }
        for (const Implementer& i : Implementers())
            if (*i.base == *use.type && !i.table().find(use.name))
                out += "\n  " + i.className() + "::" + std::string(use.name) + " (named through " +
                       use.className() + ")";
    }
    return out;
}
}  // namespace detail

// ---------------------------------------------------------------- Object

float Wrap360(float degrees) {
    // The two most frequent ranges avoid fmod: 370 gives 10 by one subtraction. Others take the
    // remainder, so -30 stays -30 and then becomes 330.
    if (degrees >= 0 && degrees < 360.0f) return degrees;
    if (degrees >= 360.0f && degrees < 720.0f) return degrees - 360.0f;
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which would break the half-open
    // range.
    if (r >= 360.0f) r = 0;
    return r;
}

namespace {

// The cosine of an angle in [0, 360) degrees, exact at the quarter turns.
float CosDegrees(float d) {
    if (d == 0) return 1;
    // std::cos of a float quarter turn gives a tiny non-zero value, and InverseTransformPoint
    // would divide by it instead of treating the axis as flat.
    if (d == 90 || d == 270) return 0;
    if (d == 180) return -1;
    return std::cos(d * std::numbers::pi_v<float> / 180.0f);
}
}  // namespace

// A walk over many objects reads one cache line of each.
static_assert(sizeof(Object) <= 64);

// rest_ is built before the body runs, so the name and world are already in place when the object
// is entered in the index.
Object::Object(World& world, std::string&& name) : rest_(std::make_unique<Rest>(world, std::move(name))) {
    world.Named(*this);
}
// The body runs before rest_ is released, so the name is still there for Unnamed. The world is
// used here and must therefore outlive its objects.
Object::~Object() {
    rest_->world->Unnamed(*this);
    if (destroying_) --rest_->world->destroyingCount_;
}

void Object::SetWrappedLocalRotation(float degrees) { localRotation_ = Wrap360(degrees); }

void Object::SetName(std::string name) {
    if (name == rest_->name) return;
    // The object must leave the index under its old name before the text changes, and enter it
    // again afterwards.
    rest_->world->Unnamed(*this);
    rest_->name = std::move(name);
    rest_->world->Named(*this);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the object's own flag changes: the effective state stays false
    // and the world is not told. The flag takes effect once the parent becomes active.
    bool now = active && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) rest_->world->OnActiveChanged(*this, now);
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        Fail("\"" + rest_->name + "\" has no child " + std::to_string(index));
    return rest_->children[index].get();
}

int Object::siblingIndex() const {
    if (!parent_) return 0;
    auto& list = parent_->rest_->children;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->rest_->children : rest_->world->roots_;
    auto self = std::find_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; });
    // Leaving here also protects the clamp below, whose upper bound would be -1 for an empty list.
    if (self == list.end()) return;
    auto to = list.begin() + std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // Rotating keeps the order of the other siblings. In A B C D, moving D to 1 gives A D B C, and
    // moving A to 2 gives B C A D.
    if (to < self)
        std::rotate(to, self, self + 1);
    else if (to > self)
        std::rotate(self, self + 1, to + 1);
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>((parent_ ? parent_->rest_->children : rest_->world->roots_).size()) - 1);
}

Object* Object::Child(std::string_view name) const {
    for (auto& c : rest_->children)
        if (c->rest_->name == name) return c.get();
    return nullptr;
}

// Takes one path segment per turn and stops at the first that has no match. An empty segment is
// not skipped: "a/" looks under a for a child with an empty name.
Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        cur = cur->Child(path.substr(start, slash - start));
        start = slash + 1;
    }
    return const_cast<Object*>(cur);
}

// An object counts as its own child here, which is what makes SetParent refuse to put an object
// under itself as well as under a descendant.
bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) Fail("cannot put \"" + rest_->name + "\" under its own child");
    // World values depend on the parent chain, so they are read before parent_ changes.
    Vec3 world = position();
    Vec3 worldScale = lossyScale();
    Vec3 worldAngles = eulerAngles();
    std::unique_ptr<Object> self;
    // Ownership passes through self, which keeps the object alive between leaving the old list and
    // joining the new one.
    rest_->world->Unlink(*this, &self);
    parent_ = parent;
    if (parent)
        parent->rest_->children.push_back(std::move(self));
    else
        rest_->world->roots_.push_back(std::move(self));
    if (keepWorldPosition) {
        // With a parent at x 4 and scale 2, a world x of 10 becomes a local x of 3. Without
        // keepWorldPosition the local values stay and the object moves with its new parent.
        localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
        Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        // Subtracts the angles of the new parent, so parent_ must already be set.
        SetEulerAngles(worldAngles);
    }
    // The new parent may differ in activity from the old one, so the effective state is worked out
    // again even though activeSelf_ is unchanged.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) rest_->world->OnActiveChanged(*this, now);
}

void Object::SetLocalEulerAngles(Vec3 d) {
    rest_->tiltX = Wrap360(d.x);
    rest_->tiltY = Wrap360(d.y);
    localRotation_ = Wrap360(d.z);
    // The turn about y narrows the width and the turn about x the height, hence the crossed order.
    // A y turn of 180 gives (-1, 1), a mirrored picture. This must be refreshed whenever a tilt
    // changes.
    localSquash_ = {CosDegrees(rest_->tiltY), CosDegrees(rest_->tiltX)};
}

Vec3 Object::eulerAngles() const {
    Vec3 sum;
    for (const Object* o = this; o; o = o->parent_) sum = sum + o->localEulerAngles();
    return {Wrap360(sum.x), Wrap360(sum.y), Wrap360(sum.z)};
}

// With the parent at 350 and 10 wanted, the difference of -340 wraps to 20, and 350 plus 20 reads
// back as 10.
void Object::SetEulerAngles(Vec3 d) { SetLocalEulerAngles(parent_ ? d - parent_->eulerAngles() : d); }

// Adds the angles before taking cosines, since a product would differ: two nested y turns of 90
// make 180 and give -1, while their cosines multiply to 0.
Vec2 Object::squash() const {
    if (!parent_) return localSquash_;
    float x = 0, y = 0;
    for (const Object* o = this; o; o = o->parent_) {
        x += o->rest_->tiltX;
        y += o->rest_->tiltY;
    }
    if (x == 0 && y == 0) return {1, 1};  // the common case: facing the camera
    return {CosDegrees(Wrap360(y)), CosDegrees(Wrap360(x))};
}

// Scales and squashes, then turns, then shifts, and hands the result to the parent. With scale 2,
// rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 Object::TransformPoint(Vec3 p) const {
    // Unturned (the common case): cos and sin of a zero of either sign, without calling them.
    float c = 1, s = localRotation_;
    if (localRotation_ != 0) {
        float rad = localRotation_ * std::numbers::pi_v<float> / 180.0f;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    Vec3 scaled{p.x * localScale_.x * localSquash_.x, p.y * localScale_.y * localSquash_.y,
                p.z * localScale_.z};
    Vec3 local{scaled.x * c - scaled.y * s + localPosition_.x, scaled.x * s + scaled.y * c + localPosition_.y,
               scaled.z + localPosition_.z};
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse: the ancestors first, from the root down, then this object's
// shift, turn and scale. The two must change together.
Vec3 Object::InverseTransformPoint(Vec3 w) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(w) : w;
    p = p - localPosition_;
    float c = 1, s = -localRotation_;  // when it is a zero of either sign
    if (localRotation_ != 0) {
        float rad = -localRotation_ * std::numbers::pi_v<float> / 180.0f;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    Vec3 r{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    // An axis scaled or squashed to zero has lost its coordinate, so 0 is returned for it instead
    // of an infinity.
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {div(r.x, localScale_.x * localSquash_.x), div(r.y, localScale_.y * localSquash_.y),
            div(r.z, localScale_.z)};
}

// localPosition_ is already in the parent's space, so it goes through the parent's transform and
// not this object's own.
Vec3 Object::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Object::SetPosition(Vec3 w) { localPosition_ = parent_ ? parent_->InverseTransformPoint(w) : w; }

// A plain product per axis that ignores rotation and squash, so it is not an exact world scale
// beneath a turned, unevenly scaled parent.
Vec3 Object::lossyScale() const {
    Vec3 s = localScale_;
    for (const Object* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    return s;
}

float Object::rotation() const {
    float r = 0;
    for (const Object* o = this; o; o = o->parent_) r += o->localRotation_;
    r = std::fmod(r, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

void Object::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    // A subclass of a component class that is no Behaviour of its own has a record of its own.
    ref.class_ = &ref.componentClass();
    // An inherited componentClass() answers for the Behaviour's T, but a further subclass can have
    // other bases at other offsets, so sharing that record would mix up their answers.
    if (*ref.class_->type != typeid(ref)) ref.class_ = &detail::ClassRecord(typeid(ref));
    if (rest_->components.empty())
        rest_->components.reserve(4);  // most objects have a few: one block for them
    rest_->components.push_back(std::move(c));
    marks_ |= static_cast<std::uint8_t>(ref.objectMarks());
    // Comes last, once the component's owner, class record, place in the list and marks are all
    // set.
    rest_->world->OnAttached(ref);
}

// Rebuilds the marks from the components present now, which also drops those left by components
// that have gone.
void Object::Remark() {
    marks_ = 0;
    for (const auto& c : rest_->components) marks_ |= static_cast<std::uint8_t>(c->objectMarks());
}

void Object::SendMessage(MethodName method, Arg arg) { SendNamed(method.view(), arg); }

void Object::SendNamed(std::string_view method, const Arg& arg) {
    if (!activeInHierarchy_) return;
    bool any = false;
    // Copy: a receiver may add components to this object (a few are copied without an allocation).
    constexpr size_t kFew = 8;
    Component* few[kFew];
    std::vector<Component*> many;
    Component** comps = few;
    const size_t n = rest_->components.size();
    if (n > kFew) {
        many.resize(n);
        comps = many.data();
    }
    for (size_t i = 0; i < n; ++i) comps[i] = rest_->components[i].get();
    // Every component copied above is tried, even after one has answered. One added during these
    // calls does not get this message.
    for (size_t i = 0; i < n; ++i)
        if (comps[i]->CallNamed(method, arg)) any = true;
    if (!any) Fail("SendMessage " + std::string(method) + " has no receiver on \"" + rest_->name + "\"");
}

// ---------------------------------------------------------------- Component

World& Component::world() const { return *object_->rest_->world; }

// Behaviour::HasUpdate looks at the type of &T::Update, which names Component only while no class
// in between declares its own.
void Component::Update() {}

void Component::SetEnabled(bool enabled) {
    // Without an object there is no world to tell, so only the flag is kept.
    if (!object_) {
        enabled_ = enabled;
        return;
    }
    object_->rest_->world->SetComponentEnabled(*this, enabled);
}

bool Component::CallNamed(std::string_view method, const Arg& arg) {
    const MethodTable::Entry* e = methods().find(method);
    if (!e) return false;
    // AddBound fills exactly one of the two functions. A routine is built with the argument and
    // started under the method's name, so that it can be stopped by that name.
    if (e->call)
        e->call(*this, arg);
    else
        world().StartRoutine(*this, e->routine(*this, arg), std::string(method));
    return true;
}

namespace {
// Checks the name when the call is scheduled, so an unknown one fails at the caller and not when
// the delay runs out.
const MethodTable::Entry& Lookup(const Component& c, std::string_view method) {
    const MethodTable::Entry* e = c.methods().find(method);
    if (!e) Fail("no method " + std::string(method) + " on " + c.typeName());
    return *e;
}
}  // namespace

void Component::Invoke(MethodName method, float seconds) {
    Lookup(*this, method.view());
    world().AddInvoke(*this, method.str(), seconds, -1);
}

void Component::InvokeRepeating(MethodName method, float seconds, float rate) {
    Lookup(*this, method.view());
    // A rate of zero or less is passed as -1, the value Invoke uses for a single call.
    world().AddInvoke(*this, method.str(), seconds, rate > 0 ? rate : -1);
}

void Component::CancelInvoke() { world().CancelInvokes(*this, {}, true); }
void Component::CancelInvoke(MethodName method) { world().CancelInvokes(*this, method.view(), false); }
bool Component::IsInvoking() const { return world().HasInvoke(*this, {}, true); }
bool Component::IsInvoking(MethodName method) const { return world().HasInvoke(*this, method.view(), false); }

RoutineHandle Component::StartCoroutine(MethodName method, Arg arg) {
    const MethodTable::Entry& e = Lookup(*this, method.view());
    // Unlike CallNamed, this accepts only methods that return a Routine, as the caller expects a
    // handle.
    if (!e.routine) Fail(method.str() + " on " + typeName() + " is not a routine");
    return world().StartRoutine(*this, e.routine(*this, arg), method.str());
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine), {});
}

void Component::StopCoroutine(MethodName method) { world().StopRoutines(*this, method.view(), false); }
void Component::StopCoroutine(const RoutineHandle& routine) { world().StopRoutine(routine); }
void Component::StopAllCoroutines() { world().StopRoutines(*this, {}, true); }

void Component::SendMessage(MethodName method, Arg arg) const { object_->SendNamed(method.view(), arg); }

std::function<void()> MessageTo(Object& receiver, MethodName method, Arg arg) {
    // Holds a Ref and not a bare pointer, so the listener can outlive the receiver. The argument
    // is copied for each call, so the listener can fire repeatedly.
    return [r = Ref<Object>(receiver), method, arg = std::move(arg)] {
        if (r) r->SendMessage(method, arg);
    };
}

void ListNamedListeners(const std::vector<NamedListener>& listeners, std::vector<Component::NamedCall>& out) {
    // Appends to out without clearing it. The stored view stays valid because a MethodName's text
    // lasts as long as the program.
    for (const NamedListener& l : listeners)
        if (l.receiver) out.push_back({l.receiver.get(), l.method.view(), {}});
}

}  // namespace engine
