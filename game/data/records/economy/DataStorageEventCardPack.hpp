/*
 * Holds a card pack tied to an event prize through prizeId, with its chest type, city level bounds
 * and random-card group. It adds these fields to DataStorageBaseCardPack and registers them in
 * Describe.
 */
#pragma once
#include <string>

#include "game/common/ChestType.hpp"
#include "game/data/records/economy/DataStorageBaseCardPack.hpp"

namespace Fennmoor {

class DataStorageEventCardPack : public DataStorageBaseCardPack {
public:
    std::string prizeId;  // the event prize it belongs to
    ChestType chestType = ChestType::None;
    int minimumCityLevel = 0;
    int maximumCityLevel = 0;
    std::string probabilityGroupId;

    static void Describe(sys::TypeBuilder<DataStorageEventCardPack>& t) {
        using P = DataStorageEventCardPack;
        t.Named("Fennmoor.DataStorageEventCardPack", "Fennmoor")
            .Base<DataStorageBaseCardPack>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageEventCardPack>);
        t.Field("prizeId", &P::prizeId);
        // Marked Ignore, unlike the fields around it. Nothing in this class assigns chestType, so
        // it starts as None.
        t.Field("chestType", &P::chestType).Ignore();
        t.Field("minimumCityLevel", &P::minimumCityLevel);
        t.Field("maximumCityLevel", &P::maximumCityLevel);
        t.Field("probabilityGroupId", &P::probabilityGroupId);
    }
};

}  // namespace Fennmoor
