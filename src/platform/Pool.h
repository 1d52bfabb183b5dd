#pragma once
// Memory for many small blocks that are made one after another and walked together (the scene's objects,
// their components): blocks are cut in turn from big slabs, so what is made in a row lies in a row, and a
// freed block goes on a list of its size for the next block of that size. Blocks of up to kLargest bytes
// come from the slabs, larger ones from the heap; every block is aligned to kAlign bytes. The slabs are
// kept for the life of the program. Once a pool holds kHugeAfter bytes of slabs (a big scene), each new
// slab is one huge page of the system where it has them (kHugeSlab bytes, aligned to it), so a walk over
// the scene does not spend its time finding its pages, while a small scene takes no more memory than it
// uses. One thread only: the frame thread, which makes every object.
//
// Under AddressSanitizer the classes that use pools take plain heap blocks instead, so a use after free
// is still caught (the pools themselves work as ever, for their tests).
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORRA_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORRA_POOLED 0
#endif
#endif
#ifndef VELMORRA_POOLED
#define VELMORRA_POOLED 1
#endif

namespace engine {

class Pool {
public:
    static constexpr std::size_t kAlign = 16;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kSlab = 256 * 1024;
    static constexpr std::size_t kHugeSlab = 2 * 1024 * 1024;
    static constexpr std::size_t kHugeAfter = 4 * 1024 * 1024;

    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool();

    // A block of at least `size` bytes; throws std::bad_alloc when memory runs out.
    void* Allocate(std::size_t size);
    // Gives back a block of Allocate with the same size.
    void Free(void* block, std::size_t size) noexcept;

    // Bytes taken from the heap for slabs so far.
    std::size_t slabBytes() const { return slabBytes_; }

    // The pools of the scene: one for objects, one for components, so each kind lies together. Never
    // destroyed, so a block freed while the program ends still has its pool.
    static Pool& Objects();
    static Pool& Components();
    // The pool of the scene's lists (an object's children and components), which are made, grown and
    // freed as often as the objects.
    static Pool& Lists();
    // The pool of what objects keep apart from their first cache line (Object::Rest).
    static Pool& ObjectRests();
    // The pool of the routines: each one's frame and the frame loop's record of it, made one after the
    // other so that the two lie together.
    static Pool& Routines();

private:
    static constexpr std::size_t kClasses = kLargest / kAlign;
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kAlign - 1) / kAlign - 1; }
    void* Carve(std::size_t bytes);

    FreeBlock* free_[kClasses] = {};
    char* next_ = nullptr;  // the unused rest of the newest slab
    char* end_ = nullptr;
    void** slabs_ = nullptr;  // every slab, for the destructor
    std::size_t slabCount_ = 0, slabCapacity_ = 0;
    std::size_t slabBytes_ = 0;
};

// A class's operators new and delete that take its blocks, and its subclasses' blocks, from a pool; a
// class with a virtual destructor is freed with its own size. Over-aligned subclasses use the heap.
#if VELMORRA_POOLED
#define VELMORRA_POOLED_NEW(pool)                                                                       \
    static void* operator new(std::size_t size) { return pool.Allocate(size); }                         \
    static void operator delete(void* p, std::size_t size) noexcept { pool.Free(p, size); }             \
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); } \
    static void operator delete(void* p, std::align_val_t a) noexcept { ::operator delete(p, a); }
#else
#define VELMORRA_POOLED_NEW(pool)
#endif

// An allocator for a standard container whose room comes from a pool (plain heap blocks under
// AddressSanitizer, as for the classes above).
template <class T, Pool& (*TakePool)()>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U, TakePool>&) noexcept {}
    template <class U>
    struct rebind {
        using other = PoolAllocator<U, TakePool>;
    };
#if VELMORRA_POOLED
    T* allocate(std::size_t n) { return static_cast<T*>(TakePool().Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { TakePool().Free(p, n * sizeof(T)); }
#else
    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) noexcept { ::operator delete(p); }
#endif
    friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

}  // namespace engine
