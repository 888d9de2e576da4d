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
    std::unique_ptr<btCollisionShape> btShape;
    btCollisionObject object;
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
        // Static colliders do not pair with each other; ray casts see every group.
        impl_->world.addCollisionObject(&body->object, btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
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

void PhysicsWorld::Step(float deltaTime) {
    if (deltaTime > 0.0f) impl_->world.stepSimulation(deltaTime, 0);
}

}  // namespace engine::physics_detail
