#pragma once
// Exact ray tests against the primitive collider shapes, in world space. Used by the physics
// world after the broadphase has picked the candidates; exact rather than the convex-cast of the
// physics library so hit points, normals and distances are precise and repeatable.
//
// A ray that starts inside a shape, or on its surface, does not hit that shape: a cast from an
// object's own surface (a vehicle looking ahead from its front) never finds the object itself.
#include <cmath>

namespace engine::physics_detail {

struct V3 {
    float x = 0, y = 0, z = 0;
};
struct Q4 {
    float x = 0, y = 0, z = 0, w = 1;
};

inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(V3 a) { return std::sqrt(Dot(a, a)); }
inline V3 Normalised(V3 a) {
    float l = Length(a);
    return l > 1e-20f ? a * (1.0f / l) : V3{};
}
inline float Get(V3 a, int i) { return i == 0 ? a.x : (i == 1 ? a.y : a.z); }
inline void Set(V3& a, int i, float v) { (i == 0 ? a.x : (i == 1 ? a.y : a.z)) = v; }

// q * v * conjugate(q), q a unit quaternion.
inline V3 Rotate(Q4 q, V3 v) {
    V3 u{q.x, q.y, q.z};
    V3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}
inline Q4 Conjugate(Q4 q) { return {-q.x, -q.y, -q.z, q.w}; }

struct RayHitResult {
    float distance = 0;
    V3 point;
    V3 normal;
};

// `direction` is a unit vector; hits beyond maxDistance are not reported.
bool RaySphere(V3 origin, V3 direction, float maxDistance, V3 centre, float radius, RayHitResult& out);
// An oriented box: centre, rotation and half extents along its own axes.
bool RayBox(V3 origin, V3 direction, float maxDistance, V3 centre, Q4 rotation, V3 halfExtents,
            RayHitResult& out);
// A capsule: the segment a-b swept by radius.
bool RayCapsule(V3 origin, V3 direction, float maxDistance, V3 a, V3 b, float radius, RayHitResult& out);

}  // namespace engine::physics_detail
