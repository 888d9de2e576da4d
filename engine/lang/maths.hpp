/*
 * Defines small value types that build on one another, from scalars to vectors, then quaternions
 * and matrices, then shapes. Mathf supplies the clamping, tolerances and angle factors used by the
 * rest; matrices take Vector4 columns, Color borrows the comparison of Vector4, and Bounds and
 * Plane both test against a Ray. Named constants are declared inside each type and defined after
 * it, because a type is incomplete within its own body. A bad index passed to a checked accessor
 * throws, whereas many degenerate calculations return a zero, an identity or another fixed value
 * that callers can test for.
 */
#pragma once
// The engine's value maths: scalar helpers, 2/3/4-vectors, quaternions, 4x4 matrices, colours,
// rectangles, boxes, rays and planes. Left-handed, y up: x right, y up, z forward. Angles in the
// public API are degrees unless a name says radians. Everything is single precision like the
// engine's; a few internals widen to double where float loses too much (Euler extraction).
// Conventions are written up in docs/lang-maths.md.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/lang/errors.hpp"

namespace sys {

// ---------------------------------------------------------------------------------------------
// Scalar helpers
// ---------------------------------------------------------------------------------------------
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // Multiplying by this turns degrees into radians; 180 gives PI. Rad2Deg is its reciprocal,
    // about 57.3.
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a subnormal), as the engine defined it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // These wrappers pass straight through to the standard library, so angles here are radians and
    // input outside a function's domain, such as Asin(2), gives NaN.
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Abs(float f) { return std::fabs(f); }
    // Holds for values above INT_MIN, whose negation does not fit an int.
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    // Change of base: Log(8, 2) is ln 8 / ln 2 = 3.
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }

    // A comparison with NaN is false, so the second argument is returned: Min(NaN, 1) is 1 but
    // Min(1, NaN) is NaN. Max behaves the same way.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    // Zero counts as positive, as the engine had it (NaN gives -1).
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves round to the even neighbour (banker's rounding), independent of the FPU mode.
    static float Round(float f) {
        // floor makes diff the distance above the lower neighbour for negative input too: -2.5
        // gives r = -3 and diff = 0.5.
        float r = std::floor(f);
        float diff = f - r;
        if (diff > 0.5f) return r + 1.0f;
        if (diff < 0.5f) return r;
        // Reached on an exact half, where the even neighbour wins: 2.5 gives 2, 3.5 gives 4 and
        // -2.5 gives -2. Infinities also arrive here, since their diff is NaN, and come back
        // unchanged.
        return std::fmod(r, 2.0f) == 0.0f ? r : r + 1.0f;
    }
    // Floors before converting, so -1.5 gives -2, where a plain cast would cut it to -1. The
    // conversion shared by these three handles values that do not fit an int.
    static int FloorToInt(float f) { return ToIntSaturating(Floor(f)); }
    static int CeilToInt(float f) { return ToIntSaturating(Ceil(f)); }
    static int RoundToInt(float f) { return ToIntSaturating(Round(f)); }

    // The lower bound is tested first, so with crossed bounds Clamp(5, 10, 0) returns 10. NaN
    // fails both tests and passes through.
    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // t outside 0..1 stops at an end, so Lerp(10, 20, 1.5) is 20, while LerpUnclamped goes on to
    // 25.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Undoes Lerp: InverseLerp(10, 20, 15) is 0.5, and the endpoints may be given in falling
    // order. Equal endpoints return 0 instead of dividing by zero.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // t wrapped into [0, length]; negative t wraps from the top.
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    // Folds a sawtooth of twice the length into a triangle wave. With length 5, t = 7 stays 7
    // after Repeat and gives 5 - |7 - 5| = 3.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // Repeat first brings the difference into 0..360, and the next line turns the long way
        // round into the short one: 350 to 10 is -340, which wraps to 20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
        return a + delta * Clamp01(t);
    }
    // Lands exactly on the target once it is within reach, so repeated calls settle without
    // jitter. A negative maxDelta moves away from the target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        // Returns the caller's own target value, not current + delta, which could differ from it
        // by whole turns.
        if (-maxDelta < delta && delta < maxDelta) return target;
        // The goal is current + delta, so the move follows the short way round: 350 towards 10 by
        // 5 gives 355.
        return MoveTowards(current, current + delta, maxDelta);
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t^2 - 2t^3 has zero slope at both ends. From 0 to 10, t = 0.25 becomes
        // 0.15625 and gives 1.5625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target. The frame time is a parameter: this layer has no
    // clock of its own.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        // Keeps the division for omega away from zero and negative times.
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        // Saved because target is overwritten below with the limited goal, while the overshoot
        // test needs the real one.
        float originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        // Worked step from 0 to 10 at rest, smoothTime 1, deltaTime 0.1, no speed limit: omega =
        // 2, x = 0.2, exp = 0.819, change = -10 and temp = -2. The new velocity is 4 * 0.819 =
        // 3.28 and the output is 10 - 12 * 0.819 = 0.17.
        float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // Never overshoot the original target.
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            // Taken when the output is above a target that lay above, or not above a target that
            // lay at or below the start. Output is set first, so the velocity comes out as zero.
            output = originalTo;
            currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
        }
        return output;
    }
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime) {
        // An infinite speed makes the allowed offset infinite too, so the clamp has no effect.
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }

    // Relative tolerance of one part in a million, never tighter than a few subnormals.
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger value: around 1000 it is about 0.001. Next to zero
        // only a few subnormal steps are allowed, so this is no general test for small numbers.
        // The comparison is strict, and equal infinities fail it because their difference is NaN.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Float to int without undefined behaviour: NaN and out-of-range values give INT_MIN, which
    // is what the engine's x86 conversion produced.
    static int ToIntSaturating(float f) {
        // Written as a negated range so that NaN, which fails both comparisons, is caught as well.
        // The upper limit is excluded because 2147483648 is exact as a float but one more than the
        // largest int.
        if (!(f >= -2147483648.0f && f < 2147483648.0f)) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
};


// ---------------------------------------------------------------------------------------------
// Vectors
// ---------------------------------------------------------------------------------------------
// Squared distance below which two vectors are the same (the float just under 1e-10).
inline constexpr float kVectorEqualitySqrDistance = 9.99999944e-11f;
// Vectors this long or shorter normalise to zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;

// Vector2 names both types in its constructors before either is defined.
struct Vector3;
struct Vector4;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit because components are dropped. The body must wait until the source type is
    // complete, so it stands after Vector4.
    explicit constexpr Vector2(const Vector3& v);
    explicit constexpr Vector2(const Vector4& v);

    // Left without values here, because an object of the type cannot be built until the struct is
    // complete.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    // Returns a reference, so v[0] = 1 writes to x; an index outside the range throws and changes
    // nothing.
    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            default: throw IndexOutOfRangeException("Invalid Vector2 index!");
        }
    }
    // Casting away const only reuses the switch above; the value is read and returned as a copy,
    // so the object is not modified.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    constexpr Vector2 operator+(const Vector2& b) const { return {x + b.x, y + b.y}; }
    constexpr Vector2 operator-(const Vector2& b) const { return {x - b.x, y - b.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float d) const { return {x * d, y * d}; }
    constexpr Vector2 operator/(float d) const { return {x / d, y / d}; }
    // Allows the scalar on the left, as in 2.0f * v.
    friend constexpr Vector2 operator*(float d, const Vector2& v) { return v * d; }
    Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Component-wise product, as the engine's vector-by-vector operators.
    constexpr Vector2 operator*(const Vector2& b) const { return {x * b.x, y * b.y}; }
    constexpr Vector2 operator/(const Vector2& b) const { return {x / b.x, y / b.y}; }

    // A nearness test: points less than about 1e-5 apart are equal. It is therefore not
    // transitive, since a may match b and b match c while a and c lie too far apart.
    constexpr bool operator==(const Vector2& b) const {
        float dx = x - b.x, dy = y - b.y;
        return dx * dx + dy * dy < kVectorEqualitySqrDistance;
    }
    constexpr bool operator!=(const Vector2& b) const { return !(*this == b); }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const { return Normalize(*this); }
    // Changes this vector in place; normalized() and the static overload with an argument leave
    // their input alone and return the result.
    void Normalize() { *this = Normalize(*this); }
    void Set(float nx, float ny) { x = nx; y = ny; }

    static Vector2 Normalize(const Vector2& v) {
        float mag = v.magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). Testing for greater-than also sends a NaN
        // length to the zero vector.
        return mag > kNormalizeEpsilon ? v / mag : Vector2{};
    }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static float Magnitude(const Vector2& v) { return v.magnitude(); }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        // Clamping t here keeps the result on the segment between a and b.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 to = target - current;
        float sqDist = to.sqrMagnitude();
        // Comparing squares saves the root when the target is in reach. Squaring would hide a
        // negative step, so the sign is tested first and such a step moves away from the target.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqDist);
        // to / dist is the unit direction: from (0, 0) towards (3, 4) by 1 gives (0.6, 0.8). dist
        // is not zero here, as that case has returned.
        return current + to / dist * maxDistanceDelta;
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Rescales and keeps the direction: (6, 8) with limit 5 has squared length 100 > 25 and
        // becomes (3, 4).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        // One root of the product of the squared lengths replaces two separate roots.
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding may carry the cosine slightly beyond 1 for parallel vectors, where acos would
        // give NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when 'to' lies counter-clockwise of 'from' (x towards y).
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the 2D cross product. It is zero for parallel vectors and Sign(0) is
        // 1, so exactly opposite directions give +180.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        // Expects a unit normal, since it is not normalised here. Direction (1, -1) against normal
        // (0, 1) gives factor 2 and the result (1, 1).
        float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y};
    }
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(const Vector2& d) { return {-d.y, d.x}; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Widening from a 2-vector is implicit (z = 0), as the engine allowed.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)
    // w is dropped, not divided by; a projected point needs the divide done in
    // Matrix4x4::MultiplyPoint.
    explicit constexpr Vector3(const Vector4& v);

    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity,
        negativeInfinity;

    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw IndexOutOfRangeException("Invalid Vector3 index!");
        }
    }
    // Lets loops run over the axes, as Bounds::IntersectRay does with the origin and direction of
    // a ray.
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    constexpr Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float d) const { return {x * d, y * d, z * d}; }
    constexpr Vector3 operator/(float d) const { return {x / d, y / d, z / d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& v) { return v * d; }
    Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }

    constexpr bool operator==(const Vector3& b) const {
        float dx = x - b.x, dy = y - b.y, dz = z - b.z;
        // A difference of equal infinities is NaN and fails the comparison, so positiveInfinity is
        // not equal to itself under this operator.
        return dx * dx + dy * dy + dz * dz < kVectorEqualitySqrDistance;
    }
    constexpr bool operator!=(const Vector3& b) const { return !(*this == b); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }
    // Bit-pattern hash of the components, mixed the engine's way.
    int GetHashCode() const;

    static Vector3 Normalize(const Vector3& v) {
        float mag = v.magnitude();
        // The short case must stay an exact zero: LookRotation, AngleAxis, FromToRotation and
        // Matrix4x4::rotation detect a missing direction by comparing the squared length with 0.
        return mag > kNormalizeEpsilon ? v / mag : Vector3{};
    }
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual component formula; with the left-handed axes Cross(right, up) is forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Spherical interpolation of direction with the lengths blended linearly.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t beyond 0..1 goes on turning past the ends and extends the length on the same straight
    // line.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 to = target - current;
        float sqDist = to.sqrMagnitude();
        // The zero test comes first so that a target already reached is returned whatever the
        // step, and the division below has a nonzero length.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqDist);
        return current + to / dist * maxDistanceDelta;
    }
    // The caller owns currentVelocity and must keep it from one step to the next, usually starting
    // at zero; resetting it between steps would lose the smooth motion.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Multiplies this vector in place, while the static overload returns a new one.
    void Scale(const Vector3& s) { x *= s.x; y *= s.y; z *= s.z; }
    // Works on each component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give
    // (1, 3, 0). Bounds uses this pair to find its corners.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // An infinite maxLength squares to infinity, which no squared length exceeds, so v is
        // returned as it is.
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Sign from which side of the axis the turn goes (clockwise seen from the axis' tip is
    // positive in this left-handed system).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Turning from right to up about forward gives +90, since their cross product points along
        // the axis. A zero cross product counts as positive, so the result is never -180 for exact
        // opposites.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = Dot(onNormal, onNormal);
        // Epsilon is the smallest positive float, so this catches just a squared length of zero.
        if (sq < Mathf::Epsilon) return {};
        // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
        // gives 6 / 4 = 1.5 and so (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        float sq = Dot(planeNormal, planeNormal);
        // Without a normal there is no plane to flatten onto, so v stays whole, whereas Project
        // returns zero in the same case.
        if (sq < Mathf::Epsilon) return v;
        // Removes the part along the normal: (3, 4, 0) with normal (0, 2, 0) loses (0, 4, 0) and
        // leaves (3, 0, 0).
        return v - planeNormal * (Dot(v, planeNormal) / sq);
    }
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // The normal must have unit length; a longer one would overstate the reflected part.
        return normal * (-2.0f * Dot(normal, direction)) + direction;
    }
};

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Under a matrix product, w = 0 leaves translation out and w = 1 applies it, so the value that
    // widening leaves here makes a Vector3 act as a direction.
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // Widening is implicit (missing components 0), as the engine allowed.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}  // NOLINT

    static const Vector4 zero, one, positiveInfinity, negativeInfinity;

    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRangeException("Invalid Vector4 index!");
        }
    }
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    constexpr Vector4 operator+(const Vector4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    constexpr Vector4 operator-(const Vector4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float d) const { return {x * d, y * d, z * d, w * d}; }
    constexpr Vector4 operator/(float d) const { return {x / d, y / d, z / d, w / d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& v) { return v * d; }
    Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }

    constexpr bool operator==(const Vector4& b) const {
        float dx = x - b.x, dy = y - b.y, dz = z - b.z, dw = w - b.w;
        // Colours are compared here too. One 8-bit step, 1 / 255, squares to about 1.5e-5, far
        // above the limit, so neighbouring shades stay distinct.
        return dx * dx + dy * dy + dz * dz + dw * dw < kVectorEqualitySqrDistance;
    }
    constexpr bool operator!=(const Vector4& b) const { return !(*this == b); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }

    static Vector4 Normalize(const Vector4& v) {
        // The length includes w, so this is a 4D normalisation and not the divide by w of a
        // projected point.
        float mag = v.magnitude();
        return mag > kNormalizeEpsilon ? v / mag : Vector4{};
    }
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    static float Magnitude(const Vector4& v) { return v.magnitude(); }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        Vector4 to = target - current;
        float sqDist = to.sqrMagnitude();
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqDist);
        return current + to / dist * maxDistanceDelta;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static Vector4 Project(const Vector4& a, const Vector4& b) {
        float sq = Dot(b, b);
        if (sq < Mathf::Epsilon) return {};
        // The projection uses all four components, and b may have any nonzero length.
        return b * (Dot(a, b) / sq);
    }
};

// These bodies read fields of Vector3 and Vector4, so they can only follow both definitions.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
constexpr Vector2::Vector2(const Vector4& v) : x(v.x), y(v.y) {}
constexpr Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

// inline lets the header be included in many source files with one shared object, and constexpr
// makes the values usable in constant expressions.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
// Useful as a starting value for a running minimum, as any finite component replaces it;
// negativeInfinity serves a running maximum.
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// ---------------------------------------------------------------------------------------------
// Rotations
// ---------------------------------------------------------------------------------------------
// Unit quaternion (x, y, z imaginary, w real). q * v rotates v; a * b applies b first, then a.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // The default of 1 makes a default-built quaternion the identity, unlike the vectors and the
    // matrix, which start as zero.
    float w = 1.0f;

    // Dot products above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw IndexOutOfRangeException("Invalid Quaternion index!");
        }
    }
    float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

    // The order of the factors matters, because the cross terms change sign when they are swapped.
    // Two unit inputs give a unit result up to rounding, which is not corrected here, so long
    // chains can drift until Normalize is called.
    constexpr Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y,
                w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x,
                w * r.w - x * r.x - y * r.y - z * r.z};
    }
    Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
    // Applies the matching rotation matrix, with no trigonometry, and expects a unit quaternion.
    // For (0, 0.707, 0, 0.707) and forward (0, 0, 1), wy and yy are both 1, giving x = 1 and z = 1
    // - 1 = 0, which is right.
    constexpr Vector3 operator*(const Vector3& v) const {
        float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
        float xx = x * x2, yy = y * y2, zz = z * z2;
        float xy = x * y2, xz = x * z2, yz = y * z2;
        float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
    }
    // Same rotation (q and -q are different values here, as in the engine).
    constexpr bool operator==(const Quaternion& r) const { return Dot(*this, r) > 1.0f - kEpsilon; }
    // Rotations up to about 0.16 degrees apart compare equal. An all-zero quaternion differs even
    // from itself, as its dot product is 0.
    constexpr bool operator!=(const Quaternion& r) const { return !(*this == r); }

    // Stores the values as given; call Normalize afterwards if they may not have unit length.
    void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Euler angles in degrees, each in [0, 360); see Euler for the order.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    // Angle in degrees and unit axis of this rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }
    // Replaces the whole rotation, so nothing of the earlier value is blended in.
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up) { *this = LookRotation(view, up); }

    // For unit quaternions this is the cosine of half the angle between the two rotations, up to
    // sign, which is why Angle doubles its acos.
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Normalize(const Quaternion& q) {
        float mag = std::sqrt(Dot(q, q));
        // True only for a zero magnitude; any larger one is divided out, however small.
        if (mag < Mathf::Epsilon) return identity;
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    // The inverse rotation; for a non-unit value the conjugate is divided by the squared norm.
    static Quaternion Inverse(const Quaternion& q) {
        float sq = Dot(q, q);
        // A zero quaternion has no inverse and is handed back unchanged, which avoids the division
        // by zero.
        if (sq == 0.0f) return q;
        // For a unit q the divisor is 1 and this is the plain conjugate. (0, 0, 0, 2) gives (0, 0,
        // 0, 0.5), and their product is the identity.
        return {-q.x / sq, -q.y / sq, -q.z / sq, q.w / sq};
    }
    // Angle in degrees between two rotations, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // The absolute value treats q and -q as the same rotation, 0 degrees apart, even though
        // operator== tells them apart.
        float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
        // Nearly equal rotations return exactly 0, which RotateTowards relies on to avoid dividing
        // by a tiny angle.
        return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
    }
    // Degrees. Applied about z first, then x, then y (so q = Ry * Rx * Rz).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    // Degrees about the axis (normalised here); a zero axis gives identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Rotation whose forward (+z) is 'forward' and whose up is as near 'up' as possible. A zero
    // forward gives identity; an up parallel to forward falls back to the shortest turn.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Shortest rotation taking the direction 'from' to 'to'.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Takes the shorter arc by negating b when the dot product is negative; t outside 0..1
    // continues along the same arc.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Cheaper than Slerp because it needs no trigonometry, but the turning speed is not constant
    // over t.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Normalised linear blend along the shorter arc.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
        float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        // The step is a fraction of the whole angle: 30 of 90 degrees gives t = 1/3. The cap at 1
        // stops at the goal, while a negative step turns away from it.
        return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
    }
    // Rotation of an orthonormal basis given as its three axis columns.
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// ---------------------------------------------------------------------------------------------
// 4x4 matrices
// ---------------------------------------------------------------------------------------------
// Column-major: element (row, col) is at m[col * 4 + row]; points are columns, so A * B applies
// B first. Camera convention: the camera looks along +z of its own space (the same left-handed
// axes as every object); Perspective and Ortho map that space to clip space with w = view z and
// depth -1 at the near plane, +1 at the far plane.
struct Matrix4x4 {
    // All zeros by default, not the identity; Perspective counts on this for the entries it does
    // not set.
    float m[16] = {};

    constexpr Matrix4x4() = default;
    // The arguments are columns, so a matrix written out in braces reads as its transpose, and a
    // translation belongs in the fourth argument.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static const Matrix4x4 identity, zero;

    // No range check here, unlike operator[] and the row and column accessors, so row and col must
    // both be 0..3.
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    // Column-major flat index 0..15.
    float& operator[](int index) {
        if (index < 0 || index > 15) throw IndexOutOfRangeException("Invalid matrix index!");
        return m[index];
    }
    float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

    Vector4 GetColumn(int index) const {
        CheckLine(index);
        // A column lies in four neighbouring elements: column 3 is m[12] to m[15].
        return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
    }
    Vector4 GetRow(int index) const {
        CheckLine(index);
        // A row is spread out with a stride of four: row 1 is m[1], m[5], m[9] and m[13].
        return {m[index], m[4 + index], m[8 + index], m[12 + index]};
    }
    void SetColumn(int index, const Vector4& c) {
        CheckLine(index);
        m[index * 4] = c.x; m[index * 4 + 1] = c.y; m[index * 4 + 2] = c.z; m[index * 4 + 3] = c.w;
    }
    void SetRow(int index, const Vector4& r) {
        CheckLine(index);
        m[index] = r.x; m[4 + index] = r.y; m[8 + index] = r.z; m[12 + index] = r.w;
    }
    // Reads the translation from the last column, which is the position as long as the bottom row
    // is (0, 0, 0, 1).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    constexpr Matrix4x4 operator*(const Matrix4x4& b) const {
        // The product is gathered in a separate matrix, so a = a * b still reads the old elements
        // throughout.
        Matrix4x4 r;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * b(k, col);
                // Row of the left matrix times column of the right one. Translate(1, 0, 0) *
                // Scale(2, 2, 2) therefore takes the point (1, 0, 0) to 2 and then to 3 on x.
                r(row, col) = sum;
            }
        return r;
    }
    // Keeps w in the result and does not divide by it, so clip-space coordinates can be read
    // before projection.
    constexpr Vector4 operator*(const Vector4& v) const {
        const Matrix4x4& a = *this;
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
                a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
                a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
    }
    // Exact element comparison.
    constexpr bool operator==(const Matrix4x4& b) const {
        // There is no tolerance, unlike the vectors: matrices that differ by rounding are unequal,
        // and one holding NaN does not equal itself.
        for (int i = 0; i < 16; ++i)
            if (m[i] != b.m[i]) return false;
        return true;
    }
    constexpr bool operator!=(const Matrix4x4& b) const { return !(*this == b); }

    // Full transform with the projective divide by w.
    Vector3 MultiplyPoint(const Vector3& p) const {
        // The 1 in w brings in the translation column.
        Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
        // For an affine matrix w is 1 and nothing changes. With Perspective w is the view depth,
        // so a point level with the camera has w = 0 and no finite result.
        float inv = 1.0f / r.w;
        return {r.x * inv, r.y * inv, r.z * inv};
    }
    // Affine transforms only: ignores the bottom row.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        // Skipping the bottom row also skips the divide, so a projection matrix needs
        // MultiplyPoint instead.
        const Matrix4x4& a = *this;
        return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
                a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
                a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    }
    // Direction: rotation and scale, no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        // The length follows the scale in the matrix, so a unit direction need not come out as
        // unit length.
        const Matrix4x4& a = *this;
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
                a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
    }

    // Swaps rows and columns into a new matrix. For a pure rotation this is also the inverse.
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
        return r;
    }
    // Zero means the matrix flattens space and cannot be inverted; a negative value means it
    // mirrors.
    float determinant() const;
    // The zero matrix when singular.
    Matrix4x4 inverse() const;
    // Rotation part of a TRS matrix (scale removed from the columns).
    Quaternion rotation() const;
    // Column lengths of the upper 3x3 part. Signs are lost, so a mirrored axis reads as a positive
    // scale.
    Vector3 lossyScale() const;

    // The static forms call the member functions and give the same results.
    static Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }
    static float Determinant(const Matrix4x4& a) { return a.determinant(); }
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    // Object-to-world matrix of something at 'from' looking at 'to' (+z towards the target).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    // World-to-camera: the exact inverse of the camera's unscaled object-to-world matrix.
    static Matrix4x4 WorldToCamera(const Vector3& position, const Quaternion& rotation);
    // Vertical field of view in degrees; the camera looks along +z.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    // Each pair of opposite limits must differ, because their difference is a divisor.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

private:
    // One check serves rows and columns alike and runs before any element is touched, so a bad
    // index leaves the matrix as it was.
    static void CheckLine(int index) {
        if (index < 0 || index > 3) throw IndexOutOfRangeException("Invalid column or row index!");
    }
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
// inverse returns this value for a singular matrix, and the exact operator== can be used to detect
// it.
inline constexpr Matrix4x4 Matrix4x4::zero{};

// ---------------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------------
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default colour is transparent black, whereas the constructor with three channels makes an
    // opaque one.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}

    static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

    // Channels are not limited to 0..1 in any of these operators, and alpha takes part like the
    // others. Limiting happens on conversion to Color32.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well, so halving a colour to darken it also makes it half transparent.
    constexpr Color operator*(float d) const { return {r * d, g * d, b * d, a * d}; }
    constexpr Color operator/(float d) const { return {r / d, g / d, b / d, a / d}; }
    friend constexpr Color operator*(float d, const Color& c) { return c * d; }
    // Same as the 4-vector equality of (r, g, b, a).
    constexpr bool operator==(const Color& o) const { return Vector4(*this) == Vector4(o); }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }
    // The implicit conversion lets a colour go wherever a Vector4 is taken; the way back must be
    // spelled out with FromVector4.
    constexpr operator Vector4() const { return {r, g, b, a}; }  // NOLINT(google-explicit-constructor)
    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

    // The weights add up to 1, so white gives 1 and equal channels keep their value. Alpha is
    // ignored.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // May exceed 1, since channels are not clamped; alpha is left out.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        // Alpha is blended along with the colour, and the colour channels are not weighted by it.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
// Not pure (1, 1, 0): green is 235 / 255 and blue is 4 / 255.
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// Equal to a default-built Color.
inline constexpr Color Color::clear{0, 0, 0, 0};

// 8-bit colour; converting from Color clamps to 0..1 and rounds.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit because precision is lost, while the way back to Color is implicit.
    explicit Color32(const Color& c)
        : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const {  // NOLINT(google-explicit-constructor)
        // Dividing by 255 maps 255 to exactly 1. A byte turned into a Color and back is unchanged,
        // as the small float error is rounded away.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Compares the four bytes exactly, with no tolerance.
    constexpr bool operator==(const Color32&) const = default;

private:
    static std::uint8_t ToByte(float v) {
        // Clamping comes before the cast, so 1.5 gives 255 and -1 gives 0; casting a float beyond
        // the range of a byte would be undefined. 0.5 becomes 127.5 and rounds to the even 128.
        return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f));
    }
};

// ---------------------------------------------------------------------------------------------
// Rectangles, boxes, rays and planes
// ---------------------------------------------------------------------------------------------
struct Rect {
    // Position and size are stored and the max edges are computed, so writing x or y moves the
    // whole rectangle.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        // The edges are not sorted: (1, 2) to (4, 6) gives size 3 by 4, while swapped edges give
        // negative sizes.
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static const Rect zero;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Moving one edge keeps the opposite edge in place.
    void SetXMin(float v) { float old = xMax(); x = v; width = old - x; }
    // The old max edge is read before y changes, because yMax() depends on y. With y = 0 and
    // height 10, a new min of 4 leaves height 6.
    void SetYMin(float v) { float old = yMax(); y = v; height = old - y; }
    // Only the width changes; a value left of x makes it negative.
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }
    // Keeps the size and moves the corner.
    void SetCenter(const Vector2& c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }

    // Min edges inclusive, max edges exclusive. With allowInverse a negative width or height
    // counts as the mirrored rectangle.
    constexpr bool Contains(const Vector2& p) const {
        // Half-open edges mean that two rectangles side by side do not both claim a point on their
        // shared edge. A negative width or height contains nothing here.
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Contains(const Vector3& p, bool allowInverse = false) const {
        // The conversion drops z and also selects the Vector2 overload; passing p itself would
        // call this function again.
        if (!allowInverse) return Contains(Vector2(p));
        // With a negative width xMax lies left of xMin, and xMin stays the inclusive edge: x = 10
        // and width -4 accept 6 < p.x <= 10.
        bool xIn = (width < 0.0f && p.x <= xMin() && p.x > xMax()) ||
                   (width >= 0.0f && p.x >= xMin() && p.x < xMax());
        bool yIn = (height < 0.0f && p.y <= yMin() && p.y > yMax()) ||
                   (height >= 0.0f && p.y >= yMin() && p.y < yMax());
        return xIn && yIn;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons, so rectangles that only share an edge do not overlap, unlike
        // Bounds::Intersects. Negative sizes are not mirrored here.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Compares the four stored floats exactly, without the tolerance of the vector types.
    constexpr bool operator==(const Rect&) const = default;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

// A ray with a unit direction (a zero direction stays zero).
struct Ray {
    constexpr Ray() = default;
    // The direction is scaled to unit length, so distances along the ray are in the same units as
    // positions.
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    const Vector3& direction() const { return direction_; }
    void SetOrigin(const Vector3& o) { origin_ = o; }
    // The private field keeps the direction normalised, as it can only be replaced through here or
    // by a whole new ray.
    void SetDirection(const Vector3& d) { direction_ = d.normalized(); }
    // Turns a distance from Bounds::IntersectRay or Plane::Raycast into the point that was hit.
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_;
};

// Axis-aligned box as centre and half sizes.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size and stores half of it: size (2, 2, 2) gives extents of 1, so the faces
    // lie 1 away from the centre.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(const Vector3& s) { extents = s * 0.5f; }
    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        extents = (mx - mn) * 0.5f;
        // Uses the extents just computed, so the order of these two lines matters. Corners at 0
        // and 4 give extents 2 and centre 2.
        center = mn + extents;
    }
    // Grows the box just enough to reach p. A default box is the single point at the origin, so
    // growing one keeps the origin inside; start from a box at the first point to avoid that.
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        // Two opposite corners are enough, as the other corners of an axis-aligned box share their
        // coordinates.
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // The amount is added to the full size, so Expand(2) moves each face out by 1. A negative
    // amount shrinks the box and may turn the extents negative.
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }
    // Faces inclusive.
    constexpr bool Contains(const Vector3& p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& b) const {
        Vector3 mn = min(), mx = max(), bmn = b.min(), bmx = b.max();
        // Boxes intersect only if their ranges meet on all three axes; a gap on one axis is enough
        // to separate them.
        return mn.x <= bmx.x && mx.x >= bmn.x && mn.y <= bmx.y && mx.y >= bmn.y && mn.z <= bmx.z && mx.z >= bmn.z;
    }
    // Clamps each coordinate to the box, so a point inside comes back as itself and one outside
    // lands on the surface.
    constexpr Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
    // Distance along the ray to where it enters the box; 0 when the ray starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float d;
        // d needs no starting value, because the other overload writes the distance on a miss as
        // well as on a hit.
        return IntersectRay(ray, d);
    }
    // Uses the tolerant vector comparison, so boxes with tiny rounding differences are equal.
    constexpr bool operator==(const Bounds& b) const { return center == b.center && extents == b.extents; }
    constexpr bool operator!=(const Bounds& b) const { return !(*this == b); }
};

// Plane as unit normal and signed distance: points p with Dot(normal, p) + distance == 0.
struct Plane {
    // Must stay declared before distance: members are initialised in this order, and two
    // constructors compute distance from the normal already stored here.
    Vector3 normal;
    float distance = 0.0f;

    // With a zero normal and zero distance, every finite point counts as lying on the plane, and
    // Raycast reports no hit.
    constexpr Plane() = default;
    // For normal up through (0, 5, 0) the distance is -5, so the point (0, 7, 0) measures 7 - 5 =
    // 2.
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // d is stored as given and not rescaled with the normal, so it must already refer to the unit
    // normal.
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through three points; the normal follows the usual cross product of (b - a) and (c - a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

    // Positive on the side the normal points to. It is a true distance only while the normal has
    // unit length, which direct writes to the public field can break.
    constexpr float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    // A point exactly on the plane is not on the positive side, so SameSide groups it with the
    // points behind.
    constexpr bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    constexpr bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    // Steps back along the normal by the signed distance, which works from either side.
    constexpr Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
    constexpr Plane flipped() const {
        Plane r;
        // Negating both parts keeps the same set of points and swaps the sides.
        r.normal = -normal;
        r.distance = -distance;
        return r;
    }
    // True when the ray hits the plane in front of its origin; 'enter' is the distance along the
    // ray (negative when the plane is behind, 0 when the ray runs parallel).
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction(), normal);
        // Solves Dot(origin + t * direction, normal) + distance = 0 for t = ndot / vdot. From (0,
        // 5, 0) straight down onto the plane y = 0, vdot is -1 and ndot is -5, so enter is 5.
        float ndot = -Vector3::Dot(ray.origin(), normal) - distance;
        // Against zero the tolerance shrinks to a few subnormals, so only a vdot of practically
        // zero counts as parallel; a very shallow ray still gives a large distance.
        if (Mathf::Approximately(vdot, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        // The strict test means that a ray starting on the plane reports no hit, with enter at 0.
        return enter > 0.0f;
    }
};

// Text forms as the engine printed them (one decimal; colours three).
std::string ToString(const Vector2& v);
// The digits are rounded, so the text is for display and cannot restore the exact value.
std::string ToString(const Vector3& v);
std::string ToString(const Vector4& v);
std::string ToString(const Quaternion& q);
std::string ToString(const Color& c);

}  // namespace sys
