#pragma once
// The Bullet side of the physics world, shared by the world's sources (physics_world.cpp, the
// contact walk in contacts.cpp). Only sources of engine/physics include it.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/physics/physics_world.hpp"

namespace engine::physics_detail {

// Marks the Bullet objects of rigid bodies (user pointer: the RigidState); a collider's object
// keeps the default index and points at its Body.
constexpr int kRigidObjectIndex = 2;

inline btVector3 ToBt(V3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(Q4 q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline V3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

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
    std::uint64_t order = 0;  // creation order, shared with the colliders' bodies
    btCompoundShape compound{false};
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<Collider*> childColliders;  // the collider of each child shape
    V3 velocityBeforeStep;
    std::unique_ptr<btRigidBody> body;
    float mass = 1.0f;
    bool kinematic = false;
    bool detect = true;
    bool gravity = true;
    bool inWorld = false;
};

// The collider body behind a broadphase entry, null for a rigid body's object.
inline Body* BodyOfProxy(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object == nullptr || object->getUserIndex() == kRigidObjectIndex) return nullptr;
    return static_cast<Body*>(object->getUserPointer());
}

// Collects the collider bodies whose bounds meet a box.
struct AabbCandidates final : btBroadphaseAabbCallback {
    explicit AabbCandidates(std::vector<Body*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (Body* body = BodyOfProxy(proxy)) out_.push_back(body);
        return true;
    }
    std::vector<Body*>& out_;
};

// One pair of touching sides in the contact walk: a side is a rigid body or a collider without one,
// named by its creation order (smaller first).
struct PairKey {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool operator==(const PairKey& o) const noexcept { return first == o.first && second == o.second; }
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const noexcept {
        return static_cast<std::size_t>(k.first * 0x9E3779B97F4A7C15ull ^ (k.second + 0x632BE59BD9B4E019ull));
    }
};

// Which of this step's pairs (`now`, duplicates allowed) were not in `previous`: their first
// indices in `now`, in order. `previous` becomes this step's set and `scratch` (any contents) the
// old one, so the sets keep their buckets from step to step. Linear in both sets.
using PairSet = std::unordered_set<PairKey, PairKeyHash>;
void ComparePairs(const std::vector<PairKey>& now, PairSet& previous, PairSet& scratch,
                  std::vector<std::size_t>& entered);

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

    // The pairs in contact (and the trigger overlaps) after the last step, to report each once.
    PairSet contactPairs;
    PairSet triggerPairs;
    PairSet scratch;
};

}  // namespace engine::physics_detail
