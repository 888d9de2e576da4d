/*
 * Declares the concrete event row, with the same members as the daily one but a type of its own,
 * so the two can be told apart.
 */
#pragma once
#include "game/data/records/metagame/DataStorageBaseChallengeNode.hpp"

namespace Fennmoor {

// The challenges of an event's sheet.
class DataStorageEventChallengeNode : public DataStorageBaseChallengeNode {
public:
    ~DataStorageEventChallengeNode() override = default;
    static void Describe(sys::TypeBuilder<DataStorageEventChallengeNode>& t) {
        // The factory must name this class; the base is abstract and could not be created.
        t.Named("Fennmoor.DataStorageEventChallengeNode", "Fennmoor")
            .Base<DataStorageBaseChallengeNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageEventChallengeNode>);
    }
};

}  // namespace Fennmoor
