#pragma once
// The base of a data manager: loads sheets by file name through the asset manager (each loaded
// sheet's object becomes a child of the manager's object and stays until shutdown) and answers
// typed lookups over all loaded sheets, the first sheet in load-completion order that holds rows
// of the class winning.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene/ref.hpp"
#include "engine/lang/errors.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/DebugManager.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/data/sheets/ApplicationDataStorage.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"

namespace Quorvale::DataManagement {

class BaseDataManager : public Manager {
public:
    using IHandle = AssetManagement::AssetManager::IHandle;

    AssetManagement::AssetManager* assetManager() const noexcept { return assetManager_; }
    Quorvale::DebugManager* DebugManager() const noexcept { return debugManager_; }

    // Loaded sheets by file name, in the order their loads completed.
    Collections::Generic::Dictionary<std::string, engine::Ref<ApplicationDataStorage>> applicationDataByFileName;
    Collections::Generic::Dictionary<std::string, engine::Ref<MetaDataStorage>> metaDataByFileName;

    // Clone the named sheet under parentHandle; on completion register it under fileName (a name
    // registered already raises the dictionary's duplicate-key error) and adopt its object.
    std::shared_ptr<IHandle> LoadMetaDataStorage(const std::shared_ptr<IHandle>& parentHandle, const std::string& fileName);
    std::shared_ptr<IHandle> LoadApplicationDataStorage(const std::shared_ptr<IHandle>& parentHandle,
                                                        const std::string& fileName);

    // A clone whose only handler is cloneCallback: a failure is logged by the operation, an
    // exception or a cancel passes, and that asset is simply missing.
    template <class T>
    std::shared_ptr<IHandle> CloneAsset(const std::string& fileName, std::function<void(T*)> cloneCallback,
                                        const std::shared_ptr<IHandle>& parentHandle);

    // The rows of T (and its subclasses) of the first loaded sheet that has any; an
    // ArgumentException naming T when none has.
    template <class T>
    Collections::Generic::List<std::shared_ptr<T>> GetMetaDataStorage() const;
    template <class T>
    Collections::Generic::List<std::shared_ptr<T>> GetApplicationDataStorage() const;
    // The only row of GetApplicationDataStorage<T>(); several: "There must be exactly 1: ...".
    template <class T>
    std::shared_ptr<T> GetSingleApplicationDataStorage() const;

protected:
    BaseDataManager() = default;
    BaseDataManager(const BaseDataManager& other);

    // Acquires the asset manager and the debug manager at every acquisition.
    void OnRegister() override;
    void OnActivate(bool firstActivation) override { (void)firstActivation; }
    // Unloads and destroys every meta-data sheet, then every application sheet, then the base.
    void OnShutdown() override;

private:
    template <class TStorage, class T>
    static Collections::Generic::List<std::shared_ptr<T>> FirstSheetWith(
        const Collections::Generic::Dictionary<std::string, engine::Ref<TStorage>>& sheets, const char* missingText);
    // Registers the clone under the file name and makes its object a child of the manager's.
    template <class TStorage>
    void Register(Collections::Generic::Dictionary<std::string, engine::Ref<TStorage>>& sheets,
                  const std::string& fileName, TStorage* clone);

    AssetManagement::AssetManager* assetManager_ = nullptr;
    Quorvale::DebugManager* debugManager_ = nullptr;
};

// ---- templates ----

template <class T>
std::shared_ptr<BaseDataManager::IHandle> BaseDataManager::CloneAsset(const std::string& fileName,
                                                                      std::function<void(T*)> cloneCallback,
                                                                      const std::shared_ptr<IHandle>& parentHandle) {
    if (!assetManager_) throw sys::NullReferenceException();
    auto operation = std::make_shared<DefaultAsynchronousOperation<T*>>(std::move(cloneCallback));
    return assetManager_->CloneAsset<T>(fileName, operation, parentHandle, nullptr, false);
}

template <class TStorage, class T>
Collections::Generic::List<std::shared_ptr<T>> BaseDataManager::FirstSheetWith(
    const Collections::Generic::Dictionary<std::string, engine::Ref<TStorage>>& sheets, const char* missingText) {
    for (const auto& entry : sheets) {
        const engine::Ref<TStorage>& sheet = entry.Value;
        if (!sheet || !sheet->asset) continue;
        auto rows = sheet->template GetDataStorage<T>();
        if (rows.Count() > 0) return rows;
    }
    throw sys::ArgumentException(std::string(missingText) + sys::TypeOf<T>().Name());
}

template <class T>
Collections::Generic::List<std::shared_ptr<T>> BaseDataManager::GetMetaDataStorage() const {
    return FirstSheetWith<MetaDataStorage, T>(
        metaDataByFileName, "The data type you are looking for was not found in any of the meta data sheets: ");
}

template <class T>
Collections::Generic::List<std::shared_ptr<T>> BaseDataManager::GetApplicationDataStorage() const {
    return FirstSheetWith<ApplicationDataStorage, T>(
        applicationDataByFileName,
        "The data type you are looking for was not found in any of the application data sheets: ");
}

template <class T>
std::shared_ptr<T> BaseDataManager::GetSingleApplicationDataStorage() const {
    auto rows = GetApplicationDataStorage<T>();
    if (rows.Count() > 1) DataStorage::ThrowSingleCount(sys::TypeOf<T>().Name(), rows.Count());
    return rows[0];
}

}  // namespace Quorvale::DataManagement
