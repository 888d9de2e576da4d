// A frame of the junction game's traffic: N vehicles driving on ten straight lanes (each behind the
// one in front, a light on every lane switching now and then), stepped through the frame loop,
// against a plain loop of the same drive formula over N structs. The frame case also reports the
// game time simulated per wall second (a frame is 0.02 s of game time). The crash-camera cases run
// 100 vehicles with the game's manager, one damage message a frame (50 a second) at a vehicle,
// with and without the crash-camera controller over 20 cameras.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bench/traffic_frames.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/physics/collider.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/camera/CrashCameraController.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/junction/roads/LaneController.hpp"
#include "game/junction/roads/VehicleRoute.hpp"
#include "game/junction/vehicles/Vehicle.hpp"
#include "game/junction/vehicles/VehiclePoolManager.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"

namespace {

using namespace Fennmoor;

// Ten vehicles at most to a lane (8 units apart from 80 back to 8): more vehicles take more lanes, so
// that every count drives the same traffic. Stacked on one another, ten to a place on ten lanes
// at 1,000, the vehicles' colliders overlapped in pairs that grew with the square of the stack.
int LanesFor(int count) { return std::max(10, (count + 9) / 10); }
// Lanes as long as the junction scene's routes; the light stands near their end.
constexpr float LaneLength = 100.0f;
constexpr float LightAt = 0.9f;
constexpr int FramesPerRun = 300;  // then the vehicles go back to their starts

DataStorageMiniGameNode& BenchTuning() {
    static DataStorageMiniGameNode tuning;
    tuning.vehicleAccelerationTimeToReachTopSpeed = 2.0f;
    tuning.vehicleBrakeTimeToComeToHaltFromTopSpeed = 1.0f;
    tuning.vehicleMinDistanceFromVehicleInFront = 1.0f;
    tuning.spawnVehicleRequiredWorldSpace = 2.0f;
    return tuning;
}

class BenchPool : public engine::ComponentT<BenchPool, VehiclePoolManager> {
public:
    BenchPool() = default;
    BenchPool(const BenchPool& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    std::string VehicleAssetName() const override { return "MiniGameVehicle"; }
    int MaxVehiclesInCache() const override { return 0; }
    int LodLevel() const override { return 0; }
    const DataStorageMiniGameNode* MiniGameData() const override { return &BenchTuning(); }
};

class BenchInitialiser : public engine::ComponentT<BenchInitialiser, Quorvale::Initialiser> {
public:
    BenchPool* pool = nullptr;
    bool withGame = false;
    GameManager* game = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<VehicleVfxManager>();
        pool = AcquireManager<BenchPool>();
        if (withGame) game = AcquireManager<GameManager>();
    }
};

class BenchTimer : public VehicleSpawnTimer {
public:
    void SetTimerForNextSpawn(bool) override { nextSpawnTimer = 1.0e9f; }
};

class BenchLane : public engine::ComponentT<BenchLane, LaneControllerStraightLineRoute> {
public:
    BenchLane() = default;
    BenchLane(const BenchLane&) = default;
    VehicleRouteStraightLine* StraightLineVehicleRoute() const override { return route; }
    void InitialiseSpawnTimer() override { spawnTimer = std::make_unique<BenchTimer>(); }
    VehicleRouteStraightLine* route = nullptr;
};

struct Traffic {
    engine::HeadlessDriver driver{0.02};
    std::vector<TrafficLight*> lights;
    std::vector<VehicleStraightLine*> vehicles;
    std::vector<int> laneOf;
    int frame = 0;

    int lanes;
    GameManager* game = nullptr;

    explicit Traffic(int count, bool withGame = false) : lanes(LanesFor(count)) {
        engine::Runtime::Reset();
        engine::Time::SetFixedDeltaTime(0.02);
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<BenchInitialiser>();
        initialiser->withGame = withGame;
        driver.Step();
        game = initialiser->game;
        auto* blank = engine::SceneObject::CreateTemplate("MiniGameVehicle");
        blank->AddComponent<MiniGameVehicleStraightLine>();
        initialiser->pool->vehicleBlankTemplate = blank;
        auto* model = engine::SceneObject::CreateTemplate("compact");
        model->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        model->AddComponent<VehicleModel>();
        initialiser->pool->vehicleModelObjects["compact"] = model;
        for (int l = 0; l < lanes; ++l) {
            const float x = 5.0f * static_cast<float>(l);
            auto* laneObject = engine::SceneObject::Create("Lane");
            auto* start = engine::SceneObject::Create("Start");
            start->transform().SetPosition({x, 0.0f, 0.0f});
            auto* end = engine::SceneObject::Create("End");
            end->transform().SetPosition({x, 0.0f, LaneLength});
            auto* lightObject = engine::SceneObject::Create("Light");
            lightObject->transform().SetPosition({x, 0.0f, LaneLength * LightAt});
            auto* light = lightObject->AddComponent<TrafficLight>();
            light->SetToGo(true);
            lights.push_back(light);
            auto* route = laneObject->AddComponent<VehicleRouteStraightLine>();
            route->routeStart = &start->transform();
            route->routeEnd = &end->transform();
            route->trafficLights.emplace_back(light);
            auto* lane = laneObject->AddComponent<BenchLane>();
            lane->route = route;
            lane->Initialise(2.0f, initialiser->pool);
            for (int k = l; k < count; k += lanes) {
                lane->SpawnVehicle(std::string("compact"));
                vehicles.push_back(static_cast<VehicleStraightLine*>(lane->lastSpawnedVehicle.get()));
                laneOf.push_back(l);
            }
        }
        Restart();
    }
    // Every vehicle back near its lane's start, 8 units apart, leaders first.
    void Restart() {
        bench_traffic::PutBack(vehicles, laneOf, lanes, 80.0f, 8.0f, 10, LaneLength);
        frame = 0;
    }
    void Frame() { bench_traffic::Frame(driver, lights, frame); }
};

void BM_JunctionTrafficFrame(benchmark::State& state) {
    Traffic traffic(static_cast<int>(state.range(0)));
    bench_traffic::Run(state, traffic, FramesPerRun);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(0.02 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Runtime::Reset();
}
BENCHMARK(BM_JunctionTrafficFrame)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Twenty crash cameras, their boxes tiling the lanes' area in a 4 x 5 grid; switched off, as the
// scene holds them until the controller shows one (so the frame without the controller does not
// update twenty cameras).
std::vector<engine::Ref<CrashCamera>> CrashCameras(int lanes) {
    std::vector<engine::Ref<CrashCamera>> cameras;
    const float width = 5.0f * static_cast<float>(lanes) / 4.0f;
    const float depth = LaneLength / 5.0f;
    for (int i = 0; i < 20; ++i) {
        const sys::Vector3 centre{-2.5f + width * (static_cast<float>(i % 4) + 0.5f), 0.0f,
                                  depth * (static_cast<float>(i / 4) + 0.5f)};
        auto* box = engine::SceneObject::Create("Coverage");
        box->transform().SetPosition(centre);
        box->transform().SetLocalScale({width, 6.0f, depth});
        box->SetActive(false);
        auto* object = engine::SceneObject::Create("Crash Camera");
        object->transform().SetPosition(centre + sys::Vector3{0.0f, 10.0f, -8.0f});
        auto* camera = object->AddComponent<CrashCamera>();
        camera->kilnCamera = object->AddComponent<engine::Camera>();
        camera->focusCollider = box->AddComponent<engine::BoxCollider>();
        object->SetActive(false);
        cameras.emplace_back(camera);
    }
    return cameras;
}

void RunCrashCameraFrames(benchmark::State& state, bool withController) {
    Traffic traffic(100, true);
    auto cameras = CrashCameras(traffic.lanes);
    std::shared_ptr<MiniGame::CrashCameraController> controller;
    if (withController) {
        controller = traffic.game->CreateManagedObject<MiniGame::CrashCameraController>(cameras);
        controller->Initialise();
    }
    std::size_t next = 0;
    for (auto _ : state) {
        if (traffic.frame == FramesPerRun) {
            state.PauseTiming();
            traffic.Restart();
            state.ResumeTiming();
        }
        const sys::Vector3 at = traffic.vehicles[next++ % traffic.vehicles.size()]->sceneObject().transform().position();
        traffic.game->Trigger(NotificationVehicleDamage(nullptr, at));
        traffic.Frame();
    }
    if (controller) controller->Dispose();
    engine::Runtime::Reset();
}
void BM_JunctionFrameWithCrashCameras(benchmark::State& state) { RunCrashCameraFrames(state, true); }
void BM_JunctionFrameWithoutCrashCameras(benchmark::State& state) { RunCrashCameraFrames(state, false); }
BENCHMARK(BM_JunctionFrameWithCrashCameras)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JunctionFrameWithoutCrashCameras)->Unit(benchmark::kMicrosecond);

// The vehicles' own part of the frame: each vehicle's per-frame step (its drive, the placement of its
// transform, the route end), without the engine's phases and the physics step.
void BM_JunctionTrafficDriveStep(benchmark::State& state) {
    Traffic traffic(static_cast<int>(state.range(0)));
    traffic.Frame();
    for (auto _ : state) {
        if (traffic.frame == FramesPerRun) {
            state.PauseTiming();
            traffic.Restart();
            state.ResumeTiming();
        }
        if (traffic.frame % 200 == 0)
            for (std::size_t l = 0; l < traffic.lights.size(); ++l)
                if ((traffic.frame / 200 + static_cast<int>(l)) % 3 == 0) traffic.lights[l]->ToggleState();
        for (VehicleStraightLine* vehicle : traffic.vehicles) vehicle->Update();
        ++traffic.frame;
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_JunctionTrafficDriveStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same drive formula (acceleration, brake power by distance, the nearer of the red light and
// the vehicle in front, the placement on the lane, the pin at the stop point) over plain structs.
struct PlainVehicle {
    float fraction, speed;
    bool braking;
    sys::Vector3 position;  // placed on the lane as the drive places its transform
};

void BM_JunctionTrafficPlainLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int lanes = LanesFor(count);
    const auto laneCount = static_cast<std::size_t>(lanes);
    const float top = 10.0f / LaneLength, acceleration = top / 2.0f, brakeTime = 2.75f;
    const float brakeSpeed = top / brakeTime, maxBrake = top * 0.5f * brakeTime, front = 2.0f / LaneLength;
    const float gap = 1.0f / LaneLength, lightStop = LightAt, dt = 0.02f;
    std::vector<PlainVehicle> vehicles(static_cast<std::size_t>(count));
    std::vector<int> red(laneCount, 0);
    int frame = 0;
    auto restart = [&] {
        std::vector<int> placed(laneCount, 0);
        for (std::size_t i = 0; i < vehicles.size(); ++i)
            vehicles[i] = {(80.0f - 8.0f * static_cast<float>(placed[i % laneCount]++ % 10)) / LaneLength, 0.0f, false, {}};
        frame = 0;
    };
    restart();
    for (auto _ : state) {
        if (frame == FramesPerRun) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        if (frame % 200 == 0)
            for (int l = 0; l < lanes; ++l)
                if ((frame / 200 + l) % 3 == 0) red[static_cast<std::size_t>(l)] ^= 1;
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            PlainVehicle& v = vehicles[i];
            const std::size_t lane = i % laneCount;
            float stop = std::numeric_limits<float>::infinity();
            if (red[lane] && lightStop >= v.fraction + front) stop = lightStop;
            if (i >= laneCount) {
                const PlainVehicle& ahead = vehicles[i - laneCount];
                if (ahead.speed == 0.0f || ahead.speed < v.speed) stop = std::min(stop, ahead.fraction - front - gap);
            }
            if (!v.braking) v.speed = std::min(v.speed + acceleration * dt, top);
            if (v.braking) {
                const float d = stop - (v.fraction + front);
                const float power = v.speed == 0.0f || d > maxBrake ? 0.0f : (v.speed / top) * (maxBrake / d) * (brakeSpeed * 0.5f);
                v.speed = std::max(v.speed - power * dt, 0.0f);
            }
            const float distance = stop - (v.fraction + front);
            v.braking = !(distance > 0.0f && v.speed == 0.0f) && distance <= maxBrake * (v.speed / top);
            const float x = 5.0f * static_cast<float>(lane);
            v.position = sys::Vector3::Lerp({x, 0.0f, 0.0f}, {x, 0.0f, LaneLength}, v.fraction);
            v.fraction += v.speed * dt;
            if (stop <= v.fraction + front) {
                v.fraction = stop - front;
                v.speed = 0.0f;
            }
        }
        benchmark::DoNotOptimize(vehicles.data());
        ++frame;
    }
}
BENCHMARK(BM_JunctionTrafficPlainLoop)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
