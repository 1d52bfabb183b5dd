#pragma once
// Checked handles: a reference to an object or component that reads as empty once it is destroyed.
#include <memory>

#include "platform/Log.h"

namespace engine {

// Base of everything a Ref can point at: carries the token that dies with it.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) : alive_(std::make_shared<char>()) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;
    std::weak_ptr<char> token() const { return alive_; }

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) alive_ = static_cast<const Tracked*>(p)->token();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    void reset() { *this = Ref(); }

private:
    T* checked() const {
        T* p = get();
        if (!p) Fail("use of an empty or destroyed reference");
        return p;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace engine
