/*
 * Keeps colliders and rigid bodies in one Bullet world and answers ray and sphere queries about
 * them. Both queries work in two stages: Bullet's broadphase collects objects whose bounds are
 * near, then the code's own shape maths decides from the stored ShapeDesc, not from the Bullet
 * shape. Objects enter and leave the world through SetInWorld and SetRigidInWorld, and changes
 * that Bullet reads only on entry are made by taking the object out and putting it back. Step
 * drives the rigid bodies: owners are called before and after the simulation, then contacts are
 * reported.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/physics/bullet_state.hpp"


#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// The broadphase needs a finite ray; "unlimited" casts stop here (far beyond any map).
constexpr float kLongestRay = 1.0e7f;


// Compares size only; position and rotation are left out because SetShape handles a pure move
// without building a new shape. The floats are compared exactly, so even a tiny change of scale
// counts as a new size.
bool SameShapeSize(const ShapeDesc& a, const ShapeDesc& b) {
    return a.kind == b.kind && a.halfExtents.x == b.halfExtents.x && a.halfExtents.y == b.halfExtents.y &&
           a.halfExtents.z == b.halfExtents.z && a.radius == b.radius && a.halfHeight == b.halfHeight &&
           a.axis == b.axis;
}

// Negative sizes are clamped to zero. The pose is not part of the result: SetShape puts it on the
// collision object, SetRigidShape on the compound's child.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(btVector3(std::max(s.halfExtents.x, 0.0f),
                                                          std::max(s.halfExtents.y, 0.0f),
                                                          std::max(s.halfExtents.z, 0.0f)));
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, 0.0f));
        case ShapeKind::Capsule: {
            float r = std::max(s.radius, 0.0f);
            // Bullet's capsule height covers only the straight part between the cap centres. With
            // radius 0.5 and halfHeight 0.5 the height passed is 1, and the whole capsule is 2
            // long.
            float h = std::max(s.halfHeight * 2.0f, 0.0f);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    // Reached only by a kind outside the enum; callers still get a shape to point at, never null.
    return std::make_unique<btSphereShape>(0.0f);
}

// The broadphase only compares bounding boxes, so this decides whether the shape itself is hit,
// and fills out with distance, point and normal.
bool ExactTest(const ShapeDesc& s, V3 origin, V3 direction, float maxDistance, RayHitResult& out) {
    switch (s.kind) {
        case ShapeKind::Box:
            return RayBox(origin, direction, maxDistance, s.position, s.rotation, s.halfExtents, out);
        case ShapeKind::Sphere: return RaySphere(origin, direction, maxDistance, s.position, s.radius, out);
        case ShapeKind::Capsule: {
            V3 axis;
            Set(axis, s.axis, s.halfHeight);
            // The half-length vector is turned into world space, so the centres of the two caps
            // lie at position minus and plus it. An unrotated capsule at the origin with axis 1
            // and halfHeight 0.5 runs from (0, -0.5, 0) to (0, 0.5, 0).
            V3 along = Rotate(s.rotation, axis);
            return RayCapsule(origin, direction, maxDistance, s.position - along, s.position + along,
                              s.radius, out);
        }
    }
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (Body* b : bodies_) {
        if (!b) continue;
        // The Bullet object is a member of Body, so the world must let go of it before the delete.
        if (b->inWorld) impl_->world.removeCollisionObject(&b->object);
        delete b;
    }
    bodies_.clear();
}

// The body starts outside the world with a placeholder shape, since Bullet objects need one.
// Queries pass over it until SetShape has given it a real shape and SetInWorld has added it.
Body* PhysicsWorld::CreateBody(Collider* owner) {
    auto* b = new Body();
    b->owner = owner;
    // Colliders and rigid bodies draw from the same counter, so order values are unique across
    // both and grow with creation.
    b->order = nextOrder_++;
    b->object.setUserPointer(b);
    b->btShape = MakeShape(b->shape);
    b->object.setCollisionShape(b->btShape.get());
    b->object.setCollisionFlags(b->object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    b->slot = bodies_.size();
    bodies_.push_back(b);
    return b;
}

void PhysicsWorld::DestroyBody(Body* body) {
    if (body == nullptr) return;
    SetInWorld(body, false);
    if (body->slot < bodies_.size() && bodies_[body->slot] == body) {
        bodies_[body->slot] = nullptr;
        ++gaps_;
        // Gaps at the end can simply be dropped, since no later body has a slot that would shift.
        while (!bodies_.empty() && !bodies_.back()) {
            bodies_.pop_back();
            --gaps_;
        }
        // Compacting only when more than half the list is gaps keeps the average cost of a destroy
        // low. With 20 slots, 10 gaps are left alone (20 > 20 fails) and 11 trigger it. The
        // minimum of 8 spares short lists the repeated walks.
        if (gaps_ > 8 && gaps_ * 2 > bodies_.size()) CloseGaps();
    }
    delete body;
}

const std::vector<Body*>& PhysicsWorld::Bodies() const {
    CloseGaps();
    return bodies_;
}

// Moves the bodies down in place, which keeps creation order, and rewrites each slot so
// DestroyBody still finds its body without a search. It is const, working on mutable members, so
// that Bodies can call it; references to the list see the entries shift.
void PhysicsWorld::CloseGaps() const {
    if (gaps_ == 0) return;
    std::size_t out = 0;
    for (Body* b : bodies_) {
        if (!b) continue;
        b->slot = out;
        bodies_[out++] = b;
    }
    bodies_.resize(out);
    gaps_ = 0;
}

void PhysicsWorld::SetShape(Body* body, const ShapeDesc& shape) {
    if (!body->hasShape || !SameShapeSize(body->shape, shape)) {
        bool wasIn = body->inWorld;
        // The object leaves the world while its shape is swapped, so the broadphase and pair cache
        // hold nothing computed from the old shape. Adding it again works out new bounds.
        if (wasIn) SetInWorld(body, false);
        body->btShape = MakeShape(shape);
        body->object.setCollisionShape(body->btShape.get());
        body->shape = shape;
        body->hasShape = true;
        // The pose is set before the object goes back in, because its broadphase bounds are
        // computed on entry.
        body->object.setWorldTransform(btTransform(ToBt(shape.rotation), ToBt(shape.position)));
        if (wasIn) SetInWorld(body, true);
        return;
    }
    body->shape = shape;
    body->object.setWorldTransform(btTransform(ToBt(shape.rotation), ToBt(shape.position)));
    // Moving the transform does not move the broadphase bounds; without this refresh, queries
    // would look for the body at its old place.
    if (body->inWorld) impl_->world.updateSingleAabb(&body->object);
}

void PhysicsWorld::RenewIfEmpty() {
    // Replacing Impl is allowed only while the world holds no object, since a remaining one would
    // keep handles into the destroyed broadphase. The count covers colliders and rigid bodies
    // alike. used_ avoids rebuilding a world that nothing has entered yet.
    if (!used_ || impl_->world.getNumCollisionObjects() != 0) return;
    impl_ = std::make_unique<Impl>();
    used_ = false;
}

void PhysicsWorld::SetInWorld(Body* body, bool inWorld) {
    // Repeated calls with the same state do nothing, so an object is never added or removed twice.
    if (body->inWorld == inWorld) return;
    if (inWorld) {
        RenewIfEmpty();
        used_ = true;
        // Static colliders do not pair with each other, attached ones with nothing; ray casts see
        // every group.
        if (body->attached) {
            impl_->world.addCollisionObject(&body->object, btBroadphaseProxy::SensorTrigger, 0);
        } else {
            impl_->world.addCollisionObject(&body->object, btBroadphaseProxy::StaticFilter,
                                            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
    } else {
        impl_->world.removeCollisionObject(&body->object);
    }
    body->inWorld = inWorld;
}

void PhysicsWorld::SetLayer(Body* body, int layer) { body->layer = layer; }

bool PhysicsWorld::IsInWorld(const Body* body) const { return body->inWorld; }

Collider* PhysicsWorld::OwnerOf(const Body* body) const { return body->owner; }

namespace {

struct RayCandidates final : btBroadphaseRayCallback {
    RayCandidates(V3 direction, float length, std::vector<Body*>& out) : out_(out) {
        btVector3 d = ToBt(direction);
        for (int i = 0; i < 3; ++i) {
            // Bullet's ray test against bounds multiplies by the inverse direction; a zero
            // component gets a huge value in place of a division by zero. The signs tell it which
            // corner of the bounds the ray meets first on each axis.
            m_rayDirectionInverse[i] = d[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0 ? 1u : 0u;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        // Proxies for which BodyOfProxy gives no collider body are passed over.
        if (Body* body = BodyOfProxy(proxy)) out_.push_back(body);
        return true;
    }
    std::vector<Body*>& out_;
};

}  // namespace

void PhysicsWorld::CastRay(V3 origin, V3 direction, float maxDistance, int layerMask, std::vector<Candidate>& out) {
    // Written as a negated comparison so that a NaN distance is rejected along with negative ones.
    if (!(maxDistance >= 0.0f) || layerMask == 0) return;
    // A little longer than asked, so bounds that the ray reaches exactly are still candidates; the
    // exact test applies the true limit.
    float length = std::min(maxDistance, kLongestRay) * 1.001f + 0.01f;
    std::vector<Body*> bodies;
    RayCandidates callback(direction, length, bodies);
    impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + direction * length), callback);
    for (Body* b : bodies) {
        if (!b->inWorld || !b->hasShape) continue;
        // The range check comes before the shift below, because shifting a 32-bit value by a
        // negative amount or by 32 and more is undefined.
        if (b->layer < 0 || b->layer > 31) continue;
        // With DefaultRaycastLayers bit 2 is clear, so a body on layer 2 gives 0 here and is
        // skipped; a mask of -1 has every bit set.
        if ((static_cast<std::uint32_t>(layerMask) & (1u << b->layer)) == 0) continue;
        Candidate c{b, b->owner, {}, b->order};
        if (ExactTest(b->shape, origin, direction, maxDistance, c.hit)) out.push_back(c);
    }
}

void PhysicsWorld::SetAttached(Body* body, bool attached) {
    if (body->attached == attached) return;
    const bool wasIn = body->inWorld;
    // Bullet takes the collision group and mask when an object is added, so a body already in the
    // world has to leave and enter again for the new filter to apply.
    if (wasIn) SetInWorld(body, false);
    body->attached = attached;
    if (wasIn) SetInWorld(body, true);
}

RigidState* PhysicsWorld::CreateRigid(Rigidbody* owner) {
    auto* rigid = new RigidState();
    rigid->owner = owner;
    rigid->order = nextOrder_++;
    rigids_.push_back(rigid);
    return rigid;
}

void PhysicsWorld::DestroyRigid(RigidState* rigid) {
    if (rigid == nullptr) return;
    SetRigidInWorld(rigid, false);
    rigids_.erase(std::remove(rigids_.begin(), rigids_.end(), rigid), rigids_.end());
    delete rigid;
}

namespace {

// Pushes the stored settings of a RigidState onto its Bullet body, and may be called again after
// any change. A mass of zero or less is treated like kinematic. The mass goes in before gravity,
// because Bullet turns the acceleration into a force using the current mass.
void ApplyRigidFlags(RigidState& r) {
    btRigidBody& b = *r.body;
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (r.kinematic || r.mass <= 0.0f) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Contacts are still detected with this flag, but they no longer push the body.
    if (!r.detect) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    if (r.kinematic || r.mass <= 0.0f) {
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to derive inertia from, so its inertia stays zero and
        // the body does not turn under torque.
        if (r.compound.getNumChildShapes() > 0) r.compound.calculateLocalInertia(r.mass, inertia);
        b.setMassProps(r.mass, inertia);
        b.setActivationState(DISABLE_DEACTIVATION);
    }
    b.updateInertiaTensor();
    b.setGravity(r.gravity && !r.kinematic ? btVector3(0, -9.81f, 0) : btVector3(0, 0, 0));
}

}  // namespace

// Builds a new Bullet body around the new shapes, carrying over pose and linear velocity. The
// other settings live in RigidState and are put back by ApplyRigidFlags.
void PhysicsWorld::SetRigidShape(RigidState* rigid, const std::vector<ShapeDesc>& localShapes,
                                 const std::vector<Collider*>& colliders, float mass) {
    const bool wasIn = rigid->inWorld;
    if (wasIn) SetRigidInWorld(rigid, false);
    btTransform pose = rigid->body ? rigid->body->getWorldTransform() : btTransform::getIdentity();
    btVector3 velocity = rigid->body ? rigid->body->getLinearVelocity() : btVector3(0, 0, 0);
    while (rigid->compound.getNumChildShapes() > 0) rigid->compound.removeChildShapeByIndex(0);
    // The compound holds plain pointers to these shapes, so it is emptied before they are freed
    // here.
    rigid->children.clear();
    rigid->childColliders = colliders;
    for (const ShapeDesc& shape : localShapes) {
        rigid->children.push_back(MakeShape(shape));
        rigid->compound.addChildShape(btTransform(ToBt(shape.rotation), ToBt(shape.position)), rigid->children.back().get());
    }
    rigid->mass = mass;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &rigid->compound);
    rigid->body = std::make_unique<btRigidBody>(info);
    rigid->body->setUserPointer(rigid);
    rigid->body->setUserIndex(kRigidObjectIndex);
    rigid->body->setWorldTransform(pose);
    rigid->body->setLinearVelocity(velocity);
    ApplyRigidFlags(*rigid);
    if (wasIn) SetRigidInWorld(rigid, true);
}

void PhysicsWorld::SetRigidInWorld(RigidState* rigid, bool inWorld) {
    // Without a body from SetRigidShape the request is dropped and inWorld stays false, so the
    // shape has to be set first.
    if (!rigid->body || rigid->inWorld == inWorld) return;
    if (inWorld) {
        RenewIfEmpty();
        used_ = true;
        impl_->world.addRigidBody(rigid->body.get());
        // Adding a body makes Bullet overwrite its gravity with the world's, so the body's own
        // setting is applied again afterwards.
        ApplyRigidFlags(*rigid);
    } else {
        impl_->world.removeRigidBody(rigid->body.get());
    }
    rigid->inWorld = inWorld;
}

// Before the first SetRigidShape there is no Bullet body; the value is then only stored and takes
// effect when the body is built. The collision and gravity setters work the same way.
void PhysicsWorld::SetRigidKinematic(RigidState* rigid, bool kinematic) {
    rigid->kinematic = kinematic;
    if (rigid->body) ApplyRigidFlags(*rigid);
}

void PhysicsWorld::SetRigidCollisions(RigidState* rigid, bool detect) {
    rigid->detect = detect;
    if (rigid->body) ApplyRigidFlags(*rigid);
}

void PhysicsWorld::SetRigidGravity(RigidState* rigid, bool on) {
    rigid->gravity = on;
    if (rigid->body) ApplyRigidFlags(*rigid);
}

void PhysicsWorld::SetRigidPose(RigidState* rigid, V3 position, Q4 rotation) {
    if (!rigid->body) return;
    btTransform pose(ToBt(rotation), ToBt(position));
    rigid->body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between these two transforms,
    // so writing both makes the move a jump without velocity.
    rigid->body->setInterpolationWorldTransform(pose);
}

void PhysicsWorld::GetRigidPose(const RigidState* rigid, V3& position, Q4& rotation) const {
    // Leaves position and rotation as the caller passed them when there is no body yet.
    if (!rigid->body) return;
    const btTransform& pose = rigid->body->getWorldTransform();
    const btVector3& o = pose.getOrigin();
    const btQuaternion q = pose.getRotation();
    position = {o.x(), o.y(), o.z()};
    rotation = {q.x(), q.y(), q.z(), q.w()};
}

void PhysicsWorld::SetRigidVelocity(RigidState* rigid, V3 velocity) {
    if (rigid->body) rigid->body->setLinearVelocity(ToBt(velocity));
}

V3 PhysicsWorld::RigidVelocity(const RigidState* rigid) const {
    if (!rigid->body) return {};
    const btVector3& v = rigid->body->getLinearVelocity();
    return {v.x(), v.y(), v.z()};
}

void PhysicsWorld::Step(float deltaTime) {
    if (!(deltaTime > 0.0f)) return;
    // The list may change while bodies move their objects: walk a copy.
    const std::vector<RigidState*> rigids = rigids_;
    for (RigidState* r : rigids) r->velocityBeforeStep = RigidBeforeStep(r->owner);
    // Zero substeps makes Bullet advance once by exactly deltaTime, instead of splitting the time
    // into its own fixed steps.
    impl_->world.stepSimulation(deltaTime, 0);
    for (RigidState* r : rigids_) RigidAfterStep(r->owner);
    ReportContacts();
}

void PhysicsWorld::ApplyRigidImpulse(RigidState* rigid, V3 impulse) {
    // Kinematic and massless bodies are not moved by pushes. For others the velocity changes by
    // impulse / mass: an impulse of 10 on mass 2 adds 5.
    if (!rigid->body || !rigid->inWorld || rigid->kinematic || rigid->mass <= 0.0f) return;
    rigid->body->applyCentralImpulse(ToBt(impulse));
    rigid->body->activate(true);
}

void PhysicsWorld::ApplyRigidForce(RigidState* rigid, V3 force) {
    if (!rigid->body || !rigid->inWorld || rigid->kinematic || rigid->mass <= 0.0f) return;
    rigid->body->applyCentralForce(ToBt(force));
    rigid->body->activate(true);
}

namespace {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Measures from the sphere's centre to the nearest point of the shape; touching exactly counts as
// reaching.
bool SphereReaches(const ShapeDesc& s, V3 centre, float radius) {
    switch (s.kind) {
        case ShapeKind::Box: {
            // In the box's own space the nearest point is a clamp per axis. For half extents of 1
            // and a local centre of (3, 0, 0) it is (1, 0, 0), at distance 2, so a radius of 2
            // just reaches.
            V3 local = Rotate(Conjugate(s.rotation), centre - s.position);
            V3 nearest{Clamp(local.x, -s.halfExtents.x, s.halfExtents.x), Clamp(local.y, -s.halfExtents.y, s.halfExtents.y),
                       Clamp(local.z, -s.halfExtents.z, s.halfExtents.z)};
            return Length(local - nearest) <= radius;
        }
        case ShapeKind::Sphere: return Length(centre - s.position) <= radius + s.radius;
        case ShapeKind::Capsule: {
            V3 axis;
            Set(axis, s.axis, s.halfHeight);
            V3 along = Rotate(s.rotation, axis);
            V3 a = s.position - along;
            V3 ab = along * 2.0f;
            float lengthSquared = Dot(ab, ab);
            // t is the place along the capsule's segment nearest to the centre, 0 at a and 1 at
            // the other end. A capsule without a straight part uses t = 0 and behaves as a sphere.
            float t = lengthSquared > 0.0f ? Clamp(Dot(centre - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
            return Length(centre - (a + ab * t)) <= radius + s.radius;
        }
    }
    return false;
}

}  // namespace

void PhysicsWorld::OverlapSphere(V3 centre, float radius, int layerMask, std::vector<Body*>& out) {
    if (!(radius >= 0.0f) || layerMask == 0) return;
    std::vector<Body*> candidates;
    AabbCandidates callback(candidates);
    const btVector3 reach(radius, radius, radius);
    impl_->broadphase.aabbTest(ToBt(centre) - reach, ToBt(centre) + reach, callback);
    for (Body* b : candidates) {
        if (!b->inWorld || !b->hasShape || b->layer < 0 || b->layer > 31) continue;
        if ((static_cast<std::uint32_t>(layerMask) & (1u << b->layer)) == 0) continue;
        if (SphereReaches(b->shape, centre, radius)) out.push_back(b);
    }
    // The broadphase reports in the order of its tree, so sorting by creation order gives a
    // repeatable result. The sort covers the whole of out, including entries the caller had there
    // before.
    std::sort(out.begin(), out.end(), [](const Body* a, const Body* b) { return a->order < b->order; });
}

}  // namespace engine::physics_detail
