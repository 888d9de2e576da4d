#pragma once
// Collider components. A collider joins the physics world while it is enabled and its object is
// active in a running scene, on the physics layer of its object (0..31), and follows its object's
// transform: its pose is brought up to date at each fixed step and before each ray cast.
#include "engine/core/scene/component.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"

namespace engine {

namespace physics_detail {
struct Body;
struct ShapeDesc;
}  // namespace physics_detail

class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    // The rigid body on this object or the nearest parent, or null.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the shape at the object's current pose.
    sys::Bounds bounds() const;
    // The shape at the object's current pose (for the rigid body that owns it).
    void WorldShape(physics_detail::ShapeDesc& out) const;

    // A trigger reports overlaps instead of colliding; ray casts still hit it (callers that want
    // solid objects only check the hit collider).
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Asks again whether a rigid body carries the collider (one was added or removed above it).
    void RefreshAttachment();

    // Brings the shape up to the transform and layer of the object. Cheap when nothing changed.
    void SyncPose();

protected:
    Collider() = default;
    Collider(const Collider& other);
    // The shape placed in the world for the given world pose and scale of the object.
    virtual void BuildShape(const sys::Vector3& position, const sys::Quaternion& rotation,
                            const sys::Vector3& scale, physics_detail::ShapeDesc& out) const = 0;
    // A size or centre changed: rebuild at the next update.
    void MarkShapeChanged();

private:
    void ReleaseBody();
    void LeaveWorld();

    bool isTrigger_ = false;
    physics_detail::Body* body_ = nullptr;
    bool shapeChanged_ = true;
    sys::Vector3 lastPosition_;
    sys::Quaternion lastRotation_;
    sys::Vector3 lastScale_;
};

// A box: centre and full size in the object's own space.
class BoxCollider final : public ComponentT<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    // For scene files ("Engine.BoxCollider"): the scalar settings (vector members wait for a JSON form
    // of vectors).
    static void Describe(sys::TypeBuilder<BoxCollider>& t);

    const sys::Vector3& center() const { return center_; }
    void SetCenter(const sys::Vector3& center) { center_ = center; MarkShapeChanged(); }
    const sys::Vector3& size() const { return size_; }
    void SetSize(const sys::Vector3& size) { size_ = size; MarkShapeChanged(); }

protected:
    void BuildShape(const sys::Vector3& position, const sys::Quaternion& rotation, const sys::Vector3& scale,
                    physics_detail::ShapeDesc& out) const override;

private:
    sys::Vector3 center_{0.0f, 0.0f, 0.0f};
    sys::Vector3 size_{1.0f, 1.0f, 1.0f};
};

// A sphere: its radius is scaled by the largest of the object's scale factors.
class SphereCollider final : public ComponentT<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    // For scene files ("Engine.SphereCollider"): the scalar settings (vector members wait for a JSON form
    // of vectors).
    static void Describe(sys::TypeBuilder<SphereCollider>& t);

    const sys::Vector3& center() const { return center_; }
    void SetCenter(const sys::Vector3& center) { center_ = center; MarkShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; MarkShapeChanged(); }

protected:
    void BuildShape(const sys::Vector3& position, const sys::Quaternion& rotation, const sys::Vector3& scale,
                    physics_detail::ShapeDesc& out) const override;

private:
    sys::Vector3 center_{0.0f, 0.0f, 0.0f};
    float radius_ = 0.5f;
};

// A capsule along one of the object's axes (direction 0 = x, 1 = y, 2 = z); height is the whole
// length including both caps, so a height below twice the radius gives a sphere.
class CapsuleCollider final : public ComponentT<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    // For scene files ("Engine.CapsuleCollider"): the scalar settings (vector members wait for a JSON form
    // of vectors).
    static void Describe(sys::TypeBuilder<CapsuleCollider>& t);

    const sys::Vector3& center() const { return center_; }
    void SetCenter(const sys::Vector3& center) { center_ = center; MarkShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; MarkShapeChanged(); }
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; MarkShapeChanged(); }
    int direction() const { return direction_; }
    // 0, 1 or 2, else an argument-out-of-range error.
    void SetDirection(int axis);

protected:
    void BuildShape(const sys::Vector3& position, const sys::Quaternion& rotation, const sys::Vector3& scale,
                    physics_detail::ShapeDesc& out) const override;

private:
    sys::Vector3 center_{0.0f, 0.0f, 0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
