/*
 * Registers junction rows and builds their labels.
 */
#include "game/data/records/town/DataStorageJunction.hpp"

#include "engine/lang/text.hpp"

namespace Fennmoor {

std::string DataStorageJunction::GetDisplayName(int index, const DataStorageNodeList&) const {
    // Both numbers are stored from 0 and shown from 1: index 2 with cityLevel 3 gives "#3 @ City
    // Level 4". The stored cityLevel stays unchanged.
    return "#" + sys::ToString(index + 1) + " @ City Level " + sys::ToString(cityLevel + 1);
}

void DataStorageJunction::Describe(sys::TypeBuilder<DataStorageJunction>& t) {
    t.Named("Fennmoor.DataStorageJunction", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageJunction>);
    t.Field("cityLevel", &DataStorageJunction::cityLevel);
    t.Field("cityLevelBonus", &DataStorageJunction::cityLevelBonus);
}

}  // namespace Fennmoor
