#include "platform/Pool.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {
namespace {

// A block of the heap given back, with its size where the compiler has sized deallocation (clang leaves
// it out unless asked).
void HeapFree(void* block, [[maybe_unused]] std::size_t size) noexcept {
#if __cpp_sized_deallocation
    ::operator delete(block, size);
#else
    ::operator delete(block);
#endif
}

}  // namespace

Pool::~Pool() {
    for (std::size_t i = 0; i < slabCount_; ++i) std::free(slabs_[i]);
    std::free(slabs_);
}

void* Pool::Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    if (size == 0) size = 1;
    const std::size_t k = ClassOf(size);
    if (FreeBlock* b = free_[k]) {
        free_[k] = b->next;
        return b;
    }
    return Carve((k + 1) * kAlign);
}

void Pool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        HeapFree(block, size);
        return;
    }
    if (size == 0) size = 1;
    const std::size_t k = ClassOf(size);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = free_[k];
    free_[k] = b;
}

// (Apart from Allocate, so that taking a freed block, the common case, keeps no registers for it.)
[[gnu::noinline]] void* Pool::Carve(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        // The rest of the old slab (less than one block of this size) is left unused.
        if (slabCount_ == slabCapacity_) {
            const std::size_t capacity = slabCapacity_ ? 2 * slabCapacity_ : 16;
            void* grown = std::realloc(slabs_, capacity * sizeof(void*));
            if (!grown) throw std::bad_alloc();
            slabs_ = static_cast<void**>(grown);
            slabCapacity_ = capacity;
        }
        const bool huge = slabBytes_ >= kHugeAfter;
        const std::size_t size = huge ? kHugeSlab : kSlab;
        void* slab = std::aligned_alloc(huge ? kHugeSlab : 64, size);
        if (!slab) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        // Only advice: without huge pages the slab works as well, on small pages.
        if (huge) madvise(slab, size, MADV_HUGEPAGE);
#endif
        slabs_[slabCount_++] = slab;
        slabBytes_ += size;
        next_ = static_cast<char*>(slab);
        end_ = next_ + size;
    }
    void* b = next_;
    next_ += bytes;
    return b;
}

Pool& Pool::Objects() {
    static Pool* pool = new Pool;
    return *pool;
}

Pool& Pool::Components() {
    static Pool* pool = new Pool;
    return *pool;
}

Pool& Pool::Routines() {
    static Pool* pool = new Pool;
    return *pool;
}

Pool& Pool::ObjectRests() {
    static Pool* pool = new Pool;
    return *pool;
}

Pool& Pool::Lists() {
    static Pool* pool = new Pool;
    return *pool;
}

}  // namespace engine
