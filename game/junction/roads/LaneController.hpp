#pragma once
// A lane: a spawn timer and a route. When its timer expires and there is room at its start it asks
// the vehicle pool for a vehicle and chains it behind the previous one; with no room and the last
// vehicle braking or standing it reports itself full.
#include <memory>
#include <string>

#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/maths.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

namespace Fennmoor {

class Vehicle;
class VehicleOnRails;
class VehiclePoolManager;
class VehicleRouteStraightLine;
class VehicleStraightLine;

class VehicleSpawnTimer {
public:
    virtual ~VehicleSpawnTimer() = default;

    virtual void SetTimerForNextSpawn(bool settingForFirstTime) = 0;
    // Counts down by the frame time; at or below 0 raises the event and sets the next interval
    // (the overshoot is dropped, so at most one spawn happens a frame).
    virtual void UpdateTimer(float timeDelta);
    void ResetAndStart();

    sys::Event<> SpawnTimerEndedEvent;
    float nextSpawnTimer = 0.0f;
    float timeSinceSpawnTimerFirstSet = 0.0f;
};

class LaneController : public Quorvale::KilnBehaviour {
public:
    ~LaneController() override;

    virtual sys::Vector3 SpawnPosition() const = 0;
    virtual void Initialise(float initialSpawnVehicleRequiredWorldSpace, VehiclePoolManager* initialVehiclePoolManager);
    virtual void InitialiseSpawnTimer() = 0;
    // An empty id takes a weighted draw from the pool.
    virtual void SpawnVehicle(const std::string& vehicleId);
    virtual void SpawnVehicle(Vehicle* spawnVehicle);
    virtual void StartTrafficAtLights() {}
    virtual void StartTraffic();

    bool HasRoomToSpawn();
    void EnableSpawnVehicles(bool enable) { spawnVehicles = enable; }
    void Update() override;

    sys::Event<> laneFullEvent;
    engine::Ref<engine::Transform> lastVehicleSpawnedTransform;
    engine::Ref<Vehicle> lastSpawnedVehicle;
    bool spawnVehicles = false;
    std::unique_ptr<VehicleSpawnTimer> spawnTimer;
    VehiclePoolManager* vehiclePoolManager = nullptr;
    float spawnVehicleRequiredWorldSpace = 0.0f;

protected:
    LaneController() = default;
    LaneController(const LaneController& other) : KilnBehaviour(other) {}

private:
    void OnSpawnTimerEnded();
    sys::SubscriptionId timerSubscription = 0;
};

class LaneControllerOnRails : public LaneController {
public:
    void SpawnVehicle(Vehicle* spawnVehicle) override;
    using LaneController::SpawnVehicle;
    VehicleOnRails* LastOnRailsVehicleSpawned() const;

protected:
    LaneControllerOnRails() = default;
    LaneControllerOnRails(const LaneControllerOnRails& other) : LaneController(other) {}

private:
    void LastVehicleReachedEndOfRoute();
    engine::Ref<Vehicle> endOfRouteListenedVehicle;
    sys::SubscriptionId endOfRouteSubscription = 0;
};

class LaneControllerStraightLineRoute : public LaneControllerOnRails {
public:
    virtual VehicleRouteStraightLine* StraightLineVehicleRoute() const = 0;
    void Initialise(float initialSpawnVehicleRequiredWorldSpace, VehiclePoolManager* initialVehiclePoolManager) override;
    sys::Vector3 SpawnPosition() const override;
    void SpawnVehicle(Vehicle* spawnVehicle) override;
    using LaneControllerOnRails::SpawnVehicle;
    VehicleStraightLine* LastStraightLineVehicleSpawned() const;

protected:
    LaneControllerStraightLineRoute() = default;
    LaneControllerStraightLineRoute(const LaneControllerStraightLineRoute& other) : LaneControllerOnRails(other) {}
};

}  // namespace Fennmoor
