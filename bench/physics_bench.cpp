// Ray casts into a map-sized world: N box colliders (buildings) spread over 2 km x 2 km, picked
// by rays from a camera above the map as a touch would. Compares the cast with automatic sync (the
// default: only colliders whose transforms changed are brought up to date), with one building
// moved before every cast, with sync off, against the physics library's own ray test over a world
// of the same boxes (the baseline), and a brute-force loop of the exact box test over every
// collider (the upper bound of a cast without a broadphase).
#include <btBulletCollisionCommon.h>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/ray_shapes.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace engine;

struct Lcg {
    std::uint64_t state;
    float Next() {  // 0..1
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    }
};

void BuildMap(int count) {
    Runtime::Reset();
    Lcg rng{12345};
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::Create("building");
        o->SetLayer(i % 4);
        float x = rng.Next() * 2000.0f - 1000.0f;
        float z = rng.Next() * 2000.0f - 1000.0f;
        float h = 5.0f + rng.Next() * 25.0f;
        o->transform().SetPosition({x, h * 0.5f, z});
        o->transform().SetRotation(sys::Quaternion::Euler(0.0f, rng.Next() * 360.0f, 0.0f));
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({5.0f + rng.Next() * 25.0f, h, 5.0f + rng.Next() * 25.0f});
    }
    // The ground, as the map's drag plane.
    SceneObject* ground = SceneObject::Create("ground");
    ground->SetLayer(8);
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({2000.0f, 1.0f, 2000.0f});
}

// Rays from 300 m above a point of the map, tilted down like a map camera's picks.
std::vector<sys::Ray> PickRays() {
    std::vector<sys::Ray> rays;
    Lcg rng{99};
    for (int i = 0; i < 256; ++i) {
        float x = rng.Next() * 1600.0f - 800.0f;
        float z = rng.Next() * 1600.0f - 800.0f;
        rays.emplace_back(sys::Vector3(x, 300.0f, z - 300.0f), sys::Vector3(0.0f, -1.0f, 1.0f));
    }
    return rays;
}

void RunCasts(benchmark::State& state, bool autoSync, bool all) {
    BuildMap(static_cast<int>(state.range(0)));
    Physics::SetAutoSyncTransforms(autoSync);
    Physics::SyncTransforms();
    auto rays = PickRays();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const sys::Ray& ray = rays[i++ % rays.size()];
        if (all) {
            auto found = Physics::RaycastAll(ray, sys::Mathf::Infinity, Physics::AllLayers);
            hits += found.size();
            benchmark::DoNotOptimize(found);
        } else {
            RaycastHit hit;
            bool found = Physics::Raycast(ray, hit, sys::Mathf::Infinity, Physics::AllLayers);
            hits += found ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["hits_per_cast"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    Physics::SetAutoSyncTransforms(true);
    Runtime::Reset();
}

void BM_PhysicsRaycast_AutoSync(benchmark::State& state) { RunCasts(state, true, false); }

// One building moves before every cast: the sync is one collider's worth, whatever N is.
void BM_PhysicsRaycast_AutoSyncOneMoved(benchmark::State& state) {
    BuildMap(static_cast<int>(state.range(0)));
    Physics::SetAutoSyncTransforms(true);
    Physics::SyncTransforms();
    auto buildings = Runtime::Current().ActiveScene().GetRootObjects();
    auto rays = PickRays();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        Transform& moving = buildings[i % buildings.size()]->transform();
        sys::Vector3 p = moving.position();
        moving.SetPosition({p.x, p.y, p.z + ((i & 1) ? 0.5f : -0.5f)});
        RaycastHit hit;
        hits += Physics::Raycast(rays[i++ % rays.size()], hit, sys::Mathf::Infinity, Physics::AllLayers) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hits_per_cast"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    Runtime::Reset();
}

// Every collider's world box, tested one by one; the nearest hit wins.
void BM_PhysicsRaycast_BruteForce(benchmark::State& state) {
    BuildMap(static_cast<int>(state.range(0)));
    struct WorldBox {
        physics_detail::V3 centre, halfExtents;
        physics_detail::Q4 rotation;
    };
    std::vector<WorldBox> boxes;
    for (SceneObject* o : Runtime::Current().ActiveScene().GetRootObjects()) {
        const Transform& t = o->transform();
        const sys::Vector3 p = t.position(), size = o->GetComponent<BoxCollider>()->size();
        const sys::Quaternion q = t.rotation();
        boxes.push_back({{p.x, p.y, p.z}, {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f}, {q.x, q.y, q.z, q.w}});
    }
    auto rays = PickRays();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const sys::Ray& ray = rays[i++ % rays.size()];
        const physics_detail::V3 origin{ray.origin().x, ray.origin().y, ray.origin().z};
        const physics_detail::V3 direction{ray.direction().x, ray.direction().y, ray.direction().z};
        physics_detail::RayHitResult best, hit;
        bool found = false;
        for (const WorldBox& b : boxes) {
            if (physics_detail::RayBox(origin, direction, sys::Mathf::Infinity, b.centre, b.rotation, b.halfExtents, hit) &&
                (!found || hit.distance < best.distance)) {
                best = hit;
                found = true;
            }
        }
        hits += found ? 1 : 0;
        benchmark::DoNotOptimize(best);
    }
    state.counters["hits_per_cast"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    Runtime::Reset();
}
// The same boxes in a bare collision world of the physics library, cast with its own closest-hit
// ray test.
void BM_PhysicsRaycast_LibraryRayTest(benchmark::State& state) {
    BuildMap(static_cast<int>(state.range(0)));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (SceneObject* o : Runtime::Current().ActiveScene().GetRootObjects()) {
        const Transform& t = o->transform();
        const sys::Vector3 p = t.position(), size = o->GetComponent<BoxCollider>()->size();
        const sys::Quaternion q = t.rotation();
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f)));
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(shapes.back().get());
        objects.back()->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(objects.back().get());
    }
    world.updateAabbs();
    auto rays = PickRays();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const sys::Ray& ray = rays[i++ % rays.size()];
        const btVector3 from(ray.origin().x, ray.origin().y, ray.origin().z);
        const btVector3 to = from + btVector3(ray.direction().x, ray.direction().y, ray.direction().z) * 1.0e4f;
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world.rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
    }
    state.counters["hits_per_cast"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    for (auto& object : objects) world.removeCollisionObject(object.get());
    Runtime::Reset();
}
void BM_PhysicsRaycast_SyncedOnce(benchmark::State& state) { RunCasts(state, false, false); }
void BM_PhysicsRaycastAll_SyncedOnce(benchmark::State& state) { RunCasts(state, false, true); }

BENCHMARK(BM_PhysicsRaycast_AutoSync)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PhysicsRaycast_AutoSyncOneMoved)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PhysicsRaycast_BruteForce)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PhysicsRaycast_LibraryRayTest)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PhysicsRaycast_SyncedOnce)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PhysicsRaycastAll_SyncedOnce)->Arg(1000);

}  // namespace
