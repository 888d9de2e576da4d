#pragma once
// The physics facade: ray casts against the colliders of the running scenes.
//
// Layer masks are 32-bit sets of physics layers (bit n = layer n); -1 is every layer. Without a
// mask a cast uses DefaultRaycastLayers, every layer but 2 ("Ignore Raycast"). Ray casts hit
// trigger colliders too; a ray that starts inside (or on) a collider does not hit that collider.
#include "engine/core/scene/ref.hpp"
#include "engine/lang/maths.hpp"

#include <vector>

namespace engine {

class Collider;
class Transform;

namespace physics_detail {
class PhysicsWorld;
}

struct RaycastHit {
    sys::Vector3 point{0.0f, 0.0f, 0.0f};
    sys::Vector3 normal{0.0f, 0.0f, 0.0f};
    int faceIndex = -1;  // primitive shapes have no faces
    float distance = 0.0f;
    sys::Vector2 textureCoord{0.0f, 0.0f};
    Ref<Collider> collider;

    // The hit collider's transform, or null when nothing was hit (or it is gone).
    Transform* transform() const;
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    // The nearest hit within maxDistance on a layer of layerMask; false (and hitInfo cleared)
    // when there is none.
    static bool Raycast(const sys::Ray& ray, RaycastHit& hitInfo, float maxDistance = sys::Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const sys::Vector3& origin, const sys::Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = sys::Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(const sys::Ray& ray, float maxDistance = sys::Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    // Every hit, nearest first (equal distances in the order the colliders were created).
    static std::vector<RaycastHit> RaycastAll(const sys::Ray& ray, float maxDistance = sys::Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);

    // The colliders on a layer of layerMask whose shapes reach into the sphere (triggers
    // included), in the order the colliders were created. Poses are synced first as for casts.
    static std::vector<Ref<Collider>> OverlapSphere(const sys::Vector3& position, float radius,
                                                    int layerMask = AllLayers);

    // Brings every collider's pose up to its transform. Ray casts do this first while
    // autoSyncTransforms is on (the default); with it off, poses follow at each fixed step and
    // at explicit calls, which saves the walk over every collider per cast.
    static void SyncTransforms();
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool on);

    // The fixed physics step: poses, then one step of the dynamics world. The frame loop's
    // fixed-step phase calls it once per step.
    static void Simulate(float step);

    // The process-wide world (never destroyed, so colliders may outlive any order of exit).
    static physics_detail::PhysicsWorld& World();
};

}  // namespace engine
