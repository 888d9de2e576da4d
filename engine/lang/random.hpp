#pragma once
// Seeded pseudo-random numbers with the same results on every compiler and platform: the
// algorithms are written out here, the standard library's distributions are never used.
//
// RandomGenerator: xorshift128 over 32-bit words. One instance is one independent stream (a
//   replayable game keeps its own). Random is the process-wide shared stream behind static calls.
// SystemRandom: the runtime's general-purpose generator (Next / NextDouble), splitmix64 here.
#include <cstdint>

#include "engine/lang/maths.hpp"

namespace sys {

class RandomGenerator {
public:
    // The whole generator state; copy it out and back in to replay a sequence.
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    explicit RandomGenerator(std::uint32_t seed = 0) { InitState(seed); }

    // Same seed, same sequence. Every seed (0 too) gives a non-zero state.
    void InitState(std::uint32_t seed);
    State GetState() const { return state_; }
    // An all-zero state would repeat zeros for ever; it is replaced by the state of seed 0.
    void SetState(const State& s);

    // Next raw 32-bit word.
    std::uint32_t NextUInt();

    // In [0, 1], both ends included.
    float value() { return ToUnitInclusive(NextUInt()); }
    // Between min and max, both ends included (either order).
    float Range(float min, float max) { return MapRange(min, max, value()); }
    // min <= result < max. min == max gives min. max < min mirrors the rule: max < result <= min.
    int Range(int min, int max) { return MapRange(min, max, NextUInt()); }

    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();
    // Uniformly distributed rotation.
    Quaternion rotation();

    // The mappings from raw words, exposed so that their extreme inputs can be checked.
    // Uses the low 23 bits: 0 gives 0.0f, 0x7FFFFF gives exactly 1.0f.
    static float ToUnitInclusive(std::uint32_t raw);
    static float MapRange(float min, float max, float unit);
    static int MapRange(int min, int max, std::uint32_t raw);

private:
    State state_;
};

// The process-wide stream. Seeded unpredictably at start-up until InitState is called. Calls are
// serialised, so a stray worker-thread call is safe (though its place in the sequence is not).
class Random {
public:
    Random() = delete;

    static void InitState(std::uint32_t seed);
    static RandomGenerator::State GetState();
    static void SetState(const RandomGenerator::State& s);

    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
};

// Mirrors the runtime's System.Random contract: Next() in [0, 2147483647), Next(max) in [0, max),
// Next(min, max) in [min, max) (min when equal), NextDouble() in [0, 1). The numbers come from
// splitmix64 over the seed; they are not the runtime's own sequence.
class SystemRandom {
public:
    // Unpredictable seed, like the runtime's parameterless constructor.
    SystemRandom();
    explicit SystemRandom(int seed) : state_(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))) {}

    int Next();
    // ArgumentOutOfRangeException("maxValue") when maxValue < 0.
    int Next(int maxValue);
    // ArgumentOutOfRangeException("minValue") when minValue > maxValue.
    int Next(int minValue, int maxValue);
    double NextDouble();

    // The splitmix64 step, exposed for the mapping tests.
    std::uint64_t NextUInt64();

private:
    std::uint64_t state_;
};

}  // namespace sys
