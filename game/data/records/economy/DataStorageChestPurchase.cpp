/*
 * Counts the cards a store chest holds by content id and registers the chest's fields. The map is
 * derived from groupList on the first call of CardMap and kept in the record, so groupList has to
 * be complete before that call.
 */
#include "game/data/records/economy/DataStorageChestPurchase.hpp"

#include <cstdint>

namespace Fennmoor {

// Groups (a, 2), (b, 1), (a, 3) give a = 5 and b = 1; an empty list gives an empty map. The
// reference points into the map held by the record. Copying a record copies the pointer to the
// map, not the map.
const DataStorageChestPurchase::CardCountMap& DataStorageChestPurchase::CardMap() const {
    if (!cachedCardMap) {
        auto map = std::make_shared<CardCountMap>();
        for (const Group& group : groupList) {
            int current = 0;
            // Add raises an error on a key that is already there, so a repeated id goes through
            // SetItem instead.
            if (map->TryGetValue(group.id, current)) {
                // Wide, so that bad data cannot overflow.
                map->SetItem(group.id, static_cast<int>(static_cast<std::int64_t>(current) + group.count));
            } else {
                map->Add(group.id, group.count);
            }
        }
        // Stored last, so an exception while the map is being built leaves the cache empty and the
        // next call starts again.
        cachedCardMap = std::move(map);
    }
    return *cachedCardMap;
}

void DataStorageChestPurchase::Describe(sys::TypeBuilder<DataStorageChestPurchase>& t) {
    using C = DataStorageChestPurchase;
    t.Named("Fennmoor.DataStorageChestPurchase", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageChestPurchase>);
    t.Field("id", &C::id);
    t.Field("index", &C::index);
    t.Field("currency", &C::currency);
    t.Field("cost", &C::cost);
    // Registered under a shorter name than the member's; the same holds for the maximum.
    t.Field("minimumCityLevel", &C::minimumCityLevel).Name("minCityLevel");
    t.Field("maximumCityLevel", &C::maximumCityLevel).Name("maxCityLevel");
    t.Field("probabilityGroupId", &C::probabilityGroupId);
    t.Field("chestType", &C::chestType).Ignore();
    t.Field("groupList", &C::groupList);
}

}  // namespace Fennmoor
