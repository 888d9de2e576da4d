/*
 * Runs junction traffic without a display, frame by frame, from a fixed random seed. SetUp clears
 * the runtime, restores the tuning and creates the initialiser, whose managers are usable after
 * the first step; a test then calls MakeTemplates and Build, in which scene text becomes lanes
 * that the road manager adopts, and finally Step to let traffic run. The random stream and the
 * tuning are function statics that outlive a single test, so SetUp renews them. Exceptions
 * reported by the engine are gathered in `reports` for the test to check.
 */
#pragma once
// Shared fixture of the junction traffic tests: a fresh runtime stepped by HeadlessDriver(0.02)
// with a fixed step of 0.02 s, a vehicle pool and the vehicle effect pool acquired by a small
// initialiser, a blank vehicle and one model per type made in code, and a crossroads builder that
// writes the scene format (n player lanes, m crossing lanes, length L) and builds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/random.hpp"
#include "engine/physics/collider.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/junction/roads/LaneController.hpp"
#include "game/junction/roads/RoadController.hpp"
#include "game/junction/roads/VehicleRoute.hpp"
#include "game/junction/vehicles/Vehicle.hpp"
#include "game/junction/vehicles/VehiclePoolManager.hpp"
#include "game/junction/vfx/MapVfxManager.hpp"
#include "game/junction/vfx/MiniGameVfxManager.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"

namespace Fennmoor::JunctionTests {

// Draws come from one seeded stream shared by the pool and the lanes.
inline std::shared_ptr<sys::RandomGenerator>& Draws() {
    // Returned by reference so that SetUp can swap in a new generator. Spawn timers look it up at
    // every draw and follow the swap, while the pool is handed the pointer and has to be given the
    // new one.
    static std::shared_ptr<sys::RandomGenerator> draws = std::make_shared<sys::RandomGenerator>(1);
    return draws;
}

inline DataStorageMiniGameNode& Tuning() {
    // One object for the whole process, so the addresses returned by the pool and the road manager
    // stay valid. SetUp assigns four of its fields; a test that changes another one has to put it
    // back itself.
    static DataStorageMiniGameNode tuning;
    return tuning;
}

class TestPool : public engine::ComponentT<TestPool, VehiclePoolManager> {
public:
    TestPool() = default;
    // The listener is a virtual base, so this most derived class has to construct it. It starts
    // out default-constructed and takes nothing from `other`.
    TestPool(const TestPool& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    // The same name as the blank template that MakeTemplates creates.
    std::string VehicleAssetName() const override { return "MiniGameVehicle"; }
    int MaxVehiclesInCache() const override { return 100; }
    int LodLevel() const override { return 0; }
    const DataStorageMiniGameNode* MiniGameData() const override { return &Tuning(); }
};

// A spawn timer with intervals drawn between two bounds.
class TestSpawnTimer : public VehicleSpawnTimer {
public:
    TestSpawnTimer(float low, float high) : minimum(low), maximum(high) {}
    // Ignores its argument and draws from the shared stream, so the order in which lanes ask
    // decides which interval each one gets. Equal bounds, as in the defaults, give a fixed
    // interval.
    void SetTimerForNextSpawn(bool) override { nextSpawnTimer = Draws()->Range(minimum, maximum); }
    float minimum, maximum;
};

// A straight lane whose route and spawn bounds come from the scene text through the fields
// registered in Describe.
class TestLane : public engine::ComponentT<TestLane, LaneControllerStraightLineRoute> {
public:
    TestLane() = default;
    TestLane(const TestLane& other) = default;
    VehicleRouteStraightLine* StraightLineVehicleRoute() const override { return route.get(); }
    // The bounds are copied into the timer here; changing minSpawn or maxSpawn later does not
    // reach a timer that already exists.
    void InitialiseSpawnTimer() override { spawnTimer = std::make_unique<TestSpawnTimer>(minSpawn, maxSpawn); }
    static void Describe(sys::TypeBuilder<TestLane>& t);

    engine::Ref<VehicleRouteStraightLine> route;
    float minSpawn = 1.0f;
    float maxSpawn = 1.0f;
    // Raised by the handler that Build subscribes. It is not registered in Describe, so scene text
    // cannot set it.
    int laneFullCount = 0;
};

class TestRoad : public engine::ComponentT<TestRoad, RoadController> {
public:
    TestRoad() = default;
    TestRoad(const TestRoad& other) = default;
    void SetCommonLaneControllers() override;
    static void Describe(sys::TypeBuilder<TestRoad>& t);
};

class TestRoadManager : public engine::ComponentT<TestRoadManager, RoadManager> {
public:
    TestRoadManager() = default;
    TestRoadManager(const TestRoadManager& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    Fennmoor::DataManager* DataManager() const override { return nullptr; }
    Fennmoor::VehiclePoolManager* VehiclePoolManager() const override { return pool; }
    const DataStorageMiniGameNode* MiniGameData() const override { return &Tuning(); }
    // Left empty because the roads are collected from the scene roots in EstablishChildReferences.
    void SetCommonRoadControllers() override {}
    void EstablishChildReferences(engine::SceneObject* rootObject) override {
        // Appends without clearing, so several roots can add to one list; passing the same root
        // twice would list its roads twice.
        for (TestRoad* road : rootObject->GetComponentsInChildren<TestRoad>(true)) commonRoadControllers.emplace_back(road);
    }
    // Not owned; null until the initialiser assigns it.
    Fennmoor::VehiclePoolManager* pool = nullptr;
};

// Its pointers are null until OnInitialise has run, which is why SetUp steps once before using
// them.
class TestInitialiser : public engine::ComponentT<TestInitialiser, Quorvale::Initialiser> {
public:
    TestPool* pool = nullptr;
    VehicleVfxManager* vfx = nullptr;
    TestRoadManager* roads = nullptr;
    MiniGame::MiniGameVfxManager* game = nullptr;
    MapVfxManager* map = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        vfx = AcquireManager<VehicleVfxManager>();
        pool = AcquireManager<TestPool>();
        roads = AcquireManager<TestRoadManager>();
        // The pool must already have been acquired here, as the road manager returns this pointer
        // to whoever asks for it.
        roads->pool = pool;
        game = AcquireManager<MiniGame::MiniGameVfxManager>();
        map = AcquireManager<MapVfxManager>();
    }
};

struct Crossroads {
    int playerLanes = 1;
    int crossingLanes = 0;
    float length = 50.0f;
    // The player lanes' light stands at this distance from their start (none when negative).
    float lightAt = 25.0f;
    // Equal bounds make every lane spawn at a steady interval; spread them to make spawning depend
    // on the seed.
    float minSpawn = 1.0f;
    float maxSpawn = 1.0f;

    // The scene text: one road per direction, each lane with its route and (player lanes) the
    // player's light; the crossing lanes run along x, through the middle of the player lanes.
    std::string SceneText() const;
};

class JunctionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { engine::Runtime::Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }
    // The blank vehicle, and a model of the given length per type (a box collider and a dust node).
    void MakeTemplates(const std::vector<std::string>& types, float modelLength = 4.0f);
    // Builds the crossroads, lists its roads and initialises them.
    std::vector<engine::SceneObject*> Build(const Crossroads& crossroads);
    std::vector<TestLane*> Lanes() const;
    TrafficLight* PlayerLight() const;
    // A hash of every vehicle's pose, name order.
    std::uint64_t PoseHash() const;

    // The frame time equals the fixed step set in SetUp, so 50 calls to Step are one second of
    // game time.
    engine::HeadlessDriver driver{0.02};
    TestInitialiser* initialiser = nullptr;
    std::vector<engine::SceneObject*> roots;
    std::vector<std::string> reports;
    // Declared after `reports` and therefore destroyed before it, so the handler cannot write to a
    // vector that is already gone.
    engine::ScopedExceptionSink sink{[this](const std::string&, std::exception_ptr e, const engine::Object*) {
        reports.push_back(engine::DescribeException(e));
    }};
};

inline void TestRoad::SetCommonLaneControllers() {
    // Clearing first makes a repeated call harmless: the lanes are listed once however often it
    // runs.
    commonLaneControllers.clear();
    for (TestLane* lane : GetComponentsInChildren<TestLane>(true)) commonLaneControllers.emplace_back(lane);
}

inline void TestLane::Describe(sys::TypeBuilder<TestLane>& t) {
    // This name and the field names below must match the strings in SceneText, which refers to the
    // type and its values by them.
    t.Named("Fennmoor.JunctionTests.TestLane", "test_game_junction");
    t.Field("route", &TestLane::route);
    t.Field("minSpawn", &TestLane::minSpawn);
    t.Field("maxSpawn", &TestLane::maxSpawn);
}

inline void TestRoad::Describe(sys::TypeBuilder<TestRoad>& t) { t.Named("Fennmoor.JunctionTests.TestRoad", "test_game_junction"); }

inline std::string Crossroads::SceneText() const {
    // Prints six decimals, so finer differences in a length or an interval are lost in the scene
    // text.
    auto number = [](float v) { return std::to_string(v); };
    // Writes one lane with its route and the route's two end points. Ids are built from the road
    // and the index, such as PlayerLane0Route, because references are resolved by id and two lanes
    // must not share one.
    auto lane = [&](const std::string& road, int i, float x0, float z0, float x1, float z1, bool light) {
        const std::string name = road + "Lane" + std::to_string(i);
        // All player lanes refer to the same light, so switching it affects them together.
        std::string lights = light ? R"("trafficLights": [{"$ref": "#playerLight"}], )" : "";
        return R"({"name": ")" + name + R"(", "components": [
              {"type": "Fennmoor.JunctionTests.TestLane", "values": {"route": {"$ref": "#)" + name + R"(Route"},
                "minSpawn": )" + number(minSpawn) + R"(, "maxSpawn": )" + number(maxSpawn) + R"(}}],
            "children": [
              {"name": "Route", "id": ")" + name + R"(Route", "components": [
                {"type": "Fennmoor.VehicleRouteStraightLine", "values": {)" + lights +
               R"("routeStart": {"$ref": "#)" + name + R"(Start"}, "routeEnd": {"$ref": "#)" + name + R"(End"}}}],
               "children": [
                 {"name": "Start", "id": ")" + name + R"(Start", "transform": {"position": [)" + number(x0) + ", 0, " +
               number(z0) + R"(]}},
                 {"name": "End", "id": ")" + name + R"(End", "transform": {"position": [)" + number(x1) + ", 0, " +
               number(z1) + R"(]}}]}]})";
    };
    std::string player, crossing;
    for (int i = 0; i < playerLanes; ++i) {
        if (i) player += ",";
        const float x = 4.0f * static_cast<float>(i);
        player += lane("Player", i, x, 0.0f, x, length, lightAt >= 0.0f);
    }
    for (int i = 0; i < crossingLanes; ++i) {
        if (i) crossing += ",";
        // The first crossing lane cuts the player lanes at half their length and further ones
        // follow 4 units on: with length 50, at z = 25 and 29, each running from x = -25 to 25.
        const float z = length * 0.5f + 4.0f * static_cast<float>(i);
        crossing += lane("Crossing", i, -length * 0.5f, z, length * 0.5f, z, false);
    }
    std::string objects = R"({"name": "PlayerRoad", "components": [{"type": "Fennmoor.JunctionTests.TestRoad"}], "children": [)" +
                          player + "]}";
    if (crossingLanes > 0)
        objects += R"(, {"name": "CrossingRoad", "components": [{"type": "Fennmoor.JunctionTests.TestRoad"}], "children": [)" +
                   crossing + "]}";
    // The same condition decides whether the lanes mention the light; if the two differed, a lane
    // would refer to an id that does not exist. Zero still gives a light, at the very start.
    if (lightAt >= 0.0f)
        objects += R"(, {"name": "PlayerLight", "id": "playerLight", "components": [
            {"type": "Fennmoor.TrafficLight", "values": {"isUserControlled": true, "stopTransform": {"$ref": "#stop"}}}],
          "children": [{"name": "Stop", "id": "stop", "transform": {"position": [0, 0, )" + number(lightAt) + "]}}]}";
    return R"({"format": 1, "objects": [)" + objects + "]}";
}

inline void JunctionTest::SetUp() {
    // Comes first, so that nothing from an earlier test is left when the new objects are created.
    engine::Runtime::Reset();
    engine::Time::SetFixedDeltaTime(0.02);
    Draws() = std::make_shared<sys::RandomGenerator>(1);
    auto& tuning = Tuning();
    tuning.vehicleAccelerationTimeToReachTopSpeed = 2.0f;
    tuning.vehicleBrakeTimeToComeToHaltFromTopSpeed = 1.0f;
    tuning.vehicleMinDistanceFromVehicleInFront = 1.0f;
    tuning.spawnVehicleRequiredWorldSpace = 2.0f;
    (void)Quorvale::KilnAsyncExecution::OfRoot();
    initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<TestInitialiser>();
    // Gives the initialiser its chance to acquire the managers; `pool` is null before that.
    Step();
    initialiser->pool->SetRandom(Draws());
}

// Needs the pool, so it is called after SetUp, and before any step in which a lane may spawn,
// since the pool builds vehicles from these templates.
inline void JunctionTest::MakeTemplates(const std::vector<std::string>& types, float modelLength) {
    auto* blank = engine::SceneObject::CreateTemplate("MiniGameVehicle");
    blank->AddComponent<MiniGameVehicleStraightLine>();
    initialiser->pool->vehicleBlankTemplate = blank;
    for (const auto& type : types) {
        auto* model = engine::SceneObject::CreateTemplate("model_" + type);
        auto* box = model->AddComponent<engine::BoxCollider>();
        box->SetSize({2.0f, 1.0f, modelLength});
        auto* dust = engine::SceneObject::CreateTemplate("Dust");
        dust->transform().SetParent(&model->transform(), false);
        // Puts the dust at the tail: a model 4 long, centred on its origin, has it at z = -2.
        dust->transform().SetLocalPosition({0.0f, 0.0f, -modelLength * 0.5f});
        auto* vehicleModel = model->AddComponent<VehicleModel>();
        vehicleModel->dustNodes.emplace_back(&dust->transform());
        initialiser->pool->vehicleModelObjects[type] = model;
    }
}

inline std::vector<engine::SceneObject*> JunctionTest::Build(const Crossroads& crossroads) {
    // `roots` must be filled before the code below, because Lanes() searches it.
    roots = engine::SceneFormat::Build(engine::SceneFormat::Parse(crossroads.SceneText(), "crossroads"),
                                       engine::Scenes::GetActiveScene());
    // One frame for the new components to start before the road manager looks them up; references
    // are then established ahead of initialisation, which relies on them.
    Step();
    initialiser->roads->EstablishReferences(roots, nullptr);
    initialiser->roads->InitialiseComponents();
    // Subscribed after initialisation, so only lanes found full from here on are counted.
    for (TestLane* lane : Lanes()) lane->laneFullEvent.Subscribe([lane] { ++lane->laneFullCount; });
    return roots;
}

// Follows the order of `roots`, where the scene text puts the player road before the crossing
// road.
inline std::vector<TestLane*> JunctionTest::Lanes() const {
    std::vector<TestLane*> lanes;
    for (engine::SceneObject* root : roots)
        for (TestLane* lane : root->GetComponentsInChildren<TestLane>(true)) lanes.push_back(lane);
    return lanes;
}

// Returns the first light found, or null for crossroads built with a negative lightAt.
inline TrafficLight* JunctionTest::PlayerLight() const {
    for (engine::SceneObject* root : roots)
        if (auto* light = root->GetComponentInChildren<TrafficLight>(true)) return light;
    return nullptr;
}

inline std::uint64_t JunctionTest::PoseHash() const {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float value) {
        std::uint32_t bits;
        // Hashes the exact bits, so two runs match only if every position is identical; even 0.0
        // and -0.0 count as different.
        std::memcpy(&bits, &value, sizeof bits);
        // Multiplying after each xor makes the order count: the same values visited in another
        // order give another hash.
        hash = (hash ^ bits) * 1099511628211ull;
    };
    for (const auto& [id, list] : initialiser->pool->cachedVehicles) {
        for (const auto& vehicle : list) {
            // Entries whose vehicle no longer exists are skipped and leave no trace in the hash.
            if (!vehicle) continue;
            const sys::Vector3 p = vehicle->transform().position();
            mix(p.x);
            mix(p.y);
            mix(p.z);
            // Includes whether the vehicle is in use, so a parked one differs from an active one
            // at the same spot.
            mix(vehicle->IsVehicleActive() ? 1.0f : 0.0f);
        }
    }
    return hash;
}

}  // namespace Fennmoor::JunctionTests
