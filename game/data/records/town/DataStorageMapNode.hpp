/*
 * Stores the shortest and longest wait between ambient vehicles on the map. Both bounds are
 * registered by Describe, and the record's label is its storage identifier.
 */
#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// Spawn-interval bounds (seconds) of the map's ambient traffic; the map does not read them.
class DataStorageMapNode : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    // Neither bound is checked against the other here, so the data must keep this one at or below
    // vehicleMaxSpawnTime.
    float vehicleMinSpawnTime = 0.0f;
    float vehicleMaxSpawnTime = 0.0f;

    std::string StorageIdentifier() const override { return "Map Data"; }
    // Follows StorageIdentifier, so the two cannot drift apart.
    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return StorageIdentifier(); }

    static void Describe(sys::TypeBuilder<DataStorageMapNode>& t) {
        t.Named("Fennmoor.DataStorageMapNode", "Fennmoor")
            .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageMapNode>);
        t.Field("vehicleMinSpawnTime", &DataStorageMapNode::vehicleMinSpawnTime);
        t.Field("vehicleMaxSpawnTime", &DataStorageMapNode::vehicleMaxSpawnTime);
    }
};

}  // namespace Fennmoor
