/*
 * Answers ray and sphere queries and drives the fixed physics step, all on one shared
 * PhysicsWorld. A query first syncs the colliders with their transforms if autoSync is on, then
 * asks the world for candidates and drops colliders that are no longer active. The count of joined
 * colliders controls the stepping: the first to enter the world starts the transform change log
 * and installs a hook that runs Simulate, and the last to leave undoes both. This state lives in
 * plain globals without locks.
 */
#include "engine/physics/physics.hpp"

#include "engine/core/services/log.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace engine {
namespace {

// While off, queries see the poses of the last sync; Simulate syncs regardless.
bool autoSync = true;

bool Finite(const sys::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

RaycastHit ToHit(const physics_detail::Candidate& c) {
    RaycastHit hit;
    hit.point = {c.hit.point.x, c.hit.point.y, c.hit.point.z};
    hit.normal = {c.hit.normal.x, c.hit.normal.y, c.hit.normal.z};
    hit.distance = c.hit.distance;
    hit.collider = c.collider;
    return hit;
}

// The hits of one cast, nearest first; empty on bad input.
std::vector<physics_detail::Candidate> Cast(const sys::Ray& ray, float maxDistance, int layerMask) {
    std::vector<physics_detail::Candidate> hits;
    const sys::Vector3& o = ray.origin();
    const sys::Vector3& d = ray.direction();
    // An infinite maxDistance is accepted and only NaN is refused. A zero direction points
    // nowhere, so it gives no hits.
    if (!Finite(o) || !Finite(d) || d.sqrMagnitude() == 0.0f || std::isnan(maxDistance)) return hits;
    if (autoSync) Physics::SyncTransforms();
    Physics::World().CastRay({o.x, o.y, o.z}, {d.x, d.y, d.z}, maxDistance, layerMask, hits);
    // A collider whose object went inactive without its disable step having run yet is not hit.
    std::erase_if(hits, [](const physics_detail::Candidate& c) {
        return c.collider == nullptr || !c.collider->isActiveAndEnabled();
    });
    // Equal distances are settled by order, so two surfaces at distance 5 come back in the same
    // sequence each time.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        return a.order < b.order;
    });
    return hits;
}

// The number of colliders in the world, and the installed hook, where 0 stands for none.
int joined = 0;
int hookId = 0;

}  // namespace

void physics_detail::ColliderJoined() {
    // Only the step from 0 to 1 installs the hook; a second one would simulate each fixed step
    // twice.
    if (joined++ == 0) {
        // Colliders in the world from now on: keep the log of moved transforms for the syncs.
        Transform::SetChangeLogActive(true);
        hookId = Runtime::Current().AddFixedStepHook(
            [](double step) { Physics::Simulate(static_cast<float>(step)); });
    }
}

void physics_detail::ColliderLeft() {
    // The test for joined > 0 keeps a surplus call from taking the count below zero, after which
    // the next join would not install the hook.
    if (joined > 0 && --joined == 0) {
        Transform::SetChangeLogActive(false);
        if (hookId != 0) {
            Runtime::Current().RemoveFixedStepHook(hookId);
            hookId = 0;
        }
    }
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

physics_detail::PhysicsWorld& Physics::World() {
    // Never deleted, so colliders destroyed late in program exit can still release their bodies
    // through it.
    static auto* world = new physics_detail::PhysicsWorld();
    return *world;
}

bool Physics::Raycast(const sys::Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask) {
    // Cleared first, so a miss or an error leaves an empty hit instead of the caller's old one.
    hitInfo = RaycastHit();
    try {
        auto hits = Cast(ray, maxDistance, layerMask);
        if (hits.empty()) return false;
        hitInfo = ToHit(hits.front());
        return true;
    } catch (...) {
        Debug::LogException(std::current_exception(), "Physics.Raycast");
        return false;
    }
}

bool Physics::Raycast(const sys::Vector3& origin, const sys::Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance, int layerMask) {
    return Raycast(sys::Ray(origin, direction), hitInfo, maxDistance, layerMask);
}

bool Physics::Raycast(const sys::Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const sys::Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> out;
    try {
        for (const auto& c : Cast(ray, maxDistance, layerMask)) out.push_back(ToHit(c));
    } catch (...) {
        Debug::LogException(std::current_exception(), "Physics.RaycastAll");
        // Drops a partly filled list: after an error the caller gets no hits rather than some of
        // them.
        out.clear();
    }
    return out;
}

namespace {

// Whether a component is a collider, by its dynamic type: a failing dynamic_cast through a deep
// hierarchy (the game's vehicles) costs far more than the sync itself, so each type is asked once.
Collider* AsCollider(Component* component) {
    // Keyed by the address of the type info; should one type have two such objects, it only gets a
    // second entry with the same answer.
    static std::unordered_map<const std::type_info*, bool> isCollider;
    const std::type_info* type = &typeid(*component);
    auto found = isCollider.find(type);
    if (found == isCollider.end()) found = isCollider.emplace(type, dynamic_cast<Collider*>(component) != nullptr).first;
    // Collider derives Component without virtual bases, so the static cast is exact.
    return found->second ? static_cast<Collider*>(component) : nullptr;
}

}  // namespace

void Physics::SyncTransforms() {
    auto& world = World();
    // Only the colliders under transforms that changed since the last sync can be out of date.
    static std::vector<Transform*> moved;
    // When the log cannot supply a list, every body in the world is synced instead; SyncPose
    // returns early for those that have not changed.
    if (!Transform::TakeMoved(moved)) {
        for (auto* body : world.Bodies()) {
            if (!world.IsInWorld(body)) continue;
            if (Collider* c = world.OwnerOf(body)) c->SyncPose();
        }
        return;
    }
    for (Transform* top : moved) {
        // Children are visited too, because their world poses follow the moved parent. A collider
        // below two listed transforms is reached twice, and the second SyncPose finds nothing to
        // do.
        top->sceneObject().VisitDepthFirst(
            [](const SceneObject& o) {
                for (const auto& component : o.components())
                    if (Collider* c = AsCollider(component.get())) c->SyncPose();
            },
            true);
    }
}

// The colliders keep the order in which the world returns them; unlike ray hits, they are not
// sorted.
std::vector<Ref<Collider>> Physics::OverlapSphere(const sys::Vector3& position, float radius, int layerMask) {
    if (autoSync) SyncTransforms();
    std::vector<physics_detail::Body*> bodies;
    auto& world = World();
    world.OverlapSphere({position.x, position.y, position.z}, radius, layerMask, bodies);
    std::vector<Ref<Collider>> out;
    out.reserve(bodies.size());
    for (auto* body : bodies) {
        Collider* c = world.OwnerOf(body);
        if (c && c->isActiveAndEnabled()) out.emplace_back(c);
    }
    return out;
}

bool Physics::autoSyncTransforms() { return autoSync; }
void Physics::SetAutoSyncTransforms(bool on) { autoSync = on; }

void Physics::Simulate(float step) {
    try {
        // Comes before the step, so that the step works with the current transforms.
        SyncTransforms();
        World().Step(step);
    } catch (...) {
        // Logged here, so an exception does not pass through the hook into the runtime's
        // fixed-step loop.
        Debug::LogException(std::current_exception(), "Physics.Simulate");
    }
}

}  // namespace engine
