#pragma once
#include <string>

#include "game/data/records/economy/DataStoragePurchase.hpp"

namespace Fennmoor {

// An in-app product; id is the store's product id.
class DataStorageIap : public DataStoragePurchase {
public:
    std::string assetId;  // picture shown in the store

    // True when the items give more than minimumRequired of the currency in all.
    bool Contains(const std::string& currencyId, int minimumRequired) const {
        long long sum = 0;
        for (const Item& item : itemList) {
            if (item.currencyId == currencyId) sum += item.amount;
        }
        return sum > minimumRequired;
    }

    static void Describe(sys::TypeBuilder<DataStorageIap>& t) {
        t.Named("Fennmoor.DataStorageIap", "Fennmoor")
            .Base<DataStoragePurchase>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageIap>);
        t.Field("assetId", &DataStorageIap::assetId).Ignore();
    }
};

}  // namespace Fennmoor
