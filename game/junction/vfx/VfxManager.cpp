/*
 * Holds the parts of the effect pools that do not depend on the effect type. The particle helpers
 * apply one setting to a whole list of systems. The other two serve the pool's asset loading:
 * FindDataManager gets the manager that knows the asset names, and LoadVfxTemplate turns an
 * effect's name into an asset request whose result arrives later through done.
 */
#include "game/junction/vfx/VfxManager.hpp"

#include "framework/assets/AssetManager.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "game/data/manager/DataManager.hpp"

namespace Fennmoor {

// Calls Stop on each system. Cleared references are skipped here and in the three methods below.
void VfxManagerSupport::PauseAllParticleSystems(const ParticleSystems& systems) {
    for (const auto& system : systems)
        if (system) system->Stop();
}

void VfxManagerSupport::PlayAllParticleSystems(const ParticleSystems& systems) {
    for (const auto& system : systems)
        if (system) system->Play();
}

void VfxManagerSupport::SetEmissioOnAllParticleSystems(const ParticleSystems& systems, float rate) {
    for (const auto& system : systems)
        if (system) system->SetEmissionRateOverTime(rate);
}

void VfxManagerSupport::ToggleEmissioOnAllParticleSystems(const ParticleSystems& systems, bool enabled) {
    for (const auto& system : systems)
        if (system) system->SetEmissionEnabled(enabled);
}

// Null when there is no initialiser or it finds no such manager; LoadVfxTemplate accepts that null
// and returns false.
DataManager* VfxManagerSupport::FindDataManager(Quorvale::Manager& owner) {
    Quorvale::BaseManager* found = nullptr;
    if (auto* initialiser = owner.Initialiser()) initialiser->TryGetManagerByType(typeid(DataManager), found);
    return dynamic_cast<DataManager*>(found);
}

// True means the request was made, not that the template has arrived. One false leaves the pool's
// loaded flag unset, so its next scene load asks for every type again, including those already
// requested.
bool VfxManagerSupport::LoadVfxTemplate(Quorvale::Manager& owner, DataManager* dataManager, const std::string& identifier,
                                        const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle,
                                        std::function<void(engine::SceneObject*)> done) {
    // Both casts give null for a missing or different object, so the single test below covers each
    // case.
    auto* initialiser = dynamic_cast<Quorvale::SceneInitialiser*>(owner.Initialiser());
    auto* assets = initialiser ? dynamic_cast<Quorvale::AssetManagement::AssetManager*>(initialiser->AssetManager()) : nullptr;
    if (dataManager == nullptr || assets == nullptr) return false;
    auto parameters = DataManager::GetDefaultAssetParameters();
    parameters.SetItem("ObjectType", "vfx");
    // The identifier is the enum entry's name, such as Sparks, so renaming an entry changes which
    // asset is looked up.
    parameters.SetItem("Identifier", identifier);
    std::string assetName;
    try {
        assetName = dataManager->GetAssetName(parameters);
    } catch (const sys::Exception& e) {
        // The data is not loaded yet: the templates are asked for again with the next scene.
        Quorvale::DebugLogging::LogError("Fennmoor.VfxManager", "No effect template for " + identifier + ": " + e.what());
        return false;
    }
    assets->LoadAsset<engine::SceneObject>(
        assetName, std::make_shared<Quorvale::DefaultAsynchronousOperation<engine::SceneObject*>>(std::move(done)),
        parentHandle);
    return true;
}

}  // namespace Fennmoor
