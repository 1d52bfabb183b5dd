#pragma once
// Scene objects and their components: named objects in a tree, each with a transform, an active flag,
// a tag and a list of components; components get the life-cycle steps and can be called by method name.
//
// A component class makes a method callable by name (delayed calls, routines, messages, button listeners,
// animation events) in its static Bind, one VELMORRA_BIND line per method; the name is the member's own:
//
//     static void Bind(engine::Methods<Chef>& m) { VELMORRA_BIND(m, Chef, Walk); }
//
// A caller names the method it calls with VELMORRA_METHOD(Class, Member), or VELMORRA_OWN(Member) for a
// method of the calling component's own class (inside its member functions):
//
//     Invoke(VELMORRA_OWN(Walk), 1);
//     button.AddListener(chef, VELMORRA_METHOD(Chef, Walk));
//
// Both take the member's address, so a misspelt name does not compile; every use is also recorded, and
// the first screen built in the program checks that each recorded member is bound in its class's Bind.
// Every call by name takes an engine::MethodName, which no string converts to. A class named through an
// interface it derives from (Behaviour<Hud, HudInterface>) has the interface's named members checked in
// the Bind of each class that implements it. A name read from data (a clip's event) is
// MethodName::FromData(text): checked only where the screen's check reaches it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/Math.h"
#include "platform/Pool.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine {

class Object;
class Component;
class World;

// A list that owns parts of the scene (an object's children or components, the world's roots); its room
// comes from the pool of lists, as the lists come and go with the objects.
template <class T>
using OwnedList = std::vector<std::unique_ptr<T>, PoolAllocator<std::unique_ptr<T>, &Pool::Lists>>;

// The one argument a method called by name may take.
using Arg = std::variant<std::monostate, int, float, bool, std::string, Object*>;

// The table of a component class's operations that can be called by name.
class MethodTable {
public:
    struct Entry {
        std::function<void(Component&, const Arg&)> call;
        std::function<Routine(Component&, const Arg&)> routine;
    };
    const Entry* find(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    void add(std::string name, Entry e) { entries_[std::move(name)] = std::move(e); }

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

namespace detail {
struct MethodNames;
}

// The name of a method called by name, made by VELMORRA_METHOD or VELMORRA_OWN (or, for a name read
// from data, by FromData); no string converts to one. Its text lasts as long as the program.
class MethodName {
public:
    // A name read from data, whose method no compiler can check: kept for the program's life.
    static MethodName FromData(std::string_view text);
    std::string_view view() const { return text_; }
    std::string str() const { return std::string(text_); }

private:
    friend struct detail::MethodNames;
    constexpr explicit MethodName(std::string_view text) : text_(text) {}
    std::string_view text_;
};

std::string DemangledName(const char* mangled);

namespace detail {
// A name as a template argument (the spelling of a member, from the macros below).
template <std::size_t N>
struct FixedName {
    char text[N]{};
    constexpr FixedName(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// A class and a member name that some call by name uses, recorded before the program starts. `table`
// is the class's method table, or null for an interface (checked in the tables of its implementers).
struct NameUse {
    const std::type_info* type;
    const MethodTable& (*table)();
    std::string (*className)();
    std::string_view name;
};
// A component class made as Behaviour<T, Base> with an interface for its base.
struct Implementer {
    const std::type_info* base;
    const MethodTable& (*table)();
    std::string (*className)();
};
bool RecordNameUse(const NameUse& use);
bool RecordImplementer(const Implementer& implementer);
// Every recorded name that its class (or an implementer of its interface) does not bind, as
// "Class::Member" lines; empty when all are bound.
std::string UnboundNames();

template <class C>
std::string ClassNameOf() {
    return DemangledName(typeid(C).name());
}
template <class C>
const MethodTable& TableOf() {
    return C::Table();
}
template <class C>
constexpr auto kTableOf = [] {
    if constexpr (requires { C::Table(); })
        return &TableOf<C>;
    else
        return static_cast<const MethodTable& (*)()>(nullptr);
}();

// Set at start-up, once for each class and name a macro use names.
template <class C, FixedName Name>
inline const bool kNameUse = RecordNameUse({&typeid(C), kTableOf<C>, &ClassNameOf<C>, Name.view()});

struct MethodNames {
    template <class C, FixedName Name, class P>
    static MethodName Make(P) {
        (void)kNameUse<C, Name>;
        return MethodName(Name.view());
    }
};
}  // namespace detail

// The name of Class::Member, checked by the compiler (the member must exist) and, when the first screen
// is built, against Class's Bind.
#define VELMORRA_METHOD(Class, Member) (::engine::detail::MethodNames::Make<Class, #Member>(&Class::Member))
// The name of a member of the calling component's own class, inside its member functions.
#define VELMORRA_OWN(Member) VELMORRA_METHOD(std::remove_cvref_t<decltype(*this)>, Member)

namespace detail {
template <class P>
std::decay_t<P> ArgTo(const Arg& a, std::string_view method);

// What a lookup of components by type knows of one component class: for each type asked for, where that
// type's part lies inside a component of the class (an offset from its Component part), or that it has
// none. Every answer is learnt once, by a dynamic_cast on the first component of the class asked, so a
// lookup means what a dynamic_cast means, base classes and interfaces included, at the cost of a load.
struct ComponentClass {
    static constexpr std::int32_t kUnknown = INT32_MIN;
    static constexpr std::int32_t kNone = INT32_MIN + 1;
    const std::type_info* type = nullptr;
    std::vector<std::int32_t> offsets;  // by the asked type's index
};
// The record of a class, made on first use.
ComponentClass& ClassRecord(const std::type_info& type);
// A dense index for each type components are looked up by.
std::size_t NewLookupIndex();
template <class T>
std::size_t LookupIndex() {
    static const std::size_t index = NewLookupIndex();
    return index;
}
// Keeps the answer for one class and asked type; returns it.
std::int32_t Learn(ComponentClass& k, std::size_t index, const void* component, const void* part);
template <class T>
T* ComponentAs(Component* c);
template <class...>
inline constexpr bool kNever = false;
}  // namespace detail

// Binds Class::Member under the member's own name, so the name a caller uses and the code it reaches
// cannot drift apart. A name that must differ from the code's is a member of that name that calls it.
#define VELMORRA_BIND(m, Class, Member) (m).AddBound(#Member, &Class::Member)

// What a component class's static Bind(Methods<T>&) fills in, through VELMORRA_BIND.
template <class T>
class Methods {
public:
    explicit Methods(MethodTable& table) : table_(table) {}

    // Called by VELMORRA_BIND, which passes the member's own name.
    template <class U, class R, class... A>
    requires(std::is_base_of_v<U, T> && sizeof...(A) <= 1) Methods& AddBound(std::string name,
                                                                             R (U::*fn)(A...)) {
        std::string n = name;
        if constexpr (std::is_same_v<R, Routine>) {
            table_.add(std::move(name), {nullptr, [fn, n](Component& c, const Arg& a) -> Routine {
                                             return Apply<U, R, A...>(c, fn, a, n);
                                         }});
        } else {
            table_.add(std::move(name),
                       {[fn, n](Component& c, const Arg& a) { Apply<U, R, A...>(c, fn, a, n); }, nullptr});
        }
        return *this;
    }

    // The old form, a name written beside the member (m.method("Walk", &Chef::Walk)), could drift from
    // the member; it no longer compiles.
    template <class... A>
    Methods& method(A&&...) {
        static_assert(
            detail::kNever<A...>,
            "bind by the member's own name: VELMORRA_BIND(m, Class, Member) (see platform/Object.h)");
        return *this;
    }

private:
    template <class U, class R, class... A>
    static R Apply(Component& c, R (U::*fn)(A...), const Arg& a, const std::string& name) {
        U& self = static_cast<U&>(static_cast<T&>(c));
        if constexpr (sizeof...(A) == 0) {
            (void)a;
            (void)name;
            return (self.*fn)();
        } else {
            return (self.*fn)(detail::ArgTo<A...>(a, name));
        }
    }
    MethodTable& table_;
};

struct PointerEvent {
    Vec2 screen;  // pixels of the design resolution, origin bottom left
    Vec2 delta;   // movement since the last event of this press
    Object* target = nullptr;
    Vec2 pressScreen;  // where the press went down
};

class Component : public Tracked {
public:
    Component() = default;
    Component(const Component& o)
        : Tracked(o), enabled_(o.enabled_), awakeOrder_(o.awakeOrder_), startOrder_(o.startOrder_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;
    // Components made in a row lie in a row, apart from the objects.
    VELMORRA_POOLED_NEW(Pool::Components())

    Object& object() const { return *object_; }
    // Whether the component is on an object (a component made on its own, as some tests do, is not).
    bool attached() const { return object_ != nullptr; }
    World& world() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Life-cycle steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // (Defined apart, so that the frame's walk calls each component's own step without first guessing
    // at this empty one, which it never lists.)
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A tap on this object's collider.
    virtual void OnTap() {}
    virtual void OnTriggerEnter(Component& /*otherCollider*/) {}
    virtual void OnTriggerExit(Component& /*otherCollider*/) {}
    // Pointer events on a user-interface element, offered to the pressed element's components, then to
    // its parent's and so on up; return true when handled (stops the search upward). A press that moves
    // kDragThreshold design pixels from where it went down begins a drag: OnBeginDrag, then OnDrag for
    // that move and every later one, OnEndDrag when it lifts (after OnPointerUp). A drag that some
    // component took (OnBeginDrag returned true) is no button press when it lifts.
    static constexpr float kDragThreshold = 10;
    virtual bool OnPointerDown(const PointerEvent&) { return false; }
    virtual bool OnPointerUp(const PointerEvent&) { return false; }
    virtual bool OnBeginDrag(const PointerEvent&) { return false; }
    virtual bool OnDrag(const PointerEvent&) { return false; }
    virtual bool OnEndDrag(const PointerEvent&) { return false; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnScreenLoaded(const std::string& /*screen*/) {}

    // A call by name that a component makes, fixed once it is built (a button's listener, a clip's
    // event): the object whose components receive it and the method; `clip` names the clip of an event.
    struct NamedCall {
        const Object* target;
        std::string_view method;
        std::string_view clip;
    };
    // Adds this component's fixed calls by name, which the world checks when a screen is built. A class
    // that lists any marks its objects with kNamedCallsMark (objectMarks), and the check passes over the
    // objects without that mark.
    virtual void ListNamedCalls(std::vector<NamedCall>& /*out*/) const {}

    // Calls by name, through the class's method table. An unknown name is a programming error.
    void Invoke(MethodName method, float seconds);
    void InvokeRepeating(MethodName method, float seconds, float rate);
    void CancelInvoke();
    void CancelInvoke(MethodName method);
    bool IsInvoking() const;
    bool IsInvoking(MethodName method) const;
    RoutineHandle StartCoroutine(MethodName method, Arg arg = {});
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(MethodName method);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();
    void SendMessage(MethodName method, Arg arg = {}) const;
    // Calls a method of this component by name; false when the class has no such method.
    bool Call(MethodName method, const Arg& arg = {}) { return CallNamed(method.view(), arg); }
    bool HasMethod(MethodName method) const { return methods().find(method.view()) != nullptr; }

    template <class T>
    T* GetComponent() const;

    // Where this component's creation and start steps fall among those of the screen being built:
    // lower first; equal ranks keep the order of creation.
    void SetExecutionOrder(int awake, int start) {
        awakeOrder_ = awake;
        startOrder_ = start;
    }

    virtual const MethodTable& methods() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    // False for a class that has no per-frame step of its own: the frame loop then skips it.
    virtual bool HasUpdate() const = 0;
    virtual std::string typeName() const = 0;
    // The class's record for lookups by type (a class that is no Behaviour of its own finds its record by
    // its type when it is attached).
    virtual detail::ComponentClass& componentClass() const { return detail::ClassRecord(typeid(*this)); }
    // The marks a component of this class leaves on its object (Object::marks); none by default.
    virtual unsigned objectMarks() const { return 0; }
    // The mark of a class that lists calls by name (ListNamedCalls); the user interface's marks take the
    // low bits.
    static constexpr unsigned kNamedCallsMark = 0x80;

private:
    friend class Object;
    friend class World;
    template <class T>
    friend T* detail::ComponentAs(Component* c);
    bool CallNamed(std::string_view method, const Arg& arg);
    detail::ComponentClass* class_ = nullptr;  // set when attached
    Object* object_ = nullptr;

protected:
    // An animation player (set by AnimatedComponent): the world tells the animation system when it is on.
    bool animated_ = false;

private:
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableDelivered_ = false;
    bool updates_ = false;  // has a per-frame step (known when attached)
    bool listed_ = false;   // in the world's list of the steps that run each frame
    int awakeOrder_ = 0;
    int startOrder_ = 0;
    unsigned long long seq_ = 0;
};

// The base of every component class: gives the class its method table (from a static Bind, if the class
// has one) and its copy for instantiation.
template <class T, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    static const MethodTable& Table() {
        static const MethodTable table = [] {
            MethodTable t;
            if constexpr (requires(Methods<T> & m) { T::Bind(m); }) {
                Methods<T> m(t);
                T::Bind(m);
            }
            return t;
        }();
        return table;
    }
    const MethodTable& methods() const override {
        if constexpr (!std::is_same_v<Base, Component>) (void)kImplements;
        return Table();
    }
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(*this));
        } else {
            Fail("component " + typeName() + " cannot be copied");
        }
    }
    std::string typeName() const override { return TypeName(); }
    static std::string TypeName();
    detail::ComponentClass& componentClass() const override {
        static detail::ComponentClass& record = detail::ClassRecord(typeid(T));
        return record;
    }
    bool HasUpdate() const override { return !std::is_same_v<decltype(&T::Update), void (Component::*)()>; }

private:
    // A class built on an interface (or another component class) is listed among its implementers, so
    // that names of the interface's members are checked in this class's Bind.
    inline static const bool kImplements = detail::RecordImplementer({&typeid(Base), &T::Table, &TypeName});
};

// An angle in degrees brought into [0, 360).
float Wrap360(float degrees);

class Object final : public Tracked {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();
    // Objects made in a row lie in a row, apart from their components.
    VELMORRA_POOLED_NEW(Pool::Objects())

    World& world() const { return *rest_->world; }
    const std::string& name() const { return rest_->name; }
    void SetName(std::string name);
    const std::string& tag() const { return rest_->tag; }
    void SetTag(std::string tag) { rest_->tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return rest_->tag == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // True from the moment Destroy was asked for it (or an ancestor) until it is gone.
    bool destroying() const { return destroying_; }

    // Tree.
    Object* parent() const { return parent_; }
    void SetParent(Object* parent, bool keepWorldPosition = true);
    int childCount() const { return static_cast<int>(rest_->children.size()); }
    Object* GetChild(int index) const;
    int siblingIndex() const;
    // Moves this object among its parent's children (or among the roots): to the index (clamped), first
    // or last. The painter draws children in this order, later over earlier, and taps go to the topmost.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, active or not.
    Object* Child(std::string_view name) const;
    // A descendant by path of child names ("Rect/storeditem"), active or not.
    Object* Find(std::string_view path) const;
    const OwnedList<Object>& children() const { return rest_->children; }
    bool IsChildOf(const Object& ancestor) const;

    // Transform: position, scale per axis and rotation about the view axis (degrees).
    // Besides, turns about the horizontal (x) and vertical (y) axes, which a 2D picture shows as a squash
    // of its own axes: its width times cos(y), its height times cos(x) (negative past a quarter turn: the
    // picture shows mirrored). Euler angles are (x, y, z), z being the view-axis rotation; an object's
    // world angles are the sums of its own and its ancestors', each in [0, 360). Children are carried
    // by their parent's squash; the drawn picture and its user-interface tap area narrow, a Collider2D
    // does not. (A 2D stand-in for turns in depth: exact for turns about one axis at a time.)
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    // In [0, 360).
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        if (degrees >= 0 && degrees < 360.0f) [[likely]]
            localRotation_ = degrees;
        else
            SetWrappedLocalRotation(degrees);
    }
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;
    Vec3 localEulerAngles() const { return {rest_->tiltX, rest_->tiltY, localRotation_}; }
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    // How this object's turns about x and y narrow it on the screen: (cos of its world y angle, cos of its
    // world x angle); (1, 1) when it faces the camera.
    Vec2 squash() const;
    // Maps a point of this object's local space into world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components.
    template <class T, class... A>
    T& Add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (auto& c : rest_->components)
            if (T* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    // This object's component, or a failure naming what is missing.
    template <class T>
    T& Require() const {
        if (T* t = Get<T>()) return *t;
        Fail("object \"" + rest_->name + "\" has no " + Behaviour<T>::TypeName());
    }
    // On this object, else on the nearest ancestor.
    template <class T>
    T* GetInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->Get<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = Get<T>()) return t;
        for (auto& ch : rest_->children)
            if (T* t = ch->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : rest_->components)
            if (T* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        for (auto& ch : rest_->children) ch->GetAllInChildren(out, includeInactive);
    }
    const OwnedList<Component>& components() const { return rest_->components; }
    // What a walk over many objects may skip by (the user interface's hit test): the marks of every
    // component ever attached here (Component::objectMarks), taken afresh when one's marks change. A
    // mark stays when its component goes, so a clear mark means the object has no component of that
    // kind, and a set one that it may have.
    unsigned marks() const { return marks_; }
    void Remark();

    // Calls the named method on every component of this object that has it. Skipped while the object is
    // inactive; a name that no component has is a programming error.
    void SendMessage(MethodName method, Arg arg = {});

private:
    friend class World;
    friend class Component;
    void SendNamed(std::string_view method, const Arg& arg);
    Object(World& world, std::string&& name);
    void Attach(std::unique_ptr<Component> c);
    // (Apart from the setter, so that a caller that sets an angle already in range keeps no register
    // for the call.)
    void SetWrappedLocalRotation(float degrees);

    // What the frame's steps read (the flags, the transform, the parent) fills the object's one cache
    // line; the rest of it lies apart, so that the objects of a big scene lie close together.
    std::uint8_t marks_ = 0;  // (in the room left at the end of the Tracked part)
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    float localRotation_ = 0;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::one();
    Vec2 localSquash_{1, 1};  // (cos of its turn about y, cos of its turn about x): applied like a scale
    Object* parent_ = nullptr;
    struct Rest {
        VELMORRA_POOLED_NEW(Pool::ObjectRests())
        Rest(World& w, std::string&& n) : world(&w), name(std::move(n)) {}
        World* world;
        float tiltX = 0, tiltY = 0;  // about x and y, degrees in [0, 360)
        bool persistent = false;
        // (Destroyed in the reverse order: components, then children, then the name.)
        std::string name;
        // The other objects of the world of the same name, in no particular order (the world's index of
        // names holds the first).
        Object* sameNameNext = nullptr;
        Object* sameNamePrev = nullptr;
        std::string tag = "Untagged";
        OwnedList<Object> children;
        OwnedList<Component> components;
    };
    std::unique_ptr<Rest> rest_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->Get<T>();
}

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy_;
}

// Switches the object on or off when it exists; does nothing for a missing one.
inline void SetActive(const Ref<Object>& o, bool active) {
    if (o) o->SetActive(active);
}

// Sends a message when the object exists; does nothing for a missing one.
inline void SendMessage(Object* target, MethodName method, Arg arg = {}) {
    if (target) target->SendMessage(method, std::move(arg));
}

// A listener by name: sends the message to the receiver while it lives, and nothing once it is gone.
std::function<void()> MessageTo(Object& receiver, MethodName method, Arg arg = {});

// The receiver and the method of a listener added by name, kept for the screen's check of calls by name.
struct NamedListener {
    Ref<Object> receiver;
    MethodName method;
};
// Adds the calls of the listeners whose receiver still lives.
void ListNamedListeners(const std::vector<NamedListener>& listeners, std::vector<Component::NamedCall>& out);

template <class T, class Base>
std::string Behaviour<T, Base>::TypeName() {
    return DemangledName(typeid(T).name());
}

namespace detail {
// The component as a T (through its class's learnt answer), or null; as dynamic_cast<T*>(c) would give.
template <class T>
T* ComponentAs(Component* c) {
    using U = std::remove_cv_t<T>;
    ComponentClass& k = *c->class_;
    const std::size_t index = LookupIndex<U>();
    std::int32_t offset = index < k.offsets.size() ? k.offsets[index] : ComponentClass::kUnknown;
    if (offset == ComponentClass::kUnknown) [[unlikely]]
        offset = Learn(k, index, c, dynamic_cast<U*>(c));
    if (offset == ComponentClass::kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

std::string ArgDescription(const Arg& a);
template <class P>
std::decay_t<P> ArgTo(const Arg& a, std::string_view method) {
    using D = std::decay_t<P>;
    auto bad = [&]() -> D {
        Fail("method " + std::string(method) + " cannot take the argument " + ArgDescription(a));
    };
    if constexpr (std::is_same_v<D, int>) {
        if (auto* v = std::get_if<int>(&a)) return *v;
        return bad();
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* v = std::get_if<float>(&a)) return *v;
        if (auto* v = std::get_if<int>(&a)) return static_cast<float>(*v);
        return bad();
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* v = std::get_if<bool>(&a)) return *v;
        return bad();
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* v = std::get_if<std::string>(&a)) return *v;
        return bad();
    } else if constexpr (std::is_same_v<D, Object*>) {
        if (auto* v = std::get_if<Object*>(&a)) return *v;
        return bad();
    } else if constexpr (std::is_same_v<D, Ref<Object>>) {
        if (auto* v = std::get_if<Object*>(&a)) return Ref<Object>(*v);
        return bad();
    } else {
        static_assert(sizeof(D) == 0, "methods called by name take int, float, bool, std::string or Object*");
    }
}
}  // namespace detail

}  // namespace engine
