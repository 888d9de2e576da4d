/*
 * Tests two random sources: the generator with a visible four-word state, also reached through a
 * shared static stream, and the separate SystemRandom. Pure mapping functions are tested with
 * chosen raw words, which makes their edge cases exact, and drawn values are then checked only for
 * range and coverage. Replay is tested by saving a state, drawing, restoring it and drawing the
 * same kinds of value in the same order, because every draw moves the state on.
 */
#include "engine/lang/random.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

using namespace sys;

namespace {

// Takes the generator by reference, so the caller's state moves on by n draws; calling it twice on
// one generator gives two consecutive stretches of the sequence.
std::vector<std::uint32_t> Draw(RandomGenerator& g, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(g.NextUInt());
    return out;
}

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

}  // namespace

TEST(RandomGenerator, XorshiftStepMatchesTheHandComputedValue) {
    // Pins the algorithm itself: any platform must produce exactly this.
    RandomGenerator g;
    g.SetState({1, 2, 3, 4});
    // Worked by hand: 1 ^ (1 << 11) is 2049, 2049 ^ (2049 >> 8) is 2057, and 4 ^ (4 >> 19) ^ 2057
    // is 2061.
    EXPECT_EQ(g.NextUInt(), 2061u);
    // The words move down by one place and the new draw becomes the last word.
    EXPECT_EQ(g.GetState(), (RandomGenerator::State{2, 3, 4, 2061}));
}

TEST(RandomGenerator, SameSeedSameSequenceOtherSeedOtherSequence) {
    RandomGenerator a(42), b(42), c(43), zero(0);
    auto first = Draw(a, 20);
    EXPECT_EQ(first, Draw(b, 20));
    EXPECT_NE(first, Draw(c, 20));
    auto zeros = Draw(zero, 20);
    EXPECT_NE(zeros, std::vector<std::uint32_t>(20, 0u));  // seed 0 is not a dead state
    // Seeding again must drop the 20 draws already made and start the sequence from its beginning.
    a.InitState(42);
    EXPECT_EQ(first, Draw(a, 20));
}

TEST(RandomGenerator, StateSaveAndRestoreReplays) {
    RandomGenerator g(5);
    // Moves past the seeded state first, so the replay is tested from the middle of a sequence.
    Draw(g, 3);
    RandomGenerator::State saved = g.GetState();
    std::vector<float> values;
    for (int i = 0; i < 10; ++i) values.push_back(g.Range(-3.0f, 3.0f));
    g.SetState(saved);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g.Range(-3.0f, 3.0f), values[i]) << i;
    // An all-zero state would return zeros for ever; it is replaced.
    g.SetState({});
    EXPECT_NE(g.GetState(), RandomGenerator::State{});
    EXPECT_NE(Draw(g, 4), std::vector<std::uint32_t>(4, 0u));
}

TEST(RandomGenerator, IntRangeExcludesMaxAndMirrorsWhenReversed) {
    // The raw word is reduced modulo the span and counted from min, upwards or downwards: -2..2
    // with raw 3 gives -2 + 3 = 1, and 5..2 with raw 2 gives 5 - 2 = 3. Equal ends have a span of
    // 0 and return min. The full int range has a span of 2^32 - 1, which does not fit an int, so
    // raw 0xFFFFFFFF wraps to kIntMin and 0xFFFFFFFE reaches kIntMax - 1.
    struct Case {
        int min, max;
        std::uint32_t raw;
        int expected;
    } cases[] = {
        {0, 3, 0, 0},     {0, 3, 2, 2},          {0, 3, 3, 0},    {0, 3, 0xFFFFFFFFu, 0},
        {5, 5, 12345, 5}, {-2, 2, 3, 1},         {5, 2, 0, 5},    {5, 2, 2, 3},
        {5, 2, 3, 5},     {kIntMin, kIntMax, 0xFFFFFFFFu, kIntMin},
        {kIntMin, kIntMax, 0xFFFFFFFEu, kIntMax - 1},             {kIntMax, kIntMin, 0xFFFFFFFEu, kIntMin + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomGenerator::MapRange(c.min, c.max, c.raw), c.expected) << c.min << ".." << c.max << " raw " << c.raw;

    RandomGenerator g(9);
    std::set<int> seen, seenReversed;
    for (int i = 0; i < 500; ++i) {
        int v = g.Range(0, 3);
        ASSERT_TRUE(v >= 0 && v < 3) << v;
        seen.insert(v);
        // With the ends reversed the first argument is still the included one, so the values are 1
        // to 3 and never 0.
        int r = g.Range(3, 0);
        ASSERT_TRUE(r > 0 && r <= 3) << r;
        seenReversed.insert(r);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(seenReversed, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(g.Range(7, 7), 7);
}

TEST(RandomGenerator, FloatRangeReachesBothEnds) {
    EXPECT_EQ(RandomGenerator::ToUnitInclusive(0), 0.0f);
    // Only the low 23 bits count: 0x7FFFFF has all of them set and gives 1, while 0x800000 has
    // none of them and gives 0.
    EXPECT_EQ(RandomGenerator::ToUnitInclusive(0x7FFFFFu), 1.0f);
    EXPECT_EQ(RandomGenerator::ToUnitInclusive(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(RandomGenerator::ToUnitInclusive(0x800000u), 0.0f);
    EXPECT_LT(RandomGenerator::ToUnitInclusive(0x7FFFFEu), 1.0f);
    struct Case {
        float min, max, unit, expected;
    } cases[] = {
        {0.1f, 0.7f, 1.0f, 0.7f},  // exact top despite rounding
        {0.1f, 0.7f, 0.0f, 0.1f},
        {-1.0f, 1.0f, 0.5f, 0.0f},
        {5.0f, 2.0f, 1.0f, 2.0f},  // reversed ends
        {5.0f, 2.0f, 0.0f, 5.0f},
        {3.0f, 3.0f, 0.4f, 3.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(RandomGenerator::MapRange(c.min, c.max, c.unit), c.expected);
    // Values near the top never step past the end through rounding.
    for (std::uint32_t raw = 0x7FFF00u; raw <= 0x7FFFFFu; ++raw) {
        float v = RandomGenerator::MapRange(0.1f, 0.7f, RandomGenerator::ToUnitInclusive(raw));
        ASSERT_LE(v, 0.7f);
        ASSERT_GE(v, 0.1f);
    }
}

TEST(RandomGenerator, GeometricDrawsStayInsideTheirShapes) {
    RandomGenerator g(1234);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(g.insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(g.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(g.insideUnitCircle().sqrMagnitude(), 1.0f + 1e-5f);
        Quaternion q = g.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        float v = g.value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
    }
}

TEST(Random, SharedStreamFollowsInitStateAndState) {
    Random::InitState(77);
    // A generator of its own with the same seed shows what the shared stream should return, as
    // long as both are asked for the same draws in the same order.
    RandomGenerator reference(77);
    EXPECT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));
    EXPECT_EQ(Random::value(), reference.value());
    RandomGenerator::State saved = Random::GetState();
    Vector3 a = Random::insideUnitSphere();
    float b = Random::Range(-1.0f, 1.0f);
    Random::SetState(saved);
    EXPECT_EQ(Random::insideUnitSphere(), a);
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), b);
}

TEST(SystemRandom, SeededSequencesAndRanges) {
    // The negative seed must lead to another sequence than its positive twin, so the sign may not
    // be dropped.
    SystemRandom a(2024), b(2024), c(-2024);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 10; ++i) {
        sa.push_back(a.Next());
        sb.push_back(b.Next());
        sc.push_back(c.Next());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    SystemRandom r(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int n = r.Next();
        ASSERT_TRUE(n >= 0 && n < kIntMax);
        int m = r.Next(4);
        ASSERT_TRUE(m >= 0 && m < 4);
        seen.insert(m);
        int k = r.Next(-3, 2);
        ASSERT_TRUE(k >= -3 && k < 2);
        // The distance between these bounds is 2^32 - 1, more than an int can hold; the upper
        // bound stays excluded even here.
        int full = r.Next(kIntMin, kIntMax);
        ASSERT_LT(full, kIntMax);
        double d = r.NextDouble();
        ASSERT_TRUE(d >= 0.0 && d < 1.0);
    }
    EXPECT_EQ(seen.size(), 4u);
    // A bound of 0 and a pair of equal bounds leave no room for a choice, yet they return the
    // lower bound instead of raising an error.
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(5, 5), 5);
}

TEST(SystemRandom, BadBoundsNameTheirParameter) {
    SystemRandom r(3);
    try {
        r.Next(-1);
        // Reached only when the call above returned normally; FAIL records the failure and leaves
        // the test function.
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "maxValue");
    }
    try {
        r.Next(5, 4);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "minValue");
    }
}
