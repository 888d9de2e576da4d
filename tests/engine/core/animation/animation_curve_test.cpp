/*
 * Checks an animation curve by evaluating it at chosen times and by editing, building and
 * serialising its keys. A table of cases feeds one parameterised test, which builds a fresh curve
 * for each row and compares a single sample with a value worked out separately from the curve
 * code. The remaining tests use curves of their own and rely on two rules: keys stay sorted by
 * time, and no two keys share a time.
 */
#include "engine/core/animation/animation_curve.hpp"

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// The cubic Hermite segment with both tangents zero, written out independently as a reference. At
// u = 0.25 the weight is 3 * 0.0625 - 2 * 0.015625 = 0.15625, so going from 2 to 6 gives 2.625.
float SmoothStep(float a, float b, float u) { return a + (b - a) * (3.0f * u * u - 2.0f * u * u * u); }

// As an out tangent this makes a segment hold its left value until the next key's time.
const float kInf = std::numeric_limits<float>::infinity();

struct EvaluateCase {
    const char* name;
    // Each key is time, value, in tangent, out tangent; the two-number form leaves both tangents
    // at zero.
    std::vector<Keyframe> keys;
    float time;
    float expected;
};

// Where SmoothStep gives the expected value, its u is the sample's share of the segment: 6.75 lies
// 2.05 into the 8.2 between 4.7 and 12.9, so u is 0.25.
const EvaluateCase kEvaluateCases[] = {
    {"no keys is zero", {}, 0.5f, 0.0f},
    {"one key holds its value before", {{1.0f, 4.0f}}, -3.0f, 4.0f},
    {"one key holds its value after", {{1.0f, 4.0f}}, 9.0f, 4.0f},
    {"before the first key keeps the first value", {{1.0f, 2.0f}, {2.0f, 6.0f}}, 0.0f, 2.0f},
    {"after the last key keeps the last value", {{1.0f, 2.0f}, {2.0f, 6.0f}}, 5.0f, 6.0f},
    {"on the first key", {{1.0f, 2.0f}, {2.0f, 6.0f}}, 1.0f, 2.0f},
    {"on the last key", {{1.0f, 2.0f}, {2.0f, 6.0f}}, 2.0f, 6.0f},
    {"zero tangents halfway", {{0.0f, 0.0f}, {0.5f, 1.0f}}, 0.25f, 0.5f},
    {"zero tangents at a quarter", {{1.0f, 2.0f}, {3.0f, 6.0f}}, 1.5f, SmoothStep(2.0f, 6.0f, 0.25f)},
    {"zero tangents falling", {{0.0f, 1.2f}, {2.0f, 0.6f}}, 1.5f, SmoothStep(1.2f, 0.6f, 0.75f)},
    // The screen-size multiplier curve: (3.5, 1.2), (4.7, 1), (12.9, 0.6).
    {"three keys, first segment", {{3.5f, 1.2f}, {4.7f, 1.0f}, {12.9f, 0.6f}}, 4.1f, SmoothStep(1.2f, 1.0f, 0.5f)},
    {"three keys, second segment",
     {{3.5f, 1.2f}, {4.7f, 1.0f}, {12.9f, 0.6f}},
     6.75f,
     SmoothStep(1.0f, 0.6f, 0.25f)},
    {"three keys, middle key", {{3.5f, 1.2f}, {4.7f, 1.0f}, {12.9f, 0.6f}}, 4.7f, 1.0f},
    {"keys given out of order", {{2.0f, 6.0f}, {1.0f, 2.0f}}, 1.5f, 4.0f},
    {"slope tangents make a line", {{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 2.0f, 2.0f, 0.0f}}, 0.3f, 0.6f},
    // h10 * dt * m0 at u = 0.5 with dt 2 and m0 1: 0.125 * 2 = 0.25 over the zero-tangent 0.5.
    {"an out tangent bends the segment", {{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 1.0f}}, 1.0f, 0.75f},
    {"an infinite tangent is a step", {{0.0f, 1.0f, 0.0f, kInf}, {1.0f, 5.0f}}, 0.9f, 1.0f},
    {"a step reaches the next value on its key", {{0.0f, 1.0f, 0.0f, kInf}, {1.0f, 5.0f}}, 1.0f, 5.0f},
};

class CurveEvaluate : public ::testing::TestWithParam<EvaluateCase> {};

TEST_P(CurveEvaluate, GivesTheExpectedValue) {
    const EvaluateCase& c = GetParam();
    AnimationCurve curve(c.keys);
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Keys, CurveEvaluate, ::testing::ValuesIn(kEvaluateCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so two cases must not differ in
                             // punctuation alone. "on the last key" becomes "on_the_last_key".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(AnimationCurve, ACurveWithoutKeysHasNoLastKey) {
    AnimationCurve curve;
    // Caught by hand because the message is compared as well as the type.
    try {
        (void)curve.LastKey();
        FAIL() << "no error";
    } catch (const sys::IndexOutOfRangeException& e) {
        EXPECT_STREQ(e.what(), "Index was outside the bounds of the array.");
    }
    EXPECT_THROW((void)curve[0], sys::IndexOutOfRangeException);
    EXPECT_THROW(curve.RemoveKey(0), sys::IndexOutOfRangeException);
}

TEST(AnimationCurve, KeysStaySortedAndTimesUnique) {
    AnimationCurve curve{{1.0f, 1.0f}, {1.0f, 9.0f}, {0.0f, 0.0f}};
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[1].value, 1.0f) << "the first key of an equal time is kept";
    // The new key lands between times 0 and 1, so its index is 1; a time already taken gives -1
    // and changes nothing.
    EXPECT_EQ(curve.AddKey(0.5f, 0.25f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 7.0f), -1);
    EXPECT_EQ(curve.LastKey().time, 1.0f);
    // Moving a key can change its index: times 0, 0.5, 1 become 0.5, 1, 2, and the moved key is
    // now at 2.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 3.0f)), 2);
    EXPECT_EQ(curve.LastKey().value, 3.0f);
    EXPECT_EQ(curve[0].time, 0.5f);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
}

TEST(AnimationCurve, FactoriesMatchTheirShapes) {
    EXPECT_NEAR(AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f).Evaluate(0.5f), 1.0f, 1e-6f);
    // Time 0.5 of 2 is u = 0.25, so the eased value is 4 * 0.15625 = 0.625, against 1 on the
    // straight line.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 4.0f).Evaluate(0.5f), SmoothStep(0.0f, 4.0f, 0.25f),
                1e-6f);
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 3.0f).Evaluate(0.4f), 3.0f);
    // Start and end at the same time collapse into one key, since times are unique.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 5.0f, 1.0f, 9.0f).length(), 1);
}

TEST(AnimationCurve, ReadsAndWritesItsKeysAsJson) {
    AnimationCurve curve{{0.0f, 0.0f, 0.0f, 1.5f}, {0.5f, 1.0f}};
    auto json = sys::json::ToJson(curve);
    // Compared as text, so the order of the members and the written zero tangents are part of the
    // format.
    EXPECT_EQ(json.dump(),
              R"({"keys":[{"time":0.0,"value":0.0,"inTangent":0.0,"outTangent":1.5},)"
              R"({"time":0.5,"value":1.0,"inTangent":0.0,"outTangent":0.0}]})");
    // Absent tangents read as zero and whole numbers are accepted for floats; otherwise the curves
    // would differ.
    auto back = sys::json::FromText<AnimationCurve>(
        R"({"keys":[{"time":0.5,"value":1},{"time":0,"value":0,"outTangent":1.5}]})");
    EXPECT_EQ(back, curve) << "keys read out of order are sorted";
}

}  // namespace
