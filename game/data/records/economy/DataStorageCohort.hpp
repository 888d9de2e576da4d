/*
 * Adds a cohort name to an experiment variant row and uses that name as the row's label. The
 * variant itself is held and registered by DataStorageVariant.
 */
#pragma once
#include <string>

#include "game/data/records/economy/DataStorageVariant.hpp"

namespace Fennmoor {

class DataStorageCohort : public DataStorageVariant {
public:
    std::string animal;  // the cohort's name

    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return animal; }

    static void Describe(sys::TypeBuilder<DataStorageCohort>& t) {
        t.Named("Fennmoor.DataStorageCohort", "Fennmoor")
            .Base<DataStorageVariant>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageCohort>);
        // The inherited variant field is not repeated here; naming the base above links the two
        // descriptions.
        t.Field("animal", &DataStorageCohort::animal);
    }
};

}  // namespace Fennmoor
