/*
 * Declares the per-level limits of a city and the vehicles weighted for it; the row's position,
 * not a stored field, says which level it describes, so inserting or reordering rows renumbers the
 * levels.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// Row i describes city level i (from 0).
class DataStorageCityLevel : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    struct Vehicle {
        std::string id;
        int weighting = 0;
        // Two entries are equal when both id and weighting match.
        friend bool operator==(const Vehicle&, const Vehicle&) = default;
        static void Describe(sys::TypeBuilder<Vehicle>& t);
    };

    int xpRequired = 0;
    int eventBuildingLevel = 0;
    int globalDecorationLimit = 0;
    std::vector<Vehicle> allowVehiclesWeighted;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageCityLevel>& t);
};

}  // namespace Fennmoor
