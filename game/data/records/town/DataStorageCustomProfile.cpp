/*
 * Registers the sample town: its general values, then the lists of decorations and buildings
 * placed in it. The two nested types have their own Describe and no row factory, as they are
 * elements of the record's lists. The main Describe adds the base type and the factory that makes
 * whole records.
 */
#include "game/data/records/town/DataStorageCustomProfile.hpp"

namespace Fennmoor {

void DataStorageCustomProfile::CustomProfileBuilding::Describe(sys::TypeBuilder<CustomProfileBuilding>& t) {
    t.Named("Fennmoor.DataStorageCustomProfile+CustomProfileBuilding", "Fennmoor");
    t.Field("id", &CustomProfileBuilding::id);
    t.Field("level", &CustomProfileBuilding::level);
    t.Field("junction", &CustomProfileBuilding::junction);
    // A building is placed by junction and plot index, whereas a decoration uses grid coordinates
    // and a rotation, so the two element types are not interchangeable.
    t.Field("location", &CustomProfileBuilding::location);
}

void DataStorageCustomProfile::CustomProfileDecoration::Describe(sys::TypeBuilder<CustomProfileDecoration>& t) {
    t.Named("Fennmoor.DataStorageCustomProfile+CustomProfileDecoration", "Fennmoor");
    t.Field("id", &CustomProfileDecoration::id);
    t.Field("xCoord", &CustomProfileDecoration::xCoord);
    t.Field("yCoord", &CustomProfileDecoration::yCoord);
    t.Field("rotation", &CustomProfileDecoration::rotation);
}

// The label is fixed and uses neither townName nor playerName, so several profiles look alike by
// display name.
std::string DataStorageCustomProfile::GetDisplayName(int, const DataStorageNodeList&) const { return "Custom Profile"; }

void DataStorageCustomProfile::Describe(sys::TypeBuilder<DataStorageCustomProfile>& t) {
    t.Named("Fennmoor.DataStorageCustomProfile", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageCustomProfile>);
    t.Field("unlockedJunctions", &DataStorageCustomProfile::unlockedJunctions);
    t.Field("baseVehicleSpeed", &DataStorageCustomProfile::baseVehicleSpeed);
    t.Field("townName", &DataStorageCustomProfile::townName);
    t.Field("townLevel", &DataStorageCustomProfile::townLevel);
    t.Field("playerId", &DataStorageCustomProfile::playerId);
    t.Field("playerName", &DataStorageCustomProfile::playerName);
    t.Field("hasGift", &DataStorageCustomProfile::hasGift);
    t.Field("imageReference", &DataStorageCustomProfile::imageReference);
    // A newly constructed record already has one entry in this list and one in
    // customDefaultBuildings, so neither starts out empty.
    t.Field("customDefaultDecorations", &DataStorageCustomProfile::customDefaultDecorations);
    t.Field("customDefaultBuildings", &DataStorageCustomProfile::customDefaultBuildings);
}

}  // namespace Fennmoor
