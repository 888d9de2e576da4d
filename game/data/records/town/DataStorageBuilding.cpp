/*
 * Registers building records and their nested level, vehicle and resource rows with the type
 * builder, tying key strings to members. The record itself gets a base type and a row factory,
 * while the nested structs get just a name and fields and live by value inside the record's
 * vectors. The building's id doubles as its display name.
 */
#include "game/data/records/town/DataStorageBuilding.hpp"

namespace Fennmoor {

// DataStorageBuildingClass nests a struct of the same shape, so the enclosing names in the string
// are what tells the two registrations apart.
void DataStorageBuilding::Level::Vehicle::Describe(sys::TypeBuilder<Vehicle>& t) {
    t.Named("Fennmoor.DataStorageBuilding+Level+Vehicle", "Fennmoor");
    t.Field("id", &Vehicle::id);
    t.Field("weighting", &Vehicle::weighting);
}

void DataStorageBuilding::Level::Describe(sys::TypeBuilder<Level>& t) {
    t.Named("Fennmoor.DataStorageBuilding+Level", "Fennmoor");
    // Both fields of Level carry Ignore(). Costs, capacity and times per level are registered by
    // DataStorageBuildingClass::Level instead.
    t.Field("todoDelme", &Level::todoDelme).Ignore();
    t.Field("allowVehiclesWeighted", &Level::allowVehiclesWeighted).Ignore();
}

void DataStorageBuilding::Resource::Describe(sys::TypeBuilder<Resource>& t) {
    t.Named("Fennmoor.DataStorageBuilding+Resource", "Fennmoor");
    t.Field("id", &Resource::id);
    t.Field("minimumBuildingLevel", &Resource::minimumBuildingLevel);
    t.Field("duration", &Resource::duration);
    t.Field("cost", &Resource::cost);
    t.Field("rewardType", &Resource::rewardType);
    t.Field("reward", &Resource::reward);
}

std::string DataStorageBuilding::GetDisplayName(int, const DataStorageNodeList&) const { return id; }

void DataStorageBuilding::Describe(sys::TypeBuilder<DataStorageBuilding>& t) {
    t.Named("Fennmoor.DataStorageBuilding", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageBuilding>);
    t.Field("id", &DataStorageBuilding::id);
    t.Field("buildingClass", &DataStorageBuilding::buildingClass);
    t.Field("affinityClass", &DataStorageBuilding::affinityClass);
    // Rarity is an enum, and this is the one field here that asks for the string form.
    t.Field("cardRarity", &DataStorageBuilding::cardRarity).EnumAsString("", true);
    t.Field("cardTier", &DataStorageBuilding::cardTier);
    t.Field("buildingSize", &DataStorageBuilding::buildingSize);
    t.Field("affinityList", &DataStorageBuilding::affinityList);
    t.Field("artworkLevel", &DataStorageBuilding::artworkLevel);
    t.Field("levelList", &DataStorageBuilding::levelList);
    t.Field("resourceList", &DataStorageBuilding::resourceList);
}

}  // namespace Fennmoor
