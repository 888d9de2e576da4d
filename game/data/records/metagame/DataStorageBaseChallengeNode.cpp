/*
 * Implements what both challenge kinds inherit: the label, which is the challenge id, and the
 * table of shared fields. The derived classes name this class as their base in their own
 * descriptions and add no fields there.
 */
#include "game/data/records/metagame/DataStorageBaseChallengeNode.hpp"

namespace Fennmoor {

std::string DataStorageBaseChallengeNode::GetDisplayName(int, const DataStorageNodeList&) const { return challengeId; }

void DataStorageBaseChallengeNode::Describe(sys::TypeBuilder<DataStorageBaseChallengeNode>& t) {
    // No Factory call here, unlike the derived classes: the destructor is pure virtual, so this
    // class cannot be instantiated.
    t.Named("Fennmoor.DataStorageBaseChallengeNode", "Fennmoor").Base<Quorvale::DataManagement::MetaDataStorageNode>();
    t.Field("challengeId", &DataStorageBaseChallengeNode::challengeId);
    t.Field("challengeName", &DataStorageBaseChallengeNode::challengeName);
    t.Field("vehicleId", &DataStorageBaseChallengeNode::vehicleId);
    t.Field("challengeDifficulty", &DataStorageBaseChallengeNode::challengeDifficulty);
    t.Field("numberOfVehiclesToPass", &DataStorageBaseChallengeNode::numberOfVehiclesToPass);
    t.Field("reward", &DataStorageBaseChallengeNode::reward);
    t.Field("minCityLevel", &DataStorageBaseChallengeNode::minCityLevel);
    t.Field("maxCityLevel", &DataStorageBaseChallengeNode::maxCityLevel);
    t.Field("buildingClass", &DataStorageBaseChallengeNode::buildingClass);
    t.Field("minBuildingLevel", &DataStorageBaseChallengeNode::minBuildingLevel);
}

}  // namespace Fennmoor
