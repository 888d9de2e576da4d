/*
 * Enters the event, guidance and meta-game record classes in the run-time type registry, one
 * function per group. The functions are independent of each other and only pass type lists to
 * sys::RegisterTypes. A new record class of these groups needs its header included here and its
 * name added to a list, or rows naming it in data have no registered class.
 */
#include "game/data/records/MetaRecordTypes.hpp"

#include "engine/lang/types.hpp"
#include "game/data/records/event/DataStorageEventGlobals.hpp"
#include "game/data/records/event/DataStorageEventLeaguePrize.hpp"
#include "game/data/records/event/DataStorageEventPrize.hpp"
#include "game/data/records/event/DataStorageSocialURL.hpp"
#include "game/data/records/event/DataStorageTowerMenu.hpp"
#include "game/data/records/event/DataStorageURL.hpp"
#include "game/data/records/guidance/DataStorageEventOnboarding.hpp"
#include "game/data/records/guidance/DataStorageOnboarding.hpp"
#include "game/data/records/guidance/DataStorageTip.hpp"
#include "game/data/records/metagame/DataStorageAchievementNode.hpp"
#include "game/data/records/metagame/DataStorageChallengeNode.hpp"
#include "game/data/records/metagame/DataStorageEventChallengeNode.hpp"
#include "game/data/records/metagame/DataStorageMissions.hpp"
#include "game/data/records/metagame/DataStorageMissionsTriggers.hpp"
#include "game/data/records/metagame/DataStorageMotd.hpp"
#include "game/data/records/metagame/DataStorageRateGameTriggers.hpp"

namespace Fennmoor::Records {

// Covers the event's own settings, prizes and links; event onboarding and event challenges are
// registered with the groups below.
void RegisterEventRecordTypes() {
    sys::RegisterTypes<DataStorageEventGlobals, DataStorageEventPrize, DataStorageEventLeaguePrize,
                       DataStorageTowerMenu, DataStorageURL, DataStorageSocialURL>();
}

void RegisterGuidanceRecordTypes() {
    sys::RegisterTypes<DataStorageTip, DataStorageOnboarding, DataStorageEventOnboarding>();
}

// DataStorageBaseChallengeNode is listed beside the concrete challenge classes and has no include
// of its own, so its definition arrives through another header.
void RegisterMetaGameRecordTypes() {
    sys::RegisterTypes<DataStorageMissions, DataStorageMissionsTriggers, DataStorageRateGameTriggers, DataStorageMotd,
                       DataStorageAchievementNode, DataStorageBaseChallengeNode, DataStorageChallengeNode,
                       DataStorageEventChallengeNode>();
}

}  // namespace Fennmoor::Records
