/*
 * Sends single rays at RayBox, RaySphere and RayCapsule and compares the distance, point and
 * normal they write to a RayHitResult. One loop runs a table of cases against three fixed shapes,
 * choosing the function by the case's shape; two further tests cover a turned box and shapes of
 * zero size. No scene or runtime is involved, as pose and size are passed as plain arguments.
 */
#include "engine/physics/ray_shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/near.hpp"

namespace engine::physics_detail {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The label is streamed because a failure is reported on this line, whichever comparison called
// it.
void ExpectNear(V3 got, V3 want, const char* what) { EXPECT_TRUE(test_support::Near(got, want)) << what; }

// A quarter turn about y: local +x becomes world -z, local +z becomes world +x.
const Q4 kQuarterY{0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)};

enum class Shape { Box, Sphere, Capsule };

// For a miss only the return value is checked, so such rows leave distance, point and normal at
// zero.
struct Case {
    const char* name;
    Shape shape;
    V3 origin, direction;
    float maxDistance;
    bool hits;
    float distance;
    V3 point, normal;
};

// Box: centre (0,0,10), half extents (1,2,3). Sphere: centre (0,0,10), radius 2.
// Capsule: segment (0,-1,10)-(0,1,10), radius 0.5.
const Case kCases[] = {
    {"box front face", Shape::Box, {0, 0, 0}, {0, 0, 1}, kInf, true, 7, {0, 0, 7}, {0, 0, -1}},
    {"box side face from +x", Shape::Box, {5, 1, 10}, {-1, 0, 0}, kInf, true, 4, {1, 1, 10}, {1, 0, 0}},
    {"box top from above", Shape::Box, {0.5f, 9, 11}, {0, -1, 0}, kInf, true, 7, {0.5f, 2, 11}, {0, 1, 0}},
    {"box missed beside", Shape::Box, {1.5f, 0, 0}, {0, 0, 1}, kInf, false, 0, {}, {}},
    {"box beyond max distance", Shape::Box, {0, 0, 0}, {0, 0, 1}, 6.5f, false, 0, {}, {}},
    {"box just within max distance", Shape::Box, {0, 0, 0}, {0, 0, 1}, 7.0f, true, 7, {0, 0, 7}, {0, 0, -1}},
    {"box behind the ray", Shape::Box, {0, 0, 20}, {0, 0, 1}, kInf, false, 0, {}, {}},
    {"ray from inside a box", Shape::Box, {0, 0, 10}, {0, 0, 1}, kInf, false, 0, {}, {}},
    {"ray from a box's surface outwards", Shape::Box, {0, 0, 13}, {0, 0, 1}, kInf, false, 0, {}, {}},
    {"sphere head on", Shape::Sphere, {0, 0, 0}, {0, 0, 1}, kInf, true, 8, {0, 0, 8}, {0, 0, -1}},
    {"sphere from the side", Shape::Sphere, {0, -10, 10}, {0, 1, 0}, kInf, true, 8, {0, -2, 10}, {0, -1, 0}},
    {"sphere grazed off centre", Shape::Sphere, {1, 0, 0}, {0, 0, 1}, kInf, true, 10 - std::sqrt(3.0f),
     {1, 0, 10 - std::sqrt(3.0f)}, {0.5f, 0, -std::sqrt(3.0f) / 2}},
    {"sphere missed", Shape::Sphere, {2.5f, 0, 0}, {0, 0, 1}, kInf, false, 0, {}, {}},
    {"ray from inside a sphere", Shape::Sphere, {0, 0, 10.5f}, {1, 0, 0}, kInf, false, 0, {}, {}},
    {"capsule side", Shape::Capsule, {0, 0.5f, 0}, {0, 0, 1}, kInf, true, 9.5f, {0, 0.5f, 9.5f}, {0, 0, -1}},
    {"capsule top cap", Shape::Capsule, {0, 5, 10}, {0, -1, 0}, kInf, true, 3.5f, {0, 1.5f, 10}, {0, 1, 0}},
    {"capsule cap off the axis", Shape::Capsule, {0, 1.3f, 0}, {0, 0, 1}, kInf, true, 10 - 0.4f,
     {0, 1.3f, 9.6f}, {0, 0.6f, -0.8f}},
    {"capsule missed above the cap", Shape::Capsule, {0, 1.6f, 0}, {0, 0, 1}, kInf, false, 0, {}, {}},
    {"ray from inside a capsule", Shape::Capsule, {0, 0.9f, 10}, {0, 0, 1}, kInf, false, 0, {}, {}},
};

// Two rows need a square root. The sphere grazed at x 1 is met sqrt(4 - 1) before its centre, at
// about 8.27, with normal x 1 / 2. The capsule hit at y 1.3 is 0.3 above its cap's centre, so it
// is met sqrt(0.25 - 0.09) = 0.4 early, at 9.6, with normal (0, 0.3 / 0.5, -0.4 / 0.5).
TEST(RayShapes, HitPointsNormalsAndDistances) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RayHitResult hit;
        bool got = false;
        switch (c.shape) {
            case Shape::Box:
                // The empty braces make a default Q4, which has to mean no rotation for the
                // table's numbers to hold. The last size is half extents, so the box spans z 7 to
                // 13.
                got = RayBox(c.origin, c.direction, c.maxDistance, {0, 0, 10}, {}, {1, 2, 3}, hit);
                break;
            case Shape::Sphere: got = RaySphere(c.origin, c.direction, c.maxDistance, {0, 0, 10}, 2, hit); break;
            case Shape::Capsule:
                // Takes the ends of the inner segment, not the total height: with radius 0.5 the
                // tips are at y -1.5 and 1.5.
                got = RayCapsule(c.origin, c.direction, c.maxDistance, {0, -1, 10}, {0, 1, 10}, 0.5f, hit);
                break;
        }
        // A wrong answer ends the whole test, so the rows after it are not run.
        ASSERT_EQ(got, c.hits);
        if (!got) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.point, c.point, "point");
        ExpectNear(hit.normal, c.normal, "normal");
    }
}

TEST(RayShapes, RotatedBoxUsesItsOwnAxes) {
    // Half extents (1, 2, 3) turned a quarter about y: 3 along world x, 1 along world z.
    RayHitResult hit;
    // The extent along z is now 1, giving 10 - 1 = 9; without the turn it would be 7.
    ASSERT_TRUE(RayBox({0, 0, 0}, {0, 0, 1}, kInf, {0, 0, 10}, kQuarterY, {1, 2, 3}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1}, "normal");
    // The extent along x is now 3, giving 10 - 3 = 7; without the turn it would be 9.
    ASSERT_TRUE(RayBox({10, 0, 10}, {-1, 0, 0}, kInf, {0, 0, 10}, kQuarterY, {1, 2, 3}, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    ExpectNear(hit.normal, {1, 0, 0}, "normal");
}

TEST(RayShapes, DegenerateShapesAreNeverHit) {
    RayHitResult hit;
    // The ray runs straight through the centre, so it is the zero radius alone that makes this a
    // miss. The same holds for the capsule below.
    EXPECT_FALSE(RaySphere({0, 0, 0}, {0, 0, 1}, kInf, {0, 0, 10}, 0.0f, hit));
    EXPECT_FALSE(RayCapsule({0, 0, 0}, {0, 0, 1}, kInf, {0, 0, 10}, {0, 1, 10}, 0.0f, hit));
    // A capsule of zero length is a sphere.
    ASSERT_TRUE(RayCapsule({0, 0, 0}, {0, 0, 1}, kInf, {0, 0, 10}, {0, 0, 10}, 1.0f, hit));
    // Only the radius has to be above zero: equal end points still give a hit at 10 - 1 = 9.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::physics_detail
