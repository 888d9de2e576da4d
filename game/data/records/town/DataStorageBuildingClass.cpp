/*
 * Registers building classes, whose levels carry the costs, rewards, rates and times. Each nested
 * type is described separately, and the class record then registers the list that holds them. The
 * display name depends on whether that list has entries.
 */
#include "game/data/records/town/DataStorageBuildingClass.hpp"

namespace Fennmoor {

void DataStorageBuildingClass::Level::Vehicle::Describe(sys::TypeBuilder<Vehicle>& t) {
    t.Named("Fennmoor.DataStorageBuildingClass+Level+Vehicle", "Fennmoor");
    t.Field("id", &Vehicle::id);
    t.Field("weighting", &Vehicle::weighting);
}

void DataStorageBuildingClass::Level::Describe(sys::TypeBuilder<Level>& t) {
    t.Named("Fennmoor.DataStorageBuildingClass+Level", "Fennmoor");
    t.Field("cost", &Level::cost);
    t.Field("cardCost", &Level::cardCost);
    t.Field("xpReward", &Level::xpReward);
    t.Field("capacity", &Level::capacity);
    t.Field("productionRate", &Level::productionRate);
    t.Field("constructionTime", &Level::constructionTime);
    t.Field("rebuildTime", &Level::rebuildTime);
    // Although marked Ignore(), this list still takes part in the defaulted operator== of Level.
    t.Field("allowVehiclesWeighted", &Level::allowVehiclesWeighted).Ignore();
}

std::string DataStorageBuildingClass::GetDisplayName(int, const DataStorageNodeList&) const {
    // A class without levels, for which MaximumLevel() is -1, gets a suffix: "shop" reads "shop
    // hidden". One level is enough for plain "shop".
    return levelList.empty() ? id + " hidden" : id;
}

void DataStorageBuildingClass::Describe(sys::TypeBuilder<DataStorageBuildingClass>& t) {
    t.Named("Fennmoor.DataStorageBuildingClass", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageBuildingClass>);
    t.Field("id", &DataStorageBuildingClass::id);
    t.Field("levelList", &DataStorageBuildingClass::levelList);
}

}  // namespace Fennmoor
