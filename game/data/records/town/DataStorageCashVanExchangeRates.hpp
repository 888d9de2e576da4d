/*
 * Stores one row of the cash van's exchange table: a coin quantity threshold with its rate and
 * discount, all whole numbers that start at 0. Describe ties them to their keys and supplies the
 * row factory.
 */
#pragma once
#include <string>

#include "engine/lang/text.hpp"
#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

class DataStorageCashVanExchangeRates : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    int minimumCoinQuantity = 0;
    int exchangeRate = 0;
    int discount = 0;

    // Shows the index as passed, without the + 1 that DataStorageCityLevel adds, so index 0 reads
    // "0".
    std::string GetDisplayName(int index, const DataStorageNodeList&) const override { return sys::ToString(index); }

    static void Describe(sys::TypeBuilder<DataStorageCashVanExchangeRates>& t) {
        using N = DataStorageCashVanExchangeRates;
        t.Named("Fennmoor.DataStorageCashVanExchangeRates", "Fennmoor")
            .Base<Quorvale::DataManagement::MetaDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageCashVanExchangeRates>);
        t.Field("minimumCoinQuantity", &N::minimumCoinQuantity);
        t.Field("exchangeRate", &N::exchangeRate);
        t.Field("discount", &N::discount);
    }
};

}  // namespace Fennmoor
