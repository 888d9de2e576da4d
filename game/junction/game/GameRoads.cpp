/*
 * Runs the traffic of the playable junction: when lanes spawn, which vehicle they get and how a
 * full lane is reported. The road manager gathers the roads, gives them the pool's difficulty row
 * and then initialises them; lanes turn that row into spawn timers and take vehicles from the
 * pool, which resets game vehicles as it hands them out. In the other direction a full lane raises
 * its event, its road passes it on, and the manager sends a notification for player roads only.
 * Lane data has to be set before the lanes build their timers.
 */
#include "game/junction/game/GameRoads.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/scene_refs.hpp"
#include "engine/lang/errors.hpp"
#include "engine/physics/collider.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageLevelExperiment.hpp"
#include "game/data/records/town/DataStorageVehicle.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/game/GameManager.hpp"
#include "game/junction/game/GameRoadsAndPool.hpp"
#include "game/junction/vehicles/VehicleMiniGame.hpp"

namespace Fennmoor {

// ---- spawn timer ----

VehicleSpawnTimerVarloLaneStyle::VehicleSpawnTimerVarloLaneStyle(float minimum, float maximum,
                                                                 float timeToMaxDifficulty, float multiplier,
                                                                 std::shared_ptr<sys::RandomGenerator> generator)
    : minimumSpawnTime(minimum),
      maximumSpawnTime(maximum),
      enemyTimeToMaxDifficulty(timeToMaxDifficulty),
      additionalSpawnTimeMultiplier(multiplier),
      random(generator ? std::move(generator) : std::make_shared<sys::RandomGenerator>(0)) {}

// The extra delay added to spawn times, falling in a straight line to 0 as T seconds pass. With T
// = 60, 15 seconds elapsed and a multiplier of 2 it is 45 / 60 * 2 = 1.5; from 60 seconds on the
// clamp holds it at 0.
float VehicleSpawnTimerVarloLaneStyle::DiffRamp() const {
    const float T = enemyTimeToMaxDifficulty;
    // Written as a negated test so that NaN is caught along with zero and negative values, before
    // the division.
    if (!(T > 0.0f)) return 0.0f;
    return std::clamp((T - timeSinceSpawnTimerFirstSet) / T, 0.0f, 1.0f) * additionalSpawnTimeMultiplier;
}

void VehicleSpawnTimerVarloLaneStyle::SetTimerForNextSpawn(bool settingForFirstTime) {
    if (settingForFirstTime) {
        // The first vehicle comes early and ignores the ramp: a minimum of 2 gives a wait between
        // 0 and 1.
        nextSpawnTimer = random->Range(0.0f, minimumSpawnTime * 0.5f);
        return;
    }
    SetSubsequentTimer();
}

// The ramp moves both ends of the range by the same amount, so the spread stays the same. A range
// of 2 to 4 with a ramp of 1.5 draws from 3.5 to 5.5.
void VehicleSpawnTimerVarloLaneStyle::SetSubsequentTimer() {
    const float ramp = DiffRamp();
    nextSpawnTimer = random->Range(minimumSpawnTime + ramp, maximumSpawnTime + ramp);
}

// ---- route ----

void VehicleRouteMiniGame::Initialise() {
    // The base set-up goes first, so the fraction is measured on a route that has been
    // initialised. Without a transform the fraction is 0, the start of the route.
    VehicleRouteStraightLine::Initialise();
    passedJunctionFractionPositionOnRoute =
        passedJunctionTransform ? GetPositionAsFractionOnRoute(passedJunctionTransform->position()) : 0.0f;
}

// Only the first light counts. A route without lights answers infinity, which no finite position
// exceeds, so a vehicle there never compares as past the light.
float VehicleRouteMiniGame::PassedTrafficLightFractionPositionOnRoute() const {
    return trafficLightRouteInfos.empty() ? std::numeric_limits<float>::infinity()
                                          : trafficLightRouteInfos.front().StopPoint;
}

void VehicleRouteMiniGame::Describe(sys::TypeBuilder<VehicleRouteMiniGame>& t) {
    t.Named("Fennmoor.VehicleRouteMiniGame", "game_junction").Base<VehicleRouteStraightLine>();
    t.Field("passedJunctionTransform", &VehicleRouteMiniGame::passedJunctionTransform);
}

// ---- lane ----

GameLaneController::GameLaneController(const GameLaneController& other)
    : ComponentT(other),
      vehicleRoute(other.vehicleRoute),
      laneId(other.laneId),
      endOfRouteSpline(other.endOfRouteSpline),
      disableCollisionsOnSpawn(other.disableCollisionsOnSpawn) {}

// Both pool pointers are stored before the base runs, so an override it reaches already sees them.
// The second is null for a pool of another kind, and the spawn times then come straight from the
// difficulty row.
void GameLaneController::Initialise(float initialSpawnVehicleRequiredWorldSpace,
                                    VehiclePoolManager* initialVehiclePoolManager) {
    vehiclePoolManager = initialVehiclePoolManager;
    vehiclePoolManagerGame = dynamic_cast<VehiclePoolManagerGame*>(initialVehiclePoolManager);
    LaneControllerStraightLineRoute::Initialise(initialSpawnVehicleRequiredWorldSpace, initialVehiclePoolManager);
}

// Has to be called before InitialiseSpawnTimer, which reads both values; RoadManagerGame does this
// just before it initialises its roads.
void GameLaneController::SetLaneData(const Difficulty& row, bool playerLane) {
    difficultyMeta = row;
    isPlayerLane = playerLane;
}

// Builds a fresh timer from the player or the enemy columns of the row. The pool scales only the
// minimum and maximum times by the running experiments; the ramp's length and multiplier are taken
// as they stand. A null generator is replaced by one seeded with 0 in the timer's constructor.
void GameLaneController::InitialiseSpawnTimer() {
    const Difficulty& row = difficultyMeta;
    VehiclePoolManagerGame* pool = vehiclePoolManagerGame;
    auto random = vehiclePoolManager ? vehiclePoolManager->Random() : nullptr;
    if (isPlayerLane) {
        spawnTimer = std::make_unique<VehicleSpawnTimerVarloLaneStyle>(
            pool ? pool->GetPlayerMinimumSpawnTime(row) : row.playerMinSpawnTime,
            pool ? pool->GetPlayerMaximumSpawnTime(row) : row.playerMaxSpawnTime, row.playerTimeToMaxDifficulty,
            row.playerAdditionalSpawnTimeMultiplier, random);
    } else {
        spawnTimer = std::make_unique<VehicleSpawnTimerVarloLaneStyle>(
            pool ? pool->GetEnemyMinimumSpawnTime(row) : row.enemyMinSpawnTime,
            pool ? pool->GetEnemyMaximumSpawnTime(row) : row.enemyMaxSpawnTime, row.enemyTimeToMaxDifficulty,
            row.enemyAdditionalSpawnTimeMultiplier, random);
    }
}

// The lane keeps the flag even without a route, because SpawnVehicle reads it. The route is
// initialised again after the change so that values worked out there, such as the passed-junction
// fraction, match the new setting.
void GameLaneController::SetEndOfRouteAnimationFlag(bool flag) {
    endOfRouteAnimationFlag = flag;
    if (!vehicleRoute) return;
    vehicleRoute->SetEndOfRouteAnimationFlag(flag);
    vehicleRoute->Initialise();
}

void GameLaneController::StartTrafficAtLights() {
    LaneControllerStraightLineRoute::StartTrafficAtLights();
    PrePopulateLane();
}

// Puts one vehicle at the lights at once instead of waiting for the spawn timer. The order
// matters: the vehicle is activated, spawned into the lane, and only then moved up to the lights.
// An empty pool or a vehicle of another kind leaves the lane as it is.
void GameLaneController::PrePopulateLane() {
    if (vehiclePoolManager == nullptr) return;
    auto* vehicle = dynamic_cast<VehicleMiniGame*>(vehiclePoolManager->GetRandomVehicle());
    if (vehicle == nullptr) return;
    vehicle->ActivateVehicle(true);
    SpawnVehicle(static_cast<Vehicle*>(vehicle));
    if (auto* drive = vehicle->StraightLineDrive()) drive->SetVehicleFrontToLights();
}

// Holds a single request: a second call before the next spawn by id replaces the first.
void GameLaneController::ForceSpawnVehicle(const std::string& vehicleId) {
    forceVehicleSpawn = true;
    forceVehicleSpawnVehicleId = vehicleId;
}

void GameLaneController::SpawnVehicle(const std::string& vehicleId) {
    if (forceVehicleSpawn) {
        // Cleared before the nested call, which would otherwise take this branch again without
        // end. The id the caller asked for is dropped: with "cashvan" forced, SpawnVehicle("car")
        // spawns the van, and the next call spawns its own id again.
        forceVehicleSpawn = false;
        SpawnVehicle(forceVehicleSpawnVehicleId);
        return;
    }
    LaneControllerStraightLineRoute::SpawnVehicle(vehicleId);
}

// The id requests and the pre-populated vehicle differ in how they choose; this overload takes the
// vehicle as given and leaves a pending forced spawn untouched. After the base has spawned it, the
// vehicle is marked with the lane's own settings.
void GameLaneController::SpawnVehicle(Vehicle* spawnVehicle) {
    LaneControllerStraightLineRoute::SpawnVehicle(spawnVehicle);
    auto* vehicle = dynamic_cast<VehicleMiniGame*>(spawnVehicle);
    if (vehicle == nullptr) throw sys::InvalidOperationException("A game lane needs a game vehicle");
    vehicle->SetIsInPlayerLane(isPlayerLane);
    vehicle->SetLane(laneId);
    if (endOfRouteAnimationFlag) {
        vehicle->SetEndOfRouteSpline(endOfRouteSpline);
    } else {
        // Vehicles are reused by the pool, so a spline left from an earlier lane has to be taken
        // off.
        vehicle->RemoveEndOfRouteSpline();
    }
    if (disableCollisionsOnSpawn) vehicle->DisableCollisions();
    vehicle->ActivePhysicsRegion = ActivePhysicsRegion;
}

void GameLaneController::Describe(sys::TypeBuilder<GameLaneController>& t) {
    t.Named("Fennmoor.GameLaneController", "game_junction");
    t.Field("vehicleRoute", &GameLaneController::vehicleRoute);
    t.Field("laneId", &GameLaneController::laneId);
}

// ---- road ----

RoadControllerGame::RoadControllerGame(const RoadControllerGame& other)
    : ComponentT(other),
      laneControllers(other.laneControllers),
      isPlayerRoad(other.isPlayerRoad),
      activePhysicsRegion(other.activePhysicsRegion) {}

// The lane handlers capture this road by raw pointer, so they have to be detached before it goes.
RoadControllerGame::~RoadControllerGame() { Unsubscribe(); }

void RoadControllerGame::Unsubscribe() {
    for (auto& [lane, id] : laneFullSubscriptions)
        if (lane) lane->laneFullEvent.Unsubscribe(id);
    laneFullSubscriptions.clear();
}

// Rebuilds the base class's view of the lanes from scratch, so repeated calls add no duplicates.
// Unset lanes are kept, which leaves the indices equal in both lists.
void RoadControllerGame::SetCommonLaneControllers() {
    commonLaneControllers.clear();
    for (const auto& lane : laneControllers) commonLaneControllers.emplace_back(lane.get());
}

void RoadControllerGame::Initialise(float initialSpawnVehicleRequiredWorldSpace,
                                    VehiclePoolManager* initialVehiclePoolManager) {
    RoadController::Initialise(initialSpawnVehicleRequiredWorldSpace, initialVehiclePoolManager);
    // Dropping the old subscriptions first keeps a second Initialise from raising LaneFullEvent
    // twice for one full lane.
    Unsubscribe();
    for (const auto& lane : laneControllers) {
        if (!lane) continue;
        laneFullSubscriptions.emplace_back(lane, lane->laneFullEvent.Subscribe([this] { LaneFullEvent.Raise(); }));
        // The lane hands this region on to the vehicles it spawns, so it must be in place before
        // traffic starts.
        lane->ActivePhysicsRegion = activePhysicsRegion;
    }
}

void RoadControllerGame::SetLaneData(const GameLaneController::Difficulty& row) {
    for (const auto& lane : laneControllers)
        if (lane) lane->SetLaneData(row, isPlayerRoad);
}

// Lanes consult this setting as they spawn a vehicle, so it governs later arrivals and not those
// already on the road.
void RoadControllerGame::DisableVehicleCollisionsOnSpawn(bool disable) {
    for (const auto& lane : laneControllers)
        if (lane) lane->DisableCollisionsOnSpawn(disable);
}

// An empty road returns before the draw and so uses up no random number. If the drawn entry is
// unset the request is lost; no other lane is tried.
void RoadControllerGame::ForceRandomLaneToSpawnVehicle(const std::string& forceVehicleId,
                                                       sys::RandomGenerator& random) {
    if (laneControllers.empty()) return;
    const int count = static_cast<int>(laneControllers.size());
    const int r = random.Range(0, std::max(count - 1, 0));
    if (const auto& lane = laneControllers[static_cast<std::size_t>(r)]) lane->ForceSpawnVehicle(forceVehicleId);
}

void RoadControllerGame::Describe(sys::TypeBuilder<RoadControllerGame>& t) {
    t.Named("Fennmoor.RoadControllerGame", "game_junction");
    engine::DescribeRefList<RoadControllerGame, GameLaneController>(t, "laneControllers",
                                                                    &RoadControllerGame::laneControllers);
    t.Field("isPlayerRoad", &RoadControllerGame::isPlayerRoad);
    t.Field("activePhysicsRegion", &RoadControllerGame::activePhysicsRegion);
}

// ---- the game's pool ----

int VehiclePoolManagerGame::DifficultyLevel() const {
    // Without a game manager the level is 0, which selects the first row.
    const GameManager* game = AcquiredManager<GameManager>();
    return game ? game->CurrentDifficultyLevel() : 0;
}

// Returns a reference, either into the tuning data's own list or to a shared default row when
// there is no tuning, so callers get a row in every case. A level outside the table, negative ones
// included, takes the last row: level 12 with 10 rows gives index 9.
const VehiclePoolManagerGame::Difficulty& VehiclePoolManagerGame::DifficultyRow() const {
    static const Difficulty none;
    const DataStorageMiniGameNode* tuning = MiniGameData();
    if (tuning == nullptr || tuning->miniGameDifficultyLevels.empty()) return none;
    const auto& levels = tuning->miniGameDifficultyLevels;
    const int level = DifficultyLevel();
    if (level >= 0 && static_cast<std::size_t>(level) < levels.size()) return levels[static_cast<std::size_t>(level)];
    // Logged once per pool, since the row may be asked for repeatedly.
    if (!rowFallbackLogged) {
        rowFallbackLogged = true;
        Quorvale::DebugLogging::LogWarning(LogCategory, "No difficulty row for level " + std::to_string(level) +
                                                            "; using the last of " + std::to_string(levels.size()));
    }
    return levels.back();
}

// The first matching row wins, so the list's order decides between overlapping ranges. Both bounds
// are inclusive: a row for levels 5 to 10 with 0.8 applies at level 10, while level 11 gets the
// neutral 1.
float VehiclePoolManagerGame::ExperimentMultiplier(
    const Quorvale::Collections::Generic::List<std::shared_ptr<DataStorageLevelExperiment>>& rows, int level,
    const std::string& valueName) {
    for (const auto& row : rows) {
        if (row && row->minimumLevel <= level && level <= row->maximumLevel && row->value == valueName)
            return row->multiplier;
    }
    return 1.0f;
}

// Looked up anew at each call with the current level, so nothing here needs refreshing when the
// level changes.
float VehiclePoolManagerGame::GetExperimentMultiplier(const std::string& valueName) const {
    Fennmoor::DataManager* data = DataManager();
    return data ? ExperimentMultiplier(data->LevelExperimentList(), DifficultyLevel(), valueName) : 1.0f;
}

// Null when the id is unknown or there is no data manager, so callers have to test the result.
std::shared_ptr<DataStorageVehicle> VehiclePoolManagerGame::VehicleRecord(const std::string& vehicleId) const {
    std::shared_ptr<DataStorageVehicle> found;
    if (Fennmoor::DataManager* data = DataManager()) data->VehicleMap().TryGetValue(vehicleId, found);
    return found;
}

// The name passed here must equal the experiment row's value text, or the speed stays unscaled. A
// top speed of 12 with a multiplier of 1.25 becomes 15.
float VehiclePoolManagerGame::GetVehicleTopSpeed(const Difficulty& row) const {
    return row.vehicleTopSpeed * GetExperimentMultiplier("topspeed");
}
// For the four spawn times a multiplier below 1 means denser traffic: a minimum of 2 seconds at
// 0.5 becomes 1. Minimum and maximum have separate names, so an experiment can change one without
// the other.
float VehiclePoolManagerGame::GetPlayerMinimumSpawnTime(const Difficulty& row) const {
    return row.playerMinSpawnTime * GetExperimentMultiplier("playerminspawntime");
}
float VehiclePoolManagerGame::GetPlayerMaximumSpawnTime(const Difficulty& row) const {
    return row.playerMaxSpawnTime * GetExperimentMultiplier("playermaxspawntime");
}
float VehiclePoolManagerGame::GetEnemyMinimumSpawnTime(const Difficulty& row) const {
    return row.enemyMinSpawnTime * GetExperimentMultiplier("enemyminspawntime");
}
float VehiclePoolManagerGame::GetEnemyMaximumSpawnTime(const Difficulty& row) const {
    return row.enemyMaxSpawnTime * GetExperimentMultiplier("enemymaxspawntime");
}

// The common last step for vehicles leaving the pool. The reset comes before the special rules, so
// those are applied to a vehicle already prepared for its new life. Null and vehicles of another
// kind are returned unchanged.
Vehicle* VehiclePoolManagerGame::HandOut(Vehicle* vehicle) {
    auto* game = dynamic_cast<VehicleMiniGame*>(vehicle);
    if (game == nullptr) return vehicle;
    game->PrepareForNewLife();
    if (applyOutsideOfNormalGameRulesToSpawnedVehicles) game->ApplyOutsideOfNormalGameRules();
    return game;
}

// The cast turns a vehicle of another kind into null here, whereas GetRandomVehicle lets it
// through.
Vehicle* VehiclePoolManagerGame::GetVehicle(const std::string& vehicleId) {
    return HandOut(dynamic_cast<VehicleMiniGame*>(VehiclePoolManager::GetVehicle(vehicleId)));
}

Vehicle* VehiclePoolManagerGame::GetRandomVehicle() {
    Vehicle* vehicle = VehiclePoolManager::GetRandomVehicle();
    return vehicle ? HandOut(vehicle) : nullptr;
}

// The van is created in the callback, once its model is there, and stays inactive until it is
// wanted. CacheVehicles picks it up from cachedCashVanVehicle, so the callback has to have run by
// then for the van to join the pool.
void VehiclePoolManagerGame::LoadCashVanVehicle(const std::shared_ptr<Quorvale::IAssetHandle>& handle) {
    LoadVehicleModel(GameManager::cashVanId, handle, [this] {
        Vehicle* van = InstantiateVehicle(GameManager::cashVanId, 0);
        van->ActivateVehicle(false);
        cachedCashVanVehicle = van;
    });
}

void VehiclePoolManagerGame::CacheVehicles(int maxVehicles) {
    VehiclePoolManager::CacheVehicles(maxVehicles);
    // Assigned rather than appended, so the pool lists exactly one van under this id.
    if (cachedCashVanVehicle) cachedVehicles[GameManager::cashVanId] = {cachedCashVanVehicle};
    // Comes last so that the van is registered for damage too.
    for (const auto& [id, list] : cachedVehicles)
        for (const auto& vehicle : list)
            if (auto* game = dynamic_cast<VehicleMiniGame*>(vehicle.get())) game->RegisterDamageWith(this);
}

// ---- the game's road manager ----

RoadManagerGame::~RoadManagerGame() { ListenToLaneFullEvents(false); }

Fennmoor::DataManager* RoadManagerGame::DataManager() const { return AcquiredManager<Fennmoor::DataManager>(); }

// Asks for the game's own pool type, so base code that goes through this method works with the
// overrides above.
Fennmoor::VehiclePoolManager* RoadManagerGame::VehiclePoolManager() const {
    return AcquiredManager<VehiclePoolManagerGame>();
}

void RoadManagerGame::EstablishReferences(const std::vector<engine::SceneObject*>& rootObjects,
                                          const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    // EstablishChildReferences only appends, so without this a second set-up would list the same
    // roads twice.
    roadControllers.clear();
    RoadManager::EstablishReferences(rootObjects, parentHandle);
}

// Inactive roads are gathered as well. The root must not be null.
void RoadManagerGame::EstablishChildReferences(engine::SceneObject* rootObject) {
    for (RoadControllerGame* road : rootObject->GetComponentsInChildren<RoadControllerGame>(true))
        roadControllers.emplace_back(road);
}

void RoadManagerGame::SetCommonRoadControllers() {
    commonRoadControllers.clear();
    for (const auto& road : roadControllers) commonRoadControllers.emplace_back(road.get());
}

// The base list has to be filled before the roads are initialised, and listening starts only once
// they are ready.
void RoadManagerGame::InitialiseComponents() {
    SetCommonRoadControllers();
    InitialiseRoadControllers();
    ListenToLaneFullEvents(true);
}

// The difficulty row reaches the lanes before the base initialises the roads, because the spawn
// timers are built from it. Without a game pool the lanes get a default row.
void RoadManagerGame::InitialiseRoadControllers() {
    auto* pool = dynamic_cast<VehiclePoolManagerGame*>(VehiclePoolManager());
    static const GameLaneController::Difficulty none;
    const GameLaneController::Difficulty& row = pool ? pool->DifficultyRow() : none;
    for (const auto& road : roadControllers)
        if (road) road->SetLaneData(row);
    RoadManager::InitialiseRoadControllers();
}

// Existing subscriptions are dropped in both cases, so calling it with true twice still leaves one
// per player road. Intersecting roads are left out: a queue there sends no lane-full notification.
void RoadManagerGame::ListenToLaneFullEvents(bool listen) {
    for (auto& [road, id] : laneFullSubscriptions)
        if (road) road->LaneFullEvent.Unsubscribe(id);
    laneFullSubscriptions.clear();
    if (!listen) return;
    for (const auto& road : roadControllers)
        if (road && road->IsPlayerRoad())
            laneFullSubscriptions.emplace_back(road, road->LaneFullEvent.Subscribe(this, &RoadManagerGame::OnLaneFull));
}

void RoadManagerGame::OnLaneFull() { Trigger(NotificationLaneFull()); }

// Switching spawning off also ends the lane-full reports. Switching it on again does not bring
// them back; InitialiseComponents does.
void RoadManagerGame::EnableSpawnVehicles(bool enable) {
    RoadManager::EnableSpawnVehicles(enable);
    if (!enable) ListenToLaneFullEvents(false);
}

// Stops spawning on the player's side alone, so the intersecting traffic keeps coming while full
// lanes are no longer reported.
void RoadManagerGame::DisablePlayerRoad() {
    for (const auto& road : roadControllers)
        if (road && road->IsPlayerRoad()) road->EnableSpawnVehicles(false);
    ListenToLaneFullEvents(false);
}

void RoadManagerGame::DisableCollisionsOnSpawnOnIntersectingRoad() {
    for (const auto& road : roadControllers)
        if (road && !road->IsPlayerRoad()) road->DisableVehicleCollisionsOnSpawn(true);
}

// The two sides have separate starts, so one can be set moving while the other still waits.
void RoadManagerGame::StartPlayerRoadTraffic() {
    for (const auto& road : roadControllers)
        if (road && road->IsPlayerRoad()) road->StartTraffic();
}

void RoadManagerGame::StartIntersectingRoadTraffic() {
    for (const auto& road : roadControllers)
        if (road && !road->IsPlayerRoad()) road->StartTraffic();
}

// Gives the first road marked as the player's, while the methods above act on all roads so marked.
// Null before the roads are gathered or when none is marked.
RoadControllerGame* RoadManagerGame::PlayerRoadController() const {
    for (const auto& road : roadControllers)
        if (road && road->IsPlayerRoad()) return road.get();
    return nullptr;
}

}  // namespace Fennmoor

