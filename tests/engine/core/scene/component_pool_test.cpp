// Components live in their class's slot pool.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/lang/slot_pool.hpp"
#include "tests/engine/core/runtime_test_support.hpp"

namespace engine {
namespace {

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
    auto& pool = sys::PoolOf<PooledPart>();
    if constexpr (sys::PoolObjects) {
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
    wider->more[199] = 1;
    Step();
    DestroyImmediate(&wider->sceneObject());
    Step();
    EXPECT_EQ(sys::PoolOf<WiderPart>().InUse(), 0u);
}

}  // namespace
}  // namespace engine
