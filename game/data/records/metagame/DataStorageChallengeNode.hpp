/*
 * Declares the concrete daily row on top of the shared challenge record; it differs from the event
 * row by type and registered name, not by data.
 */
#pragma once
#include "game/data/records/metagame/DataStorageBaseChallengeNode.hpp"

namespace Fennmoor {

// The daily challenges.
class DataStorageChallengeNode : public DataStorageBaseChallengeNode {
public:
    ~DataStorageChallengeNode() override = default;
    static void Describe(sys::TypeBuilder<DataStorageChallengeNode>& t) {
        // No Field calls follow, since the base named here describes the columns.
        t.Named("Fennmoor.DataStorageChallengeNode", "Fennmoor")
            .Base<DataStorageBaseChallengeNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageChallengeNode>);
    }
};

}  // namespace Fennmoor
