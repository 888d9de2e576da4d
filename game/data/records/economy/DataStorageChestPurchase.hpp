#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "game/common/ChestType.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// A chest sold in the store.
class DataStorageChestPurchase : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    using CardCountMap = Quorvale::Collections::Generic::Dictionary<std::string, int>;

    struct Group {
        std::string id;
        int count = 0;
        Group() = default;
        Group(std::string cardId, int cardCount) : id(std::move(cardId)), count(cardCount) {}
        friend bool operator==(const Group&, const Group&) = default;
        static void Describe(sys::TypeBuilder<Group>& t) {
            t.Named("Fennmoor.DataStorageChestPurchase+Group", "Fennmoor");
            t.Field("id", &Group::id);
            t.Field("count", &Group::count);
        }
    };

    std::string id;
    int index = 0;  // the store slot it fills
    std::string currency;
    int cost = 0;
    int minimumCityLevel = 0;
    int maximumCityLevel = 0;
    std::string probabilityGroupId;
    ChestType chestType = ChestType::None;
    std::vector<Group> groupList;

    // Content id -> count over the groups (repeated ids add up), built on first read and kept.
    const CardCountMap& CardMap() const;

    // Whether this row fills the slot for a city at that level.
    bool Check(int currentIndex, int cityLevel) const {
        return currentIndex == index && minimumCityLevel <= cityLevel && cityLevel <= maximumCityLevel;
    }

    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return id; }

    static void Describe(sys::TypeBuilder<DataStorageChestPurchase>& t);

private:
    mutable std::shared_ptr<CardCountMap> cachedCardMap;  // a cache of a read-only record
};

}  // namespace Fennmoor
