/*
 * Declares a decoration's price data, size and the limits that grow with the city. GetMaximumCount
 * and UnlockLevel both read countList but from opposite ends, which makes the order of its entries
 * part of the data's meaning.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// One decoration placed on the decoration grid.
class DataStorageDecoration : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    struct Count {
        int mimimumCityLevel = 0;
        int maximumCount = 0;
        friend bool operator==(const Count&, const Count&) = default;
        static void Describe(sys::TypeBuilder<Count>& t);
    };
    struct Social {
        std::string socialUrl;
        bool needEmail = false;
        friend bool operator==(const Social&, const Social&) = default;
        static void Describe(sys::TypeBuilder<Social>& t);
    };
    struct Vehicle {
        std::string id;
        int weighting = 0;
        friend bool operator==(const Vehicle&, const Vehicle&) = default;
        static void Describe(sys::TypeBuilder<Vehicle>& t);
    };

    std::string id;  // also its currency id
    int gridSize = 0;
    std::string type;
    std::string sizeLabel;
    int legacyMaximumCount = 0;
    int levelLegacy = 0;
    std::string costType;  // "soft" or "hard"
    int baseCost = 0;
    int costIncrement = 0;
    int costPower = 0;
    // Keep entries in ascending city level. With (7, 8) placed before (0, 2), a city at level 9
    // would get 2 instead of 8.
    std::vector<Count> countList;
    std::vector<Social> socials;
    std::vector<Vehicle> allowVehiclesWeighted;

    // The last entry (in list order) whose level the city has reached wins; 0 without one.
    int GetMaximumCount(int cityLevel) const;
    // With (3, 1), (6, 4) this returns 3, and GetMaximumCount(2) is 0 to match. An empty list
    // returns 0 here too, although its maximum count is also 0.
    int UnlockLevel() const { return countList.empty() ? 0 : countList.front().mimimumCityLevel; }
    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageDecoration>& t);
};

}  // namespace Fennmoor
