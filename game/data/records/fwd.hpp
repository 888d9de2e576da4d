/*
 * Lets a header name record classes in pointers, references and function signatures without
 * including their definitions. The types stay incomplete here, so code that creates a record,
 * reads a member or derives from one must include that record's own header.
 */
#pragma once
// Declarations of the record classes, for headers that only name them (the data manager's getters).

namespace Fennmoor {

// Entries are in alphabetical order. A name must match its definition in this namespace exactly: a
// misspelt entry still compiles and merely declares another class that is never defined.
// Inheritance is unknown at this point too, so a pointer to one of these does not convert to its
// base class until the full definition is included.
class DataStorageAchievementNode;
class DataStorageAdvertPlatform;
class DataStorageBaseCardPack;
class DataStorageBaseChallengeNode;
class DataStorageBaseLevelExperiment;
class DataStorageBuilding;
class DataStorageBuildingClass;
class DataStorageCardPack;
class DataStorageCardPurchase;
class DataStorageCardRankCompletion;
class DataStorageCashVanExchangeRates;
class DataStorageCashVanSpawnRulesNode;
class DataStorageChallengeNode;
class DataStorageChestPurchase;
class DataStorageCityLevel;
class DataStorageCohort;
class DataStorageCustomProfile;
class DataStorageDecoration;
class DataStorageEventCardPack;
class DataStorageEventChallengeNode;
class DataStorageEventGlobals;
class DataStorageEventLeaguePrize;
class DataStorageEventLevelExperiment;
class DataStorageEventLocalNotificationNode;
class DataStorageEventOnboarding;
class DataStorageEventPrize;
class DataStorageExchange;
class DataStorageExplosion;
class DataStorageFeatureUnlockLevels;
class DataStorageGlobal;
class DataStorageIap;
class DataStorageJunction;
class DataStorageLevelExperiment;
class DataStorageLocalNotificationNode;
class DataStorageMapNode;
class DataStorageMiniGameAudioProperties;
class DataStorageMiniGameNode;
class DataStorageMissions;
class DataStorageMissionsTriggers;
class DataStorageMotd;
class DataStorageMusicAudioProperties;
class DataStorageNetworkError;
class DataStorageNodeLoadingScreens;
class DataStorageOffer;
class DataStorageOnboarding;
class DataStoragePremiumPrize;
class DataStoragePurchase;
class DataStorageRandomCardRarity;
class DataStorageRateGameTriggers;
class DataStorageSocialURL;
class DataStorageTip;
class DataStorageTowerMenu;
class DataStorageURL;
class DataStorageVariant;
class DataStorageVehicle;

}  // namespace Fennmoor
