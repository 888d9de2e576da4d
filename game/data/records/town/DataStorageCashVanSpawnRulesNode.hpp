/*
 * Stores the percentages that govern when a cash van appears and where it turns back. The values
 * form two min/max pairs and one chance, registered together by Describe.
 */
#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

class DataStorageCashVanSpawnRulesNode : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    // Nothing in this class orders or clamps the pairs, so the data must keep each minimum at or
    // below its maximum.
    int minPotPercentage = 0;
    int maxPotPercentage = 0;
    int spawnChancePercentage = 0;
    // The van's return point, drawn from minimum inclusive to maximum exclusive, in percent of progress.
    int minimumScorePercentage = 0;
    // With 20 and 80 the van may return at 20 but not at 80; equal bounds leave no value to draw.
    int maximumScorePercentage = 0;

    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return "Cash Track Spawn Rules"; }

    static void Describe(sys::TypeBuilder<DataStorageCashVanSpawnRulesNode>& t) {
        using N = DataStorageCashVanSpawnRulesNode;
        t.Named("Fennmoor.DataStorageCashVanSpawnRulesNode", "Fennmoor")
            .Base<Quorvale::DataManagement::MetaDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageCashVanSpawnRulesNode>);
        t.Field("minPotPercentage", &N::minPotPercentage);
        t.Field("maxPotPercentage", &N::maxPotPercentage);
        t.Field("spawnChancePercentage", &N::spawnChancePercentage);
        t.Field("minimumScorePercentage", &N::minimumScorePercentage);
        t.Field("maximumScorePercentage", &N::maximumScorePercentage);
    }
};

}  // namespace Fennmoor
