// Components found by type: what a dynamic_cast would find, for base classes, interfaces and subclasses
// that are no Behaviour of their own, whatever order the classes are first asked for in.
#include <gtest/gtest.h>

#include <vector>

#include "platform/UI.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

using engine::Object;

namespace {

class Base : public engine::Component {
public:
    virtual int kind() const = 0;
};
class Derived : public engine::Behaviour<Derived, Base> {
public:
    int kind() const override { return 1; }
};
// A subclass that is no Behaviour of its own.
class Leaf : public Derived {
public:
    int kind() const override { return 2; }
};
// An interface beside the component base, so its part lies away from the component's start.
class Mixin {
public:
    virtual ~Mixin() = default;
    int mixed = 7;
};
class WithMixin : public engine::Behaviour<WithMixin>, public Mixin {};

// The first component of the object that dynamic_cast takes as a T.
template <class T>
T* Expected(const Object& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void ExpectSameAsCast(const Object& o) {
    EXPECT_EQ(o.Get<T>(), Expected<T>(o)) << engine::Behaviour<T>::TypeName() << " on " << o.name();
    std::vector<T*> all, expected;
    o.GetAllInChildren(all, true);
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) expected.push_back(t);
    EXPECT_EQ(all, expected) << engine::Behaviour<T>::TypeName() << " on " << o.name();
}

template <class... T>
void ExpectAllSameAsCast(const Object& o) {
    (ExpectSameAsCast<T>(o), ...);
}

TEST(Lookup, EveryTypeFindsWhatADynamicCastFindsInEveryOrderOfComponents) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    // The same classes in different orders, and a class on its own: the answers learnt on one object
    // must hold on the others.
    Object& a = w.Create("a");
    a.Add<WithMixin>();
    a.Add<Leaf>();
    a.Add<engine::Image>();
    Object& b = w.Create("b");
    b.Add<engine::Image>();
    b.Add<Derived>();
    b.Add<Leaf>();
    b.Add<WithMixin>();
    Object& c = w.Create("c");
    c.Add<engine::Text>();
    for (int round = 0; round < 2; ++round)
        for (Object* o : {&a, &b, &c})
            ExpectAllSameAsCast<engine::Component, Base, Derived, Leaf, Mixin, WithMixin, engine::Graphic,
                                engine::Image, engine::Text, engine::Button>(*o);

    EXPECT_EQ(a.Get<Base>()->kind(), 2);
    EXPECT_EQ(b.Get<Base>()->kind(), 1);
    EXPECT_EQ(a.Get<Mixin>()->mixed, 7);
    EXPECT_EQ(static_cast<void*>(a.Get<Mixin>()),
              static_cast<void*>(static_cast<Mixin*>(a.Get<WithMixin>())));
    EXPECT_EQ(c.Get<engine::Graphic>(), c.Get<engine::Text>());
    EXPECT_EQ(a.Get<engine::Button>(), nullptr);
}

TEST(Lookup, CopiesAndSearchesUpAndDownTheTreeFindTheSameParts) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    Object& root = w.Create("root");
    root.Add<Derived>();
    Object& child = w.Create("child", &root);
    child.Add<WithMixin>();
    Object& copy = w.Instantiate(root);
    for (Object* top : {&root, &copy}) {
        Object* under = top->Child("child");
        ASSERT_NE(under, nullptr);
        EXPECT_EQ(under->GetInParent<Base>(), top->Get<Derived>());
        EXPECT_EQ(top->GetInChildren<Mixin>(), static_cast<Mixin*>(under->Get<WithMixin>()));
        std::vector<Base*> bases;
        top->GetAllInChildren(bases);
        EXPECT_EQ(bases, std::vector<Base*>{top->Get<Derived>()});
    }
    EXPECT_NE(copy.Get<Derived>(), root.Get<Derived>());
}

}  // namespace
