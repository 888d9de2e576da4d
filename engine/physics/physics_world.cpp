#include "engine/physics/physics_world.hpp"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// The broadphase needs a finite ray; "unlimited" casts stop here (far beyond any map).
constexpr float kLongestRay = 1.0e7f;

btVector3 ToBt(V3 v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBt(Q4 q) { return btQuaternion(q.x, q.y, q.z, q.w); }

bool SameShapeSize(const ShapeDesc& a, const ShapeDesc& b) {
    return a.kind == b.kind && a.halfExtents.x == b.halfExtents.x && a.halfExtents.y == b.halfExtents.y &&
           a.halfExtents.z == b.halfExtents.z && a.radius == b.radius && a.halfHeight == b.halfHeight &&
           a.axis == b.axis;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(btVector3(std::max(s.halfExtents.x, 0.0f),
                                                          std::max(s.halfExtents.y, 0.0f),
                                                          std::max(s.halfExtents.z, 0.0f)));
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, 0.0f));
        case ShapeKind::Capsule: {
            float r = std::max(s.radius, 0.0f);
            float h = std::max(s.halfHeight * 2.0f, 0.0f);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return std::make_unique<btSphereShape>(0.0f);
}

bool ExactTest(const ShapeDesc& s, V3 origin, V3 direction, float maxDistance, RayHitResult& out) {
    switch (s.kind) {
        case ShapeKind::Box:
            return RayBox(origin, direction, maxDistance, s.position, s.rotation, s.halfExtents, out);
        case ShapeKind::Sphere: return RaySphere(origin, direction, maxDistance, s.position, s.radius, out);
        case ShapeKind::Capsule: {
            V3 axis;
            Set(axis, s.axis, s.halfHeight);
            V3 along = Rotate(s.rotation, axis);
            return RayCapsule(origin, direction, maxDistance, s.position - along, s.position + along,
                              s.radius, out);
        }
    }
    return false;
}

}  // namespace

struct Body {
    Collider* owner = nullptr;
    std::uint64_t order = 0;
    std::size_t slot = 0;  // place in the world's list
    ShapeDesc shape;
    bool hasShape = false;
    bool inWorld = false;
    int layer = 0;
    bool attached = false;
    std::unique_ptr<btCollisionShape> btShape;
    btCollisionObject object;
};

struct RigidState {
    Rigidbody* owner = nullptr;
    btCompoundShape compound{false};
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btRigidBody> body;
    float mass = 1.0f;
    bool kinematic = false;
    bool detect = true;
    bool gravity = true;
    bool inWorld = false;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    Impl() {
        // Colliders move only when their objects do; the world refreshes those bounds itself.
        world.setForceUpdateAllAabbs(false);
        // Pairs are looked for once per step rather than at every move of a collider: a frame
        // moves every vehicle's colliders, and pairs matter only to the step.
        broadphase.m_deferedcollide = true;
        world.setGravity(btVector3(0, -9.81f, 0));
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (Body* b : bodies_) {
        if (!b) continue;
        if (b->inWorld) impl_->world.removeCollisionObject(&b->object);
        delete b;
    }
    bodies_.clear();
}

Body* PhysicsWorld::CreateBody(Collider* owner) {
    auto* b = new Body();
    b->owner = owner;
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
        while (!bodies_.empty() && !bodies_.back()) {
            bodies_.pop_back();
            --gaps_;
        }
        if (gaps_ > 8 && gaps_ * 2 > bodies_.size()) CloseGaps();
    }
    delete body;
}

const std::vector<Body*>& PhysicsWorld::Bodies() const {
    CloseGaps();
    return bodies_;
}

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
        if (wasIn) SetInWorld(body, false);
        body->btShape = MakeShape(shape);
        body->object.setCollisionShape(body->btShape.get());
        body->shape = shape;
        body->hasShape = true;
        body->object.setWorldTransform(btTransform(ToBt(shape.rotation), ToBt(shape.position)));
        if (wasIn) SetInWorld(body, true);
        return;
    }
    body->shape = shape;
    body->object.setWorldTransform(btTransform(ToBt(shape.rotation), ToBt(shape.position)));
    if (body->inWorld) impl_->world.updateSingleAabb(&body->object);
}

void PhysicsWorld::SetInWorld(Body* body, bool inWorld) {
    if (body->inWorld == inWorld) return;
    if (inWorld) {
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
            m_rayDirectionInverse[i] = d[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0 ? 1u : 0u;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object == nullptr) return true;
        if (auto* body = static_cast<Body*>(object->getUserPointer())) out_.push_back(body);
        return true;
    }
    std::vector<Body*>& out_;
};

}  // namespace

void PhysicsWorld::CastRay(V3 origin, V3 direction, float maxDistance, int layerMask, std::vector<Candidate>& out) {
    if (!(maxDistance >= 0.0f) || layerMask == 0) return;
    // A little longer than asked, so bounds that the ray reaches exactly are still candidates; the
    // exact test applies the true limit.
    float length = std::min(maxDistance, kLongestRay) * 1.001f + 0.01f;
    std::vector<Body*> bodies;
    RayCandidates callback(direction, length, bodies);
    impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + direction * length), callback);
    for (Body* b : bodies) {
        if (!b->inWorld || !b->hasShape) continue;
        if (b->layer < 0 || b->layer > 31) continue;
        if ((static_cast<std::uint32_t>(layerMask) & (1u << b->layer)) == 0) continue;
        Candidate c{b, b->owner, {}, b->order};
        if (ExactTest(b->shape, origin, direction, maxDistance, c.hit)) out.push_back(c);
    }
}

void PhysicsWorld::SetAttached(Body* body, bool attached) {
    if (body->attached == attached) return;
    const bool wasIn = body->inWorld;
    if (wasIn) SetInWorld(body, false);
    body->attached = attached;
    if (wasIn) SetInWorld(body, true);
}

RigidState* PhysicsWorld::CreateRigid(Rigidbody* owner) {
    auto* rigid = new RigidState();
    rigid->owner = owner;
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

void ApplyRigidFlags(RigidState& r) {
    btRigidBody& b = *r.body;
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (r.kinematic || r.mass <= 0.0f) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!r.detect) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    if (r.kinematic || r.mass <= 0.0f) {
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (r.compound.getNumChildShapes() > 0) r.compound.calculateLocalInertia(r.mass, inertia);
        b.setMassProps(r.mass, inertia);
        b.setActivationState(DISABLE_DEACTIVATION);
    }
    b.updateInertiaTensor();
    b.setGravity(r.gravity && !r.kinematic ? btVector3(0, -9.81f, 0) : btVector3(0, 0, 0));
}

}  // namespace

void PhysicsWorld::SetRigidShape(RigidState* rigid, const std::vector<ShapeDesc>& localShapes, float mass) {
    const bool wasIn = rigid->inWorld;
    if (wasIn) SetRigidInWorld(rigid, false);
    btTransform pose = rigid->body ? rigid->body->getWorldTransform() : btTransform::getIdentity();
    btVector3 velocity = rigid->body ? rigid->body->getLinearVelocity() : btVector3(0, 0, 0);
    while (rigid->compound.getNumChildShapes() > 0) rigid->compound.removeChildShapeByIndex(0);
    rigid->children.clear();
    for (const ShapeDesc& shape : localShapes) {
        rigid->children.push_back(MakeShape(shape));
        rigid->compound.addChildShape(btTransform(ToBt(shape.rotation), ToBt(shape.position)), rigid->children.back().get());
    }
    rigid->mass = mass;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &rigid->compound);
    rigid->body = std::make_unique<btRigidBody>(info);
    rigid->body->setUserPointer(nullptr);
    rigid->body->setWorldTransform(pose);
    rigid->body->setLinearVelocity(velocity);
    ApplyRigidFlags(*rigid);
    if (wasIn) SetRigidInWorld(rigid, true);
}

void PhysicsWorld::SetRigidInWorld(RigidState* rigid, bool inWorld) {
    if (!rigid->body || rigid->inWorld == inWorld) return;
    if (inWorld) {
        impl_->world.addRigidBody(rigid->body.get());
        ApplyRigidFlags(*rigid);
    } else {
        impl_->world.removeRigidBody(rigid->body.get());
    }
    rigid->inWorld = inWorld;
}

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
    rigid->body->setInterpolationWorldTransform(pose);
}

void PhysicsWorld::GetRigidPose(const RigidState* rigid, V3& position, Q4& rotation) const {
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
    for (RigidState* r : rigids) RigidBeforeStep(r->owner);
    impl_->world.stepSimulation(deltaTime, 0);
    for (RigidState* r : rigids_) RigidAfterStep(r->owner);
}

}  // namespace engine::physics_detail
