#pragma once
// A rigid body over the physics world: its shape is the colliders on its object and below it
// (each of them reports it as its attachedRigidbody), it has a mass, a kinematic switch that may
// change every frame, a velocity and a collision switch. Kinematic bodies follow their transform;
// simulated ones are moved by the world at each fixed step and their pose is written back.
#include "engine/core/scene/component.hpp"
#include "engine/physics/contacts.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"


namespace engine {

namespace physics_detail {
struct RigidState;
}

class Rigidbody final : public ComponentT<Rigidbody> {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const noexcept { return mass_; }
    // Positive; smaller values are taken as 0.0001.
    void SetMass(float mass);
    bool isKinematic() const noexcept { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const noexcept { return useGravity_; }
    void SetUseGravity(bool on);
    bool detectCollisions() const noexcept { return detectCollisions_; }
    void SetDetectCollisions(bool on);
    // World units per second; a kinematic body reports what it was given.
    sys::Vector3 velocity() const;
    void SetVelocity(const sys::Vector3& velocity);

    // Pushes a simulated body at its centre (a kinematic one is left alone). An impulse changes
    // the velocity by force / mass at once; a force acts over the next step.
    void AddForce(const sys::Vector3& force, ForceMode mode = ForceMode::Force);
    // A push of explosionForce away from explosionPosition lowered by upwardsModifier, scaled by
    // 1 - distance / explosionRadius (the distance from the centre to the body's position; 0 at
    // and beyond the radius, where nothing is pushed); a radius of 0 or less scales by 1.
    void AddExplosionForce(float explosionForce, const sys::Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The colliders changed (added, removed, resized): the shape is rebuilt at the next step.
    void MarkShapeChanged() noexcept { shapeChanged_ = true; }

    // Called by the world before and after its step.
    void BeforeStep();
    void AfterStep();

    static void Describe(sys::TypeBuilder<Rigidbody>& t);

private:
    void RebuildShape();
    void Leave();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    bool shapeChanged_ = true;
    sys::Vector3 velocity_{0.0f, 0.0f, 0.0f};
    physics_detail::RigidState* rigid_ = nullptr;  // owned by the world
    bool inWorld_ = false;
    // The pose last written to (or taken from) the transform, to notice moves by the game.
    sys::Vector3 lastPosition_{0.0f, 0.0f, 0.0f};
    sys::Quaternion lastRotation_;
};

}  // namespace engine
