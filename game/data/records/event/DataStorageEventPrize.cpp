/*
 * Registers an event prize, its score threshold and its nested rewards, and labels the row by its
 * id. Comparing a score with the threshold is left to the code that reads the row.
 */
#include "game/data/records/event/DataStorageEventPrize.hpp"

namespace Fennmoor {

// Reward has its own description because rewardList holds values of this type.
void DataStorageEventPrize::Reward::Describe(sys::TypeBuilder<Reward>& t) {
    t.Named("Fennmoor.DataStorageEventPrize+Reward", "Fennmoor");
    t.Field("currencyType", &Reward::currencyType);
    t.Field("amountOfCurrency", &Reward::amountOfCurrency);
}

std::string DataStorageEventPrize::GetDisplayName(int, const DataStorageNodeList&) const { return id; }

void DataStorageEventPrize::Describe(sys::TypeBuilder<DataStorageEventPrize>& t) {
    t.Named("Fennmoor.DataStorageEventPrize", "Fennmoor")
        .Base<Quorvale::Data::SharedDefaultDataStorage>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageEventPrize>);
    t.Field("id", &DataStorageEventPrize::id);
    t.Field("eventCurrencyNeeded", &DataStorageEventPrize::eventCurrencyNeeded);
    t.Field("rewardList", &DataStorageEventPrize::rewardList);
}

}  // namespace Fennmoor
