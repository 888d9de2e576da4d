#pragma once
// A unit direction. The only ways in normalise (or refuse) the vector, so holders never re-check.
#include <string>

#include "engine/lang/maths.hpp"

namespace Quorvale::Maths {

struct Normal {
    // The unit direction; all zero only when made from a vector too short to have one.
    sys::Vector3 components{};

    static const Normal up;
    static const Normal down;
    static const Normal left;
    static const Normal right;
    static const Normal forward;
    static const Normal back;

    constexpr Normal() = default;
    constexpr Normal(const Normal&) = default;
    constexpr Normal& operator=(const Normal&) = default;

    // Squared length must lie within 0.999..1.001 (both ends accepted); the vector is normalised again.
    static Normal FromNormalisedVector(const sys::Vector3& vector);
    // Normalised by the engine's rule: length 0.00001 or less gives all components 0.
    static Normal FromNonNormalisedVector(const sys::Vector3& vector);

    sys::Vector3 ToVector3() const { return components; }
    operator sys::Vector3() const { return components; }

    static Normal Slerp(const Normal& a, const Normal& b, float t);
    static Normal SlerpUnclamped(const Normal& a, const Normal& b, float t);
    static float Dot(const Normal& lhs, const Normal& rhs);
    // Parallel normals give all components 0.
    static Normal Cross(const Normal& lhs, const Normal& rhs);

    // Under the engine's vector equality (squared distance below 9.99999944e-11).
    bool Equals(const Normal& other) const;
    int GetHashCode() const;
    std::string ToString() const;

    friend bool operator==(const Normal& a, const Normal& b) { return a.Equals(b); }
    friend bool operator!=(const Normal& a, const Normal& b) { return !a.Equals(b); }
    // A scaled direction is no longer a normal.
    friend sys::Vector3 operator*(const Normal& n, float scale);
    friend Normal operator*(const sys::Quaternion& rotation, const Normal& n);

private:
    // Stores the vector normalised.
    explicit Normal(const sys::Vector3& vector);
    // For the axis constants only: they are exactly unit, and being constants they are ready
    // before any other static (the mesh helper's default axis) reads them.
    struct UnitTag {};
    constexpr Normal(UnitTag, const sys::Vector3& unit) : components(unit) {}
};

inline constexpr Normal Normal::up{UnitTag{}, sys::Vector3::up};
inline constexpr Normal Normal::down{UnitTag{}, sys::Vector3::down};
inline constexpr Normal Normal::left{UnitTag{}, sys::Vector3::left};
inline constexpr Normal Normal::right{UnitTag{}, sys::Vector3::right};
inline constexpr Normal Normal::forward{UnitTag{}, sys::Vector3::forward};
inline constexpr Normal Normal::back{UnitTag{}, sys::Vector3::back};

}  // namespace Quorvale::Maths
