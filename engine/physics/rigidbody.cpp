/*
 * Keeps a scene object's transform and its body in the physics world in step. Setters store the
 * value in the component and pass it on only once rigid_ exists, so settings made earlier are
 * applied by OnEnable, which creates the body, attaches the colliders, builds the shape and enters
 * the world in that order. At each step BeforeStep sends pending shape and pose changes to the
 * world, and AfterStep brings the simulated pose back to the transform.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/json.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace physics_detail {

// The velocity is read after BeforeStep, so it includes what a shape rebuild has just sent to the
// world. A null body gives zero.
V3 RigidBeforeStep(Rigidbody* body) {
    if (!body) return {};
    body->BeforeStep();
    const sys::Vector3 v = body->velocity();
    return {v.x, v.y, v.z};
}

void RigidAfterStep(Rigidbody* body) {
    if (body) body->AfterStep();
}

}  // namespace physics_detail

namespace {

using physics_detail::Q4;
using physics_detail::ShapeDesc;
using physics_detail::V3;

V3 ToV3(const sys::Vector3& v) { return {v.x, v.y, v.z}; }
Q4 ToQ4(const sys::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// Exact comparison on purpose of detecting any change: q and -q are the same rotation but count as
// different here, which costs only one extra pose update.
bool SamePose(const sys::Vector3& a, const sys::Quaternion& q, const sys::Vector3& b, const sys::Quaternion& r) {
    return a.x == b.x && a.y == b.y && a.z == b.z && q.x == r.x && q.y == r.y && q.z == r.z && q.w == r.w;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Copies the settings only. rigid_ stays null and inWorld_ false, so the copy gets its own world
// body in OnEnable; with a shared pointer both objects would destroy the same one.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentT<Rigidbody>(other),
      mass_(other.mass_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      detectCollisions_(other.detectCollisions_) {}

Rigidbody::~Rigidbody() { Leave(); }

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, 0.0001f);
    // The mass reaches the world only through SetRigidShape, so a new mass needs a rebuild, which
    // happens in the next BeforeStep.
    shapeChanged_ = true;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not reach the code below, which would overwrite the pose
    // and velocity of a running simulation.
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (rigid_ == nullptr) return;
    auto& world = Physics::World();
    if (!kinematic) {
        // Leaving kinematic mode starts from where the game put the object.
        world.SetRigidPose(rigid_, ToV3(transform().position()), ToQ4(transform().rotation()));
        world.SetRigidVelocity(rigid_, ToV3(velocity_));
    }
    world.SetRigidKinematic(rigid_, kinematic);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (rigid_) Physics::World().SetRigidGravity(rigid_, on);
}

void Rigidbody::SetDetectCollisions(bool on) {
    detectCollisions_ = on;
    if (rigid_) Physics::World().SetRigidCollisions(rigid_, on);
}

sys::Vector3 Rigidbody::velocity() const {
    // While kinematic, or before the world body exists, the stored value is the answer; otherwise
    // the world's value is, since simulation changes it without touching velocity_.
    if (rigid_ == nullptr || isKinematic_) return velocity_;
    V3 v = Physics::World().RigidVelocity(rigid_);
    return {v.x, v.y, v.z};
}

void Rigidbody::SetVelocity(const sys::Vector3& velocity) {
    velocity_ = velocity;
    if (rigid_ && !isKinematic_) Physics::World().SetRigidVelocity(rigid_, ToV3(velocity));
}

void Rigidbody::AddForce(const sys::Vector3& force, ForceMode mode) {
    if (rigid_ == nullptr || isKinematic_) return;
    auto& world = Physics::World();
    // Every mode other than Impulse is applied as a force.
    if (mode == ForceMode::Impulse) world.ApplyRigidImpulse(rigid_, ToV3(force));
    else world.ApplyRigidForce(rigid_, ToV3(force));
}

void Rigidbody::AddExplosionForce(float explosionForce, const sys::Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (rigid_ == nullptr || isKinematic_ || !std::isfinite(explosionForce)) return;
    const sys::Vector3 at = transform().position();
    const float distance = sys::Vector3::Distance(at, explosionPosition);
    float scale = 1.0f;
    if (explosionRadius > 0.0f) {
        // The falloff uses the distance to the real explosion position, while the direction below
        // uses the lowered one. With force 100, radius 10 and distance 4 the scale is 1 - 0.4 =
        // 0.6, so the push is 60.
        if (distance > explosionRadius) return;
        scale = 1.0f - std::clamp(distance / explosionRadius, 0.0f, 1.0f);
    }
    // Pushed away from a point below the centre by upwardsModifier, which lifts what is near.
    sys::Vector3 from = explosionPosition - sys::Vector3::up * upwardsModifier;
    sys::Vector3 direction = at - from;
    // A body practically at the push centre has no usable direction, so it is pushed straight up
    // instead of normalising a near-zero vector.
    direction = direction.magnitude() > 1e-6f ? direction.normalized() : sys::Vector3::up;
    AddForce(direction * (explosionForce * scale), mode);
}

void Rigidbody::OnEnable() {
    auto& world = Physics::World();
    // OnDisable keeps the world body, so enabling again reuses it, and setters called in between
    // have already updated it.
    if (rigid_ == nullptr) {
        rigid_ = world.CreateRigid(this);
        world.SetRigidKinematic(rigid_, isKinematic_);
        world.SetRigidCollisions(rigid_, detectCollisions_);
        world.SetRigidGravity(rigid_, useGravity_);
    }
    // Colliders below report this body from now on.
    for (Collider* c : GetComponentsInChildren<Collider>(true)) c->RefreshAttachment();
    // Must follow the RefreshAttachment calls, because RebuildShape takes only colliders whose
    // attachedRigidbody is this body.
    RebuildShape();
    world.SetRigidInWorld(rigid_, true);
    inWorld_ = true;
}

void Rigidbody::OnDisable() {
    if (rigid_) Physics::World().SetRigidInWorld(rigid_, false);
    inWorld_ = false;
}

void Rigidbody::OnDestroy() { Leave(); }

// Reached from both OnDestroy and the destructor; clearing rigid_ makes the second call do
// nothing.
void Rigidbody::Leave() {
    if (rigid_ == nullptr) return;
    Physics::World().DestroyRigid(rigid_);
    rigid_ = nullptr;
    inWorld_ = false;
}

// Collects the colliders in world space, converts them to the body's own frame and replaces the
// world body's shape, mass, pose and velocity together. Needs a non-null rigid_, which both
// callers ensure.
void Rigidbody::RebuildShape() {
    const Transform& t = transform();
    const sys::Vector3 position = t.position();
    const sys::Quaternion rotation = t.rotation();
    const sys::Quaternion inverse = sys::Quaternion::Inverse(rotation);
    std::vector<ShapeDesc> shapes;
    std::vector<Collider*> colliders;
    for (Collider* c : GetComponentsInChildren<Collider>(false)) {
        // Triggers add no solid shape, and a collider that reports another body, such as one on a
        // child object, belongs to that body's shape.
        if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody() != this) continue;
        ShapeDesc s;
        c->WorldShape(s);
        // Undoes the body's translation, then its rotation. With an unrotated body at (10, 0, 0),
        // a collider at (12, 1, 0) gets the local position (2, 1, 0).
        const sys::Vector3 local = inverse * (sys::Vector3{s.position.x, s.position.y, s.position.z} - position);
        const sys::Quaternion localRotation = inverse * sys::Quaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w);
        s.position = ToV3(local);
        s.rotation = ToQ4(localRotation);
        shapes.push_back(s);
        // Kept parallel to shapes: entry i of one describes entry i of the other.
        colliders.push_back(c);
    }
    auto& world = Physics::World();
    world.SetRigidShape(rigid_, shapes, colliders, mass_);
    world.SetRigidPose(rigid_, ToV3(position), ToQ4(rotation));
    world.SetRigidVelocity(rigid_, ToV3(isKinematic_ ? sys::Vector3::zero : velocity_));
    lastPosition_ = position;
    lastRotation_ = rotation;
    shapeChanged_ = false;
}

void Rigidbody::BeforeStep() {
    if (rigid_ == nullptr || !inWorld_) return;
    // The rebuild also sends the pose and records it as the last one, so the comparison below then
    // finds a simulated body unmoved.
    if (shapeChanged_) RebuildShape();
    const Transform& t = transform();
    const sys::Vector3 position = t.position();
    const sys::Quaternion rotation = t.rotation();
    // Kinematic bodies follow their transform; a simulated one moved by the game starts there.
    if (isKinematic_ || !SamePose(position, rotation, lastPosition_, lastRotation_)) {
        Physics::World().SetRigidPose(rigid_, ToV3(position), ToQ4(rotation));
        lastPosition_ = position;
        lastRotation_ = rotation;
    }
}

void Rigidbody::AfterStep() {
    if (rigid_ == nullptr || !inWorld_ || isKinematic_) return;
    V3 p;
    Q4 q;
    Physics::World().GetRigidPose(rigid_, p, q);
    // Recorded as the last pose so that BeforeStep can tell this write from a move made by the
    // game.
    lastPosition_ = {p.x, p.y, p.z};
    lastRotation_ = sys::Quaternion(q.x, q.y, q.z, q.w);
    transform().SetPositionAndRotation(lastPosition_, lastRotation_);
}

void Rigidbody::Describe(sys::TypeBuilder<Rigidbody>& t) {
    t.Named("Engine.Rigidbody", "engine_physics");
    t.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    t.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    t.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    t.Property("detectCollisions", &Rigidbody::detectCollisions, &Rigidbody::SetDetectCollisions);
}

}  // namespace engine

