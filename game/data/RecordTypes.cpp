/*
 * Registers the town, economy and settings record types with the engine's type system, each group
 * in one sys::RegisterTypes call over a fixed list. RegisterGameDataTypes runs these three first,
 * before the event, guidance and meta-game groups. Nothing is collected automatically: a header
 * included without an entry in a list is not passed on by these functions.
 */
#include "game/data/RecordTypes.hpp"

#include "engine/lang/types.hpp"
#include "game/data/DataStorageAdvertPlatform.hpp"
#include "game/data/DataStorageBuilding.hpp"
#include "game/data/DataStorageBuildingClass.hpp"
#include "game/data/DataStorageCardPack.hpp"
#include "game/data/DataStorageCardPurchase.hpp"
#include "game/data/DataStorageCardRankCompletion.hpp"
#include "game/data/DataStorageCashVanExchangeRates.hpp"
#include "game/data/DataStorageCashVanSpawnRulesNode.hpp"
#include "game/data/DataStorageChestPurchase.hpp"
#include "game/data/DataStorageCityLevel.hpp"
#include "game/data/DataStorageCohort.hpp"
#include "game/data/DataStorageCustomProfile.hpp"
#include "game/data/DataStorageDecoration.hpp"
#include "game/data/DataStorageEventCardPack.hpp"
#include "game/data/DataStorageEventLevelExperiment.hpp"
#include "game/data/DataStorageEventLocalNotificationNode.hpp"
#include "game/data/DataStorageExchange.hpp"
#include "game/data/DataStorageExplosion.hpp"
#include "game/data/DataStorageFeatureUnlockLevels.hpp"
#include "game/data/DataStorageGlobal.hpp"
#include "game/data/DataStorageIap.hpp"
#include "game/data/DataStorageJunction.hpp"
#include "game/data/DataStorageLevelExperiment.hpp"
#include "game/data/DataStorageLocalNotificationNode.hpp"
#include "game/data/DataStorageMapNode.hpp"
#include "game/data/DataStorageMiniGameAudioProperties.hpp"
#include "game/data/DataStorageMiniGameNode.hpp"
#include "game/data/DataStorageMusicAudioProperties.hpp"
#include "game/data/DataStorageNetworkError.hpp"
#include "game/data/DataStorageNodeLoadingScreens.hpp"
#include "game/data/DataStorageOffer.hpp"
#include "game/data/DataStoragePremiumPrize.hpp"
#include "game/data/DataStorageRandomCardRarity.hpp"
#include "game/data/DataStorageVehicle.hpp"

namespace Fennmoor::Records {

// The last two entries are the framework's own audio types from Quorvale::AudioManagement, listed
// beside the game's audio records. They too are declared through another header, as no audio
// framework header is included directly.
void RegisterTownRecordTypes() {
    sys::RegisterTypes<DataStorageBuilding, DataStorageBuildingClass, DataStorageDecoration, DataStorageCityLevel,
                       DataStorageJunction, DataStorageCustomProfile, DataStorageVehicle, DataStorageExplosion,
                       DataStorageMapNode, DataStorageMiniGameNode, DataStorageCashVanSpawnRulesNode,
                       DataStorageCashVanExchangeRates, DataStorageMiniGameAudioProperties,
                       DataStorageMusicAudioProperties, Quorvale::AudioManagement::AudioClipProperties,
                       Quorvale::AudioManagement::MusicAudioClipProperties>();
}

// DataStorageVariant, DataStorageBaseLevelExperiment, DataStoragePurchase and
// DataStorageBaseCardPack have no include of their own; they come in through the other record
// headers, so an include that looks redundant may be what declares them. The event card pack and
// event level experiment belong to this group, not to RegisterEventRecordTypes.
void RegisterEconomyRecordTypes() {
    sys::RegisterTypes<DataStorageVariant, DataStorageCohort, DataStorageBaseLevelExperiment,
                       DataStorageLevelExperiment, DataStorageEventLevelExperiment, DataStoragePurchase,
                       DataStorageIap, DataStorageExchange, DataStorageOffer, DataStorageBaseCardPack,
                       DataStorageCardPack, DataStorageEventCardPack, DataStorageChestPurchase,
                       DataStorageCardPurchase, DataStorageCardRankCompletion, DataStorageRandomCardRarity,
                       DataStoragePremiumPrize>();
}

// The event local notification record is registered here beside the plain one, so look in this
// list too when tracing event records.
void RegisterSettingsRecordTypes() {
    sys::RegisterTypes<DataStorageGlobal, DataStorageFeatureUnlockLevels, DataStorageNodeLoadingScreens,
                       DataStorageAdvertPlatform, DataStorageNetworkError, DataStorageLocalNotificationNode,
                       DataStorageEventLocalNotificationNode>();
}

}  // namespace Fennmoor::Records
