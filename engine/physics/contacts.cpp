// The contact walk after each step: the dispatcher's manifolds give the pairs touching now; a pair
// not touching after the previous step reports collision enter to both sides. Trigger colliders
// take no part in the bodies' shapes, so their overlaps are tested here against the broadphase.
#include "engine/physics/contacts.hpp"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/core/scene/object.hpp"
#include "engine/core/services/log.hpp"
#include "engine/physics/bullet_state.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

// Null when the reference no longer yields a collider.
SceneObject* Collision::gameObject() const { return collider ? &collider->sceneObject() : nullptr; }

namespace physics_detail {

namespace {

sys::Vector3 ToVector(V3 v) { return {v.x, v.y, v.z}; }

// One side of a touching pair: a rigid body or a collider without one.
struct Side {
    std::uint64_t order = 0;
    RigidState* rigid = nullptr;
    Collider* collider = nullptr;  // a body's own collider, or the touched child of a rigid body
    bool moving = false;           // simulated (not kinematic, not static)
    bool detect = true;
    V3 velocity;
};

// Falls back to the first child when the index names none: with two children, 1 gives the second,
// while -1 or 5 gives the first. Null only for a body without children.
Collider* ChildCollider(const RigidState& r, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < r.childColliders.size()) return r.childColliders[index];
    return r.childColliders.empty() ? nullptr : r.childColliders.front();
}

// False means the side cannot be reported: its owner is gone, or its rigid body has no child
// collider. For a collider without a body, childIndex is ignored, and moving and detect keep their
// defaults, so it counts as static.
bool SideOf(const btCollisionObject* object, int childIndex, Side& out) {
    if (object->getUserIndex() == kRigidObjectIndex) {
        auto* r = static_cast<RigidState*>(object->getUserPointer());
        if (r == nullptr || r->owner == nullptr) return false;
        out.order = r->order;
        out.rigid = r;
        out.collider = ChildCollider(*r, childIndex);
        // A mass of 0 is Bullet's convention for a static body.
        out.moving = !r->kinematic && r->mass > 0.0f;
        out.detect = r->detect;
        // The solver has already changed the body's current velocity by now, so the impact speed
        // comes from the value saved before the step.
        out.velocity = r->velocityBeforeStep;
        return out.collider != nullptr;
    }
    auto* b = static_cast<Body*>(object->getUserPointer());
    if (b == nullptr || b->owner == nullptr) return false;
    out.order = b->order;
    out.collider = b->owner;
    return true;
}

// A contact point stored once, from the first side's viewpoint; ViewOf turns it round for the
// second.
struct RawPoint {
    V3 point;
    V3 normalTowardFirst;
    float separation = 0.0f;
    Collider* firstCollider = nullptr;
    Collider* secondCollider = nullptr;
};

// Gathers all the manifolds between two sides, so bodies made of several colliders still give one
// event per pair.
struct Touch {
    PairKey key;
    Side first, second;  // first: the side created first
    std::vector<RawPoint> points;
    V3 impulseOnFirst;
};

SceneObject* Receiver(const Side& side) {
    if (side.rigid) return &side.rigid->owner->sceneObject();
    return &side.collider->sceneObject();
}

// Flips the stored data for the receiver. If the first side falls at (0, -5, 0) onto a static
// floor, it sees a relative velocity of (0, 5, 0) and a normal of (0, 1, 0); the floor sees both
// negated.
Collision ViewOf(const Touch& t, bool forFirst) {
    const Side& other = forFirst ? t.second : t.first;
    const Side& self = forFirst ? t.first : t.second;
    Collision c;
    c.collider = other.collider;
    c.rigidbody = other.rigid ? other.rigid->owner : nullptr;
    c.layer = other.collider->sceneObject().layer();
    c.relativeVelocity = ToVector(other.velocity - self.velocity);
    const float sign = forFirst ? 1.0f : -1.0f;
    for (const RawPoint& p : t.points) {
        ContactPoint cp;
        cp.point = ToVector(p.point);
        cp.normal = ToVector(p.normalTowardFirst * sign);
        cp.separation = p.separation;
        cp.thisCollider = forFirst ? p.firstCollider : p.secondCollider;
        cp.otherCollider = forFirst ? p.secondCollider : p.firstCollider;
        c.contacts.push_back(cp);
    }
    c.impulse = ToVector(t.impulseOnFirst * sign);
    return c;
}

// Holds references rather than plain pointers, since a handler called earlier in the same delivery
// may destroy the target or the other collider.
struct Pending {
    Ref<SceneObject> target;
    bool trigger = false;
    Collision collision;
    Ref<Collider> triggerOther;
};

void Deliver(const Pending& event) {
    SceneObject* target = event.target.get();
    if (target == nullptr) return;
    // Handlers may add or remove components, so the loop runs over its own list of references; one
    // that has become null fails the cast and is skipped.
    std::vector<Ref<Component>> components;
    for (const auto& component : target->components()) components.emplace_back(component.get());
    for (const Ref<Component>& component : components) {
        auto* handler = dynamic_cast<ICollisionHandler*>(component.get());
        if (handler == nullptr) continue;
        // An exception from one handler is logged, and the remaining handlers still get the event.
        try {
            if (!event.trigger) {
                handler->OnCollisionEnter(event.collision);
            } else if (Collider* other = event.triggerOther.get()) {
                handler->OnTriggerEnter(*other);
            }
        } catch (const std::exception& e) {
            Debug::LogException(e, target);
        }
    }
}

struct OverlapResult final : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can also report points that are close but still apart. A distance of 0.01 is no
        // overlap; 0 or -0.01 is.
        if (cp.getDistance() <= 0.0f) hit = true;
        return 0;
    }
};

// Gives the same key whichever side comes first: (7, 3) and (3, 7) both become {3, 7}.
PairKey KeyOf(std::uint64_t a, std::uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

}  // namespace

// With A and B in `previous` and `now` = [B, C, C], `entered` becomes [1] and `previous` ends as
// {B, C}. A pair that goes missing for one step therefore counts as new when it returns.
void ComparePairs(const std::vector<PairKey>& now, PairSet& previous, PairSet& scratch,
                  std::vector<std::size_t>& entered) {
    entered.clear();
    scratch.clear();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!scratch.insert(now[i]).second) continue;
        if (previous.find(now[i]) == previous.end()) entered.push_back(i);
    }
    previous.swap(scratch);
}

// Runs in three stages: merge the manifolds into touches, test the trigger overlaps, then deliver
// what is new in either. It must run after every step, even one without contacts, or separated
// pairs would stay in the stored sets and their next touch would go unreported.
void PhysicsWorld::ReportContacts() {
    btCollisionDispatcher& dispatcher = impl_->dispatcher;
    std::vector<Touch> touches;
    std::unordered_map<PairKey, std::size_t, PairKeyHash> index;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        // A manifold can exist without points while only the bounds overlap; that is not a touch.
        if (count == 0) continue;
        const btManifoldPoint& head = manifold->getContactPoint(0);
        Side a, b;
        if (!SideOf(manifold->getBody0(), head.m_index0, a) || !SideOf(manifold->getBody1(), head.m_index1, b))
            continue;
        // Two kinematic (or static) sides never report; nor does a body that detects no collisions.
        if (!a.moving && !b.moving) continue;
        if (!a.detect || !b.detect) continue;
        // Bullet's order of the two bodies need not match creation order. With a.order 9 and
        // b.order 4 the sides are swapped, and the normals and colliders below must be swapped
        // along with them.
        const bool swap = b.order < a.order;
        const PairKey key = KeyOf(a.order, b.order);
        auto found = index.find(key);
        if (found == index.end()) {
            found = index.emplace(key, touches.size()).first;
            Touch t;
            t.key = key;
            t.first = swap ? b : a;
            t.second = swap ? a : b;
            touches.push_back(std::move(t));
        }
        // Taken after the push_back, which may move the elements.
        Touch& touch = touches[found->second];
        for (int i = 0; i < count; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            RawPoint raw;
            raw.point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
            // The normal on B points from B towards A.
            const V3 towardA = FromBt(p.m_normalWorldOnB);
            raw.normalTowardFirst = swap ? towardA * -1.0f : towardA;
            raw.separation = p.getDistance();
            // The sides were resolved from the first point only; another point may lie on a
            // different child of the same body.
            Side pa = a, pb = b;
            if (a.rigid) pa.collider = ChildCollider(*a.rigid, p.m_index0);
            if (b.rigid) pb.collider = ChildCollider(*b.rigid, p.m_index1);
            raw.firstCollider = swap ? pb.collider : pa.collider;
            raw.secondCollider = swap ? pa.collider : pb.collider;
            // Sums the normal impulses over all points and manifolds of the pair: two points of 3
            // along (0, 1, 0) give (0, 6, 0). Friction is not included.
            touch.impulseOnFirst = touch.impulseOnFirst + raw.normalTowardFirst * p.getAppliedImpulse();
            touch.points.push_back(raw);
        }
    }

    std::vector<PairKey> keys;
    keys.reserve(touches.size());
    // Kept in the order of touches, so an index in `entered` also finds its touch.
    for (const Touch& t : touches) keys.push_back(t.key);
    std::vector<std::size_t> entered;
    ComparePairs(keys, impl_->contactPairs, impl_->scratch, entered);

    // Trigger overlaps, against every collider in the world (rigid or not, triggers too); one
    // side must be on a rigid body, and a body's own colliders are not its triggers' business.
    CloseGaps();
    std::vector<PairKey> triggerKeys;
    std::vector<std::pair<Body*, Body*>> triggerBodies;
    // Two overlapping triggers find each other, one from each side; this keeps the pair from being
    // reported twice.
    PairSet seen;
    std::vector<Body*> candidates;
    for (Body* t : bodies_) {
        if (t == nullptr || !t->inWorld || !t->hasShape || !t->owner->isTrigger()) continue;
        btVector3 lo, hi;
        t->btShape->getAabb(t->object.getWorldTransform(), lo, hi);
        candidates.clear();
        AabbCandidates callback(candidates);
        // The bounds only narrow the choice; contactPairTest below decides on the real shapes.
        impl_->broadphase.aabbTest(lo, hi, callback);
        Rigidbody* own = t->owner->attachedRigidbody();
        for (Body* c : candidates) {
            if (c == t || !c->inWorld || !c->hasShape) continue;
            const PairKey key = KeyOf(t->order, c->order);
            if (seen.count(key)) continue;
            Rigidbody* other = c->owner->attachedRigidbody();
            // Skips pairs with no rigid body at all and pairs carried by the same one.
            if ((own == nullptr && other == nullptr) || own == other) continue;
            OverlapResult result;
            impl_->world.contactPairTest(&t->object, &c->object, result);
            if (!result.hit) continue;
            seen.insert(key);
            triggerKeys.push_back(key);
            // Stored in the order of the key, at the same index as its entry in triggerKeys.
            triggerBodies.emplace_back(t->order < c->order ? t : c, t->order < c->order ? c : t);
        }
    }
    std::vector<std::size_t> triggerEntered;
    // Sharing scratch with the contact comparison works because ComparePairs clears it first and
    // keeps nothing in it between calls.
    ComparePairs(triggerKeys, impl_->triggerPairs, impl_->scratch, triggerEntered);

    // Every event is gathered before any is delivered: handlers may move, switch off or destroy
    // what the walk still refers to.
    std::vector<std::pair<PairKey, std::vector<Pending>>> events;
    for (std::size_t i : entered) {
        const Touch& t = touches[i];
        std::vector<Pending> both;
        both.push_back({Receiver(t.first), false, ViewOf(t, true), nullptr});
        both.push_back({Receiver(t.second), false, ViewOf(t, false), nullptr});
        events.emplace_back(t.key, std::move(both));
    }
    for (std::size_t i : triggerEntered) {
        auto [first, second] = triggerBodies[i];
        std::vector<Pending> both;
        // Trigger events go to the collider's own object, whereas a collision goes to the object
        // of the rigid body.
        both.push_back({&first->owner->sceneObject(), true, {}, second->owner});
        both.push_back({&second->owner->sceneObject(), true, {}, first->owner});
        events.emplace_back(triggerKeys[i], std::move(both));
    }
    // Merges collisions and triggers into one sequence that does not depend on Bullet's manifold
    // order: keys {2, 9}, {3, 4}, {2, 5} are delivered as {2, 5}, {2, 9}, {3, 4}.
    std::stable_sort(events.begin(), events.end(), [](const auto& x, const auto& y) {
        return x.first.first != y.first.first ? x.first.first < y.first.first : x.first.second < y.first.second;
    });
    for (const auto& pair : events)
        for (const Pending& event : pair.second) Deliver(event);
}

}  // namespace physics_detail
}  // namespace engine
