#pragma once
// What the physics step reports to the components of the objects that touch: a contact's first
// step (collision enter, once per pair of bodies) and a trigger's first overlap (trigger enter).
// Events are gathered during the step and delivered after it, in the creation order of the bodies.
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/maths.hpp"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    sys::Vector3 point{0.0f, 0.0f, 0.0f};   // world position, midway between the two surfaces
    sys::Vector3 normal{0.0f, 0.0f, 0.0f};  // from the other body towards the receiver
    float separation = 0.0f;                // negative while the shapes overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// One side's view of a new contact.
struct Collision {
    Ref<Collider> collider;    // the other side's collider (the first of its colliders touched)
    Ref<Rigidbody> rigidbody;  // the other side's body, null for a collider without one
    int layer = 0;             // the physics layer of the other collider's object
    // The other side's velocity minus the receiver's, both as they were before the step.
    sys::Vector3 relativeVelocity{0.0f, 0.0f, 0.0f};
    std::vector<ContactPoint> contacts;
    // The total impulse the solver applied to resolve the contact in its first step.
    sys::Vector3 impulse{0.0f, 0.0f, 0.0f};

    SceneObject* gameObject() const;
};

// A component that wants contact reports implements this; every such component on the receiving
// object is called (the rigid body's object, or a collider's own object when it has no body).
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision&) {}
    // Sent to the objects of both colliders of a new overlap that involves a trigger.
    virtual void OnTriggerEnter(Collider&) {}
};

enum class ForceMode { Force, Impulse };

}  // namespace engine
