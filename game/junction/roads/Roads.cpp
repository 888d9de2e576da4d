/*
 * Spawning runs from the road manager down to the vehicle. Scene load collects the roads, each
 * road initialises its active lanes, and a lane then subscribes to its own timer. Once started, a
 * lane's frame update counts the timer down, and the expiry event leads either to a new vehicle
 * or, behind a stopping one, to the lane-full event. The SpawnVehicle overrides run from the most
 * derived class to the base, sharing lastSpawnedVehicle, which names the predecessor until the
 * base replaces it. Initialise has to come before StartTraffic, which uses the timer without a
 * check.
 */
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/junction/roads/LaneController.hpp"
#include "game/junction/roads/RoadController.hpp"
#include "game/junction/roads/VehicleRoute.hpp"
#include "game/junction/vehicles/Vehicle.hpp"
#include "game/junction/vehicles/VehiclePoolManager.hpp"

namespace Fennmoor {

// ---- spawn timer ----

void VehicleSpawnTimer::ResetAndStart() {
    // The elapsed time is cleared first, so a SetTimerForNextSpawn that reads it starts from 0.
    timeSinceSpawnTimerFirstSet = 0.0f;
    SetTimerForNextSpawn(true);
}

void VehicleSpawnTimer::UpdateTimer(float timeDelta) {
    timeSinceSpawnTimerFirstSet += timeDelta;
    nextSpawnTimer -= timeDelta;
    if (nextSpawnTimer <= 0.0f) {
        // Listeners run while nextSpawnTimer is still at or below 0. The interval is chosen after
        // them, so one that a listener sets itself is followed by another SetTimerForNextSpawn
        // call.
        SpawnTimerEndedEvent.Raise();
        SetTimerForNextSpawn(false);
    }
}

// ---- lane ----

LaneController::~LaneController() {
    if (spawnTimer) spawnTimer->SpawnTimerEndedEvent.Unsubscribe(timerSubscription);
}

void LaneController::Initialise(float initialSpawnVehicleRequiredWorldSpace, VehiclePoolManager* initialVehiclePoolManager) {
    vehiclePoolManager = initialVehiclePoolManager;
    // The old subscription goes before InitialiseSpawnTimer can replace the timer. Initialising
    // twice on one timer would otherwise spawn two vehicles per expiry.
    if (spawnTimer) spawnTimer->SpawnTimerEndedEvent.Unsubscribe(timerSubscription);
    InitialiseSpawnTimer();
    spawnVehicleRequiredWorldSpace = initialSpawnVehicleRequiredWorldSpace;
    // InitialiseSpawnTimer must have left a timer in place, since it is dereferenced here.
    timerSubscription = spawnTimer->SpawnTimerEndedEvent.Subscribe(this, &LaneController::OnSpawnTimerEnded);
}

void LaneController::StartTraffic() {
    spawnVehicles = true;
    spawnTimer->ResetAndStart();
}

void LaneController::Update() {
    // Switching spawning off freezes the countdown: with 1.5 left, 1.5 is still left when it is
    // switched on again. Only StartTraffic resets it.
    if (spawnVehicles && spawnTimer) spawnTimer->UpdateTimer(static_cast<float>(engine::Time::deltaTime()));
}

void LaneController::OnSpawnTimerEnded() {
    if (HasRoomToSpawn()) {
        SpawnVehicle(std::string());
        return;
    }
    // An expiry without room is not retried at once; the next attempt comes with the next
    // interval. A last vehicle in another drive state raises nothing, as it may still clear the
    // start.
    if (lastSpawnedVehicle && lastSpawnedVehicle->Drive() &&
        lastSpawnedVehicle->Drive()->CurrentDriveState() == VehicleDrive::DriveState::stopping) {
        laneFullEvent.Raise();
    }
}

bool LaneController::HasRoomToSpawn() {
    // An empty lane has room. Otherwise the gap runs from the rear of the last vehicle and must
    // exceed the required space: with 5 required, a gap of exactly 5 is refused.
    if (!lastVehicleSpawnedTransform || !lastSpawnedVehicle) return true;
    return sys::Vector3::Distance(lastSpawnedVehicle->VehicleRearWorldPosition(), SpawnPosition()) >
           spawnVehicleRequiredWorldSpace;
}

void LaneController::SpawnVehicle(const std::string& vehicleId) {
    Vehicle* vehicle = vehicleId.empty() ? vehiclePoolManager->GetRandomVehicle() : vehiclePoolManager->GetVehicle(vehicleId);
    // Activation precedes the virtual overload, so a straight-line lane calls BeginDrive on a
    // vehicle that has already been activated.
    vehicle->ActivateVehicle(true);
    SpawnVehicle(vehicle);
}

void LaneController::SpawnVehicle(Vehicle* spawnVehicle) { lastSpawnedVehicle = spawnVehicle; }

// ---- on rails ----

VehicleOnRails* LaneControllerOnRails::LastOnRailsVehicleSpawned() const {
    return dynamic_cast<VehicleOnRails*>(lastSpawnedVehicle.get());
}

void LaneControllerOnRails::SpawnVehicle(Vehicle* spawnVehicle) {
    // Read before the base call at the end overwrites lastSpawnedVehicle; later the new vehicle
    // would be given itself as the one in front.
    VehicleOnRails* previous = LastOnRailsVehicleSpawned();
    // Only the newest vehicle is listened to. An older one reaching the end must not clear the
    // record of the one behind it.
    if (endOfRouteListenedVehicle) {
        if (auto* listened = dynamic_cast<VehicleOnRails*>(endOfRouteListenedVehicle.get()))
            listened->OnReachedEndOfRoute.Unsubscribe(endOfRouteSubscription);
        endOfRouteListenedVehicle = nullptr;
    }
    auto* vehicle = dynamic_cast<VehicleOnRails*>(spawnVehicle);
    if (vehicle == nullptr) throw sys::InvalidOperationException("A lane on rails needs a vehicle on rails");
    vehicle->SetVehicleInFront(previous);
    endOfRouteSubscription = vehicle->OnReachedEndOfRoute.Subscribe(this, &LaneControllerOnRails::LastVehicleReachedEndOfRoute);
    endOfRouteListenedVehicle = vehicle;
    LaneController::SpawnVehicle(spawnVehicle);
}

// The newest vehicle has arrived, so the next one has nobody to follow. Clearing both references
// makes HasRoomToSpawn return true and gives the next vehicle a null predecessor.
void LaneControllerOnRails::LastVehicleReachedEndOfRoute() {
    if (auto* listened = dynamic_cast<VehicleOnRails*>(endOfRouteListenedVehicle.get()))
        listened->OnReachedEndOfRoute.Unsubscribe(endOfRouteSubscription);
    endOfRouteListenedVehicle = nullptr;
    lastVehicleSpawnedTransform = nullptr;
    lastSpawnedVehicle = nullptr;
}

// ---- straight line ----

void LaneControllerStraightLineRoute::Initialise(float initialSpawnVehicleRequiredWorldSpace,
                                                 VehiclePoolManager* initialVehiclePoolManager) {
    LaneControllerOnRails::Initialise(initialSpawnVehicleRequiredWorldSpace, initialVehiclePoolManager);
    StraightLineVehicleRoute()->Initialise();
}

sys::Vector3 LaneControllerStraightLineRoute::SpawnPosition() const { return StraightLineVehicleRoute()->RouteStartPosition(); }

VehicleStraightLine* LaneControllerStraightLineRoute::LastStraightLineVehicleSpawned() const {
    return dynamic_cast<VehicleStraightLine*>(lastSpawnedVehicle.get());
}

void LaneControllerStraightLineRoute::SpawnVehicle(Vehicle* spawnVehicle) {
    // The type is checked before the lane changes anything, so a refused vehicle leaves the lane's
    // record as it was.
    auto* vehicle = dynamic_cast<VehicleStraightLine*>(spawnVehicle);
    if (vehicle == nullptr) throw sys::InvalidOperationException("A straight-line lane needs a straight-line vehicle");
    // The route is set before the drive begins. The link to the vehicle in front follows in the
    // base call.
    vehicle->SetRoute(StraightLineVehicleRoute());
    vehicle->BeginDrive();
    lastVehicleSpawnedTransform = &vehicle->transform();
    LaneControllerOnRails::SpawnVehicle(spawnVehicle);
}

// ---- road ----

namespace {
bool ActiveAndEnabled(const engine::Ref<LaneController>& lane) { return lane && lane->isActiveAndEnabled(); }
}  // namespace

void RoadController::Initialise(float initialSpawnVehicleRequiredWorldSpace, VehiclePoolManager* initialVehiclePoolManager) {
    // The list must be filled before it is walked. A lane that is inactive now is passed over and
    // gets no timer here.
    SetCommonLaneControllers();
    for (const auto& lane : commonLaneControllers)
        if (ActiveAndEnabled(lane)) lane->Initialise(initialSpawnVehicleRequiredWorldSpace, initialVehiclePoolManager);
}

void RoadController::StartTraffic() {
    for (const auto& lane : commonLaneControllers)
        if (ActiveAndEnabled(lane)) lane->StartTraffic();
}

void RoadController::StartTrafficAtLights() {
    for (const auto& lane : commonLaneControllers)
        if (ActiveAndEnabled(lane)) lane->StartTrafficAtLights();
}

void RoadController::EnableSpawnVehicles(bool enable) {
    // Inactive lanes are visited too, unlike in the loops above, because they have to be switched
    // off. Timers are not reset, so an enabled lane resumes its countdown.
    for (const auto& lane : commonLaneControllers)
        if (lane) lane->EnableSpawnVehicles(enable && lane->isActiveAndEnabled());
}

// ---- road manager ----

void RoadManager::OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                                     const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    CommonManager::OnAssetSceneLoaded(scene, parentHandle);
    // Null roots are dropped, so EstablishChildReferences receives real objects. A null scene
    // gives an empty list, and the components are still initialised.
    std::vector<engine::SceneObject*> roots;
    if (scene) {
        for (const auto& root : scene->RootGameObjectList())
            if (root) roots.push_back(root);
    }
    EstablishReferences(roots, parentHandle);
    InitialiseComponents();
}

void RoadManager::EstablishReferences(const std::vector<engine::SceneObject*>& rootObjects,
                                      const std::shared_ptr<Quorvale::IAssetHandle>&) {
    for (engine::SceneObject* root : rootObjects) EstablishChildReferences(root);
}

void RoadManager::InitialiseComponents() {
    SetCommonRoadControllers();
    InitialiseRoadControllers();
}

const DataStorageMiniGameNode* RoadManager::MiniGameData() const {
    Fennmoor::DataManager* data = DataManager();
    return data ? data->MiniGameData().get() : nullptr;
}

void RoadManager::InitialiseRoadControllers() {
    const DataStorageMiniGameNode* data = MiniGameData();
    // Without data the required space is 0, so any gap above 0 behind the last vehicle counts as
    // room.
    const float space = data ? data->spawnVehicleRequiredWorldSpace : 0.0f;
    for (const auto& road : commonRoadControllers)
        if (road) road->Initialise(space, VehiclePoolManager());
}

void RoadManager::StartTraffic() {
    for (const auto& road : commonRoadControllers)
        if (road) road->StartTraffic();
}

void RoadManager::StartTrafficAtLights() {
    for (const auto& road : commonRoadControllers)
        if (road) road->StartTrafficAtLights();
}

void RoadManager::EnableSpawnVehicles(bool enable) {
    for (const auto& road : commonRoadControllers)
        if (road) road->EnableSpawnVehicles(enable);
}

void RoadManager::OnDeactivate() {
    // Spawning stops before the base deactivates. With no roads collected yet, the virtual call is
    // skipped.
    if (!commonRoadControllers.empty()) EnableSpawnVehicles(false);
    CommonManager::OnDeactivate();
}

}  // namespace Fennmoor
