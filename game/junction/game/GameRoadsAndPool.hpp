#pragma once
// The junction game's vehicle pool ("MiniGameVehicle", high detail, 100 in advance) with the
// difficulty level and the level experiments, and its road manager, which lists the game roads and
// reports a full lane of the player's road.
#include <memory>
#include <string>
#include <vector>

#include "framework/collections/generic/List.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/junction/game/GameRoads.hpp"
#include "game/junction/roads/RoadController.hpp"
#include "game/junction/vehicles/VehiclePoolManager.hpp"

namespace Fennmoor {

class DataStorageLevelExperiment;
class DataStorageVehicle;
class VehicleMiniGame;

class VehiclePoolManagerGame : public engine::ComponentT<VehiclePoolManagerGame, VehiclePoolManager> {
public:
    using Difficulty = DataStorageMiniGameNode::MiniGameDifficulty;
    static inline const Quorvale::DebugLogging::Category LogCategory{"Fennmoor.VehiclePoolManagerGame"};

    VehiclePoolManagerGame() = default;
    VehiclePoolManagerGame(const VehiclePoolManagerGame& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

    std::string VehicleAssetName() const override { return "MiniGameVehicle"; }
    int MaxVehiclesInCache() const override { return 100; }
    int LodLevel() const override { return static_cast<int>(VehicleLodLevel::high); }

    // The game manager's level (the player's junction count); 0 without one.
    virtual int DifficultyLevel() const;
    // The row of the level; past the end of the table the last row (logged once); a row of zeros
    // without a table.
    const Difficulty& DifficultyRow() const;
    // The multiplier of the first level-experiment row of the current level for the value; 1 when
    // none matches.
    float GetExperimentMultiplier(const std::string& valueName) const;
    // The same over a list of rows at a level.
    static float ExperimentMultiplier(
        const Quorvale::Collections::Generic::List<std::shared_ptr<DataStorageLevelExperiment>>& rows, int level,
        const std::string& valueName);
    // The vehicle type's record from the data sheets (tests give their own).
    virtual std::shared_ptr<DataStorageVehicle> VehicleRecord(const std::string& vehicleId) const;
    float GetVehicleTopSpeed(const Difficulty& row) const;
    float GetPlayerMinimumSpawnTime(const Difficulty& row) const;
    float GetPlayerMaximumSpawnTime(const Difficulty& row) const;
    float GetEnemyMinimumSpawnTime(const Difficulty& row) const;
    float GetEnemyMaximumSpawnTime(const Difficulty& row) const;

    Vehicle* GetVehicle(const std::string& vehicleId) override;
    Vehicle* GetRandomVehicle() override;
    void ApplyOutsideOfNormalGameRulesToSpawnedVehicles() { applyOutsideOfNormalGameRulesToSpawnedVehicles = true; }
    void LoadCashVanVehicle(const std::shared_ptr<Quorvale::IAssetHandle>& handle);
    void CacheVehicles(int maxVehicles) override;

    bool applyOutsideOfNormalGameRulesToSpawnedVehicles = false;
    engine::Ref<Vehicle> cachedCashVanVehicle;

private:
    // A moving vehicle handed out again starts a new life in this game.
    Vehicle* HandOut(Vehicle* vehicle);
    mutable bool rowFallbackLogged = false;
};

class RoadManagerGame : public engine::ComponentT<RoadManagerGame, RoadManager> {
public:
    RoadManagerGame() = default;
    RoadManagerGame(const RoadManagerGame& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    ~RoadManagerGame() override;

    Fennmoor::DataManager* DataManager() const override;
    Fennmoor::VehiclePoolManager* VehiclePoolManager() const override;
    void EstablishReferences(const std::vector<engine::SceneObject*>& rootObjects,
                             const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;
    void EstablishChildReferences(engine::SceneObject* rootObject) override;
    void SetCommonRoadControllers() override;
    void InitialiseComponents() override;
    void InitialiseRoadControllers() override;
    void ListenToLaneFullEvents(bool listen);
    void EnableSpawnVehicles(bool enable) override;
    void DisablePlayerRoad();
    void DisableCollisionsOnSpawnOnIntersectingRoad();
    void StartPlayerRoadTraffic();
    void StartIntersectingRoadTraffic();
    RoadControllerGame* PlayerRoadController() const;

    std::vector<engine::Ref<RoadControllerGame>> roadControllers;

private:
    void OnLaneFull();
    std::vector<std::pair<engine::Ref<RoadControllerGame>, sys::SubscriptionId>> laneFullSubscriptions;
};

}  // namespace Fennmoor
