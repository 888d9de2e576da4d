/*
 * Does the longer rotation, matrix and ray calculations behind the value types and turns those
 * values into text. LookRotation and Matrix4x4::rotation hand three axis columns to FromBasis,
 * while TRS goes the other way and builds matrix columns by rotating the unit axes; Rotate, LookAt
 * and WorldToCamera are built on TRS. Nothing is kept between calls: results are returned or
 * written through reference parameters, so a caller of SmoothDamp must pass the same velocity back
 * on the next step. Many zero-length, parallel and singular inputs take explicit branches with a
 * fixed result instead of a division by zero.
 */
#include "engine/lang/maths.hpp"

#include <cstdio>
#include <utility>

namespace sys {
namespace {

int FloatHash(float f) {
    if (f == 0.0f) return 0;  // +0 and -0 hash alike
    std::int32_t bits;
    // Copying the bytes reads the bit pattern without breaking the aliasing rules; 1.0f gives
    // 0x3F800000.
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Degrees wrapped into [0, 360): -0 and values that round up to 360 become 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its first argument, so -90 stays -90 here and the next line lifts it
    // to 270.
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    auto f = static_cast<float>(r);
    // Tested after narrowing, because -1e-9 becomes 359.999999999 as a double and rounds to 360 as
    // a float.
    if (f >= 360.0f || f == 0.0f) return 0.0f;
    return f;
}

// One-decimal number as the engine printed it; a value that rounds to zero prints without sign.
std::string Fixed(float v, int decimals) {
    // The largest float has 39 digits before the point, so with sign, point and three decimals it
    // still fits.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    std::string s(buf);
    // -0.04 at one decimal prints as "-0.0", which holds no other character and loses its sign;
    // "-0.1" and "-inf" keep theirs.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace

int Vector3::GetHashCode() const {
    // The different shifts make the order of components count: (1, 0, 0) gives 0x3F800000, (0, 1,
    // 0) gives 0xFE000000.
    return FloatHash(x) ^ (FloatHash(y) << 2) ^ (FloatHash(z) >> 2);
}

// Direction and length are blended apart and multiplied at the end. From (2, 0, 0) to (0, 4, 0) at
// t = 0.5 the length is 3 and the direction is turned 45 degrees, giving about (2.12, 2.12, 0).
Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float la = a.magnitude();
    float lb = b.magnitude();
    // A vector this short has no usable direction to turn from, so the blend is linear.
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / la;
    Vector3 nb = b / lb;
    float length = la + (lb - la) * t;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    Vector3 dir;
    // Under about 0.8 degrees apart, the perpendicular part used below would come from a nearly
    // zero difference.
    if (dot > 0.9999f) {
        dir = Normalize(LerpUnclamped(na, nb, t));
    } else if (dot < -0.9999f) {
        // Opposite: turn about any axis perpendicular to a.
        Vector3 axis = Cross(na, Vector3::right);
        // The first cross product vanishes when na lies along x; up is then perpendicular to it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Cross(na, Vector3::up);
        dir = Quaternion::AngleAxis(180.0f * t, Normalize(axis)) * na;
    } else {
        float theta = std::acos(dot) * t;
        // rel is the unit vector at right angles to na in the plane of both directions, so the
        // cosine and sine mix below keeps length 1.
        Vector3 rel = Normalize(nb - na * dot);
        dir = na * std::cos(theta) + rel * std::sin(theta);
    }
    return dir * length;
}

// Vector form of Mathf::SmoothDamp. currentVelocity is both input and output, and the speed limit
// acts on the length of the offset, so the direction of travel is not bent as a limit per axis
// would do.
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: x = 1 gives 1 / 2.715 = 0.3683 against 0.3679.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    // Limits how far away the goal may seem: maxSpeed 10 with smoothTime 0.5 allows 5 units. An
    // infinite maxSpeed leaves the offset as it is.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    Vector3 to = current - change;
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * exp;
    Vector3 output = to + (change + temp) * exp;
    // Never overshoot the original target.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        // The dot product is positive once the step has gone past the target along the line of
        // travel. Output now equals the target, so the velocity becomes zero; the deltaTime test
        // avoids 0 / 0.
        output = originalTo;
        currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : Vector3{};
    }
    return output;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first, and another order gives another rotation. Euler(0, 90, 0)
    // yields about (0, 0.707, 0, 0.707), which turns forward onto right.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix of R = Ry * Rx * Rz: m12 = -sin(x), m02/m22 give y, m10/m11 give z.
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    // Guards the division below. For other lengths, 2 / n cancels the scale, so the quaternion
    // need not be unit length.
    if (n == 0.0) return {};
    double s = 2.0 / n;
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double m02 = s * (qx * qz + qw * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qw * qx);
    double m20 = s * (qx * qz - qw * qy);
    double m22 = 1.0 - s * (qx * qx + qy * qy);
    // A square root is not negative, so x comes out between -90 and 90 before wrapping. Euler(100,
    // 0, 0) therefore reads back as (80, 180, 180), the same rotation in other angles.
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    // Near a pitch of 90 degrees the four entries used here all approach zero and atan2 would
    // return noise.
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        ey = std::atan2(-m20, m00);
        // For example, Euler(90, 30, 10) is the same rotation as Euler(90, 20, 0).
        ez = 0.0;
    }
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ex * toDeg), WrapDegrees(ey * toDeg), WrapDegrees(ez * toDeg)};
}

// w is the cosine of half the angle and s the matching sine, which is also the length of (x, y,
// z). The angle lies in 0..360.
void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float w1 = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w1) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w1 * w1);
    // With almost no sine left the axis is undefined, and dividing by s would magnify rounding
    // noise.
    if (s < 0.0001f) {
        axis = Vector3::right;
    } else {
        axis = Vector3{q.x / s, q.y / s, q.z / s};
    }
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 n = Vector3::Normalize(axis);
    // Normalize returns exact zero for an axis of length 1e-5 or less, which is what this test
    // detects.
    if (n.sqrMagnitude() == 0.0f) return identity;
    float h = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Each branch takes one component from a square root and the other three from sums or differences
// of entries divided by s, four times that component. Choosing by trace and largest diagonal keeps
// s away from zero: a half turn about y has diagonal (-1, 1, -1), takes the third branch with s =
// 4 and gives y = 1.
Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix columns r, u, f; m[row][col].
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vector3::Normalize(forward);
    if (f.sqrMagnitude() == 0.0f) return identity;
    // The operand order gives the right-hand axis: up (0, 1, 0) crossed with forward (0, 0, 1) is
    // (1, 0, 0).
    Vector3 r = Vector3::Normalize(Vector3::Cross(up, f));
    if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, f);
    // The passed up may lean towards f, so it is replaced by one perpendicular to both f and r, as
    // FromBasis requires.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vector3::Normalize(from);
    Vector3 b = Vector3::Normalize(to);
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(a, b);
    // Directions within about 0.08 degrees count as equal.
    if (d >= 1.0f - 1e-6f) return identity;
    // For opposite directions the cross product and 1 + d both vanish, so the general formula
    // below has nothing to normalise.
    if (d <= -1.0f + 1e-6f) {
        // Half turn about any axis perpendicular to 'from'.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        axis = Vector3::Normalize(axis);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // Cross product and 1 + dot are the half-angle quaternion up to a common factor, so no
    // trigonometry is needed. Right to up gives (0, 0, 1, 1), normalised to a 90 degree turn about
    // z.
    return Normalize(Quaternion{c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosTheta = Dot(a, b);
    // q and -q turn vectors alike, so b may be negated to bring the two values closer.
    if (cosTheta < 0.0f) {
        // Shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    // sinTheta is close to zero here and would be a poor divisor; linear weights do, as the result
    // is normalised below.
    if (cosTheta > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(Mathf::Min(cosTheta, 1.0f));
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize(Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                                a.w * wa + b.w * wb});
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flipping the weight of b has the same effect as negating b itself.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t;
    float wb = t * sign;
    return Normalize(Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                                a.w * wa + b.w * wb});
}

// Pairs the 2x2 minors of rows 0 and 1 (s) with those of rows 2 and 3 (c). Scale(2, 3, 4) leaves
// s0 = 6 and c5 = 4, giving 24. Widening one factor makes the whole product double.
float Matrix4x4::determinant() const {
    const Matrix4x4& a = *this;
    double s0 = double(a(0, 0)) * a(1, 1) - double(a(1, 0)) * a(0, 1);
    double s1 = double(a(0, 0)) * a(1, 2) - double(a(1, 0)) * a(0, 2);
    double s2 = double(a(0, 0)) * a(1, 3) - double(a(1, 0)) * a(0, 3);
    double s3 = double(a(0, 1)) * a(1, 2) - double(a(1, 1)) * a(0, 2);
    double s4 = double(a(0, 1)) * a(1, 3) - double(a(1, 1)) * a(0, 3);
    double s5 = double(a(0, 2)) * a(1, 3) - double(a(1, 2)) * a(0, 3);
    double c5 = double(a(2, 2)) * a(3, 3) - double(a(3, 2)) * a(2, 3);
    double c4 = double(a(2, 1)) * a(3, 3) - double(a(3, 1)) * a(2, 3);
    double c3 = double(a(2, 1)) * a(3, 2) - double(a(3, 1)) * a(2, 2);
    double c2 = double(a(2, 0)) * a(3, 3) - double(a(3, 0)) * a(2, 3);
    double c1 = double(a(2, 0)) * a(3, 2) - double(a(3, 0)) * a(2, 2);
    double c0 = double(a(2, 0)) * a(3, 1) - double(a(3, 0)) * a(2, 1);
    return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double: TRS chains with small scales keep their precision.
    const Matrix4x4& a = *this;
    double s0 = double(a(0, 0)) * a(1, 1) - double(a(1, 0)) * a(0, 1);
    double s1 = double(a(0, 0)) * a(1, 2) - double(a(1, 0)) * a(0, 2);
    double s2 = double(a(0, 0)) * a(1, 3) - double(a(1, 0)) * a(0, 3);
    double s3 = double(a(0, 1)) * a(1, 2) - double(a(1, 1)) * a(0, 2);
    double s4 = double(a(0, 1)) * a(1, 3) - double(a(1, 1)) * a(0, 3);
    double s5 = double(a(0, 2)) * a(1, 3) - double(a(1, 2)) * a(0, 3);
    double c5 = double(a(2, 2)) * a(3, 3) - double(a(3, 2)) * a(2, 3);
    double c4 = double(a(2, 1)) * a(3, 3) - double(a(3, 1)) * a(2, 3);
    double c3 = double(a(2, 1)) * a(3, 2) - double(a(3, 1)) * a(2, 2);
    double c2 = double(a(2, 0)) * a(3, 3) - double(a(3, 0)) * a(2, 3);
    double c1 = double(a(2, 0)) * a(3, 2) - double(a(3, 0)) * a(2, 2);
    double c0 = double(a(2, 0)) * a(3, 1) - double(a(3, 0)) * a(2, 1);
    double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The test is for exact zero, so a tiny determinant from small scales is still inverted.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    double inv = 1.0 / det;
    double r[4][4];
    // Entries are transposed cofactors over the determinant: columns 0 and 1 use the c minors,
    // columns 2 and 3 the s minors.
    r[0][0] = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv;
    r[0][1] = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv;
    r[0][2] = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv;
    r[0][3] = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv;
    r[1][0] = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv;
    r[1][1] = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv;
    r[1][2] = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv;
    r[1][3] = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv;
    r[2][0] = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv;
    r[2][1] = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv;
    r[2][2] = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv;
    r[2][3] = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv;
    r[3][0] = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv;
    r[3][1] = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv;
    r[3][2] = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv;
    r[3][3] = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv;
    Matrix4x4 out;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) out(row, col) = static_cast<float>(r[row][col]);
    return out;
}

// Lengths carry no sign, so a scale of (-2, 1, 1) reads back as (2, 1, 1).
Vector3 Matrix4x4::lossyScale() const {
    Vector3 c0{m[0], m[1], m[2]}, c1{m[4], m[5], m[6]}, c2{m[8], m[9], m[10]};
    return {c0.magnitude(), c1.magnitude(), c2.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    Vector3 c0 = Vector3::Normalize({m[0], m[1], m[2]});
    Vector3 c1 = Vector3::Normalize({m[4], m[5], m[6]});
    Vector3 c2 = Vector3::Normalize({m[8], m[9], m[10]});
    if (c0.sqrMagnitude() == 0.0f || c1.sqrMagnitude() == 0.0f || c2.sqrMagnitude() == 0.0f)
        return Quaternion::identity;
    return Quaternion::FromBasis(c0, c1, c2);
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = identity;
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 r = identity;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    // Each column is where the matrix sends one unit axis: rotated first, then stretched by its
    // own scale factor.
    Vector3 c0 = q * Vector3::right * s.x;
    Vector3 c1 = q * Vector3::up * s.y;
    Vector3 c2 = q * Vector3::forward * s.z;
    return {{c0.x, c0.y, c0.z, 0.0f}, {c1.x, c1.y, c1.z, 0.0f}, {c2.x, c2.y, c2.z, 0.0f}, {pos.x, pos.y, pos.z, 1.0f}};
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::WorldToCamera(const Vector3& position, const Quaternion& rotation) {
    // Inverse of T * R: R^T * T(-p), built directly so it stays orthonormal.
    Matrix4x4 r = Rotate(Quaternion::Inverse(Quaternion::Normalize(rotation)));
    // For an unrotated camera at (0, 0, -10) this is (0, 0, 10), which puts the world origin 10
    // units ahead.
    Vector3 t = r.MultiplyVector(-position);
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / depth;
    // With near 1 and far 3 the depth row is 2z - 3; divided by w = z it gives -1 at z = 1 and 1
    // at z = 3.
    r(2, 3) = -2.0f * zFar * zNear / depth;
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    r(0, 0) = 2.0f / (right - left);
    // Moves the middle of the range to zero: limits 0 and 10 give 0.2x - 1.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test.
    Vector3 mn = min(), mx = max();
    float tMin = -Mathf::Infinity;
    float tMax = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin()[axis];
        float d = ray.direction()[axis];
        // A ray parallel to a slab cannot cross its faces, so only the origin decides; a point on
        // a face counts as inside.
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[axis] || o > mx[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t1 = (mn[axis] - o) / d;
        float t2 = (mx[axis] - o) / d;
        // A negative direction reaches the max face first, so the pair is put in order.
        if (t1 > t2) std::swap(t1, t2);
        tMin = Mathf::Max(tMin, t1);
        tMax = Mathf::Min(tMax, t2);
        // The spans inside the slabs no longer share a stretch, so the ray misses.
        if (tMin > tMax) {
            distance = 0.0f;
            return false;
        }
    }
    if (tMax < 0.0f) {
        distance = 0.0f;
        return false;
    }
    // tMin is negative when the ray starts inside. From (0, 0, -5) along +z, a box of size 2 at
    // the origin gives 4.
    distance = Mathf::Max(tMin, 0.0f);
    return true;
}

std::string ToString(const Vector2& v) {
    return "(" + Fixed(v.x, 1) + ", " + Fixed(v.y, 1) + ")";
}
// For example, (1, -0.04, 2.5) prints as "(1.0, 0.0, 2.5)".
std::string ToString(const Vector3& v) {
    return "(" + Fixed(v.x, 1) + ", " + Fixed(v.y, 1) + ", " + Fixed(v.z, 1) + ")";
}
std::string ToString(const Vector4& v) {
    return "(" + Fixed(v.x, 1) + ", " + Fixed(v.y, 1) + ", " + Fixed(v.z, 1) + ", " + Fixed(v.w, 1) + ")";
}
std::string ToString(const Quaternion& q) {
    return "(" + Fixed(q.x, 1) + ", " + Fixed(q.y, 1) + ", " + Fixed(q.z, 1) + ", " + Fixed(q.w, 1) + ")";
}

std::string ToString(const Color& c) {
    return "RGBA(" + Fixed(c.r, 3) + ", " + Fixed(c.g, 3) + ", " + Fixed(c.b, 3) + ", " + Fixed(c.a, 3) + ")";
}

}  // namespace sys
