/*
 * Extends the base level experiment with a multiplier and shows both in the row's label.
 */
#pragma once
#include <string>

#include "engine/lang/text.hpp"
#include "game/data/records/economy/DataStorageBaseLevelExperiment.hpp"

namespace Fennmoor {

class DataStorageLevelExperiment : public DataStorageBaseLevelExperiment {
public:
    // Starts at 0, not at a neutral 1.
    float multiplier = 0.0f;

    std::string GetDisplayName(int, const DataStorageNodeList&) const override {
        // Two decimals are for display alone: 1.5 reads "1.50", while the field keeps its full
        // value.
        return value + " x " + sys::Format("{0:F2}", multiplier);
    }

    static void Describe(sys::TypeBuilder<DataStorageLevelExperiment>& t) {
        t.Named("Fennmoor.DataStorageLevelExperiment", "Fennmoor")
            .Base<DataStorageBaseLevelExperiment>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageLevelExperiment>);
        t.Field("multiplier", &DataStorageLevelExperiment::multiplier);
    }
};

}  // namespace Fennmoor
