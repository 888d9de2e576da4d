/*
 * Holds the price step and card limit for one card rarity, and builds a short label from the three
 * values. Describe registers the fields and the row factory under the type's name.
 */
#pragma once
#include <string>

#include "engine/lang/text.hpp"
#include "engine/lang/types.hpp"
#include "game/data/records/Rarity.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// Daily-card prices of one rarity: the k-th card bought costs k x increment, up to maximum cards.
class DataStorageCardPurchase : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    Rarity cardRarity = Rarity::Common;
    int increment = 0;
    int maximum = 0;

    std::string GetDisplayName(int, const DataStorageNodeList&) const override {
        // With increment 5 and maximum 40 the label is the rarity's text followed by " ++5 => 40".
        return sys::ToString(cardRarity) + " ++" + sys::ToString(increment) + " => " + sys::ToString(maximum);
    }

    static void Describe(sys::TypeBuilder<DataStorageCardPurchase>& t) {
        t.Named("Fennmoor.DataStorageCardPurchase", "Fennmoor")
            .Base<Quorvale::DataManagement::MetaDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageCardPurchase>);
        // The string is the registered name and is separate from the member name: renaming the C++
        // member alone leaves the registered name as it was.
        t.Field("cardRarity", &DataStorageCardPurchase::cardRarity).EnumAsString("", true);
        t.Field("increment", &DataStorageCardPurchase::increment);
        t.Field("maximum", &DataStorageCardPurchase::maximum);
    }
};

}  // namespace Fennmoor
