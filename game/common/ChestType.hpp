#pragma once
// The kinds of chest. Purchase and card-pack records name them; the data manager turns a chest's
// pack into its kind and names this type as DataManager::ChestType.
#include "engine/lang/enum.hpp"

namespace Fennmoor {

enum class ChestType {
    None = 0,
    Wood = 1,
    Bronze = 2,
    Silver = 3,
    Gold = 4,
    Giant = 5,
    Facebook = 6,
    EventSmall = 7,
    EventMedium = 8,
    EventLarge = 9,
    Epic = 10,
    GiantEpic = 11,
    Offer = 12,
};

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::ChestType, "Fennmoor.DataManager+ChestType", None, Wood, Bronze, Silver, Gold, Giant, Facebook,
         EventSmall, EventMedium, EventLarge, Epic, GiantEpic, Offer)
