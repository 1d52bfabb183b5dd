// The memory of objects and components: blocks made in a row lie in a row, a freed block is reused by the
// next of its size, every block is aligned and apart from the others; handles to what was destroyed read
// empty even when something new takes its place.
#include "platform/Pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/World.h"
#include "support/HeadlessGame.h"

using engine::Pool;

namespace {

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Skips the checks of where objects and components lie when they are plain heap blocks
// (AddressSanitizer).
#define SKIP_UNLESS_POOLED() \
    if (!VELMORRA_POOLED) GTEST_SKIP() << "objects and components are plain heap blocks in this build"

TEST(Pool, BlocksOfEverySizeAreAlignedAndApart) {
    Pool pool;
    struct Block {
        unsigned char* p;
        std::size_t size;
    };
    std::vector<Block> blocks;
    for (std::size_t size = 1; size <= Pool::kLargest + 100; size += 7) {
        auto* p = static_cast<unsigned char*>(pool.Allocate(size));
        EXPECT_EQ(Address(p) % Pool::kAlign, 0u) << size;
        std::memset(p, static_cast<int>(size & 0xff), size);
        blocks.push_back({p, size});
    }
    for (const Block& b : blocks)
        EXPECT_TRUE(std::all_of(b.p, b.p + b.size, [&](unsigned char c) { return c == (b.size & 0xff); }))
            << b.size;
    for (const Block& b : blocks) pool.Free(b.p, b.size);
}

TEST(Pool, BlocksMadeInARowLieInARow) {
    Pool pool;
    char* a = static_cast<char*>(pool.Allocate(200));
    char* b = static_cast<char*>(pool.Allocate(200));
    char* c = static_cast<char*>(pool.Allocate(40));
    char* d = static_cast<char*>(pool.Allocate(64));
    EXPECT_EQ(b, a + 208);  // sizes go up to a multiple of the alignment
    EXPECT_EQ(c, b + 208);
    EXPECT_EQ(d, c + 48);
    for (auto [p, size] : {std::pair{a, 200}, {b, 200}, {c, 40}, {d, 64}}) pool.Free(p, size);
}

TEST(Pool, AFreedBlockIsTakenByTheNextBlockOfItsSizeOnly) {
    Pool pool;
    void* a = pool.Allocate(100);
    void* b = pool.Allocate(100);
    pool.Free(a, 100);
    void* other = pool.Allocate(48);  // another size: a fresh block
    EXPECT_NE(other, a);
    void* again = pool.Allocate(97);  // the same size once rounded up
    EXPECT_EQ(again, a);
    pool.Free(b, 100);
    pool.Free(again, 97);
    // The last freed is the first reused.
    EXPECT_EQ(pool.Allocate(100), again);
    EXPECT_EQ(pool.Allocate(100), b);
}

TEST(Pool, LargeBlocksComeFromTheHeap) {
    Pool pool;
    void* small = pool.Allocate(16);
    const std::size_t slabs = pool.slabBytes();
    void* large = pool.Allocate(Pool::kLargest + 1);
    std::memset(large, 1, Pool::kLargest + 1);
    EXPECT_EQ(pool.slabBytes(), slabs);
    pool.Free(large, Pool::kLargest + 1);
    pool.Free(small, 16);
}

TEST(Pool, ASmallPoolTakesSmallSlabsAndABigOneHugeOnes) {
    Pool pool;
    std::vector<void*> blocks{pool.Allocate(512)};
    EXPECT_EQ(pool.slabBytes(), Pool::kSlab);
    while (pool.slabBytes() <= Pool::kHugeAfter) blocks.push_back(pool.Allocate(512));
    // The block that did not fit in the small slabs begins the first huge one.
    EXPECT_EQ(pool.slabBytes(), Pool::kHugeAfter + Pool::kHugeSlab);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % Pool::kHugeSlab, 0u);
    std::memset(blocks.back(), 1, 512);
    for (void* b : blocks) pool.Free(b, 512);
}

TEST(Pool, ManyBlocksFreedAndMadeAgainNeedNoMoreSlabs) {
    Pool pool;
    constexpr int kCount = 100000;
    std::vector<std::pair<std::uint32_t*, std::size_t>> blocks;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kCount; ++i) {
            const std::size_t size = 4 * (1 + i % 60);
            auto* p = static_cast<std::uint32_t*>(pool.Allocate(size));
            std::fill(p, p + size / 4, static_cast<std::uint32_t>(i));
            blocks.push_back({p, size});
        }
        for (int i = 0; i < kCount; ++i) {
            auto [p, size] = blocks[i];
            ASSERT_TRUE(std::all_of(p, p + size / 4, [&](std::uint32_t v) { return v == std::uint32_t(i); }))
                << "block " << i << " was overwritten";
        }
        const std::size_t slabs = pool.slabBytes();
        for (auto [p, size] : blocks) pool.Free(p, size);
        blocks.clear();
        if (round == 0) {
            EXPECT_GE(slabs, kCount * 4 * 30u);  // 100000 blocks of 128 bytes on average
            continue;
        }
        EXPECT_EQ(pool.slabBytes(), slabs);
    }
}

class Small : public engine::Behaviour<Small> {
public:
    int value = 0;
};
class Big : public engine::Behaviour<Big> {
public:
    char bytes[300] = {};
};
class alignas(64) Aligned : public engine::Behaviour<Aligned> {
public:
    float lane[16] = {};
};

TEST(PooledComponents, AreFreedWithTheirOwnSizeThroughTheBase) {
    SKIP_UNLESS_POOLED();
    std::unique_ptr<engine::Component> big = std::make_unique<Big>();
    const void* where = big.get();
    big.reset();  // through the base: the block goes back as a Big's
    auto small = std::make_unique<Small>();
    EXPECT_NE(static_cast<const void*>(small.get()), where);
    auto again = std::make_unique<Big>();
    EXPECT_EQ(static_cast<const void*>(again.get()), where);
}

TEST(PooledComponents, OverAlignedClassesKeepTheirAlignment) {
    for (int i = 0; i < 8; ++i) {
        std::unique_ptr<engine::Component> c = std::make_unique<Aligned>();
        EXPECT_EQ(Address(c.get()) % 64, 0u);
        auto small = std::make_unique<Small>();  // moves the pool's next block off a line boundary
    }
}

TEST(PooledComponents, ObjectsAndComponentsMadeInARowLieInARow) {
    SKIP_UNLESS_POOLED();
    testing_support::HeadlessGame game;
    auto& w = game.world();
    // The first ones made may take blocks freed before; then each lies past the one before, but where a
    // slab ends.
    constexpr int kMade = 1000, kChecked = 100;
    std::vector<engine::Object*> objects;
    std::vector<Small*> components;
    for (int i = 0; i < kMade; ++i) {
        objects.push_back(&w.Create("Plate_" + std::to_string(i)));
        components.push_back(&objects.back()->Add<Small>());
    }
    auto blockOf = [](std::size_t size) { return (size + Pool::kAlign - 1) / Pool::kAlign * Pool::kAlign; };
    int objectsApart = 0, componentsApart = 0;
    for (int i = kMade - kChecked; i < kMade; ++i) {
        objectsApart += Address(objects[i]) != Address(objects[i - 1]) + blockOf(sizeof(engine::Object));
        componentsApart += Address(components[i]) != Address(components[i - 1]) + blockOf(sizeof(Small));
    }
    EXPECT_LE(objectsApart, 1);
    EXPECT_LE(componentsApart, 1);
}

TEST(PooledComponents, AHandleToADestroyedComponentStaysEmptyWhenAnotherTakesItsPlace) {
    testing_support::HeadlessGame game;
    auto& w = game.world();
    auto& o = w.Create("Plate");
    engine::Ref<Small> ref(o.Add<Small>());
    engine::Ref<Small> copy = ref;
    engine::Ref<engine::Object> objectRef(o);
    w.Destroy(o);
    game.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(objectRef);
    // What is made next may lie where the old ones lay, and its handles are its own.
    auto& next = w.Create("Plate");
    auto& made = next.Add<Small>();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(engine::Ref<Small>(made));
    EXPECT_TRUE(engine::Ref<engine::Object>(next));
}

TEST(PooledComponents, ACopyHasAHandleOfItsOwn) {
    auto original = std::make_unique<Small>();
    original->value = 5;
    std::unique_ptr<engine::Component> copy = original->Clone();
    engine::Ref<Small> toOriginal(*original), toCopy(static_cast<Small&>(*copy));
    original.reset();
    EXPECT_FALSE(toOriginal);
    ASSERT_TRUE(toCopy);
    EXPECT_EQ(toCopy->value, 5);
}

TEST(PooledComponents, HandlesToManyMadeAndDestroyedReadEmptyExactlyWhenTheirsIsGone) {
    std::mt19937 random(7);
    std::vector<std::unique_ptr<Small>> made;
    std::vector<std::pair<engine::Ref<Small>, const Small*>> handles;  // and what each was taken of
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 2000; ++i) {
            made.push_back(std::make_unique<Small>());
            handles.push_back({engine::Ref<Small>(*made.back()), made.back().get()});
        }
        std::shuffle(made.begin(), made.end(), random);
        made.resize(made.size() / 2);
        std::vector<const Small*> living;
        for (auto& m : made) living.push_back(m.get());
        std::sort(living.begin(), living.end());
        // A handle whose thing is gone reads empty, even where a living one lies at the same address.
        std::vector<char> seen(made.size());
        for (auto& [ref, of] : handles) {
            if (Small* p = ref.get()) {
                ASSERT_EQ(p, of);
                ASSERT_TRUE(std::binary_search(living.begin(), living.end(), p));
                ++seen[std::lower_bound(living.begin(), living.end(), p) - living.begin()];
            }
        }
        // And every living one is seen by the handle taken of it, and by no stale one.
        ASSERT_TRUE(std::all_of(seen.begin(), seen.end(), [](char n) { return n == 1; })) << round;
    }
}

}  // namespace
