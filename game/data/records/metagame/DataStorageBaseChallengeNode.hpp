#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// What the daily and the event challenges share: pass a number of vehicles of one kind.
class DataStorageBaseChallengeNode : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    std::string challengeId;
    std::string challengeName;
    std::string vehicleId;        // the vehicle whose passes count
    int challengeDifficulty = 0;  // 1 to 3
    int numberOfVehiclesToPass = 0;
    int reward = 0;
    int minCityLevel = 0;
    int maxCityLevel = 0;
    std::string buildingClass;  // a building of this class must be built
    int minBuildingLevel = 0;   // and be above this level

    // Only the daily and the event challenges are rows.
    ~DataStorageBaseChallengeNode() override = 0;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageBaseChallengeNode>& t);
};

inline DataStorageBaseChallengeNode::~DataStorageBaseChallengeNode() = default;

}  // namespace Fennmoor
