#pragma once
// The scene's source of vehicles. Weights per vehicle type are added before the scene's assets
// load; while they load, the pool loads a blank vehicle and one model per weighted type and turns
// the weights into integer ranges; once loaded it makes a fixed number of vehicles, shared out by
// weight. Lanes then take a free vehicle by a weighted draw or by type.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/random.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "game/common/CommonManager.hpp"

namespace Quorvale::AssetManagement {
class AssetManager;
}

namespace Fennmoor {

class DataManager;
class DataStorageMiniGameNode;
class Vehicle;

class NotificationCachedVehiclesComplete : public Quorvale::BaseNotification {};

class VehiclePoolManager : public CommonManager {
public:
    struct VehicleSpawnProbabilityRange {
        VehicleSpawnProbabilityRange(std::string id, int lower, int upper)
            : vehicleId(std::move(id)), lowerProbabilityRange(lower), upperProbabilityRange(upper) {}
        std::string vehicleId;
        int lowerProbabilityRange;
        int upperProbabilityRange;
    };
    enum class VehicleLodLevel { high = 0, low = 1 };

    virtual std::string VehicleAssetName() const = 0;
    virtual Quorvale::AssetManagement::AssetManager* AssetManager() const;
    virtual int MaxVehiclesInCache() const = 0;
    virtual int LodLevel() const = 0;
    virtual Vehicle* GetRandomVehicle();
    // A free vehicle of the type (a new one when all are busy), inactive.
    virtual Vehicle* GetVehicle(const std::string& vehicleId);
    virtual void CacheVehicles(int maxVehicles);

    void AddVehicleWeighting(const std::string& vehicleId, int weighting);
    std::string GetRandomWeightedVehicleId();
    Vehicle* InstantiateVehicle(const std::string& vehicleId, int idSuffix);
    void LoadVehicleModel(const std::string& vehicleId, const std::shared_ptr<Quorvale::IAssetHandle>& handle,
                          std::function<void()> onComplete);
    void CreateVehicleBlankTemplate(const std::shared_ptr<Quorvale::IAssetHandle>& handle);
    void LoadVehicleModels(const std::shared_ptr<Quorvale::IAssetHandle>& handle);
    void EstablishVehicleSpawnProbabilities();

    void OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) override;

    Fennmoor::DataManager* DataManager() const noexcept { return dataManager; }
    // The junction game's tuning record (from the data manager); tests may set one of their own.
    virtual const DataStorageMiniGameNode* MiniGameData() const;
    // The draws of the weighted pick (seeded, so a run replays).
    void SetRandom(std::shared_ptr<sys::RandomGenerator> generator) { random = std::move(generator); }
    const std::shared_ptr<sys::RandomGenerator>& Random() const noexcept { return random; }

    // Keys enumerate in the order the ids were first added; empty until the first weight.
    std::unique_ptr<Quorvale::Collections::Generic::Dictionary<std::string, int>> availableVehiclesWithWeighting;
    engine::Ref<engine::SceneObject> vehicleBlankTemplate;
    std::map<std::string, engine::Ref<engine::SceneObject>> vehicleModelObjects;
    std::vector<VehicleSpawnProbabilityRange> vehicleSpawnProbabilities;
    std::map<std::string, std::vector<engine::Ref<Vehicle>>> cachedVehicles;

protected:
    VehiclePoolManager() = default;
    VehiclePoolManager(const VehiclePoolManager& other) : Quorvale::NotificationManagement::INotificationListener(), CommonManager(other) {}

    void OnInitialise() override;

    Fennmoor::DataManager* dataManager = nullptr;
    std::shared_ptr<sys::RandomGenerator> random = std::make_shared<sys::RandomGenerator>(0);
};

}  // namespace Fennmoor
