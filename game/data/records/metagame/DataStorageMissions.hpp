#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// One of the mayor's missions; its conditions are DataStorageMissionsTriggers rows.
class DataStorageMissions : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    std::string missionId;
    std::string rewardType;  // currency id of the reward
    int rewardAmount = 0;
    std::string nextMissionId;  // follows once this one is claimed

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageMissions>& t);
};

}  // namespace Fennmoor
