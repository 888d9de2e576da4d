// A frame of the map's ambient traffic: 300 map cars on 24 lanes (splines of about 100 units,
// straight for three quarters and bending on the last, a light on every lane switching now and then, each car behind the one in front), stepped through
// the frame loop; every 300 frames the cars go back near their starts. "car_frame_us" is the
// frame's time per car, to set beside the junction game's traffic frame (junction_bench.cpp) in one
// run. The cars carry the same model as the junction bench's (a box collider).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/traffic_frames.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/junction/roads/TrafficLight.hpp"
#include "game/junction/vehicles/VehicleModel.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"
#include "game/map/RoadManagerMap.hpp"
#include "game/map/VehicleMap.hpp"
#include "game/map/VehicleRouteMap.hpp"

namespace {

using namespace Fennmoor;

constexpr int MapCars = 300;
constexpr int MapLanes = 24;
constexpr float MapLaneLength = 100.0f;
constexpr int MapFramesPerRun = 300;

DataStorageMiniGameNode& MapBenchTuning() {
    static DataStorageMiniGameNode tuning;
    tuning.vehicleAccelerationTimeToReachTopSpeed = 2.0f;
    tuning.vehicleBrakeTimeToComeToHaltFromTopSpeed = 1.0f;
    tuning.vehicleMinDistanceFromVehicleInFront = 1.0f;
    return tuning;
}

class MapBenchPool : public engine::ComponentT<MapBenchPool, VehiclePoolManagerMap> {
public:
    MapBenchPool() = default;
    MapBenchPool(const MapBenchPool& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    const DataStorageMiniGameNode* MiniGameData() const override { return &MapBenchTuning(); }
    float BaseVehicleSpeed() const override { return 10.0f; }
};

class MapBenchInitialiser : public engine::ComponentT<MapBenchInitialiser, Quorvale::Initialiser> {
public:
    MapBenchPool* pool = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<VehicleVfxManager>();
        pool = AcquireManager<MapBenchPool>();
    }
};

// Spawns only when the bench asks.
class MapBenchLane : public engine::ComponentT<MapBenchLane, LaneControllerMap> {
public:
    MapBenchLane() = default;
    MapBenchLane(const MapBenchLane&) = default;
    float DrawSpawnInterval() override { return 1.0e9f; }
};

struct MapTraffic {
    engine::HeadlessDriver driver{0.02};
    std::vector<TrafficLight*> lights;
    std::vector<VehicleMap*> cars;
    std::vector<int> laneOf;
    int frame = 0;

    MapTraffic() {
        engine::Runtime::Reset();
        engine::Time::SetFixedDeltaTime(0.02);
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<MapBenchInitialiser>();
        driver.Step();
        auto* blank = engine::SceneObject::CreateTemplate("MapVehicle");
        blank->AddComponent<VehicleMap>();
        initialiser->pool->vehicleBlankTemplate = blank;
        auto* model = engine::SceneObject::CreateTemplate("compact");
        model->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        model->AddComponent<VehicleModel>();
        initialiser->pool->vehicleModelObjects["compact"] = model;
        for (int l = 0; l < MapLanes; ++l) {
            const float x = 5.0f * static_cast<float>(l);
            auto* laneObject = engine::SceneObject::Create("Lane");
            auto* route = laneObject->AddComponent<VehicleRouteMap>();
            // Straight for three quarters, then a bend: the cars turn on the last segment only.
            const float bend = std::sqrt(10.0f * 10.0f + 20.0f * 20.0f);
            const float length = 75.0f + bend;
            std::vector<VehicleRouteMap::SplineNode> nodes;
            for (int n = 0; n <= 3; ++n)
                nodes.push_back({{x, 0.0f, 25.0f * static_cast<float>(n)}, {0.0f, 0.0f, 25.0f}, 25.0f * static_cast<float>(n) / length});
            nodes.push_back({{x + 10.0f, 0.0f, 95.0f}, {10.0f, 0.0f, 20.0f}, 1.0f});
            route->SetSpline(std::move(nodes), length);
            auto* lightObject = engine::SceneObject::Create("Light");
            lightObject->transform().SetPosition({x, 0.0f, MapLaneLength * 0.75f});
            auto* light = lightObject->AddComponent<TrafficLight>();
            light->SetToGo(true);
            lights.push_back(light);
            auto* lane = laneObject->AddComponent<MapBenchLane>();
            lane->vehicleRoute = route;
            lane->Initialise(2.0f, initialiser->pool);
            lane->InitialiseRoute(10.0f);
            route->AddTrafficLight(light);
            for (int k = l; k < MapCars; k += MapLanes) {
                lane->SpawnVehicle(std::string("compact"));
                cars.push_back(static_cast<VehicleMap*>(lane->lastSpawnedVehicle.get()));
                laneOf.push_back(l);
            }
        }
        Restart();
    }
    // Every car back near its lane's start, 7.5 units apart, leaders first.
    void Restart() {
        bench_traffic::PutBack(cars, laneOf, MapLanes, 95.0f, 7.5f, MapCars, MapLaneLength);
        frame = 0;
    }
    void Frame() { bench_traffic::Frame(driver, lights, frame); }
};

void BM_MapTrafficFrame(benchmark::State& state) {
    MapTraffic traffic;
    bench_traffic::Run(state, traffic, MapFramesPerRun);
    state.counters["car_frame_us"] = benchmark::Counter(static_cast<double>(MapCars) * static_cast<double>(state.iterations()) / 1.0e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Runtime::Reset();
}
BENCHMARK(BM_MapTrafficFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
