/*
 * Registers the event, guidance and meta-game record types with the engine's type system, one
 * function for each group. The functions hold no state: each hands a fixed type list to
 * sys::RegisterTypes, and RegisterGameDataTypes calls them after the town, economy and settings
 * groups. The lists are written out by hand, so a new record needs both its header included and an
 * entry in one list.
 */
#include "game/data/MetaRecordTypes.hpp"

#include "engine/lang/types.hpp"
#include "game/data/DataStorageAchievementNode.hpp"
#include "game/data/DataStorageChallengeNode.hpp"
#include "game/data/DataStorageEventChallengeNode.hpp"
#include "game/data/DataStorageEventGlobals.hpp"
#include "game/data/DataStorageEventLeaguePrize.hpp"
#include "game/data/DataStorageEventOnboarding.hpp"
#include "game/data/DataStorageEventPrize.hpp"
#include "game/data/DataStorageMissions.hpp"
#include "game/data/DataStorageMissionsTriggers.hpp"
#include "game/data/DataStorageMotd.hpp"
#include "game/data/DataStorageOnboarding.hpp"
#include "game/data/DataStorageRateGameTriggers.hpp"
#include "game/data/DataStorageSocialURL.hpp"
#include "game/data/DataStorageTip.hpp"
#include "game/data/DataStorageTowerMenu.hpp"
#include "game/data/DataStorageURL.hpp"

namespace Fennmoor::Records {

void RegisterEventRecordTypes() {
    sys::RegisterTypes<DataStorageEventGlobals, DataStorageEventPrize, DataStorageEventLeaguePrize,
                       DataStorageTowerMenu, DataStorageURL, DataStorageSocialURL>();
}

void RegisterGuidanceRecordTypes() {
    sys::RegisterTypes<DataStorageTip, DataStorageOnboarding, DataStorageEventOnboarding>();
}

// DataStorageBaseChallengeNode has no include of its own and is declared through another header
// here, so removing a challenge include can break this list.
void RegisterMetaGameRecordTypes() {
    sys::RegisterTypes<DataStorageMissions, DataStorageMissionsTriggers, DataStorageRateGameTriggers, DataStorageMotd,
                       DataStorageAchievementNode, DataStorageBaseChallengeNode, DataStorageChallengeNode,
                       DataStorageEventChallengeNode>();
}

}  // namespace Fennmoor::Records
