// The map's ambient traffic: which roads open, how a lane fills itself at the start and spawns
// later, cars that follow their lane's curve and queue at a red light, and the way back to the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/random.hpp"
#include "engine/physics/collider.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/junction/roads/TrafficLight.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "game/map/MapJunctionTrafficLights.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/RoadManagerMap.hpp"
#include "game/map/VehicleMap.hpp"
#include "game/map/VehicleRouteMap.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/near.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::MapTrafficTests {
namespace {

using Road = RoadManagerMap::RoadId;

// All the tests share one record, but its values are written again on every call. A change made
// through the reference lasts only until the next call.
DataStorageMiniGameNode& Tuning() {
    static DataStorageMiniGameNode tuning;
    tuning.vehicleAccelerationTimeToReachTopSpeed = 1.0f;
    tuning.vehicleBrakeTimeToComeToHaltFromTopSpeed = 1.0f;
    tuning.vehicleMinDistanceFromVehicleInFront = 1.0f;
    tuning.spawnVehicleRequiredWorldSpace = 2.0f;
    return tuning;
}

class TrafficPool : public engine::ComponentT<TrafficPool, VehiclePoolManagerMap> {
public:
    TrafficPool() = default;
    // The listener is a virtual base, so this class has to construct it itself. It starts out
    // fresh while the rest is copied from the other component. Declaring this constructor also
    // removes the implicit default one, which is why that is spelled out above.
    TrafficPool(const TrafficPool& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    const DataStorageMiniGameNode* MiniGameData() const override { return &Tuning(); }
    // A round speed keeps the sums simple: an interval of 2 seconds equals 20 units of lane.
    float BaseVehicleSpeed() const override { return 10.0f; }
};

class TrafficRoads : public engine::ComponentT<TrafficRoads, RoadManagerMap> {
public:
    TrafficRoads() = default;
    TrafficRoads(const TrafficRoads& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    // The return type is qualified because inside the class the plain name means this method. The
    // pointer is null until the initialiser has set it.
    Fennmoor::VehiclePoolManager* VehiclePoolManager() const override { return pool; }
    const DataStorageMiniGameNode* MiniGameData() const override { return &Tuning(); }
    std::vector<JunctionLocator*> JunctionLocators() const override { return junctions; }
    // Junctions unlock in id order from 0, so a count of 2 opens junctions 0 and 1 and keeps 2
    // locked.
    bool JunctionUnlocked(int junctionId) const override { return junctionId < unlocked; }
    float BaseVehicleSpeed() const override { return 10.0f; }

    Fennmoor::VehiclePoolManager* pool = nullptr;
    std::vector<JunctionLocator*> junctions;
    int unlocked = 0;
};

// A lane whose intervals are the test's (then a long one), counting its spawns.
class ScriptedLane : public engine::ComponentT<ScriptedLane, LaneControllerMap> {
public:
    ScriptedLane() = default;
    ScriptedLane(const ScriptedLane& other) = default;
    // Values are used up from the front, one for each draw. Once they run out, the 1000 seconds
    // are far longer than any test here runs, so a lane spawns no more cars than its script
    // allows.
    float DrawSpawnInterval() override {
        if (intervals.empty()) return 1000.0f;
        const float next = intervals.front();
        intervals.pop_front();
        return next;
    }
    // Cars placed at the start and cars sent by the timer both pass through here, so the count
    // covers the two together. The override hides the base class's other overloads of the name,
    // and the using declaration brings them back.
    void SpawnVehicle(Vehicle* vehicle) override {
        ++spawns;
        LaneControllerMap::SpawnVehicle(vehicle);
    }
    using LaneControllerMap::SpawnVehicle;

    std::deque<float> intervals;
    int spawns = 0;
};

class TrafficInitialiser : public engine::ComponentT<TrafficInitialiser, Quorvale::Initialiser> {
public:
    TrafficPool* pool = nullptr;
    TrafficRoads* roads = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<VehicleVfxManager>();
        pool = AcquireManager<TrafficPool>();
        roads = AcquireManager<TrafficRoads>();
        // The pool is acquired first, so the roads receive a valid pointer before anything asks
        // them for a vehicle.
        roads->pool = pool;
    }
};

// Nodes along the points at equal steps of time, tangents a segment's chord (so a straight run is
// linear in time, beyond its ends too); the stored length is the polyline's.
std::vector<VehicleRouteMap::SplineNode> Nodes(const std::vector<sys::Vector3>& points, float& length) {
    std::vector<VehicleRouteMap::SplineNode> nodes;
    length = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The index is clamped at both ends, so the first and last points stand in for their own
        // absent neighbour.
        const sys::Vector3 next = points[std::min(i + 1, points.size() - 1)];
        const sys::Vector3 previous = points[i == 0 ? 0 : i - 1];
        if (i > 0) length += sys::Vector3::Distance(points[i - 1], points[i]);
        // At an end one neighbour is the point itself, so the difference is already a single
        // chord. In the middle it spans two and is halved: for x at 0, 20 and 40 the middle
        // tangent is 40 * 0.5 = 20, the same as at the ends.
        const float span = i == 0 || i + 1 == points.size() ? 1.0f : 0.5f;  // a chord per segment
        // Times run evenly from 0 to 1, so five points get 0, 0.25, 0.5, 0.75 and 1. At least two
        // points are needed, since the divisor is their number less one.
        nodes.push_back({points[i], (next - previous) * span, static_cast<float>(i) / static_cast<float>(points.size() - 1)});
    }
    return nodes;
}

class MapTrafficTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Objects left by an earlier test would otherwise still be part of the runtime.
        engine::Runtime::Reset();
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<TrafficInitialiser>();
        // OnInitialise has to have run before the lines below, because Pool() and Roads() go
        // through the pointers that it fills.
        driver.Step();
        auto* blank = engine::SceneObject::CreateTemplate("MapVehicle");
        blank->AddComponent<VehicleMap>();
        Pool().vehicleBlankTemplate = blank;
        // A car is put together from two parts, the blank vehicle above and a model. The model is
        // registered under the id that the weighting uses.
        auto* model = engine::SceneObject::CreateTemplate("model_compact");
        model->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        model->AddComponent<VehicleModel>();
        Pool().vehicleModelObjects["compact"] = model;
        // With one id in the draw every car is a compact, so chance has no say in which model
        // appears. The probabilities are worked out from the weights and therefore come after
        // them.
        Pool().AddVehicleWeighting("compact", 1);
        Pool().EstablishVehicleSpawnProbabilities();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    TrafficPool& Pool() { return *initialiser->pool; }
    TrafficRoads& Roads() { return *initialiser->roads; }

    // A road of the id with one scripted lane through the points.
    RoadControllerMap* AddRoad(Road id, const std::vector<sys::Vector3>& points, std::deque<float> intervals = {}) {
        auto* object = engine::SceneObject::Create("Road" + std::to_string(static_cast<int>(id)));
        auto* road = object->AddComponent<RoadControllerMap>();
        road->roadId = id;
        auto* laneObject = engine::SceneObject::Create("Lane");
        // The lane hangs below its road, without keeping its world position.
        laneObject->transform().SetParent(&object->transform(), false);
        auto* route = laneObject->AddComponent<VehicleRouteMap>();
        float length = 0.0f;
        // Nodes writes the length through its reference, so it runs in a statement of its own.
        // Written as an argument beside length, the order of the two would not be fixed.
        auto nodes = Nodes(points, length);
        route->SetSpline(std::move(nodes), length);
        auto* lane = laneObject->AddComponent<ScriptedLane>();
        lane->vehicleRoute = route;
        lane->roadId = id;
        lane->intervals = std::move(intervals);
        road->laneControllers.emplace_back(lane);
        // Initialise looks for roads among these roots, so a road added after that call is not
        // picked up.
        roots.push_back(object);
        return road;
    }
    JunctionLocator* AddJunction(int id, std::vector<Road> roads) {
        auto* junction = engine::SceneObject::Create("Junction" + std::to_string(id))->AddComponent<JunctionLocator>();
        junction->id = id;
        junction->intersectingRoads = std::move(roads);
        Roads().junctions.push_back(junction);
        return junction;
    }
    void Initialise() {
        // The roads have to be found before they can be initialised, so the order of these two
        // calls matters.
        Roads().EstablishReferences(roots, nullptr);
        Roads().InitialiseComponents();
    }
    // The cast holds for roads made by AddRoad, which puts a ScriptedLane in front. Lanes from the
    // content scene are of another type and are reached through laneControllers instead.
    static ScriptedLane* LaneOf(RoadControllerMap* road) { return static_cast<ScriptedLane*>(road->laneControllers.front().get()); }
    // The cache also lists the cars that are out driving, so the active flag is what tells them
    // apart. The order is that of the cache and not of the lane, which is why tests sort the
    // result before comparing neighbours.
    std::vector<VehicleMap*> ActiveCars() const {
        std::vector<VehicleMap*> cars;
        for (const auto& [id, list] : initialiser->pool->cachedVehicles)
            for (const auto& vehicle : list)
                if (vehicle && vehicle->IsVehicleActive()) cars.push_back(static_cast<VehicleMap*>(vehicle.get()));
        return cars;
    }

    // A step is 0.02 seconds: 10 steps make 0.2 seconds and 600 make 12. A car at the full speed
    // of 10 covers 0.2 units in each.
    engine::HeadlessDriver driver{0.02};
    TrafficInitialiser* initialiser = nullptr;
    std::vector<engine::SceneObject*> roots;
};

struct PrePopulationCase {
    const char* name;
    float length;
    std::deque<float> intervals;  // the lane's timer takes the first
    std::vector<float> fractions;  // front car first
};

// The test framework finds this by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const PrePopulationCase& c, std::ostream* out) { *out << c.name; }

class MapTrafficPrePopulation : public MapTrafficTest, public ::testing::WithParamInterface<PrePopulationCase> {};

// Speed 10 on every lane; each car sits one interval's drive behind the one before.
TEST_P(MapTrafficPrePopulation, FillsTheLaneFromItsEndUntilTheIntervalsCoverIt) {
    const PrePopulationCase& c = GetParam();
    AddJunction(0, {Road::HorizontalCenter});
    Roads().unlocked = 1;
    RoadControllerMap* road = AddRoad(Road::HorizontalCenter, {{0, 0, 0}, {c.length, 0, 0}}, c.intervals);
    // One car more than the fullest case places, so a lane that stops filling does so because of
    // its intervals and not for want of cars.
    Pool().CacheVehicles(4);
    Initialise();
    // Roads open before traffic starts, because the lanes of a closed road are not filled.
    Roads().RefreshOpenRoads();
    Roads().StartTraffic();

    auto cars = ActiveCars();
    ASSERT_EQ(cars.size(), c.fractions.size());
    // The car farthest along comes first, to match the order of the expected fractions.
    std::sort(cars.begin(), cars.end(), [](VehicleMap* a, VehicleMap* b) {
        return a->OnRailsDrive()->fractionAlongRoute > b->OnRailsDrive()->fractionAlongRoute;
    });
    for (std::size_t i = 0; i < cars.size(); ++i) {
        EXPECT_NEAR(cars[i]->OnRailsDrive()->fractionAlongRoute, c.fractions[i], 1e-6f) << i;
        // Each follows the car placed before it; the front one follows nobody.
        EXPECT_EQ(cars[i]->OnRailsDrive()->vehicleInFront.get(), i == 0 ? nullptr : cars[i - 1]) << i;
        EXPECT_NEAR(cars[i]->transform().position().x, c.length * c.fractions[i], 1e-3f) << i;
    }
    EXPECT_EQ(LaneOf(road)->spawns, static_cast<int>(c.fractions.size()));
}

// The first interval goes to the timer and the next ones place cars back from the end. On 60
// units, intervals of 2 step back 20 each time, to 40, 20 and 0. Intervals of 4 step back 40, to
// 20 and then -20, which is -1/3. On 10 units one interval of 2 already reaches -10, so the
// fraction is -1. Filling stops at the first car that lies at or behind the start.
INSTANTIATE_TEST_SUITE_P(
    Lanes, MapTrafficPrePopulation,
    ::testing::Values(PrePopulationCase{"EvenIntervals", 60.0f, {9.0f, 2.0f, 2.0f, 2.0f, 9.0f}, {2.0f / 3.0f, 1.0f / 3.0f, 0.0f}},
                      PrePopulationCase{"LastBehindTheStart", 60.0f, {9.0f, 4.0f, 4.0f, 9.0f}, {1.0f / 3.0f, -1.0f / 3.0f}},
                      PrePopulationCase{"OneIntervalPastTheEnd", 10.0f, {9.0f, 2.0f, 9.0f}, {-1.0f}},
                      PrePopulationCase{"NoLength", 0.0f, {9.0f, 2.0f, 2.0f}, {}}),
    [](const ::testing::TestParamInfo<PrePopulationCase>& info) { return std::string(info.param.name); });

TEST_F(MapTrafficTest, ALaneOfNoLengthGetsNoCarsAtTheStartButSpawnsWhenItsTimerRuns) {
    AddJunction(0, {Road::HorizontalCenter});
    Roads().unlocked = 1;
    // Both points are the same, so the stored length is 0. The single short interval goes to the
    // timer.
    RoadControllerMap* road = AddRoad(Road::HorizontalCenter, {{5, 0, 0}, {5, 0, 0}}, {0.1f});
    Pool().CacheVehicles(2);
    Initialise();
    Roads().RefreshOpenRoads();
    Roads().StartTraffic();
    EXPECT_EQ(LaneOf(road)->spawns, 0);
    // The 0.2 seconds that pass here are enough for the 0.1 second timer, and the interval drawn
    // after it is too long to bring a second car.
    for (int i = 0; i < 10; ++i) driver.Step();
    EXPECT_EQ(LaneOf(road)->spawns, 1);
    // Nothing to drive: the car's route ends at once and it is free again.
    EXPECT_TRUE(ActiveCars().empty());
}

TEST_F(MapTrafficTest, OnlyRoadsCrossingAnUnlockedJunctionOpenEachListedOnce) {
    // HorizontalCenter belongs to junctions 0 and 1, so it is met twice while the open roads are
    // gathered and must be listed once.
    AddJunction(0, {Road::HorizontalCenter, Road::VerticalLeft});
    AddJunction(1, {Road::HorizontalCenter, Road::VerticalCenter});
    AddJunction(2, {Road::HorizontalTop, Road::VerticalRight});
    RoadControllerMap* center = AddRoad(Road::HorizontalCenter, {{0, 0, 0}, {60, 0, 0}});
    RoadControllerMap* top = AddRoad(Road::HorizontalTop, {{0, 0, 20}, {60, 0, 20}});
    RoadControllerMap* left = AddRoad(Road::VerticalLeft, {{0, 0, 0}, {0, 0, 60}});
    Initialise();

    Roads().unlocked = 2;
    Roads().RefreshOpenRoads();
    // The list keeps the order in which the roads are first met, junction by junction.
    // VerticalCenter is on it although no such road was added, so the list follows the junctions
    // and not the road objects.
    EXPECT_EQ(Roads().openRoads, (std::vector<Road>{Road::HorizontalCenter, Road::VerticalLeft, Road::VerticalCenter}));
    EXPECT_TRUE(center->RoadIsOpen());
    EXPECT_TRUE(left->RoadIsOpen());
    EXPECT_FALSE(top->RoadIsOpen());
    EXPECT_TRUE(LaneOf(center)->spawnVehicles);
    EXPECT_FALSE(LaneOf(top)->spawnVehicles);

    // A closed road stays off when asked to spawn.
    top->EnableSpawnVehicles(true);
    EXPECT_FALSE(LaneOf(top)->spawnVehicles);

    // Only horizontal ids find their road, though a vertical road exists.
    EXPECT_EQ(Roads().GetRoadController(Road::HorizontalCenter), center);
    EXPECT_EQ(Roads().GetRoadController(Road::VerticalLeft), nullptr);
    // No road was added under this id, and the answer is null, not an error.
    EXPECT_EQ(Roads().GetRoadController(Road::HorizontalBottom), nullptr);

    Roads().unlocked = 3;
    Roads().RefreshOpenRoads();
    // The third junction adds two roads to the three that were open, and the refresh does not list
    // those three again.
    EXPECT_EQ(Roads().openRoads.size(), 5u);
    EXPECT_TRUE(top->RoadIsOpen());
}

TEST_F(MapTrafficTest, AClosedRoadStartsEmptyAndOpensLaterWithoutPrePopulation) {
    AddJunction(0, {Road::HorizontalCenter});
    AddJunction(1, {Road::HorizontalTop});
    Roads().unlocked = 1;
    // These are the intervals of the EvenIntervals case on a lane of the same length, so three
    // cars are due at the start. The closed road has enough intervals for cars too, so its count
    // of 0 comes from being closed.
    RoadControllerMap* open = AddRoad(Road::HorizontalCenter, {{0, 0, 0}, {60, 0, 0}}, {9.0f, 2.0f, 2.0f, 2.0f, 9.0f});
    RoadControllerMap* closed = AddRoad(Road::HorizontalTop, {{0, 0, 20}, {60, 0, 20}}, {0.1f, 2.0f, 2.0f, 2.0f});
    Pool().CacheVehicles(6);
    Initialise();
    // The start as the scene's load gives it: one frame after the assets are in.
    Roads().Trigger(Quorvale::NotificationLoadSceneAssetsComplete());
    // Two frames leave room for the one-frame delay. They take 0.04 seconds, less than the closed
    // lane's first interval of 0.1.
    driver.Step();
    driver.Step();
    EXPECT_EQ(LaneOf(open)->spawns, 3);
    EXPECT_EQ(LaneOf(closed)->spawns, 0);
    // The block outlasts the start, so that opening the road later does not make cars appear in
    // the middle of it.
    EXPECT_TRUE(LaneOf(closed)->blockPrePopulate);
    EXPECT_FALSE(LaneOf(closed)->spawnVehicles);

    Roads().unlocked = 2;
    Roads().RefreshOpenRoads();
    EXPECT_TRUE(LaneOf(closed)->spawnVehicles);
    // Opening the road only allows spawning. The first car has to wait for the timer.
    EXPECT_EQ(LaneOf(closed)->spawns, 0);
    // Its timer was started with the others and runs on from where it stood.
    for (int i = 0; i < 10; ++i) driver.Step();
    EXPECT_EQ(LaneOf(closed)->spawns, 1);
}

TEST_F(MapTrafficTest, CarsFollowTheCurveQueueAtARedLightAndReturnToThePool) {
    AddJunction(0, {Road::HorizontalCenter});
    Roads().unlocked = 1;
    // A quarter turn: along x, then along z.
    RoadControllerMap* road = AddRoad(Road::HorizontalCenter, {{0, 0, 0}, {20, 0, 0}, {40, 0, 0}, {40, 0, 20}, {40, 0, 40}},
                                      {0.1f, 0.5f, 1000.0f});
    auto* lightObject = engine::SceneObject::Create("Light");
    // The light stands about 1.4 units from the corner and some 20 from the nodes on either side,
    // so the choice of node is clear.
    lightObject->transform().SetPosition({41.0f, 0.0f, 1.0f});  // nearest the corner node (time 0.5)
    auto* light = lightObject->AddComponent<TrafficLight>();
    // The light is red before any car sets off, so the first to arrive has to stop.
    light->SetToGo(false);
    Pool().CacheVehicles(3);
    Initialise();
    // The light is added after Initialise, when the lane has its spline, and it becomes a stop
    // point at the time of the nearest node.
    road->AddTrafficLightToRoad(light);
    ASSERT_EQ(LaneOf(road)->VehicleRoute()->trafficLightRouteInfos.size(), 1u);
    EXPECT_FLOAT_EQ(LaneOf(road)->VehicleRoute()->trafficLightRouteInfos.front().StopPoint, 0.5f);
    // With the filling at the start blocked, only the timer sends cars: one after 0.1 seconds and
    // one 0.5 seconds later.
    LaneOf(road)->BlockPrepopulate();
    Roads().RefreshOpenRoads();
    Roads().StartTraffic();

    // In 12 seconds both cars have ample time for the 40 units to the corner, so they are standing
    // still when they are checked.
    for (int i = 0; i < 600; ++i) driver.Step();
    auto cars = ActiveCars();
    ASSERT_EQ(cars.size(), 2u);
    std::sort(cars.begin(), cars.end(), [](VehicleMap* a, VehicleMap* b) {
        return a->OnRailsDrive()->fractionAlongRoute > b->OnRailsDrive()->fractionAlongRoute;
    });
    const auto* front = cars[0]->OnRailsDrive();
    const auto* behind = cars[1]->OnRailsDrive();
    // It is the front of the car that meets the stop point. Its own fraction along the route lies
    // a little further back.
    EXPECT_FLOAT_EQ(front->VehicleFrontPosition(), 0.5f);
    EXPECT_EQ(front->CurrentSpeed, 0.0f);
    // The second car has to halt with its front behind the first one's rear, so the two do not
    // overlap in the queue.
    EXPECT_LT(behind->VehicleFrontPosition(), front->VehicleRearPosition());
    // Placed on the curve, heading along its gradient.
    const auto* spline = LaneOf(road)->VehicleRoute()->LaneSpline();
    auto expectOnCurve = [&](VehicleMap* car) {
        const float at = car->OnRailsDrive()->fractionAlongRoute;
        EXPECT_TRUE(test_support::Near(car->transform().position(), spline->CalculateValue(at), 1e-3f));
        EXPECT_TRUE(test_support::Near(car->transform().rotation() * sys::Vector3::forward, spline->CalculateGradient(at).normalized(), 1e-3f));
    };
    expectOnCurve(cars[0]);
    expectOnCurve(cars[1]);

    light->SetToGo(true);
    // In 2.4 seconds a car covers at most 24 of the 80 units, or 0.3 of the lane. From the corner
    // at 0.5 that takes it past 0.6 but not to the end, so it is still driving when its heading is
    // read.
    for (int i = 0; i < 120; ++i) driver.Step();
    ASSERT_GT(cars[0]->OnRailsDrive()->fractionAlongRoute, 0.6f);
    const sys::Vector3 heading = cars[0]->transform().rotation() * sys::Vector3::forward;
    EXPECT_GT(heading.z, heading.x);  // round the corner
    for (int i = 0; i < 600; ++i) driver.Step();
    EXPECT_TRUE(ActiveCars().empty());
    // Both cars reached the end and went back to the pool, and the 1000 second interval kept a
    // third from being sent.
    EXPECT_EQ(LaneOf(road)->spawns, 2);
}

std::string ContentText(const std::string& relative) {
    return engine::files::ReadAllText(std::filesystem::path(fm_support::SourceDir()) / "content" / relative);
}

// The generated Map scene with its light template: junction 0's light stops the eastbound cars of
// HorizontalCenter at the spline node before the junction.
TEST_F(MapTrafficTest, TheContentMapsRoadsCarryCarsThatQueueAtAJunctionsLight) {
    const std::string sceneFile = "scenes/MapAssets.scene.json";
    // The scene's own objects become the roots, so Initialise finds its roads the same way as
    // those from AddRoad.
    roots = engine::SceneFormat::Build(engine::SceneFormat::Parse(ContentText(sceneFile), sceneFile), engine::Runtime::Current().ActiveScene());
    JunctionLocator* first = nullptr;
    for (engine::SceneObject* root : roots)
        if (auto* junction = root->GetComponent<JunctionLocator>()) {
            Roads().junctions.push_back(junction);
            if (junction->JunctionId() == 0) first = junction;
        }
    ASSERT_NE(first, nullptr);
    Roads().unlocked = 1;
    const std::string carFile = "templates/MapVehicle.template.json";
    auto cars = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(ContentText(carFile), carFile));
    ASSERT_EQ(cars.size(), 1u);
    // The content's vehicle replaces the blank one from SetUp. This has to happen before the cache
    // is filled, because the cached cars are made from whatever template is set at that time.
    Pool().vehicleBlankTemplate = cars[0];
    Pool().CacheVehicles(60);
    Initialise();
    ASSERT_EQ(Roads().flowingTrafficRoadControllers.size(), 2u);

    const std::string lightsFile = "templates/MapJunctionTrafficLights.template.json";
    auto lightTemplates = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(ContentText(lightsFile), lightsFile));
    ASSERT_EQ(lightTemplates.size(), 1u);
    engine::SceneObject* lightsObject = engine::Instantiate(lightTemplates[0], first->transform().position(), sys::Quaternion::identity);
    lightsObject->SetActive(true);
    auto* lights = lightsObject->GetComponent<MapJunctionTrafficLights>();
    ASSERT_NE(lights, nullptr);
    // This follows Initialise because the light looks for its stop points on the lanes of roads
    // that have to be known by then.
    lights->AttachToRoad(Roads(), *first);
    // Red is set before the traffic starts, so no car gets through on a green light first.
    lights->flowingTrafficRouteLight->SetToGo(false);
    Roads().RefreshOpenRoads();
    EXPECT_EQ(Roads().openRoads, (std::vector<Road>{Road::HorizontalCenter, Road::VerticalCenter}));
    Roads().StartTraffic();
    // Cars are there without a single step, since the lanes of an open road are filled at the
    // start.
    EXPECT_FALSE(ActiveCars().empty());

    for (int i = 0; i < 1500; ++i) driver.Step();
    RoadControllerMap* road = Roads().GetRoadController(Road::HorizontalCenter);
    ASSERT_NE(road, nullptr);
    const VehicleRoute* east = road->laneControllers.front()->VehicleRoute();
    ASSERT_EQ(east->trafficLightRouteInfos.size(), 1u);
    const float stop = east->trafficLightRouteInfos.front().StopPoint;
    // The stop point is a fraction of the route, so it is turned back into a position: 10 units
    // short of the junction in x.
    EXPECT_NEAR(east->GetPositionOnRoute(stop).x, first->transform().position().x - 10.0f, 1e-3f);
    int waiting = 0;
    for (VehicleMap* car : ActiveCars()) {
        const auto* drive = car->OnRailsDrive();
        // A car counts when it is on this lane, stands still and has its front on the stop point.
        // Those queued behind it stand still too, but their fronts are further back, so exactly
        // one must match.
        if (drive->commonRoute == east && drive->CurrentSpeed == 0.0f && std::fabs(drive->VehicleFrontPosition() - stop) < 1e-4f) ++waiting;
    }
    EXPECT_EQ(waiting, 1);
}

TEST_F(MapTrafficTest, ALaneWhoseNodesTheSplineCannotServeCarriesNoCarsAndSaysSo) {
    using Node = VehicleRouteMap::SplineNode;
    // Each node holds a position, a tangent and a time. The three lie on a straight line, so only
    // their number, their first time and their order make the cases differ.
    const Node a{{0, 0, 0}, {0, 0, 10}, 0.0f}, b{{0, 0, 10}, {0, 0, 10}, 0.5f}, c{{0, 0, 20}, {0, 0, 10}, 1.0f};
    struct Case {
        const char* name;
        std::vector<Node> nodes;
        bool spline;
        bool logged;
    };
    // A usable lane has more than one node, starts at time 0 and has its times in rising order. An
    // empty list gives no spline either, but it passes without a message, unlike the other
    // failures.
    const Case cases[] = {
        {"in order from 0", {a, b, c}, true, false},
        {"no nodes", {}, false, false},
        {"one node", {a}, false, true},
        {"starting after 0", {b, c}, false, true},
        {"out of order", {a, c, b}, false, true},
    };
    for (const Case& k : cases) {
        test_support::LogCapture log;
        auto* route = engine::SceneObject::Create(k.name)->AddComponent<VehicleRouteMap>();
        route->SetSpline(k.nodes, 20.0f);
        // The second call must not repeat the work, or a faulty lane would be logged twice and the
        // count of 1 below would fail.
        route->Initialise();
        route->Initialise();
        EXPECT_EQ(route->LaneSpline() != nullptr, k.spline) << k.name;
        // The stored length of 20 counts only while there is a spline. Without one the lane
        // reports 0, the length at which no cars are placed at the start.
        EXPECT_EQ(route->RouteLength(), k.spline ? 20.0f : 0.0f) << k.name;
        EXPECT_EQ(static_cast<int>(log.Texts().size()), k.logged ? 1 : 0) << k.name;
        EXPECT_EQ(log.Contains(std::string("The lane ") + k.name), k.logged) << k.name;
    }
}

TEST_F(MapTrafficTest, TheMapPoolAsksForLowDetailMapVehicles) {
    // The name is the same as that of the vehicle template which the content test loads, so the
    // two have to change together.
    EXPECT_EQ(Pool().VehicleAssetName(), "MapVehicle");
    EXPECT_EQ(Pool().LodLevel(), 1);
    EXPECT_EQ(Pool().MaxVehiclesInCache(), 300);
}

}  // namespace
}  // namespace Fennmoor::MapTrafficTests
