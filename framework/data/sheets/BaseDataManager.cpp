/*
 * Loads data sheets as copies of their templates and keeps them by file name until shutdown. A
 * load goes to the asset manager acquired in OnRegister and is delivered through a callback in a
 * later update pass, where Register stores the copy and puts its object under the manager's own.
 * OnShutdown then unloads and destroys what the two dictionaries hold.
 */
#include "framework/data/sheets/BaseDataManager.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale::DataManagement {

BaseDataManager::BaseDataManager(const BaseDataManager& other) : Manager(other) {}

void BaseDataManager::OnRegister() {
    Manager::OnRegister();
    assetManager_ = Initialiser()->AcquireManager<AssetManagement::AssetManager>();
    debugManager_ = Initialiser()->AcquireManager<Quorvale::DebugManager>();
}

template <class TStorage>
void BaseDataManager::Register(Collections::Generic::Dictionary<std::string, engine::Ref<TStorage>>& sheets,
                               const std::string& fileName, TStorage* clone) {
    try {
        sheets.Add(fileName, engine::Ref<TStorage>(clone));
    } catch (...) {
        // A file name loaded twice: the second copy is not kept.
        engine::Destroy(&clone->sceneObject());
        throw;
    }
    // Adopted only after the add succeeds, so a rejected copy is never a child of the manager's
    // object.
    clone->sceneObject().transform().SetParent(&sceneObject().transform(), false);
}

std::shared_ptr<BaseDataManager::IHandle> BaseDataManager::LoadMetaDataStorage(const std::shared_ptr<IHandle>& parentHandle,
                                                                              const std::string& fileName) {
    // The name is captured by value because the callback runs in a later frame, when the caller's
    // string may be gone.
    return CloneAsset<MetaDataStorage>(
        fileName,
        [this, fileName](MetaDataStorage* clone) {
            Register(metaDataByFileName, fileName, clone);
        },
        parentHandle);
}

std::shared_ptr<BaseDataManager::IHandle> BaseDataManager::LoadApplicationDataStorage(
    const std::shared_ptr<IHandle>& parentHandle, const std::string& fileName) {
    return CloneAsset<ApplicationDataStorage>(
        fileName,
        [this, fileName](ApplicationDataStorage* clone) {
            Register(applicationDataByFileName, fileName, clone);
        },
        parentHandle);
}

void BaseDataManager::OnShutdown() {
    for (const auto& entry : metaDataByFileName) {
        const engine::Ref<MetaDataStorage>& sheet = entry.Value;
        if (!sheet) continue;
        // Unload comes first because it is called through the component, which goes with its
        // object.
        sheet->Unload();
        engine::Destroy(&sheet->sceneObject());
    }
    for (const auto& entry : applicationDataByFileName) {
        const engine::Ref<ApplicationDataStorage>& sheet = entry.Value;
        if (!sheet) continue;
        sheet->Unload();
        engine::Destroy(&sheet->sceneObject());
    }
    Manager::OnShutdown();
}

}  // namespace Quorvale::DataManagement
