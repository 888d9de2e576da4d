// The game's per-area localisation rows: they read from localisation sheets only.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/execution/KilnScriptableObject.hpp"
#include "framework/data/localisation/LocalisationDataStorage.hpp"
#include "framework/data/sheets/DataStorage.hpp"
#include "framework/data/sheets/MetaDataStorage.hpp"
#include "game/data/localisation/LocalisationDataStorageAreas.hpp"

namespace Fennmoor {
namespace {

// Feeds one sheet to two kinds of storage asset: the localisation asset takes both area rows,
// while the metadata asset refuses the same sheet with a FormatException. The row types are
// registered after the runtime reset and before any sheet is read.
TEST(LocalisationAreasTest, TheAreaClassesAreLocalisationRowsOnly) {
    engine::Runtime::Reset();
    Quorvale::DataManagement::RegisterDataSheetTypes();
    RegisterLocalisationAreaTypes();
    const nlohmann::ordered_json sheet = {
        {"mapEntryList",
         {{{"key", "Fennmoor.LocalisationDataStorageBuilding"},
           {"value",
            {{{"key", "loc_buildings_bakery"},
              {"localisationList", {{{"language", "en-GB"}, {"translation", "Bakery"}}}}}}}},
          {{"key", "LocalisationDataStorageVehicle"},
           {"value",
            {{{"key", "loc_vehicles_van"},
              {"localisationList", {{{"language", "en-GB"}, {"translation", "Van"}}}}}}}}}}};
    auto asset =
        Quorvale::KilnScriptableObject::CreateInstance<Quorvale::DataManagement::LocalisationDataStorageAsset>();
    asset->ReadSheet(sheet, "areas");
    // The vehicle class sits in the global namespace, hence the leading colons here and the bare
    // key in the sheet; the building class sits in Fennmoor and its key carries that prefix.
    EXPECT_EQ(asset->GetSpecificDataStorage<::LocalisationDataStorageVehicle>().at(0)->key, "loc_vehicles_van");
    EXPECT_STREQ(Fennmoor::LocalisationDataStorageBuilding::SheetName, "Buildings");
    // The identifier comes back without the namespace, although the sheet key was written with it.
    EXPECT_EQ(asset->GetSpecificDataStorage<Fennmoor::LocalisationDataStorageBuilding>().at(0)->StorageIdentifier(),
              "LocalisationDataStorageBuilding");

    auto meta = Quorvale::KilnScriptableObject::CreateInstance<Quorvale::DataManagement::MetaDataStorageAsset>();
    EXPECT_THROW(meta->ReadSheet(sheet, "areas"), sys::FormatException);
    engine::Runtime::Reset();
}

}  // namespace
}  // namespace Fennmoor
