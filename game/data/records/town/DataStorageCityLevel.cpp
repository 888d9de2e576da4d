/*
 * Registers city level rows and their weighted vehicle entries, and builds the label that
 * identifies a row by level and required experience.
 */
#include "game/data/records/town/DataStorageCityLevel.hpp"

#include "engine/lang/text.hpp"

namespace Fennmoor {

void DataStorageCityLevel::Vehicle::Describe(sys::TypeBuilder<Vehicle>& t) {
    t.Named("Fennmoor.DataStorageCityLevel+Vehicle", "Fennmoor");
    t.Field("id", &Vehicle::id);
    t.Field("weighting", &Vehicle::weighting);
}

std::string DataStorageCityLevel::GetDisplayName(int index, const DataStorageNodeList&) const {
    // Rows count from 0 but the label counts from 1: index 4 with xpRequired 1200 gives "5 @ XP
    // 1200".
    return sys::ToString(index + 1) + " @ XP " + sys::ToString(xpRequired);
}

void DataStorageCityLevel::Describe(sys::TypeBuilder<DataStorageCityLevel>& t) {
    t.Named("Fennmoor.DataStorageCityLevel", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageCityLevel>);
    t.Field("xpRequired", &DataStorageCityLevel::xpRequired);
    t.Field("eventBuildingLevel", &DataStorageCityLevel::eventBuildingLevel);
    t.Field("globalDecorationLimit", &DataStorageCityLevel::globalDecorationLimit);
    // Unlike the three numeric fields, this list is marked Ignore(), though it stays an ordinary
    // member that code can fill.
    t.Field("allowVehiclesWeighted", &DataStorageCityLevel::allowVehiclesWeighted).Ignore();
}

}  // namespace Fennmoor
