#pragma once
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// The levels of a class of buildings: row i is building level i.
class DataStorageBuildingClass : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    struct Level {
        struct Vehicle {
            std::string id;
            int weighting = 0;
            friend bool operator==(const Vehicle&, const Vehicle&) = default;
            static void Describe(sys::TypeBuilder<Vehicle>& t);
        };
        int cost = 0;
        int cardCost = 0;
        int xpReward = 0;
        int capacity = 0;
        int productionRate = 0;
        int constructionTime = 0;
        int rebuildTime = 0;
        std::vector<Vehicle> allowVehiclesWeighted;
        friend bool operator==(const Level&, const Level&) = default;
        static void Describe(sys::TypeBuilder<Level>& t);
    };

    std::string id;
    std::vector<Level> levelList;

    // The highest level counting from 0; -1 for a class without levels.
    int MaximumLevel() const { return static_cast<int>(levelList.size()) - 1; }
    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageBuildingClass>& t);
};

}  // namespace Fennmoor
