/*
 * Declares a complete sample town as plain data: owner, level, opened junctions and the objects
 * standing in it. Buildings and decorations are held by value, so copying a profile copies its
 * whole layout.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// A built-in sample town shown like a friend's town.
class DataStorageCustomProfile : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    struct CustomProfileBuilding {
        std::string id;
        int level = 0;
        int junction = 0;
        int location = 0;  // plot index 0-3 of the junction
        friend bool operator==(const CustomProfileBuilding&, const CustomProfileBuilding&) = default;
        static void Describe(sys::TypeBuilder<CustomProfileBuilding>& t);
    };
    struct CustomProfileDecoration {
        std::string id;
        int xCoord = 0;
        int yCoord = 0;  // the grid's second coordinate
        int rotation = 0;
        friend bool operator==(const CustomProfileDecoration&, const CustomProfileDecoration&) = default;
        static void Describe(sys::TypeBuilder<CustomProfileDecoration>& t);
    };

    // A count, not an index: 3 unlocks junctions 0, 1 and 2, and 0 unlocks none.
    int unlockedJunctions = 0;  // junctions 0 .. n - 1 are unlocked
    float baseVehicleSpeed = 0.0f;
    std::string townName;
    int townLevel = 0;
    int playerId = 0;
    std::string playerName;
    bool hasGift = false;
    std::string imageReference;
    // The braces fill members in declaration order, here xCoord 14, yCoord 0 and rotation 0.
    // Reordering the struct's members would silently change the meaning of these numbers.
    std::vector<CustomProfileDecoration> customDefaultDecorations{{"mediumappletree", 14, 0, 0}};
    // One building of level 0 on plot 0 of junction 0.
    std::vector<CustomProfileBuilding> customDefaultBuildings{{"localbank", 0, 0, 0}};

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageCustomProfile>& t);
};

}  // namespace Fennmoor
