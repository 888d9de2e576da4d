#include "framework/data/sheets/BaseUtilitiesDataManager.hpp"

namespace Quorvale::DataManagement {

template <class T>
const BaseUtilitiesDataManager::RowsById<T>& BaseUtilitiesDataManager::CachedById(std::shared_ptr<RowsById<T>>& cache) {
    if (cache) return *cache;
    // Filled aside and kept only when complete: a half-filled dictionary would otherwise be
    // served without an error from then on.
    auto filled = std::make_shared<RowsById<T>>();
    for (const auto& row : GetApplicationDataStorage<T>()) filled->Add(row->id(), row);
    cache = std::move(filled);
    return *cache;
}

const BaseUtilitiesDataManager::RowsById<BaseUtilitiesDataManager::DataStorageQualitySettings>&
BaseUtilitiesDataManager::QualitySettingsData() {
    return CachedById(cachedQualitySettingsData);
}

const BaseUtilitiesDataManager::RowsById<BaseUtilitiesDataManager::DataStorageShowSettingsToUser>&
BaseUtilitiesDataManager::ShowSettingsToUserData() {
    return CachedById(cachedShowSettingsToUserData);
}

}  // namespace Quorvale::DataManagement
