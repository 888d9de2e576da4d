// The contact layer over the physics library: one fixed step of a junction (50 driven vehicles in
// touching pairs, 10 parked cars, a floor) with a chain of 10 explosion pushes, through the engine
// (pose sync, the step, the contact and trigger walk, sphere overlaps, explosion pushes) against
// the library's bare step of the same bodies with the same pushes. And the comparison of a step's
// contact pairs with the previous step's, at 0, 200 and 2,000 pairs (linear).
#include <btBulletDynamicsCommon.h>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/physics/bullet_state.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contacts.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_set>
#include <vector>

namespace {

using namespace engine;

constexpr int kVehicles = 50;
constexpr int kParked = 10;
constexpr int kBlasts = 10;
constexpr float kStep = 0.02f;

struct Placed {
    sys::Vector3 position;
    sys::Vector3 velocity;
};

// Vehicles in pairs whose boxes overlap by 0.2 along x, the pairs 10 apart; parked cars in a row.
std::vector<Placed> VehiclePlaces() {
    std::vector<Placed> out;
    for (int i = 0; i < kVehicles; ++i) {
        // Integer division gives both vehicles of a pair the same number, and the 25 pairs fill a
        // 5 by 5 grid. For i = 13 the pair is 6, so x = 1.8 + 10 * 1 = 11.8 and z = 10 * 1 = 10.
        const float pair = static_cast<float>(i / 2);
        const float x = (i % 2 == 0 ? 0.0f : 1.8f) + 10.0f * static_cast<float>(static_cast<int>(pair) % 5);
        const float z = 10.0f * static_cast<float>(static_cast<int>(pair) / 5);
        // Even vehicles drive towards +x and odd ones towards -x, so the two of a pair press
        // against each other. A y of 0.5 is half the box height, which puts the boxes right on the
        // floor's top at 0.
        out.push_back({{x, 0.5f, z}, {i % 2 == 0 ? 5.0f : -5.0f, 0.0f, 0.0f}});
    }
    return out;
}

std::vector<sys::Vector3> ParkedPlaces() {
    std::vector<sys::Vector3> out;
    // The cars are 4 long and stand 5 apart along z, so they start with a gap of 1 and do not
    // touch one another.
    for (int i = 0; i < kParked; ++i) out.push_back({-8.0f, 0.5f, 5.0f * static_cast<float>(i)});
    return out;
}

// The centres run diagonally across the junction: the first, at x = -6 and z = 0, is 2 away from
// the first parked car, and the third, at x = 4 and z = 9, lies among the vehicles.
std::vector<sys::Vector3> BlastCentres() {
    std::vector<sys::Vector3> out;
    for (int i = 0; i < kBlasts; ++i)
        out.push_back({-6.0f + 5.0f * static_cast<float>(i), 0.5f, 4.5f * static_cast<float>(i)});
    return out;
}

class Listener final : public ComponentT<Listener>, public ICollisionHandler {
public:
    // Reading the impulse keeps the handler from being empty, so handing a collision to a listener
    // is part of the measured step.
    void OnCollisionEnter(const Collision& c) override { benchmark::DoNotOptimize(c.impulse.x); }
    static void Describe(sys::TypeBuilder<Listener>& t) { t.Named("Bench.ContactListener", "bench"); }
};

void BM_JunctionStep_ContactLayer(benchmark::State& state) {
    Runtime::Reset();
    Time::SetFixedDeltaTime(kStep);
    SceneObject* floor = SceneObject::Create("floor");
    // With a height of 1 and its centre at -0.5, the floor has its top at y = 0.
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    std::vector<Rigidbody*> vehicles, all;
    const auto places = VehiclePlaces();
    for (const Placed& p : places) {
        SceneObject* o = SceneObject::Create("vehicle");
        o->transform().SetPosition(p.position);
        o->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        o->AddComponent<Listener>();
        auto* body = o->AddComponent<Rigidbody>();
        // Gravity is off here and zero in the bare world, so in both only the set velocities, the
        // pushes and the contacts move the bodies.
        body->SetUseGravity(false);
        vehicles.push_back(body);
        all.push_back(body);
    }
    for (const sys::Vector3& p : ParkedPlaces()) {
        SceneObject* o = SceneObject::Create("parked");
        o->transform().SetPosition(p);
        o->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        auto* body = o->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        all.push_back(body);
    }
    const auto centres = BlastCentres();
    // One step before the loop keeps the work of the first step out of the timing; the bare
    // version does the same.
    Physics::Simulate(kStep);
    for (auto _ : state) {
        // The drives place their vehicles every frame.
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            // Contacts push the overlapping pairs apart, so without this reset the load would fade
            // from pass to pass. The index works because vehicles was filled in the order of
            // places.
            vehicles[i]->transform().SetPosition(places[i].position);
            vehicles[i]->SetVelocity(places[i].velocity);
        }
        for (const sys::Vector3& centre : centres) {
            for (const auto& collider : Physics::OverlapSphere(centre, 4.0f)) {
                // The floor has a collider but no Rigidbody, so the null test passes over it. Each
                // car has a single collider and is therefore pushed at most once per blast.
                if (Rigidbody* body = collider->attachedRigidbody())
                    body->AddExplosionForce(10.0f, centre, 4.0f, 0.5f, ForceMode::Impulse);
            }
        }
        Physics::Simulate(kStep);
    }
    Runtime::Reset();
}
BENCHMARK(BM_JunctionStep_ContactLayer)->Unit(benchmark::kMicrosecond);

void BM_JunctionStep_BareLibrary(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four objects above. Locals are destroyed in reverse order,
    // so declaring it after them lets it go first.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, 0, 0));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Bullet takes half extents, so this is the same 200 x 1 x 200 floor as in the engine version.
    btBoxShape floorShape(btVector3(100.0f, 0.5f, 100.0f));
    btCollisionObject floorObject;
    floorObject.setCollisionShape(&floorShape);
    floorObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&floorObject);
    btBoxShape box(btVector3(1.0f, 0.5f, 2.0f));
    btVector3 inertia;
    // One shape and one inertia serve all the bodies. For mass 1 and a 2 x 1 x 4 box, the inertia
    // about y is (4 + 16) / 12 = 1.67.
    box.calculateLocalInertia(1.0f, inertia);
    auto add = [&](const sys::Vector3& p) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // Bodies at rest would otherwise fall asleep and drop out of the solver's work, making
        // later steps cheaper.
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get());
    };
    const auto places = VehiclePlaces();
    // Vehicles are added first, so bodies[i] belongs to places[i] for the first 50; the parked
    // cars follow at 50 to 59.
    for (const Placed& p : places) add(p.position);
    for (const sys::Vector3& p : ParkedPlaces()) add(p);
    const auto centres = BlastCentres();
    // Zero substeps makes Bullet advance by exactly kStep in one step, without accumulating time
    // or interpolating.
    world.stepSimulation(kStep, 0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            const auto& p = places[i];
            bodies[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
            bodies[i]->setLinearVelocity(btVector3(p.velocity.x, p.velocity.y, p.velocity.z));
        }
        // The same pushes, found by a plain loop over the bodies.
        for (const sys::Vector3& c : centres) {
            const btVector3 centre(c.x, c.y, c.z);
            for (auto& body : bodies) {
                const btVector3 at = body->getWorldTransform().getOrigin();
                const float d = at.distance(centre);
                // Beyond the radius the falloff below would turn negative and pull the body
                // inwards; at exactly 4 it is zero.
                if (d > 4.0f) continue;
                // Lowering the origin by 0.5 tilts the push upwards. The first blast and the first
                // parked car at its starting place are 2 apart: the direction is (-2, 0.5, 0)
                // before normalising and the strength 10 * (1 - 2 / 4) = 5.
                btVector3 direction = at - (centre - btVector3(0, 0.5f, 0));
                // A body right at the lowered origin has no direction to normalise, so it is
                // pushed straight up.
                direction = direction.length2() > 1e-12f ? direction.normalized() : btVector3(0, 1, 0);
                body->applyCentralImpulse(direction * (10.0f * (1.0f - d / 4.0f)));
            }
        }
        world.stepSimulation(kStep, 0);
        benchmark::DoNotOptimize(dispatcher.getNumManifolds());
    }
    // The bodies and the floor object are declared after the world and so are destroyed before it;
    // they must be taken out first, or the world would be left with dangling pointers.
    for (auto& body : bodies) world.removeRigidBody(body.get());
    world.removeCollisionObject(&floorObject);
}
BENCHMARK(BM_JunctionStep_BareLibrary)->Unit(benchmark::kMicrosecond);

// A step's pairs against the previous step's: every other step half the pairs are new.
void BM_ContactBegin_Compare(benchmark::State& state) {
    const auto pairs = static_cast<std::uint64_t>(state.range(0));
    std::vector<physics_detail::PairKey> even, odd;
    for (std::uint64_t i = 0; i < pairs; ++i) {
        even.push_back({i, i + 1000000});
        // Even indices keep the pair of the first list and odd ones get another first key: i = 2
        // stays {2, 1000002}, while i = 3 becomes {5000003, 1000003}. Of 200 pairs, 100 differ
        // between the lists.
        odd.push_back({i % 2 == 0 ? i : i + 5000000, i + 1000000});
    }
    // These live outside the loop because each comparison needs the pairs left by the one before,
    // and so that the containers can be used again.
    physics_detail::PairSet previous, scratch;
    std::vector<std::size_t> entered;
    bool flip = false;
    for (auto _ : state) {
        physics_detail::ComparePairs(flip ? odd : even, previous, scratch, entered);
        flip = !flip;
        benchmark::DoNotOptimize(entered.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_ContactBegin_Compare)->Arg(0)->Arg(200)->Arg(2000);

}  // namespace
