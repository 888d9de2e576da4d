#pragma once
// The junction game's roads: lanes whose spawn interval shrinks over a difficulty ramp, a route
// with the point a vehicle's rear must pass to be through the junction, and roads that forward a
// full lane and hand their physics region to their lanes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/event.hpp"
#include "engine/lang/random.hpp"
#include "framework/collections/maths/HermiteSpline3.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/junction/roads/LaneController.hpp"
#include "game/junction/roads/RoadController.hpp"
#include "game/junction/roads/VehicleRoute.hpp"

namespace engine {
class BoxCollider;
}

namespace Fennmoor {

class VehiclePoolManagerGame;

// Intervals: the first in [0, minimum / 2]; later ones in [minimum + DiffRamp, maximum + DiffRamp].
class VehicleSpawnTimerVarloLaneStyle : public VehicleSpawnTimer {
public:
    VehicleSpawnTimerVarloLaneStyle(float minimum, float maximum, float timeToMaxDifficulty, float multiplier,
                                    std::shared_ptr<sys::RandomGenerator> generator);

    // The extra delay: the multiplier at the start, falling linearly to 0 at the lane's time to
    // maximum difficulty. A time of 0 or less means no ramp.
    float DiffRamp() const;
    void SetTimerForNextSpawn(bool settingForFirstTime) override;
    void SetSubsequentTimer();

    float minimumSpawnTime;
    float maximumSpawnTime;
    // The lane's own time to maximum difficulty (player lanes store theirs here too).
    float enemyTimeToMaxDifficulty;
    float additionalSpawnTimeMultiplier;

private:
    std::shared_ptr<sys::RandomGenerator> random;
};

class VehicleRouteMiniGame : public engine::ComponentT<VehicleRouteMiniGame, VehicleRouteStraightLine> {
public:
    VehicleRouteMiniGame() = default;
    VehicleRouteMiniGame(const VehicleRouteMiniGame&) = default;

    void Initialise() override;
    float PassedJunctionFractionPositionOnRoute() const noexcept { return passedJunctionFractionPositionOnRoute; }
    // The first light's stop point (+infinity on a route without lights).
    float PassedTrafficLightFractionPositionOnRoute() const;

    static void Describe(sys::TypeBuilder<VehicleRouteMiniGame>& t);

    engine::Ref<engine::Transform> passedJunctionTransform;
    float passedJunctionFractionPositionOnRoute = 0.0f;
};

class GameLaneController : public engine::ComponentT<GameLaneController, LaneControllerStraightLineRoute> {
public:
    using Difficulty = DataStorageMiniGameNode::MiniGameDifficulty;

    GameLaneController() = default;
    GameLaneController(const GameLaneController& other);

    VehicleRouteStraightLine* StraightLineVehicleRoute() const override { return vehicleRoute.get(); }
    int LaneId() const noexcept { return laneId; }
    void Initialise(float initialSpawnVehicleRequiredWorldSpace,
                    VehiclePoolManager* initialVehiclePoolManager) override;
    void SetLaneData(const Difficulty& row, bool playerLane);
    void InitialiseSpawnTimer() override;
    void SetEndOfRouteAnimationFlag(bool flag);
    void StartTrafficAtLights() override;
    void PrePopulateLane();
    // The lane's next spawn (at its next expiry with room) is this vehicle.
    void ForceSpawnVehicle(const std::string& vehicleId);
    void SpawnVehicle(const std::string& vehicleId) override;
    void SpawnVehicle(Vehicle* spawnVehicle) override;
    void DisableCollisionsOnSpawn(bool disable) { disableCollisionsOnSpawn = disable; }

    static void Describe(sys::TypeBuilder<GameLaneController>& t);

    engine::Ref<VehicleRouteMiniGame> vehicleRoute;
    int laneId = 0;
    std::shared_ptr<Quorvale::Maths::HermiteSpline3> endOfRouteSpline;
    bool isPlayerLane = false;
    Difficulty difficultyMeta;
    bool endOfRouteAnimationFlag = false;
    bool forceVehicleSpawn = false;
    std::string forceVehicleSpawnVehicleId;
    bool disableCollisionsOnSpawn = false;
    VehiclePoolManagerGame* vehiclePoolManagerGame = nullptr;
    engine::Ref<engine::BoxCollider> ActivePhysicsRegion;
};

class RoadControllerGame : public engine::ComponentT<RoadControllerGame, RoadController> {
public:
    RoadControllerGame() = default;
    RoadControllerGame(const RoadControllerGame& other);
    ~RoadControllerGame() override;

    void SetCommonLaneControllers() override;
    void Initialise(float initialSpawnVehicleRequiredWorldSpace,
                    VehiclePoolManager* initialVehiclePoolManager) override;
    const std::vector<engine::Ref<GameLaneController>>& LaneControllers() const noexcept { return laneControllers; }
    bool IsPlayerRoad() const noexcept { return isPlayerRoad; }
    void SetLaneData(const GameLaneController::Difficulty& row);
    void DisableVehicleCollisionsOnSpawn(bool disable);
    // A lane other than the last of the list (the only one when there is one) spawns the vehicle next.
    void ForceRandomLaneToSpawnVehicle(const std::string& forceVehicleId, sys::RandomGenerator& random);

    static void Describe(sys::TypeBuilder<RoadControllerGame>& t);

    sys::Event<> LaneFullEvent;
    std::vector<engine::Ref<GameLaneController>> laneControllers;
    bool isPlayerRoad = false;
    engine::Ref<engine::BoxCollider> activePhysicsRegion;

private:
    void Unsubscribe();
    std::vector<std::pair<engine::Ref<GameLaneController>, sys::SubscriptionId>> laneFullSubscriptions;
};

}  // namespace Fennmoor
