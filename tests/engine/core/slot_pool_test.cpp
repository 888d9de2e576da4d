/*
 * Checks the slot pool by itself, then as the store behind components. The direct tests fix slot
 * size, alignment, layout in blocks and order of reuse, and let several threads compete for slots.
 * The last test goes through the object interface instead: components are added, cloned and
 * destroyed, and the count of slots in use must follow.
 */
#include "engine/core/slot_pool.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "tests/engine/core/runtime_test_support.hpp"

namespace engine {
namespace {

using detail::SlotPool;

struct PoolShape {
    const char* name;
    std::size_t size, alignment, expectedSlot;
};

// A slot is at least a pointer wide and is rounded up to a multiple of the alignment: 40 bytes at
// alignment 32 need 64, and 72 at 64 need 128, while 24 at 8 fits as it is.
const PoolShape PoolShapes[] = {
    {"TinyGrowsToAPointer", 1, 1, sizeof(void*)},
    {"SizeKeptAtItsAlignment", 24, 8, 24},
    {"SizeRoundedUpToAlignment", 40, 32, 64},
    {"OverAligned", 72, 64, 128},
};

class SlotPoolShapes : public ::testing::TestWithParam<PoolShape> {};

TEST_P(SlotPoolShapes, SlotsMadeInTurnLieNextToEachOtherAlignedAcrossBlocks) {
    const PoolShape& shape = GetParam();
    SlotPool pool(shape.size, shape.alignment, 4);
    EXPECT_EQ(pool.SlotSize(), shape.expectedSlot);
    std::vector<char*> slots;
    // With blocks of four, ten slots span three blocks (4 + 4 + 2). Slots 4 and 8 open new blocks,
    // whose addresses bear no fixed relation to the slot before, so the neighbour check skips
    // them.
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

INSTANTIATE_TEST_SUITE_P(, SlotPoolShapes, ::testing::ValuesIn(PoolShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlotPool, AGivenBackSlotIsTakenAgainLastFreedFirstBeforeNewMemory) {
    SlotPool pool(32, 8);
    void* a = pool.Take();
    void* b = pool.Take();
    void* c = pool.Take();
    // Freed slots come back in reverse order: a then c are given, so c then a are taken. With both
    // gone, the fourth slot in use is new memory right behind c, 32 bytes on.
    pool.Give(a);
    pool.Give(c);
    pool.Give(nullptr);  // nothing
    EXPECT_EQ(pool.Take(), c);
    EXPECT_EQ(pool.Take(), a);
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
        // Each thread writes to its own list, and the outer vector has its full length beforehand,
        // so the lists need no lock and the references stay valid.
        threads.emplace_back([&pool, &mine = kept[t]] {
            for (int i = 0; i < Rounds; ++i) {
                void* slot = pool.Take();
                // Rounds 0, 3, ... 1998 give their slot back at once, 667 of 2000. Each thread
                // keeps 1333, so 5332 distinct addresses must remain; a slot handed out twice
                // would make the set smaller than the count.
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
    EXPECT_EQ(all.size(), count);
    EXPECT_EQ(pool.InUse(), count);
}

class PooledPart final : public ComponentT<PooledPart> {
public:
    int value = 0;
};

// Derived further without a ComponentT of its own: another size, so plain heap memory.
class WiderPart : public ComponentT<WiderPart> {
public:
    char padding[8] = {};
};
class WiderStill final : public WiderPart {
public:
    char more[200] = {};
};

class PooledComponentsTest : public testing::RuntimeTest {};

TEST_F(PooledComponentsTest, ComponentsOfAClassMadeInTurnShareTheirPoolAndComeBackToIt) {
    std::vector<PooledPart*> parts;
    for (int i = 0; i < 6; ++i) parts.push_back(SceneObject::Create("P" + std::to_string(i))->AddComponent<PooledPart>());
    auto& pool = detail::PoolOf<PooledPart>();
    if constexpr (detail::PoolComponents) {
        EXPECT_EQ(pool.InUse(), 6u);
        std::set<PooledPart*> distinct(parts.begin(), parts.end());
        EXPECT_EQ(distinct.size(), 6u);
        auto* copy = Instantiate(&parts[0]->sceneObject());
        EXPECT_EQ(pool.InUse(), 7u);
        DestroyImmediate(copy);
        for (auto* part : parts) DestroyImmediate(&part->sceneObject());
        Step();  // the destroyed are freed at the end of the frame
        EXPECT_EQ(pool.InUse(), 0u);
    } else {
        EXPECT_EQ(pool.InUse(), 0u);  // each on its own under AddressSanitizer
    }

    auto* wider = SceneObject::Create("W")->AddComponent<WiderStill>();
    // Writes the last byte of the larger class, which would lie outside a slot sized for
    // WiderPart.
    wider->more[199] = 1;
    Step();
    DestroyImmediate(&wider->sceneObject());
    Step();
    EXPECT_EQ(detail::PoolOf<WiderPart>().InUse(), 0u);
}

}  // namespace
}  // namespace engine
