/*
 * Tests a pool of equally sized memory slots, the functions that take and give memory by size, and
 * the way the type registry allocates an object. Addresses are compared directly, since the order
 * in which slots are handed out is part of what is promised: neighbours within a block, and the
 * last freed slot first. What a test takes from a pool it must give back with the same size,
 * because the pools behind TakeSized outlive the test.
 */
#include "engine/lang/slot_pool.hpp"

#include "engine/lang/types.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sys {
namespace {

// The expected slot is the size, raised to at least a pointer and then rounded up to the
// alignment: 40 at 32 gives 64, 72 at 64 gives 128, and 1 at 1 gives the size of a pointer.
struct PoolShape {
    const char* name;
    std::size_t size, alignment, expectedSlot;
};

const PoolShape PoolShapes[] = {
    {"TinyGrowsToAPointer", 1, 1, sizeof(void*)},
    {"SizeKeptAtItsAlignment", 24, 8, 24},
    {"SizeRoundedUpToAlignment", 40, 32, 64},
    {"OverAligned", 72, 64, 128},
};

class SlotPoolShapes : public ::testing::TestWithParam<PoolShape> {};

TEST_P(SlotPoolShapes, SlotsMadeInTurnLieNextToEachOtherAlignedAcrossBlocks) {
    const PoolShape& shape = GetParam();
    // Four slots to a block, so the ten takes below need three blocks, filled with 4, 4 and 2.
    SlotPool pool(shape.size, shape.alignment, 4);
    EXPECT_EQ(pool.SlotSize(), shape.expectedSlot);
    std::vector<char*> slots;
    for (int i = 0; i < 10; ++i) slots.push_back(static_cast<char*>(pool.Take()));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slots[i]) % shape.alignment, 0u) << i;
        // Within a block of four, each slot follows the one before.
        if (i % 4 != 0) {
            EXPECT_EQ(slots[i], slots[i - 1] + shape.expectedSlot) << i;
        }
    }
    EXPECT_EQ(std::set<char*>(slots.begin(), slots.end()).size(), slots.size());
    EXPECT_EQ(pool.InUse(), 10u);
    for (char* slot : slots) pool.Give(slot);
    EXPECT_EQ(pool.InUse(), 0u);
}

// The lambda turns each row's name into the test's name, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(, SlotPoolShapes, ::testing::ValuesIn(PoolShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlotPool, AGivenBackSlotIsTakenAgainLastFreedFirstBeforeNewMemory) {
    SlotPool pool(32, 8);
    void* a = pool.Take();
    void* b = pool.Take();
    void* c = pool.Take();
    pool.Give(a);
    pool.Give(c);
    pool.Give(nullptr);  // nothing
    EXPECT_EQ(pool.Take(), c);
    EXPECT_EQ(pool.Take(), a);
    // Both freed slots are used up, so this one is new memory, directly behind c, the last slot
    // made. With b still out, four slots are in use.
    EXPECT_EQ(pool.Take(), static_cast<char*>(c) + 32);
    EXPECT_EQ(pool.InUse(), 4u);
    (void)b;
}

TEST(SlotPool, ThreadsTakingAndGivingNeverShareASlot) {
    SlotPool pool(48, 16, 8);
    constexpr int Threads = 4, Rounds = 2000;
    std::vector<std::vector<void*>> kept(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // Each thread writes only to its own vector. The outer vector has its full size before the
        // first thread starts, so the captured reference stays valid.
        threads.emplace_back([&pool, &mine = kept[t]] {
            for (int i = 0; i < Rounds; ++i) {
                void* slot = pool.Take();
                // Rounds 0, 3, 6 and so on give their slot back, 667 of 2000, which leaves 1333
                // kept slots for each thread and 5332 altogether.
                if (i % 3 == 0) {
                    pool.Give(slot);
                } else {
                    mine.push_back(slot);
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<void*> all;
    std::size_t count = 0;
    for (const auto& mine : kept) {
        all.insert(mine.begin(), mine.end());
        count += mine.size();
    }
    // The set merges equal addresses, so a slot handed to two threads would make it smaller than
    // the count.
    EXPECT_EQ(all.size(), count);
    EXPECT_EQ(pool.InUse(), count);
}

// A size nothing else in this program allocates, so the pool starts empty whatever ran before.
TEST(SlotPool, MemoryBySizeComesFromOnePoolPerSize) {
    void* first = TakeSized(4000);
    void* second = TakeSized(4000);
    void* other = TakeSized(72);
    if constexpr (PoolObjects) {
        EXPECT_EQ(static_cast<char*>(second), static_cast<char*>(first) + 4000);  // a multiple of 16: no padding
    }
    EXPECT_NE(other, first);
    GiveSized(second, 4000);
    if constexpr (PoolObjects) {
        EXPECT_EQ(TakeSized(4000), second);
    } else {
        // Without pooling the address may be any, but the memory was given back above and must be
        // taken again before the loop below gives it back.
        second = TakeSized(4000);
    }
    // The slot given last is taken first, so a repeated run gets first and then second again, and
    // the neighbour check still holds.
    for (void* memory : {second, first}) GiveSized(memory, 4000);  // left as found: first on top
    GiveSized(other, 72);
    GiveSized(nullptr, 72);  // nothing
}

// A registered class with an operator new of its own is made through it by the registry.
struct CountedNew {
    static inline int made = 0;
    static void* operator new(std::size_t size) {
        ++made;
        return ::operator new(size);
    }
    static void operator delete(void* memory) noexcept { ::operator delete(memory); }
    int value = 7;
    static void Describe(TypeBuilder<CountedNew>& t) { t.Named("Tests.CountedNew", "Tests"); }
};

TEST(SlotPool, TheRegistryMakesAClassWithItsOwnNewThroughIt) {
    RegisterTypes<CountedNew>();
    // The counter is static and keeps its value between runs, so only the difference is checked.
    const int before = CountedNew::made;
    auto made = std::static_pointer_cast<CountedNew>(TypeOf<CountedNew>().CreateInstance());
    EXPECT_EQ(made->value, 7);
    EXPECT_EQ(CountedNew::made, before + 1);
}

}  // namespace
}  // namespace sys
