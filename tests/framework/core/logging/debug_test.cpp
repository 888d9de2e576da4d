// Debug helpers: lines, arrow heads and crosshairs; the debug manager; the declared category.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/logging/DebugHelper.hpp"
#include "framework/core/logging/DebugManager.hpp"
#include "framework/core/logging/OperationLog.hpp"

using namespace Quorvale;
using sys::Vector3;

namespace {

// The line sink is static and its lambda holds this fixture's address. The destructor therefore
// clears it, or a later draw would write into a destroyed vector.
class DebugHelperTest : public ::testing::Test {
protected:
    DebugHelperTest() {
        DebugHelper::lineSink = [this](const DebugHelper::Line& line) { lines.push_back(line); };
    }
    ~DebugHelperTest() override { DebugHelper::lineSink = nullptr; }
    std::vector<DebugHelper::Line> lines;
};

// The components are compared with a small tolerance, because the head ends come from float
// arithmetic and values such as 0.4 have no exact float form.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

// In both cases the head strokes end one unit behind the tip and 0.4 to the side. For the tip
// (0,0,4) that gives z = 3 with x or y at plus or minus 0.4. The order of the four ends is part of
// the expectation.
TEST_F(DebugHelperTest, ArrowHeadsUseUpAlongForwardAndForwardAlongUp) {
    struct Case {
        Vector3 to;
        std::vector<Vector3> headEnds;
    } cases[] = {
        // Along forward the helper axis is up: the head opens sideways and up/down.
        {{0, 0, 4}, {{0.4f, 0, 3}, {-0.4f, 0, 3}, {0, -0.4f, 3}, {0, 0.4f, 3}}},
        // Along up the helper axis is forward.
        {{0, 4, 0}, {{-0.4f, 3, 0}, {0.4f, 3, 0}, {0, 3, -0.4f}, {0, 3, 0.4f}}},
    };
    for (const auto& c : cases) {
        // The sink only appends, so without this the second case would compare against the lines
        // of the first.
        lines.clear();
        DebugHelper::DrawArrow(Vector3::zero, c.to);
        // One shaft and four head strokes. The assertion stops the test before the indexing below
        // could run past the end.
        ASSERT_EQ(lines.size(), 5u);
        ExpectNear(lines[0].start, Vector3::zero);
        ExpectNear(lines[0].end, c.to);
        for (std::size_t i = 0; i < 4; ++i) {
            ExpectNear(lines[i + 1].start, c.to);
            ExpectNear(lines[i + 1].end, c.headEnds[i]);
        }
    }
}

TEST_F(DebugHelperTest, ArrowByDirectionAndZeroLength) {
    DebugHelper::DrawArrow(Vector3{1, 0, 0}, Maths::Normal::up, 2.0f);
    // The end is the start plus direction times length: (1,0,0) + 2 * (0,1,0) = (1,2,0).
    ExpectNear(lines[0].end, Vector3{1, 2, 0});
    lines.clear();
    // Start and end coincide, so there is no direction to normalise. All five lines are still
    // drawn, each ending at that point; a NaN in any component would fail the comparison.
    DebugHelper::DrawArrow(Vector3::one, Vector3::one);
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& line : lines) ExpectNear(line.end, Vector3::one);
}

// The calls go from no attributes to all of them, and the checks show what the omitted ones
// become: white colour, duration 0 and depth test on.
TEST_F(DebugHelperTest, LineAttributesByType) {
    DebugHelper::DrawLine(Vector3::zero, Vector3::one);
    DebugHelper::DrawLine(Vector3::zero, Vector3::one, DebugHelper::LineAttributes(sys::Color::red));
    DebugHelper::DrawLine(Vector3::zero, Vector3::one, DebugHelper::LineAttributes(sys::Color::red, 2.0f));
    DebugHelper::DrawLine(Vector3::zero, Vector3::one, DebugHelper::LineAttributes(sys::Color::red, 2.0f, false));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].colour, sys::Color::white);
    EXPECT_EQ(lines[1].colour, sys::Color::red);
    EXPECT_EQ(lines[1].duration, 0.0f);
    EXPECT_EQ(lines[2].duration, 2.0f);
    EXPECT_TRUE(lines[2].depthTest);
    EXPECT_FALSE(lines[3].depthTest);
    DebugHelper::LineAttributes bad;
    // The cast produces a type outside the ones used above. DrawLine must throw and name the
    // number instead of drawing with some default.
    bad.type = static_cast<DebugHelper::LineAttributes::Type>(7);
    try {
        DebugHelper::DrawLine(Vector3::zero, Vector3::one, bad);
        // Reached only when DrawLine returns normally, so a missing exception cannot pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const sys::ArgumentOutOfRangeException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Unexpected type 7"));
    }
}

TEST_F(DebugHelperTest, CrosshairThreeAxes) {
    // The size is the half length of each axis: around x = 1 with 0.5 the line runs from 0.5 to
    // 1.5. The y line is checked at its upper start and the z line at its lower end.
    DebugHelper::DrawCrosshair(Vector3{1, 1, 1}, 0.5f);
    ASSERT_EQ(lines.size(), 3u);
    ExpectNear(lines[0].start, Vector3{0.5f, 1, 1});
    ExpectNear(lines[0].end, Vector3{1.5f, 1, 1});
    ExpectNear(lines[1].start, Vector3{1, 1.5f, 1});
    ExpectNear(lines[2].end, Vector3{1, 1, 0.5f});
}

TEST(DebugManagerTest, NeverHandlesInput) {
    // The runtime is reset before and after, so the object created here meets no leftovers and
    // leaves none for other tests.
    engine::Runtime::Reset();
    auto* manager = engine::SceneObject::Create("DebugManager")->AddComponent<DebugManager>();
    for (int pointer : {-1, 0, 1, 9}) EXPECT_FALSE(manager->IsHandlingInput(pointer)) << pointer;
    manager->SetTitle("com.fennmoor: Player ID: 42: main");
    EXPECT_EQ(manager->Title(), "com.fennmoor: Player ID: 42: main");
    engine::Runtime::Reset();
}

TEST(OperationLogTest, OperationIsAKnownCategory) {
    EXPECT_EQ(OperationLog::Category.Name(), "Operation");
    // Nothing is logged to the category in this test, so it has to be listed without a first
    // message.
    EXPECT_TRUE(DebugLogging::Categories().Contains("Operation"));
}
