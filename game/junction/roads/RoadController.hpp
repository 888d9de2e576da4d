#pragma once
// A road and the scene's road manager: a road lists its lanes, the manager its roads; both pass
// the start, the start at the lights and the spawn switch down to every active lane.
#include <memory>
#include <vector>

#include "engine/core/scene/ref.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "game/common/CommonManager.hpp"
#include "game/junction/roads/LaneController.hpp"

namespace engine {
class SceneObject;
}

namespace Fennmoor {

class DataManager;
class DataStorageMiniGameNode;

class RoadController : public Quorvale::KilnBehaviour {
public:
    virtual void SetCommonLaneControllers() = 0;
    virtual void StartTraffic();
    virtual void StartTrafficAtLights();
    // An inactive or disabled lane is always switched off.
    virtual void EnableSpawnVehicles(bool enable);
    virtual void Initialise(float initialSpawnVehicleRequiredWorldSpace, VehiclePoolManager* initialVehiclePoolManager);

    std::vector<engine::Ref<LaneController>> commonLaneControllers;

protected:
    RoadController() = default;
    RoadController(const RoadController& other) : KilnBehaviour(other) {}
};

class RoadManager : public CommonManager {
public:
    virtual Fennmoor::DataManager* DataManager() const = 0;
    virtual Fennmoor::VehiclePoolManager* VehiclePoolManager() const = 0;
    virtual void SetCommonRoadControllers() = 0;
    virtual void EstablishReferences(const std::vector<engine::SceneObject*>& rootObjects,
                                     const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle);
    virtual void EstablishChildReferences(engine::SceneObject* rootObject) = 0;
    virtual void InitialiseComponents();
    virtual void InitialiseRoadControllers();
    virtual void StartTraffic();
    virtual void StartTrafficAtLights();
    virtual void EnableSpawnVehicles(bool enable);

    void OnAssetSceneLoaded(const std::shared_ptr<Quorvale::IScene>& scene,
                            const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;

    // The tuning record the lanes read (the data manager's; tests may give one of their own).
    virtual const DataStorageMiniGameNode* MiniGameData() const;

    std::vector<engine::Ref<RoadController>> commonRoadControllers;

protected:
    RoadManager() = default;
    RoadManager(const RoadManager& other) : Quorvale::NotificationManagement::INotificationListener(), CommonManager(other) {}

    void OnDeactivate() override;
};

}  // namespace Fennmoor
