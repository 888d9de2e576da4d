/*
 * Draws numbers, points and rotations from a four-word shift-and-xor state, and offers the same
 * draws on one process-wide generator behind a mutex. Those results all start at NextUInt, so the
 * order and number of draws inside a method are part of a replayable sequence. The 64-bit
 * generator at the end has its own state and takes no lock, so threads sharing an instance must
 * serialise their calls.
 */
#include "engine/lang/random.hpp"

#include <mutex>
#include <random>

namespace sys {

void RandomGenerator::InitState(std::uint32_t seed) {
    // Knuth's multiplicative spread of one word into four; never all zero.
    std::uint32_t s[4];
    s[0] = seed;
    for (std::uint32_t i = 1; i < 4; ++i) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
    state_ = {s[0], s[1], s[2], s[3]};
}

void RandomGenerator::SetState(const State& s) {
    if (s == State{}) {
        InitState(0);
        return;
    }
    state_ = s;
}

std::uint32_t RandomGenerator::NextUInt() {
    // s0 must be mixed into t before the words move down one place; the last step still reads the
    // old s3, which s2 has just copied.
    std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float RandomGenerator::ToUnitInclusive(std::uint32_t raw) {
    return static_cast<float>(raw & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::MapRange(float min, float max, float unit) {
    // min + (max - min) can round to a neighbour of max, so unit 1 returns max itself.
    if (unit >= 1.0f) return max;
    float r = min + (max - min) * unit;
    // Rounding must not step outside the ends.
    float lo = Mathf::Min(min, max), hi = Mathf::Max(min, max);
    return Mathf::Clamp(r, lo, hi);
}

int RandomGenerator::MapRange(int min, int max, std::uint32_t raw) {
    // Equal ends would make the span zero and the remainder undefined. Through Range a word has
    // already been drawn by then, so the sequence still advances.
    if (min == max) return min;
    if (min < max) {
        // Subtracts in 64 bits because the full int range spans 4294967295. With min 3, max 7 and
        // raw 10 the span is 4, 10 % 4 is 2 and the result is 5.
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(raw % span));
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    // Counts down from min: 7, 3 and raw 10 give 7 - 2 = 5, and max itself is never reached.
    return static_cast<int>(static_cast<std::int64_t>(min) - static_cast<std::int64_t>(raw % span));
}

Vector3 RandomGenerator::onUnitSphere() {
    // A uniform height gives equal areas of the sphere equal chances. z is drawn before phi;
    // swapping them changes replayed results.
    float z = Range(-1.0f, 1.0f);
    float phi = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 RandomGenerator::insideUnitSphere() {
    Vector3 dir = onUnitSphere();
    // Volume grows with the cube of the radius, so the cube root evens out the density: a draw of
    // 0.125 becomes radius 0.5.
    return dir * std::cbrt(value());
}

Vector2 RandomGenerator::insideUnitCircle() {
    float phi = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(value());
    return {r * std::cos(phi), r * std::sin(phi)};
}

Quaternion RandomGenerator::rotation() {
    // Shoemake's uniform rotation from three uniforms.
    float u1 = value();
    float u2 = Range(0.0f, 2.0f * Mathf::PI);
    float u3 = Range(0.0f, 2.0f * Mathf::PI);
    float a = std::sqrt(Mathf::Max(0.0f, 1.0f - u1));
    float b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

namespace {

std::uint32_t UnpredictableSeed() {
    std::random_device device;
    return device();
}

struct Shared {
    std::mutex mutex;
    RandomGenerator generator{UnpredictableSeed()};
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}

template <typename F>
auto WithShared(F&& f) {
    // The lock is held for the whole of f, so the three draws of a rotation stay together. f must
    // not call Random again, as std::mutex is not recursive.
    Shared& s = TheShared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return f(s.generator);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    WithShared([&](RandomGenerator& g) {
        g.InitState(seed);
        return 0;
    });
}
RandomGenerator::State Random::GetState() {
    return WithShared([](RandomGenerator& g) { return g.GetState(); });
}
void Random::SetState(const RandomGenerator::State& s) {
    WithShared([&](RandomGenerator& g) {
        g.SetState(s);
        return 0;
    });
}
float Random::value() {
    return WithShared([](RandomGenerator& g) { return g.value(); });
}
float Random::Range(float min, float max) {
    return WithShared([&](RandomGenerator& g) { return g.Range(min, max); });
}
int Random::Range(int min, int max) {
    return WithShared([&](RandomGenerator& g) { return g.Range(min, max); });
}
Vector3 Random::insideUnitSphere() {
    return WithShared([](RandomGenerator& g) { return g.insideUnitSphere(); });
}
Vector3 Random::onUnitSphere() {
    return WithShared([](RandomGenerator& g) { return g.onUnitSphere(); });
}
Vector2 Random::insideUnitCircle() {
    return WithShared([](RandomGenerator& g) { return g.insideUnitCircle(); });
}
Quaternion Random::rotation() {
    return WithShared([](RandomGenerator& g) { return g.rotation(); });
}

SystemRandom::SystemRandom() : state_(0) {
    std::random_device device;
    state_ = (static_cast<std::uint64_t>(device()) << 32) | device();
}

std::uint64_t SystemRandom::NextUInt64() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SystemRandom::Next() {
    // 31 bits; the one value 2147483647 is drawn again so the top stays exclusive.
    for (;;) {
        auto r = static_cast<std::uint32_t>(NextUInt64() >> 33);
        if (r != 0x7FFFFFFFu) return static_cast<int>(r);
    }
}

int SystemRandom::Next(int maxValue) {
    if (maxValue < 0) throw ArgumentOutOfRangeException("maxValue");
    return Next(0, maxValue);
}

int SystemRandom::Next(int minValue, int maxValue) {
    if (minValue > maxValue) throw ArgumentOutOfRangeException("minValue");
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
    // Returns without a draw, so an empty range leaves the sequence where it was.
    if (span == 0) return minValue;
    return static_cast<int>(static_cast<std::int64_t>(minValue) + static_cast<std::int64_t>(NextUInt64() % span));
}

double SystemRandom::NextDouble() {
    // Keeps 53 bits, as many as a double holds, and scales by 2^-53, so the largest result is 1 -
    // 2^-53.
    return static_cast<double>(NextUInt64() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace sys
