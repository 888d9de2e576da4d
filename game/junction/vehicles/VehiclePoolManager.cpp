/*
 * Keeps vehicles for reuse by type id and builds another when no idle one is left. Weightings have
 * to be added before OnLoadSceneAssets, which requests the blank vehicle and the weighted types'
 * models and turns the weightings into draw ranges. Once the scene's assets are reported complete,
 * the cache is filled by cloning the blank and giving each clone its model. A random request only
 * picks an id and then takes the same path as a request by id.
 */
#include "game/junction/vehicles/VehiclePoolManager.hpp"

#include <cmath>

#include "engine/core/scene/transform.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/junction/vehicles/Vehicle.hpp"

namespace Fennmoor {

void VehiclePoolManager::OnInitialise() {
    CommonManager::OnInitialise();
    dataManager = AcquiredManager<Fennmoor::DataManager>();
    // The blank and the models arrive through callbacks, so filling the cache waits for this
    // notification. Without them InstantiateVehicle throws.
    Listen<Quorvale::NotificationLoadSceneAssetsComplete>(
        this, [this](const Quorvale::NotificationLoadSceneAssetsComplete&) { CacheVehicles(MaxVehiclesInCache()); });
}

// Gives null when the initialiser or its asset manager is of another type, so callers have to test
// the result.
Quorvale::AssetManagement::AssetManager* VehiclePoolManager::AssetManager() const {
    auto* initialiser = dynamic_cast<Quorvale::SceneInitialiser*>(Initialiser());
    return initialiser ? dynamic_cast<Quorvale::AssetManagement::AssetManager*>(initialiser->AssetManager()) : nullptr;
}

const DataStorageMiniGameNode* VehiclePoolManager::MiniGameData() const {
    return dataManager ? dataManager->MiniGameData().get() : nullptr;
}

void VehiclePoolManager::OnLoadSceneAssets(const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
    CommonManager::OnLoadSceneAssets(parentHandle);
    CreateVehicleBlankTemplate(parentHandle);
    LoadVehicleModels(parentHandle);
    // The ranges are a snapshot: a weighting added after this call changes no draw until the
    // ranges are built again.
    EstablishVehicleSpawnProbabilities();
}

// Weightings for the same id add up, so compact with 3 and then 2 ends at 5. The dictionary is
// made on the first call, and until then its null pointer means that no type is available.
void VehiclePoolManager::AddVehicleWeighting(const std::string& vehicleId, int weighting) {
    if (!availableVehiclesWithWeighting)
        availableVehiclesWithWeighting = std::make_unique<Quorvale::Collections::Generic::Dictionary<std::string, int>>();
    int weight = 0;
    if (availableVehiclesWithWeighting->TryGetValue(vehicleId, weight)) {
        availableVehiclesWithWeighting->SetItem(vehicleId, weight + weighting);
    } else {
        availableVehiclesWithWeighting->Add(vehicleId, weighting);
    }
}

void VehiclePoolManager::EstablishVehicleSpawnProbabilities() {
    vehicleSpawnProbabilities.clear();
    if (!availableVehiclesWithWeighting) return;
    // Starting at -1 makes the first range begin at 0. Both ends are inclusive and each range
    // starts right after the last: weightings 2 and 2 give 0-2 and 3-5.
    int bound = -1;
    for (const auto& entry : *availableVehiclesWithWeighting) {
        const int lower = bound + 1;
        bound = bound + entry.Value + 1;
        vehicleSpawnProbabilities.emplace_back(entry.Key, lower, bound);
    }
}

std::string VehiclePoolManager::GetRandomWeightedVehicleId() {
    // Every type but the last has w + 1 chances and the last w, as the top value is never drawn:
    // compact 3 then van 1 give ranges 0-3 and 4-5, draws from 0-4, and picks of 4 to 1.
    if (vehicleSpawnProbabilities.empty()) return "compact";
    const int r = random->Range(0, vehicleSpawnProbabilities.back().upperProbabilityRange);
    for (const auto& range : vehicleSpawnProbabilities)
        if (range.lowerProbabilityRange <= r && r <= range.upperProbabilityRange) return range.vehicleId;
    // The ranges join without gaps from 0, so with weightings that are not negative a draw finds
    // its range before this line.
    return "compact";
}

Vehicle* VehiclePoolManager::GetRandomVehicle() { return GetVehicle(GetRandomWeightedVehicleId()); }

Vehicle* VehiclePoolManager::GetVehicle(const std::string& vehicleId) {
    // Indexing creates an empty list for an id not seen before, so types that were not cached in
    // advance can still be requested, provided their model is loaded.
    auto& list = cachedVehicles[vehicleId];
    for (const auto& vehicle : list)
        if (vehicle && !vehicle->IsVehicleActive()) return vehicle.get();
    // The list size continues the numbering: with van0 to van2 cached, the next one is van3.
    Vehicle* made = InstantiateVehicle(vehicleId, static_cast<int>(list.size()));
    list.emplace_back(made);
    made->ActivateVehicle(false);
    return made;
}

void VehiclePoolManager::CacheVehicles(int maxVehicles) {
    cachedVehicles.clear();
    if (availableVehiclesWithWeighting) {
        int sum = 0;
        for (const auto& entry : *availableVehiclesWithWeighting) sum += entry.Value;
        for (const auto& entry : *availableVehiclesWithWeighting) {
            // The test on the sum avoids dividing by zero when the weightings add up to nothing;
            // no vehicles are made in advance then.
            const float share = sum > 0 ? static_cast<float>(entry.Value) / static_cast<float>(sum) : 0.0f;
            // Rounding up gives even a rare type at least one vehicle when the maximum is
            // positive, so the total can exceed the maximum: 10 vehicles with weightings 3 and 1
            // give 7.5 and 2.5, hence 8 and 3, or 11 in all.
            const int count = static_cast<int>(std::ceil(static_cast<float>(maxVehicles) * share));
            auto& list = cachedVehicles[entry.Key];
            for (int i = 0; i < count; ++i) {
                Vehicle* made = InstantiateVehicle(entry.Key, i);
                list.emplace_back(made);
                made->ActivateVehicle(false);
            }
        }
    }
    // Sent even when there was nothing to cache, so listeners are not left waiting. An exception
    // while building a vehicle skips it.
    Trigger(NotificationCachedVehiclesComplete());
}

Vehicle* VehiclePoolManager::InstantiateVehicle(const std::string& vehicleId, int idSuffix) {
    auto model = vehicleModelObjects.find(vehicleId);
    // An entry may exist and still be empty, because the load callback stores the model it is
    // given without checking it.
    if (model == vehicleModelObjects.end() || !model->second)
        throw sys::KeyNotFoundException("The given key was not present in the dictionary. Key name: '" + vehicleId + "'");
    if (!vehicleBlankTemplate) throw sys::InvalidOperationException("The blank vehicle " + VehicleAssetName() + " is not loaded");
    engine::SceneObject* clone = engine::InstantiateObject(vehicleBlankTemplate.get(), nullptr, false);
    clone->transform().SetPositionAndRotation(sys::Vector3::zero, sys::Quaternion::identity);
    clone->SetName(vehicleId + std::to_string(idSuffix));
    // The blank is switched off when it loads, so its clone is switched on explicitly.
    clone->SetActive(true);
    auto* vehicle = clone->GetComponent<Vehicle>();
    if (vehicle == nullptr) throw sys::InvalidOperationException("The blank vehicle " + VehicleAssetName() + " has no vehicle component");
    // Set before the registration and the model creation, so code run by either can already read
    // the id.
    vehicle->VehicleId = vehicleId;
    RegisterManagedBehaviour(vehicle);
    vehicle->InstantiateModelObject(model->second.get());
    return vehicle;
}

void VehiclePoolManager::CreateVehicleBlankTemplate(const std::shared_ptr<Quorvale::IAssetHandle>& handle) {
    auto* assets = AssetManager();
    if (assets == nullptr) return;
    // The load may finish after this manager is gone, so the callback holds a reference it can
    // test instead of a bare this.
    engine::Ref<VehiclePoolManager> self(this);
    assets->LoadAsset<engine::SceneObject>(
        VehicleAssetName(), std::make_shared<Quorvale::DefaultAsynchronousOperation<engine::SceneObject*>>(
                                [self](engine::SceneObject* blank) {
                                    if (!self || blank == nullptr) return;
                                    self->vehicleBlankTemplate = blank;
                                    // The blank serves only as a source for clones and must not
                                    // act as a vehicle itself.
                                    blank->SetActive(false);
                                }),
        handle);
}

void VehiclePoolManager::LoadVehicleModels(const std::shared_ptr<Quorvale::IAssetHandle>& handle) {
    auto* assets = AssetManager();
    // Cleared before the early return, so models from an earlier load do not remain when there is
    // nothing to load from.
    vehicleModelObjects.clear();
    if (assets == nullptr || !availableVehiclesWithWeighting) return;
    // The group is passed as the parent handle of each model's load, which ties them together
    // under the scene's handle.
    auto group = assets->CreateAssetLoadGroup(std::make_shared<Quorvale::DefaultAsynchronousOperation<>>(), handle);
    for (const auto& entry : *availableVehiclesWithWeighting) LoadVehicleModel(entry.Key, group, nullptr);
}

void VehiclePoolManager::LoadVehicleModel(const std::string& vehicleId, const std::shared_ptr<Quorvale::IAssetHandle>& handle,
                                          std::function<void()> onComplete) {
    auto* assets = AssetManager();
    if (assets == nullptr || dataManager == nullptr) return;
    auto parameters = Fennmoor::DataManager::GetDefaultAssetParameters();
    parameters.SetItem("ObjectType", "vehicle");
    parameters.SetItem("Lod", std::to_string(LodLevel()));
    parameters.SetItem("Identifier", vehicleId);
    std::string assetName;
    // A type without an asset name is logged and skipped, so the other types still load. Its
    // onComplete is not called, and building a vehicle of that type later throws for the missing
    // model.
    try {
        assetName = dataManager->GetAssetName(parameters);
    } catch (const sys::Exception& e) {
        Quorvale::DebugLogging::LogError("Fennmoor.VehiclePoolManager", "No model for " + vehicleId + ": " + e.what());
        return;
    }
    engine::Ref<VehiclePoolManager> self(this);
    assets->LoadAsset<engine::SceneObject>(
        assetName,
        std::make_shared<Quorvale::DefaultAsynchronousOperation<engine::SceneObject*>>(
            [self, vehicleId, onComplete](engine::SceneObject* model) {
                if (!self) return;
                self->vehicleModelObjects[vehicleId] = model;
                // Runs after the model is stored, so the callback can already use it. It also runs
                // when the model is null.
                if (onComplete) onComplete();
            }),
        handle);
}

}  // namespace Fennmoor
