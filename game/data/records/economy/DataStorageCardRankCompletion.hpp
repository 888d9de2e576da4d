/*
 * Ties a chest rank and its weight to a band of completion percentages. The row stores the band
 * and the weight without testing a percentage or drawing a rank itself; its one computed result is
 * the label. The rank type is borrowed from DataStorageCardPack, so a rank added there is
 * available here too.
 */
#pragma once
#include <string>

#include "engine/lang/text.hpp"
#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"

namespace Fennmoor {

// The weight of a chest rank within a range of completion percentages.
class DataStorageCardRankCompletion : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    int completionMinimum = 0;
    int completionMaximum = 0;
    DataStorageCardPack::Rank rank = DataStorageCardPack::Rank::Bronze;
    int chance = 0;

    std::string GetDisplayName(int, const DataStorageNodeList&) const override {
        // Bounds 25 and 50 with Silver and chance 40 read "25% - 50%: Silver @40". The chance has
        // no percent sign because it is a weight, not a share.
        return sys::ToString(completionMinimum) + "% - " + sys::ToString(completionMaximum) + "%: " +
               sys::ToString(rank) + " @" + sys::ToString(chance);
    }

    static void Describe(sys::TypeBuilder<DataStorageCardRankCompletion>& t) {
        using C = DataStorageCardRankCompletion;
        t.Named("Fennmoor.DataStorageCardRankCompletion", "Fennmoor")
            .Base<Quorvale::DataManagement::MetaDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageCardRankCompletion>);
        t.Field("completionMinimum", &C::completionMinimum);
        t.Field("completionMaximum", &C::completionMaximum);
        t.Field("rank", &C::rank).EnumAsString("", true);
        t.Field("chance", &C::chance);
    }
};

}  // namespace Fennmoor
