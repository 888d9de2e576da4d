/*
 * Finds where a ray first enters a sphere, a rotated box or a capsule. The direction must be a
 * unit vector, since the ray parameter is used directly as distance. A ray starting inside or on
 * the surface misses, and out is written only on a hit. The capsule test combines a cylinder with
 * two calls to the sphere test.
 */
#include "engine/physics/ray_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

bool RaySphere(V3 origin, V3 direction, float maxDistance, V3 centre, float radius, RayHitResult& out) {
    if (!(radius > 0.0f)) return false;
    V3 m = origin - centre;
    float c = Dot(m, m) - radius * radius;
    if (c <= 0.0f) return false;  // starts inside or on the surface
    float b = Dot(m, direction);
    if (b >= 0.0f) return false;  // outside and pointing away
    // Solves t*t + 2*b*t + c = 0 for the nearer root. From (0, 0, -5) along +z at a unit sphere in
    // the origin, b is -5, c is 24 and disc is 1, so t is 4.
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0.0f) t = 0.0f;
    if (t > maxDistance) return false;
    out.distance = t;
    out.point = origin + direction * t;
    out.normal = Normalised(out.point - centre);
    return true;
}

bool RayBox(V3 origin, V3 direction, float maxDistance, V3 centre, Q4 rotation, V3 halfExtents,
            RayHitResult& out) {
    Q4 inv = Conjugate(rotation);
    // Only a rotation and a shift are applied, so distances in the box's space equal those in the
    // world and need no scaling back.
    V3 o = Rotate(inv, origin - centre);
    V3 d = Rotate(inv, direction);
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float oi = Get(o, i), di = Get(d, i), h = Get(halfExtents, i);
        if (!(h >= 0.0f)) return false;
        if (std::fabs(di) < 1e-12f) {
            if (oi < -h || oi > h) return false;  // parallel and outside this slab
            continue;
        }
        float inv_d = 1.0f / di;
        // Distances to the two faces of this axis. From -5 along + with h = 1 they are 4 and 6;
        // from 5 along - they come out as 6 and 4, so they are swapped and the ray enters through
        // the +h face.
        float t1 = (-h - oi) * inv_d;
        float t2 = (h - oi) * inv_d;
        float sign = -1.0f;  // entering through the -h face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The ray is inside the box only once it is inside all three slabs, so the latest entry
        // counts and its axis gives the normal.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // A box lying wholly behind the origin also ends here, with a negative entry.
    if (enterAxis < 0 || tEnter <= 0.0f) return false;  // starts inside or on the surface
    if (tEnter > maxDistance || tExit < tEnter) return false;
    V3 localNormal;
    Set(localNormal, enterAxis, enterSign);
    out.distance = tEnter;
    out.point = origin + direction * tEnter;
    out.normal = Rotate(rotation, localNormal);
    return true;
}

namespace {

V3 ClosestOnSegment(V3 p, V3 a, V3 b) {
    V3 ab = b - a;
    float len2 = Dot(ab, ab);
    if (len2 <= 0.0f) return a;
    float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

}  // namespace

bool RayCapsule(V3 origin, V3 direction, float maxDistance, V3 a, V3 b, float radius, RayHitResult& out) {
    if (!(radius > 0.0f)) return false;
    V3 closest = ClosestOnSegment(origin, a, b);
    V3 off = origin - closest;
    if (Dot(off, off) <= radius * radius) return false;  // starts inside or on the surface

    float best = std::numeric_limits<float>::infinity();
    V3 ab = b - a;
    float abLen2 = Dot(ab, ab);
    if (abLen2 > 0.0f) {
        // The side: the infinite cylinder around the axis, kept where it lies between the caps.
        V3 axis = ab * (1.0f / std::sqrt(abLen2));
        V3 m = origin - a;
        V3 dPerp = direction - axis * Dot(direction, axis);
        V3 mPerp = m - axis * Dot(m, axis);
        // Only the parts perpendicular to the axis matter for the cylinder. dPerp is usually
        // shorter than 1, so qa stays in the formula. A ray parallel to the axis has qa near 0 and
        // can enter only through a cap.
        float qa = Dot(dPerp, dPerp);
        float qb = Dot(mPerp, dPerp);
        float qc = Dot(mPerp, mPerp) - radius * radius;
        if (qa > 1e-12f) {
            float disc = qb * qb - qa * qc;
            if (disc >= 0.0f) {
                float t = (-qb - std::sqrt(disc)) / qa;
                if (t >= 0.0f) {
                    float s = Dot(m + direction * t, axis);
                    // Comparing squares keeps the hit between the cap centres without another
                    // square root.
                    if (s >= 0.0f && s * s <= abLen2) best = t;
                }
            }
        }
    }
    RayHitResult cap;
    // Each cap is tested as a full sphere. Its half inside the cylinder does no harm, because a
    // ray getting there has already entered the capsule earlier, and the smallest distance wins.
    if (RaySphere(origin, direction, maxDistance, a, radius, cap)) best = std::min(best, cap.distance);
    if (RaySphere(origin, direction, maxDistance, b, radius, cap)) best = std::min(best, cap.distance);
    if (std::isinf(best) || !(best <= maxDistance)) return false;
    out.distance = best;
    out.point = origin + direction * best;
    // Measured from the nearest point of the segment, the normal is perpendicular to the axis on
    // the side and points away from the end's centre on a cap.
    out.normal = Normalised(out.point - ClosestOnSegment(out.point, a, b));
    return true;
}

}  // namespace engine::physics_detail
