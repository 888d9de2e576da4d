/*
 * Supplies the sheet component's non-template code, which reports a wrong row count and unloads
 * the sheet's asset, and registers the asset, row base and library record classes so that sheet
 * files can name them.
 */
#include "framework/data/sheets/DataStorage.hpp"

#include "framework/data/localisation/LocalisationDataStorage.hpp"
#include "framework/data/sheets/ApplicationDataStorage.hpp"
#include "framework/data/sheets/BaseApplicationData.hpp"
#include "framework/data/sheets/DataStorageQualitySettings.hpp"
#include "framework/data/sheets/LibraryRecords.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"

namespace Quorvale::DataManagement {

// GetSingleDataStorage calls this for no rows as well as for several, while BaseDataManager's
// single lookup calls it only above one, since finding none has already thrown there. Three rows
// of a class end the message with "(currently 3)".
void DataStorage::ThrowSingleCount(const std::string& className, int count) {
    throw sys::InvalidOperationException("There must be exactly 1: " + className + " data entry (currently " +
                                         std::to_string(count) + ")");
}

void RegisterDataSheetTypes() {
    sys::RegisterTypes<DataStorageAsset, MetaDataStorageAsset, ApplicationDataStorageAsset, LocalisationDataStorageAsset,
                       DataStorageNode, MetaDataStorageNode, ApplicationDataStorageNode, LocalisationDataStorageNode,
                       ::Data::ApplicationData::BaseApplicationData, ::Data::MetaData::BaseTuningData,
                       Quorvale::Data::SharedDefaultDataStorage, ::Data::MetaData::LibraryCardsDefaultCards,
                       ::Data::MetaData::LibraryWalletDefaultCurrency, ::Data::MetaData::LibraryWalletExchangeRates,
                       ::Data::MetaData::LibraryAchievementData, ::Data::MetaData::LibraryCardsCardData,
                       ::Data::MetaData::LibraryCardsRarityData, ::Data::MetaData::LibraryChestsPackData,
                       ::Data::MetaData::LibraryChestsPacks,
                       Quorvale::Utilities::QualitySettings::DataStorageQualitySettings,
                       Quorvale::Utilities::QualitySettings::DataStorageShowSettingsToUser>();
}

// Copies of a sheet object share one asset, so unloading through one copy reaches the asset that
// the others refer to.
void DataStorage::Unload() {
    if (!asset) throw sys::NullReferenceException();
    asset->Unload();
}

}  // namespace Quorvale::DataManagement
