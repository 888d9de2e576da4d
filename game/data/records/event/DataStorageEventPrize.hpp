#pragma once
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "framework/data/sheets/BaseApplicationData.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// A prize won when the event score reaches eventCurrencyNeeded.
class DataStorageEventPrize : public Quorvale::Data::SharedDefaultDataStorage {
public:
    struct Reward {
        std::string currencyType;  // a currency id, a card pack or another reward id
        int amountOfCurrency = 0;
        friend bool operator==(const Reward&, const Reward&) = default;
        static void Describe(sys::TypeBuilder<Reward>& t);
    };

    std::string id;
    int eventCurrencyNeeded = 0;
    std::vector<Reward> rewardList;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageEventPrize>& t);
};

}  // namespace Fennmoor
