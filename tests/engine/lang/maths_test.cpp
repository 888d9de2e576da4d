/*
 * Pins down the numeric behaviour of the engine's vectors, quaternions, matrices, colours, shapes
 * and scalar helpers, with most weight on thresholds, ties, clamping and degenerate input. Each
 * test stands alone and shares only two helpers, one comparing vectors per component and one
 * comparing rotations regardless of quaternion sign. Exact comparisons mark results that must hit
 * a value precisely, while tolerances absorb float rounding. The expected values together fix the
 * conventions: y is up, z is forward, angles are in degrees and matrices are column-major.
 */
#include "engine/lang/maths.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sys;

namespace {

// Checks each component against an absolute tolerance, not one scaled to the values. The default
// suits numbers around 1, so tests with larger coordinates or more rounding steps pass a wider
// one.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << ToString(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << ToString(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << ToString(actual);
}

// Same rotation up to sign.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // q and -q describe the same rotation and their dot product is -1, hence the absolute value. A
    // limit of 0.99999 still lets through rotations about half a degree apart, so tests that need
    // more precision also compare rotated vectors.
    EXPECT_GT(std::fabs(Quaternion::Dot(a, b)), 0.99999f) << ToString(a) << " vs " << ToString(b);
}

}  // namespace

// ---- vectors -------------------------------------------------------------------------------

TEST(Vector, NormalizeTurnsTinyVectorsIntoZero) {
    struct Case {
        Vector3 in;
        bool zero;
    } cases[] = {
        {{1e-5f, 0, 0}, true},              // exactly at the limit
        {{0, 0, 0}, true},
        {{6e-6f, 6e-6f, 0}, true},          // 8.5e-6 long
        {{2e-5f, 0, 0}, false},
        {{0, -3, 4}, false},
    };
    for (const Case& c : cases) {
        Vector3 n = c.in.normalized();
        if (c.zero) {
            // Exact comparison, because a vector at or under the limit must become a true zero and
            // not merely a very short vector.
            EXPECT_EQ(n.x, 0.0f);
            EXPECT_EQ(n.y, 0.0f);
            EXPECT_EQ(n.z, 0.0f);
        } else {
            EXPECT_NEAR(n.magnitude(), 1.0f, 1e-6f) << ToString(c.in);
        }
    }
    ExpectNear(Vector3{0, -3, 4}.normalized(), {0, -0.6f, 0.8f});
    // The 2D and 4D types share the 3D limit: a length of 1e-5 still counts as zero, while 2e-5 is
    // normalised.
    EXPECT_EQ(Vector2(1e-5f, 0).normalized().x, 0.0f);
    EXPECT_EQ(Vector2(0, 2e-5f).normalized().y, 1.0f);
    EXPECT_EQ(Vector4(0, 0, 0, 1e-5f).normalized().w, 0.0f);
    // In-place form agrees.
    Vector3 v{0, 0, 5};
    v.Normalize();
    EXPECT_EQ(v.z, 1.0f);
}

TEST(Vector, EqualityUsesTheSquaredDistanceThreshold) {
    // 1e-5 apart is 1e-10 squared: not below 9.99999944e-11, so unequal; a hair closer is equal.
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(1e-5f, 0, 0));
    // 9.9e-6 squared is 9.8e-11, just under the threshold. The cases below repeat the same pair of
    // distances in two and four dimensions.
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(9.9e-6f, 0, 0));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector2(0, 0) == Vector2(0, 1e-5f));
    EXPECT_TRUE(Vector2(0, 0) == Vector2(0, 9.9e-6f));
    EXPECT_FALSE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 1e-5f));
    EXPECT_TRUE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 9.9e-6f));
    // The constant is the largest float below 1e-10f, so with a strict less-than test a squared
    // distance of exactly 1e-10f already counts as different.
    EXPECT_EQ(kVectorEqualitySqrDistance, std::nextafter(1e-10f, 0.0f));
}

TEST(Vector, CrossIsTheUsualFormulaGivingForwardFromRightAndUp) {
    // Swapping the operands flips the sign of a cross product, so these cases fix the operand
    // order as well: (1,0,0) x (0,1,0) = (0,0,1).
    ExpectNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    ExpectNear(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    ExpectNear(Vector3::Cross(Vector3::up, Vector3::up), Vector3::zero);
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector, AnglesInDegrees) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::forward), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::left), 180.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 instead of the NaN that dividing
    // by its length would give.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // Parallel vectors whose normalised dot rounds above 1 must not give NaN.
    EXPECT_EQ(Vector3::Angle({0.3f, 0.3f, 0.3f}, {0.9f, 0.9f, 0.9f}), 0.0f);
    // The third argument decides the sign. Forward x right points along up, so this turn is
    // positive, and the turn to the left is negative.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
    // The 2D form takes no axis: a counter-clockwise turn, from x towards y, is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
}

TEST(Vector, ProjectionReflectionAndClamping) {
    // The axis need not have unit length: the dot product 8 over the squared length 4 gives 2, and
    // 2 * (0, 2, 0) = (0, 4, 0).
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    // With a zero normal there is no part to remove, so the vector comes back whole. Together with
    // the zero projection above, the two parts still add up to the input.
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::zero), {3, 4, 5});
    // Reflection turns round only the part along the normal: (1, -1, 0) - 2 * (-1) * (0, 1, 0) =
    // (1, 1, 0).
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0});
    ExpectNear(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2});
    ExpectNear(Vector3::ClampMagnitude({0, 0, 1}, 2), {0, 0, 1});
    ExpectNear(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12});
    ExpectNear(Vector3::Min({1, 5, 3}, {2, 3, 4}), {1, 3, 3});
    ExpectNear(Vector3::Max({1, 5, 3}, {2, 3, 4}), {2, 5, 4});
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(Vector, LerpClampsAndMoveTowardsStopsAtTarget) {
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, -1.0f), {0, 0, 0});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // A step longer than the remaining distance lands on the target instead of passing it.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 30), {10, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -2), {-2, 0, 0});  // negative moves away
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 1}, 0).x, 1.0f);              // no division by zero
}

TEST(Vector, SlerpBlendsDirectionAndLength) {
    Vector3 half = Vector3::Slerp({2, 0, 0}, {0, 0, 4}, 0.5f);
    // Length is blended separately from direction: halfway between 2 and 4 is 3, whereas a
    // straight blend of the two vectors would be only about 2.24 long.
    EXPECT_NEAR(half.magnitude(), 3.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(half, {1, 0, 1}), 0.0f, 1e-2f);
    // Opposite vectors turn about some perpendicular axis.
    Vector3 across = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    // The turning axis is free here, so the test checks only what every valid choice shares: unit
    // length and a right angle to the start.
    EXPECT_NEAR(across.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(across, Vector3::right), 0.0f, 1e-5f);
    ExpectNear(Vector3::Slerp(Vector3::right, Vector3::up, 1.5f), Vector3::up);
}

TEST(Vector, IndexAndConversions) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[2], 3.0f);
    v[0] = 7;
    EXPECT_EQ(v.x, 7.0f);
    // The index is checked on both sides of the range, so 3 and -1 throw instead of touching
    // neighbouring memory.
    EXPECT_THROW(v[3], IndexOutOfRangeException);
    EXPECT_THROW(Vector2()[-1], IndexOutOfRangeException);
    // Widening happens implicitly and fills the new components with 0, so a converted Vector3 has
    // w = 0 and acts as a direction, not a point, when a 4x4 matrix multiplies it.
    Vector3 fromV2 = Vector2{4, 5};
    EXPECT_EQ(fromV2.z, 0.0f);
    Vector2 back(Vector3{1, 2, 3});
    EXPECT_EQ(back.y, 2.0f);
    Vector4 wide = Vector3{1, 2, 3};
    EXPECT_EQ(wide.w, 0.0f);
    // Narrowing from four components just drops w. There is no perspective divide, so z stays 3
    // and does not become 3 / 4.
    EXPECT_EQ(Vector3(Vector4{1, 2, 3, 4}).z, 3.0f);
}

TEST(Vector, TextFormHasOneDecimal) {
    EXPECT_EQ(ToString(Vector3{1, 2, 3}), "(1.0, 2.0, 3.0)");
    // 0.25 is exact in binary and so a true tie, which goes to the even digit: 0.2, not 0.3.
    EXPECT_EQ(ToString(Vector3{0.25f, -1.26f, 1000}), "(0.2, -1.3, 1000.0)");
    EXPECT_EQ(ToString(Vector3{-0.0f, -0.04f, 0}), "(0.0, 0.0, 0.0)");  // no "-0.0"
    EXPECT_EQ(ToString(Vector2{1, -2}), "(1.0, -2.0)");
    EXPECT_EQ(ToString(Vector4{1, 2, 3, 4}), "(1.0, 2.0, 3.0, 4.0)");
    EXPECT_EQ(ToString(Quaternion::identity), "(0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(ToString(Color::red), "RGBA(1.000, 0.000, 0.000, 1.000)");
}

TEST(Vector, HashIgnoresTheSignOfZero) {
    // 0 and -0 compare equal, so they must hash alike or equal vectors could land in different
    // hash buckets.
    EXPECT_EQ(Vector3(0, -0.0f, 1).GetHashCode(), Vector3(0, 0, 1).GetHashCode());
    // Guards against a hash that mixes components symmetrically, which would make all permutations
    // of a vector collide.
    EXPECT_NE(Vector3(1, 0, 0).GetHashCode(), Vector3(0, 1, 0).GetHashCode());
}

// ---- quaternions ---------------------------------------------------------------------------

TEST(Quaternion, EulerTurnsInTheLeftHandedConvention) {
    // A positive turn about y swings forward to the right, which is clockwise seen from above.
    // Likewise a positive x angle tips forward downwards.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::right, Vector3::back);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    // z applied first, then x, then y.
    Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(40, 0, 0) * Quaternion::Euler(0, 0, 50);
    ExpectSameRotation(Quaternion::Euler(40, 30, 50), composed);
}

TEST(Quaternion, EulerAnglesReadBackInRange) {
    struct Case {
        Vector3 in, expected;
    } cases[] = {
        {{30, 40, 50}, {30, 40, 50}},
        {{-30, 400, -50}, {330, 40, 310}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -0.01f, 0}, {0, 359.99f, 0}},
        {{0, -0.00001f, 0}, {0, 0, 0}},  // 359.99999 rounds to 360 in float: wraps to 0
        {{10, 180, 0}, {10, 180, 0}},
        {{89, 10, 20}, {89, 10, 20}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // The tolerance is in degrees. It is wider than the default because near x = 89 the sine
        // is almost flat, so a tiny rounding error there becomes a much larger error in the angle.
        ExpectNear(e, c.expected, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            // The range is half-open, 0 included and 360 excluded. The comparison above cannot
            // prove this alone, since it would accept -0.001 where 0 is expected.
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST(Quaternion, EulerRoundTripReproducesTheRotationNearGimbalLock) {
    // At x = 90 or -90 the y and z turns share one axis, so many angle triples mean the same
    // rotation. The last triple also reads back differently, since 120, 200, 300 equals 60, 20,
    // 120. That is why the loop compares rotations and not angles.
    const Vector3 angles[] = {{90, 30, 20}, {-90, 10, 70}, {89.99f, 45, 45}, {270, 0, 15}, {120, 200, 300}};
    for (const Vector3& a : angles) {
        Quaternion q = Quaternion::Euler(a);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        ExpectSameRotation(back, q);
        // Where forward and up end up fixes a rotation completely, and 1e-3 is about 0.06 degrees,
        // much stricter than the helper above.
        ExpectNear(back * Vector3::forward, q * Vector3::forward, 1e-3f);
        ExpectNear(back * Vector3::up, q * Vector3::up, 1e-3f);
    }
    // Looking straight up keeps x at 270 and puts the heading in y.
    ExpectNear(Quaternion::Euler(-90, 30, 0).eulerAngles(), {270, 30, 0}, 1e-3f);
}

TEST(Quaternion, LookRotationFacesTheDirection) {
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::up, Vector3::up);
    // The direction is neither of unit length nor at right angles to up. Up serves only as a hint
    // for the roll, while the direction itself is met exactly.
    Quaternion q = Quaternion::LookRotation({1, 1, 0}, Vector3::up);
    ExpectNear(q * Vector3::forward, Vector3(1, 1, 0).normalized());
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-6f);  // no roll
    // No direction to face gives identity rather than a quaternion full of NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Up parallel to forward: still faces the direction.
    ExpectNear(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up);
    ExpectNear(Quaternion::LookRotation(Vector3::back) * Vector3::forward, Vector3::back);
}

TEST(Quaternion, FromToAngleAxisAndInverse) {
    const Vector3 pairs[][2] = {{Vector3::right, Vector3::up},
                                {Vector3::forward, Vector3::back},
                                {Vector3::right, Vector3::left},
                                {{1, 2, 3}, {-3, 0.5f, 2}},
                                {Vector3::up, Vector3::up}};
    // Input lengths are ignored, so both sides are normalised. Opposite pairs have a zero cross
    // product and need some other perpendicular axis, while the identical pair must give no turn
    // at all.
    for (const auto& p : pairs) ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::forward, Vector3::right);  // axis normalised
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity);
    float angle;
    Vector3 axis;
    // Angle and axis come back through reference arguments, the angle in degrees like the one
    // passed in.
    Quaternion::AngleAxis(70, {0, 0, 1}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3::forward);
}

TEST(Quaternion, EqualityAngleAndInterpolation) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // Must be exactly 0 even if the dot product of a with itself rounds slightly away from 1.
    EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
    // Equality has a tolerance: angles 1e-5 degrees apart still count as the same rotation.
    EXPECT_TRUE(a == Quaternion::Euler(0, 10.00001f, 0));
    EXPECT_FALSE(a == b);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0), a);
    ExpectSameRotation(Quaternion::Slerp(a, b, 1), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, 2), b);  // clamped
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 55, 0));
    // Without the clamp t = 2 carries on past b: 10 + 2 * 90 = 190.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 190, 0));
    // Takes the short way when b is given with the opposite sign.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 55, 0));
    // At the midpoint a normalised straight blend gives the same rotation as Slerp. At other
    // values of t the two can differ, so this holds only for 0.5.
    ExpectSameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 55, 0));
    // The step is a limit in degrees: 10 + 30 = 40. A limit of 300 exceeds the 90 degrees between
    // a and b, so the next case stops at b.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 40, 0));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 300), b);
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
    Quaternion n = Quaternion::Normalize({0, 0, 0, 2});
    EXPECT_EQ(n.w, 1.0f);
}

// ---- matrices ------------------------------------------------------------------------------

TEST(Matrix, TRSAppliesScaleThenRotationThenTranslationAndInverts) {
    Vector3 pos{1, 2, 3};
    Quaternion rot = Quaternion::Euler(10, 80, -30);
    // Unequal scale factors together with a rotation make the result depend on the order, so
    // swapping scale and rotation would fail below.
    Vector3 scale{2, 0.5f, 3};
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    Vector3 p{0.3f, -1, 2};
    ExpectNear(m.MultiplyPoint3x4(p), rot * Vector3::Scale(p, scale) + pos, 1e-5f);
    // The bottom row of this matrix is 0, 0, 0, 1, so w stays 1 and the full version that handles
    // projection must agree with the shorter one.
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-5f);
    // Vectors take scale and rotation but no translation, hence no pos in the expected value.
    ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(p, scale), 1e-5f);
    Matrix4x4 inv = m.inverse();
    ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-5f);
    Matrix4x4 product = m * inv;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Matrix4x4::identity.m[i], 1e-5f) << i;
    ExpectSameRotation(m.rotation(), rot);
    ExpectNear(m.lossyScale(), scale, 1e-5f);
    ExpectNear(m.GetPosition(), pos);
    // Rotation and translation leave volume unchanged, so the determinant is the product of the
    // scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-5f);
}

TEST(Matrix, LayoutTransposeAndSingularInverse) {
    Matrix4x4 t = Matrix4x4::Translate({5, 6, 7});
    EXPECT_EQ(t.m[12], 5.0f);  // column-major: translation in the last column
    // Arguments are row, then column: row 1 of column 3 holds the y translation, at flat index 1 +
    // 3 * 4 = 13.
    EXPECT_EQ(t(1, 3), 6.0f);
    EXPECT_EQ(t.GetColumn(3).z, 7.0f);
    EXPECT_EQ(t.transpose().GetRow(3).y, 6.0f);
    // A zero scale cannot be undone. The result is the zero matrix, not an exception, so callers
    // can detect the case by comparing.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
    EXPECT_THROW(t.GetColumn(4), IndexOutOfRangeException);
    EXPECT_THROW(t[16], IndexOutOfRangeException);
    // A * B applies B first.
    Matrix4x4 ab = Matrix4x4::Translate({1, 0, 0}) * Matrix4x4::Scale({2, 2, 2});
    // (1, 1, 1) is scaled to (2, 2, 2) and then moved to (3, 2, 2). The other order would give (4,
    // 2, 2).
    ExpectNear(ab.MultiplyPoint3x4({1, 1, 1}), {3, 2, 2});
}

TEST(Matrix, CameraLooksAlongPositiveZ) {
    Vector3 camPos{0, 10, -10};
    Quaternion camRot = Quaternion::Euler(45, 0, 0);
    Matrix4x4 view = Matrix4x4::WorldToCamera(camPos, camRot);
    // The origin is straight ahead of this camera.
    ExpectNear(view.MultiplyPoint3x4(Vector3::zero), {0, 0, std::sqrt(200.0f)}, 1e-4f);
    // A camera without scale has a view matrix equal to the inverse of its placement, so the
    // direct construction is checked against the general inverse.
    Matrix4x4 viewByInverse = Matrix4x4::TRS(camPos, camRot, Vector3::one).inverse();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(view.m[i], viewByInverse.m[i], 1e-5f);
    Matrix4x4 look = Matrix4x4::LookAt(camPos, Vector3::zero, Vector3::up);
    // LookAt yields the placement of an object facing the target, not a view matrix: it takes
    // local forward to the world direction of the target.
    ExpectNear(look.MultiplyVector(Vector3::forward), (Vector3::zero - camPos).normalized());
}

TEST(Matrix, PerspectiveAndOrthoMapTheViewVolume) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 101);
    // The arguments are vertical angle, aspect ratio, near and far. After the divide by w, the
    // near distance 1 maps to -1 and the far distance 101 to 1.
    ExpectNear(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, 101}), {0, 0, 1}, 1e-4f);
    // At depth 10 with a 90 degree vertical view the top edge is y = 10, the right edge x = 20.
    ExpectNear(p.MultiplyPoint({20, 10, 10}), {1, 1, p.MultiplyPoint({0, 0, 10}).z}, 1e-5f);
    ExpectNear(p.MultiplyPoint({-10, 5, 10}), {-0.5f, 0.5f, p.MultiplyPoint({0, 0, 10}).z}, 1e-5f);
    Vector4 clip = p * Vector4{0, 0, 10, 1};
    // Clip w carries the depth with a positive sign, since the camera looks along +z. Dividing by
    // it is what makes distant things smaller.
    EXPECT_FLOAT_EQ(clip.w, 10.0f);
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0, 10);
    // Each range maps linearly to -1 to 1: x = 4 is the right edge, y = -2 the bottom and z = 10
    // the far end.
    ExpectNear(o.MultiplyPoint({4, -2, 10}), {1, -1, 1});
    ExpectNear(o.MultiplyPoint({0, 0, 0}), {0, 0, -1});
}

// ---- colours, rectangles, boxes, rays, planes ------------------------------------------------

TEST(Color, LerpEqualityAndBytes) {
    Color c = Color::Lerp(Color::black, Color::white, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 7), Color::white);
    EXPECT_NE(Color::red, Color::magenta);
    EXPECT_EQ(Color::gray, Color::grey);
    // Channels are clamped before scaling to 255: 1.2 becomes 255 and -1 becomes 0. The last one,
    // 0.998 * 255 = 254.49, rounds down to 254.
    Color32 bytes(Color{1.2f, 0.5f, -1, 0.998f});
    EXPECT_EQ(bytes, Color32(255, 128, 0, 254));  // 127.5 rounds to even
    EXPECT_FLOAT_EQ(Color(Color32(255, 0, 51, 255)).b, 0.2f);
}

TEST(Rect, EdgesAndContainsExcludesTheMaxEdges) {
    Rect r{1, 2, 3, 4};
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.center(), Vector2(2.5f, 4));
    // Low edges belong to the rectangle and high edges do not, so a point on the border between
    // two adjacent rectangles lies in just one of them.
    EXPECT_TRUE(r.Contains(Vector2{1, 2}));
    EXPECT_FALSE(r.Contains(Vector2{4, 3}));
    EXPECT_FALSE(r.Contains(Vector2{2, 6}));
    EXPECT_FALSE(r.Contains(Vector2{0.99f, 3}));
    // Negative sizes span x from 1 to 4 and y from 2 to 6, the same area as r. Such a rectangle
    // contains nothing unless the extra argument allows inversion.
    Rect inverted{4, 6, -3, -4};
    EXPECT_FALSE(inverted.Contains(Vector3{2, 3, 0}));
    EXPECT_TRUE(inverted.Contains(Vector3{2, 3, 0}, true));
    // Moving the left edge keeps the right one in place, so the width grows from 3 to 4 instead of
    // the rectangle sliding.
    r.SetXMin(0);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.width, 4.0f);
    EXPECT_EQ(Rect::MinMaxRect(1, 1, 3, 4), Rect(1, 1, 2, 3));
    EXPECT_TRUE(Rect(0, 0, 2, 2).Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_FALSE(Rect(0, 0, 2, 2).Overlaps(Rect(2, 0, 2, 2)));
}

TEST(Bounds, EncapsulateContainsIntersects) {
    Bounds b(Vector3::zero, {2, 2, 2});
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    // Only the side facing the point grows: x goes from -1..1 to -1..3, which also shifts the
    // centre to 1.
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    EXPECT_TRUE(b.Contains({3, 1, 1}));  // faces inclusive
    EXPECT_FALSE(b.Contains({3.01f, 0, 0}));
    // This box spans x from 3 to 5 and shares only the face at 3, which counts as a hit, unlike
    // Rect.Overlaps. The next one starts at 3.5 and misses.
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(b.Intersects(Bounds({4.5f, 0, 0}, {2, 2, 2})));
    Bounds other({0, 5, 0}, {1, 1, 1});
    b.Encapsulate(other);
    EXPECT_EQ(b.max().y, 5.5f);
    // The point is clamped on each axis separately: x = 10 drops to the maximum 3, while y and z
    // are already inside.
    EXPECT_EQ(b.ClosestPoint({10, 0, 0}), Vector3(3, 0, 0));
}

TEST(Bounds, IntersectRay) {
    Bounds box({0, 0, 10}, {2, 2, 2});
    float d = -1;
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3::zero, Vector3::forward), d));
    // The box spans z from 9 to 11, and the distance is measured to the face where the ray enters.
    EXPECT_FLOAT_EQ(d, 9.0f);
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 10}, Vector3::back), d));
    EXPECT_EQ(d, 0.0f);  // starts inside
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3::zero, Vector3::back), d));  // box behind
    EXPECT_FALSE(box.IntersectRay(Ray({0, 5, 0}, Vector3::forward), d));   // parallel, outside
    // At slope 0.09 the ray is at y = 0.81 on the front face, under the half-size of 1. At slope
    // 0.2 it is at 1.8 there and passes above.
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 0}, {0, 0.09f, 1})));
    EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 0}, {0, 0.2f, 1})));
}

TEST(RayAndPlane, RaycastForPicking) {
    Ray ray({0, 10, 0}, {0, -5, 5});
    EXPECT_NEAR(ray.direction().magnitude(), 1.0f, 1e-6f);
    // The direction is normalised on construction, so the parameter is a real distance: sqrt(2)
    // along (0, -1, 1) / sqrt(2) moves one unit down and one forward.
    ExpectNear(ray.GetPoint(std::sqrt(2.0f)), {0, 9, 1});
    Plane ground(Vector3::up, Vector3::zero);
    float enter = 0;
    ASSERT_TRUE(ground.Raycast(ray, enter));
    ExpectNear(ray.GetPoint(enter), {0, 0, 10}, 1e-4f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::up), enter));
    // The return value alone does not separate a plane behind the ray from a parallel one; the
    // sign of enter does.
    EXPECT_LT(enter, 0.0f);  // behind the origin
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::right), enter));
    EXPECT_EQ(enter, 0.0f);  // parallel
    // Given a normal and a point. The normal is scaled to unit length, otherwise the distance
    // below would come out as 4 instead of 5 - 3 = 2.
    Plane raised({0, 2, 0}, {0, 3, 0});
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint({5, 5, 5}), 2.0f);
    EXPECT_TRUE(raised.GetSide({0, 4, 0}));
    ExpectNear(raised.ClosestPointOnPlane({1, 7, 1}), {1, 3, 1});
    // Point order sets the side: (0, 0, 1) x (1, 0, 0) = (0, 1, 0), so points running clockwise
    // seen from above give a normal facing up.
    Plane tri({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    ExpectNear(tri.normal, Vector3::up);
}

// ---- scalars -------------------------------------------------------------------------------

TEST(Mathf, Constants) {
    // This is the smallest positive subnormal float, not the gap between 1 and the next float.
    // Code that treats subnormals as zero would fail the next check.
    EXPECT_EQ(Mathf::Epsilon, 1.401298E-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad, 0.017453292f);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_EQ(Mathf::PI, 3.1415927f);
}

TEST(Mathf, ApproximatelyTable) {
    // A tolerance relative to the larger value shrinks to nothing near zero, so the table also
    // covers the fixed floor: 1e-44 is stored as 7 subnormal steps, under the limit of 8.
    struct Case {
        float a, b;
        bool expected;
    } cases[] = {
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.0f + 2e-6f, false},
        {1000.0f, 1000.0009f, true},  // relative tolerance
        {1000.0f, 1000.002f, false},
        {0.0f, 0.0f, true},
        {0.0f, 1e-44f, true},          // below 8 subnormals
        {0.0f, 1e-40f, false},
        {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(Mathf, RepeatPingPongDeltaAngleTables) {
    // Repeat wraps into 0 up to but not including length, for negative input too: -1 with length 3
    // gives 2, where std::fmod would give -1.
    struct {
        float t, length, expected;
    } repeat[] = {{3, 2.5f, 0.5f}, {-1, 3, 2}, {6, 3, 0}, {0, 3, 0}, {-0.5f, 1, 0.5f}};
    for (auto& c : repeat) EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected) << c.t;
    // PingPong has a period of twice the length: with length 2, an input of 3 is already on the
    // way back at 4 - 3 = 1.
    struct {
        float t, length, expected;
    } ping[] = {{0, 2, 0}, {1, 2, 1}, {3, 2, 1}, {4, 2, 0}, {-1, 2, 1}};
    for (auto& c : ping) EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.expected) << c.t;
    // The shortest turn lies above -180 and up to 180. A half turn is always reported as positive,
    // even for -540, while 181 flips to -179.
    struct {
        float current, target, expected;
    } delta[] = {{10, 30, 20}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 181, -179}, {720, 0, 0}, {0, -540, 180}};
    for (auto& c : delta) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected) << c.current << " " << c.target;
    // The result is not wrapped: 350 plus half of 20 is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // On arrival the target is returned as it was given, so 10 and not the equivalent 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(Mathf, RoundingTable) {
    // Ties go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. Floor and ceil
    // go towards minus and plus infinity, which matters for the negative rows.
    struct {
        float in;
        float round;
        int floorInt, ceilInt;
    } cases[] = {
        {0.5f, 0, 0, 1}, {1.5f, 2, 1, 2}, {2.5f, 2, 2, 3}, {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1},
        {-2.5f, -2, -3, -2}, {2.4f, 2, 2, 3}, {2.6f, 3, 2, 3}, {-2.6f, -3, -3, -2}, {7, 7, 7, 7},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.round)) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floorInt) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceilInt) << c.in;
    }
    // Out of range and NaN do not hit undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), std::numeric_limits<int>::min());
}

TEST(Mathf, ClampLerpSignAndMoveTowards) {
    // Sign never returns 0: both zeros count as positive.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends would divide by zero, so the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(10, 10, 15), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    // SmoothDamp keeps its state in this variable through a reference, so the same one must be
    // passed on every step and reset before an unrelated motion.
    float velocity = 0;
    float x = 0;
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 10, velocity, 0.3f, 1.0f / 30.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // Speed limit: one step of 0.1 s at most 2 units/s moves at most 0.2.
    velocity = 0;
    // With six arguments the fifth is the speed limit and the sixth the time step; with five, as
    // above, the fifth is the time step.
    EXPECT_LE(Mathf::SmoothDamp(0, 100, velocity, 0.01f, 2.0f, 0.1f), 0.2f + 1e-5f);
    // Zero time step leaves everything finite.
    velocity = 0;
    EXPECT_TRUE(std::isfinite(Mathf::SmoothDamp(0, 0, velocity, 0.3f, 0.0f)));
    Vector3 v;
    Vector3 p;
    // An infinite speed limit means no limit, which the six-argument form needs in order to reach
    // its time step.
    for (int i = 0; i < 200; ++i) p = Vector3::SmoothDamp(p, {3, 0, 4}, v, 0.3f, Mathf::Infinity, 1.0f / 30.0f);
    ExpectNear(p, {3, 0, 4}, 1e-3f);
}
