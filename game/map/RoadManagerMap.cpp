/*
 * Runs the map's through traffic from manager to road to lane. Once the scene's assets are
 * reported loaded, the manager waits a frame, works out which roads are open from the unlocked
 * junctions, and then starts the traffic. Lanes receive their speed and prepare their routes in
 * InitialiseRoadControllers, which must come before the start because the pre-population
 * calculates car positions from both. The roadIsOpen flag on each road decides whether its lanes
 * are filled and may spawn.
 */
#include "game/map/RoadManagerMap.hpp"

#include <algorithm>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapManager.hpp"
#include "game/map/VehicleMap.hpp"
#include "game/map/VehicleRouteMap.hpp"

namespace Fennmoor {

// ---- road manager ----

void RoadManagerMap::OnInitialise() {
    RoadManager::OnInitialise();
    Listen<Quorvale::NotificationLoadSceneAssetsComplete>(this, [this](const Quorvale::NotificationLoadSceneAssetsComplete&) {
        StartCoroutine(StartTrafficAfterFrame());
    });
}

engine::Routine RoadManagerMap::StartTrafficAfterFrame() {
    // Gives up one frame before going on.
    co_yield nullptr;
    // The open flags must be settled first: RoadControllerMap::StartTraffic reads them to decide
    // whether its lanes may fill themselves.
    RefreshOpenRoads();
    StartTraffic();
}

Fennmoor::DataManager* RoadManagerMap::DataManager() const { return AcquiredManager<Fennmoor::DataManager>(); }

Fennmoor::VehiclePoolManager* RoadManagerMap::VehiclePoolManager() const { return AcquiredManager<VehiclePoolManagerMap>(); }

// The pointers are borrowed from the map's list, and an empty marker comes through as null, which
// RefreshOpenRoads skips.
std::vector<JunctionLocator*> RoadManagerMap::JunctionLocators() const {
    std::vector<JunctionLocator*> junctions;
    if (MapManager* map = AcquiredManager<MapManager>())
        for (const auto& junction : map->JunctionLocatorList()) junctions.push_back(junction.get());
    return junctions;
}

bool RoadManagerMap::JunctionUnlocked(int junctionId) const {
    MapManager* map = AcquiredManager<MapManager>();
    const auto& session = map ? map->GameSession() : nullptr;
    // With no session every junction counts as locked, so a refresh closes all the roads.
    return session && session->JunctionUnlocked(junctionId);
}

float RoadManagerMap::BaseVehicleSpeed() const {
    // The same setting the map's cars take their top speed from.
    const auto* pool = dynamic_cast<const VehiclePoolManagerMap*>(VehiclePoolManager());
    // A missing pool, or one of another type, gives speed 0; a lane's pre-population then stops
    // after one pass.
    return pool ? pool->BaseVehicleSpeed() : 0.0f;
}

void RoadManagerMap::EstablishReferences(const std::vector<engine::SceneObject*>& rootObjects,
                                         const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    // EstablishChildReferences only appends, so without this the roads of an earlier call would
    // remain in the list.
    flowingTrafficRoadControllers.clear();
    RoadManager::EstablishReferences(rootObjects, parentHandle);
}

void RoadManagerMap::EstablishChildReferences(engine::SceneObject* rootObject) {
    if (rootObject == nullptr) return;
    for (RoadControllerMap* road : rootObject->GetComponentsInChildren<RoadControllerMap>(true))
        flowingTrafficRoadControllers.emplace_back(road);
}

void RoadManagerMap::SetCommonRoadControllers() {
    commonRoadControllers.clear();
    // Copies the roads in the same order for the base class to work on, empty references included.
    for (const auto& road : flowingTrafficRoadControllers) commonRoadControllers.emplace_back(road.get());
}

void RoadManagerMap::InitialiseRoadControllers() {
    RoadManager::InitialiseRoadControllers();
    // One speed is read and handed to every lane, which keeps it; a later change of the setting
    // does not reach lanes until this runs again.
    const float speed = BaseVehicleSpeed();
    for (const auto& road : flowingTrafficRoadControllers)
        if (road) road->InitialiseRoute(speed);
}

RoadControllerMap* RoadManagerMap::GetRoadController(RoadId id) const {
    // Vertical ids give null here even when such a road is in the list.
    if (GetRoadType(id) != RoadIdType::Horizontal) return nullptr;
    for (const auto& road : flowingTrafficRoadControllers)
        if (road && road->RoadId() == id) return road.get();
    return nullptr;
}

void RoadManagerMap::RefreshOpenRoads() {
    openRoads.clear();
    // Two unlocked junctions on HorizontalCenter add it once. One unlocked junction is enough to
    // open a road along its whole length.
    for (JunctionLocator* junction : JunctionLocators()) {
        if (junction == nullptr || !JunctionUnlocked(junction->JunctionId())) continue;
        for (RoadId road : junction->IntersectingRoads())
            if (std::find(openRoads.begin(), openRoads.end(), road) == openRoads.end()) openRoads.push_back(road);
    }
    for (const auto& road : flowingTrafficRoadControllers) {
        if (!road) continue;
        road->roadIsOpen = std::find(openRoads.begin(), openRoads.end(), road->RoadId()) != openRoads.end();
        // The flag has to be written before this call, because EnableSpawnVehicles ignores an
        // enable on a road still marked closed.
        road->EnableSpawnVehicles(road->roadIsOpen);
    }
}

// ---- spawn timer ----

void VehicleSpawnTimerMap::SetTimerForNextSpawn(bool) { nextSpawnTimer = draw ? draw() : MaxSpawnTime; }

// ---- lane ----

LaneControllerMap::LaneControllerMap(const LaneControllerMap& other)
    : ComponentT(other),
      vehicleSpeedFractionIncrement(other.vehicleSpeedFractionIncrement),
      blockPrePopulate(other.blockPrePopulate),
      vehicleRoute(other.vehicleRoute),
      roadId(other.roadId) {}

sys::Vector3 LaneControllerMap::SpawnPosition() const { return vehicleRoute ? vehicleRoute->RouteStartPosition() : sys::Vector3{}; }

// Serves both the spawn timer and the pre-population, so the starting gaps follow the same spread
// as later spawns. Without a pool or generator the interval is the longest one, 4 seconds.
float LaneControllerMap::DrawSpawnInterval() {
    auto random = vehiclePoolManager ? vehiclePoolManager->Random() : nullptr;
    return random ? random->Range(VehicleSpawnTimerMap::MinSpawnTime, VehicleSpawnTimerMap::MaxSpawnTime)
                  : VehicleSpawnTimerMap::MaxSpawnTime;
}

void LaneControllerMap::InitialiseSpawnTimer() {
    // The timer's function holds a reference rather than a raw this, and answers with the longest
    // interval if the lane is no longer there.
    engine::Ref<LaneControllerMap> self(this);
    spawnTimer = std::make_unique<VehicleSpawnTimerMap>([self] { return self ? self->DrawSpawnInterval() : VehicleSpawnTimerMap::MaxSpawnTime; });
}

void LaneControllerMap::InitialiseRoute(float speed) {
    vehicleSpeed = speed;
    if (vehicleRoute) vehicleRoute->Initialise();
}

void LaneControllerMap::SpawnVehicle(Vehicle* spawnVehicle) {
    auto* car = dynamic_cast<VehicleMap*>(spawnVehicle);
    // A null vehicle ends here as well, since the cast of null is null.
    if (car == nullptr) throw sys::NullReferenceException();
    // Route and speed increment are set before BeginDrive so that the car starts driving with both
    // in place; the base takes the car over last.
    car->SetRoute(vehicleRoute.get());
    car->SetTopSpeedIncrement(vehicleSpeedFractionIncrement);
    car->BeginDrive();
    LaneControllerOnRails::SpawnVehicle(spawnVehicle);
}

void LaneControllerMap::StartTraffic() {
    LaneControllerOnRails::StartTraffic();
    if (!blockPrePopulate) PrePopulateLane();
}

void LaneControllerMap::PrePopulateLane() {
    if (!vehicleRoute || vehiclePoolManager == nullptr) return;
    const float length = vehicleRoute->RouteLength();
    // Written as a negation so that a NaN length is refused too; the length is a divisor below.
    if (!(length > 0.0f)) return;
    const float speed = vehicleSpeed;
    // With length 100, speed 10 and intervals 2, 3, 4 and 3, elapsed runs 2, 5, 9, 12 and the
    // fractions are 0.8, 0.5, 0.1 and -0.2. The fourth car brings the distance to 120, which ends
    // the loop. At speed 0 the single car gets fraction 1, the route's end.
    float elapsed = 0.0f;
    // A lane whose cars do not move would never be covered: one car then.
    do {
        const float interval = DrawSpawnInterval();
        Vehicle* vehicle = vehiclePoolManager->GetRandomVehicle();
        // Time advances even if the pool gives no map car, so the loop still ends and a gap is
        // left in the lane.
        elapsed += interval;
        if (auto* car = dynamic_cast<VehicleMap*>(vehicle)) {
            SpawnVehicle(static_cast<Vehicle*>(car));
            // Must follow SpawnVehicle, which gives the car its route and starts it at the
            // beginning; the fraction then moves it to its place.
            car->SetFractionAlongRoute((length - speed * elapsed) / length);
            car->MapDrive()->UpdateVehicleTransform();
        }
    } while (speed > 0.0f && speed * elapsed < length);
}

// vehicleSpeed is not described, because InitialiseRoute supplies it at run time.
void LaneControllerMap::Describe(sys::TypeBuilder<LaneControllerMap>& t) {
    t.Named("Fennmoor.LaneControllerMap", "game_map");
    t.Field("vehicleSpeedFractionIncrement", &LaneControllerMap::vehicleSpeedFractionIncrement);
    t.Field("blockPrePopulate", &LaneControllerMap::blockPrePopulate);
    t.Field("vehicleRoute", &LaneControllerMap::vehicleRoute);
    t.Field("roadId", &LaneControllerMap::roadId);
}

// ---- road ----

RoadControllerMap::RoadControllerMap(const RoadControllerMap& other)
    : ComponentT(other), laneControllers(other.laneControllers), roadIsOpen(other.roadIsOpen), roadId(other.roadId) {}

void RoadControllerMap::SetCommonLaneControllers() {
    commonLaneControllers.clear();
    for (const auto& lane : laneControllers) commonLaneControllers.emplace_back(lane.get());
}

void RoadControllerMap::StartTraffic() {
    // Blocking comes before the base's start, since a lane fills itself during its own
    // StartTraffic.
    if (!roadIsOpen)
        for (const auto& lane : laneControllers)
            if (lane) lane->BlockPrepopulate();
    RoadController::StartTraffic();
    if (!roadIsOpen) RoadController::EnableSpawnVehicles(false);
}

void RoadControllerMap::EnableSpawnVehicles(bool enable) {
    // Only enabling is held back; switching spawning off always goes through.
    if (enable && !roadIsOpen) return;
    RoadController::EnableSpawnVehicles(enable);
}

void RoadControllerMap::InitialiseRoute(float speed) {
    for (const auto& lane : laneControllers)
        if (lane) lane->InitialiseRoute(speed);
}

void RoadControllerMap::AddTrafficLightToRoad(TrafficLight* light) {
    if (light == nullptr) return;
    // All lanes share the one light; a lane without a route is passed over.
    for (const auto& lane : laneControllers)
        if (lane && lane->VehicleRoute()) lane->VehicleRoute()->AddTrafficLight(light);
}

void RoadControllerMap::OpenRoad(bool open) {
    // Set first, or the enable below would be ignored. The manager's openRoads list is not
    // touched, so its next RefreshOpenRoads overrides this choice.
    roadIsOpen = open;
    EnableSpawnVehicles(open);
}

// roadIsOpen is not described: a road starts closed until RefreshOpenRoads or OpenRoad opens it.
void RoadControllerMap::Describe(sys::TypeBuilder<RoadControllerMap>& t) {
    t.Named("Fennmoor.RoadControllerMap", "game_map");
    engine::DescribeRefList<RoadControllerMap, LaneControllerMap>(t, "laneControllers", &RoadControllerMap::laneControllers);
    t.Field("roadId", &RoadControllerMap::roadId);
}

}  // namespace Fennmoor
