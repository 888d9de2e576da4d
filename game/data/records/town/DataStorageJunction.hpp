#pragma once
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// Row i describes junction i (from 0).
class DataStorageJunction : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    int cityLevel = 0;  // city level (from 0) at which it can be unlocked
    // Index = the player's city level: percentage added to capacity and production of its buildings.
    std::vector<int> cityLevelBonus;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageJunction>& t);
};

}  // namespace Fennmoor
