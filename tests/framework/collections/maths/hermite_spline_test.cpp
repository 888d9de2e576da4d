#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "engine/lang/maths.hpp"
#include "framework/collections/generic/EnumerableWrapper.hpp"
#include "framework/collections/maths/HermiteSpline3.hpp"

using Quorvale::Collections::Generic::EnumerableWrapper;
using Quorvale::Maths::HermiteSpline3;
using sys::Vector3;
using NodePtr = HermiteSpline3::NodePtr;

namespace {

NodePtr MakeNode(Vector3 value, Vector3 gradient, float time) {
    return std::make_shared<HermiteSpline3::Node>(value, gradient, time);
}

HermiteSpline3 MakeSpline(const std::vector<NodePtr>& nodes) {
    return HermiteSpline3(EnumerableWrapper<NodePtr>(nodes));
}

std::vector<float> TimesInEnumerationOrder(const HermiteSpline3& spline) {
    std::vector<float> times;
    for (const NodePtr& node : spline) times.push_back(node->NormalisedTime());
    return times;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST(HermiteSplineHelper, BasisAndGradientBlend) {
    using Hermite = Quorvale::Maths::SplineHelper::Hermite;
    const Vector3 p0(1, 2, 3), m0(4, 0, 0), p1(5, 6, 7), m1(0, 8, 0);
    ExpectNear(Hermite::CalculateValue(p0, m0, p1, m1, 0.0f), p0, 0.0f);
    ExpectNear(Hermite::CalculateValue(p0, m0, p1, m1, 1.0f), p1, 0.0f);
    // s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125.
    ExpectNear(Hermite::CalculateValue(p0, m0, p1, m1, 0.5f), Vector3(3.5f, 3.0f, 5.0f), 1e-6f);
    ExpectNear(Hermite::CalculateGradient(p0, m0, p1, m1, 0.25f), Vector3(3, 2, 0), 0.0f);
    ExpectNear(Hermite::CalculateGradient(p0, m0, p1, m1, -3.0f), m0, 0.0f);
    ExpectNear(Hermite::CalculateGradient(p0, m0, p1, m1, 7.0f), m1, 0.0f);
}

TEST(HermiteSpline, TwoNodeStraightLine) {
    const HermiteSpline3 spline = MakeSpline({MakeNode({0, 0, 0}, {10, 0, 0}, 0.0f),
                                              MakeNode({10, 0, 0}, {10, 0, 0}, 1.0f)});
    EXPECT_EQ(spline.Length(), 10.0f);
    struct Case {
        float t;
        Vector3 value;
    };
    for (const Case& c : std::vector<Case>{{0.0f, {0, 0, 0}}, {0.5f, {5, 0, 0}}, {1.0f, {10, 0, 0}},
                                           {0.25f, {2.5f, 0, 0}}}) {
        SCOPED_TRACE(c.t);
        ExpectNear(spline.CalculateValue(c.t), c.value);
        ExpectNear(spline.CalculateGradient(c.t), Vector3(10, 0, 0), 0.0f);
    }
}

TEST(HermiteSpline, OutsideTheNodesTheEndCubicExtrapolatesAndTheGradientHolds) {
    const HermiteSpline3 spline = MakeSpline({MakeNode({0, 0, 0}, {0, 0, 0}, 0.0f),
                                              MakeNode({10, 0, 0}, {20, 0, 0}, 1.0f)});
    struct Case {
        float t;
        Vector3 value;
        Vector3 gradient;
    };
    const std::vector<Case> cases = {
        // s = 0.25: h01 = 0.15625, h11 = -0.046875.
        {0.25f, {0.625f, 0, 0}, {5, 0, 0}},
        // s = 2: h01 = -4, h11 = 4.
        {2.0f, {40, 0, 0}, {20, 0, 0}},
        // s = -1: h01 = 5, h11 = -2.
        {-1.0f, {10, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(spline.CalculateValue(c.t), c.value);
        ExpectNear(spline.CalculateGradient(c.t), c.gradient);
        Vector3 value, gradient;
        spline.CalculateValueAndGradient(c.t, value, gradient);
        ExpectNear(value, c.value);
        ExpectNear(gradient, c.gradient);
    }
}

TEST(HermiteSpline, LengthFollowsTheGivenOrderWhileNodesAreSortedByTime) {
    const NodePtr a = MakeNode({0, 0, 0}, {}, 1.0f);
    const NodePtr b = MakeNode({3, 4, 0}, {}, 0.0f);
    const NodePtr c = MakeNode({3, 4, 12}, {}, 0.5f);
    const HermiteSpline3 spline = MakeSpline({a, b, c});
    EXPECT_EQ(spline.Length(), 5.0f + 12.0f);

    std::vector<NodePtr> order;
    for (const NodePtr& node : spline) order.push_back(node);
    // The same node objects, shared rather than copied.
    EXPECT_EQ(order, (std::vector<NodePtr>{b, c, a}));

    // The explicit cursor form walks the same order and can start over.
    auto enumerator = spline.GetEnumerator();
    ASSERT_TRUE(enumerator->MoveNext());
    EXPECT_EQ(enumerator->Current(), b);
    ASSERT_TRUE(enumerator->MoveNext());
    ASSERT_TRUE(enumerator->MoveNext());
    EXPECT_EQ(enumerator->Current(), a);
    EXPECT_FALSE(enumerator->MoveNext());
    enumerator->Reset();
    ASSERT_TRUE(enumerator->MoveNext());
    EXPECT_EQ(enumerator->Current(), b);
    enumerator->Dispose();
}

TEST(HermiteSpline, EveryNodeTimeGivesThatNodesValue) {
    // Seven nodes given out of order; each node's own time is the end of the segment that ends at it.
    std::vector<NodePtr> nodes;
    for (int k : {3, 0, 6, 1, 5, 2, 4}) {
        const float time = static_cast<float>(k) / 6.0f;
        nodes.push_back(MakeNode({static_cast<float>(k * k), -static_cast<float>(k), 2.0f},
                                 {1.0f, static_cast<float>(k), 0.0f}, time));
    }
    const HermiteSpline3 spline = MakeSpline(nodes);
    EXPECT_EQ(TimesInEnumerationOrder(spline),
              (std::vector<float>{0.0f, 1 / 6.0f, 2 / 6.0f, 3 / 6.0f, 4 / 6.0f, 5 / 6.0f, 1.0f}));
    for (const NodePtr& node : nodes) {
        SCOPED_TRACE(node->NormalisedTime());
        EXPECT_EQ(spline.CalculateValue(node->NormalisedTime()), node->Value());
        ExpectNear(spline.CalculateGradient(node->NormalisedTime()), node->Gradient(), 0.0f);
    }
    // Between nodes 2/6 and 3/6 the segment from node 2 to node 3 is used.
    const float t = 2.5f / 6.0f;
    ExpectNear(spline.CalculateGradient(t), Vector3(1.0f, 2.5f, 0.0f), 1e-4f);
    const Vector3 value = spline.CalculateValue(t);
    EXPECT_GT(value.x, 4.0f);
    EXPECT_LT(value.x, 9.0f);
}

TEST(HermiteSpline, MiddleNodeTimeUsesTheSegmentEndingThere) {
    const HermiteSpline3 spline = MakeSpline({MakeNode({0, 0, 0}, {1, 1, 1}, 0.0f),
                                              MakeNode({1, 7, 3}, {5, 5, 5}, 0.5f),
                                              MakeNode({9, 9, 9}, {2, 2, 2}, 1.0f)});
    EXPECT_EQ(spline.CalculateValue(0.5f), Vector3(1, 7, 3));
    ExpectNear(spline.CalculateGradient(0.5f), Vector3(5, 5, 5), 0.0f);
}

TEST(HermiteSpline, LastNodeBeforeOneExtrapolatesTheLastSegment) {
    const HermiteSpline3 spline = MakeSpline({MakeNode({0, 0, 0}, {}, 0.0f), MakeNode({4, 0, 0}, {}, 0.4f),
                                              MakeNode({8, 0, 0}, {}, 0.8f)});
    // t = 0.9: s = 1.25, h00 = 0.21875, h01 = 0.78125.
    ExpectNear(spline.CalculateValue(0.9f), Vector3(7.125f, 0, 0), 1e-4f);
    // t = 1: s = 1.5, where the cubic with flat tangents is back at the segment's start.
    ExpectNear(spline.CalculateValue(1.0f), Vector3(4, 0, 0), 1e-4f);
}

TEST(HermiteSpline, FirstNodeAfterZero) {
    const HermiteSpline3 spline = MakeSpline({MakeNode({0, 0, 0}, {}, 0.2f), MakeNode({4, 0, 0}, {}, 0.6f),
                                              MakeNode({0, 0, 0}, {}, 1.0f)});
    // Strictly inside 0..1 but before the first node: there is no segment.
    EXPECT_THROW(spline.CalculateValue(0.1f), sys::IndexOutOfRangeException);
    EXPECT_THROW(spline.CalculateGradient(0.19f), sys::IndexOutOfRangeException);
    // t <= 0 takes the first two nodes with s negative: s = -0.5 gives h01 = 1; s = -3 gives 81.
    ExpectNear(spline.CalculateValue(0.0f), Vector3(4, 0, 0), 1e-4f);
    ExpectNear(spline.CalculateValue(-1.0f), Vector3(324, 0, 0), 1e-2f);
    // The first node's own time is not after it either; the next node's time is fine.
    EXPECT_THROW(spline.CalculateValue(0.2f), sys::IndexOutOfRangeException);
    ExpectNear(spline.CalculateValue(0.6f), Vector3(4, 0, 0), 0.0f);
}

TEST(HermiteSpline, TooFewNodesRaiseForEveryQuery) {
    const std::vector<std::vector<NodePtr>> splines = {{}, {MakeNode({1, 2, 3}, {1, 0, 0}, 0.0f)},
                                                       {MakeNode({1, 2, 3}, {1, 0, 0}, 0.5f)}};
    for (const auto& nodes : splines) {
        SCOPED_TRACE(nodes.size());
        const HermiteSpline3 spline = MakeSpline(nodes);
        EXPECT_EQ(spline.Length(), 0.0f);
        EXPECT_EQ(TimesInEnumerationOrder(spline).size(), nodes.size());
        for (float t : {-1.0f, 0.0f, 0.3f, 0.5f, 0.7f, 1.0f, 2.0f}) {
            SCOPED_TRACE(t);
            Vector3 value, gradient;
            EXPECT_THROW(spline.CalculateValue(t), sys::IndexOutOfRangeException);
            EXPECT_THROW(spline.CalculateGradient(t), sys::IndexOutOfRangeException);
            EXPECT_THROW(spline.CalculateValueAndGradient(t, value, gradient), sys::IndexOutOfRangeException);
        }
    }
}

TEST(HermiteSpline, EqualTimesAndNaNFollowFloatArithmetic) {
    const HermiteSpline3 same = MakeSpline({MakeNode({0, 0, 0}, {}, 0.0f), MakeNode({1, 0, 0}, {}, 0.0f)});
    EXPECT_TRUE(std::isnan(same.CalculateValue(0.0f).x));

    const HermiteSpline3 spline = MakeSpline({MakeNode({0, 0, 0}, {}, 0.0f), MakeNode({1, 0, 0}, {}, 0.5f),
                                              MakeNode({2, 0, 0}, {}, 1.0f)});
    EXPECT_TRUE(std::isnan(spline.CalculateValue(kNaN).x));

    // NaN node times do not break the sort: every node is still there.
    const HermiteSpline3 odd = MakeSpline({MakeNode({}, {}, 0.7f), MakeNode({}, {}, kNaN), MakeNode({}, {}, 0.1f),
                                           MakeNode({}, {}, kNaN), MakeNode({}, {}, 0.4f)});
    EXPECT_EQ(TimesInEnumerationOrder(odd).size(), 5u);
    (void)odd.CalculateValue(0.0f);
}

TEST(HermiteSpline, NullNodeIsRefused) {
    EXPECT_THROW(MakeSpline({MakeNode({}, {}, 0.0f), nullptr}), sys::ArgumentNullException);
    EXPECT_THROW(HermiteSpline3::FromStoredData({nullptr}, 1.0f), sys::ArgumentNullException);
}

TEST(HermiteSpline, StoredDataIsTakenAsItStands) {
    const auto spline = HermiteSpline3::FromStoredData(
        {MakeNode({0, 0, 0}, {10, 0, 0}, 0.0f), MakeNode({10, 0, 0}, {10, 0, 0}, 1.0f)}, 123.0f);
    EXPECT_EQ(spline->Length(), 123.0f);
    ExpectNear(spline->CalculateValue(0.5f), Vector3(5, 0, 0));
    EXPECT_EQ(TimesInEnumerationOrder(*spline), (std::vector<float>{0.0f, 1.0f}));
}
