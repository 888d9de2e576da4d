/*
 * Loads data sheets by file name and keeps each loaded clone until shutdown. Both load methods
 * hand CloneAsset a callback that files the clone in a map under its file name and then parents it
 * beneath this manager's object. OnShutdown walks the same two maps to unload and destroy what
 * those callbacks stored.
 */
#include "framework/data/BaseDataManager.hpp"

#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "framework/core/Initialiser.hpp"

namespace Quorvale::DataManagement {

BaseDataManager::BaseDataManager(const BaseDataManager& other) : Manager(other) {}

void BaseDataManager::OnRegister() {
    Manager::OnRegister();
    assetManager_ = Initialiser()->AcquireManager<AssetManagement::AssetManager>();
    debugManager_ = Initialiser()->AcquireManager<Quorvale::DebugManager>();
}

void BaseDataManager::Adopt(engine::Component& clone) {
    clone.sceneObject().transform().SetParent(&sceneObject().transform(), false);
}

std::shared_ptr<BaseDataManager::IHandle> BaseDataManager::LoadMetaDataStorage(const std::shared_ptr<IHandle>& parentHandle,
                                                                              const std::string& fileName) {
    // The callback holds its own copy of fileName, so it does not depend on the caller's string
    // when it runs.
    return CloneAsset<MetaDataStorage>(
        fileName,
        [this, fileName](MetaDataStorage* clone) {
            metaDataByFileName.Add(fileName, engine::Ref<MetaDataStorage>(clone));
            Adopt(*clone);
        },
        parentHandle);
}

std::shared_ptr<BaseDataManager::IHandle> BaseDataManager::LoadApplicationDataStorage(
    const std::shared_ptr<IHandle>& parentHandle, const std::string& fileName) {
    return CloneAsset<ApplicationDataStorage>(
        fileName,
        [this, fileName](ApplicationDataStorage* clone) {
            applicationDataByFileName.Add(fileName, engine::Ref<ApplicationDataStorage>(clone));
            Adopt(*clone);
        },
        parentHandle);
}

void BaseDataManager::OnShutdown() {
    for (const auto& entry : metaDataByFileName) {
        const engine::Ref<MetaDataStorage>& sheet = entry.Value;
        // An entry whose reference tests false has no sheet to unload or destroy.
        if (!sheet) continue;
        // Unload has to come before Destroy, because it is called on the sheet whose object is
        // destroyed next.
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
