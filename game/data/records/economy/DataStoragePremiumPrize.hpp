/*
 * Describes a premium prize with a validity period, and tells whether it is over and whether it
 * should be on show. Both tests take the current time from the caller, in the same unit as the
 * stored times.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// Times are whole seconds since 1970-01-01 UTC.
class DataStoragePremiumPrize : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    std::string id;
    // While this keeps its initial 0, the lower bound in ShouldDisplay lets through any time from
    // 1970 on.
    int validFrom = 0;
    int validTo = 0;
    std::string serverId;

    // The end is exclusive: at exactly validTo the prize has expired. A prize that has not started
    // yet does not count as expired.
    bool HasExpired(int time) const { return time >= validTo; }
    // Wide arithmetic: a window from bad data cannot overflow.
    bool ShouldDisplay(int time, int window) const {
        // The window closes the display early. With validFrom 1000, validTo 2000 and window 300 it
        // shows from 1000 to 1699; with window 0 it shows until HasExpired turns true.
        return validFrom <= time && static_cast<std::int64_t>(time) < static_cast<std::int64_t>(validTo) - window;
    }

    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return id + " (" + serverId + ")"; }

    static void Describe(sys::TypeBuilder<DataStoragePremiumPrize>& t) {
        t.Named("Fennmoor.DataStoragePremiumPrize", "Fennmoor")
            .Base<Quorvale::DataManagement::MetaDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStoragePremiumPrize>);
        t.Field("id", &DataStoragePremiumPrize::id);
        t.Field("validFrom", &DataStoragePremiumPrize::validFrom).Ignore();
        t.Field("validTo", &DataStoragePremiumPrize::validTo);
        t.Field("serverId", &DataStoragePremiumPrize::serverId);
    }
};

}  // namespace Fennmoor
