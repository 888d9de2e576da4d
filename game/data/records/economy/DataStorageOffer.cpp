/*
 * Totals an offer's hard and soft currency rewards and registers the offer's fields. Both getters
 * go through SumOf and keep the answer in the record, so rewardItemList must be filled before
 * either is first called.
 */
#include "game/data/records/economy/DataStorageOffer.hpp"

#include <cstdint>

namespace Fennmoor {

// Repeated entries add up: hard 50, soft 1000, hard 25 gives 75 for "hard". An id that is not in
// the list gives 0.
int DataStorageOffer::SumOf(const std::string& itemId) const {
    std::int64_t sum = 0;  // wide, so that bad data cannot overflow
    for (const ItemGroup& item : rewardItemList) {
        if (item.itemId == itemId) sum += item.quantity;
    }
    return static_cast<int>(sum);
}

int DataStorageOffer::RewardHard() const {
    // The optional tells a stored total of 0 from one not worked out yet, so an offer without hard
    // currency is scanned once as well.
    if (!cachedRewardHard) cachedRewardHard = SumOf("hard");
    return *cachedRewardHard;
}

int DataStorageOffer::RewardSoft() const {
    if (!cachedRewardSoft) cachedRewardSoft = SumOf("soft");
    return *cachedRewardSoft;
}

void DataStorageOffer::Describe(sys::TypeBuilder<DataStorageOffer>& t) {
    using O = DataStorageOffer;
    t.Named("Fennmoor.DataStorageOffer", "Fennmoor")
        .Base<DataStorageVariant>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageOffer>);
    t.Field("id", &O::id);
    t.Field("oneTime", &O::oneTime);
    t.Field("minimumCityLevel", &O::minimumCityLevel);
    t.Field("maximumCityLevel", &O::maximumCityLevel);
    t.Field("iap", &O::iap);
    t.Field("costCurrency", &O::costCurrency);
    t.Field("costAmount", &O::costAmount);
    t.Field("rewardCardPack", &O::rewardCardPack);
    t.Field("rewardItemGroup", &O::rewardItemGroup).Ignore();
    t.Field("duration", &O::duration);
    // The source for both totals here and for the header's decoration map.
    t.Field("rewardItemList", &O::rewardItemList);
    t.Field("cardPackGroupList", &O::cardPackGroupList);
}

}  // namespace Fennmoor
