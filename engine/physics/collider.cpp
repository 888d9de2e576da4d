/*
 * Turns an object's transform and a collider's own sizes into a world-space shape, and keeps the
 * collider's body in the physics world up to date with it. OnEnable creates the body once, gives
 * it a shape through SyncPose and then puts it in the world. OnDisable only takes it out, so the
 * same body serves the next enable until OnDestroy or the destructor releases it. Size setters
 * just mark the shape changed; the next SyncPose rebuilds it through the subclass's BuildShape,
 * which bounds and WorldShape call directly, without the cached pose.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/rigidbody.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using physics_detail::Q4;
using physics_detail::ShapeDesc;
using physics_detail::ShapeKind;
using physics_detail::V3;

V3 ToV3(const sys::Vector3& v) { return {v.x, v.y, v.z}; }
Q4 ToQ4(const sys::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

sys::Vector3 Scaled(const sys::Vector3& a, const sys::Vector3& s) { return {a.x * s.x, a.y * s.y, a.z * s.z}; }

bool SameVector(const sys::Vector3& a, const sys::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameRotation(const sys::Quaternion& a, const sys::Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The centre is scaled along the object's own axes before it is turned. With center (1, 0, 0),
// scale (2, 1, 1) and a half turn about y, the shape sits at position + (-2, 0, 0).
void Place(const sys::Vector3& position, const sys::Quaternion& rotation, const sys::Vector3& scale,
           const sys::Vector3& center, ShapeDesc& out) {
    out.position = ToV3(position + rotation * Scaled(center, scale));
    out.rotation = ToQ4(rotation);
}

}  // namespace

// The copy does not take over body_, so two colliders never share a body; it makes its own when it
// is enabled.
Collider::Collider(const Collider& other) : Behaviour(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() { ReleaseBody(); }

// Reached from both OnDestroy and the destructor; the null body_ turns the second call into a
// no-op. Leaving the world first keeps the ColliderJoined and ColliderLeft calls in balance.
void Collider::ReleaseBody() {
    if (body_ == nullptr) return;
    LeaveWorld();
    Physics::World().DestroyBody(body_);
    body_ = nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
    return hasOwner() ? GetComponentInParent<Rigidbody>(true) : nullptr;
}

void Collider::WorldShape(ShapeDesc& out) const {
    const Transform& t = transform();
    BuildShape(t.position(), t.rotation(), t.lossyScale(), out);
}

sys::Bounds Collider::bounds() const {
    ShapeDesc s;
    WorldShape(s);
    // This cube is already the answer for a sphere, which takes neither branch below.
    V3 half{s.radius, s.radius, s.radius};
    if (s.kind == ShapeKind::Box) {
        V3 axes[3] = {Rotate(s.rotation, {1, 0, 0}), Rotate(s.rotation, {0, 1, 0}), Rotate(s.rotation, {0, 0, 1})};
        float h[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
        half = {};
        // Each world axis gets the sum of what the three turned half extents reach along it. Half
        // extents (2, 1, 1) after a quarter turn about z give (1, 2, 1).
        for (int i = 0; i < 3; ++i) {
            half.x += std::fabs(axes[i].x) * h[i];
            half.y += std::fabs(axes[i].y) * h[i];
            half.z += std::fabs(axes[i].z) * h[i];
        }
    } else if (s.kind == ShapeKind::Capsule) {
        V3 axis;
        Set(axis, s.axis, s.halfHeight);
        V3 along = Rotate(s.rotation, axis);
        // The reach of the inner segment plus a cap on each side: upright with halfHeight 0.5 and
        // radius 0.5, this is (0.5, 1, 0.5).
        half = {std::fabs(along.x) + s.radius, std::fabs(along.y) + s.radius, std::fabs(along.z) + s.radius};
    }
    return sys::Bounds({s.position.x, s.position.y, s.position.z}, {half.x * 2.0f, half.y * 2.0f, half.z * 2.0f});
}

void Collider::RefreshAttachment() {
    if (body_ != nullptr) Physics::World().SetAttached(body_, attachedRigidbody() != nullptr);
}

void Collider::OnEnable() {
    auto& world = Physics::World();
    if (body_ == nullptr) body_ = world.CreateBody(this);
    Rigidbody* rigid = attachedRigidbody();
    world.SetAttached(body_, rigid != nullptr);
    if (rigid) rigid->MarkShapeChanged();
    // Forces SyncPose past its early return, so the body has a current shape before it enters the
    // world.
    shapeChanged_ = true;
    SyncPose();
    // A repeated enable must not raise the count of joined colliders a second time.
    if (!world.IsInWorld(body_)) {
        world.SetInWorld(body_, true);
        physics_detail::ColliderJoined();
    }
}

void Collider::OnDisable() {
    LeaveWorld();
    if (Rigidbody* rigid = attachedRigidbody()) rigid->MarkShapeChanged();
}

// Counts the collider out only if it was in the world, so a disable followed by a destroy calls
// ColliderLeft once.
void Collider::LeaveWorld() {
    auto& world = Physics::World();
    if (body_ != nullptr && world.IsInWorld(body_)) {
        world.SetInWorld(body_, false);
        physics_detail::ColliderLeft();
    }
}

void Collider::OnDestroy() { ReleaseBody(); }

// Without an owner there is no transform to mark; the flag is enough, since OnEnable syncs the
// shape anyway.
void Collider::MarkShapeChanged() {
    shapeChanged_ = true;
    // The next sync finds changed colliders through their transforms.
    if (hasOwner()) transform().MarkMoved();
}

void Collider::SyncPose() {
    if (body_ == nullptr) return;
    auto& world = Physics::World();
    // Passed on before the pose test, because a change of layer alone would otherwise be lost in
    // the early return.
    world.SetLayer(body_, sceneObject().layer());
    const Transform& t = transform();
    sys::Vector3 position = t.position();
    sys::Quaternion rotation = t.rotation();
    sys::Vector3 scale = t.lossyScale();
    if (!shapeChanged_ && SameVector(position, lastPosition_) && SameRotation(rotation, lastRotation_) &&
        SameVector(scale, lastScale_))
        return;
    ShapeDesc shape;
    BuildShape(position, rotation, scale, shape);
    world.SetShape(body_, shape);
    // Recorded only after SetShape has returned: if it throws, the next sync still sees a
    // difference and tries again.
    lastPosition_ = position;
    lastRotation_ = rotation;
    lastScale_ = scale;
    shapeChanged_ = false;
}

void BoxCollider::BuildShape(const sys::Vector3& position, const sys::Quaternion& rotation,
                             const sys::Vector3& scale, ShapeDesc& out) const {
    out.kind = ShapeKind::Box;
    Place(position, rotation, scale, center(), out);
    // The absolute value keeps mirrored objects positive: size 2 with scale -3 gives a half extent
    // of 3.
    out.halfExtents = {std::fabs(size().x * scale.x) * 0.5f, std::fabs(size().y * scale.y) * 0.5f,
                       std::fabs(size().z * scale.z) * 0.5f};
}

void SphereCollider::BuildShape(const sys::Vector3& position, const sys::Quaternion& rotation,
                                const sys::Vector3& scale, ShapeDesc& out) const {
    out.kind = ShapeKind::Sphere;
    Place(position, rotation, scale, center(), out);
    // The shape stays a sphere under uneven scale: radius 0.5 with scale (1, -3, 2) becomes 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    out.radius = std::fabs(radius()) * s;
}

void CapsuleCollider::SetDirection(int axis) {
    // Checked before anything is stored, so a bad value leaves the old direction; BuildShape uses
    // it as an array index.
    if (axis < 0 || axis > 2) throw sys::ArgumentOutOfRangeException("direction");
    direction_ = axis;
    MarkShapeChanged();
}

void CapsuleCollider::BuildShape(const sys::Vector3& position, const sys::Quaternion& rotation,
                                 const sys::Vector3& scale, ShapeDesc& out) const {
    out.kind = ShapeKind::Capsule;
    Place(position, rotation, scale, center(), out);
    float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    int a = direction();
    float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    out.radius = std::fabs(radius()) * across;
    // Half the distance between the cap centres. Height 2 and radius 0.5 along y with scale (1, 3,
    // 1) give 3 - 0.5 = 2.5; with scale (3, 1, 1) the radius is 1.5, and 1 - 1.5 is clamped to 0,
    // a sphere.
    out.halfHeight = std::max(0.0f, std::fabs(height()) * s[a] * 0.5f - out.radius);
    out.axis = a;
}

void BoxCollider::Describe(sys::TypeBuilder<BoxCollider>& t) {
    t.Named("Engine.BoxCollider", "engine_physics");
    t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
}

void SphereCollider::Describe(sys::TypeBuilder<SphereCollider>& t) {
    t.Named("Engine.SphereCollider", "engine_physics");
    t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    t.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void CapsuleCollider::Describe(sys::TypeBuilder<CapsuleCollider>& t) {
    t.Named("Engine.CapsuleCollider", "engine_physics");
    t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    t.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    // Bound to the setter, so a value written through this property passes the 0..2 check too.
    t.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace engine

