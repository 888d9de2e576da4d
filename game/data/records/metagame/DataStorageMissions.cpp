/*
 * Labels a mission row by its id and registers its reward and its successor under their field
 * names.
 */
#include "game/data/records/metagame/DataStorageMissions.hpp"

namespace Fennmoor {

std::string DataStorageMissions::GetDisplayName(int, const DataStorageNodeList&) const { return missionId; }

void DataStorageMissions::Describe(sys::TypeBuilder<DataStorageMissions>& t) {
    t.Named("Fennmoor.DataStorageMissions", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageMissions>);
    t.Field("missionId", &DataStorageMissions::missionId);
    t.Field("rewardType", &DataStorageMissions::rewardType);
    t.Field("rewardAmount", &DataStorageMissions::rewardAmount);
    // Refers to another mission by id, not by pointer; it is empty by default and is not checked
    // here.
    t.Field("nextMissionId", &DataStorageMissions::nextMissionId);
}

}  // namespace Fennmoor
