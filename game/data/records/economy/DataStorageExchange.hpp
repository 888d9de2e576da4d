/*
 * Adds a price, as a currency id and an amount, to a purchase. What the buyer receives, the row's
 * id and its label come from DataStoragePurchase.
 */
#pragma once
#include <string>

#include "game/data/records/economy/DataStoragePurchase.hpp"

namespace Fennmoor {

class DataStorageExchange : public DataStoragePurchase {
public:
    std::string costCurrencyId;
    int costAmount = 0;

    static void Describe(sys::TypeBuilder<DataStorageExchange>& t) {
        t.Named("Fennmoor.DataStorageExchange", "Fennmoor")
            .Base<DataStoragePurchase>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageExchange>);
        t.Field("costCurrencyId", &DataStorageExchange::costCurrencyId);
        t.Field("costAmount", &DataStorageExchange::costAmount);
    }
};

}  // namespace Fennmoor
