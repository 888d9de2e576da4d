#pragma once
// Three angles about x, y and z; turned into a rotation by the engine's Euler order.
#include "engine/lang/maths.hpp"
#include "framework/collections/maths/Angle.hpp"

namespace Quorvale::Maths {

struct EulerAngles {
    // Plain read-write members: the triple has no invariant to guard.
    Angle x{};
    Angle y{};
    Angle z{};

    static const EulerAngles zero;

    constexpr EulerAngles() = default;
    constexpr EulerAngles(Angle xAngle, Angle yAngle, Angle zAngle) : x(xAngle), y(yAngle), z(zAngle) {}
    constexpr EulerAngles(float xValue, float yValue, float zValue, bool degrees)
        : x(degrees ? Angle::FromDegrees(xValue) : Angle::FromRadians(xValue)),
          y(degrees ? Angle::FromDegrees(yValue) : Angle::FromRadians(yValue)),
          z(degrees ? Angle::FromDegrees(zValue) : Angle::FromRadians(zValue)) {}

    static constexpr EulerAngles FromRadians(const sys::Vector3& v) { return {v.x, v.y, v.z, false}; }
    static constexpr EulerAngles FromDegrees(const sys::Vector3& v) { return {v.x, v.y, v.z, true}; }

    constexpr sys::Vector3 ToRadians() const { return {x.ToRadians(), y.ToRadians(), z.ToRadians()}; }
    constexpr sys::Vector3 ToDegrees() const { return {x.ToDegrees(), y.ToDegrees(), z.ToDegrees()}; }
    sys::Quaternion ToQuaternion() const { return sys::Quaternion::Euler(ToDegrees()); }

    friend constexpr EulerAngles operator*(const EulerAngles& e, float scale) {
        return {e.x * scale, e.y * scale, e.z * scale};
    }
    friend constexpr EulerAngles operator/(const EulerAngles& e, float scale) {
        return {e.x / scale, e.y / scale, e.z / scale};
    }
    friend constexpr EulerAngles operator+(const EulerAngles& a, const EulerAngles& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr EulerAngles operator-(const EulerAngles& a, const EulerAngles& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
};

inline constexpr EulerAngles EulerAngles::zero{Angle::zero, Angle::zero, Angle::zero};

}  // namespace Quorvale::Maths
