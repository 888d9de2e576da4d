#pragma once
#include <string>
#include <vector>

#include "engine/lang/maths.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/lang/types.hpp"
#include "framework/data/sheets/BaseApplicationData.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// A league prize tier: it goes to the places up to and including winningRanks. Rows come in
// ascending winningRanks, so a place's prize is the first row that reaches it.
class DataStorageEventLeaguePrize : public Quorvale::Data::SharedDefaultDataStorage {
public:
    struct Reward {
        std::string currencyType;
        int amountOfCurrency = 0;
        friend bool operator==(const Reward&, const Reward&) = default;
        static void Describe(sys::TypeBuilder<Reward>& t);
    };

    std::string id;
    int winningRanks = 0;
    sys::Color BackingColor{};  // behind this tier in the league list
    std::vector<Reward> rewardList;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageEventLeaguePrize>& t);
};

}  // namespace Fennmoor
