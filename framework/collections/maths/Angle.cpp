#include "framework/collections/maths/Angle.hpp"

#include "framework/collections/maths/Normal.hpp"

namespace Quorvale::Maths {

Angle Angle::Lerp(Angle from, Angle to, float t) {
    return LerpUnclamped(from, to, sys::Mathf::Clamp01(t));
}

Angle Angle::CalculateAngleBetween(const Normal& lhs, const Normal& rhs) {
    // Two unit vectors can have a float dot product a hair beyond 1 (about one in five directions
    // against themselves); the arc cosine of that is NaN, so it is brought back to the range.
    return Acos(sys::Mathf::Clamp(Normal::Dot(lhs, rhs), -1.0f, 1.0f));
}

Angle Angle::CalculateAngleBetween(const sys::Vector3& vector1, const sys::Vector2& vector2) {
    return CalculateAngleBetween(Normal::FromNonNormalisedVector(vector1),
                                 Normal::FromNonNormalisedVector(sys::Vector3(vector2.x, vector2.y, 0.0f)));
}

}  // namespace Quorvale::Maths
