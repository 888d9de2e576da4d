#pragma once
// An angle that always holds radians. Nothing here wraps or clamps: 540 degrees stays 3 pi.
#include <cmath>

#include "engine/lang/maths.hpp"

namespace Quorvale::Maths {

struct Normal;

struct Angle {
    float radians = 0.0f;

    static const Angle zero;
    static const Angle piOverTwo;
    static const Angle pi;
    static const Angle twoPi;

    constexpr Angle() = default;
    constexpr explicit Angle(float radiansValue) : radians(radiansValue) {}

    static constexpr Angle FromRadians(float value) { return Angle(value); }
    static constexpr Angle FromDegrees(float degrees) { return Angle(degrees * 0.017453292f); }

    constexpr float ToRadians() const { return radians; }
    constexpr float ToDegrees() const { return radians * 57.29578f; }

    Angle Abs() const { return Angle(std::fabs(radians)); }
    float Cos() const { return std::cos(radians); }
    float Sin() const { return std::sin(radians); }
    float Tan() const { return std::tan(radians); }

    static Angle Acos(float value) { return Angle(std::acos(value)); }
    static Angle Asin(float value) { return Angle(std::asin(value)); }
    static Angle Atan(float value) { return Angle(std::atan(value)); }
    static Angle Atan(float y, float x) { return Angle(std::atan2(y, x)); }

    static Angle Lerp(Angle from, Angle to, float t);
    static constexpr Angle LerpUnclamped(Angle from, Angle to, float t) {
        return Angle(from.radians + (to.radians - from.radians) * t);
    }

    // Arc cosine of the normals' dot product (kept within -1..1).
    static Angle CalculateAngleBetween(const Normal& lhs, const Normal& rhs);
    // The 2-vector is taken as (x, y, 0); both sides are normalised first.
    static Angle CalculateAngleBetween(const sys::Vector3& vector1, const sys::Vector2& vector2);

    // Exactly the same radians, as the comparison operators.
    constexpr bool Equals(const Angle& other) const { return radians == other.radians; }

    friend constexpr bool operator<(Angle a, Angle b) { return a.radians < b.radians; }
    friend constexpr bool operator<=(Angle a, Angle b) { return a.radians <= b.radians; }
    friend constexpr bool operator==(Angle a, Angle b) { return a.radians == b.radians; }
    friend constexpr bool operator!=(Angle a, Angle b) { return a.radians != b.radians; }
    friend constexpr bool operator>=(Angle a, Angle b) { return a.radians >= b.radians; }
    friend constexpr bool operator>(Angle a, Angle b) { return a.radians > b.radians; }

    friend constexpr Angle operator*(Angle a, float scale) { return Angle(a.radians * scale); }
    friend constexpr Angle operator/(Angle a, float scale) { return Angle(a.radians / scale); }
    friend constexpr Angle operator+(Angle a, Angle b) { return Angle(a.radians + b.radians); }
    friend constexpr Angle operator-(Angle a, Angle b) { return Angle(a.radians - b.radians); }
};

// Each the float nearest the exact value.
inline constexpr Angle Angle::zero{0.0f};
inline constexpr Angle Angle::piOverTwo{1.5707964f};
inline constexpr Angle Angle::pi{3.1415927f};
inline constexpr Angle Angle::twoPi{6.2831855f};

}  // namespace Quorvale::Maths
