/*
 * Extends the base level experiment with a percentage and shows both in the row's label.
 */
#pragma once
#include <string>

#include "engine/lang/text.hpp"
#include "game/data/records/economy/DataStorageBaseLevelExperiment.hpp"

namespace Fennmoor {

class DataStorageEventLevelExperiment : public DataStorageBaseLevelExperiment {
public:
    int percentage = 0;

    std::string GetDisplayName(int, const DataStorageNodeList&) const override {
        // The inherited value comes first: "B" with percentage 25 reads "B @ 25%". The number is
        // printed as stored, without scaling or a range check.
        return value + " @ " + sys::ToString(percentage) + "%";
    }

    static void Describe(sys::TypeBuilder<DataStorageEventLevelExperiment>& t) {
        t.Named("Fennmoor.DataStorageEventLevelExperiment", "Fennmoor")
            .Base<DataStorageBaseLevelExperiment>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageEventLevelExperiment>);
        t.Field("percentage", &DataStorageEventLevelExperiment::percentage);
    }
};

}  // namespace Fennmoor
