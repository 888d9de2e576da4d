/*
 * Checks the angle, unit-vector, Euler-angle and motion types against worked values, many of them
 * in tables of cases. Two helpers serve the vector checks: one compares component by component,
 * the other searches for a vector whose squared length lands exactly on a limit. Exact comparison
 * is used where the float result is fully determined, and a tolerance where trigonometry or
 * normalisation rounds. Several tests pin behaviour at the edges, such as angles that do not wrap,
 * division by zero that gives infinity or NaN, and zero vectors that stay zero.
 */
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "engine/lang/maths.hpp"
#include "framework/collections/maths/Angle.hpp"
#include "framework/collections/maths/EulerAngles.hpp"
#include "framework/collections/maths/NewtonianMotion.hpp"
#include "framework/collections/maths/Normal.hpp"

using Quorvale::Maths::Angle;
using Quorvale::Maths::EulerAngles;
using Quorvale::Maths::NewtonianMotion;
using Quorvale::Maths::Normal;
using sys::Quaternion;
using sys::Vector2;
using sys::Vector3;

namespace {

// A tolerance of 0 demands equal values, though 0 and -0 still match. A NaN component fails at any
// tolerance. Normals can be passed directly because they convert to Vector3.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A vector (x, y, 0) whose float squared length is exactly the target, found by stepping y.
Vector3 VectorWithSqrLength(float target) {
    // Rounding means that a given x may have no y that hits the target exactly, so many x values
    // are tried. Stopping below 0.9 keeps target - x * x positive for targets near 1: 0.999 - 0.81
    // is still about 0.19.
    for (float x = 0.1f; x < 0.9f; x += 0.0137f) {
        float y = std::sqrt(target - x * x);
        for (int step = 0; step < 16; ++step) {
            // The square root is itself rounded, so its neighbouring floats are tried as well.
            for (float candidate : {y, std::nextafter(y, 0.0f), std::nextafter(y, 2.0f)}) {
                Vector3 v(x, candidate, 0.0f);
                if (v.sqrMagnitude() == target) return v;
            }
            y = std::nextafter(y, step % 2 ? 0.0f : 2.0f);
        }
    }
    // The fatal FAIL() cannot be used in a function that returns a value, so the failure is
    // recorded and a zero vector is returned.
    ADD_FAILURE() << "no vector with squared length " << target;
    return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Angle
// ---------------------------------------------------------------------------------------------

TEST(Angle, ConstantsAreTheNearestFloats) {
    EXPECT_EQ(Angle::zero.radians, 0.0f);
    // The division is done in double and rounded once by the cast, which gives the float closest
    // to the true value.
    EXPECT_EQ(Angle::piOverTwo.radians, static_cast<float>(std::numbers::pi / 2));
    EXPECT_EQ(Angle::pi.radians, static_cast<float>(std::numbers::pi));
    EXPECT_EQ(Angle::twoPi.radians, static_cast<float>(std::numbers::pi * 2));
}

TEST(Angle, DegreeConversionsNeverWrap) {
    struct Case {
        float degrees;
        float expectedRadians;
    };
    const std::vector<Case> cases = {
        {180.0f, static_cast<float>(std::numbers::pi)},
        {540.0f, static_cast<float>(3 * std::numbers::pi)},
        {-720.0f, static_cast<float>(-4 * std::numbers::pi)},
        {1e6f, static_cast<float>(1e6 * std::numbers::pi / 180)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const Angle angle = Angle::FromDegrees(c.degrees);
        // Exact on purpose: the conversion has to be this single float multiplication. Computing
        // degrees * pi / 180 in steps could differ in the last bit.
        EXPECT_EQ(angle.radians, c.degrees * 0.017453292f);
        // The tolerance grows with the value: a million degrees is about 17453 radians, where
        // adjacent floats are already about 0.002 apart, so a fixed 1e-6 could not be met.
        EXPECT_NEAR(angle.ToRadians(), c.expectedRadians, std::fabs(c.expectedRadians) * 1e-6f);
        EXPECT_NEAR(angle.ToDegrees(), c.degrees, std::fabs(c.degrees) * 1e-6f);
    }
    // 540 degrees is about 9.42 radians and stays above two pi, about 6.28, instead of becoming
    // 180 degrees.
    EXPECT_GT(Angle::FromDegrees(540.0f), Angle::twoPi);
    EXPECT_EQ(Angle::FromDegrees(-720.0f).Abs().radians, 720.0f * 0.017453292f);
}

TEST(Angle, ComparisonsAreExactOnTheRawRadians) {
    const Angle a(1.0f);
    // The very next float after 1. Any tolerance in the comparisons would make the two angles
    // equal and fail the checks below.
    const Angle b(std::nextafter(1.0f, 2.0f));
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.Equals(b));
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(a.Equals(Angle::FromRadians(1.0f)));
    // 2 pi and 0 are different angles here: nothing wraps.
    EXPECT_NE(Angle::twoPi, Angle::zero);
}

TEST(Angle, ArithmeticAndTrigonometry) {
    // These operands and results have exact binary forms, so equality is fair here.
    EXPECT_EQ((Angle(1.5f) + Angle(0.25f)).radians, 1.75f);
    EXPECT_EQ((Angle(1.5f) - Angle(2.0f)).radians, -0.5f);
    EXPECT_EQ((Angle(1.5f) * 3.0f).radians, 4.5f);
    EXPECT_EQ((Angle(1.5f) / 2.0f).radians, 0.75f);
    EXPECT_TRUE(std::isinf((Angle(1.0f) / 0.0f).radians));
    EXPECT_NEAR(Angle::pi.Cos(), -1.0f, 1e-6f);
    EXPECT_NEAR(Angle::piOverTwo.Sin(), 1.0f, 1e-6f);
    EXPECT_NEAR(Angle(0.5f).Tan(), std::tan(0.5f), 1e-6f);
    EXPECT_NEAR(Angle::Acos(0.0f).radians, Angle::piOverTwo.radians, 1e-6f);
    EXPECT_NEAR(Angle::Asin(-1.0f).radians, -Angle::piOverTwo.radians, 1e-6f);
    EXPECT_NEAR(Angle::Atan(1.0f).ToDegrees(), 45.0f, 1e-4f);
    // Two-argument form keeps the quadrant.
    EXPECT_NEAR(Angle::Atan(-1.0f, -1.0f).ToDegrees(), -135.0f, 1e-4f);
}

TEST(Angle, LerpClampsOnlyInTheClampedForm) {
    const Angle from(1.0f);
    const Angle to(3.0f);
    struct Case {
        float t;
        float clamped;
        float unclamped;
    };
    // From 1 to 3, t = 1.5 gives 1 + 2 * 1.5 = 4 unclamped, while the clamped form treats it as t
    // = 1 and stops at 3. Likewise t = -0.5 gives 0 unclamped and 1 clamped.
    const std::vector<Case> cases = {
        {0.0f, 1.0f, 1.0f}, {0.25f, 1.5f, 1.5f}, {1.0f, 3.0f, 3.0f},
        {1.5f, 3.0f, 4.0f}, {-0.5f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(Angle::Lerp(from, to, c.t).radians, c.clamped);
        EXPECT_EQ(Angle::LerpUnclamped(from, to, c.t).radians, c.unclamped);
    }
}

TEST(Angle, AngleBetweenNormalsAndVectors) {
    EXPECT_NEAR(Angle::CalculateAngleBetween(Normal::up, Normal::right).radians, Angle::piOverTwo.radians, 1e-6f);
    EXPECT_NEAR(Angle::CalculateAngleBetween(Normal::up, Normal::down).radians, Angle::pi.radians, 1e-6f);
    // The 2-vector is (x, y, 0); both sides are normalised first.
    EXPECT_NEAR(Angle::CalculateAngleBetween(Vector3(0, 5, 0), Vector2(3, 3)).ToDegrees(), 45.0f, 1e-4f);
    EXPECT_NEAR(Angle::CalculateAngleBetween(Vector3(0, 0, 2), Vector2(7, 0)).ToDegrees(), 90.0f, 1e-4f);
    // A zero vector becomes the zero normal: dot 0, a right angle rather than an error.
    EXPECT_NEAR(Angle::CalculateAngleBetween(Vector3(0, 0, 0), Vector2(1, 0)).radians, Angle::piOverTwo.radians,
                1e-6f);
}

TEST(Angle, AngleBetweenANormalAndItselfIsZeroNotNaN) {
    // Normalised (1, 1, 1) has a float dot product with itself just over... or under 1; either way
    // the angle must be a number near 0. Sweep a few directions to catch the over-1 ones.
    for (int i = 1; i <= 50; ++i) {
        const Normal n = Normal::FromNonNormalisedVector(Vector3(0.37f * i, 1.0f - 0.013f * i, 0.11f * i - 2.0f));
        SCOPED_TRACE(n.ToString());
        // The arc cosine of anything above 1 is NaN, so the dot product has to be limited before
        // it is used. The tolerance is wide because the arc cosine is steep near 1: a dot product
        // short by 6e-8 already gives an angle of about 3.5e-4.
        const Angle same = Angle::CalculateAngleBetween(n, n);
        EXPECT_FALSE(std::isnan(same.radians));
        EXPECT_NEAR(same.radians, 0.0f, 1e-3f);
        const Normal opposite = Normal::FromNonNormalisedVector(-n.components);
        EXPECT_NEAR(Angle::CalculateAngleBetween(n, opposite).radians, Angle::pi.radians, 1e-3f);
    }
}

// ---------------------------------------------------------------------------------------------
// Normal
// ---------------------------------------------------------------------------------------------

TEST(Normal, AxisConstants) {
    ExpectNear(Normal::up, Vector3(0, 1, 0), 0.0f);
    ExpectNear(Normal::down, Vector3(0, -1, 0), 0.0f);
    ExpectNear(Normal::left, Vector3(-1, 0, 0), 0.0f);
    ExpectNear(Normal::right, Vector3(1, 0, 0), 0.0f);
    ExpectNear(Normal::forward, Vector3(0, 0, 1), 0.0f);
    ExpectNear(Normal::back, Vector3(0, 0, -1), 0.0f);
    // A default normal is the zero vector, not a unit one, so code that needs a direction cannot
    // assume length 1.
    ExpectNear(Normal().components, Vector3(0, 0, 0), 0.0f);
}

TEST(Normal, FromNormalisedVectorAcceptsOnlyNearUnitLengths) {
    // The limits apply to the squared length and are inclusive. The two rejected neighbours move y
    // by a single float step outwards.
    const Vector3 atLow = VectorWithSqrLength(0.999f);
    const Vector3 atHigh = VectorWithSqrLength(1.001f);
    const Vector3 belowLow(atLow.x, std::nextafter(atLow.y, 0.0f), 0.0f);
    const Vector3 aboveHigh(atHigh.x, std::nextafter(atHigh.y, 2.0f), 0.0f);
    // A step in y can be lost when the squares are rounded, so these checks confirm that the
    // neighbours really lie outside the limits before the table relies on them.
    ASSERT_LT(belowLow.sqrMagnitude(), 0.999f);
    ASSERT_GT(aboveHigh.sqrMagnitude(), 1.001f);

    struct Case {
        const char* name;
        Vector3 vector;
        bool accepted;
    };
    // A length of 1.0004 has a square of about 1.0008, inside the limit. NaN is accepted because
    // comparisons with it are false, so neither limit rejects it.
    const std::vector<Case> cases = {
        {"unit", Vector3(0, 1, 0), true},
        {"slightly long", Vector3(0, 1.0004f, 0), true},
        {"squared 0.999 exactly", atLow, true},
        {"squared 1.001 exactly", atHigh, true},
        {"just under 0.999", belowLow, false},
        {"just over 1.001", aboveHigh, false},
        {"twice unit", Vector3(0, 2, 0), false},
        {"zero", Vector3(0, 0, 0), false},
        {"NaN", Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.accepted) {
            const Normal n = Normal::FromNormalisedVector(c.vector);
            // The NaN case only has to be accepted without an exception; its length could not pass
            // a comparison.
            if (!std::isnan(c.vector.x)) {
                EXPECT_NEAR(n.components.magnitude(), 1.0f, 1e-6f);
            }
        } else {
            try {
                (void)Normal::FromNormalisedVector(c.vector);
                ADD_FAILURE() << "accepted";
            } catch (const sys::ArgumentOutOfRangeException& e) {
                // The descriptive text is expected in the parameter name, so moving it into the
                // message would change what callers see.
                EXPECT_EQ(e.ParamName(), "vector is non-normalised.");
            }
        }
    }
    // Accepted vectors are normalised again.
    ExpectNear(Normal::FromNormalisedVector(Vector3(0, 1.0004f, 0)), Vector3(0, 1, 0), 0.0f);
}

TEST(Normal, FromNonNormalisedVectorFollowsTheEngineNormalisation) {
    struct Case {
        const char* name;
        Vector3 vector;
        Vector3 expected;
    };
    // Vectors up to a length of 0.00001 collapse to zero instead of being scaled up, while
    // 0.000011 already becomes a full unit vector. The long one has length 500, giving 300 / 500 =
    // 0.6 and 400 / 500 = 0.8.
    const std::vector<Case> cases = {
        {"zero", Vector3(0, 0, 0), Vector3(0, 0, 0)},
        {"length 0.00001 exactly", Vector3(0, 0.00001f, 0), Vector3(0, 0, 0)},
        {"just longer than 0.00001", Vector3(0, 0, -0.000011f), Vector3(0, 0, -1)},
        {"long", Vector3(300, 0, 400), Vector3(0.6f, 0, 0.8f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Normal::FromNonNormalisedVector(c.vector).components, c.expected);
    }
}

TEST(Normal, CrossIsNormalisedAndZeroForParallels) {
    ExpectNear(Normal::Cross(Normal::up, Normal::up), Vector3(0, 0, 0), 0.0f);
    ExpectNear(Normal::Cross(Normal::up, Normal::down), Vector3(0, 0, 0), 0.0f);
    // Swapping the operands flips the sign, so the argument order matters to callers.
    ExpectNear(Normal::Cross(Normal::right, Normal::up), Vector3(0, 0, 1), 0.0f);
    ExpectNear(Normal::Cross(Normal::up, Normal::right), Vector3(0, 0, -1), 0.0f);
    const Normal tilted = Normal::FromNonNormalisedVector(Vector3(1, 1, 0));
    // The raw cross product of two directions 45 degrees apart has length 0.707, so a z of 1 shows
    // that the result was normalised.
    ExpectNear(Normal::Cross(Normal::right, tilted), Vector3(0, 0, 1));
    EXPECT_NEAR(Normal::Dot(Normal::right, tilted), 0.70710677f, 1e-6f);
}

TEST(Normal, EqualityUsesTheVectorTolerance) {
    EXPECT_FALSE(Normal::up == Normal::down);
    EXPECT_TRUE(Normal::up != Normal::down);
    const Normal nearlyRight = Normal::FromNonNormalisedVector(Vector3(1, 1e-6f, 0));
    // Makes sure the tiny y survived normalisation; otherwise the equality below would hold
    // without any tolerance.
    ASSERT_NE(nearlyRight.components.y, 0.0f);
    EXPECT_TRUE(nearlyRight == Normal::right);
    EXPECT_TRUE(nearlyRight.Equals(Normal::right));
    // A hundred times further off, which must already count as different. The two cases bracket
    // the tolerance.
    const Normal farther = Normal::FromNonNormalisedVector(Vector3(1, 1e-4f, 0));
    EXPECT_FALSE(farther == Normal::right);
    EXPECT_EQ(Normal(Normal::up).GetHashCode(), Normal::up.GetHashCode());
    EXPECT_EQ(Normal::up.ToString(), "(0.0, 1.0, 0.0)");
}

TEST(Normal, ScalingAndRotating) {
    // Scaling gives a plain vector, since the result no longer has unit length.
    const Vector3 scaled = Normal::up * 2.5f;
    ExpectNear(scaled, Vector3(0, 2.5f, 0), 0.0f);
    const Vector3 asVector = Normal::back;
    ExpectNear(asVector, Normal::back.ToVector3(), 0.0f);
    // Left-handed: a quarter turn about up takes forward to right.
    const Normal turned = Quaternion::AngleAxis(90.0f, Vector3::up) * Normal::forward;
    ExpectNear(turned, Vector3(1, 0, 0));
    EXPECT_NEAR(turned.components.magnitude(), 1.0f, 1e-6f);
}

TEST(Normal, SlerpClampsOnlyInTheClampedForm) {
    const float h = 0.70710677f;
    ExpectNear(Normal::Slerp(Normal::up, Normal::right, 0.5f), Vector3(h, h, 0), 1e-5f);
    ExpectNear(Normal::Slerp(Normal::up, Normal::right, 1.5f), Vector3(1, 0, 0), 1e-5f);
    ExpectNear(Normal::Slerp(Normal::up, Normal::right, -1.0f), Vector3(0, 1, 0), 1e-5f);
    // Up to right is 90 degrees, so t = 1.5 goes on to 135 degrees from up: x = sin 135 = h and y
    // = cos 135 = -h.
    ExpectNear(Normal::SlerpUnclamped(Normal::up, Normal::right, 1.5f), Vector3(h, -h, 0), 1e-5f);
}

// ---------------------------------------------------------------------------------------------
// Euler angles
// ---------------------------------------------------------------------------------------------

TEST(EulerAngles, ConstructionInDegreesOrRadians) {
    // The last argument selects degrees. 720 degrees must come out as 12.566 radians, two full
    // turns, and not as 0.
    const EulerAngles degrees(90.0f, -45.0f, 720.0f, true);
    ExpectNear(degrees.ToRadians(), Vector3(1.5707964f, -0.7853982f, 12.566371f), 1e-5f);
    EXPECT_EQ(degrees.x.radians, 90.0f * 0.017453292f);
    ExpectNear(degrees.ToDegrees(), Vector3(90.0f, -45.0f, 720.0f), 1e-3f);

    const EulerAngles radians(1.0f, 2.0f, 3.0f, false);
    ExpectNear(radians.ToRadians(), Vector3(1, 2, 3), 0.0f);
    ExpectNear(radians.ToDegrees(), Vector3(57.29578f, 2 * 57.29578f, 3 * 57.29578f), 0.0f);

    ExpectNear(EulerAngles::FromRadians(Vector3(0.5f, 0, -0.5f)).ToRadians(), Vector3(0.5f, 0, -0.5f), 0.0f);
    ExpectNear(EulerAngles::FromDegrees(Vector3(180, 0, 0)).ToRadians(), Vector3(3.1415927f, 0, 0), 1e-6f);
    ExpectNear(EulerAngles::zero.ToRadians(), Vector3(0, 0, 0), 0.0f);

    EulerAngles writable;
    // The components are open to direct assignment, and a later conversion must reflect the new
    // value.
    writable.y = Angle::pi;
    EXPECT_EQ(writable.ToRadians().y, Angle::pi.radians);
}

TEST(EulerAngles, ArithmeticIsComponentWise) {
    const EulerAngles a(Angle(1.0f), Angle(2.0f), Angle(3.0f));
    const EulerAngles b(Angle(0.5f), Angle(-1.0f), Angle(4.0f));
    ExpectNear((a + b).ToRadians(), Vector3(1.5f, 1.0f, 7.0f), 0.0f);
    ExpectNear((a - b).ToRadians(), Vector3(0.5f, 3.0f, -1.0f), 0.0f);
    ExpectNear((a * 2.0f).ToRadians(), Vector3(2, 4, 6), 0.0f);
    ExpectNear((a / 4.0f).ToRadians(), Vector3(0.25f, 0.5f, 0.75f), 0.0f);
}

TEST(EulerAngles, ToQuaternionUsesTheEngineEulerOrder) {
    struct Case {
        EulerAngles angles;
        Vector3 input;
        Vector3 expected;
    };
    // The single-axis rows fix the sense of each rotation, and the last row fixes their order.
    // Applying x, then y, then z would leave right unchanged, turn it to back, and then keep it
    // there, so a wrong order is noticed.
    const std::vector<Case> cases = {
        {EulerAngles(0, 90, 0, true), Vector3::forward, Vector3::right},
        {EulerAngles(90, 0, 0, true), Vector3::forward, Vector3::down},
        {EulerAngles(0, 0, 90, true), Vector3::right, Vector3::up},
        // z first, then x, then y: right -> up (z) -> forward (x) -> forward turned by y 90 = right.
        {EulerAngles(90, 90, 90, true), Vector3::right, Vector3::right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sys::ToString(c.angles.ToDegrees()));
        ExpectNear(c.angles.ToQuaternion() * c.input, c.expected, 1e-5f);
        // Ties the conversion to the engine's own, which takes degrees while the angles are stored
        // in radians.
        EXPECT_TRUE(c.angles.ToQuaternion() == Quaternion::Euler(c.angles.ToDegrees()));
    }
}

// ---------------------------------------------------------------------------------------------
// Newtonian motion
// ---------------------------------------------------------------------------------------------

TEST(NewtonianMotion, InitialVelocity) {
    struct Case {
        float distance, acceleration, time, expected;
    };
    // The expected value is distance / time - acceleration * time / 2. The first row gives 10 / 2
    // - 2 * 2 / 2 = 3, and the last gives -6 / 3 + 4 * 3 / 2 = 4.
    const std::vector<Case> cases = {
        {10.0f, 2.0f, 2.0f, 3.0f},
        {10.0f, 0.0f, 2.0f, 5.0f},
        {0.0f, 9.0f, 2.0f, -9.0f},
        {-6.0f, -4.0f, 3.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(NewtonianMotion::CalculateInitialVelocity(c.distance, c.acceleration, c.time), c.expected);
    }
    // A zero time is not rejected: 10 / 0 gives infinity and 0 / 0 gives NaN, so callers have to
    // rule it out themselves if they need a finite speed.
    EXPECT_TRUE(std::isinf(NewtonianMotion::CalculateInitialVelocity(10.0f, 2.0f, 0.0f)));
    EXPECT_TRUE(std::isnan(NewtonianMotion::CalculateInitialVelocity(0.0f, 2.0f, 0.0f)));

    // The vector form applies the same formula to each component; for z, -4 / 2 - 6 * 2 / 2 = -8.
    ExpectNear(NewtonianMotion::CalculateInitialVelocity(Vector3(10, 0, -4), Vector3(2, 0, 6), 2.0f),
               Vector3(3, 0, -8), 0.0f);
}

TEST(NewtonianMotion, TimeOnlyForConstantSpeed) {
    EXPECT_EQ(NewtonianMotion::CalculateTime(2.0f, 10.0f, 0.0f), 5.0f);
    // Negative zero compares equal to zero, so it takes the constant-speed path. The time may be
    // negative: 10 / -4 = -2.5.
    EXPECT_EQ(NewtonianMotion::CalculateTime(-4.0f, 10.0f, -0.0f), -2.5f);
    EXPECT_TRUE(std::isinf(NewtonianMotion::CalculateTime(0.0f, 10.0f, 0.0f)));
    EXPECT_TRUE(std::isnan(NewtonianMotion::CalculateTime(0.0f, 0.0f, 0.0f)));
    // Even 1e-30 is refused, so the test for constant speed is against exactly zero, without a
    // tolerance.
    for (float acceleration : {1.0f, -9.81f, 1e-30f}) {
        SCOPED_TRACE(acceleration);
        EXPECT_THROW(NewtonianMotion::CalculateTime(2.0f, 10.0f, acceleration), sys::NotImplementedException);
    }
}
