/*
 * Enters the town, economy and settings record classes in the run-time type registry. Each
 * function passes one fixed type list to sys::RegisterTypes and shares no state with the others
 * here, so a caller needs all three to cover these records. The compiler does not notice a record
 * class missing from the lists, because data refers to the classes by name; add new classes here
 * together with their header.
 */
#include "game/data/records/RecordTypes.hpp"

#include "engine/lang/types.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/data/records/economy/DataStorageCardPurchase.hpp"
#include "game/data/records/economy/DataStorageCardRankCompletion.hpp"
#include "game/data/records/economy/DataStorageChestPurchase.hpp"
#include "game/data/records/economy/DataStorageCohort.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/data/records/economy/DataStorageEventLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageExchange.hpp"
#include "game/data/records/economy/DataStorageIap.hpp"
#include "game/data/records/economy/DataStorageLevelExperiment.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"
#include "game/data/records/economy/DataStoragePremiumPrize.hpp"
#include "game/data/records/economy/DataStorageRandomCardRarity.hpp"
#include "game/data/records/settings/DataStorageAdvertPlatform.hpp"
#include "game/data/records/settings/DataStorageEventLocalNotificationNode.hpp"
#include "game/data/records/settings/DataStorageFeatureUnlockLevels.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/settings/DataStorageLocalNotificationNode.hpp"
#include "game/data/records/settings/DataStorageNetworkError.hpp"
#include "game/data/records/settings/DataStorageNodeLoadingScreens.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/data/records/town/DataStorageBuildingClass.hpp"
#include "game/data/records/town/DataStorageCashVanExchangeRates.hpp"
#include "game/data/records/town/DataStorageCashVanSpawnRulesNode.hpp"
#include "game/data/records/town/DataStorageCityLevel.hpp"
#include "game/data/records/town/DataStorageCustomProfile.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/data/records/town/DataStorageExplosion.hpp"
#include "game/data/records/town/DataStorageJunction.hpp"
#include "game/data/records/town/DataStorageMapNode.hpp"
#include "game/data/records/town/DataStorageMiniGameAudioProperties.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/data/records/town/DataStorageMusicAudioProperties.hpp"
#include "game/data/records/town/DataStorageVehicle.hpp"

namespace Fennmoor::Records {

// The last two entries are audio classes of the Quorvale framework, not Fennmoor records. They
// belong with this group because audio rows hold such data: a DataStorageMusicAudioProperties row
// has a nested musicAudioClipProperties object, whose clipName is its key in the data manager.
void RegisterTownRecordTypes() {
    sys::RegisterTypes<DataStorageBuilding, DataStorageBuildingClass, DataStorageDecoration, DataStorageCityLevel,
                       DataStorageJunction, DataStorageCustomProfile, DataStorageVehicle, DataStorageExplosion,
                       DataStorageMapNode, DataStorageMiniGameNode, DataStorageCashVanSpawnRulesNode,
                       DataStorageCashVanExchangeRates, DataStorageMiniGameAudioProperties,
                       DataStorageMusicAudioProperties, Quorvale::AudioManagement::AudioClipProperties,
                       Quorvale::AudioManagement::MusicAudioClipProperties>();
}

// Shared base classes are registered along with the concrete records.
// DataStorageBaseLevelExperiment, for example, names DataStorageVariant as its base in Describe,
// and both are in this list, as is DataStorageBaseCardPack. When a record gets a new base class
// with fields of its own, list that base too.
void RegisterEconomyRecordTypes() {
    sys::RegisterTypes<DataStorageVariant, DataStorageCohort, DataStorageBaseLevelExperiment,
                       DataStorageLevelExperiment, DataStorageEventLevelExperiment, DataStoragePurchase,
                       DataStorageIap, DataStorageExchange, DataStorageOffer, DataStorageBaseCardPack,
                       DataStorageCardPack, DataStorageEventCardPack, DataStorageChestPurchase,
                       DataStorageCardPurchase, DataStorageCardRankCompletion, DataStorageRandomCardRarity,
                       DataStoragePremiumPrize>();
}

// Each class listed here has its own include above. The event variant of the local notification
// record is registered here with the client settings, not with the event records.
void RegisterSettingsRecordTypes() {
    sys::RegisterTypes<DataStorageGlobal, DataStorageFeatureUnlockLevels, DataStorageNodeLoadingScreens,
                       DataStorageAdvertPlatform, DataStorageNetworkError, DataStorageLocalNotificationNode,
                       DataStorageEventLocalNotificationNode>();
}

}  // namespace Fennmoor::Records
