/*
 * Pins the noise function by exact bit patterns, by its answer for lattice points and coordinates
 * that are not finite, and by its behaviour over a dense grid of samples. The pinned values catch
 * a change in the arithmetic itself, while the grid test would accept another noise of the same
 * general shape. The tests share no state, so they can run in any order.
 */
#include "engine/lang/noise.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace sys;

namespace {

// Copies the storage instead of converting the number, so a comparison sees the representation:
// 0.0f and -0.0f differ here although == calls them equal.
std::uint32_t Bits(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

}  // namespace

TEST(PerlinNoise, PinnedValuesAreExactOnEveryCompiler) {
    // Every result is a multiple of 2^-17, so these literals are exact: any change of the
    // algorithm or any floating-point contraction shows as a different bit pattern.
    struct Case {
        float x, y, value;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.25f},
        {1.25f, 3.75f, 0.55004119873046875f},
        {-7.3f, 12.9f, 0.651336669921875f},
        {100.01f, -0.4f, 0.2716522216796875f},
        {255.9f, 0.001f, 0.5461883544921875f},
    };
    for (const Case& c : cases) EXPECT_EQ(Bits(PerlinNoise(c.x, c.y)), Bits(c.value)) << c.x << ", " << c.y;
}

TEST(PerlinNoise, LatticePointsAndBadCoordinatesGiveOneHalf) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1e9f is a whole number that a float holds exactly, so it counts as a lattice point although
    // it is far out.
    const float points[][2] = {{0, 0}, {3, -4}, {-256, 17}, {1e9f, 2}, {nan, 0.3f}, {0.3f, inf}, {-inf, -inf}};
    for (const auto& p : points) EXPECT_EQ(PerlinNoise(p[0], p[1]), 0.5f) << p[0] << ", " << p[1];
}

TEST(PerlinNoise, StaysInsideZeroToOneVariesSmoothlyAndRepeatsEvery256) {
    float lowest = 1.0f, highest = 0.0f, largestStep = 0.0f;
    for (int i = 0; i < 400; ++i) {
        for (int j = 0; j < 400; ++j) {
            float x = -10.0f + static_cast<float>(i) * 0.05f, y = -10.0f + static_cast<float>(j) * 0.05f;
            float v = PerlinNoise(x, y);
            lowest = std::fmin(lowest, v);
            highest = std::fmax(highest, v);
            // A second sample 0.01 further along x bounds the slope: the limit of 0.05 below
            // allows at most five units of change per unit of x.
            largestStep = std::fmax(largestStep, std::fabs(PerlinNoise(x + 0.01f, y) - v));
            if (i % 40 == 0 && j % 40 == 0) {
                EXPECT_EQ(PerlinNoise(x + 256.0f, y - 512.0f), v) << x << ", " << y;
            }
        }
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.25f);  // it really sways, not a constant
    EXPECT_GT(highest, 0.75f);
    EXPECT_LT(largestStep, 0.05f);  // no jumps at cell borders
}
