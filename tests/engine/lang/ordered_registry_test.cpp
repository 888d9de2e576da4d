#include "engine/lang/ordered_registry.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Listed {
    int id;
    sys::OrderedRegistry<Listed>::Slot slot;
};

std::vector<int> Ids(sys::OrderedRegistry<Listed>& registry) {
    std::vector<int> ids;
    for (Listed* item : registry.Items()) ids.push_back(item->id);
    return ids;
}

// Removals from the front, the middle and the end, re-adds and a copy keep the order of adding.
TEST(OrderedRegistry, KeepsTheOrderOfAddingThroughRemovalsAndReAdds) {
    sys::OrderedRegistry<Listed> registry;
    std::vector<std::unique_ptr<Listed>> items;
    for (int i = 0; i < 6; ++i) items.push_back(std::make_unique<Listed>(Listed{i, {}}));
    for (auto& item : items) registry.Add(item.get(), item->slot);
    registry.Add(items[2].get(), items[2]->slot);  // listed already: no second entry
    EXPECT_EQ(Ids(registry), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    registry.Remove(items[0]->slot);
    registry.Remove(items[3]->slot);
    registry.Remove(items[5]->slot);
    registry.Remove(items[5]->slot);  // not listed any more: nothing
    EXPECT_FALSE(items[3]->slot.listed());
    EXPECT_EQ(Ids(registry), (std::vector<int>{1, 2, 4}));

    registry.Add(items[0].get(), items[0]->slot);
    registry.Remove(items[2]->slot);  // after a compaction its slot still finds it
    EXPECT_EQ(Ids(registry), (std::vector<int>{1, 4, 0}));

    Listed copy = *items[1];
    EXPECT_FALSE(copy.slot.listed());
}

// Many removals without a read in between close their holes before the list outgrows its items.
TEST(OrderedRegistry, TearingDownEveryOtherItemLeavesTheRestInOrder) {
    sys::OrderedRegistry<Listed> registry;
    std::vector<std::unique_ptr<Listed>> items;
    for (int i = 0; i < 1000; ++i) {
        items.push_back(std::make_unique<Listed>(Listed{i, {}}));
        registry.Add(items.back().get(), items.back()->slot);
    }
    std::vector<int> expected;
    for (int i = 0; i < 1000; ++i) {
        if (i % 2 == 0) {
            registry.Remove(items[static_cast<std::size_t>(i)]->slot);
            // Re-added at the end and taken away again.
            registry.Add(items[static_cast<std::size_t>(i)].get(), items[static_cast<std::size_t>(i)]->slot);
            registry.Remove(items[static_cast<std::size_t>(i)]->slot);
        } else {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(Ids(registry), expected);
    for (auto& item : items) registry.Remove(item->slot);
    EXPECT_TRUE(registry.Items().empty());
}

}  // namespace
