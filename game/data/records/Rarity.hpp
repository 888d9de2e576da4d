/*
 * Declares the three rarities and registers their names; a new value must join both lists.
 */
#pragma once
#include "engine/lang/enum.hpp"

namespace Fennmoor {
namespace DataStorage {

enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

}  // namespace DataStorage

using DataStorage::Rarity;

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::DataStorage::Rarity, "Fennmoor.DataStorage.Rarity", Common, Rare, Epic)
