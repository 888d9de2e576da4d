#pragma once
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "game/data/records/Rarity.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// One building type.
class DataStorageBuilding : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    struct Level {
        struct Vehicle {
            std::string id;
            int weighting = 0;
            friend bool operator==(const Vehicle&, const Vehicle&) = default;
            static void Describe(sys::TypeBuilder<Vehicle>& t);
        };
        int todoDelme = 0;
        std::vector<Vehicle> allowVehiclesWeighted;
        friend bool operator==(const Level&, const Level&) = default;
        static void Describe(sys::TypeBuilder<Level>& t);
    };

    struct Resource {
        std::string id;
        int minimumBuildingLevel = 0;
        int duration = 0;     // production time, seconds
        int cost = 0;         // soft currency to start it
        std::string rewardType;
        int reward = 0;
        friend bool operator==(const Resource&, const Resource&) = default;
        static void Describe(sys::TypeBuilder<Resource>& t);
    };

    std::string id;  // also the currency id of the building's cards
    std::string buildingClass;
    std::string affinityClass;
    Rarity cardRarity = Rarity::Common;
    int cardTier = 0;  // city level (from 0) from which its card is available
    std::string buildingSize;
    // Building ids, or affinity classes standing for every building of that class.
    std::vector<std::string> affinityList;
    std::vector<int> artworkLevel;  // index = building level
    std::vector<Level> levelList;
    std::vector<Resource> resourceList;

    std::string LocalisationId() const { return Records::FormatLocalisationKey("buildings_" + id); }
    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageBuilding>& t);
};

}  // namespace Fennmoor
