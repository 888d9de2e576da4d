/*
 * Registers a league prize tier and its nested rewards with the type system, and labels the row by
 * its id. The rewards form a list, so one tier can give several currencies.
 */
#include "game/data/records/event/DataStorageEventLeaguePrize.hpp"

namespace Fennmoor {

void DataStorageEventLeaguePrize::Reward::Describe(sys::TypeBuilder<Reward>& t) {
    // The outer class is part of the name, which keeps this Reward apart from the one in
    // DataStorageEventPrize.
    t.Named("Fennmoor.DataStorageEventLeaguePrize+Reward", "Fennmoor");
    t.Field("currencyType", &Reward::currencyType);
    t.Field("amountOfCurrency", &Reward::amountOfCurrency);
}

std::string DataStorageEventLeaguePrize::GetDisplayName(int, const DataStorageNodeList&) const { return id; }

void DataStorageEventLeaguePrize::Describe(sys::TypeBuilder<DataStorageEventLeaguePrize>& t) {
    t.Named("Fennmoor.DataStorageEventLeaguePrize", "Fennmoor")
        .Base<Quorvale::Data::SharedDefaultDataStorage>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageEventLeaguePrize>);
    t.Field("id", &DataStorageEventLeaguePrize::id);
    t.Field("winningRanks", &DataStorageEventLeaguePrize::winningRanks);
    // Marked Ignore, unlike the other fields; the member starts out value-initialised.
    t.Field("BackingColor", &DataStorageEventLeaguePrize::BackingColor).Ignore();
    t.Field("rewardList", &DataStorageEventLeaguePrize::rewardList);
}

}  // namespace Fennmoor
