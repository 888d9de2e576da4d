/*
 * Stores the physical settings of one kind of explosion under an id. Describe registers the id and
 * the three float values with their keys, and a new record starts with no reach and no impulse.
 */
#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

class DataStorageExplosion : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    std::string explosionId;
    float radius = 0.0f;           // reach of the blast
    float force = 0.0f;            // impulse given to bodies in reach
    float upwardsModifier = 0.0f;  // upward lift of that impulse

    // Built from the id alone, so "small" reads "Explosion small"; rows sharing an id share the
    // label.
    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return "Explosion " + explosionId; }

    static void Describe(sys::TypeBuilder<DataStorageExplosion>& t) {
        t.Named("Fennmoor.DataStorageExplosion", "Fennmoor")
            .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageExplosion>);
        t.Field("explosionId", &DataStorageExplosion::explosionId);
        t.Field("radius", &DataStorageExplosion::radius);
        t.Field("force", &DataStorageExplosion::force);
        t.Field("upwardsModifier", &DataStorageExplosion::upwardsModifier);
    }
};

}  // namespace Fennmoor
