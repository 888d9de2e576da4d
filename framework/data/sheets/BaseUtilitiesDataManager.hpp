#pragma once
// A data manager that also serves the quality-settings sheets by row id, read once and kept.
#include <memory>
#include <string>

#include "framework/collections/generic/Dictionary.hpp"
#include "framework/data/sheets/BaseDataManager.hpp"
#include "framework/data/sheets/DataStorageQualitySettings.hpp"

namespace Quorvale::DataManagement {

class BaseUtilitiesDataManager : public BaseDataManager {
public:
    using DataStorageQualitySettings = Utilities::QualitySettings::DataStorageQualitySettings;
    using DataStorageShowSettingsToUser = Utilities::QualitySettings::DataStorageShowSettingsToUser;
    template <class T>
    using RowsById = Collections::Generic::Dictionary<std::string, std::shared_ptr<T>>;

    // Row id -> row of the first application sheet that has such rows. The first read builds the
    // dictionary, later reads return the same one. A missing class or a repeated id reaches the
    // caller and nothing is kept, so the next read raises the same error again.
    const RowsById<DataStorageQualitySettings>& QualitySettingsData();
    const RowsById<DataStorageShowSettingsToUser>& ShowSettingsToUserData();

protected:
    BaseUtilitiesDataManager() = default;
    // A copy reads its own sheets: the caches are not shared.
    BaseUtilitiesDataManager(const BaseUtilitiesDataManager& other) : BaseDataManager(other) {}

private:
    template <class T>
    const RowsById<T>& CachedById(std::shared_ptr<RowsById<T>>& cache);

    std::shared_ptr<RowsById<DataStorageQualitySettings>> cachedQualitySettingsData;
    std::shared_ptr<RowsById<DataStorageShowSettingsToUser>> cachedShowSettingsToUserData;
};

}  // namespace Quorvale::DataManagement
