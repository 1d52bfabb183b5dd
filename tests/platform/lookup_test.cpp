// Components found by type: what a dynamic_cast would find, for base classes, interfaces and subclasses
// that are no Behaviour of their own, whatever order the classes are first asked for in. Objects found by
// name and path: what a walk over the whole scene finds, however the scene changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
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

// The first active object of the walk over the scene (each object before its children) that has the name
// and from which the rest of the path leads on through active children.
Object* WalkFind(engine::World& w, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    std::vector<Object*> stack;
    for (auto r = w.roots().rbegin(); r != w.roots().rend(); ++r) stack.push_back(r->get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (o->name() == first) {
            Object* at = o;
            for (size_t start = slash; at && start != std::string::npos;) {
                const size_t next = path.find('/', start + 1);
                at = at->Child(
                    path.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
                if (at && !at->activeInHierarchy()) at = nullptr;
                start = next;
            }
            if (at) return at;
        }
        for (auto ch = o->children().rbegin(); ch != o->children().rend(); ++ch) stack.push_back(ch->get());
    }
    return nullptr;
}

TEST(Lookup, FindByNameOrPathGivesWhatAWalkOverTheSceneFinds) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    std::mt19937 rng(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    const char* names[] = {"a", "b", "c", "Panel", "Btn"};
    std::vector<Object*> all;
    for (int i = 0; i < 80; ++i) {
        Object* parent = all.empty() || pick(5) == 0 ? nullptr : all[pick(all.size())];
        all.push_back(&w.Create(names[pick(5)], parent, pick(6) != 0));
    }
    std::vector<std::string> paths;
    for (const char* a : names) {
        paths.push_back(a);
        for (const char* b : names) {
            paths.push_back(std::string(a) + "/" + b);
            paths.push_back(std::string(a) + "/" + b + "/" + names[pick(5)]);
        }
    }
    int found = 0;
    for (int round = 0; round < 60; ++round) {
        for (const std::string& path : paths) {
            ASSERT_EQ(w.Find(path), WalkFind(w, path)) << path << " in round " << round;
            found += w.Find(path) ? 1 : 0;
        }
        // The scene changes: a switch, a rename, a move to another parent or place, one gone, one new.
        Object& o = *all[pick(all.size())];
        switch (round % 5) {
            case 0:
                o.SetActive(!o.activeSelf());
                break;
            case 1:
                o.SetName(names[pick(5)]);
                break;
            case 2:
                if (Object* to = all[pick(all.size())]; !to->IsChildOf(o) && to != &o) o.SetParent(to);
                break;
            case 3:
                o.SetSiblingIndex(static_cast<int>(pick(4)));
                break;
            case 4: {
                Object& gone = *all[pick(all.size())];
                std::erase_if(all, [&](Object* x) { return x == &gone || x->IsChildOf(gone); });
                w.Destroy(gone);
                game.Frame();
                all.push_back(&w.Create(names[pick(5)], all.empty() ? nullptr : all[pick(all.size())]));
                break;
            }
        }
    }
    EXPECT_GT(found, 1000);  // the paths do lead somewhere
}

// Many names, more than the index has room for at first, many of them gone again in a random order, some
// renamed: every object left is found by its name, and no gone or old name finds anything.
TEST(Lookup, EveryNameFindsItsObjectAfterManyComeAndGo) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    std::mt19937 rng(11);
    std::vector<std::pair<std::string, Object*>> live;
    for (int i = 0; i < 700; ++i) {
        std::string name = "Slot" + std::to_string(i) + (i % 3 ? "_Img" : "");
        live.emplace_back(name, &w.Create(name));
    }
    std::vector<std::string> gone;
    for (int i = 0; i < 450; ++i) {
        const size_t at = rng() % live.size();
        Object& o = *live[at].second;
        gone.push_back(live[at].first);
        if (i % 4 == 0) {
            live[at].first = "Renamed" + std::to_string(i);
            o.SetName(live[at].first);
            continue;
        }
        w.Destroy(o);
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        if (i % 100 == 99) game.Frame();
    }
    game.Frame();
    for (auto& [name, o] : live) ASSERT_EQ(w.Find(name), o) << name;
    for (const std::string& name : gone) {
        if (std::none_of(live.begin(), live.end(), [&](auto& l) { return l.first == name; })) {
            ASSERT_EQ(w.Find(name), nullptr) << name;
        }
    }
}

}  // namespace
