#pragma once
// The physics world behind engine::Physics: a Bullet dynamics world (pimpl, so no Bullet header
// reaches the users of this one) holding one collision object per enabled collider.
//
// Ray casts use Bullet's broadphase to find the candidates and then an exact test per primitive
// shape (ray_shapes.hpp). Rigid bodies, contacts and triggers are meant to join through the same
// world: a rigid-body component creates a btRigidBody instead of the plain collision object of
// its colliders, and the fixed step (Step) runs stepSimulation and reports contact pairs.
#include "engine/physics/ray_shapes.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

namespace physics_detail {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape placed in the world (scale already applied).
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    V3 position;            // world centre of the shape
    Q4 rotation;            // world rotation of the shape
    V3 halfExtents;         // box
    float radius = 0.0f;    // sphere, capsule
    float halfHeight = 0.0f;  // capsule: half the length of the straight part
    int axis = 1;           // capsule: 0 x, 1 y, 2 z of the shape's own axes
};

struct Body;  // one collider's collision object
struct RigidState;  // one rigid body's Bullet body and compound shape

struct Candidate {
    Body* body;
    Collider* collider;
    RayHitResult hit;
    std::uint64_t order;  // creation order, to break distance ties the same way every run
};

// Colliders call these as they join and leave the world: the first to join attaches the fixed-step
// hook to the frame loop, the last to leave detaches it (still inside the same runtime, since the
// runtime runs every disable step before it goes away).
void ColliderJoined();
// The world's step calls these around each step for every rigid body (rigidbody.cpp); the first
// gives the body's velocity before the step, which contacts report.
V3 RigidBeforeStep(Rigidbody* body);
void RigidAfterStep(Rigidbody* body);
void ColliderLeft();

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Body* CreateBody(Collider* owner);
    void DestroyBody(Body* body);
    // Shape and pose; a change of kind or size rebuilds the shape, a pose change only moves it.
    void SetShape(Body* body, const ShapeDesc& shape);
    // A body outside the world is never hit (disabled collider, inactive object).
    void SetInWorld(Body* body, bool inWorld);
    // The physics layer (0..31) that ray-cast masks test.
    void SetLayer(Body* body, int layer);
    bool IsInWorld(const Body* body) const;

    // Every hit of the ray within maxDistance on a body in the world whose layer is in layerMask,
    // unsorted.
    // `direction` must be a unit vector.
    void CastRay(V3 origin, V3 direction, float maxDistance, int layerMask, std::vector<Candidate>& out);

    // Colliders known to the world (in the world or not), in creation order.
    const std::vector<Body*>& Bodies() const;
    Collider* OwnerOf(const Body* body) const;

    // A collider on a rigid body: its own object stays for ray casts but pairs with nothing (the
    // body's compound shape collides in its place).
    void SetAttached(Body* body, bool attached);

    // Rigid bodies. Shapes are given in the body's own space (scale applied); a mass of 0 or a
    // kinematic body is moved only by its transform.
    RigidState* CreateRigid(Rigidbody* owner);
    void DestroyRigid(RigidState* rigid);
    // colliders[i] is the collider of localShapes[i] (contacts name it).
    void SetRigidShape(RigidState* rigid, const std::vector<ShapeDesc>& localShapes,
                       const std::vector<Collider*>& colliders, float mass);
    void SetRigidInWorld(RigidState* rigid, bool inWorld);
    void SetRigidKinematic(RigidState* rigid, bool kinematic);
    void SetRigidCollisions(RigidState* rigid, bool detect);
    void SetRigidGravity(RigidState* rigid, bool on);
    void SetRigidPose(RigidState* rigid, V3 position, Q4 rotation);
    void GetRigidPose(const RigidState* rigid, V3& position, Q4& rotation) const;
    void SetRigidVelocity(RigidState* rigid, V3 velocity);
    V3 RigidVelocity(const RigidState* rigid) const;
    // Pushes at the centre of mass of a simulated body in the world (others are left alone): an
    // impulse changes the velocity at once, a force acts over the next step.
    void ApplyRigidImpulse(RigidState* rigid, V3 impulse);
    void ApplyRigidForce(RigidState* rigid, V3 force);

    // The colliders in the world on a layer of layerMask whose shapes reach into the sphere
    // (triggers included), in creation order.
    void OverlapSphere(V3 centre, float radius, int layerMask, std::vector<Body*>& out);

    // One fixed step of the dynamics world: kinematic bodies take their transforms first, and
    // simulated ones write their poses back afterwards; then the new contacts and trigger
    // overlaps are reported (contacts.hpp).
    void Step(float deltaTime);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    // A destroyed body leaves a gap (its slot is known, so no search); gaps close when they are
    // half the list, and before the list is read.
    void CloseGaps() const;
    // The first object to join an empty world finds it as new: no broadphase tree, pair cache or
    // contact history left by earlier objects, so the same scene steps the same every time.
    void RenewIfEmpty();
    bool used_ = false;
    // contacts.cpp: gathers the pairs that began touching in this step and delivers their events.
    void ReportContacts();
    mutable std::vector<Body*> bodies_;
    mutable std::size_t gaps_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<RigidState*> rigids_;
};

}  // namespace physics_detail
}  // namespace engine
