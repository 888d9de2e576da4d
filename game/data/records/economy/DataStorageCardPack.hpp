/*
 * Holds one card pack row: the draw weight and rank of the pack, how long its chest takes to open,
 * the city levels set for it and the group that supplies its random cards. The class is plain data
 * on top of DataStorageBaseCardPack, and Describe registers its fields and row factory with the
 * type system.
 */
#pragma once
#include <string>

#include "engine/lang/enum.hpp"
#include "game/data/records/economy/DataStorageBaseCardPack.hpp"

namespace Fennmoor {

class DataStorageCardPack : public DataStorageBaseCardPack {
public:
    // The SYS_ENUM list below repeats these names, so keep the two in step when a rank is added.
    // DataStorageCardRankCompletion uses this same enum.
    enum class Rank { Bronze = 0, Silver = 1, Gold = 2, Friend = 3, Retention = 4 };

    int chance = 0;         // weight when a pack is drawn
    int secondsToOpen = 0;  // opening time of a chest of this pack
    int minimumCityLevel = 0;
    int maximumCityLevel = 0;
    Rank rank = Rank::Bronze;
    std::string probabilityGroupId;  // the random-rarity rows for its random cards

    static void Describe(sys::TypeBuilder<DataStorageCardPack>& t);
};

}  // namespace Fennmoor

// Stands outside the namespace, hence the full qualification. It follows the class that declares
// Rank and precedes the body of Describe, which binds a field of that type.
SYS_ENUM(Fennmoor::DataStorageCardPack::Rank, "Fennmoor.DataStorageCardPack+Rank", Bronze, Silver, Gold, Friend,
         Retention)

inline void Fennmoor::DataStorageCardPack::Describe(sys::TypeBuilder<DataStorageCardPack>& t) {
    t.Named("Fennmoor.DataStorageCardPack", "Fennmoor")
        .Base<DataStorageBaseCardPack>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageCardPack>);
    t.Field("chance", &DataStorageCardPack::chance);
    t.Field("secondsToOpen", &DataStorageCardPack::secondsToOpen);
    t.Field("minimumCityLevel", &DataStorageCardPack::minimumCityLevel);
    t.Field("maximumCityLevel", &DataStorageCardPack::maximumCityLevel);
    t.Field("rank", &DataStorageCardPack::rank).EnumAsString("", true);
    t.Field("probabilityGroupId", &DataStorageCardPack::probabilityGroupId);
}
