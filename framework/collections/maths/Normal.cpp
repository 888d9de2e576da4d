#include "framework/collections/maths/Normal.hpp"

#include "engine/lang/errors.hpp"

namespace Quorvale::Maths {

Normal::Normal(const sys::Vector3& vector) : components(sys::Vector3::Normalize(vector)) {}

Normal Normal::FromNormalisedVector(const sys::Vector3& vector) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength < 0.999f || sqrLength > 1.001f)
        throw sys::ArgumentOutOfRangeException("vector is non-normalised.");
    return Normal(vector);
}

Normal Normal::FromNonNormalisedVector(const sys::Vector3& vector) { return Normal(vector); }

Normal Normal::Slerp(const Normal& a, const Normal& b, float t) {
    return Normal(sys::Vector3::Slerp(a.components, b.components, t));
}

Normal Normal::SlerpUnclamped(const Normal& a, const Normal& b, float t) {
    return Normal(sys::Vector3::SlerpUnclamped(a.components, b.components, t));
}

float Normal::Dot(const Normal& lhs, const Normal& rhs) {
    return sys::Vector3::Dot(lhs.components, rhs.components);
}

Normal Normal::Cross(const Normal& lhs, const Normal& rhs) {
    return Normal(sys::Vector3::Cross(lhs.components, rhs.components));
}

bool Normal::Equals(const Normal& other) const { return components == other.components; }

int Normal::GetHashCode() const { return components.GetHashCode(); }

std::string Normal::ToString() const { return sys::ToString(components); }

sys::Vector3 operator*(const Normal& n, float scale) { return n.components * scale; }

Normal operator*(const sys::Quaternion& rotation, const Normal& n) {
    return Normal(rotation * n.components);
}

}  // namespace Quorvale::Maths
