#pragma once
// Checked handles: a reference to an object or component that reads as empty once it is destroyed.
#include <cstdint>
#include <type_traits>

#include "platform/Log.h"

namespace engine {

namespace detail {
// The life of everything a Ref can point at: each living thing holds a slot of one table, and the slot
// holds a generation that goes up when its holder is destroyed, so every Ref taken before reads it gone.
// A freed slot goes to the next thing made; a slot whose generation would wrap is never used again. Slot
// 0 is held by nothing and stays at generation 0: an empty Ref reads it. The table is plain memory, never
// destroyed, so things destroyed while the program ends still find it. One thread only (the frame's).
inline std::uint32_t gEmptyTable[1] = {0};
inline std::uint32_t* gGenerations = gEmptyTable;  // by slot
std::uint32_t NewSlot();
void FreeSlot(std::uint32_t slot);
}  // namespace detail

// Base of everything a Ref can point at: holds the slot that dies with it.
// (Its destructor is not virtual: nothing is deleted as a Tracked, and an object has no room to spare.)
class Tracked {
public:
    Tracked() : slot_(detail::NewSlot()) {}
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }

    // What a Ref keeps to tell that this thing still lives.
    struct Token {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        bool alive() const { return detail::gGenerations[slot] == generation; }
    };
    Token token() const { return {slot_, detail::gGenerations[slot_]}; }

protected:
    ~Tracked() { detail::FreeSlot(slot_); }

private:
    std::uint32_t slot_;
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

    T* get() const { return alive_.alive() ? ptr_ : nullptr; }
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
    Tracked::Token alive_;
};

}  // namespace engine
